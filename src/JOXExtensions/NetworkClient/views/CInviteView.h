#pragma once

#include <vector>

#include "net/transport/IPAddress.h"

#include "JOXExtensions/NetworkClient/views/CEntryData.h"
#include "JOXExtensions/NetworkClient/views/CScrollView.h"

// The players this player may invite, one a slot, each with its invite
// button; a sent invitation swaps the slot's button for its mark, which
// stays with that player while the list changes.
class CInviteView : public CScrollView {
public:
    enum { E_CMD_INVITE_SENT = 13 };

    using CScrollView::VInit;
    bool VInit(NodeDictionary* dictionary) override;
    using CScrollView::VRefresh;
    void VRefresh(NodeDictionary* dictionary) override;
    using CScrollView::VProcessCommand;
    // E_CMD_INVITE_SENT with a slot (from 0) that shows a player: the
    // slot's invite button hidden, its mark shown. Always 1.
    int VProcessCommand(int command, int slot) override;

    int GetSlotCount() const { return static_cast<int>(mSlots.size()); }

private:
    jox::CCText* mCountText = nullptr;
    std::vector<CInviteRoomViewData> mSlots;
    std::vector<IPAddress> mInvited;
};
