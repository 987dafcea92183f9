// The reference server under misbehaving traffic, with well-behaved seats
// chatting throughout: registered clients that never acknowledge nor
// answer pings, a seat saying 200 lines a second, and 3,000 registrations
// from strangers who then fall silent. Nothing owed to the well-behaved is
// lost, their latency stays near its unloaded value, and a new seat gets
// in once the silent ones are removed.
#include <gtest/gtest.h>

#include <string>

#include "HostileRun.h"

namespace {

TEST(HostileTrafficTest, WellBehavedSeatsAreServedWhileOthersMisbehave) {
    // Through an emulator the latencies are the emulator's.
    if (!std::string(MPCLIENT_LAUNCHER).empty()) GTEST_SKIP() << "run through " << MPCLIENT_LAUNCHER;
    HostileOptions options;
    const HostileReport report = RunHostile(options);
    ASSERT_TRUE(report.started);
    report.Print(stdout);

    for (const ChatSample* sample : {&report.unloaded, &report.silentAndSpam, &report.flood})
        EXPECT_EQ(sample->received, sample->owed);
    // Twice the unloaded tail, and a little over for a busy machine: a
    // shared queue or a shared gate made it 270 ms.
    EXPECT_LE(report.silentAndSpam.p99, 2 * report.unloaded.p99 + 50);
    // Refusals that fill the send queue stalled everyone for 28 s.
    EXPECT_LE(report.flood.worst, 2000);
    // Whether the flood filled the server (the newcomer told "server full"
    // first) or the transport kept the strangers out, the newcomer gets in.
    EXPECT_GE(report.newcomerSeconds, 0);
    EXPECT_LE(report.newcomerSeconds, report.livenessSeconds + 2);
}

}  // namespace
