#include "JOXExtensions/NetworkClient/views/CGameRoomView.h"

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"
#include "engine/ui/ControlButton.h"

namespace {
const char* const kFilledFrame = "room%02d";
const char* const kEmptyFrame = "roomempty%02d";
}  // namespace

bool CGameRoomView::VInit(NodeDictionary* dictionary) {
    CScrollView::VInit(dictionary);
    CWidgetFinder finder(dictionary, "Widget %s not found");
    mMyRoomText = finder.Require<jox::CCText>("Mygameroomtxt");
    mHostText = finder.Require<jox::CCText>("Hosttxt");
    mRoomNameText = finder.Require<jox::CCText>("RoomNametxt");
    mTotalPlayersText = finder.Require<jox::CCText>("Totalplayers");
    mPlayButton = finder.Require<engine::ControlButton>("btnplay");
    mConfigureButton = finder.Require<engine::ControlButton>("Configure");
    GetScrollerUtil()->mNextButton = finder.Require<engine::ControlButton>("btnscrolldwn");
    GetScrollerUtil()->mPreviousButton = finder.Require<engine::ControlButton>("btnscrollup1");
    mSlots.clear();
    for (int slot = 1;; ++slot) {
        CGameRoomViewData entry;
        if (!CViewUtil::FindPlayerEntry(finder, CViewUtil::SlotName("roomplayer%02d", slot),
                                        CViewUtil::SlotName("roomplayer%02d", slot),
                                        CViewUtil::SlotName("roomseatno%02d", slot), entry.mPlayer))
            break;
        entry.mCloseRoom = finder.Require<engine::ControlButton>(CViewUtil::SlotName("btncloseroom%02d", slot));
        mSlots.push_back(entry);
    }
    if (!KeepIfComplete(finder)) return false;
    mNodes = {mMyRoomText,
              mHostText,
              mRoomNameText,
              mTotalPlayersText,
              mPlayButton,
              mConfigureButton,
              GetScrollerUtil()->mNextButton,
              GetScrollerUtil()->mPreviousButton};
    for (int slot = 1; slot <= GetSlotCount(); ++slot) {
        const CGameRoomViewData& entry = mSlots[slot - 1];
        for (engine::Node* node :
             {entry.mPlayer.mRoot, static_cast<engine::Node*>(entry.mPlayer.mPlayerName),
              static_cast<engine::Node*>(entry.mPlayer.mSeatNo), static_cast<engine::Node*>(entry.mCloseRoom),
              dictionary->find(CViewUtil::SlotName(kFilledFrame, slot)),
              dictionary->find(CViewUtil::SlotName(kEmptyFrame, slot))})
            if (node) mNodes.push_back(node);
    }
    mPlayButton->setEnabled(false);
    GetScroller()->Reset(0, static_cast<short>(GetSlotCount()), 1, 1);
    return true;
}

void CGameRoomView::VSetVisible(bool visible) {
    CScrollView::VSetVisible(visible);
    for (engine::Node* node : mNodes) node->setVisible(visible);
}

void CGameRoomView::VRefresh(NodeDictionary* dictionary) {
    auto* model = dynamic_cast<CMyGameRoomModel*>(GetModel());
    CGameRoomData* room = model ? model->GetMyGameRoom() : nullptr;
    const bool inRoom = room && room->GetID() != 0;
    VSetVisible(inRoom);
    if (!inRoom) return;
    mPlayButton->setEnabled(false);
    mConfigureButton->setEnabled(false);
    if (room->IsOwner()) {
        CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
        mPlayButton->setEnabled(loader && loader->VCanStartMultiplayerGame());
    }

    CPlayerList* players = room->GetPlayerList();
    CScroller* scroller = GetScroller();
    scroller->ResetSize(static_cast<short>(players->GetSize()));
    UpdateScrollButtons();

    const bool owner = room->IsOwner();
    CViewUtil::SetVisible(mMyRoomText, owner);
    CViewUtil::SetVisible(mRoomNameText, !owner);
    CViewUtil::SetVisible(mHostText, !owner);
    if (!owner) {
        const char* host = room->GetOwner() ? room->GetOwner()->GetPlayerName() : nullptr;
        if (!host) host = room->GetName();
        CViewUtil::SetText(mRoomNameText, host ? host : "");
    }

    // Seats up to the capacity: filled ones first, empty ones after them.
    const int slots = GetSlotCount();
    const int capacity = room->GetCapacity();
    const int shown = players->GetSize() - scroller->GetScrollIndex();
    for (int slot = 1; slot <= slots; ++slot)
        CViewUtil::ShowSlotFrames(dictionary, kFilledFrame, kEmptyFrame, slot, slot <= capacity, false);
    for (int slot = slots; slot > shown && slot >= 1; --slot)
        CViewUtil::ShowSlotFrames(dictionary, kFilledFrame, kEmptyFrame, slot, false, slot <= capacity);

    if (players->GetSize() <= slots) {
        CViewUtil::SetEnabled(GetScrollerUtil()->mNextButton, false);
        CViewUtil::SetEnabled(GetScrollerUtil()->mPreviousButton, false);
    }
    CViewUtil::SetText(mTotalPlayersText, CViewUtil::Fraction(room->GetNumPlayerConnected(), capacity));

    for (int i = 0; i < slots; ++i) {
        const int index = scroller->GetScrollIndex() + i;
        CPlayerData* player = index < players->GetSize() ? players->GetDataAt(index) : nullptr;
        CViewUtil::ShowPlayer(mSlots[i].mPlayer, player);
        CViewUtil::SetVisible(mSlots[i].mCloseRoom, player && player == room->GetOwner());
    }
}
