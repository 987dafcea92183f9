#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using namespace client_test;
using transport_test::Address;

// The client's models loaded as the application loads them; `online`
// registers the client with a loopback server first.
class RoomModelTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        CNetworkPlayerData::ResetForTesting();
    }
    void TearDown() override {
        CAppManager::sharedAppManager()->ResetForTesting();
        for (CModel* model : mModels) delete model;
        CNetworkPlayerData::ResetForTesting();
        ClientTest::TearDown();
    }
    void Load(bool online) {
        if (online) {
            ASSERT_TRUE(mServer.Start());
            mFolder.WriteNetworkConfig(ClientConfig(mServer.Port()));
        }
        CAppManager::sharedAppManager()->Init(new CLoader());
        CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
        for (int type : {E_MODEL_PROFILE, E_MODEL_MY_GAMEROOM, E_MODEL_JOIN_GAMEROOM, E_MODEL_HIGH_SCORE,
                         E_MODEL_GLOBAL_CHAT, E_MODEL_INVITE})
            mModels.push_back(loader->FindModel(type));
        mMine = FindClientModel<CMyGameRoomModel>(E_MODEL_MY_GAMEROOM);
        mJoin = FindClientModel<CJoinGameRoomModel>(E_MODEL_JOIN_GAMEROOM);
        mInvite = FindClientModel<CInviteModel>(E_MODEL_INVITE);
        ASSERT_TRUE(mMine && mJoin && mInvite);
        if (online) {
            mClient = StartRegistered(mFolder, mServer);
            mServer.Clear();
        } else {
            CNetworkPlayerData::MovePlayer(CNetworkPlayerData::GetMyData(), Address("10.1.2.3", 4000));
        }
        mMe = CNetworkPlayerData::GetMyData();
    }
    // What the server got, in order, until `count` packets of those ids arrived.
    std::vector<Received> Expect(std::initializer_list<int> ids, size_t count) {
        std::vector<Received> got;
        PumpUntil(
            [&] {
                for (int id : ids)
                    for (Received& one : mServer.Take(id)) got.push_back(one);
                return got.size() >= count;
            },
            {&mServer});
        return got;
    }
    // A room of `players` (addresses in the 10.0.0.x range, "me" for this player).
    template <typename Packet>
    void FillRoom(Packet& packet, unsigned short id, std::vector<std::string> players, bool replace = true) {
        packet.mGameRoomID = id;
        packet.SetGameRoomName(("room" + std::to_string(id)).c_str());
        packet.mReplaceList = replace;
        packet.AllocateMemory(static_cast<int>(players.size()));
        for (size_t i = 0; i < players.size(); ++i) {
            if (players[i] == "me")
                packet.mPlayers[static_cast<int>(i)].Set(mMe->GetIP(), mMe->GetPlayerName(), "1A");
            else
                packet.mPlayers[static_cast<int>(i)].Set(Address(("10.0.0." + players[i]).c_str(), 1),
                                                         players[i].c_str(), "9Z");
        }
    }
    // Steps the client until `done`, the server's packets kept.
    bool Until(const std::function<bool()>& done) { return PumpUntil(done, {&mServer}); }
    ConfigFolder mFolder;
    LoopbackPeer mServer;
    IPAddress mClient;  // as the server sees it
    std::vector<CModel*> mModels;
    CMyGameRoomModel* mMine = nullptr;
    CJoinGameRoomModel* mJoin = nullptr;
    CInviteModel* mInvite = nullptr;
    CPlayerData* mMe = nullptr;
};

struct RoomEntry {
    unsigned short id;
    int players;
    unsigned char status;
    const char* owner;  // host 10.0.0.<owner>, or "me"
};

void FillList(CServerContainsGameRoomList& list, std::initializer_list<RoomEntry> rooms, const CPlayerData* me,
              bool replace = true) {
    list.mReplaceList = replace;
    list.AllocateTotalGameRooms(static_cast<int>(rooms.size()));
    int i = 0;
    for (const RoomEntry& room : rooms) {
        CGameRoomInfo& info = list.mRooms[i++];
        const bool mine = std::string(room.owner) == "me";
        info.SetNames("r", mine ? me->GetPlayerName() : room.owner, "5E");
        info.mOwnerIP = mine ? me->GetIP() : Address((std::string("10.0.0.") + room.owner).c_str(), 1);
        info.mRoomID = room.id;
        info.mRoomStatus = room.status;
        info.mPlayerConnected = static_cast<unsigned short>(room.players);
    }
}

std::string Ids(CContainer<CGameRoomData, unsigned short>* rooms) {
    std::string out;
    for (int i = 0; i < rooms->GetSize(); ++i) out += std::to_string(rooms->GetDataAt(i)->GetID()) + " ";
    return out;
}

TEST_F(RoomModelTest, AnnouncedRoomsAndWhichOfThemCanBeJoined) {
    Load(false);
    CountingView view;
    mJoin->VAttach(&view);
    view.Update();
    struct Case {
        std::initializer_list<RoomEntry> rooms;
        bool replace;
        const char* all;
        const char* joinable;
    } cases[] = {
        // Empty rooms are not kept; closed rooms and my own are not joinable.
        {{{11, 1, 1, "5"}, {12, 0, 1, "6"}, {13, 2, 2, "7"}, {14, 1, 1, "me"}}, true, "11 13 14 ", "11 "},
        // Added to, a room announced again updated in place.
        {{{15, 3, 1, "8"}, {13, 2, 1, "7"}}, false, "11 13 14 15 ", "11 13 15 "},
        {{{16, 1, 1, "9"}}, true, "16 ", "16 "},
    };
    for (const Case& c : cases) {
        CServerContainsGameRoomList list;
        FillList(list, c.rooms, mMe, c.replace);
        Manager()->Notify(&list);
        EXPECT_EQ(Ids(mJoin->GetAllGameRooms()), c.all);
        EXPECT_EQ(Ids(mJoin->GetGameRoomList()), c.joinable);
    }
    CGameRoomData* room = mJoin->GetGameRoomList()->GetDataAt(0);
    EXPECT_EQ(room->GetCapacity(), Manager()->GetConfig().mMaxPlayers);
    EXPECT_STREQ(room->GetOwner()->GetSeatNo(), "5E");
    EXPECT_EQ(CNetworkPlayerData::GetPlayerByName("9"), room->GetOwner());
    view.Update();
    EXPECT_EQ(view.refreshes, 2);

    // Out-of-range joins are refused; the last view leaving forgets the rooms.
    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, 1), 0);
    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, -1), 0);
    mJoin->VDettach(&view);
    EXPECT_EQ(mJoin->GetAllGameRooms()->GetSize(), 0);
}

TEST_F(RoomModelTest, MyRoomFollowsCreationLeavingAndDeletion) {
    Load(false);
    CServerGameRoomCreated created;
    FillRoom(created, 30, {"me", "2", "3"});
    created.mRoomStatus = 1;
    Manager()->Notify(&created);
    CGameRoomData* room = mMine->GetMyGameRoom();
    EXPECT_EQ(Manager()->GetMyRoom(), room);
    EXPECT_EQ(room->GetID(), 30);
    EXPECT_TRUE(room->IsOwner());
    EXPECT_EQ(room->GetOwner(), mMe);
    EXPECT_EQ(room->GetNumPlayerConnected(), 3);

    // A player leaving another room changes nothing.
    CServerGameRoomPlayerLeft otherRoom;
    FillRoom(otherRoom, 31, {"4"});
    otherRoom.mPlayerIP = Address("10.0.0.2", 1);
    Manager()->Notify(&otherRoom);
    EXPECT_EQ(room->GetNumPlayerConnected(), 3);

    CServerGameRoomPlayerLeft left;
    FillRoom(left, 30, {"me", "3"});
    left.mPlayerIP = Address("10.0.0.2", 1);
    Manager()->Notify(&left);
    EXPECT_EQ(mMine->GetLastLeftIndex(), 1);
    EXPECT_STREQ(room->GetLastPlayerLeft()->GetPlayerName(), "2");
    EXPECT_EQ(room->GetNumPlayerConnected(), 2);
    EXPECT_EQ(room->GetMyIndex(), 0);

    // A list repeated in parts lists each player once.
    CServerGameRoomCreated again;
    FillRoom(again, 30, {"3", "5"}, false);
    Manager()->Notify(&again);
    EXPECT_EQ(room->GetNumPlayerConnected(), 3);

    CServerGameRoomStatusChanged status;
    status.mGameRoomID = 30;
    status.mNewStatus = 2;
    Manager()->Notify(&status);
    EXPECT_EQ(room->GetStatus(), 2);

    CServerGameRoomDeleted deleted;
    deleted.mGameRoomID = 30;
    Manager()->Notify(&deleted);
    EXPECT_EQ(Manager()->GetMyRoom(), nullptr);
    EXPECT_EQ(room->GetID(), 0);
    EXPECT_EQ(CNetworkPlayerData::GetDeletedGameRoomOwner()->GetIP(), mMe->GetIP());
    // No room: nothing to leave, nobody to remove.
    EXPECT_EQ(mMine->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE), 0);
    EXPECT_EQ(mMine->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE, 0), 0);
}

TEST_F(RoomModelTest, JoinRequestsForMyRoomAreAcceptedAtOnceOthersRefused) {
    Load(true);
    CServerGameRoomCreated created;
    FillRoom(created, 40, {"me"});
    Manager()->Notify(&created);
    // Alone, below the configured minimum of two.
    CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
    EXPECT_FALSE(loader->VCanStartMultiplayerGame());
    EXPECT_EQ(loader->VLoadGameStartPacket(), nullptr);

    CClientRequestJoinRoom request;
    request.mGameRoomID = 40;
    request.SetPlayerName("zoe");
    request.mPlayerIP = Address("10.0.0.8", 1);
    Manager()->Notify(&request);
    EXPECT_EQ(mMine->GetWaitingPlayer(), nullptr);
    EXPECT_STREQ(mMine->GetMyGameRoom()->GetLastWaitingPlayer()->GetPlayerName(), "zoe");
    CClientRequestJoinRoom elsewhere;
    elsewhere.mGameRoomID = 41;
    elsewhere.SetPlayerName("yan");
    elsewhere.mPlayerIP = Address("10.0.0.9", 1);
    Manager()->Notify(&elsewhere);

    std::vector<Received> got = Expect({CLIENT_RESPONSE_ADD_PLAYER, CLIENT_RESPONSE_REMOVE_PLAYER}, 2);
    ASSERT_EQ(got.size(), 2u);
    auto* added = static_cast<CGameRoomPacket*>(got[0].packet.get());
    auto* refused = static_cast<CGameRoomPacket*>(got[1].packet.get());
    EXPECT_EQ(got[0].id, CLIENT_RESPONSE_ADD_PLAYER);
    EXPECT_EQ(added->mGameRoomID, 40);
    EXPECT_STREQ(added->mPlayerName, "zoe");
    EXPECT_EQ(added->mPlayerIP, Address("10.0.0.8", 1));
    EXPECT_EQ(got[1].id, CLIENT_RESPONSE_REMOVE_PLAYER);
    EXPECT_EQ(refused->mGameRoomID, 41);
    EXPECT_EQ(refused->mPlayerIP, Address("10.0.0.9", 1));
}

TEST_F(RoomModelTest, JoiningAnotherRoomWhileOwningOneDeletesMineFirst) {
    Load(true);
    CServerGameRoomCreated created;
    FillRoom(created, 50, {"me", "2"});
    Manager()->Notify(&created);
    EXPECT_TRUE(CAppManager::sharedAppManager()->GetLoader()->VCanStartMultiplayerGame());
    CServerContainsGameRoomList list;
    FillList(list, {{51, 2, 1, "7"}}, mMe);
    Manager()->Notify(&list);
    ASSERT_EQ(Ids(mJoin->GetGameRoomList()), "51 ");

    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, 0), 1);
    EXPECT_EQ(mJoin->GetRequestedRoomID(), 51);
    ASSERT_NE(Manager()->GetMyRoom(), nullptr);
    EXPECT_EQ(Manager()->GetMyRoom()->GetID(), 51);
    EXPECT_EQ(mMine->GetMyGameRoom()->GetID(), 0);
    std::vector<Received> got = Expect({CLIENT_REQUEST_DELETE_ROOM, CLIENT_REQUEST_JOIN_ROOM}, 2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(static_cast<CGameRoomPacket*>(got[0].packet.get())->mGameRoomID, 50);
    auto* join = static_cast<CGameRoomPacket*>(got[1].packet.get());
    EXPECT_EQ(join->mGameRoomID, 51);
    EXPECT_STREQ(join->mPlayerName, mMe->GetPlayerName());
    EXPECT_EQ(join->mPlayerIP, Manager()->GetMyAddress());

    // Refused: no room, no request.
    CServerGameRoomJoinRequestRejected rejected;
    rejected.mGameRoomID = 51;
    Manager()->Notify(&rejected);
    EXPECT_EQ(Manager()->GetMyRoom(), nullptr);
    EXPECT_EQ(mJoin->GetRequestedRoomID(), 0);

    // Asked again and accepted: the room becomes mine, as a member.
    ASSERT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, 0), 1);
    CServerGameRoomJoinRequestAccepted accepted;
    FillRoom(accepted, 51, {"7", "me"});
    Manager()->Notify(&accepted);
    EXPECT_EQ(Manager()->GetMyRoom(), mMine->GetMyGameRoom());
    EXPECT_EQ(mMine->GetMyGameRoom()->GetMyIndex(), 1);
    EXPECT_FALSE(mMine->GetMyGameRoom()->IsOwner());
    EXPECT_STREQ(mMine->GetMyGameRoom()->GetOwner()->GetPlayerName(), "7");
    EXPECT_EQ(Ids(mJoin->GetGameRoomList()), "");  // my current room

    // A member leaves with an unjoin request.
    mServer.Clear();
    EXPECT_EQ(mMine->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE), 1);
    got = Expect({CLIENT_REQUEST_UNJOIN_ROOM}, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(static_cast<CGameRoomPacket*>(got[0].packet.get())->mGameRoomID, 51);
    EXPECT_EQ(Manager()->GetMyRoom(), nullptr);
}

TEST_F(RoomModelTest, InvitationsGoToEveryAddressOfTheInvitedDeviceOnly) {
    Load(true);
    CServerResponsePlayerProfile profiles;
    profiles.AllocateMemory(5);
    profiles.mProfiles[0].Set(Address("10.0.0.5", 1), "al", "2B", 1, 0);
    profiles.mProfiles[1].Set(Address("10.0.0.5", 2), "al2", "2B", 1, 0);  // the same device
    profiles.mProfiles[2].Set(Address("10.0.0.6", 1), "bo", "3C", 1, 1);
    profiles.mProfiles[3].Set(Address("10.0.0.7", 0), "cy", "4D", 1, 0);  // port 0: inactive
    profiles.mProfiles[4].Set(mMe->GetIP(), mMe->GetPlayerName(), "1A", 1, 0);
    Manager()->Notify(&profiles);
    std::string names;
    CPlayerList* invites = mInvite->GetInvitePlayerList();
    for (int i = 0; i < invites->GetSize(); ++i) names += std::string(invites->GetDataAt(i)->GetPlayerName()) + " ";
    EXPECT_EQ(names, "al bo ");

    // Bo joins my room: no longer to be invited.
    CServerGameRoomCreated created;
    FillRoom(created, 60, {"me", "6"});
    Manager()->Notify(&created);
    ASSERT_EQ(invites->GetSize(), 1);
    EXPECT_STREQ(invites->GetDataAt(0)->GetPlayerName(), "al");

    EXPECT_EQ(mInvite->VProcessCommand(CInviteModel::E_CMD_INVITE, 1), 0);  // out of range: nothing
    EXPECT_EQ(mInvite->VProcessCommand(CInviteModel::E_CMD_INVITE, 0), 0);
    std::vector<Received> got = Expect({CLIENT_REQUEST_SEND_PACKET_TO_IP}, 2);
    mServer.Clear();
    ASSERT_EQ(got.size(), 2u);
    std::vector<IPAddress> to;
    for (Received& one : got) to.push_back(static_cast<CClientRequestSendPacketToIP*>(one.packet.get())->mReceiverIP);
    EXPECT_EQ(to[0], Address("10.0.0.5", 1));
    EXPECT_EQ(to[1], Address("10.0.0.5", 2));

    // A removed player is dropped at the next update.
    const IPAddress al = Address("10.0.0.5", 1);
    CNetworkPlayerData::RemovePlayer(&al);
    EXPECT_EQ(mInvite->VProcessCommand(CInviteModel::E_CMD_UPDATE), 1);
    ASSERT_EQ(invites->GetSize(), 1);
    EXPECT_STREQ(invites->GetDataAt(0)->GetPlayerName(), "al2");
}

TEST_F(RoomModelTest, CountdownsStepOnceASecond) {
    Load(false);
    CServerResponsePlayerProfile profiles;
    profiles.AllocateMemory(1);
    profiles.mProfiles[0].Set(Address("10.0.0.5", 1), "al", "2B", 1, 0);
    Manager()->Notify(&profiles);
    ASSERT_EQ(mInvite->GetCandidates()->GetSize(), 1);
    CCustomData* custom = mInvite->GetCandidates()->GetDataAt(0)->GetCustomData();
    custom->mCountdown = 2;
    custom->mTimeStamp = 0;
    CAppManager::sharedAppManager()->GetLoader()->Update();
    EXPECT_EQ(custom->mCountdown, 1);
    CAppManager::sharedAppManager()->GetLoader()->Update();
    EXPECT_EQ(custom->mCountdown, 1);
}

// The manager's room while a join is pending is the join model's own copy:
// a refresh that hands the listed rooms out again, closing the lobby and
// deleting the model leave it alone.
TEST_F(RoomModelTest, TheRequestedRoomOutlivesRefreshesTheLobbyAndTheModel) {
    Load(true);
    CountingView lobby;
    mJoin->VAttach(&lobby);
    CServerContainsGameRoomList list;
    FillList(list, {{51, 1, 1, "7"}, {52, 1, 1, "8"}}, mMe);
    Manager()->Notify(&list);
    ASSERT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, 0), 1);
    CServerContainsGameRoomList refresh;
    FillList(refresh, {{53, 1, 1, "9"}, {52, 1, 1, "8"}}, mMe);
    Manager()->Notify(&refresh);
    ASSERT_NE(Manager()->GetMyRoom(), nullptr);
    EXPECT_EQ(Manager()->GetMyRoom()->GetID(), 51);

    // Accepted into the room asked for: taken, not answered with an unjoin.
    CServerGameRoomJoinRequestAccepted accepted;
    FillRoom(accepted, 51, {"7", "me"});
    Manager()->Notify(&accepted);
    EXPECT_EQ(Manager()->GetMyRoom(), mMine->GetMyGameRoom());
    ASSERT_TRUE(Manager()->SetGameRoomStatus(2));
    std::vector<Received> got = Expect({CLIENT_REQUEST_CHANGE_ROOM_STATUS}, 1);
    EXPECT_TRUE(mServer.Take(CLIENT_REQUEST_UNJOIN_ROOM).empty());

    // Closing the lobby with a request pending: the room chat still names it.
    EXPECT_EQ(mMine->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE), 1);
    Manager()->Notify(&refresh);
    ASSERT_EQ(Ids(mJoin->GetGameRoomList()), "53 52 ");
    ASSERT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, 1), 1);
    lobby.VSetModel(nullptr);  // the lobby closes
    EXPECT_EQ(mJoin->GetAllGameRooms()->GetSize(), 0);
    ASSERT_NE(Manager()->GetMyRoom(), nullptr);
    EXPECT_EQ(Manager()->GetMyRoom()->GetID(), 52);
    auto* roomChat = dynamic_cast<CGameRoomChatModel*>(CAppManager::sharedAppManager()->GetLoader()->VLoadModel(4));
    ASSERT_NE(roomChat, nullptr);
    mModels.push_back(roomChat);
    mServer.Clear();
    roomChat->VProcessCommand(2, const_cast<char*>("anyone?"));
    got = Expect({COMMON_CHAT_DATA}, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_STREQ(static_cast<CChatPacket*>(got[0].packet.get())->mChatRoomName, "52");

    // Torn down as the application manager does it: the loader, then the models.
    CAppManager::sharedAppManager()->ResetForTesting();
    mModels.erase(std::find(mModels.begin(), mModels.end(), mJoin));
    delete mJoin;
    EXPECT_EQ(Manager()->GetMyRoom(), nullptr);
    EXPECT_FALSE(Manager()->SetGameRoomStatus(1));
}

// The owner's record is held by the room, so that the registry cannot hand
// it to the next player while the room names it.
TEST_F(RoomModelTest, ARoomKeepsItsOwnerWhenTheRegistryDropsIt) {
    Load(false);
    CServerContainsGameRoomList list;
    FillList(list, {{61, 1, 1, "7"}}, mMe);
    Manager()->Notify(&list);
    CGameRoomData* room = mJoin->GetAllGameRooms()->GetDataAt(0);
    ASSERT_NE(room, nullptr);
    CServerResponsePlayerProfile gone;
    gone.AllocateMemory(1);
    gone.mProfiles[0].Set(Address("10.0.0.7", 1), "7", "5E", 0, 2);
    Manager()->Notify(&gone);
    // Enough newcomers that the registry hands out every free record.
    CServerResponsePlayerProfile newcomers;
    newcomers.AllocateMemory(200);
    for (int i = 0; i < 200; ++i)
        newcomers.mProfiles[i].Set(Address(("10.0.1." + std::to_string(i + 1)).c_str(), 1), "newbie", "3C", 0, 0);
    Manager()->Notify(&newcomers);
    ASSERT_NE(room->GetOwner(), nullptr);
    EXPECT_STREQ(room->GetOwner()->GetPlayerName(), "7");
    EXPECT_EQ(room->GetOwner()->GetIP(), Address("10.0.0.7", 1));
    EXPECT_FALSE(room->GetOwner()->IsActive());
}

// Room packets as the server sends them, through the client's decoding.
TEST_F(RoomModelTest, RoomPacketsFromTheWireAndTheWaitingPlayerAnsweredOnce) {
    Load(true);
    CServerGameRoomCreated created;
    FillRoom(created, 70, {"me"});
    created.mRoomStatus = 1;
    ASSERT_TRUE(mServer.Send(created, mClient));
    ASSERT_TRUE(Until([&] { return Manager()->GetMyRoom() && Manager()->GetMyRoom()->GetID() == 70; }));
    EXPECT_EQ(Manager()->GetMyRoom(), mMine->GetMyGameRoom());

    CClientRequestJoinRoom request;
    request.mGameRoomID = 70;
    request.SetPlayerName("zoe");
    request.mPlayerIP = Address("10.0.0.8", 1);
    ASSERT_TRUE(mServer.Send(request, mClient));
    std::vector<Received> got = Expect({CLIENT_RESPONSE_ADD_PLAYER}, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(static_cast<CGameRoomPacket*>(got[0].packet.get())->mPlayerIP, Address("10.0.0.8", 1));
    // Answered already: neither accepting nor refusing sends again, and a
    // cancel arriving late changes nothing.
    EXPECT_EQ(mMine->VProcessCommand(CMyGameRoomModel::E_CMD_ACCEPT_WAITING), 0);
    EXPECT_EQ(mMine->VProcessCommand(CMyGameRoomModel::E_CMD_REJECT_WAITING), 0);
    CClientRequestCancelJoinRequest cancel;
    cancel.mGameRoomID = 70;
    cancel.mPlayerIP = Address("10.0.0.8", 1);
    ASSERT_TRUE(mServer.Send(cancel, mClient));

    CServerGameRoomJoinRequestAccepted accepted;
    FillRoom(accepted, 70, {"me", "8"});
    ASSERT_TRUE(mServer.Send(accepted, mClient));
    ASSERT_TRUE(Until([&] { return mMine->GetMyGameRoom()->GetNumPlayerConnected() == 2; }));
    EXPECT_EQ(mMine->GetWaitingPlayer(), nullptr);
    EXPECT_TRUE(mServer.Take(CLIENT_RESPONSE_ADD_PLAYER).empty());
    EXPECT_TRUE(mServer.Take(CLIENT_RESPONSE_REMOVE_PLAYER).empty());

    CServerGameRoomDeleted deleted;
    deleted.mGameRoomID = 70;
    ASSERT_TRUE(mServer.Send(deleted, mClient));
    ASSERT_TRUE(Until([&] { return Manager()->GetMyRoom() == nullptr; }));
    EXPECT_EQ(mMine->GetMyGameRoom()->GetID(), 0);
}

TEST_F(RoomModelTest, JoiningFromTheLaunchDataAndCancellingARequest) {
    Load(true);
    CServerContainsGameRoomList list;
    FillList(list, {{81, 1, 1, "7"}}, mMe);
    Manager()->Notify(&list);
    CGameLaunchData* launch = CAppManager::sharedAppManager()->GetGameLaunchData();

    // Not launched to join: nothing.
    launch->Set(5, 0, 81);
    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN_FROM_LAUNCH), 0);
    // Launched to join a room nobody announced: the launch is used up.
    launch->Set(5, 5, 99);
    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN_FROM_LAUNCH), 0);
    EXPECT_EQ(launch->GetCurrentGameMode(), 0);
    EXPECT_EQ(mJoin->GetRequestedRoomID(), 0);
    EXPECT_EQ(Manager()->GetMyRoom(), nullptr);

    launch->Set(5, 5, 81);
    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN_FROM_LAUNCH), 1);
    EXPECT_EQ(launch->GetCurrentGameMode(), 0);
    EXPECT_EQ(mJoin->GetRequestedRoomID(), 81);
    ASSERT_NE(Manager()->GetMyRoom(), nullptr);
    EXPECT_EQ(Manager()->GetMyRoom()->GetID(), 81);
    std::vector<Received> got = Expect({CLIENT_REQUEST_JOIN_ROOM}, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(static_cast<CGameRoomPacket*>(got[0].packet.get())->mGameRoomID, 81);

    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_CANCEL_JOIN), 1);
    got = Expect({CLIENT_REQUEST_CANCEL_JOIN_REQUEST}, 1);
    ASSERT_EQ(got.size(), 1u);
    auto* cancel = static_cast<CGameRoomPacket*>(got[0].packet.get());
    EXPECT_EQ(cancel->mGameRoomID, 81);
    EXPECT_EQ(cancel->mPlayerIP, Manager()->GetMyAddress());
    EXPECT_EQ(mJoin->GetRequestedRoomID(), 0);
    EXPECT_EQ(Manager()->GetMyRoom(), nullptr);
    // Nothing pending: nothing to cancel.
    EXPECT_EQ(mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_CANCEL_JOIN), 0);
}

// A packet sent to this player alone arrives in its envelope; the ticker
// inside is an invitation the invite model keeps, never a chat line.
TEST_F(RoomModelTest, InvitationsArriveInTheirEnvelope) {
    Load(true);
    CountingView chatView;
    CModel* chat = CAppManager::sharedAppManager()->GetLoader()->FindModel(E_MODEL_GLOBAL_CHAT);
    chat->VAttach(&chatView);
    for (int i = 0; i < 10; ++i) {
        CTickerMessageTimePacket ticker;
        ticker.mTickerType = CInviteModel::kInvitationTicker;
        ticker.SetTickerMessage(("come and play " + std::to_string(i)).c_str());
        CClientRequestSendPacketToIP envelope;
        envelope.mSenderIP = Address("10.0.0.5", 1);
        envelope.mReceiverIP = mClient;
        envelope.mInner.SetPacket(&ticker);
        ASSERT_TRUE(mServer.Send(envelope, mClient));
    }
    const auto& received = mInvite->GetReceivedInvitations();
    ASSERT_TRUE(Until([&] { return !received.empty() && received.back().message == "come and play 9"; }));
    ASSERT_EQ(received.size(), CInviteModel::kMaxReceivedInvitations);
    EXPECT_EQ(received.front().message, "come and play 2");
    EXPECT_EQ(received.front().from, Address("10.0.0.5", 1));
    EXPECT_EQ(static_cast<CGlobalChatModel*>(chat)->GetChatDataList()->GetSize(), 0);
    chatView.VSetModel(nullptr);
}

}  // namespace
