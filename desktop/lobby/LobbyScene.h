#pragma once

#include <string>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "JOXExtensions/NetworkClient/views/CChatView.h"
#include "JOXExtensions/NetworkClient/views/CGameRoomView.h"
#include "JOXExtensions/NetworkClient/views/CInviteView.h"
#include "JOXExtensions/NetworkClient/views/CJoinView.h"
#include "desktop/lobby/InvitationPopUp.h"

namespace desktop {

// The multiplayer lobby: the global chat, my room, the players to invite
// and the rooms to join, each a view over the client's model; its buttons
// send the room requests; an invitation that arrives opens a pop-up over
// it. Pumps the client every frame.
class LobbyScene : public BaseScene {
public:
    // `playerName`, when given, is asked of the server once registered.
    static engine::Scene* scene(const std::string& playerName);

    bool init() override;
    void update(float dt) override;
    void SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) override;
    void OnXmlUILoaded() override;

private:
    void OnButton(const std::string& selector);
    // The slot number of "<prefix>NN", or 0.
    static int SlotOf(const std::string& selector, const char* prefix);

    std::string mPlayerName;
    CChatView mChat;
    CGameRoomView mRoom;
    CInviteView mInvite;
    CJoinView mJoin;
    InvitationPopUp mInvitation;
};

}  // namespace desktop
