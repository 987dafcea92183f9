#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Types.h"
#include "game/CAnimationSlot.h"
#include "game/CCellAnimations.h"
#include "game/board/CBoard.h"

namespace engine {
class LabelBMFont;
class Sprite;
struct Touch;
}  // namespace engine

// The game layer. It owns the board and every sprite and label of the board
// and its head-up display, and paces a level frame by frame: deal, shake,
// reveal, moves with their special-cell sequences, scoring, and the report
// of the level's end, on which the screen that carries it opens a pop-up. Its members are spread over several source
// files:
//   CTintpool.cpp          life cycle, factory, level start and reset
//   CTintpoolLevels.cpp    settings, puzzle order, level files
//   CTintpoolFrame.cpp     the per-frame stages
//   CTintpoolInput.cpp     colour buttons and touches
//   CTintpoolScore.cpp     points, bonuses and the end-of-level waits
//   CTintpoolBoardView.cpp cell placement and pictures
//   CTintpoolHud.cpp       level sign, labels, head-up display, multiplier
//   CTintpoolEffects.cpp   shake, shuffle, lock blast and game-over sequences
class CTintpool : public engine::Layer {
public:
    enum GameState : int32_t {
        STATE_NONE = 0,
        STATE_INIT = 1,
        STATE_HUD_INTRO = 2,
        STATE_BOARD_SHAKE = 3,
        STATE_REVEAL = 4,
        STATE_PLAY = 5,
        STATE_SHUFFLE_SHAKE = 6,
        STATE_SHUFFLE_SWAP = 7,
        STATE_UNLOCK_DELAY = 8,
        STATE_UNLOCK = 9,
        STATE_CAPTURE = 10,
        STATE_MULTIPLIER = 11,
        STATE_LOST = 12,
        STATE_WON = 13,
        STATE_TARGET_BONUS = 14,
        STATE_STEP_BONUS = 15,
        STATE_TARGET_BONUS_DONE = 16,
        STATE_STEP_BONUS_DONE = 17,
    };

    // Action tags.
    static constexpr int CellShakeTag = 56;
    static constexpr int LockBlastTag = 57;

    // Drawing order within the layer.
    static constexpr int kLevelSignDepth = 2;
    static constexpr int kLabelDepth = 4;
    static constexpr int kCellDepth = 8;
    static constexpr int kEffectDepth = 10;
    static constexpr int kMarkDepth = 11;
    static constexpr int kBonusDepth = 12;
    static constexpr int kMultiplierDepth = 13;

    // Frame counts, restored whenever a count expires.
    static constexpr uint16_t kBoardShakeFrames = 50;
    static constexpr uint16_t kShuffleFrames = 35;
    static constexpr uint16_t kLockResetFrames = 30;
    static constexpr int32_t kBonusFrames = 40;
    static constexpr int32_t kStepBonusFrames = 80;
    static constexpr int32_t kGameOverFrames = 60;

    // The one game layer of the program; the game world screen makes it and
    // moves it from screen to screen, the pop-ups restart it through it.
    static CTintpool* mTintpoolGame;

    static CTintpool* create();
    CTintpool();
    ~CTintpool() override;
    bool init() override;

    // Life cycle.
    virtual void InitTintpool();
    virtual void ResetTintpool();

    // One frame: the stages of the frame, in order. A stage that changes
    // the state leaves the new state to the later stages of the same frame.
    virtual void ProcessGameWorld();

    // Input, accepted in the play state only; the next frame plays it.
    virtual void ButtonClickedViolet();
    virtual void ButtonClickedPink();
    virtual void ButtonClickedOrange();
    virtual void ButtonClickedBlue();
    virtual void ButtonClickedGreen();
    virtual void ButtonClickedYellow();
    // Touch locations in screen coordinates; the last touch counts.
    virtual void HandleTouchOnGrid(const std::vector<engine::Touch*>& touches);

    // Placement, written by the game world screen from its layout.
    struct Placement {
        float mPlayArea_x = 0;  // top-left corner of the grid
        float mPlayArea_y = 0;
        float mCellWidth = 0;
        float mCellHeight = 0;
        engine::Vec2 mHudPosition;  // top-left corner of the head-up display
        engine::Size mHudSize;
        engine::Vec2 mScorePosition;
        engine::Vec2 mLevelSignPosition;
        engine::Vec2 mMovesPosition;
        engine::Vec2 mStepBonusPosition;
        engine::Vec2 mMovesLeftPosition;
        engine::Vec2 mBonusPosition;
    };
    Placement mPlacement;

    // What the screens, the hosts and the runner read of a game.
    const CBoard& Board() const { return *mBoard; }
    int32_t GetGameState() const { return mGameState; }
    int32_t GetScore() const { return mScore; }
    int32_t GetCurrentPuzzle() const { return mCurrentPuzzle; }  // 0: no level file in use
    int32_t GetPreviousColor() const { return mPreviousColor; }  // of the last move played
    int32_t GetLostWithMovesLeft() const { return mLostWithMovesLeft; }
    uint32_t GetLevelsDealt() const { return mLevelsDealt; }
    // The cells' sprites, by cell index, for watchers that check the board's picture.
    const std::vector<engine::Sprite*>& GetCellSprites() const { return mGridSprites; }
    // Starts the level of the next puzzle (the level-complete pop-up's button).
    void PlayNextPuzzle();

    // How a level ended, reported once the end's sequence has run.
    enum class LevelEnd { Won, Lost };
    using LevelEndCall = std::function<void(LevelEnd)>;
    // The screen carrying the layer says what a level's end opens; none: nothing.
    void SetLevelEndCall(LevelEndCall call) { mLevelEndCall = std::move(call); }

protected:
    // The tests' view of the inside.
    friend class TintpoolProbe;

    // Class-wide counts, carried from level to level: a count cut short by a
    // restart goes on where it stood.
    static uint16_t sBoardShakeDelay;
    static uint16_t sShuffleDelay;
    static uint16_t sLockResetDelay;
    static int16_t sCaptureSoundIndex;
    static int16_t sLockSpriteIndex;

    // Reads the settings file, shapes the board, fills mMaxLevels and mLevels.
    virtual void ReadConfigFile();
    // Moves mCurrentPuzzle on to the next puzzle of the cycle (0: none).
    virtual void GeneratePuzzleNumber();
    // Reads puzzle `puzzle`'s level file into the first `gridCount` entries
    // of `layout`; cells the file does not cover keep their value. Returns 1.
    virtual int16_t LoadLevelForGame(int16_t puzzle, int16_t gridCount, int16_t*& layout);

    // The stages of ProcessGameWorld, in its order.
    virtual void SetBoardRandomColors();
    virtual void SetCurrentColor();
    virtual void SetResetLockAnimation();
    virtual void ShuffleColor();
    virtual void SetScoreAnimation();
    virtual void CalculateDelay();
    virtual void CheckForGameOver();
    // The reveal order; cells are revealed in index order.
    virtual void ShuffleNumbers();

    // Ends of the animations the sequences wait for.
    virtual void EndOfHudAniamtion();
    virtual void EndOfLockBlastAnimation();
    virtual void EndOfScoreMultiplier();
    virtual void EndOfTargetBonusAnimation();

    // Scoring.
    virtual void CalculateScore();
    virtual void DisplayScore();
    virtual bool CalculateBonus();
    virtual void SetTargetBonusScore();

    // Presentation.
    virtual void InitTintpoolFrames(engine::Node* node);
    virtual void SetBoardShake();
    virtual void LoadColoredImage(int16_t index, int16_t color, int16_t kind);
    virtual void LoadSelectedImage(int16_t index, int16_t color);
    virtual void SetShuffleShakeAnimation();
    virtual void SetNextLockReset();
    virtual void SetGameOverSprites();

    CBoard* mBoard = nullptr;

    // Puzzles.
    int32_t mMaxLevels = 0;
    std::vector<int32_t> mLevels;       // level number shown for puzzle k at k - 1
    std::vector<int32_t> mPuzzleOrder;  // puzzle k at k - 1
    int32_t mPuzzleIndex = -1;          // position of the current puzzle in mPuzzleOrder
    int32_t mCurrentPuzzle = 0;         // 0: no level file in use
    int16_t* mLevelLayout = nullptr;    // mMaxGrid cell values for CBoard::InitLevel

    // Turns.
    int32_t mGameState = STATE_NONE;
    int32_t mCurrentColor = -1;      // chosen for the next move; -1: none pending
    int32_t mPreviousColor = -1;     // of the last move played
    int32_t mNewPuzzle = 1;          // 1: the next InitTintpool moves on a puzzle
    int32_t mLostWithMovesLeft = 0;  // read by the game-over pop-up
    int32_t mShuffleShakeStarted = 0;
    int32_t mNextLockReset = 0;       // position in mLockGrids of the next blast
    std::vector<int32_t> mLockGrids;  // cell under each lock sprite; -1: none
    std::vector<int32_t> mRevealOrder;
    int32_t mRevealIndex = 0;
    // InitTintpool calls so far: watchers tell two deals in one frame apart.
    uint32_t mLevelsDealt = 0;

    // Score.
    int32_t mScore = 0;
    int32_t mStepBonus = 0;
    int32_t mBonusDelay = kBonusFrames;
    int32_t mStepBonusDelay = kStepBonusFrames;
    int32_t mGameOverDelay = kGameOverFrames;

    // Sprites and labels, made once and retained for the layer's life.
    std::vector<engine::Sprite*> mGridSprites;
    std::vector<engine::Sprite*> mEffectSprites;
    std::vector<engine::Sprite*> mLockSprites;
    engine::Sprite* mKeySprite = nullptr;
    engine::Sprite* mShuffleSprite = nullptr;
    engine::Sprite* mHudSprite = nullptr;
    engine::Sprite* mMultiplierSprite = nullptr;
    engine::Sprite* mTargetBonusSprite = nullptr;
    engine::Sprite* mLevelSprite = nullptr;
    engine::Sprite* mMovesLeftSprite = nullptr;
    engine::LabelBMFont* mMovesLabel = nullptr;
    engine::LabelBMFont* mScoreLabel = nullptr;
    engine::LabelBMFont* mBonusScoreLabel = nullptr;
    engine::LabelBMFont* mStepBonusLabel = nullptr;

    // Creation and clean-up of the retained nodes (CTintpoolHud.cpp,
    // CTintpoolBoardView.cpp).
    void CreateNodes();
    void ReleaseNodes();
    void PrepareAnimations();
    void DetachNodes();
    // Cells, lock, key and shuffle marks of a new level.
    void PlaceCells();
    // Multiplier and head-up display of a new level, and its intro.
    void AttachHud();

    // Steps of a move.
    void RedrawBoard(bool keyCollected);
    void UpdateMovesLabel();
    void StartMultiplier(int which);
    void FinishLockSequence();
    void StartTargetBonus();
    void FinishWin();
    void ReportLevelEnd(LevelEnd end);
    void ChooseColor(int32_t color, const char* button);
    // The colour of the cell a touch at `at` (the layer's coordinates) picks:
    // strictly inside a playable cell that is neither taken nor locked. -1: none.
    int32_t ColorUnder(const engine::Vec2& at) const;

    CBoardData* Cell(int32_t index) const { return mBoard->GetBoardState()[index]; }
    bool IsPlayable(int32_t index) const { return Cell(index)->mActive == 1; }
    // Shows a picture by name; a missing name leaves the sprite as it is.
    static bool ShowPicture(engine::Sprite* sprite, const char* name);
    // Runs the colour's shake on a cell outside the region.
    void ShakeCell(int32_t index);
    // Stop every action of a cell's sprite, or of its effect sprite but the
    // effect of `keep` (restarted in place instead). Only the layer runs
    // actions on its sprites, so its slots know them all, and stopping
    // through them spares the action manager a search per sprite.
    void StopCellActions(int32_t index);
    void StopEffectActions(int32_t index, int16_t keep = 0);

    CCellAnimations mCellAnimations;
    std::unique_ptr<CAnimationSlot[]> mLockBlasts;       // one per lock sprite
    CAnimationSlot mHudIntro[6];                         // by target colour - 1
    engine::RefPtr<engine::Animation> mHudAnimation[6];  // by target colour - 1, once loaded
    CAnimationSlot mMultiplier[2];                       // double, five times
    CAnimationSlot mTargetBonus;
    CAnimationSlot mStartCell;
    engine::RefPtr<engine::Animation> mStartAnimation;  // loaded with the first level
    int32_t mBlastingLock = -1;                         // lock sprite of the running blast
    LevelEndCall mLevelEndCall;
};
