#include "JOXExtensions/NetworkClient/views/CViewUtil.h"

#include <cstdio>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/views/CEntryData.h"
#include "engine/core/Log.h"
#include "engine/ui/ControlButton.h"

namespace {
const char* const kTag = "CView";
}

int CViewUtil::GetNumOfDigits(int value) {
    long long rest = value < 0 ? -static_cast<long long>(value) : value;
    int digits = 0;
    for (; rest > 0; rest /= 10) ++digits;
    return digits;
}

std::string CViewUtil::SlotName(const char* format, int slot) {
    char name[64];
    std::snprintf(name, sizeof name, format, slot);
    return name;
}

void CViewUtil::SetText(jox::CCText* node, const std::string& text) {
    if (!node) return;
    if (node->getLabelBMFont())
        node->SetTextBMPFont(text);
    else
        node->SetTextTTF(text);
}

std::string CViewUtil::Fraction(int part, int whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", part, whole);
    return text;
}

void CViewUtil::SetVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void CViewUtil::SetEnabled(engine::ControlButton* button, bool enabled) {
    if (button) button->setEnabled(enabled);
}

bool CViewUtil::FindPlayerEntry(CWidgetFinder& finder, const std::string& root, const std::string& name,
                                const std::string& seat, CPlayerEntryData& entry) {
    entry.mRoot = finder.Probe<engine::Node>(root);
    if (!entry.mRoot) return false;
    entry.mPlayerName = finder.Probe<jox::CCText>(name);
    if (!entry.mPlayerName)
        for (engine::Node* child : entry.mRoot->getChildren())
            if ((entry.mPlayerName = dynamic_cast<jox::CCText*>(child))) break;
    if (!entry.mPlayerName) finder.Require<jox::CCText>(name);
    entry.mSeatNo = finder.Require<jox::CCText>(seat);
    return true;
}

void CViewUtil::ShowPlayer(CPlayerEntryData& entry, const CPlayerData* player) {
    const char* name = player ? player->GetPlayerName() : nullptr;
    const char* seat = player ? player->GetSeatNo() : nullptr;
    SetText(entry.mPlayerName, name ? name : "");
    SetText(entry.mSeatNo, seat ? seat : "");
    SetVisible(entry.mRoot, player != nullptr);
    SetVisible(entry.mPlayerName, player != nullptr);
    SetVisible(entry.mSeatNo, player != nullptr);
}

void CViewUtil::ShowSlotFrames(const NodeDictionary* dictionary, const char* filledFormat, const char* emptyFormat,
                               int slot, bool filled, bool empty) {
    if (!dictionary) return;
    SetVisible(dictionary->find(SlotName(filledFormat, slot)), filled);
    SetVisible(dictionary->find(SlotName(emptyFormat, slot)), empty);
}

void CWidgetFinder::Report(const std::string& name) const {
    engine::logPrint(engine::LogPriority::Error, kTag, mMissingFormat, name.c_str());
}
