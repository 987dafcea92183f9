#include "screens/StartUpScenes.h"

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "host/AdsInterface.h"
#include "navigation/ScreenFlowHandler.h"
#include "navigation/ScreenRegistry.h"
#include "screens/IMenuSettings.h"

namespace {

constexpr const char* kTag = "StartUpScenes";

jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }

// Sheets by base name: a ".plist" description beside its ".png".
void CacheSheets(std::initializer_list<const char*> sheets) {
    for (const char* sheet : sheets) {
        const std::string base(sheet);
        engine::SpriteFrameCache::shared().addSpriteFramesWithFile(base + ".plist", base + ".png");
    }
}

void CacheAnimations(std::initializer_list<const char*> files, bool singleLoop = false) {
    for (const char* file : files) {
        engine::Animation* animation = BaseScene::loadCCAnimationXml(file);
        // Played once whatever their files say.
        if (animation && singleLoop) animation->setLoops(1);
    }
}

}  // namespace

// Splash.

void SplashScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::Splash, jox::ScreenEntryFor<SplashScene>());
}

bool SplashScene::init() {
    if (!BaseScene::init()) return false;
    const std::string picture = jox::menusettings::CustomSplashPath();
    if (!picture.empty()) {
        if (engine::Sprite* sprite = engine::Sprite::create(picture)) {
            const engine::Size window = engine::Director::getInstance()->getWinSize();
            sprite->setPosition(window.width / 2, window.height / 2);
            addChild(sprite, kPictureDepth);
        } else {
            engine::logPrint(engine::LogPriority::Error, kTag, "splash picture %s missing", picture.c_str());
        }
    } else {
        loadPlist(kLayoutFile, this, true);
    }
    scheduleOnce([this](float dt) { NextScene(dt); }, kTimerKey,
                 static_cast<float>(jox::menusettings::SplashTimeout()));
    return true;
}

void SplashScene::keyBackClicked() { setKeypadEnabled(false); }

void SplashScene::NextScene(float) {
    if (mLeaving) return;
    if (jox::menusettings::EnableAds()) {
        // The splash stays until the host reports the advertisement over,
        // or for so long at most: a host that never answers must not hold
        // the seat here.
        AdsInterface::sharedAdsInterface()->showInterstitialAds(jox::menusettings::InterstitialAdUnitId().c_str());
        const int timeout = jox::menusettings::InterstitialTimeout();
        scheduleOnce(
            [this, timeout](float) {
                engine::logPrint(engine::LogPriority::Warn, kTag, "no answer about the advertisement in %d s", timeout);
                Leave();
            },
            kAdTimeoutKey, static_cast<float>(timeout));
        return;
    }
    Leave();
}

void SplashScene::OnAdFailed() { Leave(); }

void SplashScene::Leave() {
    // The screen is replaced at the next frame; an answer arriving before
    // then, or the time-out after it, asks for nothing more.
    if (mLeaving) return;
    mLeaving = true;
    unschedule(kAdTimeoutKey);
    unschedule(kTimerKey);
    navigator()->SetGameLoadingScreen();
}

// Splash advertisement stand-in.

void SplashAdsScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::SplashAds, jox::ScreenEntryFor<SplashAdsScene>());
}

bool SplashAdsScene::init() {
    if (!BaseScene::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    engine::LabelTTF* close = engine::LabelTTF::create("Close", "Arial", 50);
    engine::MenuItemLabel* item =
        close ? engine::MenuItemLabel::create(close, [this](engine::Ref*) { OnCloseClicked(); }) : nullptr;
    if (item) {
        const engine::Size& size = close->getContentSize();
        item->setPosition(size.width / 2, window.height - size.height);
        if (engine::Menu* menu = engine::Menu::createWithArray({item})) {
            menu->setPosition(0, 0);
            addChild(menu, 1);
        }
    }
    if (engine::LabelTTF* title = engine::LabelTTF::create("Splash Full Screen Ads", "Arial", 24)) {
        title->setPosition(window.width / 2, window.height - 50);
        addChild(title, 1, kTitleTag);
    }
    return true;
}

void SplashAdsScene::keyBackClicked() { setKeypadEnabled(false); }

void SplashAdsScene::OnCloseClicked() { navigator()->SetGameLoadingScreen(); }

// Loading.

int GameLoadingScene::mLoadPercentage = 0;

void GameLoadingScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::GameLoading, jox::ScreenEntryFor<GameLoadingScene>());
}

bool GameLoadingScene::init() {
    if (!BaseScene::init()) return false;
    engine::logPrint(engine::LogPriority::Debug, kTag, "Before");
    loadPlist(kLayoutFile, this, true);
    engine::logPrint(engine::LogPriority::Debug, kTag, "After");
    scheduleUpdate();
    return true;
}

void GameLoadingScene::OnOrientationChanged() { loadPlist(kLayoutFile, this, true); }

void GameLoadingScene::keyBackClicked() { setKeypadEnabled(false); }

void GameLoadingScene::update(float dt) {
    BaseScene::update(dt);
    // Past the last frame (a second loading screen in one run) nothing is
    // loaded again, and the menu follows at once.
    if (mLoadPercentage < kLastFrame) CachePlayerIFL(static_cast<short>(++mLoadPercentage));
    if (mLoadPercentage >= kLastFrame) {
        unscheduleUpdate();
        navigator()->SetMainMenuScreen();
    }
}

void GameLoadingScene::CachePlayerIFL(short step) {
    switch (step) {
        case 10:
            CacheSheets(
                {"Sprites/99tobg00", "Sprites/99tpvy00", "Sprites/99thudna06", "Sprites/99tbonus00", "Sprites/99teff"});
            break;
        case 20:
            CacheSheets({"Sprites/99qlevel1", "Sprites/99qlevel2", "Sprites/99qlevel3", "Sprites/99qlevel4",
                         "Sprites/99qlevel5", "Sprites/99qlevel6"});
            break;
        case 30:
            CacheAnimations({"Sprites/Animation/99tdshuf.anim", "Sprites/Animation/99tdshuf01.anim",
                             "Sprites/Animation/99tdshuf02.anim", "Sprites/Animation/99tdshuf03.anim",
                             "Sprites/Animation/99tvshuf.anim", "Sprites/Animation/99toshuf.anim",
                             "Sprites/Animation/99tpshuf.anim", "Sprites/Animation/99tgshuf.anim"});
            break;
        case 40:
            CacheAnimations({"Sprites/Animation/99tbshuf.anim", "Sprites/Animation/99tyshuf.anim",
                             "Sprites/Animation/99tveff.anim", "Sprites/Animation/99toeff.anim",
                             "Sprites/Animation/99tpeff.anim", "Sprites/Animation/99tgeff.anim",
                             "Sprites/Animation/99tbeff.anim", "Sprites/Animation/99tyeff.anim",
                             "Sprites/Animation/99tbonus00.anim"});
            break;
        case 50:
            CacheAnimations({"Sprites/Animation/99tscrx2.anim", "Sprites/Animation/99tscrx5.anim",
                             "Sprites/Animation/99tlcblst.anim"},
                            true);
            break;
        default: break;
    }
}
