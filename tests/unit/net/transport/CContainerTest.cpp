#include <gtest/gtest.h>

#include <vector>

#include "net/transport/CContainer.h"

namespace {

// Counts what the container does to it; deletions go to a shared tally.
class CRecord : public CContainerData {
public:
    ~CRecord() override {
        if (mDeleted) ++*mDeleted;
    }
    void Free() override { ++mFrees; }
    void Load() override { ++mLoads; }
    void* GetKey() override { return &mId; }

    unsigned mId = 0;
    int mLoads = 0;
    int mFrees = 0;
    int* mDeleted = nullptr;
};

class CKeyless : public CContainerData {
public:
    unsigned mId = 0;
};

using Records = CContainer<CRecord, unsigned>;

std::vector<unsigned> Ids(Records& list) {
    std::vector<unsigned> ids;
    for (int i = 0; i < list.GetSize(); ++i) ids.push_back(list.GetDataAt(i)->mId);
    return ids;
}

// Fills a pool element with an id and lists it at the back.
CRecord* Add(Records& list, unsigned id) {
    CRecord* record = list.GetEmptyData();
    if (!record) return nullptr;
    record->mId = id;
    list.PushBack(record);
    return record;
}

TEST(CContainerTest, EmptyDataIsHandedOutOnceUntilListedAndThePoolGrowsByOne) {
    Records list;
    EXPECT_EQ(list.GetPoolSize(), 0);
    CRecord* first = list.GetEmptyData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(list.GetEmptyData(), first);
    EXPECT_EQ(first->mLoads, 1);
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(list.GetPoolSize(), 1);

    list.PushBack(first);
    EXPECT_EQ(first->GetRefCount(), 2u);
    CRecord* second = list.GetEmptyData();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    list.PushBack(second);

    // A pool of two, both listed: a third is built.
    CRecord* third = list.GetEmptyData();
    ASSERT_NE(third, nullptr);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(list.GetPoolSize(), 3);

    // Returned to the pool, an element is handed out again, loaded afresh.
    list.PushBack(third);
    list.PopFront();
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(list.GetEmptyData(), first);
    EXPECT_EQ(first->mLoads, 2);
    EXPECT_EQ(list.GetPoolSize(), 3);

    // The base preparation for reuse is a reset.
    CRecord plain;
    plain.CContainerData::Load();
    EXPECT_EQ(plain.mFrees, 1);
}

// A removal forgets the element handed out but not yet listed: the next
// hand-out scans the pool again, loading what it finds.
TEST(CContainerTest, ARemovalForgetsTheCachedEmptyElement) {
    Records list;
    ASSERT_TRUE(list.ReserveData(2));
    CRecord* listed = Add(list, 1);
    CRecord* cached = list.GetEmptyData();
    ASSERT_NE(cached, listed);
    EXPECT_EQ(list.GetEmptyData(), cached);
    EXPECT_EQ(cached->mLoads, 1);

    EXPECT_EQ(list.PopFront(), listed);
    CRecord* next = list.GetEmptyData();
    EXPECT_EQ(next, listed);  // the scan, past both, wraps to the start
    EXPECT_EQ(listed->mLoads, 2);
    EXPECT_EQ(cached->mLoads, 1);
}

TEST(CContainerTest, FreeScanWrapsToTheStartAndReservedPoolsAreBuiltAtOnce) {
    Records list;
    ASSERT_TRUE(list.ReserveData(3));
    EXPECT_EQ(list.GetPoolSize(), 3);
    EXPECT_EQ(list.GetIndexCapacity(), 3);
    CRecord* a = Add(list, 1);
    CRecord* b = Add(list, 2);
    CRecord* c = Add(list, 3);
    EXPECT_EQ(list.GetNextEmptyData(), nullptr);
    list.Remove(a);  // the scan is past a: it wraps round to find it
    EXPECT_EQ(list.GetNextEmptyData(), a);
    EXPECT_NE(b, c);
    EXPECT_TRUE(list.ReserveData(2));  // never shrinks
    EXPECT_EQ(list.GetPoolSize(), 3);
    EXPECT_FALSE(list.ReserveData(Records::kMaxPoolSize + 1));
    EXPECT_FALSE(list.ReserveData(INT_MAX));
    EXPECT_EQ(list.GetPoolSize(), 3);
}

TEST(CContainerTest, InsertsKeepOrderAndGrowFullArraysByOne) {
    Records list;
    CRecord records[5];
    for (unsigned id = 0; id < 5; ++id) records[id].mId = id;
    ASSERT_TRUE(list.ReserveIndex(3));
    list.PushBack(&records[1]);
    list.PushBack(&records[2]);
    list.PushBack(&records[3]);
    EXPECT_EQ(list.GetIndexCapacity(), 3);
    EXPECT_EQ(*list.PushFront(&records[0]), 0u);
    EXPECT_EQ(list.GetIndexCapacity(), 4);
    EXPECT_EQ(Ids(list), (std::vector<unsigned>{0, 1, 2, 3}));
    EXPECT_NE(list.InsertAt(2, &records[4]), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<unsigned>{0, 1, 4, 2, 3}));

    // Positions out of range, and no element.
    EXPECT_EQ(list.InsertAt(-1, &records[4]), nullptr);
    EXPECT_EQ(list.InsertAt(6, &records[4]), nullptr);
    EXPECT_EQ(list.PushBack(nullptr), nullptr);
    EXPECT_EQ(list.RemovetAt(5), nullptr);
    EXPECT_EQ(list.RemovetAt(-1), nullptr);
    EXPECT_EQ(list.GetDataAt(5), nullptr);
    EXPECT_EQ(list.GetDataAt(-1), nullptr);
    EXPECT_EQ(list.GetSize(), 5);

    // Keys follow their elements when entries shift.
    EXPECT_EQ(list.RemovetAt(1), &records[1]);
    EXPECT_EQ(records[1].mFrees, 0);  // a plain removal leaves the reset to the next Load
    unsigned key = 2;
    EXPECT_EQ(list.Find(&key), 2);
    EXPECT_EQ(list.Search(&key), &records[2]);
    list.RemoveAll();
    for (CRecord& record : records) EXPECT_EQ(record.GetRefCount(), 1u);
    EXPECT_EQ(records[3].mFrees, 1);
}

TEST(CContainerTest, LookupsByKeyAndByElement) {
    Records list;
    Add(list, 10);
    CRecord* twenty = Add(list, 20);
    Add(list, 20);
    unsigned key = 20;
    EXPECT_EQ(list.Find(&key), 1);  // the first match
    EXPECT_EQ(list.Find(twenty), 1);
    EXPECT_EQ(list.GetIndexOf(twenty), 1);
    EXPECT_EQ(list.Find(static_cast<const unsigned*>(nullptr)), -1);
    EXPECT_EQ(list.Search(static_cast<const unsigned*>(nullptr)), nullptr);
    unsigned missing = 30;
    EXPECT_EQ(list.Find(&missing), -1);
    EXPECT_EQ(list.Search(&missing), nullptr);
    EXPECT_FALSE(list.Remove(&missing));
    EXPECT_TRUE(list.Remove(&key));
    EXPECT_EQ(list.GetSize(), 2);
    EXPECT_EQ(twenty->mFrees, 1);
    EXPECT_EQ(list.Find(twenty), -1);

    // Elements without a key are listed but never found by one.
    CContainer<CKeyless, unsigned> keyless;
    CKeyless* record = keyless.GetEmptyData();
    EXPECT_EQ(keyless.PushBack(record), nullptr);
    unsigned zero = 0;
    EXPECT_EQ(keyless.Find(&zero), -1);
    EXPECT_EQ(keyless.Find(record), 0);
}

TEST(CContainerTest, RemovingInIterationVisitsEveryOtherElementOnce) {
    // Removing the current element, removing one already visited, and one
    // still ahead, at the start, middle and end of the walk.
    struct Case {
        unsigned at;    // the id being visited when the removal happens
        unsigned drop;  // the id removed
        std::vector<unsigned> visited;
    };
    const std::vector<Case> cases = {
        {0, 0, {0, 1, 2, 3, 4}}, {2, 2, {0, 1, 2, 3, 4}}, {4, 4, {0, 1, 2, 3, 4}},
        {3, 1, {0, 1, 2, 3, 4}}, {1, 3, {0, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << " drop " << c.drop);
        Records list;
        for (unsigned id = 0; id < 5; ++id) Add(list, id);
        std::vector<unsigned> visited;
        for (CRecord* record = list.Begin(); !list.IsEnd(); record = list.Next()) {
            ASSERT_NE(record, nullptr);
            visited.push_back(record->mId);
            if (record->mId == c.at) {
                unsigned key = c.drop;
                ASSERT_TRUE(list.RemoveInIteration(list.Search(&key)));
            }
        }
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(list.GetSize(), 4);
    }
    Records empty;
    EXPECT_EQ(empty.Begin(), nullptr);
    EXPECT_TRUE(empty.IsEnd());
}

TEST(CContainerTest, SharedElementsAreFreedAndDeletedOnlyByTheirLastList) {
    int deleted = 0;
    CRecord* shared = nullptr;
    CRecord* own = nullptr;
    {
        Records room;  // lists, but does not pool, an element of all
        {
            Records all;
            shared = Add(all, 1);
            own = Add(all, 2);
            shared->mDeleted = &deleted;
            own->mDeleted = &deleted;
            room.PushBack(shared);
            EXPECT_EQ(shared->GetRefCount(), 3u);

            EXPECT_TRUE(all.Remove(shared));
            EXPECT_EQ(shared->mFrees, 0);  // the room still lists it
            room.Remove(shared);
            EXPECT_EQ(shared->mFrees, 1);
            EXPECT_EQ(shared->GetRefCount(), 1u);

            all.PushBack(shared);
            room.PushBack(shared);
        }
        // The pool went with its container, but the room's element did not.
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(shared->GetRefCount(), 1u);
        EXPECT_EQ(room.GetDataAt(0), shared);
    }
    EXPECT_EQ(deleted, 2);

    // RemoveAll leaves elements another list holds untouched.
    int gone = 0;
    {
        Records all;
        Records room;
        CRecord* record = Add(all, 5);
        record->mDeleted = &gone;
        room.PushBack(record);
        all.RemoveAll();
        EXPECT_EQ(record->mFrees, 0);
        EXPECT_EQ(record->GetRefCount(), 2u);
        room.RemoveAll();
        EXPECT_EQ(record->mFrees, 1);
    }
    EXPECT_EQ(gone, 1);
}

}  // namespace
