#pragma once

#include "desktop/InputScript.h"
#include "desktop/RunnerOptions.h"

namespace desktop {

class DesktopHost;

// Opens the window or surface, launches the host's application and runs
// the frames, turning mouse, keys, window changes and the script into the
// engine's touches, keys and lifecycle calls.
class DesktopRunner {
public:
    DesktopRunner(const RunnerOptions& options, const InputScript& script, DesktopHost& host);
    // The process exit code.
    int run();

private:
    void handleWindowEvents();
    void playScript(unsigned frame);
    void touch(int phase, float x, float y);
    void minimise();
    void restore();
    bool screenshot(const std::string& path);

    const RunnerOptions& mOptions;
    const InputScript& mScript;
    DesktopHost& mHost;
    size_t mNextStep = 0;
    bool mTouching = false;
    bool mHostPointer = false;  // the press went to the host's own view
    bool mMinimised = false;
    bool mQuit = false;
};

}  // namespace desktop
