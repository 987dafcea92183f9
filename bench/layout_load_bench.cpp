// Loading a layout of N entries onto a fresh running screen, texts each
// under a name of its own, or buttons each under a selector of its own (and
// each with a touch listener): the time should grow about linearly with N.
// The same for loading the layout again onto the screen that holds it,
// every entry replacing its namesake.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/JOXCommon/ScreenFactory.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "support/Growth.h"

namespace {

using namespace engine;

const std::string kContent = std::string(TINTPOOL_FIXTURES) + "/JOXExtensions/JOXCommon";

class PlainScreen : public BaseScene {};

enum class Entries { Texts, Buttons };

std::string WriteLayout(int entries, Entries kind) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tintpool-layout-" + std::to_string(entries) + ".xml")).string();
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>PlistFiles</key><dict><key>ui</key><string>Sprites/ui.plist</string></dict>"
           "<key>CCNodes</key><dict>\n";
    for (int i = 1; i <= entries; ++i) {
        out << "<key>" << i << "</key><dict><key>type</key>";
        if (kind == Entries::Buttons)
            out << "<string>CCControlButton</string><key>name</key><string>btnplay_n</string><key>selector</key>"
                << "<string>btn" << i << "</string>";
        else
            out << "<string>CCText</string><key>name</key><string>StrTitle</string><key>CCTextName</key>"
                << "<string>text" << i << "</string>";
        out << "<key>x</key><integer>" << i % 1280 << "</integer><key>y</key><integer>10</integer></dict>\n";
    }
    out << "</dict></dict></plist>\n";
    return path;
}

Director* SetUpDirector() {
    setLogSink([](const LogLine&) {});
    FileUtils::shared().setSearchPaths({kContent});
    Director* director = Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1280, 720);
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    return director;
}

PlainScreen* RunPlainScreen(Director* director) {
    Scene* screen = MakeScreen<PlainScreen>();
    director->runWithScene(screen);
    director->mainLoop();
    return static_cast<PlainScreen*>(screen->getChildByTag(SceneLayerTag));
}

void BM_LoadLayout(benchmark::State& state, Entries kind) {
    const int entries = static_cast<int>(state.range(0));
    Director* director = SetUpDirector();
    const std::string layout = WriteLayout(entries, kind);
    size_t named = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlainScreen* layer = RunPlainScreen(director);
        state.ResumeTiming();
        layer->loadPlist(layout.c_str(), layer, true);
        state.PauseTiming();
        named = layer->GetButtonDict()->size();
        director->reset();
        AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["named nodes"] = static_cast<double>(named);
    state.SetComplexityN(entries);
    std::filesystem::remove(layout);
    setLogSink({});
}
BENCHMARK_CAPTURE(BM_LoadLayout, texts, Entries::Texts)
    ->RangeMultiplier(2)
    ->Range(1250, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_LoadLayout, buttons, Entries::Buttons)
    ->RangeMultiplier(2)
    ->Range(1250, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ReloadGrowth(benchmark::State& state, Entries kind) {
    Director* director = SetUpDirector();
    bench::measureGrowth(state, 2500, 10000, [&](long entries, bench::Stopwatch& watch) {
        const std::string layout = WriteLayout(static_cast<int>(entries), kind);
        PlainScreen* layer = RunPlainScreen(director);
        layer->loadPlist(layout.c_str(), layer, true);
        watch.start();
        layer->loadPlist(layout.c_str(), layer, true);
        watch.stop();
        director->reset();
        AutoreleasePool::shared().drain();
        std::filesystem::remove(layout);
    });
    setLogSink({});
}
BENCHMARK_CAPTURE(BM_ReloadGrowth, texts, Entries::Texts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_ReloadGrowth, buttons, Entries::Buttons)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
