// mpclient_script CONFIG_FOLDER: one real multiplayer client (the network
// manager with its models) driven by lines on standard input and telling
// what its models show on standard output, one event a line. The
// end-to-end test runs two of them, each a process of its own since the
// client is a process-wide singleton.
//
// Commands: chat TEXT | roomchat TEXT | create | join OWNER | invite NAME |
// game STATUS | score N | exit
// Events: registered NAME | player NAME | gone NAME | chat NAME: TEXT |
// roomchat NAME: TEXT | room OWNER | myroom ID PLAYERS | invited TEXT |
// game STATUS | top NAME=SCORE ... | lost
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "JOXExtensions/NetworkClient/CAppManager.h"
#include "JOXExtensions/NetworkClient/CChatModels.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CLoader.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CPlayerData.h"
#include "JOXExtensions/NetworkClient/CProfileModels.h"
#include "JOXExtensions/NetworkClient/CRoomModels.h"
#include "JOXExtensions/NetworkClient/CWidgetObserver.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace {

CNetworkManager* Manager() { return CNetworkManager::sharedNetworkManager(); }

void Event(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// A view that only keeps its model's services switched on.
class SilentView : public CWidgetObserver {
public:
    void VRefresh() override {}
};

// Sees the routed game packets, which reach the models undecoded.
class GamePacketProbe : public CModel {
public:
    void VHandleReceivedPacket(CReceivedPacket* received, CPacket* header) override {
        if (!received || !header || header->mPacketID != kGameStatusPacketID) return;
        CGameStatusPacket status;
        received->mStream.SetBytePosition(0);
        if (status.UnpackThis(&received->mStream)) Event("game " + std::to_string(status.mGameStatus));
        received->mStream.SetBytePosition(0);
    }
};

std::string Text(const char* text) { return text ? text : ""; }

// What was last told, so that each change is told once.
struct Told {
    bool registered = false;
    bool lost = false;
    std::set<std::string> players;
    int globalLines = 0;
    int roomLines = 0;
    std::set<std::string> rooms;
    std::string myRoom = "0 0";
    size_t invitations = 0;
    std::string top;
};

class ScriptedClient {
public:
    bool Start() {
        mLoader = new CLoader();
        CAppManager::sharedAppManager()->Init(mLoader);
        if (!CAppManager::sharedAppManager()->InitNetworkManager()) return false;
        mGlobalChat = dynamic_cast<CGlobalChatModel*>(mLoader->VLoadModel(E_MODEL_GLOBAL_CHAT));
        mRoomChat = dynamic_cast<CGameRoomChatModel*>(mLoader->VLoadModel(E_MODEL_GAME_ROOM_CHAT));
        mMyRoom = dynamic_cast<CMyGameRoomModel*>(mLoader->VLoadModel(E_MODEL_MY_GAMEROOM));
        mJoin = dynamic_cast<CJoinGameRoomModel*>(mLoader->VLoadModel(E_MODEL_JOIN_GAMEROOM));
        mInvite = dynamic_cast<CInviteModel*>(mLoader->VLoadModel(E_MODEL_INVITE));
        mHighScore = dynamic_cast<CHighScoreModel*>(mLoader->VLoadModel(E_MODEL_HIGH_SCORE));
        return mGlobalChat && mRoomChat && mMyRoom && mJoin && mInvite && mHighScore;
    }

    // Until "exit"; false when standard input closed first.
    bool Run() {
        std::string pending;
        for (;;) {
            for (int i = 0; i < 16; ++i) Manager()->Update();
            mLoader->Update();
            if (!mViewsAttached && Manager()->GetNetworkStatus(E_NETWORK_REGISTERED)) AttachViews();
            TellChanges();
            if (!ReadCommands(&pending)) return false;
            if (mExit) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void Stop() {
        mGlobalChat->VDettach(&mChatView);
        mJoin->VDettach(&mRoomsView);
        Manager()->DeRegisterApp();
        // Long enough for the leaving to go out, and out again when lost.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end) {
            Manager()->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    // The services follow the views, as on the lobby screen.
    void AttachViews() {
        mViewsAttached = true;
        mGlobalChat->VAttach(&mChatView);
        mJoin->VAttach(&mRoomsView);
    }

    bool ReadCommands(std::string* pending) {
        pollfd in{STDIN_FILENO, POLLIN, 0};
        while (::poll(&in, 1, 0) > 0) {
            char buffer[512];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) return false;
            pending->append(buffer, static_cast<size_t>(got));
        }
        size_t end;
        while ((end = pending->find('\n')) != std::string::npos) {
            Command(pending->substr(0, end));
            pending->erase(0, end + 1);
        }
        return true;
    }

    void Command(const std::string& line) {
        const size_t space = line.find(' ');
        const std::string verb = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        std::vector<char> text(rest.begin(), rest.end());
        text.push_back('\0');
        if (verb == "chat") {
            mGlobalChat->VProcessCommand(2, text.data());
        } else if (verb == "roomchat") {
            mRoomChat->VProcessCommand(2, text.data());
        } else if (verb == "create") {
            Manager()->CreateNewRoom();
        } else if (verb == "join") {
            CContainer<CGameRoomData, unsigned short>* rooms = mJoin->GetGameRoomList();
            for (int i = 0; i < rooms->GetSize(); ++i) {
                const CPlayerData* owner = rooms->GetDataAt(i)->GetOwner();
                // Joining rebuilds the list: one room, then out.
                if (owner && Text(owner->GetPlayerName()) == rest) {
                    mJoin->VProcessCommand(CJoinGameRoomModel::E_CMD_JOIN, i);
                    break;
                }
            }
        } else if (verb == "invite") {
            CPlayerList* players = mInvite->GetInvitePlayerList();
            for (int i = 0; i < players->GetSize(); ++i) {
                if (Text(players->GetDataAt(i)->GetPlayerName()) == rest) {
                    mInvite->VProcessCommand(CInviteModel::E_CMD_INVITE, i);
                    break;
                }
            }
        } else if (verb == "game") {
            Manager()->SetGameStatus(std::atoi(rest.c_str()));
        } else if (verb == "score") {
            Manager()->SubmitScore(static_cast<unsigned>(std::strtoul(rest.c_str(), nullptr, 10)), 1);
        } else if (verb == "exit") {
            mExit = true;
        } else {
            Event("unknown " + line);
        }
    }

    void TellChanges() {
        const CPlayerData* me = CNetworkPlayerData::GetMyData();
        if (!mTold.registered && Manager()->GetNetworkStatus(E_NETWORK_REGISTERED) && me && me->GetIP().port != 0) {
            mTold.registered = true;
            Event("registered " + Text(me->GetPlayerName()));
        }
        if (!mTold.lost && Manager()->GetNetworkStatus(E_NETWORK_LOST)) {
            mTold.lost = true;
            Event("lost");
        }
        TellPlayers(me);
        TellLines(mGlobalChat, &mTold.globalLines, "chat ");
        TellLines(mRoomChat, &mTold.roomLines, "roomchat ");
        TellRooms();
        const IGameRoomData* mine = Manager()->GetMyRoom();
        const std::string myRoom =
            mine ? std::to_string(mine->GetID()) + " " + std::to_string(mine->GetNumPlayerConnected()) : "0 0";
        if (myRoom != mTold.myRoom) Event("myroom " + (mTold.myRoom = myRoom));
        const auto& invitations = mInvite->GetReceivedInvitations();
        for (; mTold.invitations < invitations.size(); ++mTold.invitations)
            Event("invited " + invitations[mTold.invitations].message);
        TellTop();
    }

    void TellPlayers(const CPlayerData* me) {
        std::set<std::string> now;
        CPlayerList* all = CNetworkPlayerData::GetAllPlayer();
        for (int i = 0; i < all->GetSize(); ++i) {
            const CPlayerData* player = all->GetDataAt(i);
            if (player != me && player->IsActive() && player->GetPlayerName()) now.insert(player->GetPlayerName());
        }
        for (const std::string& name : now)
            if (!mTold.players.count(name)) Event("player " + name);
        for (const std::string& name : mTold.players)
            if (!now.count(name)) Event("gone " + name);
        mTold.players.swap(now);
    }

    void TellLines(CChatModel* model, int* told, const char* prefix) {
        CContainer<CChatData, int>* lines = model->GetChatDataList();
        if (lines->GetSize() < *told) *told = 0;
        for (; *told < lines->GetSize(); ++*told) {
            CChatData* line = lines->GetDataAt(*told);
            Event(prefix + Text(line->GetPlayerName()) + ": " + Text(line->GetMessage()));
        }
    }

    void TellRooms() {
        std::set<std::string> now;
        CContainer<CGameRoomData, unsigned short>* rooms = mJoin->GetGameRoomList();
        for (int i = 0; i < rooms->GetSize(); ++i)
            if (const CPlayerData* owner = rooms->GetDataAt(i)->GetOwner()) now.insert(Text(owner->GetPlayerName()));
        for (const std::string& owner : now)
            if (!mTold.rooms.count(owner)) Event("room " + owner);
        mTold.rooms.swap(now);
    }

    void TellTop() {
        CContainer<CHighScore, int>* table = mHighScore->GetHighScoreList();
        std::string top;
        for (int i = 0; i < table->GetSize(); ++i) {
            CHighScore* row = table->GetDataAt(i);
            top += " " + Text(row->GetPlayerData()->GetPlayerName()) + "=" + Text(row->GetScore());
        }
        if (!top.empty() && top != mTold.top) Event("top" + (mTold.top = top));
    }

    CLoader* mLoader = nullptr;
    CGlobalChatModel* mGlobalChat = nullptr;
    CGameRoomChatModel* mRoomChat = nullptr;
    CMyGameRoomModel* mMyRoom = nullptr;
    CJoinGameRoomModel* mJoin = nullptr;
    CInviteModel* mInvite = nullptr;
    CHighScoreModel* mHighScore = nullptr;
    // Deleted after the client's singletons let go of it.
    std::unique_ptr<GamePacketProbe> mProbe = std::make_unique<GamePacketProbe>();
    SilentView mChatView;
    SilentView mRoomsView;
    bool mViewsAttached = false;
    bool mExit = false;
    Told mTold;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONFIG_FOLDER\n", argv[0]);
        return 2;
    }
    // The log goes to standard error; standard output carries the events.
    CPacket::SetPrinting(false);
    engine::FileUtils::shared().setSearchPaths({argv[1]});
    ScriptedClient client;
    if (!client.Start()) {
        Event("failed to start");
        return 1;
    }
    const bool asked = client.Run();
    client.Stop();
    CAppManager::sharedAppManager()->ResetForTesting();
    Manager()->ResetForTesting();
    CNetworkPlayerData::ResetForTesting();
    return asked ? 0 : 1;
}
