#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

// A screen's named layout nodes, kept alive and walked in the order the
// layout created them. Setting a key that exists drops the earlier node and
// appends the new one.
class NodeDictionary {
public:
    using Entry = std::pair<std::string, engine::RefPtr<engine::Node>>;

    void set(const std::string& key, engine::Node* node);
    engine::Node* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    void remove(const std::string& key);
    void clear() {
        mEntries.clear();
        mIndex.clear();
    }

    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    // Position of every key: screens of thousands of named nodes must not
    // load in time that grows with the square of their nodes.
    std::vector<Entry> mEntries;
    std::unordered_map<std::string, size_t> mIndex;
};
