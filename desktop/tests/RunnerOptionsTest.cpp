#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "desktop/AssetRoot.h"
#include "desktop/RunnerOptions.h"

namespace desktop {
namespace {

bool parse(std::vector<std::string> args, RunnerOptions& options, std::string& error) {
    return parseOptions(args, options, error);
}

TEST(RunnerOptions, DefaultsToAWindowOf1280By720UntilClosed) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.demo) << "the game by default";
    EXPECT_FALSE(options.handset);
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_EQ(options.frames, -1);
    EXPECT_TRUE(options.screenshot.empty());
    EXPECT_EQ(options.renderer, Renderer::Gles2) << "drawn as on the seat";
    EXPECT_FALSE(options.rendererChosen);
    EXPECT_EQ(options.seed, -1) << "boards from the clock";
}

TEST(RunnerOptions, ReadsEveryOption) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse(
        {"--headless", "--frames", "300", "--screenshot", "out/shot.png", "--every", "60", "--size", "1024x768",
         "--assets", "/data/assets", "--script", "play.txt", "--demo", "--handset", "--renderer", "sdl", "--seed", "0"},
        options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 300);
    EXPECT_EQ(options.screenshot, "out/shot.png");
    EXPECT_EQ(options.every, 60);
    EXPECT_EQ(options.width, 1024);
    EXPECT_EQ(options.height, 768);
    EXPECT_EQ(options.assets, "/data/assets");
    EXPECT_EQ(options.script, "play.txt");
    EXPECT_TRUE(options.demo);
    EXPECT_TRUE(options.handset);
    EXPECT_EQ(options.renderer, Renderer::Sdl);
    EXPECT_TRUE(options.rendererChosen);
    EXPECT_EQ(options.seed, 0);

    ASSERT_TRUE(parse({"--renderer", "gles2"}, options, error));
    EXPECT_EQ(options.renderer, Renderer::Gles2);

    ASSERT_TRUE(parse({"--lobby", "127.0.0.1:6000", "--player", "Ann"}, options, error)) << error;
    EXPECT_EQ(options.lobby, "127.0.0.1:6000");
    EXPECT_EQ(options.player, "Ann");

    ASSERT_TRUE(parse({"--help"}, options, error));
    EXPECT_TRUE(options.help);
}

TEST(RunnerOptions, ReadsTheLanguageFolder) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--language", "de"}, options, error)) << error;
    EXPECT_EQ(options.language, "de");
}

TEST(RunnerOptions, ReadsTheRandomPlayerAndItsRecordingRenderer) {
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--renderer", "none", "--monkey", "7", "--frames", "100000", "--installation",
                       "AdsOn", "--installation", "Handset", "--min-won", "12", "--min-lost", "3"},
                      options, error))
        << error;
    EXPECT_EQ(options.renderer, Renderer::None);
    EXPECT_EQ(options.monkey, 7);
    EXPECT_EQ(options.minWon, 12);
    EXPECT_EQ(options.minLost, 3);
    EXPECT_EQ(options.frames, 100000);
    EXPECT_EQ(options.installations, (std::vector<std::string>{"AdsOn", "Handset"}));
    EXPECT_EQ(options.language, "") << "the locale's language unless asked";
    // In a window the player plays until the window closes.
    RunnerOptions windowed;
    ASSERT_TRUE(parse({"--monkey", "0"}, windowed, error)) << error;
    EXPECT_EQ(windowed.monkey, 0);
    EXPECT_EQ(RunnerOptions().monkey, -1) << "no player unless asked";
}

TEST(RunnerOptions, RejectsBadArgumentsNamingThem) {
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12abc"}, "12abc"},
        {{"--every", "0", "--screenshot", "a.png"}, "--every"},
        {{"--every", "10"}, "--every needs --screenshot"},
        {{"--size", "1280"}, "WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "0x720"},
        {{"--size", "x720"}, "x720"},
        {{"--size", "1280x"}, "1280x"},
        {{"--size", "99999x10"}, "99999x10"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--renderer", "vulkan"}, "gles2, sdl or none, not \"vulkan\""},
        {{"--renderer", "none"}, "--renderer none draws nothing"},
        {{"--headless", "--renderer", "none", "--screenshot", "a.png"}, "no --screenshot"},
        {{"--monkey", "-3"}, "--monkey wants a seed"},
        {{"--monkey", "1", "--headless"}, "--monkey headless wants --frames"},
        {{"--monkey", "1", "--script", "play.txt"}, "no --script, --demo or --lobby"},
        {{"--monkey", "1", "--demo"}, "no --script, --demo or --lobby"},
        {{"--monkey", "1", "--lobby", "127.0.0.1:6000"}, "no --script, --demo or --lobby"},
        {{"--min-won", "2"}, "--min-won and --min-lost need --monkey"},
        {{"--monkey", "1", "--frames", "9", "--headless", "--min-lost", "x"}, "--min-lost wants a whole number"},
        {{"--installation", "../secrets"}, "--installation wants a folder name"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--seed", "-1"}, "--seed wants"},
        {{"--lobby"}, "--lobby needs a value"},
        {{"--player", "Ann"}, "--player needs --lobby"},
        {{"--lobby", "localhost:6000"}, "localhost:6000"},
        {{"--lobby", "127.0.0.1"}, "HOST:PORT"},
        {{"--lobby", "127.0.0.1:0"}, "127.0.0.1:0"},
        {{"--lobby", "127.0.0.1:65536"}, "65536"},
        {{"--lobby", "127.0.0.256:6000"}, "256"},
        {{"--lobby", "127.0.0.1.5:6000"}, "127.0.0.1.5"},
        {{"--language", "DEU"}, "such as DE, not \"DEU\""},
        {{"--language"}, "--language needs a value"},
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"play.txt"}, "unknown argument"},
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(RunnerOptions, NumbersScreenshotsBeforeTheExtension) {
    EXPECT_EQ(numberedPath("shots/frame.png", 120), "shots/frame_0120.png");
    EXPECT_EQ(numberedPath("frame.png", 12345), "frame_12345.png");
    EXPECT_EQ(numberedPath("shots.d/frame", 7), "shots.d/frame_0007");
    EXPECT_EQ(numberedPath("shots/.png", 7), "shots/.png_0007");
}

TEST(RunnerOptions, HelpListsTheScriptCommandsAndKeys) {
    std::string text = usageText({{"Up", 19, 19}, {"0..9", 7, 16}});
    for (const char* expected :
         {"--headless", "--frames N", "--screenshot FILE", "--every K", "--size WxH", "--assets DIR", "--script FILE",
          "--renderer NAME", "--seed N", "--monkey SEED", "--installation NAME", "tap X Y", "wait N", "key CODE"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_NE(text.find("Up                 19\n"), std::string::npos);
    EXPECT_NE(text.find("0..9               7..16\n"), std::string::npos);
}

TEST(AssetRoot, FoundAboveTheProgramFirstThenAboveTheCurrentFolder) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(::testing::TempDir()) / ("asset-root-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "repo/assets");
    fs::create_directories(root / "repo/build/sdl/desktop");
    fs::create_directories(root / "other/assets");
    fs::create_directories(root / "other/deep/er");
    fs::create_directories(root / "lonely");
    std::ofstream(root / "repo/build/sdl/desktop/tintpool") << "";
    std::string repoAssets = fs::canonical(root / "repo/assets").string();
    std::string otherAssets = fs::canonical(root / "other/assets").string();

    EXPECT_EQ(findAssetRoot((root / "repo/build/sdl/desktop/tintpool").string(), (root / "other").string()),
              repoAssets);
    EXPECT_EQ(findAssetRoot((root / "lonely/tintpool").string(), (root / "other/deep/er").string()), otherAssets);
    fs::remove_all(root);
}

}  // namespace
}  // namespace desktop
