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

// Made by the program linked into the runner.
std::unique_ptr<DesktopHost> createDesktopHost();

}  // namespace desktop
