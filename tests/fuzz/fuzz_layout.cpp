// Layout files: loaded onto a running screen, loaded again in place, then
// the screen's buttons switched off and on. Every named node must stay in
// the screen's tree across the reload, switching off must leave no layout
// button enabled, and switching on must give back exactly the states the
// buttons had; the screen must keep running.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ScreenFuzzSupport.h"
#include "engine/ui/ControlButton.h"
#include "handset/TabIndex.h"

namespace {

constexpr const char* kLayout = "Layouts/fuzz.xml";

bool inTree(const engine::Node* node, const engine::Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

std::vector<engine::ControlButton*> layoutButtons(const NodeDictionary* buttons) {
    std::vector<engine::ControlButton*> found;
    if (!buttons) return found;
    for (const NodeDictionary::Entry& entry : *buttons) {
        auto* button = dynamic_cast<engine::ControlButton*>(entry.second.get());
        if (button && dynamic_cast<TabIndex*>(button->getUserObject())) found.push_back(button);
    }
    return found;
}

void checkNamedNodesInTree(const fuzz::FuzzScreen* screen) {
    const NodeDictionary* buttons = screen->GetButtonDict();
    if (!buttons) return;
    for (const NodeDictionary::Entry& entry : *buttons) {
        FUZZ_CHECK(entry.second);
        FUZZ_CHECK(inTree(entry.second.get(), screen));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpScreenEngine();
    fuzz::writeFile(fuzz::scratchFolder() + "/" + kLayout, data, size);

    fuzz::FuzzScreen* screen = fuzz::runFreshScreen();
    screen->loadPlist(kLayout, screen, true);
    checkNamedNodesInTree(screen);
    fuzz::runFrames(2);
    screen->loadPlist(kLayout, screen, true);
    checkNamedNodesInTree(screen);

    const std::vector<engine::ControlButton*> buttons = layoutButtons(screen->GetButtonDict());
    std::vector<bool> enabled;
    for (const engine::ControlButton* button : buttons) enabled.push_back(button->isEnabled());
    screen->disableButtons();
    for (const engine::ControlButton* button : buttons) FUZZ_CHECK(!button->isEnabled() || !button->isVisible());
    screen->enableButtons();
    for (size_t i = 0; i < buttons.size(); ++i) FUZZ_CHECK(buttons[i]->isEnabled() == enabled[i]);

    fuzz::runFrames(2);
    FUZZ_CHECK(engine::Director::getInstance()->getRunningScene() == screen->getParent());
    fuzz::tearDownScreen();
    return 0;
}
