#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "JOXExtensions/NetworkClient/PacketFactory.h"
#include "PacketSamples.h"
#include "engine/core/Log.h"

namespace packet_test {
namespace {

class PacketCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const engine::LogLine& line) { mLog.push_back(line.text); });
    }
    void TearDown() override { engine::setLogSink({}); }
    std::vector<std::string> mLog;
};

CInnerPacket* InnerOf(CPacket& packet) {
    if (auto* route = dynamic_cast<CGameRoomPacketToRoute*>(&packet)) return &route->mInner;
    if (auto* toIP = dynamic_cast<CClientRequestSendPacketToIP*>(&packet)) return &toIP->mInner;
    return nullptr;
}

TEST_F(PacketCatalogueTest, EveryClassCarriesItsIdAndTheFactoryMakesIt) {
    for (const CatalogueEntry& entry : Catalogue()) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<CPacket> blank(entry.blank());
        EXPECT_EQ(blank->mPacketID, entry.id);
        EXPECT_EQ(blank->mAppID, 0);
        std::unique_ptr<CPacket> made(CreatePacket(entry.id));
        ASSERT_NE(made, nullptr);
        const CPacket& blankPacket = *blank;
        const CPacket& madePacket = *made;
        // Id 1 is decoded as a chat line; the ticker shares the id.
        if (typeid(blankPacket) != typeid(CTickerMessageTimePacket)) {
            EXPECT_EQ(typeid(madePacket), typeid(blankPacket));
        }
    }
    for (int id : {0, 2, 4, 6, 11, 27, 2500, 5002, 5025, 5031, 7000, 9999, -1})
        EXPECT_EQ(std::unique_ptr<CPacket>(CreatePacket(id)), nullptr) << id;
}

// Packed, read back into a blank packet and packed again, every packet
// gives the same bytes; a routed one leaves its inner packet to be read
// from where it stopped.
TEST_F(PacketCatalogueTest, EveryPacketSurvivesARoundTrip) {
    for (const CatalogueEntry& entry : Catalogue()) {
        SCOPED_TRACE(entry.name);
        Sample sample = entry.make();
        Bytes bytes = Pack(*sample.packet);

        CBitStream stream(bytes.data(), static_cast<unsigned>(bytes.size()));
        std::unique_ptr<CPacket> read(entry.blank());
        ASSERT_TRUE(read->UnpackThis(&stream));
        EXPECT_EQ(read->mAppID, 0x0102);
        std::unique_ptr<CPacket> inner;
        if (CInnerPacket* route = InnerOf(*read)) {
            ASSERT_NE(sample.inner, nullptr);
            EXPECT_EQ(route->mPacketID, sample.inner->mPacketID);
            EXPECT_EQ(stream.GetBytePosition() + route->mLength, bytes.size());
            inner.reset(entry.id == 36 ? new CTickerMessageTimePacket() : CreatePacket(route->mPacketID));
            ASSERT_TRUE(inner->UnpackThis(&stream));
            route->SetPacket(inner.get());
        }
        EXPECT_EQ(stream.GetBytePosition(), bytes.size());
        EXPECT_EQ(Pack(*read), bytes);
    }
}

// Every cut of every packet fails cleanly, into a blank packet and into
// one that held a whole packet before (the sanitizer build sees whether
// what it held is released).
TEST_F(PacketCatalogueTest, EveryTruncatedPacketIsRefused) {
    for (const CatalogueEntry& entry : Catalogue()) {
        SCOPED_TRACE(entry.name);
        Sample sample = entry.make();
        Bytes bytes = Pack(*sample.packet);
        std::unique_ptr<CPacket> reused(entry.blank());
        for (size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            Bytes part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
            part.push_back(0);  // the stream needs a byte to borrow
            CBitStream stream(part.data(), static_cast<unsigned>(cut));
            std::unique_ptr<CPacket> blank(entry.blank());
            EXPECT_FALSE(blank->UnpackThis(&stream));
            EXPECT_TRUE(stream.IsError());

            CBitStream whole(bytes.data(), static_cast<unsigned>(bytes.size()));
            ASSERT_TRUE(reused->UnpackThis(&whole));
            CBitStream again(part.data(), static_cast<unsigned>(cut));
            EXPECT_FALSE(reused->UnpackThis(&again));
        }
        // A packet ending in a flag is cut inside its last byte too.
        CBitStream exact;
        sample.packet->PackThis(&exact);
        const unsigned bits = exact.GetBitPosition();
        CBitStream stream(bytes.data(), static_cast<unsigned>(bytes.size()));
        stream.SetMaxBitSizes(bits - 1, bits - 1);
        std::unique_ptr<CPacket> blank(entry.blank());
        EXPECT_FALSE(blank->UnpackThis(&stream));
    }
}

TEST_F(PacketCatalogueTest, NullAndEmptyTextsStayApart) {
    CChatPacket packet;
    packet.SetChatRoomName("");
    Bytes bytes = Pack(packet);
    CBitStream stream(bytes.data(), static_cast<unsigned>(bytes.size()));
    CChatPacket read;
    read.SetPlayerName("stale");
    ASSERT_TRUE(read.UnpackThis(&stream));
    ASSERT_NE(read.mChatRoomName, nullptr);
    EXPECT_STREQ(read.mChatRoomName, "");
    EXPECT_EQ(read.mPlayerName, nullptr);
    EXPECT_EQ(read.mChatMsg, nullptr);
}

// Reading a list again replaces the first list whole (the sanitizer
// build sees any string of it left behind).
TEST_F(PacketCatalogueTest, ASecondListReplacesTheFirst) {
    Sample first = PlayerList<CServerGameRoomPlayerList>();
    CServerGameRoomPlayerList second;
    FillRoom(second);
    second.AllocateMemory(1);
    second.mPlayers[0].Set(Address("10.9.9.9", 9), "Cy", "9Z");
    Bytes a = Pack(*first.packet), b = Pack(second);

    CServerGameRoomPlayerList read;
    CBitStream streamA(a.data(), static_cast<unsigned>(a.size()));
    ASSERT_TRUE(read.UnpackThis(&streamA));
    ASSERT_EQ(read.mPlayers.GetCount(), 2);
    EXPECT_FALSE(read.mReplaceList);
    EXPECT_STREQ(read.mPlayers[0].mSeatNo, "12A");
    EXPECT_EQ(read.mPlayers[1].mSeatNo, nullptr);

    CBitStream streamB(b.data(), static_cast<unsigned>(b.size()));
    ASSERT_TRUE(read.UnpackThis(&streamB));
    ASSERT_EQ(read.mPlayers.GetCount(), 1);
    EXPECT_TRUE(read.mReplaceList);
    EXPECT_STREQ(read.mPlayers[0].mPlayerName, "Cy");
    EXPECT_EQ(read.mPlayers[0].mIP, Address("10.9.9.9", 9));
}

TEST_F(PacketCatalogueTest, TheRegistrationCarriesTheThreeVersions) {
    EXPECT_EQ(CPacket::GetPacketsVersion(), 0x030101);
    CClientRegisterAppAvatar packet;
    EXPECT_EQ(packet.mPacketID, 35);
    EXPECT_EQ(packet.mNetCoreVersion, CVersion(1, 1, 1));
    EXPECT_EQ(packet.mPacketVersion, CVersion(1, 1, 3));
    EXPECT_EQ(packet.mClientVersion, CVersion());
    EXPECT_TRUE(CServerContainsGameRoomList().mReplaceList);
    EXPECT_TRUE(CServerGameRoomPlayerList().mReplaceList);
}

TEST_F(PacketCatalogueTest, IdsAndStatesHaveTheirNames) {
    struct Case {
        int id;
        const char* name;
    } ids[] = {{0, "COMMON_BROAD_CAST_GAME_PACKET"},
               {1, "COMMON_CHAT_DATA"},
               {29, "CLIENT_REQUEST_ROUTE_PACKET"},
               {44, "CLIENT_REQUEST_SEND_CONTEST_RESULT"},
               {2500, "CLIENT_REQUEST_ALL_GAME_HISTORY"},
               {5001, "SERVER_RESPONSE_APP_REGISTRATION_DONE"},
               {5031, "SERVER_RESPONSE_CONTEST_RESULT_HISTORY"},
               {7001, "SERVER_RESPONSE_ALL_APPLICATION_HISTORY"},
               {4, ""},
               {5, ""},
               {45, ""},
               {5032, ""},
               {10001, ""},
               {-1, ""}};
    for (const Case& c : ids) EXPECT_STREQ(GetAppPacketIDName(c.id), c.name) << c.id;
    int named = 0;
    for (int id = -10; id < 12000; ++id) named += *GetAppPacketIDName(id) != 0;
    EXPECT_EQ(named, 77);

    EXPECT_STREQ(GetBroadcastGameStateName(0), "E_BROADCAST_GAME_IDEAL");
    EXPECT_STREQ(GetBroadcastGameStateName(6), "E_BROADCAST_GAME_RESULT");
    EXPECT_STREQ(GetBroadcastGameStateName(7), "");
    EXPECT_STREQ(GetBroadcastGameStateName(-1), "");
}

}  // namespace
}  // namespace packet_test
