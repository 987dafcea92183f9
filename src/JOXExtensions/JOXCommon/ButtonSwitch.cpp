#include "JOXExtensions/JOXCommon/ButtonSwitch.h"

#include "handset/NodeDictionary.h"
#include "handset/TabIndex.h"

void SwitchOffLayoutButtons(const NodeDictionary* buttons, ButtonList& switchedOff) {
    if (!buttons) return;
    for (const NodeDictionary::Entry& entry : *buttons) {
        auto* button = dynamic_cast<engine::ControlButton*>(entry.second.get());
        if (!button || !dynamic_cast<TabIndex*>(button->getUserObject())) continue;
        if (!button->isVisible() || !button->isEnabled()) continue;
        button->cancelTrackingTouch();
        switchedOff.emplace_back(button);
        button->setEnabled(false);
    }
}

void SwitchOnButtons(ButtonList& switchedOff) {
    ButtonList buttons;
    buttons.swap(switchedOff);
    for (const auto& button : buttons) button->setEnabled(true);
}
