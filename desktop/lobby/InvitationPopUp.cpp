#include "desktop/lobby/InvitationPopUp.h"

#include "JOXExtensions/JOXCommon/Textbox/CCText.h"
#include "JOXExtensions/NetworkClient/CGameRoomData.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/views/CViewUtil.h"
#include "engine/core/Log.h"
#include "engine/ui/ControlButton.h"
#include "handset/HandSet.h"

namespace desktop {

namespace {

const char* const kTag = "lobby";

// The index of the joinable room `id`, or -1.
int RoomIndex(CJoinGameRoomModel& rooms, unsigned short id) {
    auto* list = rooms.GetGameRoomList();
    for (int i = 0; i < list->GetSize(); ++i)
        if (list->GetDataAt(i)->GetID() == id) return i;
    return -1;
}

}  // namespace

bool InvitationPopUp::Init(NodeDictionary* dictionary) {
    if (!dictionary) return false;
    mDictionary = dictionary;
    mFrame = dictionary->find("invitationpopup");
    mInviter = dynamic_cast<jox::CCText*>(dictionary->find("invitername"));
    mInvitesTo = dynamic_cast<jox::CCText*>(dictionary->find("invitesto"));
    mRoom = dynamic_cast<jox::CCText*>(dictionary->find("invitationroom"));
    mAccept = dynamic_cast<engine::ControlButton*>(dictionary->find("btnaccept"));
    mDecline = dynamic_cast<engine::ControlButton*>(dictionary->find("btndecline"));
    const bool complete = mFrame && mInviter && mInvitesTo && mRoom && mAccept && mDecline;
    if (!complete) {
        engine::logPrint(engine::LogPriority::Error, kTag, "the layout has no whole invitation pop-up");
        mFrame = nullptr;
        return false;
    }
    mFrame->setVisible(false);
    return true;
}

void InvitationPopUp::Update(CInviteModel& invites, CJoinGameRoomModel& rooms) {
    if (!mFrame || mOpen || invites.GetReceivedCount() == mSeen) return;
    mSeen = invites.GetReceivedCount();
    Open(invites.GetReceivedInvitations().back(), rooms);
}

void InvitationPopUp::Open(const CReceivedInvitation& invitation, CJoinGameRoomModel& rooms) {
    IPAddress from = invitation.from;
    const CPlayerData* inviter = CNetworkPlayerData::GetPlayerData(&from);
    const char* name = inviter ? inviter->GetPlayerName() : nullptr;
    const char* seat = inviter ? inviter->GetSeatNo() : nullptr;
    mInviterName = name && *name ? name : from.GetString();
    CViewUtil::SetText(mInviter, seat && *seat ? mInviterName + " (" + seat + ")" : mInviterName);

    // The room on offer that the inviter owns, if any: a guest's invitation
    // names a room this seat cannot tell apart.
    mRoomID = 0;
    auto* list = rooms.GetGameRoomList();
    for (int i = 0; i < list->GetSize(); ++i) {
        const CGameRoomData* room = list->GetDataAt(i);
        if (room->GetOwner() && room->GetOwner()->GetIP() == invitation.from) {
            mRoomID = room->GetID();
            CViewUtil::SetText(mRoom, std::string("'") + (room->GetName() ? room->GetName() : "") + "'");
        }
    }
    if (mRoomID == 0) CViewUtil::SetText(mRoom, "");
    mInvitesTo->SetTextWithString(mRoomID ? "StrInvitesToRoom" : "StrInvitesToPlay");
    mAccept->setEnabled(mRoomID != 0);
    mDecline->setEnabled(true);
    mFrame->setVisible(true);
    mOpen = true;
    HandSet::ResetHover(mDictionary);
    HandSet::SetHoverOn(mRoomID ? mAccept : mDecline, nullptr);
    engine::logPrint(engine::LogPriority::Info, kTag, "invitation from '%s'%s", mInviterName.c_str(),
                     mRoomID ? " to a room" : "");
}

void InvitationPopUp::Close() {
    HandSet::ResetHover(mDictionary);
    mFrame->setVisible(false);
    mOpen = false;
}

bool InvitationPopUp::OnButton(const std::string& selector, CJoinGameRoomModel* rooms) {
    if (!mOpen || (selector != "btnaccept" && selector != "btndecline")) return false;
    if (selector == "btnaccept") {
        const int index = rooms ? RoomIndex(*rooms, mRoomID) : -1;
        const bool asked = index >= 0 && rooms->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, index) != 0;
        engine::logPrint(asked ? engine::LogPriority::Info : engine::LogPriority::Warn, kTag,
                         asked ? "invitation from '%s' accepted" : "invitation from '%s': the room is gone",
                         mInviterName.c_str());
    } else {
        engine::logPrint(engine::LogPriority::Info, kTag, "invitation from '%s' declined", mInviterName.c_str());
    }
    Close();
    return true;
}

}  // namespace desktop
