#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/CWidgetObserver.h"
#include "JOXExtensions/NetworkClient/IGameRoomData.h"
#include "JOXExtensions/NetworkClient/PacketFactory.h"
#include "engine/io/FileUtils.h"
#include "harness/TransportFakes.h"

namespace client_test {

inline CNetworkManager* Manager() { return CNetworkManager::sharedNetworkManager(); }

// A model that records what reaches it.
class RecordingModel : public CModel {
public:
    explicit RecordingModel(int type = E_MODEL_DUMMY, bool initOk = true) : mInitOk(initOk) {
        SetType(type);
        SetUpdateCallback(static_cast<UpdateCallback>(&RecordingModel::Tick));
        All().push_back(this);
    }
    bool VInit() override {
        ++inits;
        return mInitOk;
    }
    void VHandlePacket(CPacket* packet) override { decoded.push_back(packet->mPacketID); }
    void VHandleReceivedPacket(CReceivedPacket* received, CPacket* header) override {
        undecoded.push_back(header ? header->mPacketID : -1);
        undecodedTypes.push_back(received ? received->mType : PACKET_TYPE_UNKNOWN);
    }
    int VProcessCommand(int command) override {
        commands.push_back(command);
        return 1;
    }
    void Tick() { ++ticks; }

    // Every recording model not yet deleted, for the fixtures to clean up.
    static std::vector<RecordingModel*>& All() {
        static std::vector<RecordingModel*> all;
        return all;
    }
    ~RecordingModel() override {
        auto& all = All();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (*it == this) {
                all.erase(it);
                break;
            }
    }

    int inits = 0;
    int ticks = 0;
    std::vector<int> decoded;
    std::vector<int> undecoded;
    std::vector<EPacketType> undecodedTypes;
    std::vector<int> commands;

private:
    bool mInitOk;
};

template <int Type>
CModel* MakeRecording() {
    return new RecordingModel(Type);
}

class CountingView : public CWidgetObserver {
public:
    void VSetModel(IModel* model) override {
        ++setModels;
        CWidgetObserver::VSetModel(model);
    }
    void VRefresh() override { ++refreshes; }
    int setModels = 0;
    int refreshes = 0;
};

// The room this player is in, as the room models would keep it.
class FakeRoom : public IGameRoomData {
public:
    unsigned short GetID() const override { return id; }
    int GetNumPlayerConnected() const override { return players; }
    void CopyGameRoomInfoToPacket(CGameRoomPacket* packet) override {
        packet->SetGameRoomName("Lobby");
        packet->mGameRoomID = id;
        packet->mGameRoomType = 0;
    }
    void CopyMyNameAndIPToPacket(CGameRoomPacket* packet) override {
        packet->SetPlayerName("Me");
        packet->mPlayerIP = Manager()->GetMyAddress();
    }
    unsigned short id = 7;
    int players = 1;
};

// A temporary folder for configuration files: the only search path, or
// the first one when `keepOthers`.
class ConfigFolder {
public:
    explicit ConfigFolder(bool keepOthers = false) {
        char pattern[] = "/tmp/netclientXXXXXX";
        const char* made = mkdtemp(pattern);
        mPath = made ? made : "/tmp";
        mSaved = engine::FileUtils::shared().getSearchPaths();
        std::vector<std::string> paths{mPath};
        if (keepOthers) paths.insert(paths.end(), mSaved.begin(), mSaved.end());
        engine::FileUtils::shared().setSearchPaths(paths);
    }
    ~ConfigFolder() {
        engine::FileUtils::shared().setSearchPaths(mSaved);
        std::string command = "rm -rf '" + mPath + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", mPath.c_str());
    }
    // Writes a property-list dictionary of `body` (already in plist form) at `name`.
    void Write(const std::string& name, const std::string& body) const {
        const std::string full = mPath + "/" + name;
        std::string folder = full.substr(0, full.rfind('/'));
        std::string command = "mkdir -p '" + folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        FILE* file = std::fopen(full.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n");
        std::fprintf(file, "%s</dict>\n</plist>\n", body.c_str());
        std::fclose(file);
    }
    // NetworkConfig.xml with these entries inside its "Network" dictionary.
    void WriteNetworkConfig(const std::string& entries) const {
        Write("NetworkConfig.xml", "<key>Network</key>\n<dict>\n" + entries + "</dict>\n");
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    std::vector<std::string> mSaved;
};

inline std::string Key(const char* key, const std::string& value) {
    return std::string("<key>") + key + "</key>" + value + "\n";
}
inline std::string Int(const char* key, int value) {
    return Key(key, "<integer>" + std::to_string(value) + "</integer>");
}
inline std::string Text(const char* key, const std::string& value) {
    return Key(key, "<string>" + value + "</string>");
}
inline std::string Bool(const char* key, bool value) { return Key(key, value ? "<true/>" : "<false/>"); }

// Fresh client singletons per test; models made by the test are deleted
// after the loader that lists them.
inline void ResetClient() {
    CAppManager::sharedAppManager()->ResetForTesting();
    Manager()->ResetForTesting();
}

// Quiet packets and fresh client singletons; `SetUpClient` and
// `TearDownClient` for fixtures with a base of their own.
inline void SetUpClient() {
    CPacket::SetPrinting(false);
    ResetClient();
}
inline void TearDownClient() {
    ResetClient();
    while (!RecordingModel::All().empty()) delete RecordingModel::All().back();
    CPacket::SetPrinting(true);
}

class ClientTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpClient(); }
    void TearDown() override { TearDownClient(); }
    static void Reset() { ResetClient(); }
};

// One application packet as a peer received it.
struct Received {
    int id = 0;
    EPacketType type = PACKET_TYPE_UNKNOWN;
    IPAddress from;
    std::shared_ptr<CPacket> packet;  // null for ids without a class
};

// A transport core on loopback, stepped by the test, standing in for the
// multiplayer server (or any other peer).
class LoopbackPeer {
public:
    // `host` (dotted, null for all local addresses) binds one address, as a
    // seat of a cabin network has.
    bool Start(const char* host = nullptr) {
        mSetting = transport_test::QuietSetting(IPAddress(), 1000);
        mSetting.mReliablePacketDelay = 50;
        mSetting.mLatency = 1;
        mSetting.mBindHost = host ? transport_test::Address(host, 0).host : 0;
        return transport_test::StartOnFreePort(mCore, mSetting);
    }
    void Close() { mCore.Close(); }
    unsigned short Port() const { return mSetting.mPort; }
    IPAddress Address() const {
        IPAddress address = transport_test::LoopbackAddress(mSetting.mPort);
        if (mSetting.mBindHost != 0) address.host = mSetting.mBindHost;
        return address;
    }

    // One step; what arrived is kept, decoded where the catalogue knows the id.
    void Step() {
        mCore.Process();
        CReceivedPacket in;
        while (mCore.PollPacket(&in)) {
            if (in.mType != PACKET_TYPE_RELIABLE && in.mType != PACKET_TYPE_NON_RELIABLE) continue;
            Received got;
            got.type = in.mType;
            got.from = in.mAddress;
            CPacket header(0);
            header.UnpackThis(&in.mStream);
            got.id = header.mPacketID;
            in.mStream.SetBytePosition(0);
            got.packet.reset(CreatePacket(got.id));
            if (got.packet && !got.packet->UnpackThis(&in.mStream)) got.packet.reset();
            mReceived.push_back(got);
        }
    }
    bool Send(CPacket& packet, const IPAddress& to, EPacketType type = PACKET_TYPE_RELIABLE) {
        CBitStream stream;
        return packet.PackThis(&stream) && mCore.PushPacket(type, false, &stream, &to) != 0;
    }
    // Asks `peer` to watch this one (a ping registration).
    bool Watch(IPAddress peer) { return mCore.RegisterPing(&peer); }
    // Raw bytes as one reliable record.
    bool SendBytes(const std::vector<unsigned char>& bytes, const IPAddress& to) {
        CBitStream stream;
        if (!bytes.empty()) stream.Write(static_cast<unsigned>(bytes.size()), bytes.data());
        return mCore.PushPacket(PACKET_TYPE_RELIABLE, false, &stream, &to) != 0;
    }
    // The received packets with this id, taken out.
    std::vector<Received> Take(int id) {
        std::vector<Received> taken, kept;
        for (Received& got : mReceived) (got.id == id ? taken : kept).push_back(got);
        mReceived.swap(kept);
        return taken;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Received& got : mReceived) ids.push_back(got.id);
        return ids;
    }
    void Clear() { mReceived.clear(); }

private:
    CNetSetting mSetting;
    CNetCore mCore;
    std::vector<Received> mReceived;
};

// Client settings for a server on loopback; `extra` adds or overrides keys
// (a later key of the same name wins).
inline std::string ClientConfig(unsigned short serverPort, const std::string& extra = "", bool threads = false) {
    const unsigned short gamePort = transport_test::FreeUdpPort();
    return Text("ApplicationName", "tintpool") + Int("ApplicationID", 77) + Bool("MultiPlayer", true) +
           Int("GamePortNumber", gamePort) + Int("MaxPlayers", 4) + Int("MinPlayers", 2) +
           Text("PrimaryServerIP", "127.0.0.1") + Int("ServerPortNumber", serverPort) +
           Bool("ReceiverThread", threads) + Bool("SenderThread", threads) + Int("Latency", 1) + Int("TimeOut", 1000) +
           Int("PacketSize", 1400) + Int("ReliablePacketDelay", 50) + Int("ReliablePacketRetry", 3) +
           Int("PingTimeOut", 4000) + Int("PingRetry", 5) + extra;
}

// Steps the client and the peers until `done`, for two seconds at most.
inline bool PumpUntil(const std::function<bool()>& done, std::initializer_list<LoopbackPeer*> peers) {
    // Generous: under an emulator on a busy machine a loopback exchange can
    // take a second; a passing wait returns at once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        Manager()->Update();
        for (LoopbackPeer* peer : peers) peer->Step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Starts the client against `server` and answers its registration; the
// client's address as the server sees it.
inline IPAddress StartRegistered(const ConfigFolder& folder, LoopbackPeer& server, const std::string& extra = "",
                                 bool threads = false) {
    folder.WriteNetworkConfig(ClientConfig(server.Port(), extra, threads));
    EXPECT_TRUE(Manager()->Init());
    std::vector<Received> registration;
    EXPECT_TRUE(PumpUntil([&] { return !(registration = server.Take(CLIENT_REQUEST_REGISTER_APP_AVATAR)).empty(); },
                          {&server}));
    if (registration.empty()) return IPAddress();
    const IPAddress client = registration[0].from;
    CServerAppRegDone done;
    done.mIP = transport_test::Address("10.1.2.3", 4000);
    server.Send(done, client);
    EXPECT_TRUE(PumpUntil([] { return Manager()->GetNetworkStatus(E_NETWORK_REGISTERED); }, {&server}));
    return client;
}

}  // namespace client_test
