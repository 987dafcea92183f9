// The reference server on its own, against bare transport cores that
// speak the packets: what it answers, and the caps that bound what one
// client can make it hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ClientOutbox.h"
#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "MpServer.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using client_test::LoopbackPeer;
using client_test::Received;

template <typename T>
T* As(Received& got) {
    return dynamic_cast<T*>(got.packet.get());
}

class MpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([](const engine::LogLine&) {});
        CPacket::SetPrinting(false);
    }
    void TearDown() override {
        for (auto& peer : mPeers) peer->Close();
        if (mServer) mServer->Stop();
        CPacket::SetPrinting(true);
        engine::setLogSink({});
    }

    void StartServer(std::function<void(ServerOptions&)> adjust = {}) {
        ServerOptions options;
        options.latency = 0;
        options.reliableDelay = 50;
        if (adjust) adjust(options);
        for (int attempt = 0; attempt < 5; ++attempt) {
            options.port = transport_test::FreeUdpPort();
            mServer = std::make_unique<MpServer>(options);
            if (mServer->Start()) return;
        }
        FAIL() << "no port for the server";
    }
    IPAddress ServerAddress() const { return transport_test::LoopbackAddress(mServer->Port()); }

    LoopbackPeer& NewPeer() {
        const std::string host = transport_test::CabinHost(static_cast<int>(mPeers.size()));
        mPeers.push_back(std::make_unique<LoopbackPeer>());
        EXPECT_TRUE(mPeers.back()->Start(host.c_str()));
        return *mPeers.back();
    }

    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(3)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            mServer->Step();
            for (auto& peer : mPeers) peer->Step();
            if (done()) return true;
        }
        return false;
    }
    // Long enough for loopback to deliver whatever was on its way.
    void Settle() {
        Pump([] { return false; }, std::chrono::milliseconds(300));
    }
    // The first packet of that id `peer` receives.
    Received Next(LoopbackPeer& peer, int id) {
        std::vector<Received> got;
        Pump([&] { return !(got = peer.Take(id)).empty(); });
        EXPECT_FALSE(got.empty()) << "no packet " << id;
        return got.empty() ? Received() : got.front();
    }
    void Send(LoopbackPeer& peer, CPacket& packet) { ASSERT_TRUE(peer.Send(packet, ServerAddress())); }

    // Registers `peer` and takes what registration brings.
    IPAddress Register(LoopbackPeer& peer, const char* name = "1A") {
        CClientRegisterAppAvatar registration;
        registration.SetPlayerName(name);
        registration.mAvatarID = 50;
        Send(peer, registration);
        Received done = Next(peer, SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE);
        peer.Clear();
        return done.packet ? As<CServerAppRegDone>(done)->mIP : IPAddress();
    }
    // `owner` opens a room; its id.
    unsigned short OpenRoom(LoopbackPeer& owner, unsigned short maxPlayers = 4) {
        CClientRequestNewRoom request;
        request.SetGameRoomName("den");
        request.mMaxPlayers = maxPlayers;
        Send(owner, request);
        Received created = Next(owner, SERVER_RESPONSE_NEW_ROOM_CREATED);
        return created.packet ? As<CServerGameRoomCreated>(created)->mGameRoomID : 0;
    }
    template <typename Request>
    void RoomRequest(LoopbackPeer& peer, unsigned short room, const IPAddress& about = IPAddress()) {
        Request request;
        request.mGameRoomID = room;
        request.mPlayerIP = about;
        Send(peer, request);
    }
    // `player` joins `owner`'s room through the owner's answer.
    void Join(LoopbackPeer& player, const IPAddress& playerAddress, LoopbackPeer& owner, unsigned short room) {
        RoomRequest<CClientRequestJoinRoom>(player, room);
        Received forwarded = Next(owner, CLIENT_REQUEST_JOIN_ROOM);
        ASSERT_TRUE(forwarded.packet);
        EXPECT_EQ(As<CGameRoomPacket>(forwarded)->mPlayerIP, playerAddress);
        RoomRequest<CClientResponseAddPlayer>(owner, room, playerAddress);
        ASSERT_TRUE(Next(player, SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED).packet);
    }

    std::unique_ptr<MpServer> mServer;
    std::vector<std::unique_ptr<LoopbackPeer>> mPeers;
};

TEST_F(MpServerTest, RegistrationAnswersNamesAndTheClientCap) {
    StartServer([](ServerOptions& o) {
        o.maxClients = 2;
        o.maxNameLength = 6;
    });
    LoopbackPeer& first = NewPeer();
    LoopbackPeer& second = NewPeer();
    LoopbackPeer& third = NewPeer();

    CClientRegisterAppAvatar avatar;
    avatar.SetPlayerName("Seat12Window");
    avatar.mAvatarID = 9;
    Send(first, avatar);
    Received done = Next(first, SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE);
    ASSERT_TRUE(done.packet);
    auto* answer = As<CServerAvtAppRegDone>(done);
    EXPECT_EQ(answer->mIP.port, htons(first.Port()));
    EXPECT_STREQ(answer->mPlayerName, "Seat12");  // cut to the cap
    EXPECT_STREQ(answer->mSeatNo, "1A");          // without a seat map, in order of arrival
    EXPECT_EQ(answer->mAvatarID, 9);

    // The plain registration is answered plainly; a taken name is told apart.
    CClientRegisterAppVersion plain;
    plain.SetPlayerName("Seat12");
    Send(second, plain);
    Received plainDone = Next(second, SERVER_RESPONSE_APP_REGISTRATION_DONE);
    ASSERT_TRUE(plainDone.packet);
    EXPECT_STREQ(As<CServerAppRegDone>(plainDone)->mPlayerName, "Seat#2");

    Send(third, avatar);
    Received refused = Next(third, SERVER_RESPONSE_VERSION_REGISTER_FAILED);
    ASSERT_TRUE(refused.packet);
    EXPECT_STREQ(As<CServerAppRegFailed>(refused)->mReason, "server full");
    // Once and unreliably: refusals never wait in the send queue.
    EXPECT_EQ(refused.type, PACKET_TYPE_NON_RELIABLE);
    Settle();
    EXPECT_TRUE(third.Take(SERVER_RESPONSE_VERSION_REGISTER_FAILED).empty());
    EXPECT_EQ(mServer->PlayerCount(), 2);

    // Unregistered peers are not served.
    CClientGetGameHighScoreForTopN table;
    table.mTopN = 5;
    Send(third, table);
    Settle();
    EXPECT_TRUE(third.Take(SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N).empty());
}

TEST_F(MpServerTest, NamesAreCutOnACharacter) {
    StartServer([](ServerOptions& o) { o.maxNameLength = 7; });
    // Six two-byte letters; seven bytes would end inside the fourth.
    const char* const kLong = "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";
    LoopbackPeer& first = NewPeer();
    LoopbackPeer& second = NewPeer();
    CClientRegisterAppAvatar registration;
    registration.SetPlayerName(kLong);
    Send(first, registration);
    Received one = Next(first, SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE);
    ASSERT_TRUE(one.packet);
    EXPECT_STREQ(As<CServerAvtAppRegDone>(one)->mPlayerName, "\xC3\x89\xC3\x89\xC3\x89");
    // Taken: the suffix's room is cut on a character too.
    Send(second, registration);
    Received two = Next(second, SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE);
    ASSERT_TRUE(two.packet);
    EXPECT_STREQ(As<CServerAvtAppRegDone>(two)->mPlayerName, "\xC3\x89\xC3\x89#2");
}

// Every registered client is watched, whether or not it asked to be: one
// that falls silent is removed and the others are told.
TEST_F(MpServerTest, ASilentClientIsRemovedAfterThePingTimeOut) {
    StartServer([](ServerOptions& o) {
        o.pingTimeOut = 100;
        o.pingRetry = 1;
    });
    LoopbackPeer& watcher = NewPeer();
    LoopbackPeer& silent = NewPeer();
    Register(watcher);
    const IPAddress silentAddress = Register(silent);
    CClientRegisterService profiles;
    profiles.AllocateMemory(1);
    profiles.mServices[0].mServiceID = E_SERVICE_PLAYER_PROFILES;
    Send(watcher, profiles);
    ASSERT_TRUE(Next(watcher, SERVER_RESPONSE_PLAYER_PROFILES).packet);
    // It stops answering: no more steps.
    silent.Close();
    std::vector<Received> gone;
    const bool removed = Pump([&] {
        for (Received& one : watcher.Take(SERVER_RESPONSE_PLAYER_PROFILES))
            if (As<CServerResponsePlayerProfile>(one)->mProfiles[0].mStatus == E_PROFILE_GONE) gone.push_back(one);
        return !gone.empty();
    });
    ASSERT_TRUE(removed);
    EXPECT_EQ(As<CServerResponsePlayerProfile>(gone[0])->mProfiles[0].mIP, silentAddress);
    EXPECT_EQ(mServer->PlayerCount(), 1);
}

// The cabin's map gives the seats: in the registration answer, the
// profiles, the rooms and the top scores, with the flight.
TEST_F(MpServerTest, SeatsAndTheFlightFromTheSeatMap) {
    char path[] = "/tmp/seatmapXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string map =
        "flight TP101\n" + transport_test::CabinHost(0) + " 12C\n" + transport_test::CabinHost(1) + " 30F\n";
    ASSERT_EQ(write(fd, map.data(), map.size()), static_cast<ssize_t>(map.size()));
    close(fd);
    StartServer([&](ServerOptions& o) { o.seatMap = path; });
    LoopbackPeer& owner = NewPeer();
    LoopbackPeer& guest = NewPeer();
    LoopbackPeer& stranger = NewPeer();

    CClientRegisterAppAvatar registration;
    registration.SetPlayerName("Ann");
    Send(owner, registration);
    Received done = Next(owner, SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE);
    ASSERT_TRUE(done.packet);
    EXPECT_STREQ(As<CServerAvtAppRegDone>(done)->mSeatNo, "12C");
    const IPAddress guestAddress = Register(guest, "Bob");
    Register(stranger, "Zed");
    EXPECT_EQ(mServer->FindPlayer(guestAddress)->seat, "30F");

    CClientRegisterService profiles;
    profiles.AllocateMemory(1);
    profiles.mServices[0].mServiceID = E_SERVICE_PLAYER_PROFILES;
    Send(owner, profiles);
    Received listed = Next(owner, SERVER_RESPONSE_PLAYER_PROFILES);
    ASSERT_TRUE(listed.packet);
    std::vector<std::string> seats;
    for (const auto& entry : As<CServerResponsePlayerProfile>(listed)->mProfiles) seats.push_back(entry.mSeatNo);
    std::sort(seats.begin(), seats.end());
    EXPECT_EQ(seats, (std::vector<std::string>{"", "12C", "30F"}));  // the stranger has none

    const unsigned short room = OpenRoom(owner);
    Join(guest, guestAddress, owner, room);
    Received accepted = Next(owner, SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED);
    ASSERT_TRUE(accepted.packet);
    EXPECT_STREQ(As<CServerGameRoomJoinRequestAccepted>(accepted)->mPlayers[1].mSeatNo, "30F");

    CClientRequestUpdateHighScoreAndUnlockLevel update;
    update.AllocateMemory(1);
    update.mScores[0].mScore = 500;
    Send(guest, update);
    ASSERT_TRUE(Next(guest, SERVER_RESPONSE_SCORE_SUBMITTED).packet);
    CClientGetGameHighScoreForTopN ask;
    ask.mTopN = 5;
    Send(owner, ask);
    Received table = Next(owner, SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N);
    ASSERT_TRUE(table.packet);
    auto* rows = As<CServerContainsGameHighScoreForTopN>(table);
    ASSERT_EQ(rows->mScores.GetCount(), 1);
    EXPECT_STREQ(rows->mScores[0].mFlightNo, "TP101");
    EXPECT_STREQ(rows->mScores[0].mSeatNo, "30F");
    std::remove(path);
}

// A seat saying far more lines than it may is held to its burst; the
// others' lines still go out.
TEST_F(MpServerTest, ASpammerIsHeldToItsLimit) {
    StartServer([](ServerOptions& o) { o.chatLinesPerSecond = 2; });
    LoopbackPeer& spammer = NewPeer();
    LoopbackPeer& listener = NewPeer();
    Register(spammer);
    Register(listener);
    CClientRegisterService chat;
    chat.AllocateMemory(1);
    chat.mServices[0].mServiceID = E_SERVICE_GLOBAL_CHAT;
    Send(listener, chat);
    ASSERT_TRUE(Next(listener, SERVER_RESPONSE_CHAT_HISTORY).packet);
    CChatPacket line;
    line.SetChatRoomName("");
    line.SetChatMsg("buy now");
    for (int i = 0; i < 20; ++i) Send(spammer, line);
    Settle();
    EXPECT_EQ(listener.Take(COMMON_CHAT_DATA).size(), 4u);  // a burst of two seconds' worth
    line.SetChatMsg("hello");
    Send(listener, line);
    Received own = Next(listener, COMMON_CHAT_DATA);
    ASSERT_TRUE(own.packet);
    EXPECT_STREQ(As<CChatPacket>(own)->mChatMsg, "hello");
}

TEST_F(MpServerTest, ThePlainAnswerOnlyWhenAsked) {
    StartServer([](ServerOptions& o) { o.plainRegistration = true; });
    LoopbackPeer& peer = NewPeer();
    CClientRegisterAppAvatar avatar;
    avatar.SetPlayerName("1A");
    Send(peer, avatar);
    EXPECT_TRUE(Next(peer, SERVER_RESPONSE_APP_REGISTRATION_DONE).packet);
    EXPECT_TRUE(peer.Take(SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE).empty());
}

TEST_F(MpServerTest, RoomsAreJoinedThroughTheOwnerAndClosedWithHim) {
    StartServer();
    LoopbackPeer& owner = NewPeer();
    LoopbackPeer& guest = NewPeer();
    LoopbackPeer& late = NewPeer();
    const IPAddress ownerAddress = Register(owner);
    const IPAddress guestAddress = Register(guest);
    Register(late);
    const unsigned short room = OpenRoom(owner, 2);
    ASSERT_NE(room, 0);

    // Refused by the owner, then accepted.
    RoomRequest<CClientRequestJoinRoom>(guest, room);
    ASSERT_TRUE(Next(owner, CLIENT_REQUEST_JOIN_ROOM).packet);
    RoomRequest<CClientResponseRemovePlayer>(owner, room, guestAddress);
    EXPECT_TRUE(Next(guest, SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED).packet);
    Join(guest, guestAddress, owner, room);
    Received accepted = Next(owner, SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED);
    ASSERT_TRUE(accepted.packet);
    auto* list = As<CServerGameRoomJoinRequestAccepted>(accepted);
    ASSERT_EQ(list->mPlayers.GetCount(), 2);
    EXPECT_EQ(list->mPlayers[0].mIP, ownerAddress);
    EXPECT_EQ(list->mPlayers[1].mIP, guestAddress);

    // Full: refused without asking the owner; a non-owner cannot close it.
    RoomRequest<CClientRequestJoinRoom>(late, room);
    EXPECT_TRUE(Next(late, SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED).packet);
    RoomRequest<CClientRequestDeleteRoom>(guest, room);
    Settle();
    EXPECT_TRUE(owner.Take(CLIENT_REQUEST_JOIN_ROOM).empty());
    EXPECT_EQ(mServer->RoomCount(), 1);

    // The owner leaving closes the room for everyone in it.
    RoomRequest<CClientRequestUnjoinRoom>(owner, room, ownerAddress);
    Received closed = Next(guest, SERVER_RESPONSE_ROOM_DELETED);
    ASSERT_TRUE(closed.packet);
    EXPECT_EQ(As<CGameRoomPacket>(closed)->mGameRoomID, room);
    EXPECT_EQ(mServer->RoomCount(), 0);
    EXPECT_EQ(mServer->FindPlayer(guestAddress)->room, 0);
}

TEST_F(MpServerTest, TheOwnerTakesAPlayerOutAndOthersAreToldWhoLeft) {
    StartServer();
    LoopbackPeer& owner = NewPeer();
    LoopbackPeer& first = NewPeer();
    LoopbackPeer& second = NewPeer();
    Register(owner);
    const IPAddress firstAddress = Register(first);
    const IPAddress secondAddress = Register(second);
    const unsigned short room = OpenRoom(owner);
    Join(first, firstAddress, owner, room);
    Join(second, secondAddress, owner, room);
    first.Clear();

    RoomRequest<CClientRequestUnjoinRoom>(owner, room, secondAddress);
    EXPECT_TRUE(Next(second, SERVER_RESPONSE_ROOM_DELETED).packet);
    Received left = Next(first, SERVER_RESPONSE_PLAYER_LEFT);
    ASSERT_TRUE(left.packet);
    auto* leftList = As<CServerGameRoomPlayerLeft>(left);
    EXPECT_EQ(leftList->mPlayerIP, secondAddress);
    EXPECT_EQ(leftList->mPlayers.GetCount(), 2);
    EXPECT_EQ(mServer->FindRoom(room)->players.size(), 2u);
}

TEST_F(MpServerTest, ChatAndGamePacketsReachOnlyTheirRoom) {
    StartServer([](ServerOptions& o) { o.maxChatLength = 5; });
    LoopbackPeer& owner = NewPeer();
    LoopbackPeer& guest = NewPeer();
    LoopbackPeer& outsider = NewPeer();
    Register(owner);
    const IPAddress guestAddress = Register(guest);
    const IPAddress outsiderAddress = Register(outsider);
    const unsigned short room = OpenRoom(owner);
    Join(guest, guestAddress, owner, room);
    owner.Clear();

    CChatPacket line;
    line.SetChatRoomName(std::to_string(room).c_str());
    line.SetChatMsg("hello there");
    Send(guest, line);
    Received heard = Next(owner, COMMON_CHAT_DATA);
    ASSERT_TRUE(heard.packet);
    EXPECT_STREQ(As<CChatPacket>(heard)->mChatMsg, "hello");  // cut to the cap
    EXPECT_STREQ(As<CChatPacket>(heard)->mPlayerName, "1A#2");
    EXPECT_TRUE(Next(guest, COMMON_CHAT_DATA).packet);  // the sender sees its line

    // The inner packet goes on alone, whole, to the others of the room.
    CGameStatusPacket status;
    status.mGameStatus = 3;
    CGameRoomPacketToRoute route;
    route.mGameRoomID = room;
    route.mInner.SetPacket(&status);
    Send(guest, route);
    Received game = Next(owner, kGameStatusPacketID);
    ASSERT_TRUE(game.packet);
    EXPECT_EQ(As<CGameStatusPacket>(game)->mGameStatus, 3);

    // Outside the room: neither its chat nor its game packets get in.
    Send(outsider, line);
    Send(outsider, route);
    Settle();
    EXPECT_TRUE(owner.Take(COMMON_CHAT_DATA).empty());
    EXPECT_TRUE(owner.Take(kGameStatusPacketID).empty());
    EXPECT_TRUE(guest.Take(kGameStatusPacketID).empty());

    // A packet for one player arrives in its envelope, the sender made true.
    CTickerMessageTimePacket ticker;
    ticker.mTickerType = 2;
    ticker.SetTickerMessage("play?");
    CClientRequestSendPacketToIP envelope;
    envelope.mSenderIP = transport_test::Address("10.9.9.9", 1);
    envelope.mReceiverIP = outsiderAddress;
    envelope.mInner.SetPacket(&ticker);
    Send(guest, envelope);
    Received invited = Next(outsider, CLIENT_REQUEST_SEND_PACKET_TO_IP);
    ASSERT_TRUE(invited.packet);
    EXPECT_EQ(As<CClientRequestSendPacketToIP>(invited)->mSenderIP, guestAddress);
    EXPECT_EQ(As<CClientRequestSendPacketToIP>(invited)->mInner.mPacketID, COMMON_CHAT_DATA);
}

TEST_F(MpServerTest, ScoresKeepEachPlayersBestAndTheTableComesBestFirst) {
    StartServer([](ServerOptions& o) { o.maxTopScores = 2; });
    LoopbackPeer& first = NewPeer();
    LoopbackPeer& second = NewPeer();
    Register(first);
    Register(second);
    const auto submit = [&](LoopbackPeer& peer, unsigned score) {
        CClientRequestUpdateHighScoreAndUnlockLevel update;
        update.AllocateMemory(1);
        update.mScores[0].mScore = score;
        update.mScores[0].mUnlockLevel = 2;
        Send(peer, update);
        EXPECT_TRUE(Next(peer, SERVER_RESPONSE_SCORE_SUBMITTED).packet);
        return Next(peer, SERVER_RESPONSE_HIGH_SCORE_AND_UNLOCK_LEVEL);
    };
    submit(first, 700);
    Received best = submit(first, 50);  // lower: the best stays
    ASSERT_TRUE(best.packet);
    EXPECT_EQ(As<CServerResponseMyHighScoreAndUnlockLevel>(best)->mScore, 700u);
    submit(second, 900);

    CClientGetGameHighScoreForTopN ask;
    ask.mTopN = 20;
    Send(second, ask);
    Received table = Next(second, SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N);
    ASSERT_TRUE(table.packet);
    auto* rows = As<CServerContainsGameHighScoreForTopN>(table);
    ASSERT_EQ(rows->mScores.GetCount(), 2);  // the cap, not the twenty asked
    EXPECT_STREQ(rows->mScores[0].mPlayerName, "1A#2");
    EXPECT_EQ(rows->mScores[0].mScore, 900);
    EXPECT_STREQ(rows->mScores[1].mPlayerName, "1A");
    EXPECT_EQ(rows->mScores[1].mScore, 700);
}

// A long registry goes out in packets the client can take, the first
// replacing what it knew; a deregistered player is announced gone.
TEST_F(MpServerTest, TheRegistryInPacketsAndPlayersLeaving) {
    StartServer([](ServerOptions& o) { o.packetSize = 512; });
    std::vector<IPAddress> addresses;
    for (int i = 0; i < 12; ++i) addresses.push_back(Register(NewPeer()));
    LoopbackPeer& watcher = *mPeers.front();
    CClientRegisterService profiles;
    profiles.AllocateMemory(1);
    profiles.mServices[0].mServiceID = E_SERVICE_PLAYER_PROFILES;
    Send(watcher, profiles);
    std::vector<Received> got;
    int listed = 0;
    Pump([&] {
        for (Received& one : watcher.Take(SERVER_RESPONSE_PLAYER_PROFILES)) got.push_back(one);
        listed = 0;
        for (Received& one : got) listed += As<CServerResponsePlayerProfile>(one)->mProfiles.GetCount();
        return listed >= 12;
    });
    EXPECT_EQ(listed, 12);
    EXPECT_GT(got.size(), 1u);

    CClientDeRegApp leave;
    Send(*mPeers[5], leave);
    Received gone = Next(watcher, SERVER_RESPONSE_PLAYER_PROFILES);
    ASSERT_TRUE(gone.packet);
    auto* entry = As<CServerResponsePlayerProfile>(gone);
    ASSERT_EQ(entry->mProfiles.GetCount(), 1);
    EXPECT_EQ(entry->mProfiles[0].mIP, addresses[5]);
    EXPECT_EQ(entry->mProfiles[0].mStatus, E_PROFILE_GONE);
    EXPECT_EQ(mServer->PlayerCount(), 11);
}

// The window opens with acknowledgements and closes to one on a failure,
// whose packet is the next to go; the queue behind is bounded.
TEST(ClientOutboxTest, AWindowThatFollowsTheClientAndABoundedQueueBehind) {
    ClientOutbox outbox(3, 4);
    for (unsigned char n = 0; n < 6; ++n) EXPECT_EQ(outbox.Queue({n}), n < 4);
    EXPECT_EQ(outbox.Dropped(), 2);
    // One in flight until the client has acknowledged something.
    ASSERT_TRUE(outbox.Ready());
    outbox.SentFront(10);
    EXPECT_FALSE(outbox.Ready());
    EXPECT_FALSE(outbox.Acknowledged(99));
    EXPECT_TRUE(outbox.Acknowledged(10));
    EXPECT_EQ(outbox.Window(), 2);
    outbox.SentFront(11);
    outbox.SentFront(12);
    EXPECT_FALSE(outbox.Ready());
    EXPECT_TRUE(outbox.Acknowledged(11));
    EXPECT_EQ(outbox.Window(), 3);  // no further than asked
    EXPECT_TRUE(outbox.Acknowledged(12));
    EXPECT_EQ(outbox.Window(), 3);
    ASSERT_EQ(outbox.Front(), ClientOutbox::Bytes{3});
    outbox.SentFront(13);

    // Packet 13 (bytes 3) fails: it goes first again, with one in flight.
    ASSERT_TRUE(outbox.Queue({7}));
    EXPECT_TRUE(outbox.Failed(13));
    EXPECT_FALSE(outbox.Failed(13));
    EXPECT_EQ(outbox.Window(), 1);
    EXPECT_EQ(outbox.InFlight(), 0);
    ASSERT_TRUE(outbox.Ready());
    EXPECT_EQ(outbox.Front(), ClientOutbox::Bytes{3});
    outbox.SentFront(14);
    EXPECT_FALSE(outbox.Ready());
    EXPECT_EQ(outbox.Waiting(), 1);
}

TEST(ServerOptionsTest, NumbersInTheirBoundsAndEverythingElseRefused) {
    struct Case {
        std::vector<std::string> args;
        ParseOutcome outcome;
    } cases[] = {
        {{"--port", "7000", "--max-rooms", "3", "--plain-registration"}, ParseOutcome::Run},
        {{"--help"}, ParseOutcome::Help},
        {{"--port"}, ParseOutcome::Error},
        {{"--port", "0"}, ParseOutcome::Error},
        {{"--port", "70000"}, ParseOutcome::Error},
        {{"--window", "8x"}, ParseOutcome::Error},
        {{"--shout"}, ParseOutcome::Error},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("mpserver")};
        for (const std::string& arg : c.args) argv.push_back(const_cast<char*>(arg.c_str()));
        ServerOptions options;
        std::string error;
        EXPECT_EQ(ParseServerOptions(static_cast<int>(argv.size()), argv.data(), &options, &error), c.outcome)
            << c.args[0];
        if (c.outcome == ParseOutcome::Run) {
            EXPECT_EQ(options.port, 7000);
            EXPECT_EQ(options.maxRooms, 3);
            EXPECT_TRUE(options.plainRegistration);
        }
        if (c.outcome == ParseOutcome::Error) {
            EXPECT_FALSE(error.empty());
        }
    }
    // Unless given, a client's queue holds a burst of chat from every client.
    ServerOptions options;
    EXPECT_EQ(QueuedPerClient(options), options.maxClients * BurstOf(options.chatLinesPerSecond) + 256);
    options.maxQueued = 50;
    EXPECT_EQ(QueuedPerClient(options), 50);
}

}  // namespace
