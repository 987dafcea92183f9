// Game content through the game: settings and level files made from the
// input (well-formed with odd values, or raw bytes), dealt by the board and
// played through the game layer, frame by frame, with moves and touches from
// the input, specials and all, to the end of up to two levels. On the way:
// the region never shrinks, no move is played once the board's game is
// over or past the move limit, a level ends won only on a board won and lost
// only on a board lost, and each ending asks for its own pop-up once.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CasualPlayer.h"
#include "FuzzSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/CTintpool.h"
#include "game/CTintpoolConfig.h"
#include "game/board/BoardRandom.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 2;             // levels played per input
constexpr int kFramesPerLevel = 4000;  // a level of the largest fuzzed board fits
constexpr int kMaxSide = 14;

int gLevelCompleteRequests = 0;
int gGameOverRequests = 0;

// The shipped art, sounds and fonts, reached through links in the scratch
// folder, whose own Raw/ holds the fuzzed settings and levels alone.
void SetUpEngine() {
    static const bool done = [] {
        fuzz::silenceLog();
        const std::string& folder = fuzz::scratchFolder();
        const fs::path assets = TINTPOOL_ASSETS;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(assets, error)) {
            const std::string name = entry.path().filename().string();
            if (name != "Raw") fs::create_symlink(entry.path(), fs::path(folder) / name, error);
        }
        engine::FileUtils::shared().setSearchPaths({folder, (assets / "Resource1280x720").string()});
        for (const fs::directory_entry& entry : fs::directory_iterator(assets / "Sprites", error))
            if (entry.path().extension() == ".plist")
                engine::SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/" +
                                                                           entry.path().filename().string());
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(1280, 720);
        view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::ShowAll);
        return true;
    }();
    (void)done;
}

void Write(const std::string& relative, const std::string& text) {
    fuzz::writeFile(fuzz::scratchFolder() + "/" + relative, text.data(), text.size());
}

std::string Key(const char* key, int value) {
    return std::string("<key>") + key + "</key><integer>" + std::to_string(value) + "</integer>";
}

// A settings file of the game's shape whose values may be odd: missing,
// zero, negative, or a board the level files do not fit.
std::string MadeSettings(FuzzedDataProvider& input) {
    const bool odd = input.ConsumeBool();
    auto value = [&](int low, int high) {
        return odd ? input.ConsumeIntegral<int8_t>() : input.ConsumeIntegralInRange<int>(low, high);
    };
    std::string general;
    const char* keys[] = {"NumberOfCol",      "NumberOfRow",    "MinNumberOfLocks",
                          "MaxNumberOfLocks", "MaxMovesForWin", "MaxLevels"};
    const int ranges[][2] = {{1, kMaxSide}, {1, kMaxSide}, {0, 3}, {0, 3}, {1, 40}, {0, 4}};
    for (int k = 0; k < 6; ++k)
        if (!odd || input.ConsumeBool()) general += Key(keys[k], value(ranges[k][0], ranges[k][1]));
    std::string levels;
    for (int k = 1; k <= kLevels; ++k) levels += Key(std::to_string(k).c_str(), value(1, 99));
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>General</key><dict>" + general +
           "</dict><key>Levels</key><dict>" + levels + "</dict></dict></plist>";
}

// A level file of 0s and 1s for a board of about `cells` cells, with the odd
// other value and line breaks where a hand-written file has them.
std::string MadeLevel(FuzzedDataProvider& input) {
    const int cells = input.ConsumeIntegralInRange<int>(0, kMaxSide * kMaxSide + 4);
    std::string text;
    for (int i = 0; i < cells && input.remaining_bytes() > 0; ++i) {
        const uint8_t draw = input.ConsumeIntegral<uint8_t>();
        text += draw < 200 ? "1" : draw < 250 ? "0" : std::to_string(draw - 250);
        text += draw % 11 == 0 ? "\r\n" : draw % 7 == 0 ? "\n" : " ";
    }
    return text;
}

void WriteContent(FuzzedDataProvider& input) {
    std::error_code error;
    fs::remove_all(fuzz::scratchFolder() + "/Raw", error);
    const uint8_t shape = input.ConsumeIntegral<uint8_t>();
    Write(CTintpoolConfig::kPath, shape & 1 ? input.ConsumeRandomLengthString(2048) : MadeSettings(input));
    for (int k = 1; k <= kLevels; ++k) {
        if (shape & (2 << k)) continue;  // missing: every cell playable
        char name[32];
        std::snprintf(name, sizeof name, "Raw/Generic/tppuzl%03d.txt", k);
        Write(name, shape & 2 ? input.ConsumeRandomLengthString(1024) : MadeLevel(input));
    }
}

int SelectedCells(const CBoard& board) {
    int selected = 0;
    for (int i = 0; i < board.GetMaxGrid(); ++i)
        selected += board.GetBoardState()[i]->mActive == 1 && board.GetBoardState()[i]->mSelected == 1;
    return selected;
}

// The input's next move in the play state: the move a casual player would
// make, a colour button, or a touch on a cell; now and then a press while
// the board is still moving. Once the input is used up, the casual moves,
// so that levels are won as well as lost.
void Play(CTintpool& game, CasualPlayer& player, FuzzedDataProvider& input) {
    const bool playing = game.GetGameState() == CTintpool::STATE_PLAY;
    const uint8_t draw = input.remaining_bytes() > 0 ? input.ConsumeIntegral<uint8_t>() : 0;
    if (!playing && (input.remaining_bytes() == 0 || draw % 16 != 0)) return;
    const CBoard& board = game.Board();
    if (draw >> 6 == 3) {
        const std::vector<engine::Sprite*>& cells = game.GetCellSprites();
        const engine::Sprite* cell = cells.empty() ? nullptr : cells[static_cast<size_t>(draw) * 131 % cells.size()];
        if (!cell) return;
        engine::Touch touch;
        touch.location =
            cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition()) : cell->getPosition();
        game.HandleTouchOnGrid({&touch});
        return;
    }
    const int color = draw >> 6 == 2 ? 1 + draw % 6 : player.Choose(FloodModel::FromBoard(board));
    void (CTintpool::*const buttons[])() = {&CTintpool::ButtonClickedViolet, &CTintpool::ButtonClickedPink,
                                            &CTintpool::ButtonClickedOrange, &CTintpool::ButtonClickedBlue,
                                            &CTintpool::ButtonClickedGreen,  &CTintpool::ButtonClickedYellow};
    if (color >= 1 && color <= 6) (game.*buttons[color - 1])();
}

// One level from its deal to its pop-up request, checked frame by frame.
void PlayLevel(CTintpool& game, CasualPlayer& player, FuzzedDataProvider& input) {
    engine::Director* director = engine::Director::getInstance();
    const int completeBefore = gLevelCompleteRequests;
    const int requestsBefore = gLevelCompleteRequests + gGameOverRequests;
    const CBoard& board = game.Board();
    int selected = SelectedCells(board);
    int move = board.GetCurrentMove();
    bool over = board.CheckForGameOver() != 0;
    int ended = 0;  // the state the level ended in
    for (int frame = 0; frame < kFramesPerLevel; ++frame) {
        Play(game, player, input);
        director->mainLoop();
        const int nowSelected = SelectedCells(board);
        FUZZ_CHECK(nowSelected >= selected);
        FUZZ_CHECK(board.GetCurrentMove() == move || !over);
        FUZZ_CHECK(board.GetCurrentMove() <= board.GetMaxMove());
        selected = nowSelected;
        move = board.GetCurrentMove();
        over = board.CheckForGameOver() != 0;
        const int state = game.GetGameState();
        if (state == CTintpool::STATE_WON) FUZZ_CHECK(board.CheckForGameOver() == 1);
        if (state == CTintpool::STATE_LOST) FUZZ_CHECK(board.CheckForGameOver() == 2);
        if (state == CTintpool::STATE_WON || state == CTintpool::STATE_LOST) ended = state;
        if (gLevelCompleteRequests + gGameOverRequests > requestsBefore) break;
    }
    const int requests = gLevelCompleteRequests + gGameOverRequests - requestsBefore;
    FUZZ_CHECK(requests <= 1);
    if (requests == 1)
        FUZZ_CHECK(ended == (gLevelCompleteRequests > completeBefore ? CTintpool::STATE_WON : CTintpool::STATE_LOST));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpEngine();
    FuzzedDataProvider input(data, size);
    WriteContent(input);
    do_srand48(input.ConsumeIntegral<uint16_t>());

    // As the game world screen does, but with the layer alone on its scene.
    CTintpool* game = CTintpool::create();
    FUZZ_CHECK(game != nullptr);
    game->retain();
    CTintpool::mTintpoolGame = game;
    // The pop-ups are only counted: the game layer is what is played here.
    game->SetLevelEndCall([](CTintpool::LevelEnd end) {
        ++(end == CTintpool::LevelEnd::Won ? gLevelCompleteRequests : gGameOverRequests);
    });
    game->mPlacement.mPlayArea_x = 300;
    game->mPlacement.mPlayArea_y = 660;
    game->mPlacement.mCellWidth = 40;
    game->mPlacement.mCellHeight = 40;
    game->mPlacement.mHudPosition = engine::Vec2(1000, 600);
    game->mPlacement.mHudSize = engine::Size(200, 100);
    game->mPlacement.mScorePosition = engine::Vec2(1100, 400);
    game->mPlacement.mStepBonusPosition = engine::Vec2(1100, 350);
    game->mPlacement.mMovesLeftPosition = engine::Vec2(1100, 300);
    game->mPlacement.mBonusPosition = engine::Vec2(1100, 250);
    game->mPlacement.mLevelSignPosition = engine::Vec2(1100, 200);
    game->mPlacement.mMovesPosition = engine::Vec2(1100, 150);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(game);
    scene->schedule([game](float) { game->ProcessGameWorld(); }, "tick");
    engine::Director::getInstance()->runWithScene(scene);

    CasualPlayer player(1, 1);
    game->InitTintpool();
    PlayLevel(*game, player, input);
    // The next level, as the level-complete pop-up's button starts it.
    game->PlayNextPuzzle();
    PlayLevel(*game, player, input);

    game->removeFromParentAndCleanup(true);
    game->release();
    engine::Director::getInstance()->reset();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
