#include <gtest/gtest.h>

#include <string>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "unit/engine/render/RenderTest.h"

namespace {

using namespace engine;

class AnimationTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheets/sheet2.plist"));
        mSprite = Sprite::createWithSpriteFrameName("plain.png");
        mScene->addChild(mSprite);
    }

    static SpriteFrame* frame(const char* name) { return SpriteFrameCache::shared().getSpriteFrameByName(name); }

    // Frames a, b and c of 1, 2 and 1 units, each unlike the sprite's own
    // frame o.
    Animation* threeFrames(unsigned loops, bool restore) {
        mThird = SpriteFrame::create(frame("plain.png")->getTexture(), Rect(48, 16, 4, 4));
        Animation* animation =
            Animation::create({{frame("trimmed.png"), 1}, {frame("turned.png"), 2}, {mThird.get(), 1}}, 0.1f, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }

    char shown() const {
        SpriteFrame* current = mSprite->getSpriteFrame();
        if (current == frame("plain.png")) return 'o';
        if (current == frame("trimmed.png")) return 'a';
        if (current == frame("turned.png")) return 'b';
        if (current == mThird.get()) return 'c';
        return '?';
    }

    Sprite* mSprite = nullptr;
    RefPtr<SpriteFrame> mThird;
};

TEST_F(AnimationTest, TwoLoopsOfPointEightSecondsEndOnTheFortyEighthFrame) {
    Animate* animate = Animate::create(threeFrames(2, false));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    bool ended = false;
    mSprite->runAction(Sequence::create(animate, CallFunc::create([&] { ended = true; })));

    // Frame k shows the picture due at k/60 s: b from 0.1 s (frame 6), c
    // from 0.3 s, a again from 0.4 s, and c stays on the final frame.
    std::string pass = std::string(6, 'a') + std::string(12, 'b') + std::string(6, 'c');
    std::string expected = (pass + pass).substr(1) + 'c';
    std::string seen;
    int endedAt = 0;
    for (int frameNumber = 1; frameNumber <= 60 && !ended; ++frameNumber) {
        runFrames(1);
        seen += shown();
        if (ended) endedAt = frameNumber;
    }
    EXPECT_EQ(endedAt, 48);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(mSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, OriginalFrameComesBackOnlyWhenAsked) {
    struct Case {
        bool restore;
        int frames;  // run before looking; 24 is the end of one loop
        char expected;
    };
    const Case cases[] = {
        {true, 24, 'o'},
        {false, 24, 'c'},
        {false, 40, 'c'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "restore " << c.restore << " after " << c.frames);
        mSprite->setSpriteFrame(frame("plain.png"));
        mSprite->runAction(Animate::create(threeFrames(1, c.restore)));
        runFrames(c.frames);
        EXPECT_EQ(mSprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shown(), c.expected);
    }
}

TEST_F(AnimationTest, StoppingEarlyRestoresTheOriginalFrame) {
    mSprite->runAction(Animate::create(threeFrames(1, true)));
    runFrames(10);
    EXPECT_EQ(shown(), 'b');
    mSprite->stopAllActions();
    EXPECT_EQ(shown(), 'o');
}

TEST_F(AnimationTest, LoopCountChangedOnTheSharedAnimationHoldsForLaterRuns) {
    Animation* animation = threeFrames(3, false);
    AnimationCache::shared().addAnimation(animation, "walk");
    AnimationCache::shared().getAnimation("walk")->setLoops(1);
    Animate* animate = Animate::create(AnimationCache::shared().getAnimation("walk"));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    mSprite->runAction(animate);
    runFrames(23);
    EXPECT_EQ(mSprite->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(mSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, AnAnimateKeepsTheTimingItsAnimationHadWhenMade) {
    Animation* animation = threeFrames(1, false);
    RefPtr<Animate> before = Animate::create(animation);
    animation->setDelayPerUnit(0.2f);
    animation->addFrame(frame("trimmed.png"), 1);
    RefPtr<Animate> after = Animate::create(animation);
    EXPECT_FLOAT_EQ(before->getDuration(), 0.4f);
    EXPECT_FLOAT_EQ(after->getDuration(), 1.0f);

    const auto play = [&](Animate* animate, int frames) {
        mSprite->runAction(animate);
        std::string seen;
        for (int k = 0; k < frames; ++k) {
            runFrames(1);
            seen += shown();
        }
        EXPECT_EQ(mSprite->getNumberOfRunningActions(), 0u);
        return seen;
    };
    // Frame k shows the picture due at k/60 s, as above.
    const std::string old = std::string(6, 'a') + std::string(12, 'b') + std::string(6, 'c');
    EXPECT_EQ(play(before.get(), 24), old.substr(1) + 'c');
    const std::string now = std::string(12, 'a') + std::string(24, 'b') + std::string(12, 'c') + std::string(12, 'a');
    EXPECT_EQ(play(after.get(), 60), now.substr(1) + 'a');
}

TEST_F(AnimationTest, CacheKeepsOneAnimationPerName) {
    AnimationCache& cache = AnimationCache::shared();
    Animation* first = threeFrames(1, false);
    cache.addAnimation(first, "blast");
    runFrames(1);  // the creation reference is gone; the cache holds it
    EXPECT_EQ(cache.getAnimation("blast"), first);
    EXPECT_EQ(first->getTotalDelayUnits(), 4);

    Animation* second = Animation::create();
    cache.addAnimation(second, "blast");
    EXPECT_EQ(cache.getAnimation("blast"), second);
    EXPECT_EQ(cache.getAnimation("other"), nullptr);
    cache.addAnimation(nullptr, "blast");
    EXPECT_EQ(cache.getAnimation("blast"), second);
    cache.removeAnimation("blast");
    EXPECT_EQ(cache.getAnimation("blast"), nullptr);
}

TEST_F(AnimationTest, AnimationWithoutFramesOrTargetSpriteStillEnds) {
    bool ended = false;
    mSprite->runAction(Sequence::create(Animate::create(Animation::create()), CallFunc::create([&] { ended = true; })));
    runFrames(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(shown(), 'o');

    // On a plain node it only takes its time.
    Node* node = Node::create();
    mScene->addChild(node);
    node->runAction(Animate::create(threeFrames(1, true)));
    runFrames(23);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, SpriteDestroyedMidAnimationIsSafe) {
    Sprite* other = Sprite::createWithSpriteFrameName("plain.png");
    mScene->addChild(other);
    RefPtr<Animate> animate(Animate::create(threeFrames(2, true)));
    other->runAction(animate.get());
    runFrames(5);
    ASSERT_EQ(animate->getTarget(), other);
    // Removed without cleanup and released, the sprite stops its animation
    // (which restores its frame) while it is still whole.
    other->removeFromParentAndCleanup(false);
    runFrames(1);
    EXPECT_EQ(animate->getTarget(), nullptr);
    runFrames(30);
}

}  // namespace
