#include "JOXExtensions/NetworkClient/views/CView.h"

#include "JOXExtensions/NetworkClient/views/CScroller.h"
#include "engine/ui/ControlButton.h"

void CView::EnableDisableScrollButton(engine::ControlButton* next, engine::ControlButton* previous,
                                      const CScroller* scroller) {
    if (!next || !previous || !scroller) return;
    next->setEnabled(scroller->HasMoreAfter());
    previous->setEnabled(scroller->GetScrollIndex() != 0);
}
