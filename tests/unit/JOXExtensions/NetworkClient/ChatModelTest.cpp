#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "unit/JOXExtensions/NetworkClient/ClientTest.h"

namespace {

using namespace client_test;

std::string Replace(const char* text, int extra = 0) {
    const int length = static_cast<int>(std::strlen(text));
    std::string out(static_cast<size_t>(length + extra) + 1, '#');
    if (!ReplaceTextToSmilies(text, length, &out[0], length + extra + 1)) return "<failed>";
    return std::string(out.c_str());
}

TEST(SmileyTest, EmoticonsFollowedByASpaceOrTheEndBecomeOneGlyph) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"hello :)", "hello ~"},
        {":)x", ":)x"},  // no word end after it
        {":-) ;) ;-) :*", "~ > > <"},
        {":-* :-/ :P :-P", "< | ] ]"},
        {"8) 8-) x( x-(", "[ [ } }"},
        {":O :-O :-( :(", "{ { ^ ^"},
        {":D :-D", "% %"},
        {":)\nok :(\r", "~\nok ^\r"},
        {"", ""},
        {":", ":"},
        {":-", ":-"},  // a cut-off emoticon at the end is copied
    };
    for (const Case& c : cases) EXPECT_EQ(Replace(c.in), c.out) << c.in;
}

// With no byte to spare for the terminator, the text fits only when an
// emoticon shortened it; otherwise it fails whole rather than losing its end.
TEST(SmileyTest, ADestinationOfTheSourceLengthKeepsEveryCharacterOrFails) {
    struct Case {
        const char* in;
        const char* out;  // null: fails
    } cases[] = {
        {"abc", nullptr}, {"hello :)", "hello ~"}, {":-)", "~"}, {"a :) b", "a ~ b"}, {":)x", nullptr},
    };
    for (const Case& c : cases) {
        const int length = static_cast<int>(std::strlen(c.in));
        char out[16];
        std::memset(out, '#', sizeof out);
        const bool ok = ReplaceTextToSmilies(c.in, length, out, length);
        EXPECT_EQ(ok, c.out != nullptr) << c.in;
        if (ok) {
            EXPECT_STREQ(out, c.out) << c.in;
        }
    }
}

TEST(SmileyTest, MissingBuffersOrAShortDestinationFail) {
    char out[8];
    EXPECT_FALSE(ReplaceTextToSmilies(nullptr, 2, out, sizeof out));
    EXPECT_FALSE(ReplaceTextToSmilies(":)", 2, nullptr, 8));
    EXPECT_FALSE(ReplaceTextToSmilies("hello :)", 8, out, 4));
    // The given length bounds the read even without a terminator in reach.
    const char unterminated[3] = {':', ')', 'x'};
    ASSERT_TRUE(ReplaceTextToSmilies(unterminated, 2, out, sizeof out));
    EXPECT_STREQ(out, "~");
}

class ChatModelTest : public ClientTest {
protected:
    void WriteFilter(const char* body) {
        FILE* file = std::fopen((mFolder.Path() + "/filter.txt").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(body, file);
        std::fclose(file);
    }
    ConfigFolder mFolder;
};

TEST_F(ChatModelTest, TheFilterRefusesForbiddenWordsAnywhereAndEmptyTexts) {
    // CRLF line ends, a one-letter line, upper case and a last line without its line end.
    WriteFilter("cat\r\nx\nDARN\nheck");
    CBadWordFilter filter;
    ASSERT_TRUE(filter.PopulateVulgarWords());
    EXPECT_EQ(filter.GetWordCount(), 3);
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"concatenate", false}, {"dog", true},  {"Darn it", false}, {"what the heck", false},
        {"xylophone", true},    {"CAT", false}, {"", false},        {nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.ValidateMessage(c.text), c.ok) << (c.text ? c.text : "null");
}

TEST_F(ChatModelTest, WithoutTheWordFileEveryNonEmptyTextPasses) {
    CBadWordFilter filter;
    EXPECT_TRUE(filter.PopulateVulgarWords());
    EXPECT_EQ(filter.GetWordCount(), 0);
    EXPECT_TRUE(filter.ValidateMessage("anything at all"));
    EXPECT_FALSE(filter.ValidateMessage(""));
}

TEST_F(ChatModelTest, LongLinesAreReadInPiecesWithoutOverrun) {
    WriteFilter((std::string(250, 'a') + "\nzz\n").c_str());
    CBadWordFilter filter;
    ASSERT_TRUE(filter.PopulateVulgarWords());
    EXPECT_EQ(filter.GetWordCount(), 4);  // 99 + 99 + 52 letters, then zz
    EXPECT_FALSE(filter.ValidateMessage("buzz"));
}

std::string Lines(CChatModel& model) {
    std::string out;
    CContainer<CChatData, int>* lines = model.GetChatDataList();
    for (int i = 0; i < lines->GetSize(); ++i) {
        CChatData* line = lines->GetDataAt(i);
        out += std::string(Printable(line->GetPlayerName())) + ":" + Printable(line->GetMessage()) + ";";
    }
    return out;
}

TEST_F(ChatModelTest, PacketsInLinesAndNoticesOut) {
    CGlobalChatModel global;
    CGameRoomChatModel room;
    ASSERT_TRUE(global.VInit());
    ASSERT_TRUE(room.VInit());
    CountingView globalView, roomView;
    global.VAttach(&globalView);
    room.VAttach(&roomView);
    globalView.Update();
    roomView.Update();

    CServerResonseChatHistory history;
    history.AllocateMemory(2);
    history.mLines[0].Set("first", "ann");
    history.mLines[1].Set("second", "bob");
    Manager()->Notify(&history);
    EXPECT_EQ(Lines(global), "bob:second;ann:first;");

    CChatPacket inRoom;
    inRoom.SetChatRoomName("12");
    inRoom.SetChatMsg("hi room");
    inRoom.SetPlayerName("cy");
    Manager()->Notify(&inRoom);
    CChatPacket toAll;
    toAll.SetChatRoomName("");
    toAll.SetChatMsg("hi all");
    toAll.SetPlayerName("di");
    Manager()->Notify(&toAll);
    EXPECT_EQ(Lines(global), "bob:second;ann:first;di:hi all;");
    EXPECT_EQ(Lines(room), "cy:hi room;");

    globalView.Update();
    roomView.Update();
    EXPECT_EQ(globalView.refreshes, 2);
    EXPECT_EQ(roomView.refreshes, 2);

    // A ticker shares the chat id but is no chat line.
    CTickerMessageTimePacket ticker;
    ticker.SetTickerMessage("invite");
    Manager()->Notify(&ticker);
    EXPECT_EQ(Lines(room), "cy:hi room;");

    // A room coming or going empties the room chat, silently.
    CServerGameRoomDeleted deleted;
    Manager()->Notify(&deleted);
    EXPECT_EQ(Lines(room), "");
    roomView.Update();
    EXPECT_EQ(roomView.refreshes, 2);
    room.VDettach(&roomView);
    global.VDettach(&globalView);
    // The last view leaving the global chat forgets its lines.
    EXPECT_EQ(Lines(global), "");
}

TEST_F(ChatModelTest, AChattyServerCannotGrowTheLinesWithoutBound) {
    CGlobalChatModel global;
    ASSERT_TRUE(global.VInit());
    CChatPacket line;
    line.SetChatMsg("spam");
    for (int i = 0; i < CChatModel::kMaxLines + 50; ++i) Manager()->Notify(&line);
    EXPECT_EQ(global.GetChatDataList()->GetSize(), CChatModel::kMaxLines);
}

TEST_F(ChatModelTest, SendingFiltersReplacesAndNamesTheRoom) {
    WriteFilter("cat\n");
    LoopbackPeer server;
    ASSERT_TRUE(server.Start());
    StartRegistered(mFolder, server);
    server.Clear();

    CGlobalChatModel global;
    CGameRoomChatModel room;
    ASSERT_TRUE(global.VInit());
    ASSERT_TRUE(room.VInit());
    EXPECT_EQ(global.VProcessCommand(CChatModel::E_CMD_SEND_CHAT, const_cast<char*>("concatenate")), 1);
    EXPECT_FALSE(global.SendChat(""));
    EXPECT_FALSE(room.SendChat("no room yet"));
    EXPECT_EQ(global.VProcessCommand(7, const_cast<char*>("hello")), 0);
    EXPECT_TRUE(global.SendChat("hello :)"));
    FakeRoom myRoom;
    myRoom.id = 12;
    Manager()->SetMyRoom(&myRoom);
    EXPECT_TRUE(room.SendChat("in room ;)"));

    std::vector<Received> chats;
    ASSERT_TRUE(PumpUntil(
        [&] {
            for (Received& got : server.Take(COMMON_CHAT_DATA)) chats.push_back(got);
            return chats.size() >= 2;
        },
        {&server}));
    ASSERT_EQ(chats.size(), 2u);
    auto* first = static_cast<CChatPacket*>(chats[0].packet.get());
    auto* second = static_cast<CChatPacket*>(chats[1].packet.get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(first->mChatMsg, "hello ~");
    EXPECT_STREQ(Printable(first->mChatRoomName), "");
    EXPECT_STREQ(second->mChatMsg, "in room >");
    EXPECT_STREQ(second->mChatRoomName, "12");
    Manager()->SetMyRoom(nullptr);
}

TEST_F(ChatModelTest, TheLoaderMakesBothChats) {
    auto* loader = new CLoader();
    CModel* global = loader->VLoadModel(E_MODEL_GLOBAL_CHAT);
    CModel* room = loader->VLoadModel(E_MODEL_GAME_ROOM_CHAT);
    ASSERT_NE(dynamic_cast<CGlobalChatModel*>(global), nullptr);
    ASSERT_NE(dynamic_cast<CGameRoomChatModel*>(room), nullptr);
    EXPECT_EQ(room->GetType(), E_MODEL_GAME_ROOM_CHAT);
    // The loader lists the models; it goes first.
    delete loader;
    delete global;
    delete room;
}

}  // namespace
