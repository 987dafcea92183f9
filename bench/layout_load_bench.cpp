// Loading a layout of N entries onto a fresh running screen, texts each
// under a name of its own, or buttons each under a selector of its own (and
// each with a touch listener): the time should grow about linearly with N.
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

namespace {

using namespace engine;

const std::string kContent = std::string(TINTPOOL_FIXTURES) + "/JOXExtensions/JOXCommon";

class PlainScreen : public BaseScene {};

enum class Entries { Texts, Buttons };

std::string WriteLayout(int entries, Entries kind) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tintpool-layout-" + std::to_string(entries) + ".xml")).string();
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

void BM_LoadLayout(benchmark::State& state, Entries kind) {
    const int entries = static_cast<int>(state.range(0));
    setLogSink([](const LogLine&) {});
    FileUtils::shared().setSearchPaths({kContent});
    Director* director = Director::getInstance();
    director->reset();
    director->getOpenGLView()->setFrameSize(1280, 720);
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    const std::string layout = WriteLayout(entries, kind);
    size_t named = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scene* screen = MakeScreen<PlainScreen>();
        director->runWithScene(screen);
        director->mainLoop();
        auto* layer = static_cast<PlainScreen*>(screen->getChildByTag(SceneLayerTag));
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
    ->RangeMultiplier(2)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_LoadLayout, buttons, Entries::Buttons)
    ->RangeMultiplier(2)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
