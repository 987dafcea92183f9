#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "handset/HandSet.h"
#include "handset/HandSetStartup.h"
#include "handset/IHandSetSettings.h"
#include "handset/JOXKeyPadHelper.h"
#include "unit/engine/EngineTest.h"

namespace {

constexpr const char* kNotFound = "Did not find 'Raw/Generic/KeypadValues_JOX.xml'";

struct Handset : jox::IHandSetSettings {
    explicit Handset(bool on) : on(on) {}
    bool ifHandsetEnabled() const override { return on; }
    bool on;
};

// A folder of tests/fixtures/handset/keymaps as the only search path; maps
// count only where the resolved path holds "assets".
class KeyPadHelperTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mSavedPaths = engine::FileUtils::shared().getSearchPaths();
        if (std::string(TINTPOOL_FIXTURES).find("assets") != std::string::npos)
            GTEST_SKIP() << "the fixture path itself holds \"assets\"";
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
        JOXKeyPadHelper::keyValues.clear();
        HandSet::mEnabled = false;
    }
    void TearDown() override {
        JOXKeyPadHelper::keyValues.clear();
        HandSet::mEnabled = false;
        engine::setLogSink({});
        engine::FileUtils::shared().setSearchPaths(mSavedPaths);
        EngineTest::TearDown();
    }

    static void UseFolder(const std::string& folder) {
        engine::FileUtils::shared().setSearchPaths({std::string(TINTPOOL_FIXTURES) + "/handset/keymaps/" + folder});
    }
    static int Map(int raw) { return JOXKeyPadHelper::MapCorrespondingHandSetValues(raw); }
    bool Logged(const char* text) const {
        for (const std::string& line : mLog)
            if (line == text) return true;
        return false;
    }

    std::vector<std::string> mLog;

private:
    std::vector<std::string> mSavedPaths;
};

TEST_F(KeyPadHelperTest, TakesThePackagedAndroidMapThenTheJoxOne) {
    const struct {
        const char* folder;
        int yCode;    // the raw code of kTypeYClicked afterwards, -1 for no entry
        size_t keys;  // entries in the map afterwards
        bool notFound;
    } cases[] = {
        {"both/assets", 23, 16, false},  {"jox/assets", 1023, 16, false},
        {"nokeys/assets", -1, 0, false},  // a map without "KeyValues" empties the map
        {"unpackaged", 7, 1, true},       // outside the assets: the earlier map stays
        {"missing/assets", 7, 1, true},
    };
    for (const auto& c : cases) {
        JOXKeyPadHelper::keyValues = {{kTypeYClicked, 7}};
        mLog.clear();
        UseFolder(c.folder);
        JOXKeyPadHelper::ReadHandSetValues();
        auto y = JOXKeyPadHelper::keyValues.find(kTypeYClicked);
        EXPECT_EQ(y == JOXKeyPadHelper::keyValues.end() ? -1 : y->second, c.yCode) << c.folder;
        EXPECT_EQ(JOXKeyPadHelper::keyValues.size(), c.keys) << c.folder;
        EXPECT_EQ(Logged(kNotFound), c.notFound) << c.folder;
    }
}

TEST_F(KeyPadHelperTest, RawCodesMapToTheLowestLogicalKeyThatHasThem) {
    UseFolder("both/assets");
    JOXKeyPadHelper::ReadHandSetValues();
    EXPECT_EQ(JOXKeyPadHelper::keyValues.at(kTypeJoyXClicked), 0) << "a missing name reads 0";
    const struct {
        int raw;
        int key;
    } cases[] = {
        {21, kTypeLeftDpadClicked},
        {22, kTypeRightDpadClicked},
        {19, kTypeUpDpadClicked},
        {20, kTypeDownDpadClicked},
        {23, kTypeYClicked},
        {66, kTypeJoyYClicked},
        {111, kTypeKeyboardBackClicked},
        {96, kTypeAClicked},    // shared with kTypeJoyAClicked
        {0, kTypeJoyXClicked},  // the missing name's 0
        {1021, -1},             // the JOX map's codes are not loaded
        {-1, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Map(c.raw), c.key) << c.raw;
}

TEST_F(KeyPadHelperTest, AnEmptyMapMapsOnlyZero) {
    EXPECT_EQ(Map(19), -1);
    // Every key looked up counts as 0, and is kept so.
    EXPECT_EQ(Map(0), kTypeKeyboardBackClicked);
    EXPECT_EQ(JOXKeyPadHelper::keyValues.size(), 16u);
}

TEST_F(KeyPadHelperTest, StartUpReadsTheMapOnlyWithTheHandsetAndTranslatesEveryKey) {
    std::vector<std::pair<int, int>> received;
    engine::KeypadDispatcher::shared().addListener(
        {nullptr, {}, {}, [&](int code, int state) { received.emplace_back(code, state); }});
    UseFolder("both/assets");

    const Handset off(false);
    for (const jox::IHandSetSettings* settings :
         {static_cast<const jox::IHandSetSettings*>(nullptr), static_cast<const jox::IHandSetSettings*>(&off)}) {
        HandSet::mEnabled = true;
        JOXKeyPadHelper::keyValues.clear();
        received.clear();
        StartHandSet(settings);
        EXPECT_FALSE(HandSet::mEnabled);
        EXPECT_TRUE(JOXKeyPadHelper::keyValues.empty());
        engine::KeypadDispatcher::shared().dispatchKey(21, engine::kKeyStateReleased);
        EXPECT_EQ(received, (std::vector<std::pair<int, int>>{{-1, 1}}));
    }

    const Handset on(true);
    received.clear();
    StartHandSet(&on);
    EXPECT_TRUE(HandSet::mEnabled);
    engine::KeypadDispatcher::shared().dispatchKey(21, engine::kKeyStatePressed);
    engine::KeypadDispatcher::shared().dispatchKey(21, engine::kKeyStateReleased);
    engine::KeypadDispatcher::shared().dispatchKey(555, engine::kKeyStateReleased);
    EXPECT_EQ(received,
              (std::vector<std::pair<int, int>>{{kTypeLeftDpadClicked, 0}, {kTypeLeftDpadClicked, 1}, {-1, 1}}));
}

// The sample map fits the desktop runner's keys: arrows 19 to 22, Enter 23;
// no two keys share a code and none is left at 0.
TEST_F(KeyPadHelperTest, SampleKeyMapDrivesTheFocusFromTheDesktopKeys) {
    engine::FileUtils::shared().setSearchPaths({TINTPOOL_ASSETS});
    JOXKeyPadHelper::ReadHandSetValues();
    ASSERT_EQ(JOXKeyPadHelper::keyValues.size(), 16u);
    std::set<int> codes;
    for (const auto& entry : JOXKeyPadHelper::keyValues) codes.insert(entry.second);
    EXPECT_EQ(codes.size(), 16u);
    EXPECT_EQ(codes.count(0), 0u);
    EXPECT_EQ(codes.count(4), 0u) << "the back key has its own message";
    EXPECT_EQ(Map(19), kTypeUpDpadClicked);
    EXPECT_EQ(Map(20), kTypeDownDpadClicked);
    EXPECT_EQ(Map(21), kTypeLeftDpadClicked);
    EXPECT_EQ(Map(22), kTypeRightDpadClicked);
    EXPECT_EQ(Map(23), kTypeYClicked);
}

}  // namespace
