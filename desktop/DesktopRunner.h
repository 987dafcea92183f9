#pragma once

#include <memory>

#include "desktop/InputScript.h"
#include "desktop/Monkey.h"
#include "desktop/RunnerOptions.h"
#include "desktop/SoakMeter.h"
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
    void play(const ScriptStep& step);
    void playHint(bool press);
    // The random player's input for the frame, less what would end the program.
    void playMonkey(unsigned frame);
    // After the frame: false once a rule of the game or a ceiling broke.
    bool watchMonkey(unsigned frame);
    void startMonkey(long frames);
    void printMonkeySummary(unsigned frames) const;
    // False, with a line, when the player won or lost fewer levels than asked.
    bool playedEnough() const;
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
    bool mHinting = false;  // a hinted press is down at mHintAt
    engine::Vec2 mHintAt;
    bool mTouching = false;
    bool mHostPointer = false;  // the press went to the host's own view
    bool mMinimised = false;
    bool mQuit = false;
    Renderer mRenderer = Renderer::Sdl;
    glcontext::OffscreenContext mOffscreenGl;
    std::unique_ptr<Monkey> mMonkey;
    std::unique_ptr<SoakMeter> mMeter;
    std::vector<ScriptStep> mMonkeySteps;
    MonkeyView mView;
};

}  // namespace desktop
