#pragma once

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "net/transport/CAppPorts.h"
#include "net/transport/CVersion.h"

class CClientDeRegApp : public CClientPacket {
public:
    CClientDeRegApp() : CClientPacket(CLIENT_REQUEST_DEREGISTER_APP) {}
};

struct CRegisteredService {
    void VisitFields(FieldWalker& fields);
    int mServiceID = 0;
};

// Subscribes to services; the notify flag follows the list.
class CClientRegisterService : public CClientPacket {
public:
    CClientRegisterService() : CClientPacket(CLIENT_REQUEST_REGISTER_SERVICE) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mServices.Allocate(count, "mServices"); }
    void Free() { mServices.Free(); }

    CPacketList<CRegisteredService> mServices;
    bool mNotifyFromOthers = false;
};

struct CServiceSwitch {
    void VisitFields(FieldWalker& fields);
    int mServiceID = 0;
    bool mEnable = false;
};

class CClientUpdateRegisterService : public CClientPacket {
public:
    CClientUpdateRegisterService() : CClientPacket(CLIENT_REQUEST_UPDATE_REGISTER_SERVICE_FOR_A_PLAYER) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void AllocateMemory(int count) { mServices.Allocate(count, "mServices"); }
    void Free() { mServices.Free(); }

    CPacketList<CServiceSwitch> mServices;
};

class CClientPlayerChangeName : public CClientPacket {
public:
    CClientPlayerChangeName() : CClientPacket(CLIENT_REQUEST_CHANGE_PLAYER_NAME) {}
    ~CClientPlayerChangeName() override { FreePacketString(&mNewName); }

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetNewName(const char* name) { SetPacketString(&mNewName, name, "mNewName"); }

    char* mNewName = nullptr;
};

class CClientGetGameHighScoreForTopN : public CClientPacket {
public:
    CClientGetGameHighScoreForTopN() : CClientPacket(CLIENT_REQUEST_GET_GAME_HIGHSCORE_OF_TOP_N) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned short mTopN = 0;
};

struct CAppScore {
    void VisitFields(FieldWalker& fields);
    unsigned short mAppID = 0;
    unsigned int mScore = 0;
    unsigned short mUnlockLevel = 0;
};

class CClientRequestUpdateHighScoreAndUnlockLevel : public CClientPacket {
public:
    CClientRequestUpdateHighScoreAndUnlockLevel() : CClientPacket(CLIENT_REQUEST_UPDATE_HIGH_SCORE_AND_UNLOCK_LEVEL) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    // The count goes on the wire in 16 bits.
    void AllocateMemory(unsigned short count) { mScores.Allocate(count, "mScores"); }
    void Free() { mScores.Free(); }

    CPacketList<CAppScore> mScores;
};

// Registers this application with the server, with the versions of the
// transport, the packet formats and the client.
class CClientRegisterAppVersion : public CClientPacket {
public:
    CClientRegisterAppVersion() : CClientRegisterAppVersion(CLIENT_REQUEST_REGISTER_APP_VERSION) {}
    ~CClientRegisterAppVersion() override;

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetAppName(const char* name) { SetPacketString(&mAppName, name, "mAppName"); }
    void SetPlayerName(const char* name) { SetPacketString(&mPlayerName, name, "mPlayerName"); }
    void SetServerIP(const char* text) { SetPacketString(&mServerIP, text, "mServerIP"); }

    char* mAppName = nullptr;
    char* mPlayerName = nullptr;
    char* mServerIP = nullptr;  // the server's address as configured, in text
    CAppPorts mPortRange;
    CVersion mNetCoreVersion;
    CVersion mPacketVersion;
    CVersion mClientVersion;

protected:
    explicit CClientRegisterAppVersion(int packetID);
};

class CClientRegisterAppAvatar : public CClientRegisterAppVersion {
public:
    CClientRegisterAppAvatar() : CClientRegisterAppVersion(CLIENT_REQUEST_REGISTER_APP_AVATAR) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    int mAvatarID = 0;
};
