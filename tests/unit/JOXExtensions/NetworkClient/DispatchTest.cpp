#include <gtest/gtest.h>

#include <utility>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using namespace client_test;
using transport_test::LogCapture;

// A screen that records what the client hands it.
class PacketScene : public screentest::RecordingScene {
public:
    bool VCanHandlePacket(CPacket* packet) override {
        handled.push_back(packet ? packet->mPacketID : -1);
        return BaseScene::VCanHandlePacket(packet);
    }
    bool VHandleReceivedPacket(EPacketType type, CReceivedPacket* received, CPacket* packet) override {
        received_.emplace_back(type, packet ? packet->mPacketID : -1);
        return BaseScene::VHandleReceivedPacket(type, received, packet);
    }
    std::vector<int> handled;
    std::vector<std::pair<int, int>> received_;
};

// The engine and a screen stack, with fresh client singletons.
class DispatchTest : public screentest::ScreenTest {
protected:
    DispatchTest() : ScreenTest("JOXExtensions/JOXCommon") {}

    void SetUp() override {
        ScreenTest::SetUp();
        SetUpClient();
        mFolder = std::make_unique<ConfigFolder>(true);
    }
    void TearDown() override {
        mFolder.reset();
        TearDownClient();
        ScreenTest::TearDown();
    }

    PacketScene* PushScreen(const char* layout = nullptr) {
        engine::Scene* screen = MakeScreen<PacketScene>();
        auto* layer = static_cast<PacketScene*>(screen->getChildByTag(SceneLayerTag));
        if (layout) layer->loadPlist(layout, layer, true);
        engine::Director::getInstance()->pushScene(screen);
        runFrames(1);
        return layer;
    }

    // A loader that can make every model the client loads.
    static CLoader* FullLoader() {
        auto* loader = new CLoader();
        loader->SetModelFactory(E_MODEL_PROFILE, MakeRecording<E_MODEL_PROFILE>);
        loader->SetModelFactory(E_MODEL_GLOBAL_CHAT, MakeRecording<E_MODEL_GLOBAL_CHAT>);
        loader->SetModelFactory(E_MODEL_MY_GAMEROOM, MakeRecording<E_MODEL_MY_GAMEROOM>);
        loader->SetModelFactory(E_MODEL_JOIN_GAMEROOM, MakeRecording<E_MODEL_JOIN_GAMEROOM>);
        loader->SetModelFactory(E_MODEL_HIGH_SCORE, MakeRecording<E_MODEL_HIGH_SCORE>);
        loader->SetModelFactory(E_MODEL_INVITE, MakeRecording<E_MODEL_INVITE>);
        return loader;
    }

    static std::vector<unsigned char> Header(int id) {
        CBitStream stream;
        CPacket header(id);
        header.PackThis(&stream);
        const unsigned char* bytes = stream.GetByteBuffer().GetBuffer();
        return std::vector<unsigned char>(bytes, bytes + stream.GetBytePosition());
    }

    std::unique_ptr<ConfigFolder> mFolder;
};

TEST_F(DispatchTest, ModelsAndTheRunningScreenGetTheirPackets) {
    LogCapture log;
    RecordingModel first, second;
    PacketScene* below = PushScreen();
    PacketScene* screen = PushScreen();
    LoopbackPeer server, stranger;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(stranger.Start());
    const IPAddress client = StartRegistered(*mFolder, server);

    CChatPacket chat;
    chat.SetChatMsg("hello");
    CServerScoreSubmitted submitted;
    CServerAppRegFailed refused;
    refused.SetReason("old client");
    CGameStatusPacket status;
    CClientDeRegApp misplaced;  // a request meant for the server
    CServerPlayerChanged last;
    for (CPacket* packet : std::initializer_list<CPacket*>{&chat, &submitted, &refused, &status, &misplaced})
        ASSERT_TRUE(server.Send(*packet, client));
    std::vector<unsigned char> cut = Header(SERVER_RESPONSE_CONTAINS_GAME_ROOM_LIST);
    ASSERT_TRUE(server.SendBytes(cut, client));
    ASSERT_TRUE(server.SendBytes({1, 2}, client));
    ASSERT_TRUE(server.Send(last, client));
    ASSERT_TRUE(PumpUntil([&] { return !first.decoded.empty() && first.decoded.back() == 5004; }, {&server}));

    const std::vector<int> decoded{5001, COMMON_CHAT_DATA, 5007, 5004};
    EXPECT_EQ(first.decoded, decoded);
    EXPECT_EQ(second.decoded, decoded);
    EXPECT_EQ(screen->handled, decoded);
    const std::vector<int> undecoded{5026, kGameStatusPacketID, CLIENT_REQUEST_DEREGISTER_APP};
    EXPECT_EQ(first.undecoded, undecoded);
    EXPECT_EQ(second.undecoded, undecoded);
    EXPECT_EQ(first.undecodedTypes, std::vector<EPacketType>(3, PACKET_TYPE_RELIABLE));
    EXPECT_EQ(screen->received_, (std::vector<std::pair<int, int>>{{1, 5026}, {1, kGameStatusPacketID}, {1, 7}}));
    EXPECT_TRUE(below->handled.empty() && below->received_.empty());
    EXPECT_EQ(log.Count("old client"), 1);
    EXPECT_EQ(log.Count("Dropped packet 5009 from " + std::string(server.Address().GetString()) + ", not read whole"),
              1);
    EXPECT_EQ(log.Count("Dropped a packet too short for its header from " + std::string(server.Address().GetString())),
              1);

    // Another peer cannot speak for the server.
    CServerAppRegDone spoofed;
    spoofed.mIP = transport_test::Address("10.9.9.9", 1);
    CServerResonseCommunicationPortNumbers redirect;
    redirect.mPort = stranger.Port();
    ASSERT_TRUE(stranger.Send(spoofed, client));
    ASSERT_TRUE(stranger.Send(redirect, client));
    ASSERT_TRUE(stranger.Send(chat, client));
    const std::string from = stranger.Address().GetString();
    ASSERT_TRUE(PumpUntil(
        [&] {
            return log.Count("Dropped packet 5001 from " + from + ", not the server") == 1 &&
                   log.Count("Dropped packet 5032 from " + from + ", not the server") == 1 &&
                   log.Count("Dropped packet 1 from " + from + ", not the server") == 1;
        },
        {&server, &stranger}));
    EXPECT_EQ(Manager()->GetMyAddress(), transport_test::Address("10.1.2.3", 4000));
    EXPECT_EQ(Manager()->GetGameAddress(), server.Address());
    EXPECT_EQ(first.decoded, decoded);
    EXPECT_EQ(screen->handled, decoded);
}

TEST_F(DispatchTest, AnotherPeerFallingSilentIsNotALostServer) {
    LogCapture log;
    std::vector<const BaseScene*> pinged;
    PacketScene* screen = PushScreen();
    screen->pingLog = &pinged;
    LoopbackPeer server, stranger;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(stranger.Start());
    const IPAddress client = StartRegistered(*mFolder, server, Int("PingTimeOut", 30) + Int("PingRetry", 2));

    // The stranger has the client watch it, then goes quiet.
    ASSERT_TRUE(stranger.Watch(client));
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (const auto& got : screen->received_)
                if (got.first == PACKET_TYPE_PING_REGISTER) return true;
            return false;
        },
        {&server, &stranger}));
    stranger.Close();
    const std::string ignored =
        "Ping failure of " + std::string(stranger.Address().GetString()) + " ignored, not the server";
    ASSERT_TRUE(PumpUntil([&] { return log.Count(ignored) == 1; }, {&server}));
    EXPECT_TRUE(Manager()->GetNetworkStatus(E_NETWORK_REGISTERED));
    EXPECT_FALSE(Manager()->GetNetworkStatus(E_NETWORK_LOST));
    EXPECT_TRUE(pinged.empty());
}

TEST_F(DispatchTest, TheLoaderLoadsTheClientsModelsInOrder) {
    CAppManager::sharedAppManager()->Init(FullLoader());
    std::vector<int> types;
    for (RecordingModel* model : RecordingModel::All()) types.push_back(model->GetType());
    EXPECT_EQ(types, (std::vector<int>{2, 6, 7, 8, 3, 9}));
    EXPECT_EQ(CAppManager::sharedAppManager()->GetLoader()->GetModelCount(), 6);
    EXPECT_EQ(Manager()->GetModelCount(), 6);
}

TEST_F(DispatchTest, ALostServerReachesEveryScreenAndLeavesTheRoom) {
    CAppManager::sharedAppManager()->Init(FullLoader());
    CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
    std::vector<const BaseScene*> pinged;
    PacketScene* bottom = PushScreen();
    PacketScene* top = PushScreen();
    bottom->pingLog = &pinged;
    top->pingLog = &pinged;
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    StartRegistered(*mFolder, server, Int("PingTimeOut", 30) + Int("PingRetry", 2));
    FakeRoom room;
    Manager()->SetMyRoom(&room);

    server.Close();
    ASSERT_TRUE(PumpUntil([] { return Manager()->GetNetworkStatus(E_NETWORK_LOST); }, {}));
    EXPECT_FALSE(Manager()->GetNetworkStatus(E_NETWORK_REGISTERED));
    EXPECT_TRUE(Manager()->GetNetworkStatus(E_NETWORK_STARTED));
    EXPECT_EQ(pinged, (std::vector<const BaseScene*>{bottom, top}));
    EXPECT_EQ(top->received_, (std::vector<std::pair<int, int>>{{PACKET_TYPE_PING_FAILED, -1}}));
    for (int type : {2, 3, 6, 7, 8, 9}) {
        auto* model = static_cast<RecordingModel*>(loader->FindModel(type));
        EXPECT_EQ(model->commands, type == 6 ? std::vector<int>{4} : std::vector<int>{}) << type;
    }
    // Lost, nothing more goes out.
    CClientGetGameHighScoreForTopN request;
    EXPECT_EQ(Manager()->PackAndSend(&request, true, false), 0u);
}

TEST_F(DispatchTest, TheScreensPumpTheClientAndTheExitButtonDeregisters) {
    PacketScene* screen = PushScreen("Layouts/screen.xml");
    screen->scheduleUpdate();
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    const IPAddress client = StartRegistered(*mFolder, server);

    // Only the screen's tick pumps the client now.
    CServerScoreSubmitted submitted;
    ASSERT_TRUE(server.Send(submitted, client));
    bool arrived = false;
    for (int frame = 0; frame < 2000 && !arrived; ++frame) {
        runFrames(1);
        server.Step();
        arrived = !screen->handled.empty() && screen->handled.back() == 5007;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(arrived);

    auto* exit = dynamic_cast<engine::ControlButton*>(screen->GetButtonDict()->find("btnexit"));
    ASSERT_NE(exit, nullptr);
    exit->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
    EXPECT_TRUE(PumpUntil([&] { return !server.Take(CLIENT_REQUEST_DEREGISTER_APP).empty(); }, {&server}));
    runFrames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(DispatchTest, RoomAndPlayerPacketsAreRoutedThroughTheServer) {
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    StartRegistered(*mFolder, server);
    server.Clear();

    LogCapture log;
    CGameStatusPacket status;
    status.mGameStatus = 2;
    EXPECT_FALSE(Manager()->SendGameRoomPacket(nullptr, true, nullptr));
    EXPECT_EQ(log.Count("Can't send NULL packet"), 1);
    FakeRoom room;
    Manager()->SetMyRoom(&room);
    EXPECT_FALSE(Manager()->SendGameRoomPacket(&status, true, nullptr));  // no room model

    CAppManager::sharedAppManager()->Init(FullLoader());
    Manager()->SetMyRoom(nullptr);
    EXPECT_FALSE(Manager()->SendGameRoomPacket(&status, true, nullptr));
    Manager()->SetMyRoom(&room);
    IPAddress partner = transport_test::Address("10.4.4.4", 4444);
    EXPECT_TRUE(Manager()->SendGameRoomPacket(&status, true, &partner));
    Manager()->SetGameStatus(5);
    EXPECT_FALSE(Manager()->SendPacketToIP(nullptr, &partner, true));
    EXPECT_TRUE(Manager()->SendPacketToIP(&status, &partner, true));

    std::vector<Received> routed, direct;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (Received& got : server.Take(CLIENT_REQUEST_ROUTE_PACKET)) routed.push_back(got);
            for (Received& got : server.Take(CLIENT_REQUEST_SEND_PACKET_TO_IP)) direct.push_back(got);
            return routed.size() == 2 && direct.size() == 1;
        },
        {&server}));
    auto* toPartner = static_cast<CGameRoomPacketToRoute*>(routed[0].packet.get());
    EXPECT_EQ(toPartner->mGameRoomID, 7);
    EXPECT_STREQ(toPartner->mPlayerName, "Me");
    EXPECT_EQ(toPartner->mPlayerIP, Manager()->GetMyAddress());
    EXPECT_EQ(toPartner->mReceiverIP, partner);
    EXPECT_EQ(toPartner->mInner.mPacketID, kGameStatusPacketID);
    auto* toRoom = static_cast<CGameRoomPacketToRoute*>(routed[1].packet.get());
    EXPECT_EQ(toRoom->mReceiverIP, IPAddress());
    EXPECT_EQ(toRoom->mInner.mPacketID, kGameStatusPacketID);
    auto* toIP = static_cast<CClientRequestSendPacketToIP*>(direct[0].packet.get());
    EXPECT_EQ(toIP->mSenderIP, Manager()->GetMyAddress());
    EXPECT_EQ(toIP->mReceiverIP, partner);
    EXPECT_EQ(toIP->mInner.mPacketID, kGameStatusPacketID);
}

}  // namespace
