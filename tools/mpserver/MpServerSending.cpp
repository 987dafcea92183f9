// Sending: every reliable packet through its client's outbox, the outboxes
// pumped into the transport in turn, and the gathered broadcasts.
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "MpServer.h"
#include "net/transport/CSender.h"

namespace {

constexpr engine::LogPriority kInfo = engine::LogPriority::Info;
constexpr engine::LogPriority kWarn = engine::LogPriority::Warn;

// Room kept in the transport's send queue, beside the reliable packets in
// flight, for the unreliable ones and the refusals.
constexpr int kUnreliableRoom = 128;
constexpr int kInFlightBudget = CSender::kMaxQueuedPackets - kUnreliableRoom;
// How long registry and room-list changes are gathered before they go out.
constexpr unsigned kBroadcastMillis = 50;

}  // namespace

unsigned MpServer::Push(const IPAddress& to, const unsigned char* bytes, unsigned size, bool reliable) {
    CBitStream stream;
    if (size > 0) stream.Write(size, bytes);
    const unsigned id =
        mCore.PushPacket(reliable ? PACKET_TYPE_RELIABLE : PACKET_TYPE_NON_RELIABLE, reliable, &stream, &to);
    if (id == 0) {
        ++mRefusedPushes;
        mLog.Print(kWarn, "the transport refused %u bytes for %s", size, to.GetString());
    }
    return id;
}

void MpServer::SendBytes(ServerPlayer& to, const unsigned char* bytes, unsigned size, bool reliable) {
    if (!reliable) {
        Push(to.address, bytes, size, false);
        return;
    }
    if (to.outbox.Queue(ClientOutbox::Bytes(bytes, bytes + size))) {
        to.behind = false;
        return;
    }
    ++mDropped;
    if (!to.behind)
        mLog.Print(kWarn, "%s is %d packets behind: newer ones dropped until it catches up", to.address.GetString(),
                   to.outbox.Waiting());
    to.behind = true;
}

void MpServer::PumpOutboxes() {
    if (mPlayers.empty()) return;
    // Rounds of one packet per client, each round from the client after the
    // one the last round ended at.
    bool progress = true;
    while (progress && mInFlight < kInFlightBudget) {
        progress = false;
        auto start = mPlayers.upper_bound(mPumpCursor);
        for (size_t visited = 0; visited < mPlayers.size() && mInFlight < kInFlightBudget; ++visited, ++start) {
            if (start == mPlayers.end()) start = mPlayers.begin();
            ServerPlayer& player = *start->second;
            if (!player.outbox.Ready()) continue;
            const ClientOutbox::Bytes& front = player.outbox.Front();
            const unsigned id = Push(player.address, front.data(), static_cast<unsigned>(front.size()), true);
            if (id == 0) return;
            player.outbox.SentFront(id);
            ++mInFlight;
            mPumpCursor = start->first;
            progress = true;
        }
    }
}

void MpServer::OnDelivery(ServerPlayer& player, unsigned id, bool acknowledged) {
    if (!(acknowledged ? player.outbox.Acknowledged(id) : player.outbox.Failed(id))) return;
    --mInFlight;
    if (acknowledged) return;
    ++mResent;
    mLog.Print(kWarn, "packet %u to %s not acknowledged: sent again", id, player.address.GetString());
}

bool MpServer::Pack(CPacket& packet, unsigned short appID) {
    mStream.Reset();
    packet.mAppID = appID;
    if (!packet.PackThis(&mStream)) {
        mLog.Print(kWarn, "could not pack packet %d", packet.mPacketID);
        return false;
    }
    return true;
}

void MpServer::Send(ServerPlayer& to, CPacket& packet) {
    if (!Pack(packet, to.appID)) return;
    if (mOptions.verbose) mLog.Print(kInfo, "%s to %s", GetAppPacketIDName(packet.mPacketID), to.address.GetString());
    SendBytes(to, mStream.GetByteBuffer().GetBuffer(), mStream.GetBytePosition(), true);
}

void MpServer::SendOnce(const IPAddress& to, unsigned short appID, CPacket& packet) {
    if (Pack(packet, appID)) Push(to, mStream.GetByteBuffer().GetBuffer(), mStream.GetBytePosition(), false);
}

void MpServer::SendToSubscribers(int service, CPacket& packet) {
    for (auto& entry : mPlayers)
        if (entry.second->services.count(service)) Send(*entry.second, packet);
}

void MpServer::SendToAll(CPacket& packet) {
    for (auto& entry : mPlayers) Send(*entry.second, packet);
}

void MpServer::SendBroadcasts(bool now) {
    if (mProfileChanges.empty() && !mRoomListChanged) return;
    const unsigned millis = NowMillis();
    if (!now && millis - mLastBroadcast < kBroadcastMillis) return;
    mLastBroadcast = millis;
    std::vector<ProfileEntry> changes;
    changes.swap(mProfileChanges);
    if (!changes.empty()) SendProfiles(nullptr, changes);
    if (mRoomListChanged) {
        mRoomListChanged = false;
        SendRoomList(nullptr);
    }
}
