#include "handset/NodeDictionary.h"

#include <iterator>

void NodeDictionary::set(const std::string& key, engine::Node* node) {
    if (!node) return;
    remove(key);
    mEntries.emplace_back(key, engine::RefPtr<engine::Node>(node));
    mIndex.emplace(key, std::prev(mEntries.end()));
}

engine::Node* NodeDictionary::find(const std::string& key) const {
    auto found = mIndex.find(key);
    return found == mIndex.end() ? nullptr : found->second->second.get();
}

void NodeDictionary::remove(const std::string& key) {
    auto found = mIndex.find(key);
    if (found == mIndex.end()) return;
    const std::list<Entry>::iterator at = found->second;
    mIndex.erase(found);
    mEntries.erase(at);
}
