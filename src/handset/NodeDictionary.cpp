#include "handset/NodeDictionary.h"

void NodeDictionary::set(const std::string& key, engine::Node* node) {
    if (!node) return;
    remove(key);
    mIndex.emplace(key, mEntries.size());
    mEntries.emplace_back(key, engine::RefPtr<engine::Node>(node));
}

engine::Node* NodeDictionary::find(const std::string& key) const {
    auto found = mIndex.find(key);
    return found == mIndex.end() ? nullptr : mEntries[found->second].second.get();
}

void NodeDictionary::remove(const std::string& key) {
    auto found = mIndex.find(key);
    if (found == mIndex.end()) return;
    const size_t at = found->second;
    mIndex.erase(found);
    mEntries.erase(mEntries.begin() + static_cast<std::ptrdiff_t>(at));
    for (size_t i = at; i < mEntries.size(); ++i) mIndex[mEntries[i].first] = i;
}
