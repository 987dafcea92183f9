#pragma once

#include <memory>

namespace engine {
class Application;
}

namespace desktop {

// The program the runner plays: its application, and what it does when
// the window gains or loses focus. Minimising and restoring reach the
// application itself as entering the background and the foreground.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    virtual engine::Application& application() = 0;
    virtual void onWindowFocusChanged(bool focused) = 0;
};

struct RunnerOptions;

// The game, the multiplayer lobby (--lobby) and the engine demo.
std::unique_ptr<DesktopHost> createGameHost(const RunnerOptions& options);
std::unique_ptr<DesktopHost> createLobbyHost(const RunnerOptions& options);
std::unique_ptr<DesktopHost> createDemoHost();

}  // namespace desktop
