#include "JOXExtensions/NetworkClient/views/CInviteView.h"

#include <algorithm>
#include <string>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"
#include "engine/ui/ControlButton.h"

namespace {

CPlayerList* InviteList(IModel* model) {
    auto* invite = dynamic_cast<CInviteModel*>(model);
    return invite ? invite->GetInvitePlayerList() : nullptr;
}

}  // namespace

bool CInviteView::VInit(NodeDictionary* dictionary) {
    CScrollView::VInit(dictionary);
    CWidgetFinder finder(dictionary, "Widget %s not found");
    // The list's caption; the layout gives its text.
    finder.Require<jox::CCText>("invnumbertxt");
    mCountText = finder.Require<jox::CCText>("invcount");
    GetScrollerUtil()->mNextButton = finder.Require<engine::ControlButton>("btninvscrolright");
    GetScrollerUtil()->mPreviousButton = finder.Require<engine::ControlButton>("btninvscrolleft");
    mSlots.clear();
    for (int slot = 1;; ++slot) {
        CInviteRoomViewData entry;
        if (!CViewUtil::FindPlayerEntry(finder, CViewUtil::SlotName("inviteplayer%02d", slot),
                                        CViewUtil::SlotName("inviteplayer%02d", slot),
                                        CViewUtil::SlotName("inviteseatno%02d", slot), entry.mRoom.mPlayer))
            break;
        entry.mInvite = finder.Require<engine::ControlButton>(CViewUtil::SlotName("btninvite%02d", slot));
        // The mark is the layout's choice; without one the button just goes.
        entry.mRoom.mMark = finder.Probe<engine::Node>(CViewUtil::SlotName("invitesent%02d", slot));
        mSlots.push_back(entry);
    }
    if (!KeepIfComplete(finder)) return false;
    GetScroller()->Reset(0, static_cast<short>(GetSlotCount()), 1, 1);
    return true;
}

void CInviteView::VRefresh(NodeDictionary* dictionary) {
    CPlayerList* players = InviteList(GetModel());
    const int count = players ? players->GetSize() : 0;
    CScroller* scroller = GetScroller();
    scroller->ResetSize(static_cast<short>(count));
    UpdateScrollButtons();
    CViewUtil::SetText(mCountText, std::to_string(count));
    for (int i = 0; i < GetSlotCount(); ++i) {
        const int index = scroller->GetScrollIndex() + i;
        CPlayerData* player = index < count ? players->GetDataAt(index) : nullptr;
        CInviteRoomViewData& entry = mSlots[i];
        const bool invited = player && std::find(mInvited.begin(), mInvited.end(), player->GetIP()) != mInvited.end();
        CViewUtil::ShowPlayer(entry.mRoom.mPlayer, player);
        CViewUtil::SetVisible(entry.mInvite, player && !invited);
        CViewUtil::SetVisible(entry.mRoom.mMark, invited);
        CViewUtil::ShowSlotFrames(dictionary, "invite%02d", "invempty%02d", i + 1, player != nullptr,
                                  player == nullptr);
    }
}

int CInviteView::VProcessCommand(int command, int slot) {
    if (command != E_CMD_INVITE_SENT || !IsReady() || slot < 0 || slot >= GetSlotCount()) return 1;
    CPlayerList* players = InviteList(GetModel());
    const int index = GetScroller()->GetScrollIndex() + slot;
    if (!players || index >= players->GetSize()) return 1;
    const IPAddress& address = players->GetDataAt(index)->GetIP();
    if (std::find(mInvited.begin(), mInvited.end(), address) == mInvited.end()) mInvited.push_back(address);
    CViewUtil::SetVisible(mSlots[slot].mInvite, false);
    CViewUtil::SetVisible(mSlots[slot].mRoom.mMark, true);
    return 1;
}
