#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "game/CTintpool.h"
#include "game/board/BoardLog.h"
#include "harness/TintpoolProbe.h"

namespace {

// A game layer made over one fixture folder of tests/fixtures/game/levels,
// with every log line kept.
class TintpoolSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        mGame.reset();
        engine::setLogSink({});
        SetBoardLogSink(nullptr);
        engine::FileUtils::shared().setSearchPaths(mSavedPaths);
    }

    TintpoolProbe Make(const std::string& folder) {
        mSavedPaths = engine::FileUtils::shared().getSearchPaths();
        engine::FileUtils::shared().setSearchPaths({std::string(TINTPOOL_FIXTURES) + "/game/levels/" + folder});
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
        mGame.reset(new CTintpool());
        return TintpoolProbe(*mGame);
    }

    bool Logged(const std::string& part) const {
        for (const std::string& line : mLog)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // The layout as LoadLevelForGame leaves it, starting from all playable.
    std::vector<int16_t> Load(TintpoolProbe& game, int16_t puzzle) {
        const int16_t cells = game.mBoard->GetMaxGrid();
        for (int i = 0; i < cells; ++i) game.mLevelLayout[i] = 1;
        EXPECT_EQ(game.LoadLevelForGame(puzzle, cells, game.mLevelLayout), 1);
        return std::vector<int16_t>(game.mLevelLayout, game.mLevelLayout + cells);
    }

    struct Deleter {
        void operator()(CTintpool* game) const { game->release(); }
    };
    std::unique_ptr<CTintpool, Deleter> mGame;
    std::vector<std::string> mLog;
    std::vector<std::string> mSavedPaths;
};

TEST_F(TintpoolSettingsTest, ReadsTheBoardAndPlaysThePuzzlesInACycle) {
    TintpoolProbe game = Make("cycle");
    CBoard& board = *game.mBoard;
    EXPECT_EQ(board.GetMaxCol(), 10);  // NumberOfCol 0 keeps the default
    EXPECT_EQ(board.GetMaxRow(), 2);
    EXPECT_EQ(board.GetMinLock(), 1);
    EXPECT_EQ(board.GetMaxLock(), 2);
    EXPECT_EQ(board.GetMaxMove(), 18);
    EXPECT_EQ(board.GetColorRangeStartValue(), 1);
    EXPECT_EQ(board.GetColorRangeEndValue(), 6);
    EXPECT_EQ(game.mMaxLevels, 3);
    // "2" holds 0 and "3" is missing; the entry for 4 lies beyond MaxLevels.
    EXPECT_EQ(game.mLevels, (std::vector<int32_t>{4, 1, 1}));
    EXPECT_EQ(game.mPuzzleOrder, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(game.mPuzzleIndex, -1);
    EXPECT_EQ(game.mCurrentPuzzle, 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(game.mLevelLayout[i], 1);

    std::vector<int32_t> played;
    for (int k = 0; k < 7; ++k) {
        game.GeneratePuzzleNumber();
        played.push_back(game.mCurrentPuzzle);
    }
    EXPECT_EQ(played, (std::vector<int32_t>{1, 2, 3, 1, 2, 3, 1}));
}

TEST_F(TintpoolSettingsTest, LevelFilesAreNamedAfterThePuzzleNumber) {
    TintpoolProbe game = Make("cycle");
    std::vector<int16_t> seven(20, 1), twelve(20, 1);
    seven[0] = 0;
    twelve[19] = 0;
    EXPECT_EQ(Load(game, 7), seven);
    EXPECT_EQ(Load(game, 12), twelve);
    // No file for puzzle 1: every cell stays playable.
    EXPECT_EQ(Load(game, 1), std::vector<int16_t>(20, 1));
    EXPECT_TRUE(Logged("tppuzl001.txt missing"));
    EXPECT_TRUE(Logged("0 1 1 1 1 1 1 1 1 1 \n 1 1 1 1 1 1 1 1 1 1 \n "));
}

TEST_F(TintpoolSettingsTest, ThreePlayableCellsAndAHoleOnATwoByTwoBoard) {
    TintpoolProbe game = Make("small");
    EXPECT_EQ(game.mBoard->GetMaxGrid(), 4);
    EXPECT_EQ(Load(game, 1), (std::vector<int16_t>{1, 1, 1, 0}));
    game.mBoard->InitLevel(game.mLevelLayout);
    EXPECT_EQ(game.mBoard->GetBoardState()[3]->mActive, 0);
}

// A file beyond 999 bytes is read whole: its last value, past byte 2000,
// still reaches the last cell.
TEST_F(TintpoolSettingsTest, ALevelFileLongerThan999BytesIsReadWhole) {
    TintpoolProbe game = Make("large");
    ASSERT_EQ(game.mBoard->GetMaxGrid(), 1000);
    std::vector<int16_t> expected(1000, 1);
    expected[999] = 0;
    EXPECT_EQ(Load(game, 1), expected);
    EXPECT_TRUE(Logged("tppuzl001.txt holds 2025 bytes"));
}

struct MissingCase {
    const char* folder;
    int32_t maxLevels;
    std::vector<int32_t> levels;
    int16_t rows, maxMoves;
    const char* logged;
};

// Missing parts of the settings file: defaults kept, and a line that says so.
const MissingCase kMissingCases[] = {
    {"nogeneral", 0, {}, 10, 10, "no \"General\" dictionary"},
    {"nolevels", 2, {1, 1}, 10, 10, "no \"Levels\" dictionary"},
    // Non-numbers read as 0 ("7x" as 7, as atoi would); a negative count plays without files.
    {"negative", 0, {}, 7, 10, "MaxLevels -3 is negative"},
    {"absent", 0, {}, 10, 10, "tpconfig.xml missing or empty"},
};

class TintpoolMissingSettingsTest : public TintpoolSettingsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(TintpoolMissingSettingsTest, KeepsTheDefaults) {
    const MissingCase& c = GetParam();
    TintpoolProbe game = Make(c.folder);
    EXPECT_EQ(game.mMaxLevels, c.maxLevels);
    EXPECT_EQ(game.mLevels, c.levels);
    EXPECT_EQ(game.mPuzzleOrder.size(), static_cast<size_t>(c.maxLevels));
    EXPECT_EQ(game.mBoard->GetMaxRow(), c.rows);
    EXPECT_EQ(game.mBoard->GetMaxCol(), 10);
    EXPECT_EQ(game.mBoard->GetMaxMove(), c.maxMoves);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    game.GeneratePuzzleNumber();
    EXPECT_EQ(game.mCurrentPuzzle, c.maxLevels ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, TintpoolMissingSettingsTest, ::testing::ValuesIn(kMissingCases),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
