#pragma once

namespace jox {

// The configuration switches the start-up chain reads. The run-time
// configuration provides them once it exists.
class IScreenFlowSettings {
public:
    virtual ~IScreenFlowSettings() = default;
    virtual bool enableSplashScreen() const = 0;
    virtual bool enableGameLoadingScreen() const = 0;
};

}  // namespace jox
