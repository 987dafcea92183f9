#include "JOXExtensions/NetworkClient/views/CScrollView.h"

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

bool CScrollView::VInit(NodeDictionary* dictionary) {
    mScrollerUtil = std::make_unique<CScrollerUtil>();
    mScroller = std::make_unique<CScroller>();
    mDictionary = dictionary;
    return dictionary != nullptr;
}

void CScrollView::VRefresh() {
    if (mDictionary) VRefresh(mDictionary);
}

int CScrollView::VProcessCommand(int command) {
    if (!mDictionary) return 0;
    if (command == E_CMD_SCROLL_UP) {
        mScroller->ScrollUp();
        VRefresh(mDictionary);
    } else if (command == E_CMD_SCROLL_DOWN) {
        mScroller->ScrollDown();
        VRefresh(mDictionary);
    }
    return 0;
}

void CScrollView::UpdateScrollButtons() {
    EnableDisableScrollButton(mScrollerUtil->mNextButton, mScrollerUtil->mPreviousButton, mScroller.get());
}
