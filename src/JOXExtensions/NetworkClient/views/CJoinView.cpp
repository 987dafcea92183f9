#include "JOXExtensions/NetworkClient/views/CJoinView.h"

#include <string>

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"
#include "engine/ui/ControlButton.h"

bool CJoinView::VInit(NodeDictionary* dictionary) {
    CScrollView::VInit(dictionary);
    CWidgetFinder finder(dictionary, "Not found %s");
    // The list's caption; the layout gives its text.
    finder.Require<jox::CCText>("joinnumbertxt");
    finder.Require<engine::ControlButton>("btnjoin01");
    GetScrollerUtil()->mNextButton = finder.Require<engine::ControlButton>("btnscrolright");
    GetScrollerUtil()->mPreviousButton = finder.Require<engine::ControlButton>("btnscrolleft");
    mCountText = finder.Optional<jox::CCText>("joincount");
    mStrip = finder.Optional<engine::Node>("99tbmstrip");
    mCreateButton = finder.Optional<engine::ControlButton>("btncreate");
    mSlots.clear();
    for (int slot = 1;; ++slot) {
        CJoinRoomViewData entry;
        if (!CViewUtil::FindPlayerEntry(finder, CViewUtil::SlotName("btnjoin%02d", slot),
                                        CViewUtil::SlotName("player%02d", slot),
                                        CViewUtil::SlotName("seatno%02d", slot), entry.mEntry.mPlayer))
            break;
        entry.mEntry.mButton = dynamic_cast<engine::ControlButton*>(entry.mEntry.mPlayer.mRoot);
        entry.mCapacity = finder.Require<jox::CCText>(CViewUtil::SlotName("capacity%02d", slot));
        mSlots.push_back(entry);
    }
    if (!KeepIfComplete(finder)) return false;
    GetScroller()->Reset(0, static_cast<short>(GetSlotCount()), 1, 1);
    return true;
}

void CJoinView::VRefresh(NodeDictionary* dictionary) {
    auto* model = dynamic_cast<CJoinGameRoomModel*>(GetModel());
    CContainer<CGameRoomData, unsigned short>* rooms = model ? model->GetGameRoomList() : nullptr;
    const int count = rooms ? rooms->GetSize() : 0;
    CScroller* scroller = GetScroller();
    scroller->ResetSize(static_cast<short>(count));
    UpdateScrollButtons();
    CViewUtil::SetText(mCountText, std::to_string(count));
    CViewUtil::SetVisible(mStrip, count > 0);
    CViewUtil::SetEnabled(mCreateButton, CNetworkManager::sharedNetworkManager()->GetMyRoom() == nullptr);
    for (int i = 0; i < GetSlotCount(); ++i) {
        const int index = scroller->GetScrollIndex() + i;
        CGameRoomData* room = index < count ? rooms->GetDataAt(index) : nullptr;
        CJoinRoomViewData& entry = mSlots[i];
        CPlayerEntryData& player = entry.mEntry.mPlayer;
        CViewUtil::ShowPlayer(player, room ? room->GetOwner() : nullptr);
        if (room && !room->GetOwner()) {
            // An owner the registry does not know: the room's own name.
            CViewUtil::SetText(player.mPlayerName, room->GetName() ? room->GetName() : "");
            CViewUtil::SetVisible(player.mRoot, true);
            CViewUtil::SetVisible(player.mPlayerName, true);
        }
        CViewUtil::SetText(entry.mCapacity,
                           room ? CViewUtil::Fraction(room->GetNumPlayerConnected(), room->GetCapacity()) : "");
        CViewUtil::SetVisible(entry.mCapacity, room != nullptr);
        CViewUtil::ShowSlotFrames(dictionary, "join%02d", "joinempty%02d", i + 1, room != nullptr, room == nullptr);
    }
}
