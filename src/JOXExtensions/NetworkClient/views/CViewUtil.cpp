#include "JOXExtensions/NetworkClient/views/CViewUtil.h"

#include <cstdio>
#include <vector>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/views/CEntryData.h"
#include "engine/core/Log.h"
#include "engine/render/LabelTTF.h"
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
    if (node->getLabelBMFont()) {
        node->SetTextBMPFont(text);
        return;
    }
    const engine::LabelTTF* label = node->getLabelTTF();
    const float width = label ? label->getDimensions().width : 0;
    if (width <= 0) {
        node->SetTextTTF(text);
        return;
    }
    node->SetTextTTF(FitWithEllipsis(text, width, [label](const std::string& t) { return label->measureWidth(t); }));
}

std::string CViewUtil::FitWithEllipsis(const std::string& text, float width,
                                       const std::function<float(const std::string&)>& widthOf) {
    static const std::string kEllipsis = "\xE2\x80\xA6";
    if (widthOf(text) <= width) return text;
    // Character starts, so that no cut splits a character.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    const auto kept = [&](size_t characters) {
        return text.substr(0, characters < starts.size() ? starts[characters] : text.size());
    };
    // The most characters that fit, by halving: widths grow with length.
    size_t low = 0, high = starts.size();
    while (low < high) {
        const size_t mid = (low + high + 1) / 2;
        if (widthOf(kept(mid) + kEllipsis) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return kept(low) + kEllipsis;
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
