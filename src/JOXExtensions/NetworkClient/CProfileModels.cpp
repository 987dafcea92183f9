#include "JOXExtensions/NetworkClient/CProfileModels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CNetworkManager.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/PacketFields.h"
#include "JOXExtensions/NetworkClient/PlayerName.h"
#include "engine/core/Log.h"

namespace {

constexpr const char* kTag = "CProfileModels";

long long ScoreValue(const CHighScore* row) {
    const char* text = row->GetScore();
    return text ? std::strtoll(text, nullptr, 10) : 0;
}

// Selection by repeated search; a later row wins only when strictly better,
// so equal scores keep their order.
void SortBy(CContainer<CHighScore, int>* list, bool largestFirst) {
    if (!list) return;
    CContainer<CHighScore, int> rest;
    for (int i = 0; i < list->GetSize(); ++i) rest.PushBack(list->GetDataAt(i));
    // The rows stay alive: `rest` holds them.
    while (!list->IsEmpty()) list->RemovetAt(0);
    while (!rest.IsEmpty()) {
        int chosen = 0;
        long long best = ScoreValue(rest.GetDataAt(0));
        for (int i = 1; i < rest.GetSize(); ++i) {
            const long long value = ScoreValue(rest.GetDataAt(i));
            if (largestFirst ? value > best : value < best) {
                best = value;
                chosen = i;
            }
        }
        list->PushBack(rest.GetDataAt(chosen));
        rest.RemovetAt(chosen);
    }
}

}  // namespace

CHighScore::~CHighScore() { FreePacketString(&mScore); }

void CHighScore::Free() {
    FreePacketString(&mScore);
    mPlayer.Load();
}

void CHighScore::SetPlayerData(const CPlayerData* player) {
    if (!player) return;
    mPlayer.SetPlayerName(player->GetPlayerName());
    mPlayer.SetSeatNo(player->GetSeatNo());
    mPlayer.SetAvatarID(player->GetAvatarID());
}

void CHighScore::SetScore(const char* score) { SetPacketString(&mScore, score, "mScore"); }

void CHighScore::SortNumMaxToMin(CContainer<CHighScore, int>* list) { SortBy(list, true); }
void CHighScore::SortNumMinToMax(CContainer<CHighScore, int>* list) { SortBy(list, false); }

void CHighScoreModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    if (packet->mPacketID == SERVER_RESPONSE_SCORE_SUBMITTED) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "SCORE SUBMITED");
    } else if (packet->mPacketID == SERVER_RESPONSE_CONTAINS_GAME_HIGH_SCORE_FOR_TOP_N) {
        engine::logPrint(engine::LogPriority::Debug, kTag, "NEW HIGH SCORE");
        auto* top = static_cast<CServerContainsGameHighScoreForTopN*>(packet);
        top->PrintPacketContents();
        mScores.RemoveAll();
        for (const CTopScore& entry : top->mScores) {
            CHighScore* row = mScores.GetEmptyData();
            if (!row) break;  // the pool's limit; a table cannot be that long
            CPlayerData* known = CNetworkPlayerData::GetPlayerByName(entry.mPlayerName);
            CPlayerData stranger;
            if (!known) {
                stranger.SetPlayerName(entry.mPlayerName);
                stranger.SetSeatNo(entry.mSeatNo);
            }
            row->SetPlayerData(known ? known : &stranger);
            char score[16];
            std::snprintf(score, sizeof score, "%u", static_cast<unsigned>(entry.mScore));
            row->SetScore(score);
            mScores.PushBack(row);
        }
        CHighScore::SortNumMaxToMin(&mScores);
    } else {
        return;
    }
    CNetworkManager::sharedNetworkManager()->SetHighScore(&mScores);
    NotifyAll();
}

bool CPlayerProfileModel::VInit() {
    SetType(E_MODEL_PROFILE);
    engine::logPrint(engine::LogPriority::Debug, kTag, "#####################Setting Player Info");
    const IPAddress none;
    CPlayerData* me = CNetworkPlayerData::CreatePlayer(&none, "Player", "A1");
    if (!me) return false;
    const float share = static_cast<float>(lrand48()) / 2147483648.0f;
    me->SetAvatarID(static_cast<unsigned>(std::fabs(share * 50.0f)));
    CNetworkPlayerData::SetMyPlayerData(me);
    CNetworkManager::sharedNetworkManager()->SetMyPlayerName(me->GetPlayerName());
    return true;
}

const char* CPlayerProfileModel::GetPlayerName() const {
    CPlayerData* me = CNetworkPlayerData::GetMyData();
    return me ? me->GetPlayerName() : nullptr;
}

IPAddress CPlayerProfileModel::GetIP() const {
    CPlayerData* me = CNetworkPlayerData::GetMyData();
    return me ? me->GetIP() : IPAddress();
}

bool CPlayerProfileModel::SetPlayerName(const char* wanted) {
    if (!wanted) return false;
    // As the server keeps it: a name cut inside a character would come back
    // as another name.
    const std::string cut = CutOnCharacter(wanted, kMaxPlayerNameBytes);
    const char* name = cut.c_str();
    if (SameText(name, GetPlayerName())) return true;
    CNetworkManager* manager = CNetworkManager::sharedNetworkManager();
    if (!manager->GetNetworkStatus(E_NETWORK_REGISTERED)) {
        ChangePlayerName(name);
        return true;
    }
    CClientPlayerChangeName request;
    request.SetNewName(name);
    manager->PackAndSend(&request, true, false);
    return false;
}

void CPlayerProfileModel::ChangePlayerName(const char* name) {
    CPlayerData* me = CNetworkPlayerData::GetMyData();
    if (!me || !name) return;
    me->SetPlayerName(name);
    const IPAddress address = me->GetIP();
    CNetworkPlayerData::ChangePlayerName(&address, name);
    CNetworkManager::sharedNetworkManager()->SetMyPlayerName(name);
    NotifyAll();
}

void CPlayerProfileModel::SetMyAddress(const IPAddress& address) {
    CPlayerData* me = CNetworkPlayerData::GetMyData();
    if (!me) return;
    // A record the registry made for this address before it was known to be ours.
    CPlayerData* other = CNetworkPlayerData::GetPlayerData(&address);
    if (other && other != me) CNetworkPlayerData::RemovePlayer(&address);
    CNetworkPlayerData::MovePlayer(me, address);
}

void CPlayerProfileModel::VHandlePacket(CPacket* packet) {
    if (!packet) return;
    CPlayerData* me = CNetworkPlayerData::GetMyData();
    switch (packet->mPacketID) {
        case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE:
        case SERVER_RESPONSE_APP_REGISTRATION_DONE: {
            auto* done = static_cast<CServerAppRegDone*>(packet);
            SetMyAddress(done->mIP);
            if (done->mPlayerName) ChangePlayerName(done->mPlayerName);
            if (me && packet->mPacketID == SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE) {
                auto* avatar = static_cast<CServerAvtAppRegDone*>(packet);
                me->SetSeatNo(avatar->mSeatNo);
                me->SetAvatarID(static_cast<unsigned>(avatar->mAvatarID));
            }
            break;
        }
        case SERVER_RESPONSE_PLAYER_NAME_CHANGED: {
            const CNameChange& names = static_cast<CServerPlayerChanged*>(packet)->mNames;
            if (!names.mOldName || !names.mNewName) break;
            if (SameText(names.mOldName, GetPlayerName())) ChangePlayerName(names.mNewName);
            CNetworkPlayerData::UpdateAllPlayerNames(names.mOldName, names.mNewName);
            break;
        }
        case SERVER_RESPONSE_PLAYER_PROFILES:
            for (const CPlayerProfileInfo& profile : static_cast<CServerResponsePlayerProfile*>(packet)->mProfiles) {
                if (profile.mStatus <= 1)
                    CNetworkPlayerData::CreatePlayer(&profile.mIP, profile.mPlayerName, profile.mSeatNo,
                                                     profile.mAvatarID);
                else
                    CNetworkPlayerData::RemovePlayer(&profile.mIP);
            }
            break;
        default: break;
    }
}
