#pragma once

#include <memory>

namespace engine {
class Application;
}

namespace desktop {

class MonkeyWatch;

enum class PointerPhase { Down, Move, Up, Cancel };

// The program the runner plays: its application, and what it does when
// the window gains or loses focus. Minimising and restoring reach the
// application itself as entering the background and the foreground.
class RunnerProgram {
public:
    virtual ~RunnerProgram() = default;
    virtual engine::Application& application() = 0;
    virtual void onWindowFocusChanged(bool focused) = 0;
    // The host's own views over the game (view pixels): true when the
    // pointer pressed here belongs to one of them, which then gets the rest
    // of that press instead of the game.
    virtual bool onPointer(PointerPhase, float /*x*/, float /*y*/) { return false; }
    // Wheel notches, positive away from the user.
    virtual void onWheel(float /*x*/, float /*y*/, float /*notches*/) {}
    // A new drawing context of width x height pixels replaced a lost one.
    virtual void onDrawingContextRecreated(int width, int height) = 0;
    // The program's rules for the random player; null when it has none.
    virtual MonkeyWatch* watch() { return nullptr; }
};

struct RunnerOptions;

// The game, the multiplayer lobby (--lobby) and the engine demo.
std::unique_ptr<RunnerProgram> createGameHost(const RunnerOptions& options);
std::unique_ptr<RunnerProgram> createLobbyHost(const RunnerOptions& options);
std::unique_ptr<RunnerProgram> createDemoHost();

}  // namespace desktop
