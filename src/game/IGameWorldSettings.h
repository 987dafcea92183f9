#pragma once

namespace jox {

// What the game world screen reads from the run-time configuration. The
// configuration provides it once it exists; until then the scale is 1.
class IGameWorldSettings {
public:
    virtual ~IGameWorldSettings() = default;
    // The horizontal scale factor applied to the game layer.
    virtual float ScaleFactorX() const = 0;
};

}  // namespace jox
