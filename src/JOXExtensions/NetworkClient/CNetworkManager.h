#pragma once

#include <memory>
#include <string>

#include "JOXExtensions/JOXCommon/INetworkPump.h"
#include "JOXExtensions/NetworkClient/CModel.h"
#include "net/transport/CBitStream.h"
#include "net/transport/CContainer.h"
#include "net/transport/CNetCore.h"
#include "net/transport/CReceivedPacket.h"
#include "net/transport/CVersion.h"
#include "net/transport/IPAddress.h"

class CClientRequestSendPacketToIP;
class CHighScore;
class CPacket;
class IGameRoomData;

// Bits of the network status.
enum ENetworkStatus {
    E_NETWORK_STARTED = 1,     // the core runs
    E_NETWORK_REGISTERED = 2,  // the server confirmed the registration
    E_NETWORK_LOST = 4,        // the server stopped answering
};

// The keys of the "Network" dictionary of NetworkConfig.xml. Texts are
// owned C-heap copies; everything is 0, false or null until read.
struct CNetworkConfig {
    CNetworkConfig() = default;
    ~CNetworkConfig() { Reset(); }
    CNetworkConfig(const CNetworkConfig&) = delete;
    CNetworkConfig& operator=(const CNetworkConfig&) = delete;

    void Reset();

    char* mApplicationName = nullptr;
    int mApplicationID = 0;
    bool mMultiPlayer = false;
    int mGamePortNumber = 0;
    int mMaxPlayers = 0;
    int mMinPlayers = 0;
    bool mHighScoreSubmission = false;
    char* mPrimaryServerIP = nullptr;
    char* mSecondaryServerIP = nullptr;
    // The seat's own address to bind, from the device copy; null: all.
    char* mLocalIP = nullptr;
    bool mReceiverThread = false;
    bool mSenderThread = false;
    int mServerPortNumber = 0;
    int mLatency = 0;
    int mTimeOut = 0;
    int mPacketSize = 0;
    int mReliablePacketDelay = 0;
    int mReliablePacketRetry = 0;
    int mPingTimeOut = 0;
    int mPingRetry = 0;
    bool mEnableChat = false;
};

// The multiplayer client: reads its configuration, starts the transport,
// registers the application with the server, pumps one received packet per
// frame into the models and the running screen, and sends for the game and
// the models. Application thread only; the transport's threads meet it
// through the core's queues alone.
class CNetworkManager : public INetworkPump {
public:
    static CNetworkManager* sharedNetworkManager();

    ~CNetworkManager() override;
    CNetworkManager(const CNetworkManager&) = delete;
    CNetworkManager& operator=(const CNetworkManager&) = delete;

    void ReadMultiplayerConfig();
    void OverWriteMultiplayerConfig();
    const CNetworkConfig& GetConfig() const { return mConfig; }
    // Where the device copy of the configuration lives ("/sdcard").
    void SetExternalStorageRoot(const char* root) { mExternalStorageRoot = root ? root : ""; }

    // True unless the secondary server is missing after the primary failed;
    // true also when the client stays stopped.
    bool Init();

    // INetworkPump: what the screens call.
    bool IsMultiplayerEnabled() const override { return mConfig.mMultiPlayer; }
    void Update() override;
    void DeRegisterApp() override;

    void RegisterApp(CVersion& version);
    void RegisterService();
    void EnableService(int serviceID);
    void DisableService(int serviceID);
    void DecodePacket();

    // The transport id of the queued packet, or 0 (not registered, or refused).
    unsigned PackAndSend(CPacket* packet, bool reliable, bool gameData);
    bool SendPacketToIP(CPacket* packet, IPAddress* to, bool unused);
    bool SendGameRoomPacket(CPacket* packet, bool reliable, IPAddress* to);
    void SetGameStatus(int status);
    bool CreateNewRoom();
    bool SetGameRoomStatus(unsigned char status);
    void SubmitScore(unsigned score, unsigned short level);
    void UpdateScore(unsigned score, unsigned short level);
    void GetHighScoreAndUnlockLevel(unsigned* score, unsigned short* level) const;
    // The last top-score table the server sent: a list of its own over the
    // same entries, or null.
    void SetHighScore(CContainer<CHighScore, int>* table);
    CContainer<CHighScore, int>* GetHighScore() const { return mHighScore; }

    bool GetNetworkStatus(unsigned bits) const { return (mNetworkStatus & bits) == bits; }
    void SetNetworkStatus(unsigned bits, bool on);

    void Register(CModel* model);
    void DeRegister(CModel* model);
    void Notify(CPacket* packet);
    void Notify(CReceivedPacket* received, CPacket* header);
    int GetModelCount() const { return mModels.GetSize(); }

    IGameRoomData* GetMyRoom() const { return mMyRoom; }
    void SetMyRoom(IGameRoomData* room) { mMyRoom = room; }
    // This player's name as the server knows it; the profile sets it.
    void SetMyPlayerName(const char* name);
    const char* GetMyPlayerName() const { return mMyPlayerName; }
    void LoadModels();

    const IPAddress& GetMyAddress() const { return mMyAddress; }
    const IPAddress& GetServerAddress() const { return mServerAddress; }
    const IPAddress& GetGameAddress() const { return mGameAddress; }
    bool IsUsingSecondaryServer() const { return mUseSecondaryServer; }

    // Forgets the models and closes the core.
    void FreeME();
    void FreeServerServreUsbSynchData() {}
    // FreeME, and back to the state of a new manager.
    void ResetForTesting();

private:
    CNetworkManager();

    // Packs `packet` with this application's id into the send stream and
    // queues it; 0 when refused.
    unsigned Push(CPacket* packet, EPacketType type, const IPAddress* to);
    void SwitchService(int serviceID, bool enable);
    bool FromServer(const IPAddress& sender) const;
    // Reads the packet inside a packet sent to this player alone; false when
    // it does not read whole. Ids without a class stay unread.
    bool OpenEnvelope(CClientRequestSendPacketToIP* envelope, CBitStream* payload, std::unique_ptr<CPacket>* inner);
    // The server's answers that change the manager itself.
    void HandleServerPacket(CPacket* packet);

    bool mUseSecondaryServer = false;
    unsigned mMyHighScore = 0;
    CContainer<CHighScore, int>* mHighScore = nullptr;
    unsigned short mMyUnlockLevel = 0;
    IGameRoomData* mMyRoom = nullptr;
    CNetCore mCore;
    CBitStream mSendStream;
    CReceivedPacket mCurrentPacket;
    unsigned mNetworkStatus = 0;
    CContainer<CModel, int> mModels;
    IPAddress mMyAddress;
    IPAddress mServerAddress;
    IPAddress mGameAddress;
    CNetworkConfig mConfig;
    char* mMyPlayerName = nullptr;
    std::string mExternalStorageRoot = "/sdcard";
};
