#include "JOXExtensions/JOXCommon/BaseScene.h"

#include "JOXExtensions/JOXCommon/ButtonSwitch.h"
#include "JOXExtensions/JOXCommon/INetworkPump.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

bool BaseScene::m_mute = false;
int BaseScene::m_CurrentOrientation = 0;
INetworkPump* BaseScene::sNetworkPump = nullptr;

BaseScene::BaseScene() = default;

BaseScene::~BaseScene() {
    delete mButtonDict;
    delete mNodeList;
}

bool BaseScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    delete mNodeList;
    mNodeList = nullptr;
    delete mButtonDict;
    mButtonDict = nullptr;
    mOrientationChanged = false;
    return true;
}

void BaseScene::onEnter() {
    engine::Layer::onEnter();
    enableButtons();
}

void BaseScene::onExit() { engine::Layer::onExit(); }

void BaseScene::update(float) {
    if (sNetworkPump && sNetworkPump->IsMultiplayerEnabled()) sNetworkPump->Update();
}

void BaseScene::SetCCControlButtonSelector(engine::ControlButton*, const char*) {}
void BaseScene::GetUIReference(engine::Node*, const char*) {}
void BaseScene::GetUIReference(const char*, float, float, float, float) {}
void BaseScene::OnXmlUILoaded() {}

void BaseScene::cleanUpScene() {
    removeAllChildrenWithCleanup(true);
    setKeypadEnabled(false);
    setTouchEnabled(false);
}

bool BaseScene::VCanHandlePacket(CPacket*) { return false; }

bool BaseScene::VHandleReceivedPacket(EPacketType type, CReceivedPacket*, CPacket*) {
    if (type != PACKET_TYPE_PING_FAILED) return false;
    // Held while the screens react, since one may change the stack.
    std::vector<engine::RefPtr<engine::Scene>> screens;
    for (engine::Scene* screen : engine::Director::getInstance()->getScenesStack()) {
        if (!screen) break;
        screens.emplace_back(screen);
    }
    for (const auto& screen : screens)
        if (auto* layer = dynamic_cast<BaseScene*>(screen->getChildByTag(SceneLayerTag))) layer->OnPingFailed();
    return false;
}

void BaseScene::OnOrientationChanged() { mOrientationChanged = false; }
void BaseScene::OnAdFailed() {}
void BaseScene::OnPingFailed() {}

void BaseScene::SetSceneOrientation(int orientation) {
    if (orientation == m_CurrentOrientation) return;
    m_CurrentOrientation = orientation;
    mOrientationChanged = true;
}

void BaseScene::disableButtons() { SwitchOffLayoutButtons(mButtonDict, mDisabledButtons); }

void BaseScene::enableButtons() { SwitchOnButtons(mDisabledButtons); }

void BaseScene::OnExitButtonClicked(engine::Ref*, engine::ControlEvent) {
    if (sNetworkPump && sNetworkPump->IsMultiplayerEnabled()) sNetworkPump->DeRegisterApp();
    engine::Director::getInstance()->end();
}

void BaseScene::SetNetworkPump(INetworkPump* pump) { sNetworkPump = pump; }
INetworkPump* BaseScene::GetNetworkPump() { return sNetworkPump; }
