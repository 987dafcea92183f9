#include <gtest/gtest.h>

#include "net/transport/CPeerHistories.h"
#include "harness/TransportFakes.h"

namespace {

using namespace transport_test;

// The history grows as ids come and, once full, forgets the oldest first.
TEST(CReceiveHistoryTest, HoldsTheLastLimitPlusOneIdsThroughItsGrowth) {
    CReceiveHistory history(40);
    for (unsigned id = 1; id <= 41; ++id) history.Add(id * 7919);
    EXPECT_EQ(history.GetSize(), 41);
    for (unsigned id = 1; id <= 41; ++id) EXPECT_TRUE(history.Contains(id * 7919)) << id;
    EXPECT_FALSE(history.Contains(42 * 7919));
    for (unsigned id = 42; id <= 100; ++id) history.Add(id * 7919);
    EXPECT_EQ(history.GetSize(), 41);
    for (unsigned id = 1; id <= 100; ++id) EXPECT_EQ(history.Contains(id * 7919), id >= 60) << id;
}

// Past the bound on peers, the peer whose last delivery is oldest is
// forgotten, whoever delivered most.
TEST(CPeerHistoriesTest, ANewPeerPastTheBoundTakesThePlaceOfTheIdlestOne) {
    const IPAddress p = Address("10.0.0.2", 4000), q = Address("10.0.0.3", 4000), r = Address("10.0.0.2", 4001);
    CPeerHistories histories(3, 2);
    histories.Add(q, 1);
    histories.Add(q, 2);
    histories.Add(p, 1);
    EXPECT_TRUE(histories.Contains(p, 1));
    EXPECT_FALSE(histories.Contains(r, 1));
    EXPECT_EQ(histories.GetPeerCount(), 2);

    histories.Add(r, 1);
    EXPECT_EQ(histories.GetPeerCount(), 2);
    EXPECT_FALSE(histories.Contains(q, 1));
    EXPECT_FALSE(histories.Contains(q, 2));
    EXPECT_TRUE(histories.Contains(p, 1));
    EXPECT_TRUE(histories.Contains(r, 1));

    // A delivery keeps a peer: p now stays and r goes.
    histories.Add(p, 2);
    histories.Add(q, 3);
    EXPECT_TRUE(histories.Contains(p, 2));
    EXPECT_FALSE(histories.Contains(r, 1));
    EXPECT_TRUE(histories.Contains(q, 3));
}

}  // namespace
