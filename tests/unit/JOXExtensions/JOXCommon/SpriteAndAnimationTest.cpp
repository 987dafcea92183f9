#include "JOXExtensions/JOXCommon/LayoutEntry.h"
#include "JOXExtensions/JOXCommon/SpriteName.h"
#include "engine/core/Scene.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"

namespace {

class SpriteAndAnimationTest : public screentest::ScreenTest {
protected:
    SpriteAndAnimationTest() : ScreenTest("JOXExtensions/JOXCommon") {}

    void SetUp() override {
        ScreenTest::SetUp();
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/ui.plist");
        layer = engine::RefPtr<BaseScene>::adopt(new BaseScene());
        layer->init();
    }
    void TearDown() override {
        layer.reset();
        ScreenTest::TearDown();
    }

    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
    }

    engine::RefPtr<BaseScene> layer;
};

TEST(SpriteNameTest, SuffixMirrorsOneAxisAndIsCutFromTheEnd) {
    struct Case {
        const char* name;
        const char* frame;
        float scaleX;
        float scaleY;
    };
    const Case cases[] = {
        {"icon", "icon", 1, 1},
        {"icon_fliph", "icon", -1, 1},
        {"icon_flipv", "icon", 1, -1},
        {"icon_fliph_flipv", "icon_fliph", -1, 1},
        {"icon_flipv_fliph", "icon_flipv", -1, 1},
        // Found anywhere, cut from the end all the same.
        {"a_fliph_tail", "a_flip", -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout::SpriteName parsed = layout::parseSpriteName(c.name);
        EXPECT_EQ(parsed.frame, c.frame);
        EXPECT_EQ(parsed.scaleX, c.scaleX);
        EXPECT_EQ(parsed.scaleY, c.scaleY);
    }
}

TEST_F(SpriteAndAnimationTest, SpriteRuleMirrorsTheNamedFrame) {
    struct Case {
        const char* name;
        float scaleX;
        float scaleY;
    };
    for (const Case& c : {Case{"icon", 1, 1}, Case{"icon_fliph", -1, 1}, Case{"icon_flipv", 1, -1}}) {
        SCOPED_TRACE(c.name);
        auto* sprite = dynamic_cast<engine::Sprite*>(layer->loadXmlCCSprite(c.name, false, 0, 0));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getSpriteFrame(), frame("icon"));
        EXPECT_EQ(sprite->getScaleX(), c.scaleX);
        EXPECT_EQ(sprite->getScaleY(), c.scaleY);
    }
}

TEST_F(SpriteAndAnimationTest, NineSliceTakesTheSizePlainSpriteKeepsItsOwn) {
    auto* sliced = dynamic_cast<engine::Scale9Sprite*>(layer->loadXmlCCSprite("panel", true, 120, 40));
    ASSERT_NE(sliced, nullptr);
    EXPECT_EQ(sliced->getContentSize(), engine::Size(120, 40));

    auto* plain = dynamic_cast<engine::Sprite*>(layer->loadXmlCCSprite("panel", false, 120, 40));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), engine::Size(30, 30));
}

TEST_F(SpriteAndAnimationTest, MissingFrameGivesNoSprite) {
    EXPECT_EQ(layer->loadXmlCCSprite("nothere_fliph", false, 0, 0), nullptr);
    EXPECT_TRUE(logged("Image Frame Not found - nothere"));
    EXPECT_EQ(layer->loadXmlCCSprite(nullptr, true, 10, 10), nullptr);
}

TEST(FlagTextTest, RestoreFlagReadsFalseOnlyForEmptyZeroAndFalse) {
    struct Case {
        const char* text;
        bool flag;
    };
    const Case cases[] = {{"", false}, {"0", false}, {"false", false}, {"true", true}, {"1", true}, {"no", true}};
    for (const Case& c : cases) EXPECT_EQ(layout::flagOf(c.text), c.flag) << '"' << c.text << '"';
}

TEST_F(SpriteAndAnimationTest, AnimationPlaysItsDelayUnitsInTenthsForEveryLoop) {
    engine::Animation* animation = BaseScene::loadCCAnimationXml("Sprites/Animation/blink.anim");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 3u);
    EXPECT_EQ(animation->getLoops(), 2u);
    EXPECT_TRUE(animation->getRestoreOriginalFrame());
    EXPECT_EQ(engine::AnimationCache::shared().getAnimation("blink"), animation);

    // Played on a running sprite: a1 for 0.1 s, a2 for 0.2 s, a3 for 0.1 s,
    // twice; done after 48 frames of 1/60 s and back to the sprite's frame.
    engine::Scene* screen = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame("icon"));
    screen->addChild(sprite);
    engine::Director::getInstance()->runWithScene(screen);
    runFrames(1);
    engine::Animate* play = engine::Animate::create(animation);
    EXPECT_FLOAT_EQ(play->getDuration(), 0.8f);
    sprite->runAction(play);
    runFrames(12);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("a2"));
    runFrames(35);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    runFrames(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getSpriteFrame(), frame("icon"));
}

TEST_F(SpriteAndAnimationTest, FirstFileLoadedUnderANameWins) {
    engine::Animation* first = BaseScene::loadCCAnimationXml("Sprites/Animation/blink.anim");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BaseScene::loadCCAnimationXml("Sprites/Animation/blink.anim"), first);
    engine::Animation* other = BaseScene::loadCCAnimationXml("Sprites/Animation/blink_other.anim");
    EXPECT_EQ(other, first);
    EXPECT_EQ(other->getFrames().size(), 3u);
    EXPECT_EQ(other->getLoops(), 2u);
}

TEST_F(SpriteAndAnimationTest, MissingFramesAreLeftOutAndTheAnimationStillReturned) {
    engine::Animation* ghosts = BaseScene::loadCCAnimationXml("Sprites/Animation/all_missing.anim");
    ASSERT_NE(ghosts, nullptr);
    EXPECT_TRUE(ghosts->getFrames().empty());
    EXPECT_FALSE(ghosts->getRestoreOriginalFrame());
    EXPECT_TRUE(logged("Animation Frame Not Found = x1"));
    EXPECT_TRUE(logged("Animation Frame Not Found = x2"));

    engine::Animation* gappy = BaseScene::loadCCAnimationXml("Sprites/Animation/gap_frames.anim");
    ASSERT_NE(gappy, nullptr);
    ASSERT_EQ(gappy->getFrames().size(), 1u);
    EXPECT_TRUE(logged("Missing animation frame 2; skipped"));
}

TEST_F(SpriteAndAnimationTest, UnusableFilesGiveNoAnimation) {
    for (const char* path : {"Sprites/Animation/no_sheets.anim", "Sprites/Animation/no_frames.anim",
                             "Sprites/Animation/absent.anim", "Layouts/malformed.xml"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(BaseScene::loadCCAnimationXml(path), nullptr);
        EXPECT_TRUE(logged(std::string("Animation Load Failed - ") + path));
    }
    EXPECT_EQ(engine::AnimationCache::shared().getAnimationCount(), 0u);
}

}  // namespace
