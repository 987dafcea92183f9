// Cost of the game layer's busiest frame (a move that floods most of the
// board and redraws all of it) and of a whole level played headless, with
// the heap allocations they make once the layer is built; and the memory
// one layer holds on the largest board.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/CTintpool.h"
#include "game/board/BoardRandom.h"
#include "harness/TintpoolProbe.h"

#include "support/AllocationCounter.h"
#include "support/Growth.h"
#include "support/ThreadClock.h"

using bench::gAllocations;

namespace {

using namespace engine;
using benchmark::Counter;

const std::string kContent = std::string(TINTPOOL_FIXTURES) + "/game/layer";

// The layer on a running scene whose tick drives it, on the default
// 10 x 10 board (the content folder has no settings file), or on the board
// of the settings in the named folder below it (or at that full path).
CTintpool* BuildLayer(const std::string& settings = std::string()) {
    Director* director = Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1280, 720);
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    setLogSink([](const LogLine&) {});
    FileUtils::shared().setSearchPaths({kContent});
    if (!settings.empty()) FileUtils::shared().addSearchPath(settings[0] == '/' ? settings : kContent + "/" + settings);
    SpriteFrameCache::shared().addSpriteFramesWithFile("Sprites/layer.plist");
    for (const auto& file : std::filesystem::directory_iterator(kContent + "/Sprites/Animation/Cached"))
        BaseScene::loadCCAnimationXml(("Sprites/Animation/Cached/" + file.path().filename().string()).c_str());

    CTintpool* layer = CTintpool::create();
    layer->mPlacement.mPlayArea_x = 100;
    layer->mPlacement.mPlayArea_y = 650;
    layer->mPlacement.mCellWidth = 60;
    layer->mPlacement.mCellHeight = 60;
    Scene* scene = Scene::create();
    scene->addChild(layer, 6);
    scene->schedule([layer](float) { layer->ProcessGameWorld(); }, "tick");
    director->runWithScene(scene);
    return layer;
}

void Finish() {
    Director::getInstance()->reset();
    HeadlessBackend::shared().clearRecords();
    setLogSink({});
}

bool RunUntil(CTintpool* layer, int state, int limit) {
    for (int i = 0; i < limit && layer->GetGameState() != state; ++i) Director::getInstance()->mainLoop();
    return layer->GetGameState() == state;
}

// Every cell but the start cell in colour 2, no special cell: a move in 2
// floods the whole board.
void PaintFloodBoard(CTintpool* layer) {
    CBoard* board = TintpoolProbe(*layer).mBoard;
    CBoardData** cells = board->GetBoardState();
    const int16_t start = board->GetStartSelectedGrid();
    for (int i = 0; i < board->GetMaxGrid(); ++i) {
        cells[i]->mColor = i == start ? 1 : 2;
        cells[i]->mSelected = i == start ? 1 : 0;
        cells[i]->mSpecialType = SPECIAL_NONE;
    }
}

void BM_BusiestFrame(benchmark::State& state) {
    CTintpool* layer = BuildLayer();
    do_srand48(1);
    layer->InitTintpool();
    if (!RunUntil(layer, CTintpool::STATE_PLAY, 1000)) {
        state.SkipWithError("the level never reached play");
        return;
    }
    // One flood first, so every region cell's effect runs as in a game.
    PaintFloodBoard(layer);
    TintpoolProbe(*layer).mCurrentColor = 2;
    Director::getInstance()->mainLoop();
    HeadlessBackend::shared().clearRecords();

    long allocations = 0;
    long cellsAbsorbed = 0;
    TintpoolProbe inside(*layer);
    for (auto _ : state) {
        // Not timed: the same board again, in the play state.
        inside.mBoard->InitLevel(inside.mLevelLayout);
        PaintFloodBoard(layer);
        inside.mGameState = CTintpool::STATE_PLAY;
        TintpoolProbe::sCaptureSoundIndex = 0;
        // The score from nought again: left to add up, it lengthens the
        // score label every few iterations (and overflows in long runs).
        inside.mScore = 0;
        inside.DisplayScore();
        inside.mCurrentColor = 2;
        HeadlessBackend::shared().clearRecords();

        const long before = gAllocations;
        const auto begin = std::chrono::steady_clock::now();
        Director::getInstance()->mainLoop();
        const auto end = std::chrono::steady_clock::now();
        allocations += gAllocations - before;
        cellsAbsorbed += layer->Board().GetCurrentSelections();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    state.counters["allocs/frame"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["cells/move"] = Counter(static_cast<double>(cellsAbsorbed), Counter::kAvgIterations);
    // The frame's first capture sound, played through the audio engine.
    state.counters["sounds/frame"] = static_cast<double>(HeadlessBackend::shared().soundEvents().size());
    Finish();
}
BENCHMARK(BM_BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole level from the deal to its end, the player taking the colour of
// the first free cell next to the region each turn.
int16_t NextColor(CTintpool* layer) {
    const CBoard& board = layer->Board();
    const CBoardData* const* cells = board.GetBoardState();
    const int cols = board.GetMaxCol();
    for (int i = 0; i < board.GetMaxGrid(); ++i) {
        const CBoardData* cell = cells[i];
        if (cell->mActive != 1 || cell->mSelected == 1 || cell->mSpecialType == SPECIAL_LOCK) continue;
        const bool nextToRegion = (i % cols != 0 && cells[i - 1]->mSelected == 1) ||
                                  (i % cols != cols - 1 && cells[i + 1]->mSelected == 1) ||
                                  (i >= cols && cells[i - cols]->mSelected == 1) ||
                                  (i + cols < board.GetMaxGrid() && cells[i + cols]->mSelected == 1);
        if (nextToRegion) return cell->mColor;
    }
    return board.GetTargetColor();
}

void BM_WholeLevel(benchmark::State& state) {
    CTintpool* layer = BuildLayer();
    long frames = 0;
    long allocations = 0;
    long sounds = 0;
    long seed = 1;
    for (auto _ : state) {
        do_srand48(seed++);
        const long before = gAllocations;
        layer->InitTintpool();
        while (layer->GetGameState() != CTintpool::STATE_LOST && layer->GetGameState() != CTintpool::STATE_WON) {
            if (layer->GetGameState() == CTintpool::STATE_PLAY) {
                switch (NextColor(layer)) {
                    case COLOR_VIOLET: layer->ButtonClickedViolet(); break;
                    case COLOR_PINK: layer->ButtonClickedPink(); break;
                    case COLOR_ORANGE: layer->ButtonClickedOrange(); break;
                    case COLOR_BLUE: layer->ButtonClickedBlue(); break;
                    case COLOR_GREEN: layer->ButtonClickedGreen(); break;
                    default: layer->ButtonClickedYellow(); break;
                }
            }
            Director::getInstance()->mainLoop();
            ++frames;
        }
        allocations += gAllocations - before;
        sounds += static_cast<long>(HeadlessBackend::shared().soundEvents().size());
        HeadlessBackend::shared().clearRecords();
    }
    state.counters["frames/level"] = Counter(static_cast<double>(frames), Counter::kAvgIterations);
    state.counters["allocs/level"] = Counter(static_cast<double>(allocations), Counter::kAvgIterations);
    state.counters["sounds/level"] = Counter(static_cast<double>(sounds), Counter::kAvgIterations);
    Finish();
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMicrosecond);

// A folder of settings for a square board of the given side.
std::string SquareBoardSettings(int side) {
    const std::string folder = "/tmp/tintpool-bench-board-" + std::to_string(side);
    std::filesystem::create_directories(folder + "/Raw/Generic");
    std::ofstream out(folder + "/Raw/Generic/tpconfig.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>General</key><dict>"
        << "<key>NumberOfCol</key><integer>" << side << "</integer><key>NumberOfRow</key><integer>" << side
        << "</integer><key>MinNumberOfLocks</key><integer>1</integer><key>MaxNumberOfLocks</key><integer>3</integer>"
        << "<key>MaxMovesForWin</key><integer>200</integer><key>MaxLevels</key><integer>0</integer></dict></dict></"
           "plist>\n";
    return folder;
}

// The processor time of every frame of a level on a square board: from the deal
// through its shake and reveal to play, then `moves` moves of the player
// above, each with the frames until play again.
std::vector<double> LevelFrameTimes(int side, int moves) {
    CTintpool* layer = BuildLayer(SquareBoardSettings(side));
    do_srand48(1);
    layer->InitTintpool();
    std::vector<double> frames;
    const auto frame = [&] {
        const double begin = bench::threadSeconds();
        Director::getInstance()->mainLoop();
        frames.push_back(bench::threadSeconds() - begin);
        HeadlessBackend::shared().clearRecords();
    };
    for (int i = 0; i < 100000 && layer->GetGameState() != CTintpool::STATE_PLAY; ++i) frame();
    for (int move = 0; move < moves && layer->GetGameState() == CTintpool::STATE_PLAY; ++move) {
        TintpoolProbe(*layer).mCurrentColor = NextColor(layer);
        frame();
        for (int i = 0; i < 100000 && layer->GetGameState() != CTintpool::STATE_PLAY &&
                        layer->GetGameState() != CTintpool::STATE_WON && layer->GetGameState() != CTintpool::STATE_LOST;
             ++i)
            frame();
    }
    Finish();
    return frames;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// Every frame of the largest board's level (181 x 181): the deal and three
// moves. The benchmark's time is the worst frame.
void BM_LargestBoardFrames(benchmark::State& state) {
    std::vector<double> all;
    for (auto _ : state) {
        const std::vector<double> frames = LevelFrameTimes(181, 3);
        state.SetIterationTime(*std::max_element(frames.begin(), frames.end()));
        all.insert(all.end(), frames.begin(), frames.end());
    }
    state.counters["frames"] = static_cast<double>(all.size());
    state.counters["median_ms"] = Percentile(all, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(all, 0.99) * 1e3;
    state.counters["worst_ms"] = Percentile(all, 1.0) * 1e3;
}
BENCHMARK(BM_LargestBoardFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The worst frame of a level (deal and three moves) on a 90 x 90 board
// and on the largest, 181 x 181.
void BM_LevelFrameGrowth(benchmark::State& state) {
    bench::measureGrowth(state, 90 * 90, 181 * 181, [](long cells, bench::Stopwatch& watch) {
        const std::vector<double> frames = LevelFrameTimes(cells == 90 * 90 ? 90 : 181, 3);
        // The stopwatch holds the worst frame alone.
        const double worst = *std::max_element(frames.begin(), frames.end());
        watch.addSeconds(worst);
    });
}
BENCHMARK(BM_LevelFrameGrowth)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap one game layer holds on the largest board (181 x 181): built and
// dealt; then through the deal's shake and reveal to play, and past a move
// that floods the whole board, when every cell has run an animation and
// every cell's effect runs at once.
void BM_LargestBoardMemory(benchmark::State& state) {
    double dealt = 0, played = 0, cells = 0;
    for (auto _ : state) {
        // The headless backend keeps the quads of the frame drawn and of the
        // one before for tests to read (two lists of equal capacity), and
        // keeps their buffers from one run to the next; the layer does not
        // hold them, and a device's backend keeps none. Only what they grow
        // by in this run counts against the layer.
        const auto recorded = [] {
            return static_cast<double>(2 * HeadlessBackend::shared().lastFrame().capacity() * sizeof(QuadCommand));
        };
        const double before = static_cast<double>(HeapInUse()) - recorded();
        CTintpool* layer = BuildLayer("largest");
        layer->retain();
        do_srand48(1);
        layer->InitTintpool();
        cells = static_cast<size_t>(layer->Board().GetMaxGrid());
        dealt = static_cast<double>(HeapInUse()) - recorded() - before;
        if (!RunUntil(layer, CTintpool::STATE_PLAY, 100000)) {
            state.SkipWithError("the level never reached play");
            return;
        }
        PaintFloodBoard(layer);
        TintpoolProbe(*layer).mCurrentColor = 2;
        Director::getInstance()->mainLoop();
        played = static_cast<double>(HeapInUse()) - recorded() - before;
        Finish();
        layer->release();
    }
    state.counters["cells"] = cells;
    state.counters["MB dealt"] = dealt / 1e6;
    state.counters["bytes/cell dealt"] = dealt / cells;
    state.counters["MB played"] = played / 1e6;
    state.counters["bytes/cell played"] = played / cells;
}
BENCHMARK(BM_LargestBoardMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
