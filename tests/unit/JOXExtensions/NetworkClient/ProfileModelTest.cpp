#include <gtest/gtest.h>

#include <string>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CProfileModels.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/PlayerName.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using namespace client_test;

class ProfileModelTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        CNetworkPlayerData::ResetForTesting();
    }
    void TearDown() override {
        CNetworkPlayerData::ResetForTesting();
        ClientTest::TearDown();
    }
};

CContainer<CHighScore, int>* Rows(std::initializer_list<std::pair<const char*, const char*>> rows,
                                  CContainer<CHighScore, int>& list) {
    for (auto& row : rows) {
        CHighScore* score = list.GetEmptyData();
        score->GetPlayerData()->SetPlayerName(row.first);
        score->SetScore(row.second);
        list.PushBack(score);
    }
    return &list;
}

std::string Order(CContainer<CHighScore, int>& list) {
    std::string out;
    for (int i = 0; i < list.GetSize(); ++i)
        out += std::string(list.GetDataAt(i)->GetPlayerData()->GetPlayerName()) + "=" + list.GetDataAt(i)->GetScore() +
               " ";
    return out;
}

TEST_F(ProfileModelTest, ScoresSortAsNumbersAndEqualScoresKeepTheirOrder) {
    CContainer<CHighScore, int> list;
    Rows({{"a", "50"}, {"b", "700"}, {"c", "700"}, {"d", "9"}, {"e", "10"}}, list);
    CHighScore::SortNumMaxToMin(&list);
    EXPECT_EQ(Order(list), "b=700 c=700 a=50 e=10 d=9 ");
    CHighScore::SortNumMinToMax(&list);
    EXPECT_EQ(Order(list), "d=9 e=10 a=50 b=700 c=700 ");
    CHighScore::SortNumMaxToMin(nullptr);
}

TEST_F(ProfileModelTest, TopScoresBecomeRowsBestFirstWithKnownPlayersAvatars) {
    IPAddress bobAddress = transport_test::Address("10.0.0.2", 4000);
    CNetworkPlayerData::CreatePlayer(&bobAddress, "bob", "B2", 17);
    CHighScoreModel model;
    CountingView view;
    model.VAttach(&view);
    view.Update();

    CServerContainsGameHighScoreForTopN top;
    top.AllocateMemory(3);
    top.mScores[0].Set("LH1", "C3", "stranger", 9);
    top.mScores[1].Set("LH1", "B2", "bob", 700);
    top.mScores[2].Set("LH1", "D4", "dan", 10);
    Manager()->Notify(&top);
    ASSERT_EQ(model.GetHighScoreList()->GetSize(), 3);
    EXPECT_EQ(Order(*model.GetHighScoreList()), "bob=700 dan=10 stranger=9 ");
    EXPECT_EQ(model.GetHighScoreList()->GetDataAt(0)->GetPlayerData()->GetAvatarID(), 17u);
    CPlayerData* stranger = model.GetHighScoreList()->GetDataAt(2)->GetPlayerData();
    EXPECT_EQ(stranger->GetAvatarID(), 0u);
    EXPECT_STREQ(stranger->GetSeatNo(), "C3");
    // The manager keeps a list of its own over the same rows.
    ASSERT_NE(Manager()->GetHighScore(), nullptr);
    EXPECT_EQ(Order(*Manager()->GetHighScore()), "bob=700 dan=10 stranger=9 ");
    EXPECT_EQ(Manager()->GetHighScore()->GetDataAt(0), model.GetHighScoreList()->GetDataAt(0));

    // A second table replaces the first; a submission only notifies.
    top.AllocateMemory(1);
    top.mScores[0].Set("LH1", "A1", "eve", 5);
    Manager()->Notify(&top);
    EXPECT_EQ(Order(*model.GetHighScoreList()), "eve=5 ");
    EXPECT_EQ(Order(*Manager()->GetHighScore()), "eve=5 ");
    CServerScoreSubmitted submitted;
    Manager()->Notify(&submitted);
    CServerPlayerChanged unrelated;
    Manager()->Notify(&unrelated);
    view.Update();
    EXPECT_EQ(view.refreshes, 2);
    EXPECT_EQ(model.GetHighScoreList()->GetSize(), 1);
    EXPECT_EQ(Manager()->GetHighScore()->GetSize(), 1);
    model.VDettach(&view);
}

TEST_F(ProfileModelTest, TheOwnRecordStartsInactiveThenFollowsTheServer) {
    CPlayerProfileModel profile;
    ASSERT_TRUE(profile.VInit());
    CPlayerData* me = CNetworkPlayerData::GetMyData();
    ASSERT_NE(me, nullptr);
    EXPECT_STREQ(me->GetPlayerName(), "Player");
    EXPECT_STREQ(me->GetSeatNo(), "A1");
    EXPECT_FALSE(me->IsActive());
    EXPECT_LT(me->GetAvatarID(), 50u);
    EXPECT_TRUE(CNetworkPlayerData::IsMyProfile(me));

    // Before registration a new name is taken at once.
    EXPECT_TRUE(profile.SetPlayerName("Player"));
    EXPECT_TRUE(profile.SetPlayerName("Ann"));
    EXPECT_STREQ(profile.GetPlayerName(), "Ann");
    EXPECT_STREQ(Manager()->GetMyPlayerName(), "Ann");

    CServerAvtAppRegDone done;
    done.mIP = transport_test::Address("10.0.0.9", 5000);
    done.SetPlayerName("Ann9");
    done.SetSeatNo("17C");
    done.mAvatarID = 33;
    profile.VHandlePacket(&done);
    EXPECT_EQ(profile.GetIP(), done.mIP);
    EXPECT_STREQ(me->GetPlayerName(), "Ann9");
    EXPECT_STREQ(me->GetSeatNo(), "17C");
    EXPECT_EQ(me->GetAvatarID(), 33u);
    EXPECT_TRUE(me->IsActive());
    EXPECT_EQ(CNetworkPlayerData::GetPlayerData(&done.mIP), me);

    // Renames: the own one and anyone else's of the same old name.
    IPAddress other = transport_test::Address("10.0.0.3", 5000);
    CNetworkPlayerData::CreatePlayer(&other, "Bo", nullptr);
    CServerPlayerChanged renamed;
    renamed.mNames.Set("Bo", "Bob");
    profile.VHandlePacket(&renamed);
    EXPECT_STREQ(CNetworkPlayerData::GetPlayerData(&other)->GetPlayerName(), "Bob");
    EXPECT_STREQ(me->GetPlayerName(), "Ann9");
    renamed.mNames.Set("Ann9", "Anna");
    profile.VHandlePacket(&renamed);
    EXPECT_STREQ(me->GetPlayerName(), "Anna");
}

TEST_F(ProfileModelTest, ProfilesCreateUpdateAndRemovePlayers) {
    CPlayerProfileModel profile;
    ASSERT_TRUE(profile.VInit());
    CServerResponsePlayerProfile profiles;
    profiles.AllocateMemory(3);
    const IPAddress a = transport_test::Address("10.0.0.4", 1), b = transport_test::Address("10.0.0.5", 1),
                    c = transport_test::Address("10.0.0.6", 0);
    profiles.mProfiles[0].Set(a, "al", "1A", 4, 0);
    profiles.mProfiles[1].Set(b, "be", "2B", 5, 1);
    profiles.mProfiles[2].Set(c, "cy", "3C", 6, 0);
    profile.VHandlePacket(&profiles);
    CPlayerData* al = CNetworkPlayerData::GetPlayerData(&a);
    ASSERT_NE(al, nullptr);
    EXPECT_EQ(al->GetAvatarID(), 4u);
    EXPECT_STREQ(CNetworkPlayerData::GetPlayerBySeatNo("2B")->GetPlayerName(), "be");
    EXPECT_FALSE(CNetworkPlayerData::GetPlayerByName("cy")->IsActive());  // port 0
    EXPECT_EQ(CNetworkPlayerData::GetPlayerByName("nobody"), nullptr);

    profiles.AllocateMemory(1);
    profiles.mProfiles[0].Set(a, "al", "1A", 4, 2);
    al->AddRef();  // kept by a view, as a room's list would
    profile.VHandlePacket(&profiles);
    EXPECT_EQ(CNetworkPlayerData::GetPlayerData(&a), nullptr);
    EXPECT_FALSE(al->IsActive());
    al->ReleaseRef();
}

TEST_F(ProfileModelTest, ARegisteredClientAsksTheServerToRename) {
    ConfigFolder folder;
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    CPlayerProfileModel profile;
    ASSERT_TRUE(profile.VInit());
    StartRegistered(folder, server);
    server.Clear();
    EXPECT_FALSE(profile.SetPlayerName("Zed"));
    EXPECT_STREQ(profile.GetPlayerName(), "Player");
    std::vector<Received> asks;
    ASSERT_TRUE(PumpUntil([&] { return !(asks = server.Take(CLIENT_REQUEST_CHANGE_PLAYER_NAME)).empty(); }, {&server}));
    EXPECT_STREQ(static_cast<CClientPlayerChangeName*>(asks[0].packet.get())->mNewName, "Zed");

    // A name past the server's 32 bytes is asked for as the server keeps it,
    // cut before the character the 32nd byte falls in.
    EXPECT_FALSE(
        profile.SetPlayerName("\xC3\x88ve-Marie_\xC3\x9E\xC3\xB3runn_\xC3\x85sa_Lindqv\xC3\xA9-C\xC3\xB4t\xC3\xA9"));
    ASSERT_TRUE(PumpUntil([&] { return !(asks = server.Take(CLIENT_REQUEST_CHANGE_PLAYER_NAME)).empty(); }, {&server}));
    EXPECT_STREQ(static_cast<CClientPlayerChangeName*>(asks[0].packet.get())->mNewName,
                 "\xC3\x88ve-Marie_\xC3\x9E\xC3\xB3runn_\xC3\x85sa_Lindqv");
}

TEST(PlayerNameTest, CutOnACharacterNeverInsideOne) {
    struct Case {
        const char* text;
        int bytes;
        const char* cut;
    } cases[] = {
        {"Ann", 32, "Ann"},
        {"Ann", 2, "An"},
        {nullptr, 8, ""},
        {"Ann", 0, ""},
        {"ab\xC3\xA9", 3, "ab"},          // two-byte character cut in half
        {"ab\xC3\xA9", 4, "ab\xC3\xA9"},  // ends on it
        {"a\xE2\x80\xA6z", 3, "a"},       // three bytes, cut after the second
        {"a\xF0\x9F\x98\x80", 4, "a"},    // four bytes, cut after the third
        {"a\xF0\x9F\x98\x80"
         "b",
         5, "a\xF0\x9F\x98\x80"},
        {"ab\x80\x80\x80\x80", 4, "ab\x80\x80"},  // not UTF-8: cut at the byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutOnCharacter(c.text, c.bytes), c.cut) << (c.text ? c.text : "null") << " at " << c.bytes;
}

}  // namespace
