#include <cstdio>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/TintpoolArt.h"

namespace {

void SetRatio(engine::LabelBMFont* label, int first, char separator, int second) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%c%d", first, separator, second);
    label->setString(text);
}

void Place(engine::Node* parent, engine::Node* node, const engine::Vec2& at, bool visible, int depth) {
    node->setPosition(at);
    node->setVisible(visible);
    parent->addChild(node, depth);
}

}  // namespace

void CTintpool::InitTintpoolFrames(engine::Node* node) {
    // Without puzzles, and without any level listed, the sign shows level 1.
    const bool puzzleInUse = mCurrentPuzzle >= 1;
    const size_t entry = puzzleInUse ? static_cast<size_t>(mCurrentPuzzle - 1) : 0;
    const int32_t level = entry < mLevels.size() ? mLevels[entry] : 1;
    char sign[32];
    tintpool_art::LevelSignPicture(sign, sizeof sign, puzzleInUse, level);
    ShowPicture(mLevelSprite, sign);
    Place(node, mLevelSprite, mPlacement.mLevelSignPosition, true, kLevelSignDepth);

    UpdateMovesLabel();
    Place(node, mMovesLabel, mPlacement.mMovesPosition, true, kLabelDepth);
    mScoreLabel->setString("0");
    Place(node, mScoreLabel, mPlacement.mScorePosition, true, kLabelDepth);

    ShowPicture(mMovesLeftSprite, tintpool_art::kOutOfMoves);
    Place(node, mMovesLeftSprite, mPlacement.mMovesLeftPosition, false, kBonusDepth);
    mBonusScoreLabel->setString("0");
    Place(node, mBonusScoreLabel, mPlacement.mScorePosition, false, kBonusDepth);
    mStepBonusLabel->setString("0");
    Place(node, mStepBonusLabel, mPlacement.mStepBonusPosition, false, kBonusDepth);
    Place(node, mTargetBonusSprite, mPlacement.mBonusPosition, false, kBonusDepth);
}

void CTintpool::AttachHud() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    Place(this, mMultiplierSprite, engine::Vec2(window.width / 2, window.height / 2), false, kMultiplierDepth);

    mHudSprite->setAnchorPoint(engine::Vec2(0, 1));
    Place(this, mHudSprite, mPlacement.mHudPosition, true, kMarkDepth);

    // Loaded here rather than when the start cell is revealed, so the reveal
    // reads no file; kept once loaded, since the cache's first load wins and
    // reading the file again at every level would only cost time.
    if (!mStartAnimation) mStartAnimation = BaseScene::loadCCAnimationXml(tintpool_art::kStartAnimationFile);

    // Without its animation the intro ends at the next action step.
    const int16_t target = mBoard->GetTargetColor();
    const bool known = target >= 1 && target <= 6;
    engine::Animation* intro = nullptr;
    if (known) {
        engine::RefPtr<engine::Animation>& loaded = mHudAnimation[target - 1];
        if (!loaded) loaded = BaseScene::loadCCAnimationXml(tintpool_art::HudAnimationFile(target));
        intro = loaded.get();
    }
    mHudIntro[known ? target - 1 : 0].Run(mHudSprite, intro, known ? tintpool_art::HudAnimation(target) : "");
}

void CTintpool::UpdateMovesLabel() { SetRatio(mMovesLabel, mBoard->GetCurrentMove(), '/', mBoard->GetMaxMove()); }

void CTintpool::StartMultiplier(int which) {
    const char* name = which == 0 ? tintpool_art::kDoubleScore : tintpool_art::kFiveTimesScore;
    engine::Animation* animation = engine::AnimationCache::shared().getAnimation(name);
    if (animation && which == 0) animation->setLoops(1);
    mMultiplier[which].Run(mMultiplierSprite, animation, name);
    mMultiplierSprite->setVisible(true);
}

void CTintpool::EndOfScoreMultiplier() {
    mMultiplierSprite->setVisible(false);
    mGameState = STATE_PLAY;
}

void CTintpool::EndOfHudAniamtion() {
    engine::logPrint(engine::LogPriority::Debug, "Tintpool", "hud end %d", static_cast<int>(mGameState));
    SetBoardShake();
}
