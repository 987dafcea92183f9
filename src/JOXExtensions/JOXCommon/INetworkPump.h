#pragma once

// What the screens ask of the multiplayer client: whether its multiplayer
// flag is set, its per-frame pump and the application's deregistration.
// The client installs itself with BaseScene::SetNetworkPump; until then the
// screens skip both steps.
class INetworkPump {
public:
    virtual ~INetworkPump() = default;
    virtual bool IsMultiplayerEnabled() const = 0;
    virtual void Update() = 0;
    virtual void DeRegisterApp() = 0;
};
