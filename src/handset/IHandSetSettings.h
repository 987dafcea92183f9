#pragma once

namespace jox {

// The configuration switch the handset start-up reads. The run-time
// configuration provides it once it exists; without one the handset is off.
class IHandSetSettings {
public:
    virtual ~IHandSetSettings() = default;
    virtual bool ifHandsetEnabled() const = 0;
};

}  // namespace jox
