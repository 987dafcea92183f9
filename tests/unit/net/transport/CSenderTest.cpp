#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "harness/TransportFakes.h"
#include "net/transport/CSender.h"

namespace {

using namespace transport_test;

const IPAddress kPeerA = Address("10.0.0.2", 4000);
const IPAddress kPeerB = Address("10.0.0.3", 4000);

CBitStream* Payload(CBitStream& stream, const std::string& bytes) {
    stream.Reset();
    stream.Write(static_cast<unsigned>(bytes.size()), bytes.data());
    stream.SetMaxReadBytePosition(stream.GetBytePosition());
    return &stream;
}

std::vector<Record> Records(const Datagram& datagram) {
    bool ok = false;
    std::vector<Record> records = ParseDatagram(datagram.bytes, &ok);
    EXPECT_TRUE(ok) << "framing of a datagram of " << datagram.bytes.size() << " bytes";
    return records;
}

class CSenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(end.Start()); }

    // Passes 1 ms apart from `from` to `to`; the datagrams sent, with times.
    std::vector<std::pair<unsigned, Datagram>> RunPasses(unsigned from, unsigned to) {
        std::vector<std::pair<unsigned, Datagram>> sent;
        for (unsigned t = from; t <= to; ++t) {
            end.clock.Set(t);
            end.sender.Process();
            for (Datagram& datagram : end.network.TakeSent()) sent.emplace_back(t, datagram);
        }
        return sent;
    }

    LogCapture log;
    Endpoint end;
    CBitStream payload;
};

TEST_F(CSenderTest, PacketsToOneDestinationShareADatagram) {
    const unsigned first =
        end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "0123456789"), &kPeerA);
    const unsigned second =
        end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "abcdefghij"), &kPeerA);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(second, first + 1);

    end.sender.Process();
    const std::vector<Datagram> sent = end.network.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].peer, kPeerA);
    const std::vector<unsigned char>& bytes = sent[0].bytes;
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(GetLE32(&bytes[0]), 2u);
    EXPECT_EQ(GetLE32(&bytes[4]), 18u);
    EXPECT_EQ(GetLE32(&bytes[26]), 18u);
    const std::vector<Record> records = Records(sent[0]);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, PACKET_TYPE_NON_RELIABLE);
    EXPECT_EQ(records[0].id, first);
    EXPECT_EQ(records[0].payload, "0123456789");
    EXPECT_EQ(records[1].id, second);
    EXPECT_EQ(records[1].payload, "abcdefghij");
    // Sent once: nothing stays queued.
    EXPECT_EQ(end.sender.GetQueuedCount(), 0);
}

TEST_F(CSenderTest, OnlyApplicationTypesAreAcceptedAndQuickOnesTravelAsReliable) {
    // -1 is beyond the enumeration's range: no EPacketType can hold it.
    for (int type = 0; type <= 11; ++type) {
        const bool accepted = type >= PACKET_TYPE_RELIABLE && type <= PACKET_TYPE_QUICK_RELIABLE;
        const unsigned id = end.sender.SendPacket(static_cast<EPacketType>(type), false, nullptr, &kPeerA);
        EXPECT_EQ(id != 0, accepted) << type;
    }
    EXPECT_EQ(log.Count("Packet type unknown!!"), 9);
    EXPECT_EQ(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, nullptr), 0u);

    // The quick queue goes first, in a datagram of its own.
    std::vector<int> types;
    for (const auto& [t, datagram] : RunPasses(0, 20))
        for (const Record& record : Records(datagram)) types.push_back(record.type);
    EXPECT_EQ(types, (std::vector<int>{PACKET_TYPE_RELIABLE, PACKET_TYPE_RELIABLE, PACKET_TYPE_NON_RELIABLE}));

    EXPECT_STREQ(GetPacketTypeString(PACKET_TYPE_UNKNOWN), "PACKET_TYPE_UNKNOWN");
    EXPECT_STREQ(GetPacketTypeString(PACKET_TYPE_QUICK_RELIABLE), "PACKET_TYPE_QUICK_RELIABLE");
    EXPECT_STREQ(GetPacketTypeString(PACKET_TYPE_SENDING_FAILED), "PACKET_TYPE_SENDING_FAILED");
    EXPECT_STREQ(GetPacketTypeString(-1), "");
    EXPECT_STREQ(GetPacketTypeString(11), "");
}

TEST_F(CSenderTest, PingsAndDeregistrationsOvertakeQueuedData) {
    const unsigned data = end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, "data"), &kPeerA);
    end.sender.SendPacketAck(77, &kPeerA);
    end.sender.SendPingPacket(&kPeerA);
    end.sender.SendPingRegisterPacket(&kPeerA);
    end.sender.SendPingDeRegisterPacket(&kPeerA);
    end.sender.SendPingAck(&kPeerA);

    end.sender.Process();
    const std::vector<Datagram> sent = end.network.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<Record> records = Records(sent[0]);
    std::vector<int> types;
    for (const Record& record : records) types.push_back(record.type);
    EXPECT_EQ(types,
              (std::vector<int>{PACKET_TYPE_PING_DEREGISTER, PACKET_TYPE_PING, PACKET_TYPE_RELIABLE,
                                PACKET_TYPE_ACKNOWLEDGE, PACKET_TYPE_PING_REGISTER, PACKET_TYPE_PING_ACKNOWLEDGE}));
    EXPECT_EQ(records[2].id, data);
    EXPECT_EQ(records[3].id, 77u);  // an acknowledgement carries the id it answers
    for (const Record& record : records) {
        if (record.type != PACKET_TYPE_RELIABLE) {
            EXPECT_TRUE(record.payload.empty()) << record.type;
        }
    }
    // The data packet and the registration wait for their acknowledgements.
    EXPECT_EQ(end.sender.GetQueuedCount(), 2);
}

TEST_F(CSenderTest, ADatagramGoesToTheFirstDueDestinationOnly) {
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "a1"), &kPeerA);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "b1"), &kPeerB);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "a2"), &kPeerA);

    const auto sent = RunPasses(0, 20);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].second.peer, kPeerA);
    EXPECT_EQ(Records(sent[0].second).size(), 2u);
    EXPECT_EQ(sent[1].second.peer, kPeerB);
    EXPECT_EQ(Records(sent[1].second)[0].payload, "b1");
}

// A peer whose records are always due cannot take one opening of the
// pacing after another: each datagram goes to the peer with due records
// served longest ago, a peer never served first, in queue order among
// those. Without pacing, one pass serves them all in that order.
TEST_F(CSenderTest, EachDatagramGoesToThePeerServedLongestAgo) {
    const IPAddress kPeerC = Address("10.0.0.4", 4000);
    auto queue = [&](std::vector<const IPAddress*> peers) {
        for (const IPAddress* peer : peers) end.sender.SendPacketAck(1, peer);
    };
    auto pass = [&](unsigned at) {
        end.clock.Set(at);
        end.sender.Process();
        std::vector<IPAddress> peers;
        for (const Datagram& datagram : end.network.TakeSent()) peers.push_back(datagram.peer);
        return peers;
    };
    using Peers = std::vector<IPAddress>;
    queue({&kPeerB});
    EXPECT_EQ(pass(10), Peers{kPeerB});
    queue({&kPeerC, &kPeerB, &kPeerA});
    EXPECT_EQ(pass(16), (Peers{kPeerC, kPeerA, kPeerB}));
    queue({&kPeerB, &kPeerA, &kPeerC});
    EXPECT_EQ(pass(22), (Peers{kPeerC, kPeerA, kPeerB}));

    // 200 datagrams a second: one per 5 ms for all peers together.
    Endpoint paced;
    paced.setting.mPacing = 200;
    ASSERT_TRUE(paced.Start());
    auto next = [&](unsigned at) {
        paced.clock.Set(at);
        paced.sender.Process();
        const std::vector<Datagram> sent = paced.network.TakeSent();
        return sent.size() == 1 ? sent[0].peer : IPAddress();
    };
    auto queuePaced = [&](std::vector<const IPAddress*> peers) {
        for (const IPAddress* peer : peers) paced.sender.SendPacketAck(1, peer);
    };
    queuePaced({&kPeerB});
    EXPECT_EQ(next(10), kPeerB);
    queuePaced({&kPeerC, &kPeerB, &kPeerA});
    EXPECT_EQ(next(16), kPeerC);
    EXPECT_EQ(next(22), kPeerA);
    EXPECT_EQ(next(28), kPeerB);
    queuePaced({&kPeerB, &kPeerA, &kPeerC});
    EXPECT_EQ(next(34), kPeerC);
    EXPECT_EQ(next(40), kPeerA);
    EXPECT_EQ(next(46), kPeerB);
    EXPECT_EQ(paced.sender.GetQueuedCount(), 0);
}

// Records queued while others wait for their peer's gate take their places
// in queue order among them: in front, or behind.
TEST_F(CSenderTest, RecordsQueuedBetweenPassesKeepTheQueueOrder) {
    end.clock.Set(10);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "b0"), &kPeerB);
    end.sender.Process();
    ASSERT_EQ(end.network.TakeSent().size(), 1u);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "b1"), &kPeerB);
    end.clock.Set(11);
    end.sender.Process();
    ASSERT_TRUE(end.network.TakeSent().empty());
    end.clock.Set(12);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "b2"), &kPeerB);
    end.sender.SendPingPacket(&kPeerB);
    end.clock.Set(16);
    end.sender.Process();
    const std::vector<Datagram> sent = end.network.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    std::vector<std::string> records;
    for (const Record& record : Records(sent[0]))
        records.push_back(record.type == PACKET_TYPE_PING ? "ping" : record.payload);
    EXPECT_EQ(records, (std::vector<std::string>{"ping", "b1", "b2"}));
}

// Each peer has a gate of its own: one datagram per latency period to each,
// and a peer whose gate is shut takes no opening from another.
TEST_F(CSenderTest, EachPeerGetsOneDatagramPerLatencyPeriod) {
    const IPAddress kPeerC = Address("10.0.0.4", 4000);
    auto pass = [&](unsigned at) {
        end.clock.Set(at);
        end.sender.Process();
        std::vector<std::string> sent;
        for (const Datagram& datagram : end.network.TakeSent())
            for (const Record& record : Records(datagram)) sent.push_back(record.payload);
        return sent;
    };
    using Sent = std::vector<std::string>;
    end.clock.Set(10);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "a1"), &kPeerA);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "b1"), &kPeerB);
    EXPECT_EQ(pass(10), (Sent{"a1", "b1"}));
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "a2"), &kPeerA);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "b2"), &kPeerB);
    EXPECT_EQ(pass(13), Sent{});
    EXPECT_EQ(end.sender.MillisToNextPass(), 3u);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "c1"), &kPeerC);
    EXPECT_EQ(end.sender.MillisToNextPass(), 0u);
    EXPECT_EQ(pass(13), Sent{"c1"});
    EXPECT_EQ(pass(15), Sent{});
    EXPECT_EQ(pass(16), (Sent{"a2", "b2"}));
}

// The gate opens only once more than the latency has passed since the
// peer's last datagram, whatever went to other peers meanwhile; a latency
// of 0 asks for no gate at all, not one datagram per tick.
TEST(CSenderGateTest, TheGateOpensStrictlyAfterTheLatency) {
    struct Case {
        unsigned latency, secondPassAt;
        bool secondToA;
    } cases[] = {{5, 14, false}, {5, 15, false}, {5, 16, true}, {1, 11, false}, {1, 12, true}, {0, 10, true}};
    for (const Case& c : cases) {
        LogCapture log;
        Endpoint end;
        end.setting.mLatency = c.latency;
        ASSERT_TRUE(end.Start());
        end.clock.Set(10);
        end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerA);
        end.sender.Process();
        ASSERT_EQ(end.network.TakeSent().size(), 1u);
        end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerA);
        end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerB);
        end.clock.Set(c.secondPassAt);
        end.sender.Process();
        std::vector<IPAddress> peers;
        for (const Datagram& datagram : end.network.TakeSent()) peers.push_back(datagram.peer);
        const std::vector<IPAddress> expected =
            c.secondToA ? std::vector<IPAddress>{kPeerB, kPeerA} : std::vector<IPAddress>{kPeerB};
        EXPECT_EQ(peers, expected) << "latency " << c.latency << ", second pass at " << c.secondPassAt;
    }
}

// A total pacing lets through at most its datagrams a second to all peers
// together, with no burst after a quiet spell, and says when the next may
// go.
TEST(CSenderGateTest, ThePacingSpacesDatagramsToAllPeersTogether) {
    LogCapture log;
    Endpoint end;
    end.setting.mLatency = 0;
    end.setting.mPacing = 500;  // one per 2 ms
    ASSERT_TRUE(end.Start());
    auto queue = [&](int peers) {
        for (int peer = 0; peer < peers; ++peer) {
            const IPAddress to = Address("10.0.1.1", static_cast<unsigned short>(5000 + peer));
            end.sender.SendPacketAck(1, &to);
        }
    };
    auto passes = [&](unsigned from, unsigned to) {
        std::vector<unsigned> times;
        for (unsigned t = from; t <= to; ++t) {
            end.clock.Set(t);
            end.sender.Process();
            for (size_t i = 0, sent = end.network.TakeSent().size(); i < sent; ++i) times.push_back(t);
        }
        return times;
    };
    end.clock.Set(1000);
    queue(6);
    EXPECT_EQ(passes(1000, 1000), std::vector<unsigned>{1000});
    end.clock.Set(1001);
    EXPECT_EQ(end.sender.MillisToNextPass(), 1u);
    EXPECT_EQ(passes(1001, 1030), (std::vector<unsigned>{1002, 1004, 1006, 1008, 1010}));
    queue(3);
    EXPECT_EQ(passes(2000, 2010), (std::vector<unsigned>{2000, 2002, 2004}));
}

// What the sending thread sleeps for: until the gate opens on a due record,
// until the first resend falls due, or, with nothing queued, for nothing.
TEST_F(CSenderTest, TheWaitForTheNextPassEndsWhenSomethingFallsDue) {
    EXPECT_EQ(end.sender.MillisToNextPass(), CSender::kNothingDue);
    end.clock.Set(10);
    end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA);
    EXPECT_EQ(end.sender.MillisToNextPass(), 0u);
    end.sender.Process();  // sent at 10: resent after 210
    ASSERT_EQ(end.network.TakeSent().size(), 1u);
    EXPECT_EQ(end.sender.MillisToNextPass(), 201u);
    end.clock.Set(100);
    EXPECT_EQ(end.sender.MillisToNextPass(), 111u);

    // Due at once, but the gate of the datagram at 100 holds it until 106.
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerB);
    end.sender.Process();
    EXPECT_EQ(end.network.TakeSent().size(), 1u);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerB);
    end.clock.Set(102);
    EXPECT_EQ(end.sender.MillisToNextPass(), 4u);
    end.clock.Set(106);
    EXPECT_EQ(end.sender.MillisToNextPass(), 0u);
    end.sender.Process();
    EXPECT_EQ(end.network.TakeSent().size(), 1u);

    // The failure of the reliable one, after its third send, is due too.
    for (unsigned t : {211u, 422u}) {
        end.clock.Set(t);
        end.sender.Process();
    }
    EXPECT_EQ(end.network.TakeSent().size(), 2u);
    EXPECT_EQ(end.sender.MillisToNextPass(), 201u);
    end.clock.Set(633);
    EXPECT_EQ(end.sender.MillisToNextPass(), 0u);
    end.sender.Process();
    EXPECT_EQ(end.sender.MillisToNextPass(), CSender::kNothingDue);
    ASSERT_EQ(end.Drain().size(), 1u);
}

// Queueing wakes whichever thread runs the passes: without a sending thread
// that is the processing thread asleep in the socket layer; without that
// either, the application steps the core itself, and nothing is woken.
TEST(CSenderWakeTest, QueueingWakesTheSocketLayerOnlyWhereAProcessingThreadSleeps) {
    for (bool processingThread : {true, false}) {
        LogCapture log;
        Endpoint end;
        end.setting.mReceivingThread = processingThread;
        ASSERT_TRUE(end.Start());
        end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerA);
        end.sender.SendPacketAck(7, &kPeerA);
        EXPECT_EQ(end.network.Wakes(), processingThread ? 2 : 0) << processingThread;
    }
}

TEST_F(CSenderTest, RecordsFillADatagramUpToTheBudgetAndOversizedPayloadsAreRefused) {
    // 4064 bytes of budget: 1000-byte payloads go three to a datagram.
    const std::string kilo(1000, 'k');
    for (int i = 0; i < 7; ++i) end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, kilo), &kPeerA);
    std::vector<size_t> counts;
    for (const auto& [t, datagram] : RunPasses(0, 30)) counts.push_back(Records(datagram).size());
    EXPECT_EQ(counts, (std::vector<size_t>{3, 3, 1}));

    EXPECT_EQ(end.sender.GetMaxPayload(), 4035u);
    EXPECT_EQ(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, std::string(4036, 'x')), &kPeerA),
              0u);
    EXPECT_EQ(end.sender.GetQueuedCount(), 0);
    ASSERT_NE(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, std::string(4035, 'x')), &kPeerA),
              0u);
    const auto sent = RunPasses(100, 100);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.bytes.size(), 4u + 4u + 8u + 4035u);
}

TEST_F(CSenderTest, AnUnacknowledgedPacketIsSentThreeTimesThenReportedOnce) {
    struct Case {
        EPacketType type;
        bool notify;
    } cases[] = {{PACKET_TYPE_RELIABLE, false}, {PACKET_TYPE_RELIABLE, true}, {PACKET_TYPE_QUICK_RELIABLE, true}};
    unsigned start = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.notify);
        end.clock.Set(start);
        const unsigned id = end.sender.SendPacket(c.type, c.notify, Payload(payload, "retry"), &kPeerA);
        std::vector<unsigned> sendTimes;
        unsigned failedAt = 0;
        for (unsigned t = start; t <= start + 1500; ++t) {
            end.clock.Set(t);
            end.sender.Process();
            for (const Datagram& datagram : end.network.TakeSent()) {
                ASSERT_EQ(Records(datagram)[0].id, id);
                sendTimes.push_back(t);
            }
            if (!failedAt && end.receiver.GetQueuedCount() > 0) failedAt = t;
        }
        // Each send more than the 200 ms delay after the one before; a send
        // in the clock's first millisecond counts as a send.
        ASSERT_EQ(sendTimes.size(), 3u);
        EXPECT_EQ(sendTimes[1] - sendTimes[0], start == 0 ? 202u : 201u);
        EXPECT_EQ(sendTimes[2] - sendTimes[1], 201u);
        EXPECT_EQ(failedAt - sendTimes[2], 201u);

        const std::vector<Delivered> notices = end.Drain();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].type, PACKET_TYPE_SENDING_FAILED);
        EXPECT_EQ(notices[0].id, id);
        EXPECT_EQ(notices[0].from, kPeerA);
        EXPECT_TRUE(notices[0].payload.empty());
        EXPECT_EQ(end.sender.GetQueuedCount(), 0);
        start += 2000;
    }
}

// Sent records wait apart from the unsent ones, in the order they went
// out; those due again still leave in queue order, between the records
// pushed to the front and those pushed to the back since.
TEST_F(CSenderTest, ResendsFallDueInSendOrderAndLeaveInQueueOrder) {
    std::map<unsigned, std::string> names;
    auto push = [&](const char* name, EPacketType type) {
        names[end.sender.SendPacket(type, false, Payload(payload, name), &kPeerA)] = name;
    };
    std::vector<std::pair<unsigned, std::vector<std::string>>> sent;
    std::vector<std::pair<unsigned, unsigned>> failures;
    std::map<unsigned, unsigned> waits;
    for (unsigned t = 10; t <= 800; ++t) {
        end.clock.Set(t);
        if (t == 10) {
            push("R1", PACKET_TYPE_RELIABLE);
            push("R2", PACKET_TYPE_RELIABLE);
        }
        if (t == 110) push("R3", PACKET_TYPE_RELIABLE);
        if (t == 160) {
            const unsigned r2 =
                std::find_if(names.begin(), names.end(), [](const auto& n) { return n.second == "R2"; })->first;
            EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(r2, &kPeerA));
        }
        if (t == 211) {
            push("N", PACKET_TYPE_NON_RELIABLE);
            end.sender.SendPingPacket(&kPeerA);
        }
        end.sender.Process();
        for (const Datagram& datagram : end.network.TakeSent()) {
            std::vector<std::string> records;
            for (const Record& record : Records(datagram))
                records.push_back(record.type == PACKET_TYPE_PING ? "PING" : names[record.id]);
            sent.emplace_back(t, records);
        }
        for (const Delivered& notice : end.Drain()) failures.emplace_back(t, notice.id);
        if (t == 512 || t == 613) waits[t] = end.sender.MillisToNextPass();
    }
    using Sends = std::vector<std::pair<unsigned, std::vector<std::string>>>;
    EXPECT_EQ(sent, (Sends{{10, {"R1", "R2"}},
                           {110, {"R3"}},
                           {211, {"PING", "R1", "N"}},
                           {311, {"R3"}},
                           {412, {"R1"}},
                           {512, {"R3"}}}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].first, 613u);
    EXPECT_EQ(names[failures[0].second], "R1");
    EXPECT_EQ(failures[1].first, 713u);
    EXPECT_EQ(names[failures[1].second], "R3");
    // The first sent of those waiting decides: R1 (sent at 412), then R3.
    EXPECT_EQ(waits[512], 101u);
    EXPECT_EQ(waits[613], 100u);
    EXPECT_EQ(end.sender.GetQueuedCount(), 0);
}

TEST_F(CSenderTest, AcknowledgementsRemoveTheirPacketAndSayWhetherToNotify) {
    const unsigned notified = end.sender.SendPacket(PACKET_TYPE_RELIABLE, true, nullptr, &kPeerA);
    const unsigned silent = end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA);
    const unsigned quick = end.sender.SendPacket(PACKET_TYPE_QUICK_RELIABLE, true, nullptr, &kPeerA);
    const unsigned plain = end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, true, nullptr, &kPeerA);
    end.sender.SendPacketAck(55, &kPeerA);
    ASSERT_EQ(end.sender.GetQueuedCount(), 5);

    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(12345, &kPeerA));
    // Only the peer a packet went to can acknowledge it, in either queue.
    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(notified, &kPeerB));
    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(quick, &kPeerB));
    EXPECT_EQ(end.sender.GetQueuedCount(), 5);

    EXPECT_TRUE(end.sender.RemovePacketAndCheckNotification(notified, &kPeerA));
    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(silent, &kPeerA));
    EXPECT_TRUE(end.sender.RemovePacketAndCheckNotification(quick, &kPeerA));
    // Sent-once packets with a matching id go, without a notice.
    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(plain, &kPeerA));
    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(55, &kPeerA));
    EXPECT_EQ(end.sender.GetQueuedCount(), 0);
    EXPECT_FALSE(end.sender.RemovePacketAndCheckNotification(notified, &kPeerA));

    EXPECT_TRUE(RunPasses(0, 1000).empty());
    EXPECT_EQ(end.receiver.GetQueuedCount(), 0);
}

TEST_F(CSenderTest, CancellingDropsOnlyThatDestinationFromBothQueues) {
    end.sender.SendPacket(PACKET_TYPE_QUICK_RELIABLE, false, nullptr, &kPeerA);
    end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA);
    end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerA);
    end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerB);
    end.sender.SendPacket(PACKET_TYPE_QUICK_RELIABLE, false, nullptr, &kPeerA);
    end.sender.RemovePacket(nullptr);
    EXPECT_EQ(end.sender.GetQueuedCount(), 5);
    end.sender.RemovePacket(&kPeerA);
    EXPECT_EQ(end.sender.GetQueuedCount(), 1);
    const auto sent = RunPasses(0, 10);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second.peer, kPeerB);
}

// One peer's answers cannot crowd out another's, and sending them makes
// room again.
TEST_F(CSenderTest, AnswersTheWireAsksForAreCappedPerPeer) {
    for (int i = 0; i < CSender::kMaxQueuedAnswers + 100; ++i) end.sender.SendPacketAck(i + 1, &kPeerA);
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedAnswers);
    end.sender.SendPingAck(&kPeerA);
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedAnswers);
    end.sender.SendPacketAck(1, &kPeerB);
    end.sender.SendPingAck(&kPeerB);
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedAnswers + 2);
    EXPECT_NE(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA), 0u);
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedAnswers + 3);

    // One datagram takes every queued answer to A (12 bytes each), another
    // B's.
    end.clock.Set(10);
    end.sender.Process();
    const std::vector<Datagram> sent = end.network.TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].peer, kPeerA);
    EXPECT_EQ(Records(sent[0]).size(), static_cast<size_t>(CSender::kMaxQueuedAnswers) + 1);
    EXPECT_EQ(Records(sent[1]).size(), 2u);
    EXPECT_EQ(end.sender.GetQueuedCount(), 1);  // A's reliable packet
    end.sender.SendPacketAck(9999, &kPeerA);
    EXPECT_EQ(end.sender.GetQueuedCount(), 2);
}

// A datagram's acknowledgements handed over together meet the same caps,
// and together are removed as they would be one by one.
TEST_F(CSenderTest, AcknowledgementsTogetherKeepTheCapsAndTheNotices) {
    std::vector<unsigned> acks;
    for (int i = 0; i < CSender::kMaxQueuedAnswers + 10; ++i) acks.push_back(static_cast<unsigned>(i + 1));
    end.sender.SendPacketAcks(acks.data(), 10, &kPeerA);
    end.sender.SendPacketAcks(acks.data(), static_cast<int>(acks.size()), &kPeerA);
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedAnswers);
    end.sender.SendPacketAcks(acks.data(), 2, &kPeerB);
    const int answers = CSender::kMaxQueuedAnswers + 2;
    EXPECT_EQ(end.sender.GetQueuedCount(), answers);

    const unsigned notified = end.sender.SendPacket(PACKET_TYPE_RELIABLE, true, nullptr, &kPeerA);
    const unsigned silent = end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA);
    const unsigned quick = end.sender.SendPacket(PACKET_TYPE_QUICK_RELIABLE, true, nullptr, &kPeerA);
    const unsigned toB = end.sender.SendPacket(PACKET_TYPE_RELIABLE, true, nullptr, &kPeerB);
    const unsigned ids[] = {notified, 12345, silent, toB, quick, notified};
    bool notify[6] = {false, true, true, true, false, true};
    end.sender.RemovePacketsAndCheckNotification(ids, 6, &kPeerA, notify);
    const bool expected[6] = {true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(notify[i], expected[i]) << i;
    // Only B's packet is left, for B to acknowledge.
    EXPECT_EQ(end.sender.GetQueuedCount(), answers + 1);
    EXPECT_TRUE(end.sender.RemovePacketAndCheckNotification(toB, &kPeerB));
}

// Many senders together cannot queue more answers than a bound for all.
TEST_F(CSenderTest, AnswersToAllPeersTogetherAreCappedToo) {
    const int peers = CSender::kMaxQueuedAnswersInAll / CSender::kMaxQueuedAnswers + 1;
    for (int peer = 0; peer < peers; ++peer) {
        const IPAddress from = Address("10.0.1.1", static_cast<unsigned short>(5000 + peer));
        for (int i = 0; i < CSender::kMaxQueuedAnswers; ++i) end.sender.SendPacketAck(i + 1, &from);
    }
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedAnswersInAll);
}

// The application's packets are bounded: past the bound a push is refused
// with 0 (one log line for the spell), answers still go in, and an
// acknowledgement or a cancel makes room again.
TEST_F(CSenderTest, ApplicationPacketsPastTheBoundAreRefusedUntilThereIsRoom) {
    std::vector<unsigned> ids;
    for (int i = 0; i < CSender::kMaxQueuedPackets; ++i) {
        const EPacketType type =
            i % 3 == 0 ? PACKET_TYPE_QUICK_RELIABLE : (i % 3 == 1 ? PACKET_TYPE_RELIABLE : PACKET_TYPE_NON_RELIABLE);
        ids.push_back(end.sender.SendPacket(type, false, Payload(payload, "x"), i % 2 ? &kPeerA : &kPeerB));
        ASSERT_NE(ids.back(), 0u) << i;
    }
    const std::string full =
        "send queue full: " + std::to_string(CSender::kMaxQueuedPackets) + " packets waiting, more refused";
    EXPECT_EQ(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA), 0u);
    EXPECT_EQ(end.sender.SendPacket(PACKET_TYPE_QUICK_RELIABLE, false, nullptr, &kPeerA), 0u);
    EXPECT_EQ(log.Count(full), 1);
    end.sender.SendPacketAck(5, &kPeerA);
    end.sender.SendPingPacket(&kPeerA);
    EXPECT_EQ(end.sender.GetQueuedCount(), CSender::kMaxQueuedPackets + 2);

    end.sender.RemovePacketAndCheckNotification(ids[0]);
    EXPECT_NE(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA), 0u);
    EXPECT_EQ(end.sender.SendPacket(PACKET_TYPE_RELIABLE, false, nullptr, &kPeerA), 0u);
    EXPECT_EQ(log.Count(full), 2);
    end.sender.RemovePacket(&kPeerB);
    EXPECT_NE(end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, nullptr, &kPeerB), 0u);
}

TEST(CSenderThreadTest, TheSendingThreadDrainsPacketsPushedMeanwhileAndStopsOnRequest) {
    LogCapture log;
    Endpoint end;
    end.setting.mSendingThread = true;
    end.setting.mLatency = 0;
    ASSERT_TRUE(end.Start());
    constexpr int kPackets = 200;
    std::vector<unsigned> ids;
    CBitStream payload;
    for (int i = 0; i < kPackets; ++i) {
        ids.push_back(
            end.sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, std::to_string(i)), &kPeerA));
        end.clock.Advance(1);
    }
    std::vector<unsigned> seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline && seen.size() < ids.size()) {
        end.clock.Advance(1);
        for (const Datagram& datagram : end.network.TakeSent())
            for (const Record& record : Records(datagram)) seen.push_back(record.id);
        std::this_thread::yield();
    }
    EXPECT_EQ(seen, ids);
    end.sender.endThread();
    end.sender.endThread();  // a second stop finds the thread gone
}

// Holds every send while closed, so that records can be pushed while a
// pass is in progress.
class HeldNetwork : public FakeNetwork {
public:
    void Send(const void* data, int length, const IPAddress* to) override {
        std::unique_lock<std::mutex> lock(mLock);
        ++mBegun;
        mChanged.notify_all();
        mChanged.wait(lock, [this] { return mOpen; });
        lock.unlock();
        FakeNetwork::Send(data, length, to);
    }
    void SetOpen(bool open) {
        std::lock_guard<std::mutex> lock(mLock);
        mOpen = open;
        mChanged.notify_all();
    }
    bool WaitForSendsBegun(int count) {
        std::unique_lock<std::mutex> lock(mLock);
        return mChanged.wait_for(lock, std::chrono::seconds(10), [&] { return mBegun >= count; });
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    bool mOpen = true;
    int mBegun = 0;
};

// With a packet waiting for its acknowledgement, the sending thread runs
// the passes; what is pushed while one sends leaves together in the next.
TEST(CSenderThreadTest, RecordsPushedDuringAPassLeaveTogetherInTheNext) {
    LogCapture log;
    CNetSetting setting;
    setting.mSendingThread = true;
    setting.mReceivingThread = false;
    setting.mLatency = 0;
    ManualClock clock;
    HeldNetwork network;
    CReceiver receiver;
    CSender sender;
    sender.SetClock(&clock);
    receiver.SetClock(&clock);
    ASSERT_TRUE(sender.Init(&setting, &network, &receiver));
    ASSERT_TRUE(receiver.Init(&setting, &network, &sender));
    CBitStream payload;

    std::vector<std::vector<unsigned>> expected;
    expected.push_back({sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, "first"), &kPeerA)});
    ASSERT_TRUE(network.WaitForSendsBegun(1));
    network.SetOpen(false);
    expected.push_back({sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "held"), &kPeerA)});
    ASSERT_TRUE(network.WaitForSendsBegun(2));
    expected.emplace_back();
    for (int i = 0; i < 4; ++i)
        expected.back().push_back(
            sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, std::to_string(i)), &kPeerA));
    network.SetOpen(true);

    std::vector<std::vector<unsigned>> sent;
    auto collect = [&] {
        for (const Datagram& datagram : network.TakeSent()) {
            sent.emplace_back();
            for (const Record& record : Records(datagram)) sent.back().push_back(record.id);
        }
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (sent.size() < expected.size() && std::chrono::steady_clock::now() < deadline) {
        collect();
        std::this_thread::yield();
    }
    sender.endThread();
    collect();
    EXPECT_EQ(sent, expected);
}

// Stands between the sending thread's next wake-up and what it does next:
// the test runs something there and lets the thread go on. Waits never time
// out on their own here (but after a long guard), so a wake-up the thread
// misses shows.
class InterleavingClock : public ManualClock {
public:
    bool WaitUntil(std::condition_variable& signal, std::unique_lock<std::mutex>& lock,
                   std::chrono::steady_clock::time_point) const override {
        {
            std::lock_guard<std::mutex> hold(mHoldLock);
            ++mWaits;
            mHoldChanged.notify_all();
        }
        const bool notified = signal.wait_for(lock, std::chrono::seconds(20)) == std::cv_status::no_timeout;
        std::unique_lock<std::mutex> hold(mHoldLock);
        if (mArmed) {
            mArmed = false;
            mHeld = true;
            mHoldChanged.notify_all();
            mHoldChanged.wait_for(hold, std::chrono::seconds(10), [this] { return !mHeld; });
        }
        return notified;
    }
    void ArmHold() {
        std::lock_guard<std::mutex> hold(mHoldLock);
        mArmed = true;
    }
    // Returns once the thread waits for the `count`th time.
    bool WaitForWaits(int count) {
        std::unique_lock<std::mutex> hold(mHoldLock);
        return mHoldChanged.wait_for(hold, std::chrono::seconds(10), [&] { return mWaits >= count; });
    }
    bool WaitUntilHeld() {
        std::unique_lock<std::mutex> hold(mHoldLock);
        return mHoldChanged.wait_for(hold, std::chrono::seconds(10), [this] { return mHeld; });
    }
    // Lets the held thread go on, and returns once it waits again.
    bool Release() {
        std::unique_lock<std::mutex> hold(mHoldLock);
        const int waits = mWaits;
        mHeld = false;
        mHoldChanged.notify_all();
        return mHoldChanged.wait_for(hold, std::chrono::seconds(10), [&] { return mWaits > waits; });
    }

private:
    mutable std::mutex mHoldLock;
    mutable std::condition_variable mHoldChanged;
    mutable bool mArmed = false;
    mutable bool mHeld = false;
    mutable int mWaits = 0;
};

// A sender with its own thread on a clock a test can hold, beside a
// receiver for its acknowledgements.
struct SendingThreadRig {
    explicit SendingThreadRig(unsigned latency) {
        setting.mSendingThread = true;
        setting.mReceivingThread = false;
        setting.mLatency = latency;
        sender.SetClock(&clock);
        receiver.SetClock(&clock);
    }
    bool Start() { return sender.Init(&setting, &network, &receiver) && receiver.Init(&setting, &network, &sender); }

    CNetSetting setting;
    InterleavingClock clock;
    FakeNetwork network;
    CReceiver receiver;
    CSender sender;
};

// What `take` first returns that is not empty, polled until `patience` ends.
template <typename Take>
auto FirstSent(Take take, std::chrono::seconds patience) -> decltype(take()) {
    decltype(take()) sent;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (sent.empty() && std::chrono::steady_clock::now() < deadline) {
        sent = take();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sent;
}

// The sending thread is woken for a record, and before it looks why,
// another thread's pass takes the record (an acknowledgement left nothing
// awaited, so the pusher sent at once). The thread sleeps again; the next
// record handed to it must still wake it.
TEST(CSenderThreadTest, AWakeUpWhosePassAnotherThreadRanLeavesLaterWakeUpsHeard) {
    LogCapture log;
    SendingThreadRig rig(0);
    ASSERT_TRUE(rig.Start());
    InterleavingClock& clock = rig.clock;
    FakeNetwork& network = rig.network;
    CSender& sender = rig.sender;
    CBitStream payload;
    auto sentIds = [&] {
        std::vector<unsigned> ids;
        for (const Datagram& datagram : network.TakeSent())
            for (const Record& record : Records(datagram)) ids.push_back(record.id);
        return ids;
    };

    ASSERT_TRUE(clock.WaitForWaits(1));
    // Nothing awaited: sent by the pushing thread.
    const unsigned first = sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, "first"), &kPeerA);
    EXPECT_EQ(sentIds(), std::vector<unsigned>{first});
    // Something awaited: handed to the thread, which is held as it wakes.
    clock.ArmHold();
    const unsigned handed = sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "handed"), &kPeerA);
    ASSERT_TRUE(clock.WaitUntilHeld());
    sender.RemovePacketAndCheckNotification(first, &kPeerA);
    const unsigned second = sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, "second"), &kPeerA);
    EXPECT_EQ(sentIds(), (std::vector<unsigned>{handed, second}));
    ASSERT_TRUE(clock.Release());

    const unsigned later = sender.SendPacket(PACKET_TYPE_NON_RELIABLE, false, Payload(payload, "later"), &kPeerA);
    EXPECT_EQ(FirstSent(sentIds, std::chrono::seconds(10)), std::vector<unsigned>{later});
    sender.endThread();
}

// Asleep until its one destination's gate opens, the sending thread hears a
// record to another peer at once: that peer's gate is open, and its record
// (an acknowledgement, say) must not wait out a gate not its own.
TEST(CSenderThreadTest, ARecordToAnotherPeerCutsASleepUntilOnePeersGateShort) {
    LogCapture log;
    SendingThreadRig rig(5);
    rig.clock.Set(100);
    ASSERT_TRUE(rig.Start());
    InterleavingClock& clock = rig.clock;
    FakeNetwork& network = rig.network;
    CSender& sender = rig.sender;
    CBitStream payload;
    auto sentTo = [&] {
        std::vector<std::pair<unsigned, unsigned>> sent;
        for (const Datagram& datagram : network.TakeSent())
            for (const Record& record : Records(datagram)) sent.emplace_back(datagram.peer.host, record.id);
        return sent;
    };

    ASSERT_TRUE(clock.WaitForWaits(1));
    sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, "first"), &kPeerA);
    EXPECT_EQ(sentTo().size(), 1u);
    // Behind A's shut gate: the thread wakes, sends nothing, and sleeps
    // until the gate opens.
    sender.SendPacket(PACKET_TYPE_RELIABLE, false, Payload(payload, "held"), &kPeerA);
    ASSERT_TRUE(clock.WaitForWaits(2));
    EXPECT_TRUE(sentTo().empty());
    sender.SendPacketAck(7, &kPeerB);
    EXPECT_EQ(FirstSent(sentTo, std::chrono::seconds(5)),
              (std::vector<std::pair<unsigned, unsigned>>{{kPeerB.host, 7u}}));
    sender.endThread();
}

}  // namespace
