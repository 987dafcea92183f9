#pragma once

#include <vector>

#include "JOXExtensions/NetworkClient/views/CEntryData.h"
#include "JOXExtensions/NetworkClient/views/CScrollView.h"

// My room: who hosts it, its seats with their players and empty seats up
// to the capacity, and the play button for an owner whose room can start.
// Hidden while this player is in no room.
class CGameRoomView : public CScrollView {
public:
    using CScrollView::VInit;
    bool VInit(NodeDictionary* dictionary) override;
    void VSetVisible(bool visible) override;
    using CScrollView::VRefresh;
    void VRefresh(NodeDictionary* dictionary) override;

    int GetSlotCount() const { return static_cast<int>(mSlots.size()); }

private:
    jox::CCText* mMyRoomText = nullptr;
    jox::CCText* mHostText = nullptr;
    jox::CCText* mRoomNameText = nullptr;
    jox::CCText* mTotalPlayersText = nullptr;
    engine::ControlButton* mPlayButton = nullptr;
    engine::ControlButton* mConfigureButton = nullptr;
    std::vector<CGameRoomViewData> mSlots;
    // Everything the view shows or hides as a whole.
    std::vector<engine::Node*> mNodes;
};
