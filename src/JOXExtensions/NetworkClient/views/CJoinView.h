#pragma once

#include <vector>

#include "JOXExtensions/NetworkClient/views/CEntryData.h"
#include "JOXExtensions/NetworkClient/views/CScrollView.h"

// The rooms this player may join, one a slot: the owner, the owner's seat,
// players / capacity, and the slot's join button.
class CJoinView : public CScrollView {
public:
    using CScrollView::VInit;
    bool VInit(NodeDictionary* dictionary) override;
    using CScrollView::VRefresh;
    void VRefresh(NodeDictionary* dictionary) override;

    int GetSlotCount() const { return static_cast<int>(mSlots.size()); }

private:
    jox::CCText* mCountText = nullptr;
    // Behind the list, shown while there is a room to join.
    engine::Node* mStrip = nullptr;
    // Creating a room is for players in no room.
    engine::ControlButton* mCreateButton = nullptr;
    std::vector<CJoinRoomViewData> mSlots;
};
