#pragma once

#include <string>
#include <vector>

#include "JOXExtensions/JOXCommon/ButtonSwitch.h"
#include "JOXExtensions/JOXCommon/ScreenFactory.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/io/Value.h"
#include "engine/ui/ControlButton.h"
#include "handset/NodeDictionary.h"
#include "net/transport/EPacketType.h"

namespace engine {
class Animation;
}
namespace layout {
struct Entry;
}
class INetworkPump;
class CPacket;
class CReceivedPacket;

// Tag of a layout button's icon sprite.
constexpr int ButtonIconTag = 2;

// Base of every screen's layer: builds the screen from its layout file,
// keeps the named layout nodes for the navigator and the handset, and
// defines the hooks through which the loader, the navigator and the network
// client reach a screen.
class BaseScene : public engine::Layer {
public:
    BaseScene();
    ~BaseScene() override;

    // Screens run this first, then load their layout.
    bool init() override;
    // Buttons the screen switched off itself come back on entering.
    void onEnter() override;
    void onExit() override;
    // Pumps the multiplayer client when it runs; screens that want the pump
    // call this from their own tick.
    void update(float dt) override;

    // Loader hooks, in the order the loader reaches them.
    virtual void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector);
    virtual void GetUIReference(engine::Node* node, const char* name);
    // A placeholder rectangle centred on (x, y); no node exists for it.
    virtual void GetUIReference(const char* name, float x, float y, float width, float height);
    virtual void OnXmlUILoaded();

    // Handset keys, logical codes (EKeyType), acting on release: the
    // direction keys move the hover, the Y keys press the hovered button.
    void keyClicked(int key, int pressed) override;

    virtual void cleanUpScene();

    // Network hooks; the multiplayer client calls them on the running
    // screen's layer. A ping failure reaches every screen on the stack.
    virtual bool VCanHandlePacket(CPacket* packet);
    virtual bool VHandleReceivedPacket(EPacketType type, CReceivedPacket* received, CPacket* packet);

    virtual void OnOrientationChanged();
    virtual void OnAdFailed();
    virtual void OnPingFailed();
    virtual void SetSceneOrientation(int orientation);

    // Layout loading.
    void loadPlist(const char* path, engine::Node* parent, bool replace);
    void loadPlistNodes(const engine::ValueMap& entries, engine::Node* parent, bool replace, float offsetX,
                        float offsetY);
    // A sprite, or a nine-slice sprite of width x height, from a frame name
    // with an optional mirroring suffix; null when the frame is missing.
    engine::Node* loadXmlCCSprite(const char* name, bool scale9, int width, int height);
    // The animation a ".anim" file describes, from the animation cache once
    // loaded; null when the file cannot be used.
    static engine::Animation* loadCCAnimationXml(const char* path);

    // Switches off the screen's enabled, visible layout buttons (cancelling
    // a press in progress) and remembers them; enableButtons switches those
    // on again.
    void disableButtons();
    void enableButtons();

    // The screen's tab file, read once right after its layout: tab numbers
    // into the buttons' focus records, and the hover onto its default button.
    void loadTabInfo(const char* path);

    // Button actions.
    void OnExitButtonClicked(engine::Ref* sender, engine::ControlEvent event);
    // The touched button takes the handset hover.
    void EnableHoverOnTouch(engine::Ref* sender, engine::ControlEvent event);

    // Null before the first layout load.
    NodeDictionary* GetButtonDict() const { return mButtonDict; }
    bool IsOrientationChanged() const { return mOrientationChanged; }

    // The multiplayer client, once it exists; null switches the pump and the
    // exit button's deregistration off.
    static void SetNetworkPump(INetworkPump* pump);
    static INetworkPump* GetNetworkPump();

    // The sound is muted (memory only).
    static bool m_mute;
    // The last orientation given to SetSceneOrientation.
    static int m_CurrentOrientation;

protected:
    // What a reloading load removes: buttons, sprites and text nodes.
    using NodeList = std::vector<engine::RefPtr<engine::Node>>;

    NodeList* mNodeList = nullptr;
    NodeDictionary* mButtonDict = nullptr;
    ButtonList mDisabledButtons;
    bool mOrientationChanged = false;

private:
    void removeNodesOfLastLoad();
    void loadEntry(int number, const layout::Entry& entry, const engine::ValueMap& raw, engine::Node* parent);
    void loadButton(const layout::Entry& entry, engine::Node* parent);
    void loadSprite(const layout::Entry& entry, engine::Node* parent);
    void loadText(int number, const layout::Entry& entry, engine::Node* parent);
    void loadAnimation(const layout::Entry& entry, engine::Node* parent);
    void loadScrollView(const layout::Entry& entry, engine::Node* parent);
    void loadGroup(const layout::Entry& entry, const engine::ValueMap& raw, engine::Node* parent);

    static INetworkPump* sNetworkPump;
};
