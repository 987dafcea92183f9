#pragma once

#include "JOXExtensions/NetworkClient/CGameLaunchData.h"
#include "net/transport/EPacketType.h"

class CLoader;
class CPacket;
class CReceivedPacket;

// The application side of the multiplayer client: owns the model loader
// and the launch data, starts the network manager and hands packets to the
// running screen's layer. The host calls Init, then InitNetworkManager.
class CAppManager {
public:
    static CAppManager* sharedAppManager();

    virtual ~CAppManager();
    CAppManager(const CAppManager&) = delete;
    CAppManager& operator=(const CAppManager&) = delete;

    // Takes the loader over and loads the client's models.
    void Init(CLoader* loader);
    bool InitNetworkManager();

    // To the running screen's layer. Always false.
    bool CanHandlePacket(CPacket* packet);
    void HandleReceivedPacket(EPacketType type, CReceivedPacket* received, CPacket* packet);

    CLoader* GetLoader() const { return mLoader; }
    CGameLaunchData* GetGameLaunchData() { return &mGameLaunchData; }
    void CleanUp() {}
    // Deletes the loader (the models stay); for tests.
    void ResetForTesting();

private:
    CAppManager();

    CGameLaunchData mGameLaunchData;
    CLoader* mLoader = nullptr;
};
