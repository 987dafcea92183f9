#include <gtest/gtest.h>

#include <vector>

#include "UiTest.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

constexpr int kPageTag = 7;
constexpr int kOutsideTag = 8;

// A 100 x 80 view at (150, 260) onto a 100 x 300 page, scrolling vertically.
class ScrollViewTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        page = Sprite::create(testing::uiFixture("page.png"));
        ASSERT_NE(page, nullptr);
        page->setTag(kPageTag);
        scroll = ScrollView::create(Size(100, 80), page);
        scroll->setDirection(ScrollDirection::Vertical);
        scroll->setPosition(150, 260);
        layer->addChild(scroll);
    }
    std::vector<QuadCommand> quadsTagged(int tag) const {
        std::vector<QuadCommand> found;
        for (const QuadCommand& quad : HeadlessBackend::shared().lastFrame())
            if (quad.nodeTag == tag) found.push_back(quad);
        return found;
    }

    Sprite* page = nullptr;
    ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, OffsetsStayWithinTheContent) {
    EXPECT_EQ(scroll->minContainerOffset(), Vec2(0, -220));
    EXPECT_EQ(scroll->maxContainerOffset(), Vec2(0, 0));
    struct Case {
        Vec2 asked;
        Vec2 kept;
    };
    const Case cases[] = {
        {Vec2(0, -150), Vec2(0, -150)},  // as the layout loader asks: half the page down
        {Vec2(0, -500), Vec2(0, -220)},
        {Vec2(0, 40), Vec2(0, 0)},
        {Vec2(-30, -10), Vec2(0, -10)},
    };
    for (const Case& c : cases) {
        scroll->setContentOffset(c.asked);
        EXPECT_EQ(scroll->getContentOffset(), c.kept) << c.asked.x << ", " << c.asked.y;
        EXPECT_EQ(page->getPosition(), c.kept);
    }

    // A page lower than the view sits at its top.
    page->setScaleY(0.1f);
    scroll->setContentOffset(Vec2(0, -100));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 50));

    scroll->setContentOffset(Vec2(0, 0));
    scroll->setContentOffset(Vec2(0, 40), true);
    runFrames(20);
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 50));
}

TEST_F(ScrollViewTest, ContentIsClippedToTheViewAndToAnyOuterClip) {
    Sprite* outside = Sprite::create(testing::uiFixture("page.png"));
    outside->setTag(kOutsideTag);
    layer->addChild(outside);
    runFrames(1);
    std::vector<QuadCommand> quads = quadsTagged(kPageTag);
    ASSERT_FALSE(quads.empty());
    for (const QuadCommand& quad : quads) {
        EXPECT_TRUE(quad.clipped);
        EXPECT_EQ(quad.clip, Rect(150, 260, 100, 80));
    }
    ASSERT_FALSE(quadsTagged(kOutsideTag).empty());
    EXPECT_FALSE(quadsTagged(kOutsideTag)[0].clipped);

    // Inside another view that shows only its lower-left 50 x 40 part.
    Node* sheet = Node::create();
    sheet->setContentSize(Size(400, 600));
    ScrollView* outer = ScrollView::create(Size(200, 300), sheet);
    ASSERT_EQ(outer->getContentOffset(), Vec2(0, 0));
    scroll->retain();
    scroll->removeFromParent();
    sheet->addChild(scroll);
    scroll->release();
    layer->addChild(outer);
    runFrames(1);
    quads = quadsTagged(kPageTag);
    ASSERT_FALSE(quads.empty());
    for (const QuadCommand& quad : quads) EXPECT_EQ(quad.clip, Rect(150, 260, 50, 40));

    // No window left at all: nothing of the page is drawn.
    outer->setViewSize(Size(100, 100));
    runFrames(1);
    EXPECT_TRUE(quadsTagged(kPageTag).empty());
}

TEST_F(ScrollViewTest, DragMovesTheContentAlongItsDirectionOnly) {
    scroll->setContentOffset(Vec2(0, -100));
    down(Vec2(200, 300));
    EXPECT_TRUE(scroll->isDragging());
    move(Vec2(230, 330));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, -70));
    move(Vec2(230, 450));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 0));
    up(Vec2(230, 450));
    EXPECT_FALSE(scroll->isDragging());

    // A drag that starts outside the view moves nothing.
    down(Vec2(400, 300));
    move(Vec2(400, 200));
    up(Vec2(400, 200));
    EXPECT_EQ(scroll->getContentOffset(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
