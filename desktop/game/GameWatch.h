#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "desktop/MonkeyWatch.h"

class CasualPlayer;
class StrongPlayer;

namespace engine {
class Node;
class Scene;
}  // namespace engine
namespace jox {
class ScreenFlowHandler;
}

namespace desktop {

// The game's rules while the random player plays it: the screen stack
// never deeper than the screens can stack, every level that starts ends
// or is left by a pop-up, no move played on a finished board, no running
// screen without a way on, no level stuck on its way to a pop-up.
class GameWatch : public MonkeyWatch {
public:
    GameWatch();
    ~GameWatch() override;

    // Counts the pop-ups the navigator makes from now on.
    void attach(jox::ScreenFlowHandler& navigator);

    bool check(unsigned frame, std::string& broken) override;
    PlayCounts counts() const override { return mCounts; }
    bool firstLevelOver() const override { return mFirstLevelOver; }
    void targets(std::vector<engine::Vec2>& out) const override;
    bool pressEndsProgram(float x, float y) const override;
    bool keyEndsProgram(int code) const override;
    PlayMoment moment() const override;
    bool hint(bool strong, engine::Vec2& at) override;

private:
    bool checkStack(std::string& broken) const;
    bool checkLevel(std::string& broken);
    bool checkMoves(std::string& broken);
    bool checkWayOn(std::string& broken);
    int casualColor();
    int strongColor();

    std::shared_ptr<long> mPopUpsMade = std::make_shared<long>(0);
    PlayCounts mCounts;
    bool mFirstLevelOver = false;
    uint32_t mLevelsDealt = 0;
    int mState = 0;
    long mPopUpsAtDeal = 0;
    // Frames the game world has run in an end state, or between levels'
    // turns, without the player being able to play.
    unsigned mFramesEnded = 0;
    unsigned mFramesBusy = 0;
    unsigned mFramesFrozen = 0;
    const engine::Scene* mFrozenScene = nullptr;
    // The move count and whether the board's game was over, a frame ago.
    uint32_t mMovesLevel = 0;
    int mLastMove = 0;
    int mLastShuffle = 0;
    bool mLastOver = false;
    // The colour a casual player would take, worked out once a move.
    std::unique_ptr<CasualPlayer> mPlayer;
    uint32_t mHintLevel = 0;
    int mHintMove = -1;
    int mHintColor = -1;
    // The strong player's plan, followed while the moves played keep to it.
    std::unique_ptr<StrongPlayer> mStrong;
    std::vector<int16_t> mPlan;
    size_t mPlanNext = 0;
    uint32_t mPlanLevel = 0;
    int mPlanMove = -1;  // the move at which mPlan[mPlanNext] is due
};

}  // namespace desktop
