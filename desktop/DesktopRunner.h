#pragma once

#include "desktop/InputScript.h"
#include "desktop/RunnerOptions.h"
#include "engine/core/Types.h"
#include "glcontext/OffscreenContext.h"

namespace desktop {

class RunnerProgram;

// Opens the window or surface, launches the host's application and runs
// the frames, turning mouse, keys, window changes and the script into the
// engine's touches, keys and lifecycle calls.
class DesktopRunner {
public:
    DesktopRunner(const RunnerOptions& options, const InputScript& script, RunnerProgram& host);
    // The process exit code.
    int run();

private:
    // The window or off-screen target for the renderer asked for (or SDL's,
    // when GL was not asked for by name and cannot be had); false when
    // there is none.
    bool openSurface();
    bool openGles2();
    void closeSurface();
    engine::Size surfaceSize() const;
    void handleWindowEvents();
    void playScript(unsigned frame);
    void touch(int phase, float x, float y);
    void minimise();
    // Loses the drawing context and makes a new one, as the seat may.
    void loseContext();
    void restore();
    bool screenshot(const std::string& path);

    const RunnerOptions& mOptions;
    const InputScript& mScript;
    RunnerProgram& mHost;
    size_t mNextStep = 0;
    bool mTouching = false;
    bool mHostPointer = false;  // the press went to the host's own view
    bool mMinimised = false;
    bool mQuit = false;
    Renderer mRenderer = Renderer::Sdl;
    glcontext::OffscreenContext mOffscreenGl;
};

}  // namespace desktop
