#pragma once

#include <string>

namespace jox {

// Starts the advertising SDK the configuration names ("MopUb" or "AdMob")
// at start-up; the advertising bridge provides it.
class IAdsRegistrar {
public:
    virtual ~IAdsRegistrar() = default;
    virtual void registerAds(const std::string& sdk) = 0;
};

}  // namespace jox
