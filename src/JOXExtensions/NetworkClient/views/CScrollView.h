#pragma once

#include <memory>

#include "JOXExtensions/NetworkClient/views/CScroller.h"
#include "JOXExtensions/NetworkClient/views/CScrollerUtil.h"
#include "JOXExtensions/NetworkClient/views/CView.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"

class NodeDictionary;

// A view over a list that scrolls through a fixed number of slots. Until
// VInit found every node it needs the view is inert: it neither refreshes
// nor scrolls.
class CScrollView : public CView {
public:
    enum { E_CMD_SCROLL_UP = 9, E_CMD_SCROLL_DOWN = 10 };

    CScrollView();
    ~CScrollView() override;

    using CView::VInit;
    // Takes the screen's named nodes; the dictionary must outlive the view.
    virtual bool VInit(NodeDictionary* dictionary);
    void VRefresh() override;
    virtual void VRefresh(NodeDictionary* dictionary) = 0;
    using CView::VProcessCommand;
    // Scrolls by one step and refreshes; always 0.
    int VProcessCommand(int command) override;

    bool IsReady() const { return mDictionary != nullptr; }
    CScroller* GetScroller() const { return mScroller.get(); }
    CScrollerUtil* GetScrollerUtil() const { return mScrollerUtil.get(); }

protected:
    // False, leaving the view inert, when `finder` missed a node it needs.
    bool KeepIfComplete(const CWidgetFinder& finder) {
        if (!finder.IsComplete()) mDictionary = nullptr;
        return finder.IsComplete();
    }
    NodeDictionary* GetDictionary() const { return mDictionary; }
    // The scroll buttons from the scroller's position.
    void UpdateScrollButtons();

private:
    std::unique_ptr<CScrollerUtil> mScrollerUtil;
    std::unique_ptr<CScroller> mScroller;
    NodeDictionary* mDictionary = nullptr;
};
