#pragma once

namespace engine {
class ControlButton;
class Node;
}  // namespace engine
namespace jox {
class CCText;
}

// The nodes of one visible slot of a list view.

struct CDataRoot {
    engine::Node* mRoot = nullptr;
};

struct CPlayerEntryData : CDataRoot {
    jox::CCText* mPlayerName = nullptr;
    jox::CCText* mSeatNo = nullptr;
};

struct CPlayerListEntryData {
    CPlayerEntryData mPlayer;
    engine::ControlButton* mButton = nullptr;
};

// A seat of my room; an invite slot uses the mark for its sent invitation.
struct CGameRoomViewData {
    CPlayerEntryData mPlayer;
    engine::Node* mMark = nullptr;
    engine::ControlButton* mCloseRoom = nullptr;
};

struct CInviteRoomViewData {
    CGameRoomViewData mRoom;
    engine::ControlButton* mInvite = nullptr;
};

// The player is the room's owner; the button joins the room.
struct CJoinRoomViewData {
    CPlayerListEntryData mEntry;
    jox::CCText* mCapacity = nullptr;
};
