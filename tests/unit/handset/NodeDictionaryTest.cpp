#include "handset/NodeDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"

namespace {

std::vector<std::string> Keys(const NodeDictionary& dictionary) {
    std::vector<std::string> keys;
    for (const NodeDictionary::Entry& entry : dictionary) keys.push_back(entry.first);
    return keys;
}

// Setting a key again moves it to the end with its new node; removing one
// leaves every other key where it was and still found.
TEST(NodeDictionaryTest, KeysKeepTheirOrderThroughReplacingAndRemoving) {
    NodeDictionary dictionary;
    std::vector<engine::Node*> nodes;
    for (const char* key : {"a", "b", "c", "d"}) {
        nodes.push_back(engine::Node::create());
        dictionary.set(key, nodes.back());
    }
    engine::Node* newB = engine::Node::create();
    dictionary.set("b", newB);
    dictionary.set("none", nullptr);
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"a", "c", "d", "b"}));
    EXPECT_EQ(dictionary.find("b"), newB);

    dictionary.remove("c");
    dictionary.remove("missing");
    EXPECT_EQ(Keys(dictionary), (std::vector<std::string>{"a", "d", "b"}));
    EXPECT_EQ(dictionary.find("a"), nodes[0]);
    EXPECT_EQ(dictionary.find("d"), nodes[3]);
    EXPECT_EQ(dictionary.find("b"), newB);
    EXPECT_FALSE(dictionary.contains("c"));
    EXPECT_FALSE(dictionary.contains("none"));

    dictionary.clear();
    EXPECT_TRUE(dictionary.empty());
    EXPECT_EQ(dictionary.find("a"), nullptr);
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
