#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/TransportFakes.h"
#include "net/transport/CPingManager.h"

namespace {

using namespace transport_test;

const IPAddress kServer = Address("10.0.0.1", 5000);
const IPAddress kPeer = Address("10.0.0.2", 4000);
const IPAddress kOther = Address("10.0.0.3", 4000);

// Steps every 100 ms up to `until`; pings sent to each peer are counted and,
// when `answer` says so, answered at once.
struct PingRun {
    int pingsTo(const IPAddress& peer) const {
        int count = 0;
        for (const IPAddress& to : pinged) count += to == peer;
        return count;
    }
    std::vector<IPAddress> pinged;
    std::vector<std::pair<unsigned, Delivered>> notices;
};

template <typename Answer>
PingRun RunPings(Endpoint& end, unsigned until, Answer answer) {
    PingRun run;
    for (unsigned t = end.clock.Now(); t <= until; t += 100) {
        end.clock.Set(t);
        end.Step();
        for (const Datagram& datagram : end.network.TakeSent()) {
            bool ok = false;
            for (const Record& record : ParseDatagram(datagram.bytes, &ok)) {
                if (record.type != PACKET_TYPE_PING) continue;
                run.pinged.push_back(datagram.peer);
                if (answer(datagram.peer))
                    end.network.Receive(BuildDatagram({{PACKET_TYPE_PING_ACKNOWLEDGE, 1, ""}}), datagram.peer);
            }
        }
        for (const Delivered& notice : end.Drain()) run.notices.emplace_back(t, notice);
    }
    return run;
}

TEST(CPingManagerTest, ASilentPeerGetsFivePingsAndIsReportedOnce) {
    LogCapture log;
    Endpoint end;
    ASSERT_TRUE(end.Start());
    CPingManager* pings = end.receiver.GetPingManager();
    ASSERT_TRUE(pings->Register(&kPeer));

    const PingRun run = RunPings(end, 40000, [](const IPAddress&) { return false; });
    EXPECT_EQ(run.pingsTo(kPeer), 5);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].second.type, PACKET_TYPE_PING_FAILED);
    EXPECT_EQ(run.notices[0].second.from, kPeer);
    // Silent for more than 4 s at registration and after each of 5 pings.
    EXPECT_EQ(run.notices[0].first, 24600u);
    EXPECT_EQ(log.Count("Ping fail for [10.0.0.2,4000] after 5 try"), 1);
    EXPECT_FALSE(pings->IsRegistered(&kPeer));

    // Registered again, the count starts afresh.
    EXPECT_TRUE(pings->Register(&kPeer));
    EXPECT_FALSE(pings->Register(&kPeer));
    EXPECT_EQ(pings->GetRegisteredCount(), 1);
}

// What the processing thread sleeps for: until the first watched peer has
// been silent for longer than the time out.
TEST(CPingManagerTest, TheWaitForTheNextCheckEndsAsAPeerFallsSilent) {
    Endpoint end;
    ASSERT_TRUE(end.Start());
    CPingManager* manager = end.receiver.GetPingManager();
    EXPECT_EQ(manager->MillisToNextPing(), CPingManager::kNothingDue);
    end.clock.Set(1000);
    ASSERT_TRUE(manager->Register(&kPeer));  // silent since the clock's start
    EXPECT_EQ(manager->MillisToNextPing(), 3001u);
    end.clock.Set(2500);
    manager->UpdatePing(&kPeer);
    ASSERT_TRUE(manager->Register(&kOther));
    EXPECT_EQ(manager->MillisToNextPing(), 1501u);
    end.clock.Set(4001);
    EXPECT_EQ(manager->MillisToNextPing(), 0u);
    end.Step();  // pings kOther, which starts its time out again
    EXPECT_EQ(manager->MillisToNextPing(), 2500u);
}

TEST(CPingManagerTest, APeerThatAnswersIsNeverLost) {
    Endpoint end;
    ASSERT_TRUE(end.Start());
    ASSERT_TRUE(end.receiver.GetPingManager()->Register(&kPeer));
    const PingRun run = RunPings(end, 60000, [](const IPAddress&) { return true; });
    // One ping per 4 s of silence, each answered.
    EXPECT_GE(run.pingsTo(kPeer), 10);
    EXPECT_TRUE(run.notices.empty());
}

TEST(CPingManagerTest, PeersLostInTheSameCheckAreEachReported) {
    Endpoint end;
    ASSERT_TRUE(end.Start());
    CPingManager* pings = end.receiver.GetPingManager();
    ASSERT_TRUE(pings->Register(&kPeer));
    ASSERT_TRUE(pings->Register(&kOther));
    ASSERT_TRUE(pings->Register(&kServer));
    // kServer answers; the other two never do.
    const PingRun run = RunPings(end, 30000, [](const IPAddress& to) { return to == kServer; });
    ASSERT_EQ(run.notices.size(), 2u);
    EXPECT_EQ(run.notices[0].first, run.notices[1].first);
    EXPECT_NE(run.notices[0].second.from, run.notices[1].second.from);
    EXPECT_EQ(pings->GetRegisteredCount(), 1);
}

TEST(CPingManagerTest, WhoseDatagramsCountAsASignOfLife) {
    struct Case {
        const char* name;
        IPAddress server;  // host 0: this side is the server
        IPAddress watched;
        IPAddress talker;
        bool refreshes;
    } cases[] = {
        {"server hears the peer", IPAddress(), kPeer, kPeer, true},
        {"server hears someone else", IPAddress(), kPeer, kOther, false},
        {"client hears another host on the server's port", kServer, kServer, Address("10.0.0.9", 5000), true},
        {"client hears the server's host on another port", kServer, kServer, Address("10.0.0.1", 5001), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Endpoint end(c.server);
        ASSERT_TRUE(end.Start());
        ASSERT_TRUE(end.receiver.GetPingManager()->Register(&c.watched));
        int pings = 0;
        for (unsigned t = 0; t <= 12000; t += 100) {
            end.clock.Set(t);
            if (t % 3000 == 0) end.network.Receive(BuildDatagram({{PACKET_TYPE_NON_RELIABLE, 1, ""}}), c.talker);
            end.Step();
            for (const Datagram& datagram : end.network.TakeSent()) {
                bool ok = false;
                for (const Record& record : ParseDatagram(datagram.bytes, &ok))
                    pings += record.type == PACKET_TYPE_PING;
            }
        }
        EXPECT_EQ(pings == 0, c.refreshes) << pings;
    }
}

TEST(CPingManagerTest, RegistrationsFromTheWireAreBounded) {
    Endpoint end;
    ASSERT_TRUE(end.Start());
    CPingManager* pings = end.receiver.GetPingManager();
    for (int i = 0; i < CPingManager::kMaxRegistrations; ++i) {
        const IPAddress peer = Address("10.1.0.1", static_cast<unsigned short>(1000 + i));
        ASSERT_TRUE(pings->Register(&peer)) << i;
    }
    LogCapture log;
    const IPAddress late = Address("10.2.0.1", 1);
    EXPECT_FALSE(pings->Register(&late));
    EXPECT_EQ(log.Count("no room to watch [10.2.0.1,1]"), 1);
    pings->DeRegister(&late);
    pings->DeRegister(nullptr);
    EXPECT_EQ(pings->GetRegisteredCount(), CPingManager::kMaxRegistrations);
}

TEST(CPingManagerTest, TheReceiverRegistersAndDeregistersWithThePeer) {
    Endpoint end(kServer);
    ASSERT_TRUE(end.Start());
    IPAddress server = kServer;
    EXPECT_TRUE(end.receiver.RegisterPing(&server));
    EXPECT_FALSE(end.receiver.RegisterPing(&server));
    end.receiver.DeRegisterPing(&server);
    EXPECT_FALSE(end.receiver.GetPingManager()->IsRegistered(&server));
    end.sender.Process();
    std::vector<int> types;
    for (const Datagram& datagram : end.network.TakeSent()) {
        bool ok = false;
        for (const Record& record : ParseDatagram(datagram.bytes, &ok)) types.push_back(record.type);
    }
    EXPECT_EQ(types, (std::vector<int>{PACKET_TYPE_PING_DEREGISTER, PACKET_TYPE_PING_REGISTER}));
}

}  // namespace
