#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JOXExtensions/NetworkClient/CClientPackets.h"
#include "JOXExtensions/NetworkClient/CCommonPackets.h"
#include "JOXExtensions/NetworkClient/CGameRoomPacket.h"
#include "JOXExtensions/NetworkClient/CRoutedPackets.h"
#include "JOXExtensions/NetworkClient/CServerListPackets.h"
#include "JOXExtensions/NetworkClient/CServerPackets.h"
#include "net/transport/CBitStream.h"

namespace packet_test {

using Bytes = std::vector<unsigned char>;

inline IPAddress Address(const char* text, unsigned short port) {
    IPAddress address;
    address.Set(text, port);
    return address;
}

// A packet with every field set to something other than its default (a
// routed packet with its inner packet beside it).
struct Sample {
    std::unique_ptr<CPacket> packet;
    std::unique_ptr<CPacket> inner;
};

struct CatalogueEntry {
    const char* name;
    int id;
    std::function<Sample()> make;
    std::function<CPacket*()> blank;
};

template <typename T>
std::function<CPacket*()> Blank() {
    return [] { return new T(); };
}

inline void FillRoom(CGameRoomPacket& packet) {
    packet.mAppID = 0x0102;
    packet.mGameRoomID = 513;
    packet.mGameRoomType = 1;
    packet.SetGameRoomName("Lobby 12");
    packet.SetPlayerName("Ann");
    packet.mPlayerIP = Address("10.0.0.7", 5000);
    packet.mReceiverIP = Address("10.0.0.9", 5001);
}

inline void FillPlayers(CServerGameRoomPlayerList& packet) {
    FillRoom(packet);
    packet.mReplaceList = false;
    packet.AllocateMemory(2);
    packet.mPlayers[0].Set(Address("10.1.1.1", 7000), "Ann", "12A");
    packet.mPlayers[1].Set(Address("10.1.1.2", 7001), "Bob", nullptr);
}

template <typename T>
Sample Plain(std::function<void(T&)> fill) {
    auto packet = std::make_unique<T>();
    packet->mAppID = 0x0102;
    fill(*packet);
    return {std::move(packet), nullptr};
}

template <typename T>
Sample Room(std::function<void(T&)> fill = [](T&) {}) {
    auto packet = std::make_unique<T>();
    FillRoom(*packet);
    fill(*packet);
    return {std::move(packet), nullptr};
}

template <typename T>
Sample PlayerList(std::function<void(T&)> fill = [](T&) {}) {
    auto packet = std::make_unique<T>();
    FillPlayers(*packet);
    fill(*packet);
    return {std::move(packet), nullptr};
}

inline std::unique_ptr<CPacket> GameStatus(int status) {
    auto inner = std::make_unique<CGameStatusPacket>();
    inner->mAppID = 0x0102;
    inner->mGameStatus = status;
    return inner;
}

// Every packet class of the catalogue.
inline const std::vector<CatalogueEntry>& Catalogue() {
    static const std::vector<CatalogueEntry> entries = {
        {"CChatPacket", 1,
         [] {
             return Plain<CChatPacket>([](CChatPacket& p) {
                 p.SetChatRoomName("12");
                 p.SetPlayerName("Tom");
                 p.SetChatMsg("hi %s%n");
             });
         },
         Blank<CChatPacket>()},
        {"CTickerMessageTimePacket", 1,
         [] {
             return Plain<CTickerMessageTimePacket>([](CTickerMessageTimePacket& p) {
                 p.mTickerType = 2;
                 p.mTickerID = -7;
                 p.mNumTimeToDisplay = 1;
                 p.mTickerLife = 60;
                 p.mApp = 44;
                 p.mIP = Address("192.168.0.1", 80);
                 p.SetTickerMessage("Join me");
             });
         },
         Blank<CTickerMessageTimePacket>()},
        {"CGameStatusPacket", 10001,
         [] {
             return Sample{GameStatus(3), nullptr};
         },
         Blank<CGameStatusPacket>()},
        {"CClientDeRegApp", 7, [] { return Plain<CClientDeRegApp>([](CClientDeRegApp&) {}); },
         Blank<CClientDeRegApp>()},
        {"CClientRegisterService", 8,
         [] {
             return Plain<CClientRegisterService>([](CClientRegisterService& p) {
                 p.AllocateMemory(4);
                 const int ids[] = {5, 6, 2, -3};
                 for (int i = 0; i < 4; ++i) p.mServices[i].mServiceID = ids[i];
                 p.mNotifyFromOthers = true;
             });
         },
         Blank<CClientRegisterService>()},
        {"CClientUpdateRegisterService", 9,
         [] {
             return Plain<CClientUpdateRegisterService>([](CClientUpdateRegisterService& p) {
                 p.AllocateMemory(3);
                 for (int i = 0; i < 3; ++i) {
                     p.mServices[i].mServiceID = 10 + i;
                     p.mServices[i].mEnable = i != 1;
                 }
             });
         },
         Blank<CClientUpdateRegisterService>()},
        {"CClientPlayerChangeName", 10,
         [] { return Plain<CClientPlayerChangeName>([](CClientPlayerChangeName& p) { p.SetNewName("Zed"); }); },
         Blank<CClientPlayerChangeName>()},
        {"CClientGetGameHighScoreForTopN", 17,
         [] { return Plain<CClientGetGameHighScoreForTopN>([](CClientGetGameHighScoreForTopN& p) { p.mTopN = 20; }); },
         Blank<CClientGetGameHighScoreForTopN>()},
        {"CClientRequestNewRoom", 22,
         [] {
             return Room<CClientRequestNewRoom>([](CClientRequestNewRoom& p) {
                 p.mMaxPlayers = 4;
                 p.mMinPlayers = 2;
                 p.mMoveOwner = true;
             });
         },
         Blank<CClientRequestNewRoom>()},
        {"CClientRequestDeleteRoom", 23, [] { return Room<CClientRequestDeleteRoom>(); },
         Blank<CClientRequestDeleteRoom>()},
        {"CClientRequestChangeRoomStatus", 24,
         [] {
             return Room<CClientRequestChangeRoomStatus>([](CClientRequestChangeRoomStatus& p) { p.mNewStatus = 9; });
         },
         Blank<CClientRequestChangeRoomStatus>()},
        {"CClientRequestJoinRoom", 25, [] { return Room<CClientRequestJoinRoom>(); }, Blank<CClientRequestJoinRoom>()},
        {"CClientRequestUnjoinRoom", 26, [] { return Room<CClientRequestUnjoinRoom>(); },
         Blank<CClientRequestUnjoinRoom>()},
        {"CClientRequestCancelJoinRequest", 28, [] { return Room<CClientRequestCancelJoinRequest>(); },
         Blank<CClientRequestCancelJoinRequest>()},
        {"CGameRoomPacketToRoute", 29,
         [] {
             Sample sample = Room<CGameRoomPacketToRoute>();
             sample.inner = GameStatus(3);
             static_cast<CGameRoomPacketToRoute&>(*sample.packet).mInner.SetPacket(sample.inner.get());
             return sample;
         },
         Blank<CGameRoomPacketToRoute>()},
        {"CClientResponseAddPlayer", 32, [] { return Room<CClientResponseAddPlayer>(); },
         Blank<CClientResponseAddPlayer>()},
        {"CClientResponseRemovePlayer", 33, [] { return Room<CClientResponseRemovePlayer>(); },
         Blank<CClientResponseRemovePlayer>()},
        {"CClientRegisterAppVersion", 34,
         [] {
             return Plain<CClientRegisterAppVersion>([](CClientRegisterAppVersion& p) {
                 p.SetAppName("Tintpool");
                 p.SetPlayerName("1A");
                 p.SetServerIP("10.0.0.1");
                 p.mPortRange.SetPorts(5000, 5010);
                 p.mClientVersion.SetVersion(1, 1, 0);
             });
         },
         Blank<CClientRegisterAppVersion>()},
        {"CClientRegisterAppAvatar", 35,
         [] {
             return Plain<CClientRegisterAppAvatar>([](CClientRegisterAppAvatar& p) {
                 p.SetAppName("Tintpool");
                 p.SetPlayerName("1A");
                 p.SetServerIP("10.0.0.1");
                 p.mPortRange.SetPorts(5000, 5010);
                 p.mClientVersion.SetVersion(1, 1, 0);
                 p.mAvatarID = 50;
             });
         },
         Blank<CClientRegisterAppAvatar>()},
        {"CClientRequestSendPacketToIP", 36,
         [] {
             Sample sample = Plain<CClientRequestSendPacketToIP>([](CClientRequestSendPacketToIP& p) {
                 p.mSenderIP = Address("10.0.0.7", 5000);
                 p.mReceiverIP = Address("10.0.0.8", 5002);
             });
             auto inner = std::make_unique<CTickerMessageTimePacket>();
             inner->mTickerType = 2;
             inner->SetTickerMessage("Play?");
             sample.inner = std::move(inner);
             static_cast<CClientRequestSendPacketToIP&>(*sample.packet).mInner.SetPacket(sample.inner.get());
             return sample;
         },
         Blank<CClientRequestSendPacketToIP>()},
        {"CClientRequestUpdateHighScoreAndUnlockLevel", 41,
         [] {
             return Plain<CClientRequestUpdateHighScoreAndUnlockLevel>(
                 [](CClientRequestUpdateHighScoreAndUnlockLevel& p) {
                     p.AllocateMemory(2);
                     p.mScores[0].mAppID = 3;
                     p.mScores[0].mScore = 4000000000u;
                     p.mScores[0].mUnlockLevel = 12;
                     p.mScores[1].mAppID = 4;
                     p.mScores[1].mScore = 1;
                     p.mScores[1].mUnlockLevel = 65535;
                 });
         },
         Blank<CClientRequestUpdateHighScoreAndUnlockLevel>()},
        {"CServerAppRegDone", 5001,
         [] {
             return Plain<CServerAppRegDone>([](CServerAppRegDone& p) {
                 p.mIP = Address("172.16.0.3", 40000);
                 p.SetPlayerName("1A");
             });
         },
         Blank<CServerAppRegDone>()},
        {"CServerPlayerChangeNameRejected", 5003,
         [] {
             return Plain<CServerPlayerChangeNameRejected>(
                 [](CServerPlayerChangeNameRejected& p) { p.mNames.Set("Old", "New"); });
         },
         Blank<CServerPlayerChangeNameRejected>()},
        {"CServerPlayerChanged", 5004,
         [] { return Plain<CServerPlayerChanged>([](CServerPlayerChanged& p) { p.mNames.Set("Ann", "Anna"); }); },
         Blank<CServerPlayerChanged>()},
        {"CServerScoreSubmitted", 5007, [] { return Plain<CServerScoreSubmitted>([](CServerScoreSubmitted&) {}); },
         Blank<CServerScoreSubmitted>()},
        {"CServerContainsGameRoomList", 5009,
         [] {
             return Plain<CServerContainsGameRoomList>([](CServerContainsGameRoomList& p) {
                 p.mReplaceList = false;
                 p.AllocateTotalGameRooms(2);
                 for (int i = 0; i < 2; ++i) {
                     CGameRoomInfo& room = p.mRooms[i];
                     room.mOwnerIP = Address("10.2.0.1", static_cast<unsigned short>(6000 + i));
                     room.mRoomID = static_cast<unsigned short>(100 + i);
                     room.mRoomType = static_cast<unsigned char>(i);
                     room.SetNames(i ? "Room B" : "Room A", "Owner", i ? nullptr : "3C");
                     room.mRoomStatus = 2;
                     room.mCapacity = 4;
                     room.mPlayerConnected = static_cast<unsigned short>(1 + i);
                 }
             });
         },
         Blank<CServerContainsGameRoomList>()},
        {"CServerContainsGameHighScoreForTopN", 5011,
         [] {
             return Plain<CServerContainsGameHighScoreForTopN>([](CServerContainsGameHighScoreForTopN& p) {
                 p.AllocateMemory(2);
                 p.mScores[0].Set("LH400", "12A", "Ann", 900);
                 p.mScores[1].Set("", "1B", "Bob", -5);
             });
         },
         Blank<CServerContainsGameHighScoreForTopN>()},
        {"CServerResonseChatHistory", 5017,
         [] {
             return Plain<CServerResonseChatHistory>([](CServerResonseChatHistory& p) {
                 p.SetChatRoomName("");
                 p.AllocateMemory(2);
                 p.mLines[0].Set("first", "Ann");
                 p.mLines[1].Set("second", "Bob");
             });
         },
         Blank<CServerResonseChatHistory>()},
        {"CServerGameRoomCreated", 5018,
         [] { return PlayerList<CServerGameRoomCreated>([](CServerGameRoomCreated& p) { p.mRoomStatus = 1; }); },
         Blank<CServerGameRoomCreated>()},
        {"CServerGameRoomDeleted", 5019, [] { return Room<CServerGameRoomDeleted>(); },
         Blank<CServerGameRoomDeleted>()},
        {"CServerGameRoomStatusChanged", 5020,
         [] { return Room<CServerGameRoomStatusChanged>([](CServerGameRoomStatusChanged& p) { p.mNewStatus = 3; }); },
         Blank<CServerGameRoomStatusChanged>()},
        {"CServerGameRoomJoinRequestAccepted", 5021, [] { return PlayerList<CServerGameRoomJoinRequestAccepted>(); },
         Blank<CServerGameRoomJoinRequestAccepted>()},
        {"CServerGameRoomJoinRequestRejected", 5022, [] { return Room<CServerGameRoomJoinRequestRejected>(); },
         Blank<CServerGameRoomJoinRequestRejected>()},
        {"CServerGameRoomPlayerLeft", 5023, [] { return PlayerList<CServerGameRoomPlayerLeft>(); },
         Blank<CServerGameRoomPlayerLeft>()},
        {"CServerGameRoomPlayerList", 5024, [] { return PlayerList<CServerGameRoomPlayerList>(); },
         Blank<CServerGameRoomPlayerList>()},
        {"CServerAppRegFailed", 5026,
         [] { return Plain<CServerAppRegFailed>([](CServerAppRegFailed& p) { p.SetReason("old version"); }); },
         Blank<CServerAppRegFailed>()},
        {"CServerResponsePlayerProfile", 5027,
         [] {
             return Plain<CServerResponsePlayerProfile>([](CServerResponsePlayerProfile& p) {
                 p.AllocateMemory(2);
                 p.mProfiles[0].Set(Address("10.3.0.1", 1), "Ann", "12A", 50, 1);
                 p.mProfiles[1].Set(Address("10.3.0.2", 2), "Bob", "", -1, 2);
             });
         },
         Blank<CServerResponsePlayerProfile>()},
        {"CServerAvtAppRegDone", 5028,
         [] {
             return Plain<CServerAvtAppRegDone>([](CServerAvtAppRegDone& p) {
                 p.mIP = Address("172.16.0.3", 40000);
                 p.SetPlayerName("1A");
                 p.SetSeatNo("1A");
                 p.mAvatarID = 50;
                 p.mHighScore = 12345;
                 p.mUnlockLevel = 7;
             });
         },
         Blank<CServerAvtAppRegDone>()},
        {"CServerResponseMyHighScoreAndUnlockLevel", 5030,
         [] {
             return Plain<CServerResponseMyHighScoreAndUnlockLevel>([](CServerResponseMyHighScoreAndUnlockLevel& p) {
                 p.mScore = 777;
                 p.mUnlockLevel = 3;
             });
         },
         Blank<CServerResponseMyHighScoreAndUnlockLevel>()},
        {"CServerResonseCommunicationPortNumbers", 5032,
         [] {
             return Plain<CServerResonseCommunicationPortNumbers>(
                 [](CServerResonseCommunicationPortNumbers& p) { p.mPort = 6000; });
         },
         Blank<CServerResonseCommunicationPortNumbers>()},
    };
    return entries;
}

// The bytes a packet packs to, from the start of a fresh stream.
inline Bytes Pack(CPacket& packet) {
    CBitStream stream;
    EXPECT_TRUE(packet.PackThis(&stream));
    EXPECT_FALSE(stream.IsError());
    Bytes bytes(stream.GetBytePosition());
    if (!bytes.empty()) std::memcpy(bytes.data(), stream.GetByteBuffer().GetBuffer(), bytes.size());
    return bytes;
}

// A wire image written by hand, little-endian, independent of CBitStream.
class Wire {
public:
    Wire& I32(int value) { return Put(static_cast<unsigned>(value), 4); }
    Wire& U16(unsigned value) { return Put(value, 2); }
    Wire& U8(unsigned value) { return Put(value, 1); }
    Wire& Str(const char* text) {
        if (!text) return I32(0);
        const size_t length = std::strlen(text) + 1;
        I32(static_cast<int>(length));
        bytes.insert(bytes.end(), text, text + length);
        return *this;
    }
    // Octets in dotted order, then the port's high and low byte.
    Wire& Addr(unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned port) {
        bytes.insert(bytes.end(),
                     {a, b, c, d, static_cast<unsigned char>(port >> 8), static_cast<unsigned char>(port)});
        return *this;
    }
    Wire& Append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    Bytes bytes;

private:
    Wire& Put(unsigned value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        return *this;
    }
};

}  // namespace packet_test
