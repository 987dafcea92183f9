#include <gtest/gtest.h>

#include <vector>

#include "harness/TransportFakes.h"
#include "net/transport/CPeerHistories.h"

namespace {

using namespace transport_test;

// Entries go once past the horizon, not for want of room, and a full
// history says so rather than forgetting early.
TEST(CReceiveHistoryTest, ForgetsByTimeAndSaysWhenFull) {
    CReceiveHistory history(40);
    for (unsigned id = 1; id <= 40; ++id) history.Add(id * 7919, id);
    EXPECT_TRUE(history.IsFull());
    EXPECT_EQ(history.GetNewest(), 40u);
    for (unsigned id = 1; id <= 40; ++id) EXPECT_TRUE(history.Contains(id * 7919)) << id;
    EXPECT_EQ(history.Forget(100, 110), 9);  // those of ticks 1 to 9
    EXPECT_FALSE(history.IsFull());
    for (unsigned id = 1; id <= 40; ++id) EXPECT_EQ(history.Contains(id * 7919), id >= 10) << id;
    EXPECT_EQ(history.Forget(100, 140), 30);
    EXPECT_EQ(history.GetSize(), 1);

    // Consecutive ids share blocks, and a full history still takes ids of
    // the blocks it holds.
    CReceiveHistory runs(10);
    for (unsigned id = 6400; id < 7040; ++id) runs.Add(id, 1);
    EXPECT_EQ(runs.GetSize(), 10);
    EXPECT_TRUE(runs.IsFull());
    for (unsigned id = 6390; id < 7050; ++id) EXPECT_EQ(runs.Contains(id), id >= 6400 && id < 7040) << id;
    EXPECT_FALSE(runs.HasRoomFor(7040));
    EXPECT_TRUE(runs.HasRoomFor(7000));
}

// Ids chosen to share one bucket under a known seed (of their blocks of 64)
// spread out under the history's own.
TEST(CReceiveHistoryTest, IdsChosenForOneBucketOfAKnownSeedSpreadOut) {
    auto bucketUnderSeedZero = [](unsigned int block) {
        unsigned long long x = block;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        return x & 2047;  // the buckets of a ring of 1024
    };
    std::vector<unsigned int> chosen;
    for (unsigned int block = 1; chosen.size() < 1000; ++block)
        if (bucketUnderSeedZero(block) == 0) chosen.push_back(block * CReceiveHistory::kIdsPerBlock);
    CReceiveHistory history(1024);
    for (unsigned int id : chosen) history.Add(id, 1);
    EXPECT_LT(history.GetLongestChain(), 16);
}

// A newcomer takes a stranger's slot only once that stranger's history is
// past the horizon; registered peers have room of their own; a peer whose
// history is full waits until it thins out.
TEST(CPeerHistoriesTest, SlotsAndRoomGoOnlyToWhatNoRepeatCanStillMeet) {
    using Verdict = CPeerHistories::Verdict;
    const IPAddress p = Address("10.0.0.2", 4000), q = Address("10.0.0.3", 4000), r = Address("10.0.0.2", 4001);
    const IPAddress watched = Address("10.0.0.9", 4000);
    CPeerHistories histories(100, 3, 2, 100);
    histories.Add(p, 1, false, 10);
    histories.Add(q, 1, false, 50);
    EXPECT_EQ(histories.Check(r, 1, false, 60), Verdict::Wait);
    EXPECT_EQ(histories.Check(watched, 1, true, 60), Verdict::New);
    histories.Add(watched, 1, true, 60);
    EXPECT_EQ(histories.Check(r, 1, false, 110), Verdict::Wait);
    // p's only entry is past the horizon at 111: its slot is free.
    EXPECT_EQ(histories.Check(r, 1, false, 111), Verdict::New);
    histories.Add(r, 1, false, 111);
    EXPECT_EQ(histories.Check(q, 1, false, 111), Verdict::Repeat);
    EXPECT_EQ(histories.GetStrangerCount(), 2);

    // Ids of three blocks fill q's history.
    histories.Add(q, 64, false, 112);
    histories.Add(q, 128, false, 113);
    EXPECT_EQ(histories.Check(q, 192, false, 113), Verdict::Wait);
    EXPECT_EQ(histories.Check(q, 192, false, 151), Verdict::New);
    EXPECT_EQ(histories.Check(q, 1, false, 151), Verdict::New);  // forgotten after the horizon

    // A stranger that registers leaves the strangers' slots.
    histories.Add(r, 2, true, 152);
    EXPECT_EQ(histories.GetStrangerCount(), 1);
    EXPECT_EQ(histories.Check(p, 2, false, 152), Verdict::New);
}

// Registered peers that came and went do not stay remembered for ever:
// their histories go once past the horizon, as new peers come.
TEST(CPeerHistoriesTest, HistoriesPastTheHorizonAreLetGoAsNewPeersCome) {
    CPeerHistories histories(100, 8, 4, 100);
    for (unsigned short port = 1; port <= 200; ++port) histories.Add(Address("10.0.0.2", port), 1, true, 10);
    EXPECT_EQ(histories.GetPeerCount(), 200);
    for (unsigned short port = 1; port <= 100; ++port) histories.Add(Address("10.0.0.3", port), 1, true, 200);
    EXPECT_LE(histories.GetPeerCount(), 100);
    EXPECT_TRUE(histories.Contains(Address("10.0.0.3", 1), 1));
}

}  // namespace
