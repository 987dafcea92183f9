// Chat lines, scores and the packets players send each other by way of
// the server.
#include <cstdlib>
#include <cstring>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/PlayerName.h"
#include "MpServer.h"
#include "engine/core/Log.h"

namespace {

constexpr engine::LogPriority kWarn = engine::LogPriority::Warn;

}  // namespace

void MpServer::Chat(ServerPlayer& player, CBitStream* payload) {
    CChatPacket line;
    if (!line.UnpackThis(payload)) return;
    const std::string message = CutOnCharacter(line.mChatMsg, mOptions.maxChatLength);
    if (message.empty() || !Allowed(player.address, SenderLimits::kChatLine)) return;
    CChatPacket out;
    out.SetPlayerName(player.name.c_str());
    out.SetChatMsg(message.c_str());
    const std::string room = CutOnCharacter(line.mChatRoomName, 8);
    if (room.empty()) {
        out.SetChatRoomName("");
        mChat.Add(player.name, message);
        SendToSubscribers(E_SERVICE_GLOBAL_CHAT, out);
        return;
    }
    // A room's chat is named by the room's number.
    const ServerRoom* target = FindRoom(static_cast<unsigned short>(std::strtoul(room.c_str(), nullptr, 10)));
    if (!target || !target->Has(KeyOf(player.address)) || std::to_string(target->id) != room) {
        mLog.Print(kWarn, "room chat for '%s' from %s, not in it", room.c_str(), player.address.GetString());
        return;
    }
    out.SetChatRoomName(room.c_str());
    SendToRoom(*target, out);
}

void MpServer::SendChatHistory(ServerPlayer& player) {
    const auto& lines = mChat.Lines();
    CServerResonseChatHistory history;
    history.SetChatRoomName("");
    history.AllocateMemory(static_cast<short>(lines.size()));
    // Newest first: the client lists them from the last entry.
    int slot = 0;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        history.mLines[slot++].Set(line->message.c_str(), line->player.c_str());
    Send(player, history);
}

void MpServer::SubmitScores(ServerPlayer& player, CBitStream* payload) {
    CClientRequestUpdateHighScoreAndUnlockLevel request;
    if (!request.UnpackThis(payload)) return;
    for (const CAppScore& score : request.mScores)
        mScores.Submit(player.name, player.seat, score.mScore, score.mUnlockLevel);
    CServerScoreSubmitted submitted;
    Send(player, submitted);
    if (const ScoreRow* best = mScores.Find(player.name)) {
        CServerResponseMyHighScoreAndUnlockLevel mine;
        mine.mScore = best->score;
        mine.mUnlockLevel = best->level;
        Send(player, mine);
    }
}

void MpServer::SendTopScores(ServerPlayer& player, CBitStream* payload) {
    CClientGetGameHighScoreForTopN request;
    if (!request.UnpackThis(payload)) return;
    const int rows = std::min<int>(request.mTopN, mOptions.maxTopScores);
    const std::vector<const ScoreRow*> top = mScores.Top(rows);
    CServerContainsGameHighScoreForTopN table;
    table.AllocateMemory(static_cast<int>(top.size()));
    for (size_t i = 0; i < top.size(); ++i)
        table.mScores[static_cast<int>(i)].Set(mSeats.Flight().c_str(), top[i]->seat.c_str(), top[i]->player.c_str(),
                                               static_cast<int>(top[i]->score));
    Send(player, table);
}

void MpServer::RouteToRoom(ServerPlayer& player, CBitStream* payload, EPacketType type) {
    CGameRoomPacketToRoute route;
    if (!route.UnpackThis(payload) || payload->GetBitPosition() % 8 != 0) return;
    const ServerRoom* room = FindRoom(route.mGameRoomID);
    const PeerKey self = KeyOf(player.address);
    if (!room || !room->Has(self)) {
        mLog.Print(kWarn, "routed packet for room %u from %s, not in it", route.mGameRoomID,
                   player.address.GetString());
        return;
    }
    // The inner packet goes on alone, as the game sent it.
    const unsigned char* inner = payload->GetByteBuffer().GetBuffer() + payload->GetBytePosition();
    const unsigned size = static_cast<unsigned>(route.mInner.mLength);
    const bool reliable = type == PACKET_TYPE_RELIABLE;
    const PeerKey only = route.mReceiverIP.host != 0 ? KeyOf(route.mReceiverIP) : 0;
    for (PeerKey key : room->players) {
        if (key == self || (only != 0 && key != only)) continue;
        if (ServerPlayer* to = Lookup(key)) SendBytes(*to, inner, size, reliable);
    }
}

void MpServer::RouteToPlayer(ServerPlayer& player, CBitStream* payload, EPacketType type) {
    CClientRequestSendPacketToIP envelope;
    if (!envelope.UnpackThis(payload)) return;
    ServerPlayer* to = Lookup(KeyOf(envelope.mReceiverIP));
    if (!to) {
        mLog.Print(kWarn, "packet for %s from %s: no such player", envelope.mReceiverIP.GetString(),
                   player.address.GetString());
        return;
    }
    // It arrives in its envelope, the sender made true, so that the receiver
    // knows whom it is from and reads an id 1 inside as a ticker message.
    const unsigned size = payload->GetMaxReadBytePosition();
    ClientOutbox::Bytes bytes(payload->GetByteBuffer().GetBuffer(), payload->GetByteBuffer().GetBuffer() + size);
    CBitStream sender;
    player.address.PackThis(&sender);
    constexpr unsigned kSenderOffset = 6;
    if (size >= kSenderOffset + sender.GetBytePosition())
        std::memcpy(bytes.data() + kSenderOffset, sender.GetByteBuffer().GetBuffer(), sender.GetBytePosition());
    SendBytes(*to, bytes.data(), size, type == PACKET_TYPE_RELIABLE);
}
