// The committed game art, read through the engine's own loaders with the SDL
// backend, so pictures and sounds are really decoded: every name the game
// layer asks for must resolve.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "game/TintpoolArt.h"
#include "game/TintpoolSounds.h"

namespace engine {
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }
}  // namespace engine

namespace {

namespace art = tintpool_art;

// What the loading screen puts into the caches before the first level.
const char* const kLoadedSheets[] = {
    "Sprites/99tobg00",  "Sprites/99tpvy00",  "Sprites/99thudna06", "Sprites/99tbonus00",
    "Sprites/99teff",    "Sprites/99qlevel1", "Sprites/99qlevel2",  "Sprites/99qlevel3",
    "Sprites/99qlevel4", "Sprites/99qlevel5", "Sprites/99qlevel6",
};
const char* const kLoadedAnimations[] = {
    "99tdshuf", "99tdshuf01", "99tdshuf02", "99tdshuf03", "99tvshuf", "99toshuf",  "99tpshuf",
    "99tgshuf", "99tbshuf",   "99tyshuf",   "99tveff",    "99toeff",  "99tpeff",   "99tgeff",
    "99tbeff",  "99tyeff",    "99tbonus00", "99tscrx2",   "99tscrx5", "99tlcblst",
};

constexpr int kLevelsWithSigns = 60;

class GameArtTest : public ::testing::Test {
protected:
    // Loaded once: the caches keep everything for the life of the process,
    // as in the game.
    static void SetUpTestSuite() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::shared().setSearchPaths({std::string(TINTPOOL_ASSETS) + "/"});
        engine::setLogSink([](const engine::LogLine& line) { sLoadLog.push_back(line.text); });
        for (const char* sheet : kLoadedSheets)
            engine::SpriteFrameCache::shared().addSpriteFramesWithFile(std::string(sheet) + ".plist");
        for (const char* name : kLoadedAnimations)
            BaseScene::loadCCAnimationXml(("Sprites/Animation/" + std::string(name) + ".anim").c_str());
        engine::setLogSink({});
    }

    void SetUp() override {
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }
    void TearDown() override {
        engine::setLogSink({});
        for (const std::string& line : mLog) ADD_FAILURE() << "logged: " << line;
    }

    // The frame's size, after checking that it lies within a decoded picture.
    static engine::Size frameSize(const std::string& name) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().getSpriteFrameByName(name);
        EXPECT_NE(frame, nullptr) << "no frame " << name;
        if (!frame) return engine::Size();
        return checkedSize(frame, name);
    }

    static engine::Size checkedSize(engine::SpriteFrame* frame, const std::string& name) {
        const engine::Size page = frame->getTexture()->getPixelSize();
        const engine::Rect& rect = frame->getRectInPixels();
        EXPECT_GT(rect.size.width, 0) << name;
        EXPECT_GT(rect.size.height, 0) << name;
        EXPECT_LE(rect.origin.x + rect.size.width, page.width) << name << " outside its sheet";
        EXPECT_LE(rect.origin.y + rect.size.height, page.height) << name << " outside its sheet";
        return frame->getOriginalSizeInPixels();
    }

    // Every frame of the animation has the size of the sprite it runs on.
    static void expectAnimation(engine::Animation* animation, const std::string& name, engine::Size spriteSize) {
        ASSERT_NE(animation, nullptr) << "no animation " << name;
        ASSERT_FALSE(animation->getFrames().empty()) << name;
        EXPECT_GT(animation->getDuration(), 0.0f) << name;
        for (const engine::AnimationFrame& frame : animation->getFrames())
            EXPECT_EQ(checkedSize(frame.spriteFrame.get(), name), spriteSize) << name;
    }

    static std::vector<std::string> sLoadLog;
    std::vector<std::string> mLog;
};

std::vector<std::string> GameArtTest::sLoadLog;

TEST_F(GameArtTest, LoadingScreenFindsEverySheetAnimationAndFrame) {
    EXPECT_GT(engine::SpriteFrameCache::shared().getSpriteFrameCount(), 0u);
    for (const std::string& line : sLoadLog) ADD_FAILURE() << "logged: " << line;
}

TEST_F(GameArtTest, EveryCellPictureResolvesAtTheCellSize) {
    const engine::Size cell = frameSize(art::kHiddenCell);
    ASSERT_GT(cell.width, 0);
    EXPECT_EQ(cell.width, cell.height);
    for (const char* name : {art::kDarkCell, art::kLock, art::kKey, art::kShuffleMark})
        EXPECT_EQ(frameSize(name), cell) << name;
    char name[32];
    for (int16_t color = 1; color <= 6; ++color) {
        SCOPED_TRACE(color);
        EXPECT_EQ(frameSize(art::CellPicture(color)), cell);
        EXPECT_EQ(frameSize(art::EffectPicture(color)), cell);
        // All sixteen side combinations, the plain picture included.
        for (int sides = 0; sides < 16; ++sides) {
            art::Sides s;
            s.up = sides & 1;
            s.down = sides & 2;
            s.left = sides & 4;
            s.right = sides & 8;
            EXPECT_EQ(frameSize(art::RegionPicture(name, sizeof name, color, s)), cell) << name;
        }
    }
}

TEST_F(GameArtTest, EveryAnimationRunsFramesOfItsSpriteSize) {
    const engine::Size cell = frameSize(art::kHiddenCell);
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    for (int16_t color = 1; color <= 6; ++color) {
        expectAnimation(cache.getAnimation(art::EffectAnimation(color)), art::EffectAnimation(color), cell);
        expectAnimation(cache.getAnimation(art::ShakeAnimation(color)), art::ShakeAnimation(color), cell);
        // Loaded on first use; the lost-game picture later takes its place.
        engine::Animation* hud = BaseScene::loadCCAnimationXml(art::HudAnimationFile(color));
        EXPECT_EQ(hud, cache.getAnimation(art::HudAnimation(color))) << "named after its file";
        expectAnimation(hud, art::HudAnimation(color), frameSize(art::kHudLostWithMovesLeft));
    }
    for (const char* shake : art::kBoardShake) expectAnimation(cache.getAnimation(shake), shake, cell);
    expectAnimation(cache.getAnimation(art::kLockBlast), art::kLockBlast, cell);
    expectAnimation(BaseScene::loadCCAnimationXml(art::kStartAnimationFile), art::kStartAnimationFile, cell);

    // Shown alone in the middle of the window: one size across the frames.
    for (const char* name : {art::kDoubleScore, art::kFiveTimesScore, art::kTargetBonus}) {
        engine::Animation* animation = cache.getAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        ASSERT_FALSE(animation->getFrames().empty()) << name;
        expectAnimation(animation, name, animation->getFrames().front().spriteFrame->getOriginalSizeInPixels());
    }
}

TEST_F(GameArtTest, LevelSignsAndSignsResolve) {
    char name[32];
    const engine::Size sign = frameSize(art::LevelSignPicture(name, sizeof name, false, 1));
    for (int level = 1; level <= kLevelsWithSigns; ++level)
        EXPECT_EQ(frameSize(art::LevelSignPicture(name, sizeof name, true, level)), sign) << name;
    EXPECT_GT(frameSize(art::kOutOfMoves).width, 0);
}

TEST_F(GameArtTest, FontsHoldEveryCharacterTheirLabelsShow) {
    struct Case {
        const char* font;
        const char* text;
    };
    const Case cases[] = {
        {art::kMovesFont, "0123456789/"},
        {art::kScoreFont, "-0123456789"},
        {art::kBonusFont, "0123456789x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        engine::RefPtr<engine::LabelBMFont> label(engine::LabelBMFont::create(c.text, c.font));
        ASSERT_TRUE(label);
        // Characters missing from the font are left out of the layout.
        EXPECT_EQ(label->getGlyphCount(), std::string(c.text).size());
        EXPECT_GT(label->getContentSize().height, 0);
    }
}

TEST_F(GameArtTest, EverySoundDecodesAndPlays) {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    for (int i = static_cast<int>(TintpoolSound::DropFall); i <= static_cast<int>(TintpoolSound::Win); ++i) {
        const char* file = TintpoolSoundFile(static_cast<TintpoolSound>(i));
        EXPECT_GE(audio.playEffect(file), 0) << file;
    }
    audio.stopAllEffects();
}

}  // namespace
