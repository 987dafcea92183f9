#pragma once

#include <string>

#include "handset/NodeDictionary.h"

class CInviteModel;
class CJoinGameRoomModel;
struct CReceivedInvitation;
namespace engine {
class ControlButton;
class Node;
}  // namespace engine
namespace jox {
class CCText;
}

namespace desktop {

// The lobby's invitation pop-up, the layout's "invitationpopup" frame: who
// invites, to which room, with Join and Decline. It opens for the newest
// invitation that arrived while none was open; Join asks to join the room
// the inviter owns (disabled when the inviter owns no room on offer).
// While it is open the lobby's other buttons do nothing; the handset's
// hover starts on Join and reaches Decline.
class InvitationPopUp {
public:
    // False when the layout lacks one of its nodes: the lobby then has none.
    bool Init(NodeDictionary* dictionary);
    // Opens for a new invitation, once the lobby's models have it.
    void Update(CInviteModel& invites, CJoinGameRoomModel& rooms);
    bool IsOpen() const { return mOpen; }
    // Join or Decline while open; false for any other selector.
    bool OnButton(const std::string& selector, CJoinGameRoomModel* rooms);

private:
    void Open(const CReceivedInvitation& invitation, CJoinGameRoomModel& rooms);
    void Close();

    NodeDictionary* mDictionary = nullptr;
    engine::Node* mFrame = nullptr;
    jox::CCText* mInviter = nullptr;
    jox::CCText* mInvitesTo = nullptr;
    jox::CCText* mRoom = nullptr;
    engine::ControlButton* mAccept = nullptr;
    engine::ControlButton* mDecline = nullptr;
    bool mOpen = false;
    unsigned long mSeen = 0;
    unsigned short mRoomID = 0;
    std::string mInviterName;
};

}  // namespace desktop
