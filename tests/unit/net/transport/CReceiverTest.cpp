#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harness/TransportFakes.h"
#include "net/transport/CPingManager.h"
#include "net/transport/CReceiver.h"

namespace {

using namespace transport_test;

const IPAddress kPeer = Address("10.0.0.2", 4000);
const IPAddress kOther = Address("10.0.0.3", 4000);

class CReceiverTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(end.Start()); }

    void Receive(const std::vector<Record>& records, const IPAddress& from = kPeer) {
        end.network.Receive(BuildDatagram(records), from);
        end.Step();
    }

    // Every record sent since the last call, in order.
    std::vector<Record> SentRecords() {
        std::vector<Record> records;
        for (int pass = 0; pass < 5; ++pass) {
            end.clock.Advance(10);
            end.sender.Process();
        }
        for (const Datagram& datagram : end.network.TakeSent()) {
            bool ok = false;
            for (const Record& record : ParseDatagram(datagram.bytes, &ok)) records.push_back(record);
            EXPECT_TRUE(ok);
        }
        return records;
    }

    static std::vector<unsigned> Ids(const std::vector<Delivered>& delivered) {
        std::vector<unsigned> ids;
        for (const Delivered& packet : delivered) ids.push_back(packet.id);
        return ids;
    }

    LogCapture log;
    Endpoint end;
};

TEST_F(CReceiverTest, AReliableAndAnUnreliableRecordAreDeliveredInOrderAndTheReliableOneAcknowledged) {
    Receive({{PACKET_TYPE_RELIABLE, 7, "abc"}, {PACKET_TYPE_NON_RELIABLE, 8, "de"}});
    const std::vector<Delivered> delivered = end.Drain();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].type, PACKET_TYPE_RELIABLE);
    EXPECT_EQ(delivered[0].id, 7u);
    EXPECT_EQ(delivered[0].from, kPeer);
    EXPECT_EQ(delivered[0].payload, "abc");
    EXPECT_EQ(delivered[1].type, PACKET_TYPE_NON_RELIABLE);
    EXPECT_EQ(delivered[1].payload, "de");

    const std::vector<Datagram> sent = (end.sender.Process(), end.network.TakeSent());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].peer, kPeer);
    bool ok = false;
    const std::vector<Record> acks = ParseDatagram(sent[0].bytes, &ok);
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(acks[0].id, 7u);
}

TEST_F(CReceiverTest, ARepeatIsAcknowledgedAgainButDeliveredOncePerPeer) {
    Receive({{PACKET_TYPE_RELIABLE, 7, "abc"}});
    Receive({{PACKET_TYPE_RELIABLE, 7, "abc"}});
    Receive({{PACKET_TYPE_RELIABLE, 7, "xyz"}}, kOther);
    const std::vector<Delivered> delivered = end.Drain();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].from, kOther);
    int acks = 0;
    for (const Record& record : SentRecords()) acks += record.type == PACKET_TYPE_ACKNOWLEDGE && record.id == 7;
    EXPECT_EQ(acks, 3);
}

// Without a gate, so that each pass sends every acknowledgement queued.
class CReceiverHistoryTest : public CReceiverTest {
protected:
    void SetUp() override {
        end.setting.mLatency = 0;
        CReceiverTest::SetUp();
    }
    // `count` reliable records from `from`, ids from `first`, 200 to a
    // datagram, the clock moving `millisEach` per datagram; the
    // acknowledgements sent meanwhile. How many were delivered.
    size_t Flood(const IPAddress& from, unsigned first, int count, unsigned millisEach = 0) {
        size_t delivered = 0;
        std::vector<Record> batch;
        for (int i = 0; i < count; ++i) {
            batch.push_back({PACKET_TYPE_RELIABLE, first + static_cast<unsigned>(i), ""});
            if (batch.size() < 200 && i + 1 < count) continue;
            end.clock.Advance(millisEach);
            Receive(batch, from);
            batch.clear();
            delivered += end.Drain().size();
            end.network.TakeSent();
        }
        return delivered;
    }
};

// A delivery is remembered for the whole horizon, however many other ids
// the same peer delivers meanwhile, and let go after it.
TEST_F(CReceiverHistoryTest, AResendWithinTheHorizonIsNotDeliveredAfter100000OtherIds) {
    ASSERT_EQ(end.receiver.GetHistoryHorizon(), 3u * 200 + CReceiver::kHistorySlackMs);
    end.clock.Set(1000);
    Receive({{PACKET_TYPE_RELIABLE, 7, "first"}});
    EXPECT_EQ(end.Drain().size(), 1u);
    EXPECT_EQ(Flood(kPeer, 100, 100000, 1), 100000u);
    end.clock.Set(1600);
    Receive({{PACKET_TYPE_RELIABLE, 7, "resent"}});
    EXPECT_TRUE(end.Drain().empty());
    int acks = 0;
    for (const Record& record : SentRecords()) acks += record.type == PACKET_TYPE_ACKNOWLEDGE && record.id == 7;
    EXPECT_EQ(acks, 1);
    end.clock.Set(1000 + end.receiver.GetHistoryHorizon() + 1);
    Receive({{PACKET_TYPE_RELIABLE, 7, "long after"}});
    EXPECT_EQ(end.Drain().size(), 1u);
}

// Other sources cannot push a quiet peer's history out: past the slots,
// newcomers wait unacknowledged (and come again) until a stranger's
// history is past the horizon; a peer watched by ping registration needs
// no stranger's slot.
TEST_F(CReceiverHistoryTest, AResendIsNotDeliveredAgainWhateverNumberOfSourcesCameBetween) {
    unsigned base = 0;
    for (int sources : {64, 200, 1000}) {
        SCOPED_TRACE(sources);
        base += 1000;
        end.clock.Advance(end.receiver.GetHistoryHorizon() + 1);
        Receive({{PACKET_TYPE_RELIABLE, base, "quiet"}});
        ASSERT_EQ(end.Drain().size(), 1u);
        size_t delivered = 0;
        for (int source = 0; source < sources; ++source)
            delivered += Flood(Address("10.1.0.1", static_cast<unsigned short>(5000 + source)), base + 1, 1);
        EXPECT_EQ(delivered, static_cast<size_t>(CReceiver::kMaxStrangerHistories - 1));
        end.clock.Advance(200);
        Receive({{PACKET_TYPE_RELIABLE, base, "quiet"}});
        EXPECT_TRUE(end.Drain().empty());
    }
    const IPAddress watched = Address("10.2.0.1", 4000);
    ASSERT_TRUE(end.receiver.RegisterPing(const_cast<IPAddress*>(&watched)));
    EXPECT_EQ(Flood(watched, 1, 1), 1u);
    // Once the strangers' histories are past the horizon, the newcomers'
    // resends get in.
    end.clock.Advance(end.receiver.GetHistoryHorizon() + 1);
    EXPECT_EQ(Flood(Address("10.1.0.1", 7000), 1, 1), 1u);
}

// A record whose acknowledgement the sender would drop (its cap of answers
// queued for one peer, while the peer's gate holds them) is not delivered
// either: its resend is its first delivery, not a repeat. Without a gate,
// the answers queued leave at once to make room.
TEST_F(CReceiverTest, ARecordWhoseAcknowledgementWouldBeDroppedWaitsForItsResend) {
    std::vector<Record> records;
    for (unsigned id = 1; id <= 300; ++id) records.push_back({PACKET_TYPE_RELIABLE, id, ""});
    end.clock.Set(100);
    Receive({{PACKET_TYPE_RELIABLE, 1000, ""}});  // its acknowledgement shuts the gate
    end.Drain();
    end.network.TakeSent();
    end.network.Receive(BuildDatagram(records), kPeer);
    end.receiver.Process();
    EXPECT_EQ(end.Drain().size(), static_cast<size_t>(CSender::kMaxQueuedAnswers));
    std::vector<unsigned> acked;
    for (const Record& record : SentRecords()) acked.push_back(record.id);
    ASSERT_EQ(acked.size(), static_cast<size_t>(CSender::kMaxQueuedAnswers));
    EXPECT_EQ(acked.back(), static_cast<unsigned>(CSender::kMaxQueuedAnswers));

    // The peer resends what was not acknowledged.
    records.erase(records.begin(), records.begin() + CSender::kMaxQueuedAnswers);
    Receive(records);
    const std::vector<Delivered> resent = end.Drain();
    ASSERT_EQ(resent.size(), 300u - CSender::kMaxQueuedAnswers);
    EXPECT_EQ(resent.front().id, static_cast<unsigned>(CSender::kMaxQueuedAnswers) + 1);

    LogCapture quiet;
    Endpoint ungated;
    ungated.setting.mLatency = 0;
    ASSERT_TRUE(ungated.Start());
    records.clear();
    for (unsigned id = 1; id <= 300; ++id) records.push_back({PACKET_TYPE_RELIABLE, id, ""});
    ungated.network.Receive(BuildDatagram(records), kPeer);
    ungated.Step();
    EXPECT_EQ(ungated.Drain().size(), 300u);
    size_t acks = 0;
    for (const Datagram& datagram : ungated.network.TakeSent()) {
        bool ok = false;
        acks += ParseDatagram(datagram.bytes, &ok).size();
    }
    EXPECT_EQ(acks, 300u);
}

TEST_F(CReceiverTest, AcknowledgementsReachTheApplicationOnlyWhenAskedFor) {
    const unsigned notified = end.sender.SendPacket(PACKET_TYPE_RELIABLE, true, nullptr, &kPeer);
    const unsigned silent = end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeer);
    // From a peer the packet did not go to, an acknowledgement is ignored.
    Receive({{PACKET_TYPE_ACKNOWLEDGE, notified, ""}}, kOther);
    EXPECT_TRUE(end.Drain().empty());
    EXPECT_EQ(end.sender.GetQueuedCount(), 2);

    Receive({{PACKET_TYPE_ACKNOWLEDGE, silent, ""}, {PACKET_TYPE_ACKNOWLEDGE, notified, ""}});
    const std::vector<Delivered> delivered = end.Drain();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(delivered[0].id, notified);
    EXPECT_TRUE(delivered[0].payload.empty());
    EXPECT_EQ(end.sender.GetQueuedCount(), 0);
}

// Records handled in runs keep their order across kinds, runs longer than
// the sender is handed at once included, and a repeat within the datagram
// is still one.
TEST_F(CReceiverTest, ALongMixedDatagramKeepsItsOrderAndAcknowledgesEachReliableRecord) {
    const unsigned notified = end.sender.SendPacket(PACKET_TYPE_RELIABLE, true, nullptr, &kPeer);
    const unsigned silent = end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeer);
    std::vector<Record> records;
    std::vector<unsigned> expected;
    for (unsigned id = 1; id <= 150; ++id) {
        records.push_back({PACKET_TYPE_RELIABLE, id, "r"});
        expected.push_back(id);
    }
    records.push_back({PACKET_TYPE_ACKNOWLEDGE, notified, ""});
    expected.push_back(notified);
    records.push_back({PACKET_TYPE_NON_RELIABLE, 900, "n"});
    expected.push_back(900);
    records.push_back({PACKET_TYPE_RELIABLE, 1, "r"});
    records.push_back({PACKET_TYPE_ACKNOWLEDGE, silent, ""});
    records.push_back({PACKET_TYPE_RELIABLE, 151, "r"});
    expected.push_back(151);
    Receive(records);

    const std::vector<Delivered> delivered = end.Drain();
    EXPECT_EQ(Ids(delivered), expected);
    ASSERT_EQ(delivered.size(), expected.size());
    EXPECT_EQ(delivered[150].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(end.sender.GetQueuedCount(), 0);
    std::vector<int> acks(152, 0);
    for (const Record& record : SentRecords())
        if (record.type == PACKET_TYPE_ACKNOWLEDGE && record.id < acks.size()) ++acks[record.id];
    for (unsigned id = 1; id <= 151; ++id) EXPECT_EQ(acks[id], id == 1 ? 2 : 1) << id;
}

TEST_F(CReceiverTest, PingsAreAnsweredAndRegistrationsFromTheWireKept) {
    Receive({{PACKET_TYPE_PING, 3, ""}, {PACKET_TYPE_PING_ACKNOWLEDGE, 4, ""}});
    EXPECT_TRUE(end.Drain().empty());
    std::vector<Record> sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, PACKET_TYPE_PING_ACKNOWLEDGE);

    // A registration is watched, acknowledged and delivered like data.
    Receive({{PACKET_TYPE_PING_REGISTER, 5, ""}});
    EXPECT_TRUE(end.receiver.GetPingManager()->IsRegistered(&kPeer));
    const std::vector<Delivered> delivered = end.Drain();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].type, PACKET_TYPE_PING_REGISTER);
    sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, PACKET_TYPE_ACKNOWLEDGE);
    EXPECT_EQ(sent[0].id, 5u);

    Receive({{PACKET_TYPE_PING_DEREGISTER, 6, ""}});
    EXPECT_FALSE(end.receiver.GetPingManager()->IsRegistered(&kPeer));
    EXPECT_TRUE(end.Drain().empty());
}

TEST_F(CReceiverTest, LocalNoticesGoAheadOfWaitingData) {
    Receive({{PACKET_TYPE_NON_RELIABLE, 1, "a"}, {PACKET_TYPE_NON_RELIABLE, 2, "b"}});
    end.receiver.AddSendFailPacket(PACKET_TYPE_SENDING_FAILED, 99, &kOther);
    end.receiver.AddPingFailPacket(&kPeer);
    const std::vector<Delivered> delivered = end.Drain();
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_EQ(delivered[0].type, PACKET_TYPE_PING_FAILED);
    EXPECT_EQ(delivered[0].from, kPeer);
    EXPECT_EQ(delivered[1].type, PACKET_TYPE_SENDING_FAILED);
    EXPECT_EQ(delivered[1].id, 99u);
    EXPECT_EQ(delivered[1].from, kOther);
    EXPECT_EQ(Ids({delivered[2], delivered[3]}), (std::vector<unsigned>{1, 2}));
}

TEST_F(CReceiverTest, MalformedDatagramsDeliverOnlyTheRecordsBeforeTheFault) {
    auto withLength = [](std::vector<unsigned char> bytes, size_t at, unsigned length) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(length >> (8 * i));
        return bytes;
    };
    const std::vector<Record> three = {
        {PACKET_TYPE_NON_RELIABLE, 1, "aa"}, {PACKET_TYPE_NON_RELIABLE, 2, "bb"}, {PACKET_TYPE_NON_RELIABLE, 3, "cc"}};
    const std::vector<unsigned char> good = BuildDatagram(three);
    const size_t second = 4 + 4 + 10;  // the second record's length field
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::vector<unsigned> delivered;
    } cases[] = {
        {"well formed", good, {1, 2, 3}},
        {"length past the end", withLength(good, second, 1000), {1}},
        {"length past the end by one", withLength(good, second, 10 + 1 + 14), {1}},
        {"length shorter than a header", withLength(good, second, 7), {1}},
        {"length of 0", withLength(good, second, 0), {1}},
        {"count of 0", withLength(good, 0, 0), {}},
        {"negative count", withLength(good, 0, 0x80000000u), {}},
        {"count beyond the records", withLength(good, 0, 0x7FFFFFFFu), {1, 2, 3}},
        {"count cut short", {2, 0}, {}},
        {"length cut short", {1, 0, 0, 0, 9, 0}, {}},
        {"unknown and local types dropped",
         BuildDatagram({{11, 1, ""},
                        {PACKET_TYPE_SENDING_FAILED, 2, ""},
                        {PACKET_TYPE_PING_FAILED, 3, ""},
                        {PACKET_TYPE_UNKNOWN, 4, ""},
                        {-1, 5, ""},
                        {PACKET_TYPE_NON_RELIABLE, 6, ""}}),
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        end.network.Receive(c.bytes, kPeer);
        end.Step();
        EXPECT_EQ(Ids(end.Drain()), c.delivered);
    }

    // Cut at the receive limit: the record crossing it goes.
    const std::vector<unsigned char> big = BuildDatagram(
        {{PACKET_TYPE_NON_RELIABLE, 1, std::string(3000, 'a')}, {PACKET_TYPE_NON_RELIABLE, 2, std::string(3000, 'b')}});
    end.network.Receive(big, kPeer);
    end.Step();
    EXPECT_EQ(Ids(end.Drain()), (std::vector<unsigned>{1}));
}

// An application that asked to hear of an acknowledgement hears of it
// however much data waits: the sender has already let the packet go.
TEST_F(CReceiverTest, AcknowledgementNoticesPassAFullQueue) {
    const unsigned notified = end.sender.SendPacket(PACKET_TYPE_RELIABLE, true, nullptr, &kPeer);
    std::vector<Record> batch;
    for (int i = 0; i < CReceiver::kMaxQueued; ++i) {
        batch.push_back({PACKET_TYPE_NON_RELIABLE, static_cast<unsigned>(i + 1), ""});
        if (batch.size() == 300) {
            Receive(batch);
            batch.clear();
        }
    }
    Receive(batch);
    ASSERT_EQ(end.receiver.GetQueuedCount(), CReceiver::kMaxQueued);
    Receive({{PACKET_TYPE_ACKNOWLEDGE, notified, ""}});
    int notices = 0;
    for (const Delivered& one : end.Drain()) notices += one.type == PACKET_TYPE_ACKNOWLEDGE && one.id == notified;
    EXPECT_EQ(notices, 1);
}

TEST_F(CReceiverTest, AFullQueueLeavesReliableRecordsUnacknowledgedUntilThereIsRoom) {
    std::vector<Record> batch;
    for (int i = 0; i < CReceiver::kMaxQueued + 5; ++i) {
        batch.push_back({PACKET_TYPE_NON_RELIABLE, static_cast<unsigned>(i + 1), ""});
        if (batch.size() == 300) {
            Receive(batch);
            batch.clear();
        }
    }
    Receive(batch);
    EXPECT_EQ(end.receiver.GetQueuedCount(), CReceiver::kMaxQueued);
    end.network.TakeSent();

    Receive({{PACKET_TYPE_RELIABLE, 50000, "late"}});
    EXPECT_TRUE(SentRecords().empty());
    CReceivedPacket packet;
    ASSERT_TRUE(end.receiver.GetPacket(&packet));
    EXPECT_EQ(packet.mPacketId, 1u);

    // Sent again, it now fits.
    Receive({{PACKET_TYPE_RELIABLE, 50000, "late"}});
    const std::vector<Record> sent = SentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, 50000u);
    const std::vector<Delivered> delivered = end.Drain();
    ASSERT_FALSE(delivered.empty());
    EXPECT_EQ(delivered.back().payload, "late");
}

TEST_F(CReceiverTest, PollingCopiesThePayloadOutAndEmptiesTheEntry) {
    Receive({{PACKET_TYPE_NON_RELIABLE, 1, "first"}, {PACKET_TYPE_NON_RELIABLE, 2, "2nd"}});
    CReceivedPacket packet;
    ASSERT_TRUE(end.receiver.GetPacket(&packet));
    EXPECT_EQ(packet.GetPayloadSize(), 5u);
    // What was polled is the application's: later records leave it alone.
    Receive({{PACKET_TYPE_NON_RELIABLE, 3, "third"}});
    char first[6] = {};
    EXPECT_TRUE(packet.mStream.Read(5u, first));
    EXPECT_STREQ(first, "first");
    ASSERT_TRUE(end.receiver.GetPacket(&packet));
    // A shorter payload replaces the longer one entirely.
    EXPECT_EQ(packet.GetPayloadSize(), 3u);
    char text[4] = {};
    EXPECT_TRUE(packet.mStream.Read(3u, text));
    EXPECT_STREQ(text, "2nd");
    EXPECT_FALSE(packet.mStream.Read(1u, text));
    // A stream the application grew large keeps its storage: the entries
    // do not take it over.
    packet.mStream.ResizeBits(8u * 100000);
    const unsigned grown = packet.mStream.GetByteBuffer().GetBufferSize();
    ASSERT_TRUE(end.receiver.GetPacket(&packet));
    EXPECT_EQ(packet.mPacketId, 3u);
    EXPECT_EQ(packet.GetPayloadSize(), 5u);
    EXPECT_EQ(packet.mStream.GetByteBuffer().GetBufferSize(), grown);
    EXPECT_FALSE(end.receiver.GetPacket(&packet));
    EXPECT_FALSE(end.receiver.GetPacket(nullptr));
}

// For an application with nothing else to do: the wait ends as an entry
// is queued from another thread, or empty-handed after its time.
TEST_F(CReceiverTest, WaitingForAPacketEndsWhenOneIsQueued) {
    CReceivedPacket packet;
    EXPECT_FALSE(end.receiver.WaitPacket(&packet, 1));
    end.network.Receive(BuildDatagram({{PACKET_TYPE_NON_RELIABLE, 7, "late"}}), kPeer);
    std::thread receiving([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        end.receiver.Process();
    });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(end.receiver.WaitPacket(&packet, 5000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    receiving.join();
    EXPECT_EQ(packet.mPacketId, 7u);
    EXPECT_EQ(packet.GetPayloadSize(), 4u);
}

TEST(CReceiverInitTest, NeedsANetworkAndASender) {
    LogCapture log;
    CNetSetting setting;
    FakeNetwork network;
    CSender sender;
    CReceiver receiver;
    EXPECT_FALSE(receiver.Init(&setting, nullptr, &sender));
    EXPECT_FALSE(receiver.Init(&setting, &network, nullptr));
    EXPECT_EQ(log.Count("Cannot Init receviver without network or sender"), 2);
    receiver.Process();
    CReceivedPacket packet;
    EXPECT_FALSE(receiver.GetPacket(&packet));
}

}  // namespace
