#include "desktop/game/GameWatch.h"

#include <algorithm>

#include "CasualPlayer.h"
#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/ScreenFactory.h"
#include "StrongPlayer.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/NodeHit.h"
#include "game/CTintpool.h"
#include "game/board/CBoardData.h"
#include "handset/HandSet.h"
#include "handset/TabIndex.h"
#include "navigation/ScreenFlowHandler.h"

namespace desktop {

namespace {

using jox::ScreenKind;

// A full screen with the pause pop-up and help over it.
constexpr size_t kDeepestStack = 3;
constexpr ScreenKind kPopUps[] = {ScreenKind::LevelCompletePopUp, ScreenKind::GameOverPopUp, ScreenKind::HelpPopUp,
                                  ScreenKind::PausePopUp};
constexpr const char* kExitSelector = "btnexit";
// The handset key that presses the focused button.
constexpr int kEnterKey = 66;
// The casual player looks one move ahead, as a passenger does.
constexpr int kLookAhead = 1;
// Ten seconds of frames: longer than any wait on a screen with nothing to
// press.
constexpr unsigned kLongestWait = 600;
// Three seconds of the game world's frames: longer than the wait between a
// level's end and its pop-up, short enough that the player seldom leaves
// through the pause pop-up first.
constexpr unsigned kLongestEndWait = 180;
// A minute: longer than any sequence of a move, the deal or the bonuses.
constexpr unsigned kLongestSequence = 3600;
// The strong player's shuffle samples draw from this seed.
constexpr uint64_t kStrongSeed = 1;

// A plan a frame can afford: the lab's own budgets, which find the shortest
// win on the sample puzzles, at a fifth.
PlayOptions StrongPlan() {
    PlayOptions options;
    options.nodeBudget /= 5;
    options.safeBudget /= 5;
    return options;
}

BaseScene* layerOf(const engine::Node* screen) {
    return screen ? dynamic_cast<BaseScene*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
}

bool isKind(const engine::Node* screen, ScreenKind kind) {
    const jox::ScreenEntry* entry = jox::ScreenFlowHandler::sharedScreenFlowHandler()->GetScreenRegistry().Find(kind);
    const BaseScene* layer = layerOf(screen);
    return entry && layer && entry->isInstance(layer);
}

// Every enabled button on show under the node (hidden parents hide it too).
template <typename Visit>
void forEachLiveButton(engine::Node* node, Visit visit) {
    if (!node->isVisible()) return;
    if (auto* button = dynamic_cast<engine::ControlButton*>(node); button && button->isEnabled()) visit(button);
    for (engine::Node* child : node->getChildren()) forEachLiveButton(child, visit);
}

bool anythingPending(const engine::Node* node, const engine::Scheduler& scheduler) {
    if (scheduler.hasAnyFor(node)) return true;
    for (const engine::Node* child : node->getChildren())
        if (anythingPending(child, scheduler)) return true;
    return false;
}

// The selector of the enabled button on show under a view point.
const char* buttonAt(float x, float y) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!running) return nullptr;
    const engine::Vec2 design = director->getOpenGLView()->convertViewToDesign(engine::Vec2(x, y));
    const char* hit = nullptr;
    forEachLiveButton(running, [&](engine::ControlButton* button) {
        // As the button itself tells a press inside it.
        if (!engine::worldBoundingBox(button).containsPoint(design)) return;
        if (auto* focus = dynamic_cast<TabIndex*>(button->getUserObject()); focus && focus->GetName())
            hit = focus->GetName();
    });
    return hit;
}

}  // namespace

GameWatch::GameWatch()
    : mPlayer(std::make_unique<CasualPlayer>(kLookAhead, 1)),
      mStrong(std::make_unique<StrongPlayer>(StrongPlan(), kStrongSeed)) {}

GameWatch::~GameWatch() = default;

void GameWatch::attach(jox::ScreenFlowHandler& navigator) {
    jox::ScreenRegistry& registry = navigator.GetScreenRegistry();
    for (ScreenKind kind : kPopUps) {
        const jox::ScreenEntry* entry = registry.Find(kind);
        if (!entry) continue;
        jox::ScreenEntry counted = *entry;
        counted.create = [made = mPopUpsMade, create = entry->create]() {
            engine::Scene* screen = create();
            if (screen) ++*made;
            return screen;
        };
        registry.Register(kind, counted);
    }
}

bool GameWatch::checkStack(std::string& broken) const {
    const auto& stack = engine::Director::getInstance()->getScenesStack();
    const auto& covered = jox::ScreenFlowHandler::sharedScreenFlowHandler()->GetScenesUnderPopUps();
    if (stack.size() > kDeepestStack) {
        broken = "the screen stack is " + std::to_string(stack.size()) + " deep";
        return false;
    }
    if (!stack.empty() && covered.size() != stack.size() - 1) {
        broken = "the stack holds " + std::to_string(stack.size()) + " screens but " + std::to_string(covered.size()) +
                 " are listed under pop-ups";
        return false;
    }
    for (ScreenKind kind : kPopUps) {
        const long open =
            std::count_if(stack.begin(), stack.end(), [kind](engine::Scene* s) { return isKind(s, kind); });
        if (open > 1) {
            broken = "a pop-up is open " + std::to_string(open) + " times";
            return false;
        }
    }
    return true;
}

bool GameWatch::checkLevel(std::string& broken) {
    const CTintpool* game = CTintpool::mTintpoolGame;
    if (!game) return true;
    const long popUps = *mPopUpsMade;
    const int state = game->GetGameState();
    if (game->GetLevelsDealt() != mLevelsDealt) {
        const uint32_t dealt = game->GetLevelsDealt() - mLevelsDealt;
        const bool previousEnded = mState == CTintpool::STATE_WON || mState == CTintpool::STATE_LOST;
        if (dealt > 1) {
            broken = std::to_string(dealt) + " levels started in one frame";
            return false;
        }
        if (mLevelsDealt > 0 && !previousEnded && popUps == mPopUpsAtDeal) {
            broken = "a level started over one in play (state " + std::to_string(mState) + "), with no pop-up between";
            return false;
        }
        if (mLevelsDealt > 0) mFirstLevelOver = true;
        mCounts.levelsStarted += dealt;
        mLevelsDealt = game->GetLevelsDealt();
        // A pop-up made in the frame of the deal may have come after it.
        mPopUpsAtDeal = mCounts.popUpsOpened;
        mFramesEnded = mFramesBusy = 0;
    }
    if (state != mState) {
        if (state == CTintpool::STATE_WON) ++mCounts.levelsWon;
        if (state == CTintpool::STATE_LOST) ++mCounts.levelsLost;
        if (state == CTintpool::STATE_WON || state == CTintpool::STATE_LOST) mFirstLevelOver = true;
    }
    mState = state;
    mCounts.popUpsOpened = popUps;

    // Only frames the game world runs in count towards its waits.
    engine::Director* director = engine::Director::getInstance();
    if (!director->isAnimating() || !isKind(director->getRunningScene(), ScreenKind::GameWorld)) return true;
    const bool ended = state == CTintpool::STATE_WON || state == CTintpool::STATE_LOST;
    mFramesEnded = ended ? mFramesEnded + 1 : 0;
    mFramesBusy = !ended && state != CTintpool::STATE_PLAY ? mFramesBusy + 1 : 0;
    if (mFramesEnded > kLongestEndWait) {
        broken = "a level ended (state " + std::to_string(state) + ") and no pop-up came";
        return false;
    }
    if (mFramesBusy > kLongestSequence) {
        broken = "a level is stuck in state " + std::to_string(state);
        return false;
    }
    return true;
}

bool GameWatch::checkMoves(std::string& broken) {
    CTintpool* game = CTintpool::mTintpoolGame;
    if (!game) return true;
    const CBoard* board = &game->Board();
    const uint32_t level = game->GetLevelsDealt();
    const int move = board->GetCurrentMove();
    if (level == mMovesLevel && move != mLastMove) {
        if (mLastOver) {
            broken = "move " + std::to_string(move) + " was played on a finished board";
            return false;
        }
        // The plan holds while the moves played keep to it, up to the shuffle.
        const bool kept = mPlanLevel == level && mPlanMove == mLastMove && mPlanNext < mPlan.size() &&
                          board->GetPlayedColor() == mPlan[mPlanNext] && board->GetShuffleDone() == mLastShuffle;
        if (kept) {
            ++mPlanNext;
            mPlanMove = move;
        }
    }
    mMovesLevel = level;
    mLastMove = move;
    mLastShuffle = board->GetShuffleDone();
    mLastOver = board->CheckForGameOver() != 0;
    return true;
}

bool GameWatch::checkWayOn(std::string& broken) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!running || !director->isAnimating()) {
        mFramesFrozen = 0;
        return true;
    }
    bool wayOn = anythingPending(running, *director->getScheduler());
    if (!wayOn) {
        const BaseScene* layer = layerOf(running);
        const bool takesInput = layer && (layer->isTouchEnabled() || layer->isKeypadEnabled());
        forEachLiveButton(running, [&](engine::ControlButton*) { wayOn = wayOn || takesInput; });
    }
    if (wayOn || running != mFrozenScene) {
        mFrozenScene = wayOn ? nullptr : running;
        mFramesFrozen = 0;
        return true;
    }
    if (++mFramesFrozen > kLongestWait) {
        broken = "the running screen has no enabled button and no timer pending";
        return false;
    }
    return true;
}

bool GameWatch::check(unsigned, std::string& broken) {
    return checkStack(broken) && checkLevel(broken) && checkMoves(broken) && checkWayOn(broken);
}

void GameWatch::targets(std::vector<engine::Vec2>& out) const {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!running) return;
    const engine::GLView* view = director->getOpenGLView();
    forEachLiveButton(running, [&](engine::ControlButton* button) {
        if (!button->getParent()) return;
        const engine::Rect box = button->getBoundingBox();
        const engine::Vec2 centre(box.getMidX(), box.getMidY());
        out.push_back(view->convertDesignToView(button->getParent()->convertToWorldSpace(centre)));
    });
    // In play, a passenger aims at the board's cells most of all.
    const CTintpool* game = CTintpool::mTintpoolGame;
    if (!game || game->GetGameState() != CTintpool::STATE_PLAY || !isKind(running, ScreenKind::GameWorld)) return;
    for (const engine::Sprite* cell : game->GetCellSprites())
        if (cell && cell->getParent() && cell->isVisible())
            out.push_back(view->convertDesignToView(cell->getParent()->convertToWorldSpace(cell->getPosition())));
}

PlayMoment GameWatch::moment() const {
    const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    for (ScreenKind kind : kPopUps)
        if (isKind(running, kind)) return PlayMoment::PopUp;
    const CTintpool* game = CTintpool::mTintpoolGame;
    if (!game || !isKind(running, ScreenKind::GameWorld)) return PlayMoment::Elsewhere;
    return game->GetGameState() == CTintpool::STATE_PLAY ? PlayMoment::Turn : PlayMoment::Busy;
}

int GameWatch::casualColor() {
    CTintpool* game = CTintpool::mTintpoolGame;
    const CBoard& board = game->Board();
    if (mHintLevel != game->GetLevelsDealt() || mHintMove != board.GetCurrentMove()) {
        mHintLevel = game->GetLevelsDealt();
        mHintMove = board.GetCurrentMove();
        mHintColor = mPlayer->Choose(FloodModel::FromBoard(board));
    }
    return mHintColor;
}

int GameWatch::strongColor() {
    CTintpool* game = CTintpool::mTintpoolGame;
    const CBoard& board = game->Board();
    const uint32_t level = game->GetLevelsDealt();
    const int move = board.GetCurrentMove();
    if (level != mPlanLevel || move != mPlanMove) {
        mPlan = mStrong->PlanFrom(FloodModel::FromBoard(board));
        mPlanNext = 0;
        mPlanLevel = level;
        mPlanMove = move;
    }
    // No win in sight: the casual move is as good as any.
    return mPlanNext < mPlan.size() ? mPlan[mPlanNext] : casualColor();
}

bool GameWatch::hint(bool strong, engine::Vec2& at) {
    engine::Director* director = engine::Director::getInstance();
    CTintpool* game = CTintpool::mTintpoolGame;
    if (!game || !isKind(director->getRunningScene(), ScreenKind::GameWorld)) return false;
    const CBoard& board = game->Board();
    // Nothing to plan on a finished board; a finger may still land on it.
    const int color = board.CheckForGameOver() != 0 ? -1 : strong ? strongColor() : casualColor();
    // Any free cell of the colour plays it; when none has it, any free cell.
    const CBoardData* const* cells = board.GetBoardState();
    int chosen = -1;
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        const CBoardData* cell = cells[i];
        if (cell->mActive != 1 || cell->mSelected == 1 || cell->mSpecialType == SPECIAL_LOCK) continue;
        if (chosen < 0) chosen = i;
        if (cell->mColor == color) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0) return false;
    const engine::Sprite* sprite = game->GetCellSprites()[static_cast<size_t>(chosen)];
    if (!sprite || !sprite->getParent()) return false;
    at =
        director->getOpenGLView()->convertDesignToView(sprite->getParent()->convertToWorldSpace(sprite->getPosition()));
    return true;
}

bool GameWatch::pressEndsProgram(float x, float y) const {
    const char* selector = buttonAt(x, y);
    return selector && std::string(selector) == kExitSelector;
}

bool GameWatch::keyEndsProgram(int code) const {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (code == engine::kKeyCodeBack) return isKind(running, ScreenKind::MainMenu);
    if (code != kEnterKey) return false;
    const BaseScene* layer = layerOf(running);
    const engine::Node* hovered = layer ? HandSet::FindHoverObject(layer->GetButtonDict()) : nullptr;
    const auto* focus = hovered ? dynamic_cast<TabIndex*>(hovered->getUserObject()) : nullptr;
    return focus && focus->GetName() && std::string(focus->GetName()) == kExitSelector;
}

}  // namespace desktop
