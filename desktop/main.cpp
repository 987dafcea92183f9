#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "desktop/AssetRoot.h"
#include "desktop/DesktopRunner.h"
#include "desktop/InputScript.h"
#include "desktop/RunnerOptions.h"
#include "desktop/RunnerProgram.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/io/FileUtils.h"
#include "handset/JOXKeyPadHelper.h"

namespace {

std::vector<desktop::KeyHelp> keyHelp() {
    std::vector<desktop::KeyHelp> keys;
    for (const engine::KeyBinding& binding : engine::SdlBackend::keyBindings())
        keys.push_back({binding.key, binding.firstCode, binding.lastCode});
    return keys;
}

bool readScript(const std::string& path, desktop::InputScript& script) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "tintpool: cannot read the script %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!desktop::parseScript(text.str(), script, error)) {
        std::fprintf(stderr, "tintpool: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::RunnerOptions options;
    std::string error;
    if (!desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tintpool: %s (try --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::usageText(keyHelp()).c_str(), stdout);
        return 0;
    }
    if (!options.assets.empty() && !desktop::isFolder(options.assets)) {
        // Without its content the game would run on, drawing nothing.
        std::fprintf(stderr, "tintpool: no asset folder at %s\n", options.assets.c_str());
        return 2;
    }
    if (!options.assets.empty() && !JOXKeyPadHelper::IsPackaged(options.assets))
        std::fprintf(stderr, "tintpool: %s has no \"assets\" in its path: the handset key map is not read\n",
                     options.assets.c_str());
    desktop::InputScript script;
    if (!options.script.empty() && !readScript(options.script, script)) return 2;
    if (options.assets.empty()) {
        char cwd[4096];
        options.assets = desktop::findAssetRoot(desktop::programPath(argv[0]), getcwd(cwd, sizeof cwd) ? cwd : "");
        if (options.assets.empty()) {
            std::fprintf(stderr, "tintpool: no assets folder found; pass --assets DIR\n");
            return 2;
        }
    }

    std::unique_ptr<desktop::RunnerProgram> host = options.demo             ? desktop::createDemoHost()
                                                   : !options.lobby.empty() ? desktop::createLobbyHost(options)
                                                                            : desktop::createGameHost(options);
    if (!options.language.empty()) {
        const int language = engine::FileUtils::languageCodeOf(options.language);
        if (language < 0) {
            std::fprintf(stderr, "tintpool: --language wants one of EN, ZH, FR, IT, DE, ES, RU, not \"%s\"\n",
                         options.language.c_str());
            return 2;
        }
        host->application().setCurrentLanguage(language);
    }
    desktop::DesktopRunner runner(options, script, *host);
    return runner.run();
}
