#include <gtest/gtest.h>

#include "handset/TabIndex.h"

namespace {

TEST(TabIndexTest, SettersFillTheSlotsTheyName) {
    TabIndex record("btnplay");
    EXPECT_STREQ(record.GetName(), "btnplay");
    for (TabType type : {kTabId, kTabUp, kTabLeft, kTabDown, kTabRight}) EXPECT_EQ(record.GetIndex(type), 0);
    EXPECT_FALSE(record.IsHovered());

    // Own, up, down, left, right: down comes before left in the arguments.
    record.SetTabIndex(3, 1, 5, 2, 4);
    EXPECT_EQ(record.GetId(), 3);
    EXPECT_EQ(record.GetIndex(kTabUp), 1);
    EXPECT_EQ(record.GetIndex(kTabDown), 5);
    EXPECT_EQ(record.GetIndex(kTabLeft), 2);
    EXPECT_EQ(record.GetIndex(kTabRight), 4);

    record.SetTabIndex(7, 8, 9);
    EXPECT_EQ(record.GetId(), 7);
    EXPECT_EQ(record.GetIndex(kTabUp), 8);
    EXPECT_EQ(record.GetIndex(kTabDown), 9);
    EXPECT_EQ(record.GetIndex(kTabLeft), 2);

    record.SetTabIndex(6, kTabRight);
    EXPECT_EQ(record.GetIndex(kTabRight), 6);
    record.SetTabIndex(11);
    EXPECT_EQ(record.GetId(), 11);
    record.SetId(12);
    EXPECT_EQ(record.GetIndex(kTabId), 12);
}

TEST(TabIndexTest, NameIsACopyAndMayBeAbsent) {
    char name[] = "btnhelp";
    TabIndex named(name);
    name[0] = 'X';
    EXPECT_STREQ(named.GetName(), "btnhelp");

    TabIndex unnamed(nullptr);
    EXPECT_EQ(unnamed.GetName(), nullptr);

    unnamed.SetInitialButtonPosition(engine::Point(12, 34));
    EXPECT_EQ(unnamed.GetInitialButtonPosition(), engine::Point(12, 34));
    unnamed.SetHovered(true);
    EXPECT_TRUE(unnamed.IsHovered());
}

}  // namespace
