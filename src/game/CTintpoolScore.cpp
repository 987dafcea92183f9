#include <cstdio>

#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "game/CTintpool.h"
#include "game/TintpoolArt.h"
#include "game/TintpoolSounds.h"

namespace {

constexpr int32_t kTargetBonusPoints = 1000;
constexpr int32_t kPointsPerStepLeft = 100;

// The same thresholds choose the multiplier animation.
int32_t PointsFor(int32_t absorbed) {
    if (absorbed <= 4) return absorbed * 100;
    if (absorbed <= 8) return absorbed * 200;
    return absorbed * 500;
}

void SetScoreText(engine::LabelBMFont* label, int32_t score) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(score));
    label->setString(text);
}

}  // namespace

void CTintpool::CalculateScore() {
    mScore += PointsFor(mBoard->GetCurrentSelections());
    DisplayScore();
}

void CTintpool::DisplayScore() { SetScoreText(mScoreLabel, mScore); }

bool CTintpool::CalculateBonus() {
    mStepBonus = static_cast<int16_t>(mBoard->GetMaxMove() - mBoard->GetCurrentMove());
    // A won board always ends on the target colour, so the target bonus is due.
    return mBoard->GetPlayedColor() == mBoard->GetTargetColor();
}

void CTintpool::StartTargetBonus() {
    mGameState = STATE_TARGET_BONUS;
    mTargetBonus.Run(mTargetBonusSprite, tintpool_art::kTargetBonus);
    mTargetBonusSprite->setVisible(true);
}

void CTintpool::EndOfTargetBonusAnimation() { SetTargetBonusScore(); }

void CTintpool::SetTargetBonusScore() {
    if (mGameState == STATE_TARGET_BONUS) {
        mScore += kTargetBonusPoints;
        mGameState = STATE_TARGET_BONUS_DONE;
        SetScoreText(mBonusScoreLabel, mScore);
    } else if (mGameState == STATE_STEP_BONUS) {
        mGameState = STATE_STEP_BONUS_DONE;
        mScore += mStepBonus * kPointsPerStepLeft;
        mBonusScoreLabel->setVisible(true);
        mScoreLabel->setVisible(false);
        SetScoreText(mBonusScoreLabel, mScore);
    }
}

void CTintpool::CalculateDelay() {
    if (mGameState == STATE_TARGET_BONUS_DONE) {
        mBonusDelay = kBonusFrames;
        mScoreLabel->setVisible(true);
        if (mStepBonus < 1) {
            FinishWin();
        } else {
            mGameState = STATE_STEP_BONUS;
            char text[32];
            std::snprintf(text, sizeof text, "%d%c%d", static_cast<int>(mStepBonus), 'x',
                          static_cast<int>(kPointsPerStepLeft));
            mStepBonusLabel->setString(text);
            mStepBonusLabel->setVisible(true);
        }
    }
    if (mGameState == STATE_STEP_BONUS) {
        mStepBonusDelay -= 1;
        if (mStepBonusDelay == 0) {
            mStepBonusDelay = kStepBonusFrames;
            SetTargetBonusScore();
        }
    }
    if (mGameState == STATE_STEP_BONUS_DONE) {
        mBonusDelay -= 1;
        if (mBonusDelay == 0) {
            mBonusDelay = kBonusFrames;
            FinishWin();
        }
    }
    if (mGameState == STATE_LOST) {
        mGameOverDelay -= 1;
        if (mGameOverDelay == 0) {
            mGameOverDelay = kGameOverFrames;
            ReportLevelEnd(LevelEnd::Lost);
        }
    }
}

void CTintpool::FinishWin() {
    DisplayScore();
    mBonusScoreLabel->setVisible(false);
    mScoreLabel->setVisible(true);
    mGameState = STATE_WON;
    PlayTintpoolSound(TintpoolSound::Win);
    ReportLevelEnd(LevelEnd::Won);
}

void CTintpool::ReportLevelEnd(LevelEnd end) {
    if (mLevelEndCall) mLevelEndCall(end);
}
