#include "game/CTintpool.h"

#include <ctime>

#include "engine/core/Log.h"
#include "game/TintpoolSounds.h"
#include "game/board/BoardLog.h"
#include "game/board/BoardRandom.h"

namespace {

void BoardLogToEngine(const char* line) { engine::logPrint(engine::LogPriority::Debug, "CBoard", "%s", line); }

}  // namespace

CTintpool* CTintpool::mTintpoolGame = nullptr;

uint16_t CTintpool::sBoardShakeDelay = CTintpool::kBoardShakeFrames;
uint16_t CTintpool::sShuffleDelay = CTintpool::kShuffleFrames;
uint16_t CTintpool::sLockResetDelay = CTintpool::kLockResetFrames;
int16_t CTintpool::sCaptureSoundIndex = 0;
int16_t CTintpool::sLockSpriteIndex = 0;

CTintpool* CTintpool::create() { return engine::createAutoreleased<CTintpool>(); }

CTintpool::CTintpool() {
    engine::logPrint(engine::LogPriority::Debug, "Tintpool", "create tintpool");
    do_srand48(static_cast<long>(time(nullptr)));
    SetBoardLogSink(BoardLogToEngine);

    mBoard = new CBoard();
    ReadConfigFile();

    CreateNodes();

    const int32_t cells = mBoard->GetMaxGrid();
    mLockGrids.assign(mLockSprites.size(), -1);
    mRevealOrder.resize(cells);
    ShuffleNumbers();
    mPuzzleOrder.resize(mMaxLevels);
    for (int32_t k = 0; k < mMaxLevels; ++k) mPuzzleOrder[k] = k + 1;
    mPuzzleIndex = -1;
    mLevelLayout = new int16_t[cells];
    for (int32_t i = 0; i < cells; ++i) mLevelLayout[i] = 1;
}

CTintpool::~CTintpool() {
    if (mTintpoolGame == this) mTintpoolGame = nullptr;
    ReleaseNodes();
    delete[] mLevelLayout;
    delete mBoard;
}

bool CTintpool::init() { return engine::Layer::init(); }

void CTintpool::InitTintpool() {
    ++mLevelsDealt;
    mGameState = STATE_INIT;
    ResetTintpool();
    if (mNewPuzzle == 1) GeneratePuzzleNumber();
    mNewPuzzle = 0;
    if (mCurrentPuzzle != 0) LoadLevelForGame(mCurrentPuzzle, mBoard->GetMaxGrid(), mLevelLayout);
    mBoard->InitLevel(mLevelLayout);

    InitTintpoolFrames(this);
    PlaceCells();
    AttachHud();

    mGameState = STATE_HUD_INTRO;
    PlayTintpoolSound(TintpoolSound::DropFall);
}

void CTintpool::PlayNextPuzzle() {
    mNewPuzzle = 1;
    InitTintpool();
}

void CTintpool::ResetTintpool() {
    mCurrentColor = -1;
    mPreviousColor = -1;
    mShuffleShakeStarted = 0;
    mNextLockReset = 0;
    mBlastingLock = -1;
    for (int32_t& cell : mLockGrids) cell = -1;
    for (int32_t i = 0; i < mBoard->GetMaxGrid(); ++i) mLevelLayout[i] = 1;

    mScore = 0;
    mStepBonus = 0;
    mBonusDelay = kBonusFrames;
    mStepBonusDelay = kStepBonusFrames;
    mGameOverDelay = kGameOverFrames;

    DetachNodes();
}
