#include "desktop/lobby/LobbyClient.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "engine/core/Log.h"

namespace desktop {

namespace {

const char* const kTag = "lobby";

// The device copy of the configuration: the keys it may change.
bool WriteDeviceCopy(const std::filesystem::path& file, const std::string& host, const std::string& port,
                     const std::string& bind) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) return false;
    std::fprintf(out,
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                 "<key>PrimaryServerIP</key><string>%s</string>\n"
                 "<key>ServerPortNumber</key><integer>%s</integer>\n"
                 "<key>MultiPlayer</key><true/>\n",
                 host.c_str(), port.c_str());
    if (!bind.empty()) std::fprintf(out, "<key>LocalIP</key><string>%s</string>\n", bind.c_str());
    std::fprintf(out, "</dict>\n</plist>\n");
    return std::fclose(out) == 0;
}

}  // namespace

bool StartLobbyClient(const std::string& server, const std::string& bind) {
    const size_t colon = server.rfind(':');
    if (colon == std::string::npos) return false;
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    // The application name names the device copy.
    manager->ReadMultiplayerConfig();
    const char* name = manager->GetConfig().mApplicationName;
    if (!name || !*name) {
        engine::logPrint(engine::LogPriority::Error, kTag, "NetworkConfig.xml names no application");
        return false;
    }
    char pattern[] = "/tmp/tintpool-lobbyXXXXXX";
    if (!mkdtemp(pattern)) return false;
    const std::filesystem::path folder = pattern;
    const bool written = WriteDeviceCopy(folder / name / (std::string(name) + ".xml"), server.substr(0, colon),
                                         server.substr(colon + 1), bind);
    bool started = false;
    if (written) {
        manager->SetExternalStorageRoot(folder.c_str());
        CAppManager* application = CAppManager::sharedAppManager();
        application->Init(new CLoader());
        started = application->InitNetworkManager() && manager->GetNetworkStatus(E_NETWORK_STARTED);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    engine::logPrint(started ? engine::LogPriority::Info : engine::LogPriority::Error, kTag,
                     started ? "client started for %s" : "the client did not start for %s", server.c_str());
    return started;
}

void StopLobbyClient() {
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    manager->DeRegisterApp();
    manager->FreeME();
}

}  // namespace desktop
