#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <utility>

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
    std::list<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::list<Entry>::const_iterator end() const { return mEntries.end(); }

private:
    // Where every key sits: screens of thousands of named nodes must load,
    // and load again over themselves, in time that grows with their nodes
    // only. A list keeps the places valid when others go.
    std::list<Entry> mEntries;
    std::unordered_map<std::string, std::list<Entry>::iterator> mIndex;
};
