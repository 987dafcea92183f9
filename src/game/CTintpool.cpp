#include "game/CTintpool.h"

#include <ctime>

#include "engine/core/Log.h"
#include "game/board/BoardLog.h"
#include "game/board/BoardRandom.h"

namespace {

void BoardLogToEngine(const char* line) {
    engine::logPrint(engine::LogPriority::Debug, "CBoard", "%s", line);
}

}  // namespace

CTintpool* CTintpool::create() { return engine::createAutoreleased<CTintpool>(); }

CTintpool::CTintpool() {
    engine::logPrint(engine::LogPriority::Debug, "Tintpool", "create tintpool");
    do_srand48(static_cast<long>(time(nullptr)));
    SetBoardLogSink(BoardLogToEngine);

    mBoard = new CBoard();
    ReadConfigFile();

    mPuzzleOrder.resize(mMaxLevels);
    for (int32_t k = 0; k < mMaxLevels; ++k) mPuzzleOrder[k] = k + 1;
    mPuzzleIndex = -1;
    const int32_t cells = mBoard->GetMaxGrid();
    mLevelLayout = new int16_t[cells];
    for (int32_t i = 0; i < cells; ++i) mLevelLayout[i] = 1;
}

CTintpool::~CTintpool() {
    delete[] mLevelLayout;
    delete mBoard;
}

bool CTintpool::init() { return engine::Layer::init(); }
