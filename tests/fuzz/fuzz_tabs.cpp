// Tab files, read onto a screen of four buttons with the handset on: the
// hover, if any, lies on one button of the screen, and moving it in every
// direction, again and again, ends each time with at most one button
// hovered; pressing the hovered button does no harm.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ScreenFuzzSupport.h"
#include "handset/HandSet.h"
#include "handset/TabIndex.h"

namespace {

constexpr const char* kTabs = "Layouts/fuzz.tab";
constexpr const char* kLayout = "Layouts/row.xml";

// Four buttons in a row; btnd is hidden after loading.
constexpr const char* kRow = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>CCNodes</key><dict>
<key>1</key><dict><key>type</key><string>CCControlButton</string><key>name</key><string>btna_n</string>
<key>selector</key><string>btna</string><key>x</key><integer>100</integer><key>y</key><integer>100</integer></dict>
<key>2</key><dict><key>type</key><string>CCControlButton</string><key>name</key><string>btnb_n</string>
<key>selector</key><string>btnb</string><key>x</key><integer>200</integer><key>y</key><integer>100</integer></dict>
<key>3</key><dict><key>type</key><string>CCControlButton</string><key>name</key><string>btna_n</string>
<key>selector</key><string>btnc</string><key>x</key><integer>300</integer><key>y</key><integer>100</integer></dict>
<key>4</key><dict><key>type</key><string>CCControlButton</string><key>name</key><string>btnb_n</string>
<key>selector</key><string>btnd</string><key>x</key><integer>400</integer><key>y</key><integer>100</integer></dict>
</dict></dict></plist>
)";

int hoveredCount(const NodeDictionary* buttons) {
    int count = 0;
    for (const NodeDictionary::Entry& entry : *buttons) {
        auto* record = dynamic_cast<TabIndex*>(entry.second->getUserObject());
        count += record && record->IsHovered() ? 1 : 0;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool written = (fuzz::setUpScreenEngine(),
                                 fuzz::writeFile(fuzz::scratchFolder() + "/" + kLayout, kRow, std::strlen(kRow)), true);
    (void)written;
    fuzz::setUpScreenEngine();
    fuzz::writeFile(fuzz::scratchFolder() + "/" + kTabs, data, size);
    HandSet::mEnabled = true;

    fuzz::FuzzScreen* screen = fuzz::runFreshScreen();
    screen->loadPlist(kLayout, screen, true);
    const NodeDictionary* buttons = screen->GetButtonDict();
    FUZZ_CHECK(buttons && buttons->size() == 4);
    buttons->find("btnd")->setVisible(false);
    screen->loadTabInfo(kTabs);
    FUZZ_CHECK(hoveredCount(buttons) <= 1);

    for (int round = 0; round < 3; ++round) {
        for (TabType type : {kTabUp, kTabLeft, kTabDown, kTabRight}) {
            HandSet::SetHighLightOn(buttons, type);
            FUZZ_CHECK(hoveredCount(buttons) <= 1);
            engine::Node* hovered = HandSet::FindHoverObject(buttons);
            FUZZ_CHECK(!hovered || hovered->getParent() == screen);
        }
    }
    HandSet::SetClickOnHoveredButton(buttons);
    fuzz::runFrames(2);
    fuzz::tearDownScreen();
    HandSet::mEnabled = false;
    return 0;
}
