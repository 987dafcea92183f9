#include "engine/core/Log.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/CTintpool.h"
#include "game/TintpoolArt.h"

namespace {

constexpr const char* kTag = "CTintpool";

// Held by the layer from its making. Not autoreleased: a large board makes
// tens of thousands at once, and the autorelease pool would keep room for
// all of them for good.
engine::Sprite* MakeSprite() {
    engine::Sprite* sprite = new engine::Sprite();
    sprite->init();
    return sprite;
}

engine::LabelBMFont* MakeLabel(const char* font) {
    engine::LabelBMFont* label = engine::LabelBMFont::create("0", font);
    if (!label) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Font Not Found - %s", font);
        label = engine::LabelBMFont::create();
    }
    label->retain();
    return label;
}

template <class T>
void Release(T*& node) {
    if (!node) return;
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
    node->release();
    node = nullptr;
}

// Hidden, stopped and off the layer; the layer keeps it.
void Detach(engine::Node* node, bool hide) {
    if (hide) node->setVisible(false);
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
}

}  // namespace

bool CTintpool::ShowPicture(engine::Sprite* sprite, const char* name) {
    engine::SpriteFrame* frame =
        name && *name ? engine::SpriteFrameCache::shared().getSpriteFrameByName(name) : nullptr;
    if (!frame) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "Image Frame Not Found- %s", name ? name : "");
        return false;
    }
    sprite->initWithSpriteFrame(frame);
    return true;
}

void CTintpool::CreateNodes() {
    const int32_t cells = mBoard->GetMaxGrid();
    mGridSprites.resize(cells);
    mEffectSprites.resize(cells);
    for (int32_t i = 0; i < cells; ++i) {
        mGridSprites[i] = MakeSprite();
        mEffectSprites[i] = MakeSprite();
    }
    const int32_t locks = mBoard->GetMaxLock() > 0 ? mBoard->GetMaxLock() : 0;
    mLockSprites.resize(locks);
    for (engine::Sprite*& lock : mLockSprites) lock = MakeSprite();
    mKeySprite = MakeSprite();
    mShuffleSprite = MakeSprite();
    mHudSprite = MakeSprite();
    mMultiplierSprite = MakeSprite();
    mTargetBonusSprite = MakeSprite();
    mLevelSprite = MakeSprite();
    mMovesLeftSprite = MakeSprite();
    mMovesLabel = MakeLabel(tintpool_art::kMovesFont);
    mScoreLabel = MakeLabel(tintpool_art::kScoreFont);
    mBonusScoreLabel = MakeLabel(tintpool_art::kBonusFont);
    mStepBonusLabel = MakeLabel(tintpool_art::kBonusFont);

    mCellAnimations.Resize(cells);
    mLockBlasts.reset(new CAnimationSlot[locks]);
    for (int32_t k = 0; k < locks; ++k) mLockBlasts[k].SetOnEnd([this] { EndOfLockBlastAnimation(); });
    for (CAnimationSlot& intro : mHudIntro) intro.SetOnEnd([this] { EndOfHudAniamtion(); });
    for (CAnimationSlot& multiplier : mMultiplier) multiplier.SetOnEnd([this] { EndOfScoreMultiplier(); });
    mTargetBonus.SetOnEnd([this] { EndOfTargetBonusAnimation(); });
    PrepareAnimations();
}

void CTintpool::PrepareAnimations() {
    // The loading screen has filled the cache by now; what is missing is
    // made on first use. The cells' actions come from their pool as they run.
    engine::AnimationCache& cache = engine::AnimationCache::shared();
    for (size_t k = 0; k < mLockSprites.size(); ++k)
        mLockBlasts[k].Prepare(cache.getAnimation(tintpool_art::kLockBlast));
    mMultiplier[0].Prepare(cache.getAnimation(tintpool_art::kDoubleScore));
    mMultiplier[1].Prepare(cache.getAnimation(tintpool_art::kFiveTimesScore));
    mTargetBonus.Prepare(cache.getAnimation(tintpool_art::kTargetBonus));
}

void CTintpool::ReleaseNodes() {
    for (engine::Sprite*& sprite : mGridSprites) Release(sprite);
    for (engine::Sprite*& sprite : mEffectSprites) Release(sprite);
    for (engine::Sprite*& sprite : mLockSprites) Release(sprite);
    Release(mKeySprite);
    Release(mShuffleSprite);
    Release(mHudSprite);
    Release(mMultiplierSprite);
    Release(mTargetBonusSprite);
    Release(mLevelSprite);
    Release(mMovesLeftSprite);
    Release(mMovesLabel);
    Release(mScoreLabel);
    Release(mBonusScoreLabel);
    Release(mStepBonusLabel);
}

void CTintpool::DetachNodes() {
    for (engine::Sprite* sprite : mGridSprites) Detach(sprite, true);
    for (engine::Sprite* sprite : mEffectSprites) Detach(sprite, true);
    for (engine::Sprite* sprite : mLockSprites) Detach(sprite, true);
    Detach(mKeySprite, true);
    Detach(mShuffleSprite, true);
    engine::Node* rest[] = {mHudSprite,  mMultiplierSprite, mLevelSprite,    mMovesLeftSprite,  mMovesLabel,
                            mScoreLabel, mBonusScoreLabel,  mStepBonusLabel, mTargetBonusSprite};
    for (engine::Node* node : rest) Detach(node, false);
}

void CTintpool::PlaceCells() {
    const int32_t rows = mBoard->GetMaxRow();
    const int32_t cols = mBoard->GetMaxCol();
    float rowTop = static_cast<float>(static_cast<int32_t>(mPlacement.mPlayArea_y));
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            const int32_t i = r * cols + c;
            engine::Sprite* cell = mGridSprites[i];
            engine::Sprite* effect = mEffectSprites[i];
            if (!IsPlayable(i)) {
                cell->setVisible(false);
                effect->setVisible(false);
                continue;
            }
            const engine::Vec2 at(mPlacement.mPlayArea_x + c * mPlacement.mCellWidth + mPlacement.mCellWidth / 2,
                                  rowTop - mPlacement.mCellHeight / 2);
            ShowPicture(cell, tintpool_art::kHiddenCell);
            cell->setPosition(at);
            cell->setVisible(true);
            addChild(cell, kCellDepth);
            effect->setPosition(at);
            ShowPicture(effect, tintpool_art::EffectPicture(Cell(i)->mColor));
            effect->setVisible(false);
            addChild(effect, kEffectDepth);
        }
        rowTop = static_cast<float>(static_cast<int32_t>(rowTop - mPlacement.mCellHeight));
    }
    for (engine::Sprite* lock : mLockSprites) addChild(lock, kMarkDepth);
    addChild(mKeySprite, kMarkDepth);
    addChild(mShuffleSprite, kMarkDepth);
}

void CTintpool::LoadColoredImage(int16_t index, int16_t color, int16_t kind) {
    if (index < 0 || index >= mBoard->GetMaxGrid()) return;
    engine::Sprite* cell = mGridSprites[index];
    // The board shake: the only actions under CellShakeTag.
    mCellAnimations.StopTagged(index, cell, CellShakeTag);
    if (kind == SPECIAL_SHUFFLE) {
        ShowPicture(mShuffleSprite, tintpool_art::kShuffleMark);
        mShuffleSprite->setVisible(true);
        mShuffleSprite->setPosition(cell->getPosition());
    } else if (kind == SPECIAL_KEY) {
        ShowPicture(mKeySprite, tintpool_art::kKey);
        mKeySprite->setVisible(true);
        mKeySprite->setPosition(cell->getPosition());
    }
    if (kind != SPECIAL_LOCK) {
        if (const char* picture = tintpool_art::CellPicture(color)) ShowPicture(cell, picture);
        return;
    }
    // A count left over from a level cut short may stand past this level's
    // locks: start again from the first lock sprite.
    const int32_t locks = static_cast<int32_t>(mLockSprites.size());
    if (sLockSpriteIndex >= mBoard->GetCurrentLock() || sLockSpriteIndex >= locks || sLockSpriteIndex < 0)
        sLockSpriteIndex = 0;
    if (sLockSpriteIndex >= locks) return;
    engine::Sprite* lock = mLockSprites[sLockSpriteIndex];
    ShowPicture(lock, tintpool_art::kLock);
    lock->setVisible(true);
    lock->setPosition(cell->getPosition());
    ShowPicture(cell, tintpool_art::kDarkCell);
    mLockGrids[sLockSpriteIndex] = index;
    sLockSpriteIndex += 1;
    if (sLockSpriteIndex >= mBoard->GetCurrentLock()) sLockSpriteIndex = 0;
}

void CTintpool::LoadSelectedImage(int16_t index, int16_t color) {
    const int32_t cols = mBoard->GetMaxCol();
    const int32_t cells = mBoard->GetMaxGrid();
    if (index < 0 || index >= cells) return;
    tintpool_art::Sides sides;
    sides.up = index - cols >= 0 && Cell(index - cols)->mSelected == 1;
    sides.down = index + cols < cells && Cell(index + cols)->mSelected == 1;
    sides.left = index % cols != 0 && Cell(index - 1)->mSelected == 1;
    sides.right = index % cols != cols - 1 && Cell(index + 1)->mSelected == 1;

    engine::Sprite* cell = mGridSprites[index];
    engine::Sprite* effect = mEffectSprites[index];
    StopCellActions(index);
    StopEffectActions(index, color);
    if (color >= 1 && color <= 6) {
        const char* name = tintpool_art::EffectAnimation(color);
        mCellAnimations.Run(index, effect, engine::AnimationCache::shared().getAnimation(name), name);
    }
    effect->setVisible(true);

    char name[24];
    tintpool_art::RegionPicture(name, sizeof name, color, sides);
    ShowPicture(cell, name);
}

void CTintpool::StopCellActions(int32_t index) {
    engine::Sprite* cell = mGridSprites[index];
    mCellAnimations.Stop(index, cell);
    mStartCell.Stop(cell);
}

void CTintpool::StopEffectActions(int32_t index, int16_t keep) {
    const engine::Animation* kept =
        keep >= 1 && keep <= 6 ? engine::AnimationCache::shared().getAnimation(tintpool_art::EffectAnimation(keep))
                               : nullptr;
    mCellAnimations.StopAllBut(index, mEffectSprites[index], kept);
}

void CTintpool::ShakeCell(int32_t index) {
    const int16_t color = Cell(index)->mColor;
    if (color < 1 || color > 6) return;
    const char* name = tintpool_art::ShakeAnimation(color);
    mCellAnimations.Run(index, mGridSprites[index], engine::AnimationCache::shared().getAnimation(name), name);
}

void CTintpool::RedrawBoard(bool keyCollected) {
    const int32_t cells = mBoard->GetMaxGrid();
    const int32_t locks = static_cast<int32_t>(mLockSprites.size());
    bool shuffleLeft = false;
    bool keyLeft = false;
    int32_t nextLock = 0;
    for (int32_t i = 0; i < cells; ++i) {
        const CBoardData* cell = Cell(i);
        if (cell->mActive != 1) continue;
        if (cell->mSelected == 1) {
            LoadSelectedImage(static_cast<int16_t>(i), cell->mColor);
            continue;
        }
        const engine::Vec2& at = mGridSprites[i]->getPosition();
        if (cell->mSpecialType == SPECIAL_SHUFFLE) {
            mShuffleSprite->setPosition(at);
            shuffleLeft = true;
        } else if (cell->mSpecialType == SPECIAL_KEY) {
            mKeySprite->setPosition(at);
            keyLeft = true;
        } else if (cell->mSpecialType == SPECIAL_LOCK && nextLock < locks) {
            mLockSprites[nextLock]->setPosition(at);
            mLockGrids[nextLock] = i;
            ++nextLock;
            ShowPicture(mGridSprites[i], tintpool_art::kDarkCell);
        }
    }

    const int32_t current = mBoard->GetCurrentLock() < locks ? mBoard->GetCurrentLock() : locks;
    if (mBoard->GetKeyIsGot() != 1) {
        for (int32_t k = 0; k < current; ++k)
            if (mLockGrids[k] >= 0) ShowPicture(mGridSprites[mLockGrids[k]], tintpool_art::kDarkCell);
    } else if (keyCollected) {
        for (int32_t k = 0; k < current; ++k) {
            const int32_t at = mLockGrids[k];
            if (at >= 0 && Cell(at)->mSpecialType != SPECIAL_LOCK && Cell(at)->mSelected != 1) ShakeCell(at);
        }
    }
    if (!shuffleLeft) mShuffleSprite->setVisible(false);
    if (!keyLeft) mKeySprite->setVisible(false);
}
