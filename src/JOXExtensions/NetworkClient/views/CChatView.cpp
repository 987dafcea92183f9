#include "JOXExtensions/NetworkClient/views/CChatView.h"

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/ControlButton.h"

namespace {
// A TrueType line takes about this much more than its font size.
constexpr float kLineSpacing = 1.25f;
// Lines shown when the text node gives no measure.
constexpr int kDefaultLines = 6;
}  // namespace

bool CChatView::VInit(NodeDictionary* dictionary) {
    CScrollView::VInit(dictionary);
    CWidgetFinder finder(dictionary, "Widget %s not found");
    mDisplay = finder.Require<jox::CCText>("displaychat");
    GetScrollerUtil()->mNextButton = finder.Require<engine::ControlButton>("btnscrollup2");
    GetScrollerUtil()->mPreviousButton = finder.Require<engine::ControlButton>("btnscrolldwn2");
    if (!KeepIfComplete(finder)) return false;
    mDisplay->SetTextTTF("");
    GetScroller()->Reset(0, static_cast<short>(VisibleLines()), 1, 1);
    return true;
}

void CChatView::VNotify() {
    CScrollView::VNotify();
    mLinesChanged = true;
}

void CChatView::VRefresh(NodeDictionary*) {
    auto* chat = dynamic_cast<CChatModel*>(GetModel());
    CContainer<CChatData, int>* lines = chat ? chat->GetChatDataList() : nullptr;
    const int count = lines ? lines->GetSize() : 0;
    CScroller* scroller = GetScroller();
    if (mLinesChanged) {
        mLinesChanged = false;
        scroller->ResetSize(static_cast<short>(count));
        scroller->ScrollBottom();
    }
    mDisplay->SetTextTTF("");
    const int first = scroller->GetScrollIndex();
    for (int i = first; i < count && i < first + scroller->GetDisplaySize(); ++i) {
        CChatData* line = lines->GetDataAt(i);
        std::string text = i == first ? "" : "\n";
        text += line->GetPlayerName() ? line->GetPlayerName() : "";
        text += ":";
        text += line->GetMessage() ? line->GetMessage() : "";
        mDisplay->AddTextTTF(text);
    }
    UpdateScrollButtons();
}

int CChatView::VisibleLines() const {
    const engine::LabelTTF* label = mDisplay->getLabelTTF();
    if (!label || label->getFontSize() <= 0) return kDefaultLines;
    const int lines = static_cast<int>(mDisplay->getContentSize().height / (label->getFontSize() * kLineSpacing));
    return lines > 0 ? lines : 1;
}
