#include <memory>

#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/views/CChatView.h"
#include "unit/JOXExtensions/NetworkClient/views/ViewTest.h"

namespace {

class ChatViewTest : public viewtest::ViewTest {
protected:
    // A box of three lines at the catalogue's font size.
    void MakeScreen() {
        jox::CCText* display = AddText("displaychat", 800, 10);
        const float font = display->getLabelTTF()->getFontSize();
        display->setContentSize(engine::Size(800, font * 1.25f * 3 + 1));
        display->SetTextWithString("StrHello");
        AddButton("btnscrollup2");
        AddButton("btnscrolldwn2");
    }
};

TEST_F(ChatViewTest, LinesAsNameAndMessageNewestInView) {
    MakeScreen();
    auto* chat = Model<CGlobalChatModel>(E_MODEL_GLOBAL_CHAT);
    CChatView view;
    ASSERT_TRUE(view.VInit(&mNodes));
    EXPECT_EQ(TextOf("displaychat"), "");
    chat->VAttach(&view);
    view.Update();
    EXPECT_EQ(TextOf("displaychat"), "");  // no lines, nothing shown

    chat->AddChat("hi", "Ann");
    chat->AddChat("yo", "Bob");
    view.Update();
    EXPECT_EQ(TextOf("displaychat"), "Ann:hi\nBob:yo");
    EXPECT_FALSE(Enabled("btnscrollup2"));
    EXPECT_FALSE(Enabled("btnscrolldwn2"));

    // More lines than the box holds: the newest three, older ones a scroll away.
    chat->AddChat("one", "Cy");
    chat->AddChat("two", "Di");
    chat->AddChat("three", nullptr);
    view.Update();
    EXPECT_EQ(TextOf("displaychat"), "Cy:one\nDi:two\n:three");
    EXPECT_FALSE(Enabled("btnscrollup2"));
    EXPECT_TRUE(Enabled("btnscrolldwn2"));
    EXPECT_EQ(view.VProcessCommand(CScrollView::E_CMD_SCROLL_UP), 0);
    EXPECT_EQ(TextOf("displaychat"), "Bob:yo\nCy:one\nDi:two");
    EXPECT_TRUE(Enabled("btnscrollup2"));
    // Scrolling is no change of the model: the next frame keeps the place.
    view.Update();
    EXPECT_EQ(TextOf("displaychat"), "Bob:yo\nCy:one\nDi:two");
    view.VProcessCommand(CScrollView::E_CMD_SCROLL_DOWN);
    EXPECT_EQ(TextOf("displaychat"), "Cy:one\nDi:two\n:three");
    chat->VDettach(&view);
}

TEST_F(ChatViewTest, ViewDetachedByItsModelForgetsIt) {
    MakeScreen();
    auto chat = std::make_unique<CGameRoomChatModel>();
    auto view = std::make_unique<CChatView>();
    ASSERT_TRUE(view->VInit(&mNodes));
    chat->VAttach(view.get());
    ASSERT_EQ(view->GetModel(), chat.get());
    chat->VDettach(view.get());
    EXPECT_EQ(view->GetModel(), nullptr);
    EXPECT_EQ(chat->GetObserverCount(), 0);
    // The model may go first; the view's own end must not reach it.
    chat.reset();
    view->Update();
    view.reset();

    // Moving to another model leaves the first one once.
    auto first = std::make_unique<CGameRoomChatModel>();
    auto second = std::make_unique<CGameRoomChatModel>();
    CChatView moving;
    first->VAttach(&moving);
    second->VAttach(&moving);
    EXPECT_EQ(first->GetObserverCount(), 0);
    EXPECT_EQ(second->GetObserverCount(), 1);
    EXPECT_EQ(moving.GetModel(), second.get());
    second->VDettach(&moving);
}

}  // namespace
