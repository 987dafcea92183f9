// The reference server and two real clients, each a process of its own,
// every datagram through a fault proxy that loses and repeats them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FaultProxy.h"
#include "MpServer.h"
#include "engine/core/Log.h"
#include "harness/TransportFakes.h"

namespace {

constexpr int kWaitSeconds = 20;

// A relay between one client and the server, pumped on a thread of its own.
class RunningProxy {
public:
    RunningProxy(unsigned short serverPort, unsigned seed) : mProxy(seed) {
        mOpen = mProxy.Open(serverPort);
        faultproxy::FaultPlan plan;
        plan.loss = 0.1;
        plan.duplicate = 0.1;
        mProxy.SetPlan(faultproxy::Direction::ToServer, plan);
        mProxy.SetPlan(faultproxy::Direction::ToClient, plan);
        mThread = std::thread([this] {
            while (!mStop) mProxy.Pump(2000);
        });
    }
    ~RunningProxy() {
        mStop = true;
        mThread.join();
    }
    bool IsOpen() const { return mOpen; }
    unsigned short Port() const { return mProxy.Port(); }
    faultproxy::Counts Counts(faultproxy::Direction direction) { return mProxy.GetCounts(direction); }

private:
    faultproxy::FaultProxy mProxy;
    bool mOpen = false;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

std::string Entry(const char* key, const std::string& value) {
    return std::string("<key>") + key + "</key>" + value + "\n";
}
std::string Int(const char* key, int value) { return Entry(key, "<integer>" + std::to_string(value) + "</integer>"); }

// A folder with the client's NetworkConfig.xml, for a server behind `port`.
std::string WriteClientConfig(const std::string& name, unsigned short port) {
    char pattern[] = "/tmp/mpclientXXXXXX";
    const char* made = mkdtemp(pattern);
    const std::string folder = made ? made : "/tmp";
    std::ofstream file(folder + "/NetworkConfig.xml");
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>Network</key>\n<dict>\n"
         << Entry("ApplicationName", "<string>Tintpool</string>") << Int("ApplicationID", 21)
         << Entry("MultiPlayer", "<true/>") << Int("GamePortNumber", transport_test::FreeUdpPort())
         << Int("MaxPlayers", 4) << Int("MinPlayers", 2) << Entry("PrimaryServerIP", "<string>127.0.0.1</string>")
         << Int("ServerPortNumber", port) << Entry("ReceiverThread", "<false/>") << Entry("SenderThread", "<false/>")
         << Int("Latency", 1) << Int("TimeOut", 1000) << Int("PacketSize", 1400) << Int("ReliablePacketDelay", 50)
         << Int("ReliablePacketRetry", 12) << Int("PingTimeOut", 300) << Int("PingRetry", 8)
         << "</dict>\n</dict>\n</plist>\n";
    (void)name;
    return folder;
}

class MultiplayerEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const engine::LogLine&) {});
        ServerOptions options;
        options.latency = 1;
        options.reliableDelay = 50;
        options.reliableRetry = 12;
        // A client that stops answering is lost within about two seconds.
        options.pingTimeOut = 200;
        options.pingRetry = 8;
        for (int attempt = 0; attempt < 5 && !mServer; ++attempt) {
            options.port = transport_test::FreeUdpPort();
            mServer = std::make_unique<MpServer>(options);
            if (!mServer->Start()) mServer.reset();
        }
        ASSERT_TRUE(mServer);
        mServerThread = std::thread([this] { mServer->Run(mStopServer); });
    }
    void TearDown() override {
        for (auto* client : {&mFirst, &mSecond}) client->Kill();
        mStopServer = true;
        if (mServerThread.joinable()) mServerThread.join();
        mServer.reset();
        for (const std::string& folder : mFolders) std::system(("rm -rf '" + folder + "'").c_str());
        engine::setLogSink({});
    }

    bool StartClient(ChildProcess& client, RunningProxy& proxy) {
        const std::string folder = WriteClientConfig("client", proxy.Port());
        mFolders.push_back(folder);
        // A cross build's client starts through the emulator its tests run under.
        std::vector<std::string> command;
        std::istringstream launcher(MPCLIENT_LAUNCHER);
        for (std::string word; launcher >> word;) command.push_back(word);
        command.push_back(MPCLIENT_PATH);
        command.push_back(folder);
        return client.Start(command, folder + "/stderr.log");
    }

    // Fails with what the client told so far.
    static void Expect(ChildProcess& client, const std::string& event, const char* who) {
        if (client.WaitFor(event, kWaitSeconds)) return;
        std::string told;
        for (const std::string& line : client.Lines()) told += "  " + line + "\n";
        ADD_FAILURE() << who << " never told '" << event << "'; it told:\n" << told;
    }

    std::unique_ptr<MpServer> mServer;
    std::atomic<bool> mStopServer{false};
    std::thread mServerThread;
    ChildProcess mFirst, mSecond;
    std::vector<std::string> mFolders;
};

TEST_F(MultiplayerEndToEndTest, TwoClientsMeetChatPlayAndOneGoesAway) {
    RunningProxy firstProxy(mServer->Port(), 1), secondProxy(mServer->Port(), 2);
    ASSERT_TRUE(firstProxy.IsOpen() && secondProxy.IsOpen());

    // Both register under the name the client sends; the second is told apart.
    ASSERT_TRUE(StartClient(mFirst, firstProxy));
    Expect(mFirst, "registered 1A", "first");
    ASSERT_TRUE(StartClient(mSecond, secondProxy));
    Expect(mSecond, "registered 1A#2", "second");
    Expect(mFirst, "player 1A#2", "first");
    Expect(mSecond, "player 1A", "second");

    mFirst.Mark();
    mSecond.Mark();
    mFirst.Send("chat hello :)");
    Expect(mSecond, "chat 1A: hello ~", "second");
    mSecond.Send("chat hi back");
    Expect(mFirst, "chat 1A#2: hi back", "first");

    // Players of one device are invited once; both run on loopback, so the
    // invitation goes before the first has a room of its own.
    mFirst.Send("invite 1A#2");
    Expect(mSecond, "invited  '1A' has invited to play 'Tintpool' ", "second");

    mFirst.Send("create");
    Expect(mFirst, "myroom 1 1", "first");
    Expect(mSecond, "room 1A", "second");
    mFirst.Mark();
    mSecond.Mark();
    mSecond.Send("join 1A");
    Expect(mSecond, "myroom 1 2", "second");
    Expect(mFirst, "myroom 1 2", "first");

    mFirst.Send("roomchat in the room");
    Expect(mSecond, "roomchat 1A: in the room", "second");
    mSecond.Send("game 3");
    Expect(mFirst, "game 3", "first");

    mFirst.Send("score 700");
    Expect(mFirst, "top 1A=700", "first");
    mSecond.Send("score 50");
    Expect(mSecond, "top 1A=700 1A#2=50", "second");

    // The second goes away without a word: the server stops hearing it.
    mFirst.Mark();
    mSecond.Kill();
    Expect(mFirst, "gone 1A#2", "first");
    Expect(mFirst, "myroom 1 1", "first");

    mFirst.Send("exit");
    EXPECT_EQ(mFirst.Wait(kWaitSeconds), 0);
    for (const std::string& line : mFirst.Lines()) EXPECT_EQ(line.find("invited"), std::string::npos) << line;
    // The server lets it go too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (mServer->PlayerCount() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(mServer->PlayerCount(), 0);
    // The faults really happened on the way.
    const faultproxy::Counts toServer = firstProxy.Counts(faultproxy::Direction::ToServer);
    const faultproxy::Counts toClient = firstProxy.Counts(faultproxy::Direction::ToClient);
    EXPECT_GT(toServer.dropped + toClient.dropped, 0);
    EXPECT_GT(toServer.duplicated + toClient.duplicated, 0);
}

}  // namespace
