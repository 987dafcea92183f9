#include "game/CCellAnimations.h"

#include "engine/render/Animate.h"
#include "unit/game/LayerTest.h"

namespace {

using layertest::LayerTest;
using Cells = CCellAnimations;

// Cells share one pool: an action stopped or ended serves the next cell, a
// sprite runs several cell animations at once, and running one it runs
// already restarts that action in place.
class CellAnimationsTest : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        pool.Resize(4);
        for (int i = 0; i < 4; ++i) {
            sprites[i] = engine::Sprite::create();
            scene->addChild(sprites[i]);
        }
        effect = engine::AnimationCache::shared().getAnimation("99tbeff");
        shake = engine::AnimationCache::shared().getAnimation("99tbshuf");
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(shake, nullptr);
    }

    Cells pool;
    engine::Sprite* sprites[4] = {};
    engine::Animation* effect = nullptr;
    engine::Animation* shake = nullptr;
};

TEST_F(CellAnimationsTest, ActionsStoppedOrEndedServeTheNextCell) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(pool.Run(i, sprites[i], effect, "99tbeff"));
    EXPECT_EQ(pool.ActionsMade(), 3u);
    engine::Action* first = sprites[0]->getActionByTag(-1);
    ASSERT_NE(first, nullptr);

    // Again on the same sprite: the same action, from its start.
    runFrames(3);
    EXPECT_TRUE(pool.Run(0, sprites[0], effect, "99tbeff"));
    EXPECT_EQ(sprites[0]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprites[0]->getActionByTag(-1), first);
    EXPECT_EQ(static_cast<engine::Animate*>(first)->getCurrentFrameIndex(), -1);

    // Another animation on the sprite runs beside the first.
    EXPECT_TRUE(pool.Run(0, sprites[0], shake, "99tbshuf", 7));
    EXPECT_EQ(sprites[0]->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(sprites[0]->getActionByTag(-1), first);
    engine::Action* second = sprites[0]->getActionByTag(7);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<engine::Animate*>(second)->getAnimation(), shake);
    EXPECT_EQ(pool.ActionsMade(), 4u);
    pool.Stop(1, sprites[1]);
    EXPECT_EQ(sprites[1]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(pool.Run(3, sprites[3], shake, "99tbshuf"));
    EXPECT_EQ(pool.ActionsMade(), 4u);
    pool.Stop(0, sprites[0]);
    EXPECT_EQ(sprites[0]->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(pool.Run(1, sprites[1], effect, "99tbeff"));
    EXPECT_TRUE(pool.Run(1, sprites[1], shake, "99tbshuf"));
    EXPECT_EQ(pool.ActionsMade(), 4u);

    // Ended on their own, they are found at the next frame's first need.
    runFrames(600);
    for (engine::Sprite* sprite : sprites) EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    for (int i = 0; i < 4; ++i) pool.Run(i, sprites[i], effect, "99tbeff");
    EXPECT_EQ(pool.ActionsMade(), 4u);
}

TEST_F(CellAnimationsTest, StopsOnlyWhatIsAskedAndMissingAnimationsChangeNothing) {
    pool.Run(0, sprites[0], shake, "99tbshuf", 5);
    pool.Run(0, sprites[0], effect, "99tbeff", 6);
    pool.StopTagged(0, sprites[0], 6);
    EXPECT_EQ(sprites[0]->getNumberOfRunningActions(), 1u);
    EXPECT_NE(sprites[0]->getActionByTag(5), nullptr);
    pool.StopAllBut(0, sprites[0], shake);
    EXPECT_EQ(sprites[0]->getNumberOfRunningActions(), 1u);
    pool.StopTagged(0, sprites[0], 5);
    EXPECT_EQ(sprites[0]->getNumberOfRunningActions(), 0u);

    pool.Run(1, sprites[1], shake, "99tbshuf");
    pool.StopAllBut(1, sprites[1], effect);
    EXPECT_EQ(sprites[1]->getNumberOfRunningActions(), 0u);

    pool.Run(2, sprites[2], shake, "99tbshuf");
    mLog.clear();
    EXPECT_FALSE(pool.Run(2, sprites[2], nullptr, "99tnone"));
    EXPECT_TRUE(logged("Animation Not Found - 99tnone"));
    EXPECT_EQ(sprites[2]->getNumberOfRunningActions(), 1u);
    // The cell's other sprite is told apart from the first: each stops
    // only its own.
    pool.Run(2, sprites[3], shake, "99tbshuf");
    EXPECT_EQ(sprites[3]->getNumberOfRunningActions(), 1u);
    pool.Stop(2, sprites[3]);
    EXPECT_EQ(sprites[2]->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprites[3]->getNumberOfRunningActions(), 0u);
}

}  // namespace
