#include "handset/HandSet.h"

#include <cstring>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/ui/ControlButton.h"
#include "handset/NodeDictionary.h"
#include "handset/TabIndex.h"

bool HandSet::mEnabled = false;

namespace {

constexpr const char* kTag = "HandSet";
constexpr const char* kNoHoverMessage = "Error unable to find a highlighted control widget";

TabIndex* RecordOf(const engine::Node* node) { return node ? dynamic_cast<TabIndex*>(node->getUserObject()) : nullptr; }

// Only an enabled control can be pressed or take the hover by a key.
bool IsUsable(const engine::Node* node) {
    auto* control = dynamic_cast<const engine::ControlButton*>(node);
    return control && control->isVisible() && control->isEnabled();
}

}  // namespace

void HandSet::SetHoverOn(engine::Node* button) {
    if (!mEnabled) return;
    auto* control = dynamic_cast<engine::ControlButton*>(button);
    if (!control || !control->getZoomOnTouchDown()) return;
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 0.9f)));
    pulse->setTag(kHoverActionTag);
    control->runAction(pulse);
}

void HandSet::RemoveHover(engine::Node* button) {
    if (!mEnabled || !button) return;
    button->setScale(1.0f);
    button->stopActionByTag(kHoverActionTag);
}

void HandSet::SetHoverOn(engine::Node* button, engine::Node* previous) {
    if (!mEnabled) return;
    if (TabIndex* record = RecordOf(button); record && !record->IsHovered()) {
        SetHoverOn(button);
        record->SetHovered(true);
    }
    if (TabIndex* record = RecordOf(previous)) {
        record->SetHovered(false);
        RemoveHover(previous);
    }
}

void HandSet::SetHoverOn(const NodeDictionary* buttons, const char* name) {
    if (!mEnabled || !buttons) return;
    ResetHover(buttons);
    // An empty name hovers nothing, even where a button has an empty name.
    if (!name || !*name) return;
    for (const NodeDictionary::Entry& entry : *buttons) {
        TabIndex* record = RecordOf(entry.second.get());
        if (!record || !record->GetName() || std::strcmp(record->GetName(), name) != 0) continue;
        SetHoverOn(entry.second.get());
        record->SetHovered(true);
        return;
    }
}

void HandSet::ResetHover(const NodeDictionary* buttons) {
    if (!mEnabled || !buttons) return;
    for (const NodeDictionary::Entry& entry : *buttons) {
        TabIndex* record = RecordOf(entry.second.get());
        if (!record || !record->IsHovered()) continue;
        record->SetHovered(false);
        RemoveHover(entry.second.get());
    }
}

engine::Node* HandSet::FindHoverObject(const NodeDictionary* buttons) {
    if (!mEnabled || !buttons) return nullptr;
    for (const NodeDictionary::Entry& entry : *buttons)
        if (TabIndex* record = RecordOf(entry.second.get()); record && record->IsHovered()) return entry.second.get();
    return nullptr;
}

engine::Node* HandSet::FindObjectWithTab(const NodeDictionary* buttons, int tab) {
    if (!mEnabled || !buttons) return nullptr;
    for (const NodeDictionary::Entry& entry : *buttons)
        if (TabIndex* record = RecordOf(entry.second.get()); record && record->GetId() == tab)
            return entry.second.get();
    return nullptr;
}

bool HandSet::SetHighLightOn(const NodeDictionary* buttons, TabType type) {
    if (!mEnabled) return false;
    engine::Node* hovered = FindHoverObject(buttons);
    if (!hovered) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s", kNoHoverMessage);
        return false;
    }
    // Buttons already passed over: a chain of hidden or disabled buttons that
    // leads back into itself must still end.
    std::vector<const engine::Node*> passed;
    int tab = RecordOf(hovered)->GetIndex(type);
    while (tab != 0) {
        engine::Node* candidate = FindObjectWithTab(buttons, tab);
        if (!candidate) {
            engine::logPrint(engine::LogPriority::Debug, kTag, "Error unable to find a widget with tab index %d", tab);
            return false;
        }
        // Back at the start: nothing else is usable that way.
        if (candidate == hovered) return true;
        if (IsUsable(candidate)) {
            SetHoverOn(candidate, hovered);
            return true;
        }
        for (const engine::Node* node : passed) {
            if (node != candidate) continue;
            engine::logPrint(engine::LogPriority::Debug, kTag, "Error tab order loops at tab index %d", tab);
            return false;
        }
        passed.push_back(candidate);
        tab = RecordOf(candidate)->GetIndex(type);
    }
    return true;
}

void HandSet::SetClickOnHoveredButton(const NodeDictionary* buttons) {
    if (!mEnabled) return;
    engine::Node* hovered = FindHoverObject(buttons);
    if (!IsUsable(hovered)) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "%s", kNoHoverMessage);
        return;
    }
    // The tap's actions may reload the layout and drop the button.
    engine::RefPtr<engine::ControlButton> button(static_cast<engine::ControlButton*>(hovered));
    button->sendActionsForControlEvents(engine::kControlEventTouchUpInside);
}
