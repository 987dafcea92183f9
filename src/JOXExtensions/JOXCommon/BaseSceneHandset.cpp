#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "engine/core/KeypadDispatcher.h"
#include "handset/EKeyType.h"
#include "handset/HandSet.h"
#include "handset/TabInfoFile.h"

// The screen's side of the handset: its tab file, its keys and touches.

void BaseScene::loadTabInfo(const char* path) { LoadTabInfo(path, mButtonDict); }

void BaseScene::keyClicked(int key, int pressed) {
    if (pressed == engine::kKeyStatePressed) return;
    switch (key) {
        case kTypeLeftDpadClicked: HandSet::SetHighLightOn(mButtonDict, kTabLeft); break;
        case kTypeRightDpadClicked: HandSet::SetHighLightOn(mButtonDict, kTabRight); break;
        case kTypeUpDpadClicked: HandSet::SetHighLightOn(mButtonDict, kTabUp); break;
        case kTypeDownDpadClicked: HandSet::SetHighLightOn(mButtonDict, kTabDown); break;
        case kTypeYClicked:
        case kTypeJoyYClicked: HandSet::SetClickOnHoveredButton(mButtonDict); break;
        default: break;
    }
}

void BaseScene::EnableHoverOnTouch(engine::Ref* sender, engine::ControlEvent) {
    HandSet::ResetHover(mButtonDict);
    HandSet::SetHoverOn(dynamic_cast<engine::Node*>(sender), nullptr);
}
