#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/io/Value.h"

namespace {

using engine::Value;
using engine::ValueMap;

TEST(IoValueTest, ScalarTextConvertsOnRead) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
    };
    const Case cases[] = {
        {"120", 120, 120.0f, true},
        {"120.0", 120, 120.0f, true},
        {"  7 ", 7, 7.0f, true},
        {"-3.5", -3, -3.5f, true},
        {"+.5", 0, 0.5f, true},
        {"1e3", 1, 1000.0f, true},
        {"12px", 12, 12.0f, true},
        {"0", 0, 0.0f, false},
        {"0.0", 0, 0.0f, false},
        {"", 0, 0.0f, false},
        {"abc", 0, 0.0f, false},
        {"true", 0, 0.0f, true},
        {"false", 0, 0.0f, false},
        // Words strtod would otherwise take for numbers.
        {"information", 0, 0.0f, false},
        {"nan", 0, 0.0f, false},
        {"0x10", 0, 0.0f, false},
        {"99999999999", INT_MAX, 99999999999.0f, true},
        {"-99999999999", INT_MIN, -99999999999.0f, true},
    };
    for (const Case& c : cases) {
        Value value = Value::scalar(c.text);
        EXPECT_EQ(value.getType(), Value::Type::Scalar);
        EXPECT_EQ(value.asString(), c.text);
        EXPECT_EQ(value.asInt(), c.asInt) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(value.asFloat(), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(value.asBool(), c.asBool) << '"' << c.text << '"';
    }
}

TEST(IoValueTest, OtherKindsConvertByTheirOwnRules) {
    Value on = Value::boolean(true);
    Value off = Value::boolean(false);
    EXPECT_EQ(on.asString(), "true");
    EXPECT_EQ(off.asString(), "false");
    EXPECT_TRUE(on.asBool());
    EXPECT_FALSE(off.asBool());
    EXPECT_EQ(on.asInt(), 1);
    EXPECT_EQ(off.asInt(), 0);

    // Data and dates are not numbers even when their text looks like one.
    Value data =
        Value::data(std::string("1\0"
                                "2",
                                3));
    EXPECT_EQ(data.asString().size(), 3u);
    EXPECT_EQ(data.asInt(), 0);
    EXPECT_FALSE(data.asBool());
    Value date = Value::date("2024-01-02T03:04:05Z");
    EXPECT_EQ(date.getType(), Value::Type::Date);
    EXPECT_EQ(date.asInt(), 0);

    Value none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.asString(), "");
    EXPECT_FALSE(none.asBool());
    Value list = Value::array({Value::scalar("5")});
    EXPECT_EQ(list.asInt(), 0);
    EXPECT_EQ(list.asArray().at(0).asInt(), 5);
}

TEST(IoValueTest, MapKeepsInsertionOrderAndReplacesInPlace) {
    ValueMap map;
    map.set("b", Value::scalar("1"));
    map.set("a", Value::scalar("2"));
    map.set("c", Value::scalar("3"));
    map.set("a", Value::scalar("4"));

    std::vector<std::string> keys;
    for (const ValueMap::Entry& entry : map) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "c"}));
    ASSERT_NE(map.find("a"), nullptr);
    EXPECT_EQ(map.find("a")->asInt(), 4);
    EXPECT_TRUE(map.contains("c"));
    EXPECT_FALSE(map.contains("A"));
    EXPECT_EQ(map.find("missing"), nullptr);

    Value dict = Value::dictionary(map);
    EXPECT_EQ(dict.asDictionary().size(), 3u);
    EXPECT_EQ(dict.asDictionary().entries()[0].first, "b");
}

// Large maps look keys up through an index; order and replacement stay the
// same below, at and above the size where it starts, and in copies.
TEST(IoValueTest, LargeMapKeepsOrderAndFindsEveryKey) {
    for (int size : {15, 16, 17, 100}) {
        SCOPED_TRACE(size);
        ValueMap map;
        for (int i = size; i >= 1; --i) map.set(std::to_string(i), Value::scalar(std::to_string(i * 10)));
        for (int i = 1; i <= size; i += 7) map.set(std::to_string(i), Value::scalar("replaced"));
        const ValueMap copy = map;
        for (const ValueMap* m : {static_cast<const ValueMap*>(&map), &copy}) {
            ASSERT_EQ(m->size(), static_cast<size_t>(size));
            for (int i = 1; i <= size; ++i) {
                EXPECT_EQ(m->entries()[size - i].first, std::to_string(i));
                ASSERT_NE(m->find(std::to_string(i)), nullptr) << i;
                EXPECT_EQ(m->find(std::to_string(i))->asString(), i % 7 == 1 ? "replaced" : std::to_string(i * 10));
            }
            EXPECT_FALSE(m->contains("0"));
            EXPECT_FALSE(m->contains(std::to_string(size + 1)));
        }
    }
}

}  // namespace
