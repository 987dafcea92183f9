#include "desktop/lobby/LobbyScene.h"

#include <cstdlib>
#include <cstring>

#include "JOXExtensions/JOXCommon/ScreenFactory.h"
#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CProfileModels.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "engine/core/Log.h"

namespace desktop {

namespace {

const char* const kTag = "lobby";
const char* const kLayoutFile = "Layouts/lobby.xml";
// The handset's way round the invitation pop-up.
const char* const kTabFile = "Layouts/lobby.tab";
// What the chat button says.
char kGreeting[] = "Hello from the lobby!";

CModel* LoadedModel(int type) {
    CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
    return loader ? loader->FindModel(type) : nullptr;
}

}  // namespace

engine::Scene* LobbyScene::scene(const std::string& playerName) {
    engine::Scene* screen = MakeScreen<LobbyScene>();
    if (auto* lobby = screen ? dynamic_cast<LobbyScene*>(screen->getChildByTag(SceneLayerTag)) : nullptr)
        lobby->mPlayerName = playerName;
    return screen;
}

bool LobbyScene::init() {
    if (!BaseScene::init()) return false;
    loadPlist(kLayoutFile, this, true);
    loadTabInfo(kTabFile);
    scheduleUpdate();
    return true;
}

void LobbyScene::OnXmlUILoaded() {
    struct Pair {
        CScrollView* view;
        int model;
    } pairs[] = {{&mChat, E_MODEL_GLOBAL_CHAT},
                 {&mRoom, E_MODEL_MY_GAMEROOM},
                 {&mInvite, E_MODEL_INVITE},
                 {&mJoin, E_MODEL_JOIN_GAMEROOM}};
    for (const Pair& pair : pairs) {
        CModel* model = LoadedModel(pair.model);
        // An inert view stays off its model: it would draw nothing anyway.
        if (pair.view->VInit(mButtonDict) && model) model->VAttach(pair.view);
    }
    mInvitation.Init(mButtonDict);
}

void LobbyScene::update(float dt) {
    BaseScene::update(dt);
    if (!mPlayerName.empty() && CNetworkManager::sharedNetworkManager()->GetNetworkStatus(E_NETWORK_REGISTERED)) {
        if (auto* profile = dynamic_cast<CPlayerProfileModel*>(LoadedModel(E_MODEL_PROFILE)))
            profile->SetPlayerName(mPlayerName.c_str());
        mPlayerName.clear();
    }
    if (CLoader* loader = CAppManager::sharedAppManager()->GetLoader()) loader->Update();
    mChat.Update();
    mRoom.Update();
    mInvite.Update();
    mJoin.Update();
    auto* invites = dynamic_cast<CInviteModel*>(LoadedModel(E_MODEL_INVITE));
    auto* rooms = dynamic_cast<CJoinGameRoomModel*>(LoadedModel(E_MODEL_JOIN_GAMEROOM));
    if (invites && rooms) mInvitation.Update(*invites, *rooms);
    if (engine::Node* hint = mButtonDict ? mButtonDict->find("noroomhint") : nullptr)
        hint->setVisible(!mRoom.IsVisible());
}

void LobbyScene::SetCCControlButtonSelector(engine::ControlButton* button, const char* selector) {
    const std::string name = selector ? selector : "";
    button->addTargetWithActionForControlEvents(
        this, [this, name](engine::Ref*, engine::ControlEvent) { OnButton(name); }, engine::kControlEventTouchUpInside);
}

int LobbyScene::SlotOf(const std::string& selector, const char* prefix) {
    const size_t length = std::strlen(prefix);
    if (selector.size() != length + 2 || selector.compare(0, length, prefix) != 0) return 0;
    return std::atoi(selector.c_str() + length);
}

void LobbyScene::OnButton(const std::string& selector) {
    engine::logPrint(engine::LogPriority::Info, kTag, "button %s", selector.c_str());
    // The pop-up, while open, is all the lobby answers to.
    if (mInvitation.IsOpen()) {
        mInvitation.OnButton(selector, dynamic_cast<CJoinGameRoomModel*>(LoadedModel(E_MODEL_JOIN_GAMEROOM)));
        return;
    }
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    struct Scroll {
        const char* selector;
        CScrollView* view;
        int command;
    } scrolls[] = {
        {"btnscrollup2", &mChat, CScrollView::E_CMD_SCROLL_DOWN},
        {"btnscrolldwn2", &mChat, CScrollView::E_CMD_SCROLL_UP},
        {"btnscrolldwn", &mRoom, CScrollView::E_CMD_SCROLL_DOWN},
        {"btnscrollup1", &mRoom, CScrollView::E_CMD_SCROLL_UP},
        {"btnscrolright", &mJoin, CScrollView::E_CMD_SCROLL_DOWN},
        {"btnscrolleft", &mJoin, CScrollView::E_CMD_SCROLL_UP},
        {"btninvscrolright", &mInvite, CScrollView::E_CMD_SCROLL_DOWN},
        {"btninvscrolleft", &mInvite, CScrollView::E_CMD_SCROLL_UP},
    };
    for (const Scroll& scroll : scrolls)
        if (selector == scroll.selector) {
            scroll.view->VProcessCommand(scroll.command);
            return;
        }
    const int joinSlot = SlotOf(selector, "btnjoin");
    const int inviteSlot = SlotOf(selector, "btninvite");
    if (selector == "btncreate") {
        if (!manager->CreateNewRoom()) engine::logPrint(engine::LogPriority::Warn, kTag, "no room requested");
    } else if (selector == "btnchat") {
        if (CModel* chat = LoadedModel(E_MODEL_GLOBAL_CHAT))
            chat->VProcessCommand(CChatModel::E_CMD_SEND_CHAT, kGreeting);
    } else if (selector == "btnplay") {
        CLoader* loader = CAppManager::sharedAppManager()->GetLoader();
        if (CGameStatusPacket* start = loader ? loader->VLoadGameStartPacket() : nullptr) {
            manager->SendGameRoomPacket(start, true, nullptr);
            delete start;
        }
    } else if (joinSlot > 0) {
        CModel* join = LoadedModel(E_MODEL_JOIN_GAMEROOM);
        if (join && mJoin.IsReady())
            join->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, mJoin.GetScroller()->GetScrollIndex() + joinSlot - 1);
    } else if (inviteSlot > 0) {
        CModel* invite = LoadedModel(E_MODEL_INVITE);
        if (invite && mInvite.IsReady()) {
            invite->VProcessCommand(CInviteModel::E_CMD_INVITE,
                                    mInvite.GetScroller()->GetScrollIndex() + inviteSlot - 1);
            mInvite.VProcessCommand(CInviteView::E_CMD_INVITE_SENT, inviteSlot - 1);
        }
    } else if (SlotOf(selector, "btncloseroom") > 0) {
        // On the owner's seat: the owner closes the room, a guest leaves it.
        if (CModel* room = LoadedModel(E_MODEL_MY_GAMEROOM)) room->VProcessCommand(CMyGameRoomModel::E_CMD_LEAVE);
    }
}

}  // namespace desktop
