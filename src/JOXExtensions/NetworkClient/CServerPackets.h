#pragma once

#include "JOXExtensions/NetworkClient/CPacket.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "net/transport/IPAddress.h"

// The registration answer: this client's address as the server sees it.
class CServerAppRegDone : public CServerPacket {
public:
    CServerAppRegDone() : CServerAppRegDone(SERVER_RESPONSE_APP_REGISTRATION_DONE) {}
    ~CServerAppRegDone() override { FreePacketString(&mPlayerName); }

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetPlayerName(const char* name) { SetPacketString(&mPlayerName, name, "mPlayerName"); }

    IPAddress mIP;
    char* mPlayerName = nullptr;

protected:
    explicit CServerAppRegDone(int packetID) : CServerPacket(packetID) {}
};

class CServerAvtAppRegDone : public CServerAppRegDone {
public:
    CServerAvtAppRegDone() : CServerAppRegDone(SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE) {}
    ~CServerAvtAppRegDone() override { FreePacketString(&mSeatNo); }

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetSeatNo(const char* seat) { SetPacketString(&mSeatNo, seat, "mSeatNo"); }

    char* mSeatNo = nullptr;
    int mAvatarID = 0;
    unsigned int mHighScore = 0;
    unsigned short mUnlockLevel = 0;
};

class CServerAppRegFailed : public CServerPacket {
public:
    CServerAppRegFailed() : CServerPacket(SERVER_RESPONSE_VERSION_REGISTER_FAILED) {}
    ~CServerAppRegFailed() override { FreePacketString(&mReason); }

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    void SetReason(const char* text) { SetPacketString(&mReason, text, "mReason"); }

    char* mReason = nullptr;
};

// The old and the new name, as both name answers carry them.
struct CNameChange {
    CNameChange() = default;
    ~CNameChange();
    CNameChange(const CNameChange&) = delete;
    CNameChange& operator=(const CNameChange&) = delete;

    void Set(const char* oldName, const char* newName);
    void VisitFields(FieldWalker& fields);
    void Print() const;

    char* mOldName = nullptr;
    char* mNewName = nullptr;
};

class CServerPlayerChangeNameRejected : public CServerPacket {
public:
    CServerPlayerChangeNameRejected() : CServerPacket(SERVER_RESPONSE_PLAYER_CHANGE_NAME_REQUEST_REJECTED) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    CNameChange mNames;
};

class CServerPlayerChanged : public CServerPacket {
public:
    CServerPlayerChanged() : CServerPacket(SERVER_RESPONSE_PLAYER_NAME_CHANGED) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    CNameChange mNames;
};

class CServerScoreSubmitted : public CServerPacket {
public:
    CServerScoreSubmitted() : CServerPacket(SERVER_RESPONSE_SCORE_SUBMITTED) {}
};

// The port for game data on the server host; a plain number, not network order.
class CServerResonseCommunicationPortNumbers : public CServerPacket {
public:
    CServerResonseCommunicationPortNumbers() : CServerPacket(kCommunicationPortPacketID) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned short mPort = 0;
};

class CServerResponseMyHighScoreAndUnlockLevel : public CServerPacket {
public:
    CServerResponseMyHighScoreAndUnlockLevel() : CServerPacket(SERVER_RESPONSE_HIGH_SCORE_AND_UNLOCK_LEVEL) {}

    void VisitFields(FieldWalker& fields) override;
    void PrintPacketContents() override;

    unsigned int mScore = 0;
    unsigned short mUnlockLevel = 0;
};
