#include <algorithm>
#include <string>
#include <vector>

#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/views/CChatView.h"
#include "JOXExtensions/NetworkClient/views/CGameRoomView.h"
#include "JOXExtensions/NetworkClient/views/CInviteView.h"
#include "JOXExtensions/NetworkClient/views/CJoinView.h"
#include "unit/JOXExtensions/NetworkClient/views/ViewTest.h"

namespace {

using client_test::Manager;
using transport_test::Address;

class RoomViewsTest : public viewtest::ViewTest {
protected:
    void MakeRoomScreen(int slots) {
        for (const char* name : {"Mygameroomtxt", "Hosttxt", "RoomNametxt", "Totalplayers"}) AddText(name);
        for (const char* name : {"btnplay", "Configure", "btnscrollup1", "btnscrolldwn"}) AddButton(name);
        AddSlots(slots, {"roomplayer%02d", "roomseatno%02d"}, {"btncloseroom%02d"}, {"room%02d", "roomempty%02d"});
    }
    void MakeInviteScreen(int slots) {
        AddText("invnumbertxt");
        AddText("invcount");
        AddButton("btninvscrolleft");
        AddButton("btninvscrolright");
        AddSlots(slots, {"inviteplayer%02d", "inviteseatno%02d"}, {"btninvite%02d"},
                 {"invite%02d", "invempty%02d", "invitesent%02d"});
    }
    void MakeJoinScreen(int slots) {
        for (const char* name : {"joinnumbertxt", "joincount"}) AddText(name);
        for (const char* name : {"btnscrolleft", "btnscrolright", "btncreate"}) AddButton(name);
        AddNode("99tbmstrip");
        AddSlots(slots, {"player%02d", "seatno%02d", "capacity%02d"}, {"btnjoin%02d"}, {"join%02d", "joinempty%02d"});
    }
    // Players by number: host 10.0.0.<n>, named <n>, seat <n>C; "me" is this player.
    void Room(unsigned short id, std::vector<std::string> players) {
        CServerGameRoomCreated packet;
        packet.mGameRoomID = id;
        packet.SetGameRoomName("Den");
        packet.mRoomStatus = 1;
        packet.AllocateMemory(static_cast<int>(players.size()));
        for (size_t i = 0; i < players.size(); ++i) {
            if (players[i] == "me")
                packet.mPlayers[static_cast<int>(i)].Set(mMe->GetIP(), "Me", "1A");
            else
                packet.mPlayers[static_cast<int>(i)].Set(Address(("10.0.0." + players[i]).c_str(), 1),
                                                         players[i].c_str(), (players[i] + "C").c_str());
        }
        Manager()->Notify(&packet);
    }
    std::string Shown(const char* format, int slots) const {
        std::string out;
        for (int slot = 1; slot <= slots; ++slot) out += Visible(Name(format, slot)) ? "1" : "0";
        return out;
    }
};

TEST_F(RoomViewsTest, MyRoomSeatsUpToTheCapacity) {
    MakeRoomScreen(4);
    auto* mine = Model<CMyGameRoomModel>(E_MODEL_MY_GAMEROOM);
    CGameRoomView view;
    ASSERT_TRUE(view.VInit(&mNodes));
    EXPECT_EQ(view.GetSlotCount(), 4);
    EXPECT_FALSE(Enabled("btnplay"));
    mine->VAttach(&view);
    view.Update();
    // In no room: nothing of the view shows.
    EXPECT_FALSE(Visible("Totalplayers"));
    EXPECT_EQ(Shown("room%02d", 4) + Shown("roomempty%02d", 4), "00000000");

    Room(30, {"me", "2"});
    view.Update();
    EXPECT_EQ(Shown("room%02d", 4), "1100");
    EXPECT_EQ(Shown("roomempty%02d", 4), "0011");
    EXPECT_EQ(TextOf("Totalplayers"), "2/4");
    EXPECT_EQ(TextOf("roomplayer01") + "," + TextOf("roomseatno01"), "Me,1A");
    EXPECT_EQ(TextOf("roomplayer02") + "," + TextOf("roomseatno02"), "2,2C");
    EXPECT_EQ(Shown("roomplayer%02d", 4), "1100");
    EXPECT_EQ(Shown("btncloseroom%02d", 4), "1000");  // on the owner's seat only
    // The owner sees "my room"; two players may start.
    EXPECT_TRUE(Visible("Mygameroomtxt"));
    EXPECT_FALSE(Visible("Hosttxt"));
    EXPECT_FALSE(Visible("RoomNametxt"));
    EXPECT_TRUE(Enabled("btnplay"));
    EXPECT_FALSE(Enabled("Configure"));
    EXPECT_FALSE(Enabled("btnscrolldwn"));
    EXPECT_FALSE(Enabled("btnscrollup1"));

    // Another's room: its host named, no play button for a guest.
    Room(31, {"5", "me", "6"});
    view.Update();
    EXPECT_FALSE(Visible("Mygameroomtxt"));
    EXPECT_TRUE(Visible("Hosttxt"));
    EXPECT_EQ(TextOf("RoomNametxt"), "5");
    EXPECT_FALSE(Enabled("btnplay"));
    EXPECT_EQ(TextOf("Totalplayers"), "3/4");
    EXPECT_EQ(Shown("roomempty%02d", 4), "0001");
    EXPECT_EQ(Shown("btncloseroom%02d", 4), "1000");
    mine->VDettach(&view);
}

TEST_F(RoomViewsTest, MoreSeatsThanSlotsScroll) {
    MakeRoomScreen(2);
    auto* mine = Model<CMyGameRoomModel>(E_MODEL_MY_GAMEROOM);
    CGameRoomView view;
    ASSERT_TRUE(view.VInit(&mNodes));
    mine->VAttach(&view);
    Room(30, {"me", "2", "3"});
    view.Update();
    EXPECT_EQ(TextOf("roomplayer02"), "2");
    EXPECT_TRUE(Enabled("btnscrolldwn"));
    EXPECT_FALSE(Enabled("btnscrollup1"));
    view.VProcessCommand(CScrollView::E_CMD_SCROLL_DOWN);
    EXPECT_EQ(TextOf("roomplayer01") + TextOf("roomplayer02"), "23");
    EXPECT_FALSE(Enabled("btnscrolldwn"));
    EXPECT_TRUE(Enabled("btnscrollup1"));
    mine->VDettach(&view);
}

TEST_F(RoomViewsTest, PlayersToInviteAndTheSentMark) {
    MakeInviteScreen(2);
    auto* invite = Model<CInviteModel>(E_MODEL_INVITE);
    CInviteView view;
    ASSERT_TRUE(view.VInit(&mNodes));
    invite->VAttach(&view);
    view.Update();
    EXPECT_EQ(TextOf("invcount"), "0");
    EXPECT_EQ(Shown("invempty%02d", 2) + Shown("invite%02d", 2), "1100");
    EXPECT_EQ(Shown("btninvite%02d", 2), "00");

    CServerResponsePlayerProfile profiles;
    profiles.AllocateMemory(3);
    profiles.mProfiles[0].Set(Address("10.0.0.7", 1), "Ann", "7A", 1, 0);
    profiles.mProfiles[1].Set(Address("10.0.0.8", 1), "Bob", "8B", 1, 0);
    profiles.mProfiles[2].Set(Address("10.0.0.9", 1), "Cy", "9C", 1, 0);
    Manager()->Notify(&profiles);
    view.Update();
    EXPECT_EQ(TextOf("invcount"), "3");
    EXPECT_EQ(TextOf("inviteplayer01") + TextOf("inviteseatno01") + TextOf("inviteplayer02"), "Ann7ABob");
    EXPECT_EQ(Shown("invite%02d", 2) + Shown("invempty%02d", 2), "1100");
    EXPECT_EQ(Shown("btninvite%02d", 2) + Shown("invitesent%02d", 2), "1100");
    EXPECT_TRUE(Enabled("btninvscrolright"));

    EXPECT_EQ(view.VProcessCommand(CInviteView::E_CMD_INVITE_SENT, 1), 1);
    EXPECT_EQ(Shown("btninvite%02d", 2) + Shown("invitesent%02d", 2), "1001");
    // The mark stays with Bob through a change of the list and a scroll.
    invite->UpdateData();
    view.Update();
    EXPECT_EQ(Shown("btninvite%02d", 2) + Shown("invitesent%02d", 2), "1001");
    view.VProcessCommand(CScrollView::E_CMD_SCROLL_DOWN);
    view.VProcessCommand(CScrollView::E_CMD_SCROLL_DOWN);
    EXPECT_EQ(TextOf("inviteplayer01") + TextOf("inviteplayer02"), "BobCy");
    EXPECT_EQ(Shown("btninvite%02d", 2) + Shown("invitesent%02d", 2), "0110");
    // Slots beyond the slots or the list, and other commands, change nothing.
    for (int slot : {2, -1}) EXPECT_EQ(view.VProcessCommand(CInviteView::E_CMD_INVITE_SENT, slot), 1);
    EXPECT_EQ(view.VProcessCommand(7, 0), 1);
    EXPECT_EQ(Shown("btninvite%02d", 2) + Shown("invitesent%02d", 2), "0110");
    invite->VDettach(&view);
}

TEST_F(RoomViewsTest, RoomsToJoinWithOwnerAndSeatsTaken) {
    MakeJoinScreen(3);
    auto* join = Model<CJoinGameRoomModel>(E_MODEL_JOIN_GAMEROOM);
    CJoinView view;
    ASSERT_TRUE(view.VInit(&mNodes));
    join->VAttach(&view);
    view.Update();
    EXPECT_FALSE(Visible("99tbmstrip"));
    EXPECT_TRUE(Enabled("btncreate"));

    CServerContainsGameRoomList list;
    list.AllocateTotalGameRooms(2);
    const struct {
        unsigned short id;
        const char* owner;
        const char* host;
        int players;
    } rooms[] = {{40, "Ann", "10.0.0.7", 1}, {41, "Bob", "10.0.0.8", 3}};
    for (int i = 0; i < 2; ++i) {
        list.mRooms[i].SetNames("r", rooms[i].owner, "5E");
        list.mRooms[i].mOwnerIP = Address(rooms[i].host, 1);
        list.mRooms[i].mRoomID = rooms[i].id;
        list.mRooms[i].mRoomStatus = 1;
        list.mRooms[i].mPlayerConnected = static_cast<unsigned short>(rooms[i].players);
    }
    Manager()->Notify(&list);
    view.Update();
    EXPECT_EQ(TextOf("joincount"), "2");
    EXPECT_EQ(TextOf("player01") + " " + TextOf("seatno01") + " " + TextOf("capacity01"), "Ann 5E 1/4");
    EXPECT_EQ(TextOf("player02") + " " + TextOf("capacity02"), "Bob 3/4");
    EXPECT_EQ(Shown("btnjoin%02d", 3) + Shown("join%02d", 3) + Shown("joinempty%02d", 3), "110110001");
    EXPECT_TRUE(Visible("99tbmstrip"));
    EXPECT_FALSE(Enabled("btnscrolright"));

    // In a room of my own, creating another is off.
    Room(30, {"me"});
    join->UpdateData();
    view.Update();
    EXPECT_FALSE(Enabled("btncreate"));
    join->VDettach(&view);
}

// A layout without one of a view's nodes leaves that view inert, with the
// node named in the log; the process goes on.
TEST_F(RoomViewsTest, MissingRequiredNodeLeavesTheViewInert) {
    struct Case {
        const char* missing;
        const char* line;
    } cases[] = {
        {"displaychat", "Widget displaychat not found"},   {"btnscrolldwn2", "Widget btnscrolldwn2 not found"},
        {"Totalplayers", "Widget Totalplayers not found"}, {"btncloseroom02", "Widget btncloseroom02 not found"},
        {"invcount", "Widget invcount not found"},         {"inviteseatno01", "Widget inviteseatno01 not found"},
        {"btnscrolleft", "Not found btnscrolleft"},        {"capacity02", "Not found capacity02"},
    };
    auto* mine = Model<CMyGameRoomModel>(E_MODEL_MY_GAMEROOM);
    Room(30, {"me", "2"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        mNodes.clear();
        mLines.clear();
        AddText("displaychat");
        AddButton("btnscrollup2");
        AddButton("btnscrolldwn2");
        MakeRoomScreen(2);
        MakeInviteScreen(2);
        MakeJoinScreen(2);
        mNodes.remove(c.missing);
        CChatView chat;
        CGameRoomView room;
        CInviteView invite;
        CJoinView join;
        const bool ready[] = {chat.VInit(&mNodes), room.VInit(&mNodes), invite.VInit(&mNodes), join.VInit(&mNodes)};
        EXPECT_EQ(std::count(std::begin(ready), std::end(ready), false), 1);
        EXPECT_TRUE(LoggedError(c.line));
        // Inert views take their model's changes and commands without effect.
        mine->VAttach(&room);
        room.Update();
        room.VProcessCommand(CScrollView::E_CMD_SCROLL_DOWN);
        invite.VProcessCommand(CInviteView::E_CMD_INVITE_SENT, 0);
        mine->VDettach(&room);
    }
    // Optional nodes of the join view are logged and done without.
    mNodes.clear();
    MakeJoinScreen(1);
    mNodes.remove("btncreate");
    CJoinView join;
    EXPECT_TRUE(join.VInit(&mNodes));
    EXPECT_TRUE(LoggedError("Not found btncreate"));
}

}  // namespace
