#pragma once

#include <string>

#include "handset/HandSet.h"
#include "handset/TabIndex.h"
#include "unit/JOXExtensions/JOXCommon/ScreenTest.h"

namespace handsettest {

// A screen as the menus build one: touch-down on a button moves the hover.
class NavScene : public BaseScene {
public:
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override {
        button->addTargetWithActionForControlEvents(
            this, [this](engine::Ref* sender, engine::ControlEvent event) { EnableHoverOnTouch(sender, event); },
            engine::kControlEventTouchDown);
        button->addTargetWithActionForControlEvents(
            this, [this, name = std::string(selector)](engine::Ref*, engine::ControlEvent) { taps += name + " "; },
            engine::kControlEventTouchUpInside);
    }
    std::string taps;
};

// The row layout (buttons btna .. btne left to right, one more without a
// selector, the sprite bg) on a running screen, with the handset on.
class HandSetTest : public screentest::ScreenTest {
protected:
    HandSetTest() : ScreenTest("handset") {}

    void SetUp() override {
        ScreenTest::SetUp();
        engine::FileUtils::shared().addSearchPath(std::string(TINTPOOL_FIXTURES) + "/JOXExtensions/JOXCommon");
        HandSet::mEnabled = true;
        engine::Scene* screen = MakeScreen<NavScene>();
        scene = static_cast<NavScene*>(screen->getChildByTag(SceneLayerTag));
        scene->loadPlist("Layouts/row.xml", scene, true);
        engine::Director::getInstance()->pushScene(screen);
        runFrames(1);
    }

    void TearDown() override {
        HandSet::mEnabled = false;
        ScreenTest::TearDown();
    }

    engine::ControlButton* Button(const char* name) const {
        return dynamic_cast<engine::ControlButton*>(scene->GetButtonDict()->find(name));
    }
    TabIndex* Record(const char* name) const { return dynamic_cast<TabIndex*>(Button(name)->getUserObject()); }
    // The hovered button's name, "-" for none (one button's name is empty).
    // Read from the records, as the handset's own search answers nothing
    // while it is off.
    std::string Hovered() const {
        for (const NodeDictionary::Entry& entry : *scene->GetButtonDict()) {
            auto* record = dynamic_cast<TabIndex*>(entry.second->getUserObject());
            if (record && record->IsHovered()) return record->GetName();
        }
        return "-";
    }
    bool Pulses(const char* name) const { return Button(name)->getActionByTag(HandSet::kHoverActionTag) != nullptr; }

    NavScene* scene = nullptr;
};

}  // namespace handsettest
