#include "handset/HandSet.h"

#include <cstring>

#include "JOXExtensions/JOXCommon/NodeDictionary.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/ui/ControlButton.h"
#include "handset/TabIndex.h"

bool HandSet::mEnabled = false;

namespace {

TabIndex* RecordOf(const engine::Node* node) {
    return node ? dynamic_cast<TabIndex*>(node->getUserObject()) : nullptr;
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
    if (!name) return;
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
