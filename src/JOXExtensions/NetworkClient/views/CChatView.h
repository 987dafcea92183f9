#pragma once

#include "JOXExtensions/NetworkClient/views/CScrollView.h"

namespace jox {
class CCText;
}

// The lines of a chat model (global or room chat) as "name:message", one a
// line, as many as the text box holds; a change scrolls to the newest.
class CChatView : public CScrollView {
public:
    using CScrollView::VInit;
    bool VInit(NodeDictionary* dictionary) override;
    void VNotify() override;
    using CScrollView::VRefresh;
    void VRefresh(NodeDictionary* dictionary) override;

private:
    // Lines of the text box, from its height and font size.
    int VisibleLines() const;

    jox::CCText* mDisplay = nullptr;
    bool mLinesChanged = false;
};
