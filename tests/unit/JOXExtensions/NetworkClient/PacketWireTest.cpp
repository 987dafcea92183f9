#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "PacketSamples.h"
#include "engine/core/Log.h"

namespace packet_test {
namespace {

class PacketWireTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }
    void TearDown() override {
        engine::setLogSink({});
        CPacket::SetPrinting(true);
    }
    std::vector<std::string> mLog;
};

Wire Header(int id) { return std::move(Wire().I32(id).U16(0x0102)); }

Wire RoomHeader(int id) {
    Wire wire = Header(id);
    wire.U16(513).U8(1).Str("Lobby 12").Str("Ann").Addr(10, 0, 0, 7, 5000).Addr(10, 0, 0, 9, 5001);
    return wire;
}

const CatalogueEntry& Entry(const char* name) {
    for (const CatalogueEntry& entry : Catalogue())
        if (std::string(entry.name) == name) return entry;
    ADD_FAILURE() << "no " << name;
    return Catalogue().front();
}

TEST_F(PacketWireTest, ChatLinePacksToTheKnownBytes) {
    CChatPacket packet;
    packet.mAppID = 0x0102;
    packet.SetChatRoomName("");
    packet.SetPlayerName("Tom");
    packet.SetChatMsg("hi");
    const Bytes bytes = Pack(packet);
    EXPECT_EQ(bytes.size(), 6u + 4 + 1 + 4 + 4 + 4 + 3);
    EXPECT_EQ(bytes, Header(1).Str("").Str("Tom").Str("hi").bytes);
}

// A wire image worked out bit by bit from the field tables: each field
// least significant bit first, integers little-endian, no alignment, so a
// flag moves every later field by one bit.
class BitImage {
public:
    BitImage& I32(int value) { return Put(static_cast<unsigned>(value), 32); }
    BitImage& U16(unsigned value) { return Put(value, 16); }
    BitImage& U8(unsigned value) { return Put(value, 8); }
    BitImage& Flag(bool value) { return Put(value ? 1 : 0, 1); }
    // The length with the NUL, then the bytes and the NUL; 0 alone for none.
    BitImage& Str(const char* text) {
        if (!text) return I32(0);
        const size_t length = std::strlen(text) + 1;
        I32(static_cast<int>(length));
        for (size_t i = 0; i < length; ++i) U8(static_cast<unsigned char>(text[i]));
        return *this;
    }
    // Host octets in dotted order, then the port high byte first (network order).
    BitImage& Addr(unsigned a, unsigned b, unsigned c, unsigned d, unsigned port) {
        return U8(a).U8(b).U8(c).U8(d).U8(port >> 8).U8(port & 0xff);
    }
    BitImage& Version(unsigned major, unsigned minor, unsigned patch) { return U8(major).U8(minor).U8(patch); }
    BitImage& Header(int id) { return I32(id).U16(0x0102); }
    // The room header of the samples.
    BitImage& RoomHeader(int id) {
        return Header(id).U16(513).U8(1).Str("Lobby 12").Str("Ann").Addr(10, 0, 0, 7, 5000).Addr(10, 0, 0, 9, 5001);
    }
    // The two players of the samples' player lists.
    BitImage& SamplePlayers() {
        return I32(2)
            .Flag(false)
            .Addr(10, 1, 1, 1, 7000)
            .Str("Ann")
            .Str("12A")
            .Addr(10, 1, 1, 2, 7001)
            .Str("Bob")
            .Str(nullptr);
    }
    BitImage& Registration(int id) {
        return Header(id)
            .Str("Tintpool")
            .Str("1A")
            .Str("10.0.0.1")
            .U16(5000)
            .U16(5010)
            .Version(1, 1, 1)
            .Version(1, 1, 3)
            .Version(1, 1, 0);
    }
    BitImage& Image(const BitImage& other) {
        for (bool bit : other.mBits) mBits.push_back(bit);
        return *this;
    }

    unsigned BitCount() const { return static_cast<unsigned>(mBits.size()); }
    unsigned ByteCount() const { return (BitCount() + 7) / 8; }
    Bytes ToBytes() const {
        Bytes bytes(ByteCount(), 0);
        for (size_t i = 0; i < mBits.size(); ++i)
            if (mBits[i]) bytes[i / 8] = static_cast<unsigned char>(bytes[i / 8] | (1u << (i % 8)));
        return bytes;
    }

private:
    BitImage& Put(unsigned value, int bits) {
        for (int i = 0; i < bits; ++i) mBits.push_back(((value >> i) & 1u) != 0);
        return *this;
    }
    std::vector<bool> mBits;
};

struct ImageCase {
    const char* name;
    BitImage image;
};

// The inner packets of the routed samples, as the images hold them.
BitImage GameStatusImage() { return BitImage().Header(10001).I32(3); }
BitImage TickerInEnvelopeImage() {
    return BitImage().I32(1).U16(0).I32(2).I32(0).I32(0).I32(0).U16(0).Addr(0, 0, 0, 0, 0).Str("Play?");
}

std::vector<ImageCase> ImageCases() {
    const BitImage status = GameStatusImage();
    const BitImage ticker = TickerInEnvelopeImage();
    return {
        {"CChatPacket", BitImage().Header(1).Str("12").Str("Tom").Str("hi %s%n")},
        {"CTickerMessageTimePacket",
         BitImage().Header(1).I32(2).I32(-7).I32(1).I32(60).U16(44).Addr(192, 168, 0, 1, 80).Str("Join me")},
        {"CGameStatusPacket", BitImage().Header(10001).I32(3)},
        {"CClientDeRegApp", BitImage().Header(7)},
        {"CClientRegisterService", BitImage().Header(8).I32(4).I32(5).I32(6).I32(2).I32(-3).Flag(true)},
        {"CClientUpdateRegisterService",
         BitImage().Header(9).I32(3).I32(10).Flag(true).I32(11).Flag(false).I32(12).Flag(true)},
        {"CClientPlayerChangeName", BitImage().Header(10).Str("Zed")},
        {"CClientGetGameHighScoreForTopN", BitImage().Header(17).U16(20)},
        {"CClientRequestNewRoom", BitImage().RoomHeader(22).U16(4).U16(2).Flag(true)},
        {"CClientRequestDeleteRoom", BitImage().RoomHeader(23)},
        {"CClientRequestChangeRoomStatus", BitImage().RoomHeader(24).U8(9)},
        {"CClientRequestJoinRoom", BitImage().RoomHeader(25)},
        {"CClientRequestUnjoinRoom", BitImage().RoomHeader(26)},
        {"CClientRequestCancelJoinRequest", BitImage().RoomHeader(28)},
        {"CGameRoomPacketToRoute", BitImage().RoomHeader(29).I32(10001).I32(10).Image(status)},
        {"CClientResponseAddPlayer", BitImage().RoomHeader(32)},
        {"CClientResponseRemovePlayer", BitImage().RoomHeader(33)},
        {"CClientRegisterAppVersion", BitImage().Registration(34)},
        {"CClientRegisterAppAvatar", BitImage().Registration(35).I32(50)},
        {"CClientRequestSendPacketToIP",
         BitImage().Header(36).Addr(10, 0, 0, 7, 5000).Addr(10, 0, 0, 8, 5002).I32(1).I32(40).Image(ticker)},
        {"CClientRequestUpdateHighScoreAndUnlockLevel",
         BitImage().Header(41).U16(2).U16(3).I32(static_cast<int>(4000000000u)).U16(12).U16(4).I32(1).U16(65535)},
        {"CServerAppRegDone", BitImage().Header(5001).Addr(172, 16, 0, 3, 40000).Str("1A")},
        {"CServerPlayerChangeNameRejected", BitImage().Header(5003).Str("Old").Str("New")},
        {"CServerPlayerChanged", BitImage().Header(5004).Str("Ann").Str("Anna")},
        {"CServerScoreSubmitted", BitImage().Header(5007)},
        {"CServerContainsGameRoomList", BitImage()
                                            .Header(5009)
                                            .I32(2)
                                            .Flag(false)
                                            .Addr(10, 2, 0, 1, 6000)
                                            .U16(100)
                                            .U8(0)
                                            .Str("Room A")
                                            .U8(2)
                                            .Str("Owner")
                                            .Str("3C")
                                            .U16(4)
                                            .U16(1)
                                            .Addr(10, 2, 0, 1, 6001)
                                            .U16(101)
                                            .U8(1)
                                            .Str("Room B")
                                            .U8(2)
                                            .Str("Owner")
                                            .Str(nullptr)
                                            .U16(4)
                                            .U16(2)},
        {"CServerContainsGameHighScoreForTopN",
         BitImage().Header(5011).I32(2).Str("LH400").Str("12A").Str("Ann").I32(900).Str("").Str("1B").Str("Bob").I32(
             -5)},
        {"CServerResonseChatHistory",
         BitImage().Header(5017).Str("").U16(2).Str("first").Str("Ann").Str("second").Str("Bob")},
        {"CServerGameRoomCreated", BitImage().RoomHeader(5018).SamplePlayers().U8(1)},
        {"CServerGameRoomDeleted", BitImage().RoomHeader(5019)},
        {"CServerGameRoomStatusChanged", BitImage().RoomHeader(5020).U8(3)},
        {"CServerGameRoomJoinRequestAccepted", BitImage().RoomHeader(5021).SamplePlayers()},
        {"CServerGameRoomJoinRequestRejected", BitImage().RoomHeader(5022)},
        {"CServerGameRoomPlayerLeft", BitImage().RoomHeader(5023).SamplePlayers()},
        {"CServerGameRoomPlayerList", BitImage().RoomHeader(5024).SamplePlayers()},
        {"CServerAppRegFailed", BitImage().Header(5026).Str("old version")},
        {"CServerResponsePlayerProfile", BitImage()
                                             .Header(5027)
                                             .I32(2)
                                             .Addr(10, 3, 0, 1, 1)
                                             .Str("Ann")
                                             .Str("12A")
                                             .I32(50)
                                             .U8(1)
                                             .Addr(10, 3, 0, 2, 2)
                                             .Str("Bob")
                                             .Str("")
                                             .I32(-1)
                                             .U8(2)},
        {"CServerAvtAppRegDone",
         BitImage().Header(5028).Addr(172, 16, 0, 3, 40000).Str("1A").Str("1A").I32(50).I32(12345).U16(7)},
        {"CServerResponseMyHighScoreAndUnlockLevel", BitImage().Header(5030).I32(777).U16(3)},
        {"CServerResonseCommunicationPortNumbers", BitImage().Header(5032).U16(6000)},
    };
}

// Packing the sample gives the image, and reading the image back takes all
// of it and packs to it again: a field packed and read in the same wrong
// place fails the first, a field read wrong the second.
TEST_F(PacketWireTest, EveryClassPacksToItsWireImageAndReadsItBack) {
    const std::vector<ImageCase> cases = ImageCases();
    ASSERT_EQ(cases.size(), Catalogue().size());
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes image = c.image.ToBytes();
        Sample sample = Entry(c.name).make();
        EXPECT_EQ(Pack(*sample.packet), image);

        Bytes payload = image;
        CBitStream stream(payload.data(), static_cast<unsigned>(payload.size()));
        std::unique_ptr<CPacket> read(Entry(c.name).blank());
        ASSERT_TRUE(read->UnpackThis(&stream));
        // A routed packet leaves its inner packet for the receiver to read.
        std::unique_ptr<CPacket> inner;
        CInnerPacket* envelope = nullptr;
        if (auto* route = dynamic_cast<CGameRoomPacketToRoute*>(read.get())) {
            envelope = &route->mInner;
            inner = std::make_unique<CGameStatusPacket>();
        } else if (auto* toIP = dynamic_cast<CClientRequestSendPacketToIP*>(read.get())) {
            envelope = &toIP->mInner;
            inner = std::make_unique<CTickerMessageTimePacket>();
        }
        if (envelope) {
            EXPECT_EQ(envelope->mPacketID, sample.inner->mPacketID);
            ASSERT_TRUE(inner->UnpackThis(&stream));
            envelope->SetPacket(inner.get());
        }
        EXPECT_EQ(stream.GetBitPosition(), c.image.BitCount());
        EXPECT_EQ(Pack(*read), image);
    }
}

TEST_F(PacketWireTest, ServiceListEndsWithItsFlagInOneMoreBit) {
    CClientRegisterService packet;
    packet.mAppID = 0x0102;
    packet.AllocateMemory(2);
    packet.mServices[0].mServiceID = 5;
    packet.mServices[1].mServiceID = 6;
    packet.mNotifyFromOthers = true;
    CBitStream stream;
    ASSERT_TRUE(packet.PackThis(&stream));
    EXPECT_EQ(stream.GetBitPosition(), 8u * (6 + 4 + 8) + 1);
    Bytes expected = Header(8).I32(2).I32(5).I32(6).U8(1).bytes;
    EXPECT_EQ(Pack(packet), expected);
}

// The inner packet follows its id and its measured length; packing keeps
// what the stream held before.
TEST_F(PacketWireTest, RoutedPacketsCarryTheirInnerPacketWhole) {
    const Bytes inner = Header(10001).I32(3).bytes;
    ASSERT_EQ(inner.size(), 10u);

    Sample route = Entry("CGameRoomPacketToRoute").make();
    EXPECT_EQ(Pack(*route.packet), RoomHeader(29).I32(10001).I32(10).Append(inner).bytes);
    auto& routed = static_cast<CGameRoomPacketToRoute&>(*route.packet);
    EXPECT_EQ(routed.mInner.mLength, 10);

    CClientRequestSendPacketToIP toIP;
    toIP.mAppID = 0x0102;
    toIP.mSenderIP = Address("10.0.0.7", 5000);
    toIP.mReceiverIP = Address("10.0.0.8", 5002);
    std::unique_ptr<CPacket> status = GameStatus(3);
    toIP.mInner.SetPacket(status.get());
    CBitStream stream;
    stream.WriteFlag(true);
    stream.Write(0x55u);
    ASSERT_TRUE(toIP.PackThis(&stream));
    CBitStream expected;
    expected.WriteFlag(true);
    expected.Write(0x55u);
    const Bytes body =
        Header(36).Addr(10, 0, 0, 7, 5000).Addr(10, 0, 0, 8, 5002).I32(10001).I32(10).Append(inner).bytes;
    expected.Write(static_cast<unsigned>(body.size()), body.data());
    ASSERT_EQ(stream.GetBitPosition(), expected.GetBitPosition());
    EXPECT_EQ(0, std::memcmp(stream.GetByteBuffer().GetBuffer(), expected.GetByteBuffer().GetBuffer(),
                             expected.GetBytePosition()));

    CClientRequestSendPacketToIP empty;
    CBitStream nowhere;
    EXPECT_FALSE(empty.PackThis(&nowhere));
}

struct HostileCase {
    const char* name;
    Bytes prefix;  // everything up to and including the count
};

// Counts that the payload cannot hold, or below zero, give an empty list
// and a refused packet; nothing is allocated for them.
TEST_F(PacketWireTest, HostileCountsAreRefusedWithoutAllocating) {
    const HostileCase cases[] = {
        {"CServerContainsGameRoomList", Header(5009).I32(1000000).bytes},
        {"CServerContainsGameRoomList", Header(5009).I32(-1).bytes},
        {"CServerContainsGameRoomList", Header(5009).I32(INT_MIN).bytes},
        {"CServerGameRoomPlayerList", RoomHeader(5024).I32(1000000).bytes},
        {"CServerGameRoomCreated", RoomHeader(5018).I32(-5).bytes},
        {"CServerContainsGameHighScoreForTopN", Header(5011).I32(1 << 30).bytes},
        {"CServerResonseChatHistory", Header(5017).Str("r").U16(0x8000).bytes},
        {"CServerResonseChatHistory", Header(5017).Str("r").U16(30000).bytes},
        {"CServerResponsePlayerProfile", Header(5027).I32(1000000).bytes},
        {"CClientRegisterService", Header(8).I32(1000000).bytes},
        {"CClientUpdateRegisterService", Header(9).I32(-1).bytes},
        {"CClientRequestUpdateHighScoreAndUnlockLevel", Header(41).U16(65535).bytes},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes payload = c.prefix;
        payload.resize(100, 0);
        CBitStream stream(payload.data(), static_cast<unsigned>(payload.size()));
        std::unique_ptr<CPacket> packet(Entry(c.name).blank());
        mLog.clear();
        EXPECT_FALSE(packet->UnpackThis(&stream));
        EXPECT_TRUE(stream.IsError());
        ASSERT_FALSE(mLog.empty());
        EXPECT_NE(mLog.back().find("refused"), std::string::npos) << mLog.back();
        const void* entries = nullptr;
        int count = -1;
        if (auto* p = dynamic_cast<CServerContainsGameRoomList*>(packet.get())) {
            entries = p->mRooms.GetEntries();
            count = p->mRooms.GetCount();
        } else if (auto* p = dynamic_cast<CServerGameRoomPlayerList*>(packet.get())) {
            entries = p->mPlayers.GetEntries();
            count = p->mPlayers.GetCount();
        } else if (auto* p = dynamic_cast<CServerContainsGameHighScoreForTopN*>(packet.get())) {
            entries = p->mScores.GetEntries();
            count = p->mScores.GetCount();
        } else if (auto* p = dynamic_cast<CServerResonseChatHistory*>(packet.get())) {
            entries = p->mLines.GetEntries();
            count = p->mLines.GetCount();
        } else if (auto* p = dynamic_cast<CServerResponsePlayerProfile*>(packet.get())) {
            entries = p->mProfiles.GetEntries();
            count = p->mProfiles.GetCount();
        } else if (auto* p = dynamic_cast<CClientRegisterService*>(packet.get())) {
            entries = p->mServices.GetEntries();
            count = p->mServices.GetCount();
        } else if (auto* p = dynamic_cast<CClientUpdateRegisterService*>(packet.get())) {
            entries = p->mServices.GetEntries();
            count = p->mServices.GetCount();
        } else if (auto* p = dynamic_cast<CClientRequestUpdateHighScoreAndUnlockLevel*>(packet.get())) {
            entries = p->mScores.GetEntries();
            count = p->mScores.GetCount();
        }
        EXPECT_EQ(count, 0);
        EXPECT_EQ(entries, nullptr);
    }

    // Inner lengths are counts too.
    for (int length : {-1, 1000000, 11}) {
        SCOPED_TRACE(length);
        Bytes payload = RoomHeader(29).I32(10001).I32(length).Append(Header(10001).I32(3).bytes).bytes;
        CBitStream stream(payload.data(), static_cast<unsigned>(payload.size()));
        CGameRoomPacketToRoute packet;
        EXPECT_FALSE(packet.UnpackThis(&stream));
    }
}

TEST_F(PacketWireTest, ACountThatJustFitsIsTaken) {
    // Two service switches of 33 bits each need 66 bits after the count.
    Bytes payload = Header(9).I32(2).I32(7).U8(1).bytes;
    payload.resize(payload.size() + 4, 0);
    for (unsigned bits : {66u, 65u}) {
        SCOPED_TRACE(bits);
        CBitStream stream(payload.data(), static_cast<unsigned>(payload.size()));
        stream.SetMaxBitSizes(8 * 10 + bits, 0);
        CClientUpdateRegisterService packet;
        const bool fits = bits == 66;
        EXPECT_EQ(packet.UnpackThis(&stream), fits);
        ASSERT_EQ(packet.mServices.GetCount(), fits ? 2 : 0);
        if (fits) {
            EXPECT_EQ(packet.mServices[0].mServiceID, 7);
            EXPECT_TRUE(packet.mServices[0].mEnable);
        }
    }

    // An empty room list keeps the replace flag as read.
    Bytes empty = Header(5009).I32(0).U8(0).bytes;
    CBitStream emptyStream(empty.data(), static_cast<unsigned>(empty.size()));
    CServerContainsGameRoomList rooms;
    EXPECT_TRUE(rooms.UnpackThis(&emptyStream));
    EXPECT_EQ(rooms.mRooms.GetCount(), 0);
    EXPECT_FALSE(rooms.mReplaceList);
}

TEST_F(PacketWireTest, PrintingWritesTheFixedLinesWithWireTextsAsData) {
    CChatPacket chat;
    chat.mAppID = 7;
    chat.SetPlayerName("Tom");
    chat.SetChatMsg("%s%n%x");
    chat.PrintPacketContents();
    EXPECT_EQ(mLog, (std::vector<std::string>{"APP ID : 7  , PACKET TYPE  1 :  COMMON_CHAT_DATA",
                                              "ROOM NAME = ", "Tom:%s%n%x"}));

    mLog.clear();
    Sample room = Entry("CServerGameRoomCreated").make();
    room.packet->PrintPacketContents();
    EXPECT_EQ(mLog, (std::vector<std::string>{
                        "APP ID : 258  , PACKET TYPE  5018 :  SERVER_RESPONSE_NEW_ROOM_CREATED",
                        "Room id =513",
                        "Room Name=Lobby 12",
                        "Room Type PRIVATE",
                        "Player Ann with ip = [10.0.0.7,5000]",
                        "Receiver Player ip = [10.0.0.9,5001]",
                        "TOTAL PLAYERS \t= 2 ",
                        "==========================\t\tPLAYER LIST \t  ==========================",
                        "IP = [10.1.1.1,7000]  PLAYER NAME = Ann  Seat No 12A",
                        "IP = [10.1.1.2,7001]  PLAYER NAME = Bob  Seat No ",
                        "NEW STATUS \t=1",
                    }));

    mLog.clear();
    Sample rooms = Entry("CServerContainsGameRoomList").make();
    rooms.packet->PrintPacketContents();
    ASSERT_EQ(mLog.size(), 2u + 2 * 9);
    EXPECT_EQ(mLog[2], "------------- Room 0 --------------");
    EXPECT_EQ(mLog[3], "ROOM ID 100:");
    EXPECT_EQ(mLog[6], "\t ROOM OWNER SEAT NUMBER= 3C");
    EXPECT_EQ(mLog[7], "\t OWNER HOST = [10.2.0.1,6000]");
    EXPECT_EQ(mLog[9], "\t ROOM POPULATION = 1/4");

    mLog.clear();
    Sample version = Entry("CClientRegisterAppAvatar").make();
    version.packet->PrintPacketContents();
    EXPECT_EQ(
        std::vector<std::string>(mLog.begin() + 1, mLog.end()),
        (std::vector<std::string>{"App Name=Tintpool", "Player Name=1A", "Port Range=[5000,5010]", "Server IP=10.0.0.1",
                                  "NetCore v1.1.1", "Packet v1.1.3", "Client v1.1.0", "Avatar Id =50"}));

    // Every packet prints without a null text reaching the log.
    for (const CatalogueEntry& entry : Catalogue()) {
        std::unique_ptr<CPacket> blank(entry.blank());
        blank->PrintPacketContents();
    }

    mLog.clear();
    CPacket::SetPrinting(false);
    chat.PrintPacketContents();
    room.packet->PrintPacketContents();
    EXPECT_TRUE(mLog.empty());
}

}  // namespace
}  // namespace packet_test
