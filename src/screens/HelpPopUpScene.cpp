#include "screens/HelpPopUpScene.h"

#include <cstdio>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
#include "handset/HandSet.h"
#include "host/HostInbox.h"
#include "host/WebViewInterface.h"
#include "navigation/ScreenFlowHandler.h"
#include "navigation/ScreenRegistry.h"
#include "screens/IMenuSettings.h"
#include "screens/MenuScreenKit.h"

namespace {

constexpr const char* kTag = "HelpPopUpScene";
constexpr const char* kVersionFont = "Arial";
constexpr float kVersionFontSize = 20;

jox::ScreenFlowHandler* navigator() { return jox::ScreenFlowHandler::sharedScreenFlowHandler(); }
WebViewInterface* webView() { return WebViewInterface::sharedWebViewInterface(); }

}  // namespace

engine::Point HelpPopUpScene::mViewPoint;
engine::Size HelpPopUpScene::mViewSize;
int HelpPopUpScene::sReportsOwed = 0;

void HelpPopUpScene::Register(jox::ScreenRegistry& registry) {
    registry.Register(jox::ScreenKind::HelpPopUp, jox::ScreenEntryFor<HelpPopUpScene>());
}

bool HelpPopUpScene::init() {
    if (!BaseScene::init()) return false;
    // Nothing may be pressed before the page is there to scroll or leave.
    setKeypadEnabled(false);
    loadPlist(kLayoutFile, this, true);
    loadTabInfo(kTabFile);
    CheckScrollButtonVisibility();
    return true;
}

void HelpPopUpScene::OnOrientationChanged() { loadPlist(kLayoutFile, this, true); }

void HelpPopUpScene::onEnter() {
    BaseScene::onEnter();
    // The layer's touch switch does not reach its buttons.
    disableButtons();
    mHelpReadySeen = host::sharedHostInbox()->helpInitializedCount();
    scheduleUpdate();
    const std::string address = PageAddress(HandSet::mEnabled, jox::menusettings::ResourceFolder(),
                                            engine::FileUtils::shared().getLanguagePrefix());
    if (address.empty()) {
        engine::logPrint(engine::LogPriority::Error, kTag, "help page address too long; no help shown");
        return;
    }
    webView()->initWebView(static_cast<int>(mViewPoint.x), static_cast<int>(mViewPoint.y),
                           static_cast<int>(mViewSize.width), static_cast<int>(mViewSize.height), address.c_str());
    mPageAsked = true;
}

void HelpPopUpScene::onExit() {
    if (mPageAsked && !TakeReadyReports()) ++sReportsOwed;
    BaseScene::onExit();
}

bool HelpPopUpScene::TakeReadyReports() {
    const int ready = host::sharedHostInbox()->helpInitializedCount();
    for (; mHelpReadySeen < ready && !mPageReady; ++mHelpReadySeen) {
        if (sReportsOwed > 0)
            --sReportsOwed;
        else
            mPageReady = true;
    }
    mHelpReadySeen = ready;
    return mPageReady;
}

void HelpPopUpScene::update(float dt) {
    BaseScene::update(dt);
    // The host may report from its own thread; the screens are only touched
    // here, on the frame tick.
    if (mPageReady) return;
    if (mPageAsked && TakeReadyReports()) {
        OnHelpInitialized();
        return;
    }
    if (mTakingInput) return;
    // No page asked for will never be reported: nothing to wait for.
    if (!mPageAsked) return TakeInput();
    if (++mFramesWaited < kPageWaitFrames) return;
    engine::logPrint(engine::LogPriority::Warn, kTag,
                     "the help page was not reported ready in %u frames; its buttons work all the same",
                     kPageWaitFrames);
    TakeInput();
}

void HelpPopUpScene::TakeInput() {
    mTakingInput = true;
    setKeypadEnabled(true);
    setTouchEnabled(true);
    enableButtons();
}

std::string HelpPopUpScene::PageAddress(bool handset, const std::string& resourceFolder, const std::string& language) {
    char address[kMaxAddressLength + 1];
    const int length = std::snprintf(address, sizeof address, handset ? kHandsetPageFormat : kPageFormat,
                                     resourceFolder.c_str(), language.c_str());
    if (length < 0 || static_cast<size_t>(length) > kMaxAddressLength) return std::string();
    return address;
}

void HelpPopUpScene::OnHelpInitialized() {
    for (engine::Scene* screen : engine::Director::getInstance()->getScenesStack()) {
        auto* help = screen ? dynamic_cast<HelpPopUpScene*>(screen->getChildByTag(SceneLayerTag)) : nullptr;
        if (!help) continue;
        help->TakeInput();
        return;
    }
}

void HelpPopUpScene::keyBackClicked() {
    cleanUpScene();
    webView()->removeWebView();
    navigator()->RemoveCurrentPopUp(this);
}

void HelpPopUpScene::onBackButtonClicked(engine::Ref*) { keyBackClicked(); }

void HelpPopUpScene::onHelpScrollButtonClicked(engine::Ref* sender) {
    if (!mButtonDict || !sender) return;
    if (sender == mButtonDict->find("btnup"))
        webView()->scrollWebView(WebViewInterface::kScrollUp);
    else if (sender == mButtonDict->find("btndwn"))
        webView()->scrollWebView(WebViewInterface::kScrollDown);
}

void HelpPopUpScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    if (!button || !selector) return;
    if (std::strcmp(selector, "btnback") == 0)
        menukit::Bind(this, button, [this](engine::Ref* sender) { onBackButtonClicked(sender); });
    else if (std::strcmp(selector, "btnup") == 0 || std::strcmp(selector, "btndwn") == 0)
        menukit::Bind(this, button, [this](engine::Ref* sender) { onHelpScrollButtonClicked(sender); });
}

void HelpPopUpScene::GetUIReference(const char* name, float x, float y, float width, float height) {
    if (!name) return;
    if (std::strcmp(name, "help_view_node") == 0) {
        const menukit::PixelRect view = menukit::ToViewPixels(x, y, width, height, menukit::HeightScale::Vertical);
        mViewPoint = engine::Point(static_cast<float>(view.x), static_cast<float>(view.y));
        mViewSize = engine::Size(static_cast<float>(view.width), static_cast<float>(view.height));
    } else if (std::strcmp(name, "version_node") == 0) {
        mVersionLabel = engine::LabelTTF::create(jox::menusettings::VersionNumber(), kVersionFont, kVersionFontSize,
                                                 engine::Size(width, height), engine::TextHAlignment::Center,
                                                 engine::TextVAlignment::Center);
        if (!mVersionLabel) return;
        mVersionLabel->setPosition(x, y);
        addChild(mVersionLabel);
    }
}

void HelpPopUpScene::CheckScrollButtonVisibility() {
    if (HandSet::mEnabled) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "Handset enabled!");
        return;
    }
    if (!mButtonDict) return;
    for (const char* name : {"btnup", "btndwn"})
        if (engine::Node* button = mButtonDict->find(name)) button->setVisible(false);
}
