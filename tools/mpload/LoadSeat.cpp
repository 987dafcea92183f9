#include "LoadSeat.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "JOXExtensions/NetworkClient/PacketFactory.h"
#include "net/transport/CBitStream.h"

namespace {

constexpr unsigned short kAppID = 21;
// The services the lobby's client takes: the room list, the global chat and
// the players' profiles.
constexpr int kServices[] = {2, 5, 9};
constexpr const char* kLinePrefix = "t=";

long long MicrosNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(LoadSeat::Clock::now().time_since_epoch()).count();
}

}  // namespace

LoadSeat::LoadSeat(int index, const IPAddress& server, unsigned latency) : mIndex(index), mServer(server) {
    mSetting.mServerAddress = server;
    mSetting.mLatency = latency;
    mSetting.mReceivingThread = false;
    mSetting.mSendingThread = false;
    mSetting.mSelectTimeOut = 0;
    // 127.0.0.2 on, as the tests' seats.
    IPAddress host;
    const std::string dotted = "127.0." + std::to_string(index / 250) + "." + std::to_string(index % 250 + 2);
    host.Set(dotted.c_str(), 0);
    mSetting.mBindHost = host.host;
}

bool LoadSeat::Start() {
    // Each seat has an address of its own: any port of the range will do.
    mSetting.mPorts.SetPorts(40000, 40100);
    if (!mCore.Init(&mSetting)) return false;
    IPAddress server = mServer;
    mCore.RegisterPing(&server);
    return true;
}

void LoadSeat::Send(CPacket& packet) {
    CBitStream stream;
    packet.mAppID = kAppID;
    if (packet.PackThis(&stream)) mCore.PushPacket(PACKET_TYPE_RELIABLE, false, &stream, nullptr);
}

bool LoadSeat::Step() {
    mCore.Process();
    bool any = false;
    CReceivedPacket in;
    while (mCore.PollPacket(&in)) {
        any = true;
        if (in.mType != PACKET_TYPE_RELIABLE && in.mType != PACKET_TYPE_NON_RELIABLE) continue;
        CPacket header(0);
        if (!header.UnpackThis(&in.mStream)) continue;
        in.mStream.SetBytePosition(0);
        std::unique_ptr<CPacket> packet(CreatePacket(header.mPacketID));
        if (packet && packet->UnpackThis(&in.mStream)) Handle(*packet);
    }
    return any;
}

void LoadSeat::Handle(CPacket& packet) {
    switch (packet.mPacketID) {
        case SERVER_RESPONSE_AVT_APP_REGISTRATION_DONE: mRegistered = true; break;
        case SERVER_RESPONSE_VERSION_REGISTER_FAILED: mRefused = true; break;
        case SERVER_RESPONSE_CHAT_HISTORY: mSubscribed = true; break;
        case COMMON_CHAT_DATA: {
            const char* message = static_cast<CChatPacket&>(packet).mChatMsg;
            if (!message || std::strncmp(message, kLinePrefix, 2) != 0) break;
            if (!mHeard.insert(message).second) {
                ++mTwice;
                break;
            }
            const double millis = static_cast<double>(MicrosNow() - std::atoll(message + 2)) / 1000.0;
            std::lock_guard<std::mutex> lock(mLatencyLock);
            mLatencies.push_back(millis);
            ++mLines;
            break;
        }
        case SERVER_RESPONSE_NEW_ROOM_CREATED: mRoom = static_cast<CServerGameRoomCreated&>(packet).mGameRoomID; break;
        case CLIENT_REQUEST_JOIN_ROOM: {
            // The owner lets everyone in, as the lobby's client does.
            auto& request = static_cast<CGameRoomPacket&>(packet);
            CClientResponseAddPlayer accept;
            accept.mGameRoomID = request.mGameRoomID;
            accept.mPlayerIP = request.mPlayerIP;
            Send(accept);
            break;
        }
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_ACCEPTED:
        case SERVER_RESPONSE_JOIN_ROOM_REQUEST_REJECTED:
            // Every member hears of each newcomer; only the first answer to
            // this seat's own request counts.
            if (mJoinAskedMicros.load() != 0 && !mJoinAnswered.exchange(true))
                mJoinMillis = static_cast<double>(MicrosNow() - mJoinAskedMicros.load()) / 1000.0;
            break;
        default: break;
    }
}

void LoadSeat::Register() {
    CClientRegisterAppAvatar registration;
    const std::string name = "Seat" + std::to_string(mIndex);
    registration.SetPlayerName(name.c_str());
    Send(registration);
}

void LoadSeat::Subscribe() {
    CClientRegisterService request;
    request.AllocateMemory(static_cast<int>(sizeof kServices / sizeof kServices[0]));
    int slot = 0;
    for (int service : kServices) request.mServices[slot++].mServiceID = service;
    Send(request);
}

void LoadSeat::Say() {
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld:%d", kLinePrefix, MicrosNow(), mIndex);
    CChatPacket line;
    line.SetChatRoomName("");
    line.SetChatMsg(text);
    Send(line);
}

void LoadSeat::Chatter() {
    CChatPacket line;
    line.SetChatRoomName("");
    line.SetChatMsg("la la la");
    Send(line);
}

void LoadSeat::OpenRoom() {
    CClientRequestNewRoom request;
    request.SetGameRoomName(("Room" + std::to_string(mIndex)).c_str());
    request.mMaxPlayers = 8;
    Send(request);
}

void LoadSeat::Join(unsigned short room) {
    mJoinAskedMicros = MicrosNow();
    CClientRequestJoinRoom request;
    request.mGameRoomID = room;
    Send(request);
}

std::vector<double> LoadSeat::TakeLineLatencies() {
    std::lock_guard<std::mutex> lock(mLatencyLock);
    std::vector<double> taken;
    taken.swap(mLatencies);
    return taken;
}
