#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "net/transport/CReceiveQueue.h"

namespace {

// Pushes at both ends and takes from the front in a random mix, past several
// growths and wraps of the ring, against a plain deque.
TEST(CReceiveQueueTest, KeepsTheOrderOfADequeThroughGrowthAndWraps) {
    CReceiveQueue queue;
    std::deque<unsigned> model;
    std::mt19937 random(12);
    unsigned next = 1;
    for (int step = 0; step < 20000; ++step) {
        const unsigned roll = random() % 10;
        // Mostly pushes early on, mostly takes later, so the queue fills
        // past several ring sizes and drains again.
        const bool push = step < 10000 ? roll < 7 : roll < 3;
        if (push) {
            CReceivedPacket* entry = queue.Take();
            ASSERT_NE(entry, nullptr);
            entry->mPacketId = next;
            if (roll == 0) {
                queue.PushFront(entry);
                model.push_front(next);
            } else {
                queue.PushBack(entry);
                model.push_back(next);
            }
            ++next;
        } else if (!model.empty()) {
            ASSERT_NE(queue.Front(), nullptr);
            ASSERT_EQ(queue.Front()->mPacketId, model.front()) << "step " << step;
            queue.PopFront();
            model.pop_front();
        }
        ASSERT_EQ(queue.GetSize(), static_cast<int>(model.size()));
    }
    while (!model.empty()) {
        ASSERT_EQ(queue.Front()->mPacketId, model.front());
        queue.PopFront();
        model.pop_front();
    }
    EXPECT_EQ(queue.Front(), nullptr);
    queue.PopFront();  // empty: nothing happens
    EXPECT_EQ(queue.GetSize(), 0);
}

TEST(CReceiveQueueTest, SteadyTrafficReusesItsEntriesBlank) {
    CReceiveQueue queue;
    for (int round = 0; round < 100; ++round) {
        for (int i = 0; i < 3; ++i) {
            CReceivedPacket* entry = queue.Take();
            // Whatever an earlier round left is gone.
            EXPECT_EQ(entry->mStream.GetBytePosition(), 0u);
            entry->mStream.Write(static_cast<unsigned>(round));
            queue.PushBack(entry);
        }
        for (int i = 0; i < 3; ++i) queue.PopFront();
    }
    EXPECT_EQ(queue.GetPoolSize(), 3);
}

}  // namespace
