#pragma once

#include "JOXExtensions/NetworkClient/CWidgetObserver.h"

namespace engine {
class ControlButton;
}
class CScroller;

// A model's data shown in a screen's layout nodes.
class CView : public CWidgetObserver {
public:
    void VRefresh() override {}
    virtual bool VInit() { return true; }
    virtual bool VOnKeyDown(int) { return false; }
    virtual void VOnFocus(engine::ControlButton*) {}
    virtual void VOnFocusLost() {}

    // With all three given: `next` is enabled exactly while items lie after
    // the last slot, `previous` exactly while the first item is scrolled away.
    static void EnableDisableScrollButton(engine::ControlButton* next, engine::ControlButton* previous,
                                          const CScroller* scroller);
};
