#include <gtest/gtest.h>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using namespace client_test;
using transport_test::LogCapture;

constexpr const char* kNotStarted = "Netcore not initialize,called Init().";
constexpr const char* kStartFailed = "CNetClient::Failed to initalize the network";

class NetworkManagerTest : public ClientTest {
protected:
    // What `server` received of that id, once `count` came, the client stepped meanwhile.
    static std::vector<Received> TakeAtLeast(LoopbackPeer& server, int id, size_t count) {
        std::vector<Received> taken;
        EXPECT_TRUE(PumpUntil(
            [&] {
                for (Received& got : server.Take(id)) taken.push_back(got);
                return taken.size() >= count;
            },
            {&server}));
        return taken;
    }
    ConfigFolder mFolder;
    std::vector<Received> mRegistration;
};

TEST_F(NetworkManagerTest, TheDormantClientDoesNothing) {
    LogCapture log;
    struct Case {
        const char* name;
        bool write;
        std::string entries;
    };
    const Case cases[] = {
        {"no file", false, ""},
        {"multiplayer off", true, ClientConfig(9) + Bool("MultiPlayer", false)},
        {"no multiplayer key", true, Text("PrimaryServerIP", "127.0.0.1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        ConfigFolder folder;
        if (c.write) folder.WriteNetworkConfig(c.entries);
        EXPECT_TRUE(Manager()->Init());
        EXPECT_EQ(BaseScene::GetNetworkPump(), Manager());
        EXPECT_FALSE(Manager()->IsMultiplayerEnabled());
        EXPECT_FALSE(Manager()->GetNetworkStatus(1));
        EXPECT_FALSE(Manager()->GetNetworkStatus(2));
        Manager()->Update();
        Manager()->DeRegisterApp();
        CGameStatusPacket packet;
        EXPECT_EQ(Manager()->PackAndSend(&packet, true, false), 0u);
    }
    // The core was never asked for anything.
    EXPECT_EQ(log.Count(kNotStarted), 0);
}

TEST_F(NetworkManagerTest, StatusBitsAskedTogetherMustAllBeSet) {
    Manager()->SetNetworkStatus(E_NETWORK_STARTED | E_NETWORK_LOST, true);
    EXPECT_TRUE(Manager()->GetNetworkStatus(E_NETWORK_STARTED));
    EXPECT_TRUE(Manager()->GetNetworkStatus(E_NETWORK_STARTED | E_NETWORK_LOST));
    EXPECT_FALSE(Manager()->GetNetworkStatus(E_NETWORK_STARTED | E_NETWORK_REGISTERED));
    Manager()->SetNetworkStatus(E_NETWORK_LOST, false);
    EXPECT_FALSE(Manager()->GetNetworkStatus(E_NETWORK_LOST));
    EXPECT_TRUE(Manager()->GetNetworkStatus(E_NETWORK_STARTED));
}

TEST_F(NetworkManagerTest, ConfigurationKeysAndTheDeviceCopy) {
    mFolder.WriteNetworkConfig(
        Text("ApplicationName", "tintpool") + Int("ApplicationID", 12) + Bool("MultiPlayer", false) +
        Int("GamePortNumber", 7000) + Int("MaxPlayers", 4) + Int("MinPlayers", 2) + Bool("HighScoreSubmission", true) +
        Text("PrimaryServerIP", "10.0.0.1") + Text("SecondaryServerIP", "10.0.0.2") + Bool("ReceiverThread", true) +
        Bool("SenderThread", true) + Int("ServerPortNumber", 5555) + Int("Latency", 7) + Int("TimeOut", 800) +
        Int("PacketSize", 1200) + Int("ReliablePacketDelay", 90) + Int("ReliablePacketRetry", 4) +
        Int("PingTimeOut", 3000) + Int("PingRetry", 6) + Bool("EnableChat", true));
    Manager()->ReadMultiplayerConfig();
    const CNetworkConfig& config = Manager()->GetConfig();
    EXPECT_STREQ(config.mApplicationName, "tintpool");
    EXPECT_EQ(config.mApplicationID, 12);
    EXPECT_FALSE(config.mMultiPlayer);
    EXPECT_EQ(config.mGamePortNumber, 7000);
    EXPECT_EQ(config.mMaxPlayers, 4);
    EXPECT_EQ(config.mMinPlayers, 2);
    EXPECT_TRUE(config.mHighScoreSubmission);
    EXPECT_STREQ(config.mPrimaryServerIP, "10.0.0.1");
    EXPECT_STREQ(config.mSecondaryServerIP, "10.0.0.2");
    EXPECT_TRUE(config.mReceiverThread);
    EXPECT_TRUE(config.mSenderThread);
    EXPECT_EQ(config.mServerPortNumber, 5555);
    EXPECT_EQ(config.mLatency, 7);
    EXPECT_EQ(config.mTimeOut, 800);
    EXPECT_EQ(config.mPacketSize, 1200);
    EXPECT_EQ(config.mReliablePacketDelay, 90);
    EXPECT_EQ(config.mReliablePacketRetry, 4);
    EXPECT_EQ(config.mPingTimeOut, 3000);
    EXPECT_EQ(config.mPingRetry, 6);
    EXPECT_TRUE(config.mEnableChat);

    // The device copy replaces its four keys where present, and only those.
    Manager()->SetExternalStorageRoot(mFolder.Path().c_str());
    mFolder.Write("tintpool/tintpool.xml",
                  Text("PrimaryServerIP", "192.168.1.9") + Bool("MultiPlayer", true) + Int("MaxPlayers", 9));
    Manager()->ReadMultiplayerConfig();
    EXPECT_STREQ(config.mPrimaryServerIP, "192.168.1.9");
    EXPECT_TRUE(config.mMultiPlayer);
    EXPECT_EQ(config.mServerPortNumber, 5555);
    EXPECT_EQ(config.mGamePortNumber, 7000);
    EXPECT_EQ(config.mMaxPlayers, 4);

    // Every reading starts from nothing.
    mFolder.WriteNetworkConfig(Int("ApplicationID", 3));
    std::remove((mFolder.Path() + "/tintpool/tintpool.xml").c_str());
    Manager()->ReadMultiplayerConfig();
    EXPECT_EQ(config.mApplicationName, nullptr);
    EXPECT_EQ(config.mPrimaryServerIP, nullptr);
    EXPECT_EQ(config.mApplicationID, 3);
    EXPECT_EQ(config.mMinPlayers, 0);
}

TEST_F(NetworkManagerTest, TheShippedConfigurationKeepsTheClientOff) {
    const std::vector<std::string> saved = engine::FileUtils::shared().getSearchPaths();
    engine::FileUtils::shared().setSearchPaths({TINTPOOL_ASSETS});
    EXPECT_TRUE(Manager()->Init());
    engine::FileUtils::shared().setSearchPaths(saved);
    EXPECT_STREQ(Manager()->GetConfig().mApplicationName, "Tintpool");
    EXPECT_STREQ(Manager()->GetConfig().mPrimaryServerIP, "192.168.1.10");
    EXPECT_FALSE(Manager()->IsMultiplayerEnabled());
    EXPECT_FALSE(Manager()->GetNetworkStatus(E_NETWORK_STARTED));
}

TEST_F(NetworkManagerTest, TheDeviceCopyCanSwitchTheClientOn) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    mFolder.WriteNetworkConfig(ClientConfig(server.Port()) + Bool("MultiPlayer", false));
    Manager()->SetExternalStorageRoot(mFolder.Path().c_str());
    mFolder.Write("tintpool/tintpool.xml", Bool("MultiPlayer", true));
    EXPECT_TRUE(Manager()->Init());
    EXPECT_TRUE(Manager()->GetNetworkStatus(1));
    EXPECT_TRUE(PumpUntil([&] { return !server.Take(35).empty(); }, {&server}));
}

TEST_F(NetworkManagerTest, AFailedStartIsRetriedOnceOnTheSecondaryServer) {
    LogCapture log;
    // No game port: the range 0 to 10 gives the core nothing it may bind.
    mFolder.WriteNetworkConfig(ClientConfig(9) + Int("GamePortNumber", 0) + Text("SecondaryServerIP", "127.0.0.2"));
    EXPECT_TRUE(Manager()->Init());
    EXPECT_EQ(log.Count(kStartFailed), 2);
    EXPECT_TRUE(Manager()->IsUsingSecondaryServer());
    EXPECT_FALSE(Manager()->GetNetworkStatus(1));
    Manager()->Update();
    EXPECT_EQ(log.Count(kNotStarted), 0);

    // A secondary address that does not read is as good as none.
    int failures = 2;
    for (const std::string& secondary : {std::string(), Text("SecondaryServerIP", "nowhere")}) {
        SCOPED_TRACE(secondary);
        Reset();
        mFolder.WriteNetworkConfig(ClientConfig(9) + Int("GamePortNumber", 0) + secondary);
        EXPECT_FALSE(CAppManager::sharedAppManager()->InitNetworkManager());
        EXPECT_EQ(log.Count(kStartFailed), ++failures);
    }
    EXPECT_EQ(log.Count("Secondary ip NULL"), 2);
    EXPECT_EQ(log.Count("Failed to initilization Network Manager"), 2);
}

TEST_F(NetworkManagerTest, TheGamePortRangeEndsAtTheLastPort) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    mFolder.WriteNetworkConfig(ClientConfig(server.Port()) + Int("GamePortNumber", 65530));
    ASSERT_TRUE(Manager()->Init());
    ASSERT_TRUE(Manager()->GetNetworkStatus(E_NETWORK_STARTED));
    ASSERT_TRUE(PumpUntil([&] { return !(mRegistration = server.Take(35)).empty(); }, {&server}));
    auto* avatar = static_cast<CClientRegisterAppAvatar*>(mRegistration[0].packet.get());
    EXPECT_EQ(avatar->mPortRange.GetLow(), 65530);
    EXPECT_EQ(avatar->mPortRange.GetHigh(), 65535);
    EXPECT_TRUE(avatar->mPortRange.IsPortInRange(mRegistration[0].from.port));
}

class RegistrationTest : public NetworkManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RegistrationTest, RegistrationThenServicesThenSending) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    mFolder.WriteNetworkConfig(ClientConfig(server.Port(), "", GetParam()));
    ASSERT_TRUE(Manager()->Init());
    EXPECT_TRUE(Manager()->GetNetworkStatus(1));
    EXPECT_EQ(Manager()->GetServerAddress(), server.Address());
    EXPECT_TRUE(CAppManager::sharedAppManager()->InitNetworkManager());  // already running

    ASSERT_TRUE(PumpUntil([&] { return !(mRegistration = server.Take(35)).empty(); }, {&server}));
    ASSERT_EQ(mRegistration.size(), 1u);
    auto* avatar = dynamic_cast<CClientRegisterAppAvatar*>(mRegistration[0].packet.get());
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->mAppID, 77);
    EXPECT_STREQ(avatar->mAppName, "tintpool");
    EXPECT_STREQ(avatar->mPlayerName, "1A");
    EXPECT_STREQ(avatar->mServerIP, "127.0.0.1");
    EXPECT_EQ(avatar->mAvatarID, 50);
    EXPECT_EQ(avatar->mClientVersion, CVersion(1, 1, 0));
    const int gamePort = Manager()->GetConfig().mGamePortNumber;
    EXPECT_EQ(avatar->mPortRange.GetLow(), gamePort);
    EXPECT_EQ(avatar->mPortRange.GetHigh(), gamePort + 10);

    // Nothing but the registration goes out before the answer.
    CClientGetGameHighScoreForTopN early;
    EXPECT_EQ(Manager()->PackAndSend(&early, true, false), 0u);
    Manager()->DeRegisterApp();

    const IPAddress client = mRegistration[0].from;
    CServerAppRegDone done;
    done.mIP = transport_test::Address("10.1.2.3", 4000);
    ASSERT_TRUE(server.Send(done, client));
    ASSERT_TRUE(PumpUntil([] { return Manager()->GetNetworkStatus(E_NETWORK_REGISTERED); }, {&server}));
    EXPECT_EQ(Manager()->GetMyAddress(), done.mIP);

    std::vector<Received> services = TakeAtLeast(server, CLIENT_REQUEST_REGISTER_SERVICE, 2);
    ASSERT_EQ(services.size(), 2u);
    auto* others = dynamic_cast<CClientRegisterService*>(services[0].packet.get());
    auto* own = dynamic_cast<CClientRegisterService*>(services[1].packet.get());
    ASSERT_TRUE(others && own);
    ASSERT_EQ(others->mServices.GetCount(), 1);
    EXPECT_EQ(others->mServices[0].mServiceID, 9);
    EXPECT_TRUE(others->mNotifyFromOthers);
    std::vector<int> ownIds;
    for (const CRegisteredService& service : own->mServices) ownIds.push_back(service.mServiceID);
    EXPECT_EQ(ownIds, (std::vector<int>{5, 6, 2, 3}));
    EXPECT_FALSE(own->mNotifyFromOthers);

    // Registered: a request reaches the server with this application's id.
    CClientGetGameHighScoreForTopN table;
    table.mTopN = 5;
    EXPECT_NE(Manager()->PackAndSend(&table, true, false), 0u);
    std::vector<Received> tables;
    ASSERT_TRUE(PumpUntil([&] { return !(tables = server.Take(CLIENT_REQUEST_GET_GAME_HIGHSCORE_OF_TOP_N)).empty(); },
                          {&server}));
    EXPECT_EQ(tables[0].packet->mAppID, 77);
    EXPECT_EQ(static_cast<CClientGetGameHighScoreForTopN*>(tables[0].packet.get())->mTopN, 5);

    EXPECT_TRUE(server.Take(CLIENT_REQUEST_DEREGISTER_APP).empty());
    Manager()->DeRegisterApp();
    std::vector<Received> leaving;
    ASSERT_TRUE(PumpUntil([&] { return !(leaving = server.Take(CLIENT_REQUEST_DEREGISTER_APP)).empty(); }, {&server}));
    EXPECT_EQ(leaving.size(), 1u);
    EXPECT_EQ(server.Take(35).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Threads, RegistrationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Threaded") : std::string("Stepped");
                         });

TEST_F(NetworkManagerTest, GameDataFollowsTheCommunicationPortOnTheServerHost) {
    LoopbackPeer server, relay;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(relay.Start());
    const IPAddress client = StartRegistered(mFolder, server);
    EXPECT_EQ(Manager()->GetGameAddress(), server.Address());

    CServerResonseCommunicationPortNumbers port;
    port.mPort = relay.Port();
    ASSERT_TRUE(server.Send(port, client));
    ASSERT_TRUE(PumpUntil([&] { return Manager()->GetGameAddress() == relay.Address(); }, {&server, &relay}));

    CGameStatusPacket status;
    status.mGameStatus = 4;
    EXPECT_NE(Manager()->PackAndSend(&status, false, true), 0u);
    CClientGetGameHighScoreForTopN request;
    EXPECT_NE(Manager()->PackAndSend(&request, true, false), 0u);
    ASSERT_TRUE(PumpUntil([&] { return !relay.Take(kGameStatusPacketID).empty(); }, {&server, &relay}));
    ASSERT_TRUE(
        PumpUntil([&] { return !server.Take(CLIENT_REQUEST_GET_GAME_HIGHSCORE_OF_TOP_N).empty(); }, {&server, &relay}));
    EXPECT_TRUE(server.Take(kGameStatusPacketID).empty());
}

// The avatar answer registers as the plain one does and brings the
// server's score and level; the profile takes the name and seat.
TEST_F(NetworkManagerTest, TheAvatarAnswerRegistersWithTheServersFigures) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    mFolder.WriteNetworkConfig(ClientConfig(server.Port()));
    CAppManager::sharedAppManager()->Init(new CLoader());
    std::vector<CModel*> models;
    for (int type : {E_MODEL_PROFILE, E_MODEL_MY_GAMEROOM, E_MODEL_JOIN_GAMEROOM, E_MODEL_HIGH_SCORE,
                     E_MODEL_GLOBAL_CHAT, E_MODEL_INVITE})
        models.push_back(CAppManager::sharedAppManager()->GetLoader()->FindModel(type));
    ASSERT_TRUE(Manager()->Init());
    ASSERT_TRUE(PumpUntil([&] { return !(mRegistration = server.Take(35)).empty(); }, {&server}));

    CServerAvtAppRegDone done;
    done.mIP = transport_test::Address("10.1.2.3", 4000);
    done.SetPlayerName("Ann");
    done.SetSeatNo("12C");
    done.mAvatarID = 7;
    done.mHighScore = 900;
    done.mUnlockLevel = 4;
    ASSERT_TRUE(server.Send(done, mRegistration[0].from));
    ASSERT_TRUE(PumpUntil([] { return Manager()->GetNetworkStatus(E_NETWORK_REGISTERED); }, {&server}));
    EXPECT_EQ(Manager()->GetMyAddress(), done.mIP);
    unsigned score = 0;
    unsigned short level = 0;
    Manager()->GetHighScoreAndUnlockLevel(&score, &level);
    EXPECT_EQ(score, 900u);
    EXPECT_EQ(level, 4);
    const CPlayerData* me = CNetworkPlayerData::GetMyData();
    ASSERT_NE(me, nullptr);
    EXPECT_STREQ(me->GetPlayerName(), "Ann");
    EXPECT_STREQ(me->GetSeatNo(), "12C");
    EXPECT_EQ(me->GetAvatarID(), 7u);
    EXPECT_EQ(me->GetIP(), done.mIP);
    EXPECT_EQ(CNetworkPlayerData::GetPlayerData(&done.mIP), me);
    std::vector<Received> services = TakeAtLeast(server, CLIENT_REQUEST_REGISTER_SERVICE, 2);

    CAppManager::sharedAppManager()->ResetForTesting();
    for (CModel* model : models) delete model;
    CNetworkPlayerData::ResetForTesting();
}

TEST_F(NetworkManagerTest, ScoresAreKeptAndSubmittedOnceRegistered) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    mFolder.WriteNetworkConfig(ClientConfig(server.Port()));
    // Before registration only the stored values change.
    Manager()->SubmitScore(120, 3);
    unsigned score = 0;
    unsigned short level = 0;
    Manager()->GetHighScoreAndUnlockLevel(&score, &level);
    EXPECT_EQ(score, 120u);
    EXPECT_EQ(level, 3);
    Manager()->GetHighScoreAndUnlockLevel(nullptr, nullptr);

    const IPAddress client = StartRegistered(mFolder, server);
    server.Clear();
    Manager()->SubmitScore(450, 6);
    std::vector<Received> updates, tables;
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (updates.empty()) updates = server.Take(CLIENT_REQUEST_UPDATE_HIGH_SCORE_AND_UNLOCK_LEVEL);
            if (tables.empty()) tables = server.Take(CLIENT_REQUEST_GET_GAME_HIGHSCORE_OF_TOP_N);
            return !updates.empty() && !tables.empty();
        },
        {&server}));
    auto* update = static_cast<CClientRequestUpdateHighScoreAndUnlockLevel*>(updates[0].packet.get());
    ASSERT_EQ(update->mScores.GetCount(), 1);
    EXPECT_EQ(update->mScores[0].mAppID, 77);
    EXPECT_EQ(update->mScores[0].mScore, 450u);
    EXPECT_EQ(update->mScores[0].mUnlockLevel, 6);
    EXPECT_EQ(static_cast<CClientGetGameHighScoreForTopN*>(tables[0].packet.get())->mTopN, 20);

    // The server's figures replace the stored ones.
    CServerResponseMyHighScoreAndUnlockLevel mine;
    mine.mScore = 999;
    mine.mUnlockLevel = 8;
    ASSERT_TRUE(server.Send(mine, client));
    ASSERT_TRUE(PumpUntil(
        [&] {
            Manager()->GetHighScoreAndUnlockLevel(&score, &level);
            return score == 999u && level == 8;
        },
        {&server}));
}

TEST_F(NetworkManagerTest, ServicesAndRoomRequests) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    mFolder.WriteNetworkConfig(ClientConfig(server.Port()));
    EXPECT_FALSE(Manager()->CreateNewRoom());
    StartRegistered(mFolder, server);
    server.Clear();

    Manager()->EnableService(2);
    Manager()->DisableService(3);
    Manager()->SetMyPlayerName("Ann");
    EXPECT_TRUE(Manager()->CreateNewRoom());
    EXPECT_FALSE(Manager()->SetGameRoomStatus(2));  // no room yet
    FakeRoom room;
    Manager()->SetMyRoom(&room);
    EXPECT_TRUE(Manager()->SetGameRoomStatus(2));

    std::vector<Received> switches, rooms, statuses;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (Received& got : server.Take(CLIENT_REQUEST_UPDATE_REGISTER_SERVICE_FOR_A_PLAYER))
                switches.push_back(got);
            if (rooms.empty()) rooms = server.Take(CLIENT_REQUEST_NEW_ROOM);
            if (statuses.empty()) statuses = server.Take(CLIENT_REQUEST_CHANGE_ROOM_STATUS);
            return switches.size() == 2 && !rooms.empty() && !statuses.empty();
        },
        {&server}));
    auto* on = static_cast<CClientUpdateRegisterService*>(switches[0].packet.get());
    auto* off = static_cast<CClientUpdateRegisterService*>(switches[1].packet.get());
    ASSERT_EQ(on->mServices.GetCount(), 1);
    EXPECT_EQ(on->mServices[0].mServiceID, 2);
    EXPECT_TRUE(on->mServices[0].mEnable);
    EXPECT_EQ(off->mServices[0].mServiceID, 3);
    EXPECT_FALSE(off->mServices[0].mEnable);

    auto* created = static_cast<CClientRequestNewRoom*>(rooms[0].packet.get());
    EXPECT_STREQ(created->mGameRoomName, "Ann");
    EXPECT_STREQ(created->mPlayerName, "Ann");
    EXPECT_EQ(created->mGameRoomType, 1);
    EXPECT_EQ(created->mMaxPlayers, 4);
    EXPECT_EQ(created->mMinPlayers, 2);
    EXPECT_FALSE(created->mMoveOwner);
    EXPECT_EQ(created->mPlayerIP, Manager()->GetMyAddress());

    auto* status = static_cast<CClientRequestChangeRoomStatus*>(statuses[0].packet.get());
    EXPECT_EQ(status->mNewStatus, 2);
    EXPECT_EQ(status->mGameRoomID, 7);
    EXPECT_STREQ(status->mPlayerName, "Me");
}

}  // namespace
