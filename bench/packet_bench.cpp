// Application packets packed into and read back from one reused stream: the
// server's room list (the largest packet the client reads), a chat line
// (the one sent most) and a room's player list (a room header and a list).
#include <benchmark/benchmark.h>

#include <string>

#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "net/transport/CBitStream.h"

namespace {

constexpr int kRooms = 24;
constexpr int kPlayers = 8;

IPAddress SeatAddress(int seat) {
    IPAddress address;
    address.host = 0x0700000A + (static_cast<unsigned>(seat) << 24);
    address.port = 5000;
    return address;
}

void FillRoomList(CServerContainsGameRoomList& list) {
    list.AllocateTotalGameRooms(kRooms);
    for (int i = 0; i < kRooms; ++i) {
        CGameRoomInfo& room = list.mRooms[i];
        room.mOwnerIP = SeatAddress(i);
        room.mRoomID = static_cast<unsigned short>(100 + i);
        room.mRoomType = static_cast<unsigned char>(i % 2);
        room.mRoomStatus = 1;
        room.mCapacity = 8;
        room.mPlayerConnected = static_cast<unsigned short>(i % 8);
        const std::string name = "Room " + std::to_string(i);
        room.SetNames(name.c_str(), "player-0042", "31C");
    }
}

void FillChat(CChatPacket& chat) {
    chat.SetChatRoomName("Room 7");
    chat.SetPlayerName("player-0042");
    chat.SetChatMsg("see you in room 7 after this level, bring the key and the shuffle");
}

void FillPlayerList(CServerGameRoomPlayerList& list) {
    list.mGameRoomID = 7;
    list.SetGameRoomName("Room 7");
    list.SetPlayerName("player-0042");
    list.AllocateMemory(kPlayers);
    for (int i = 0; i < kPlayers; ++i) {
        const std::string name = "player-" + std::to_string(i);
        list.mPlayers[i].Set(SeatAddress(i), name.c_str(), "31C");
    }
}

// Packs `packet` into the reused stream, bounded for reading.
void Pack(CPacket& packet, CBitStream& stream) {
    stream.Reset();
    packet.PackThis(&stream);
    stream.SetMaxReadBytePosition(stream.GetBytePosition());
}

template <typename Packet>
void BM_PackPacket(benchmark::State& state, void (*fill)(Packet&)) {
    Packet packet;
    fill(packet);
    CBitStream stream;
    for (auto _ : state) {
        Pack(packet, stream);
        benchmark::DoNotOptimize(stream.GetBytePtr());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.GetBytePosition());
    state.counters["packet_bytes"] = stream.GetBytePosition();
}

template <typename Packet>
void BM_UnpackPacket(benchmark::State& state, void (*fill)(Packet&)) {
    Packet sent;
    fill(sent);
    CBitStream stream;
    Pack(sent, stream);
    Packet received;
    bool ok = true;
    for (auto _ : state) {
        stream.Reset();
        ok = received.UnpackThis(&stream) && ok;
        benchmark::DoNotOptimize(received.mPacketID);
    }
    if (!ok) state.SkipWithError("packet read back incomplete");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * stream.GetMaxReadBytePosition());
}

BENCHMARK_CAPTURE(BM_PackPacket, room_list, FillRoomList);
BENCHMARK_CAPTURE(BM_UnpackPacket, room_list, FillRoomList);
BENCHMARK_CAPTURE(BM_PackPacket, chat, FillChat);
BENCHMARK_CAPTURE(BM_UnpackPacket, chat, FillChat);
BENCHMARK_CAPTURE(BM_PackPacket, room_players, FillPlayerList);
BENCHMARK_CAPTURE(BM_UnpackPacket, room_players, FillPlayerList);

}  // namespace

BENCHMARK_MAIN();
