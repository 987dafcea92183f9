#include "JOXExtensions/JOXCommon/NodeDictionary.h"

#include <algorithm>

void NodeDictionary::set(const std::string& key, engine::Node* node) {
    if (!node) return;
    remove(key);
    mEntries.emplace_back(key, engine::RefPtr<engine::Node>(node));
}

engine::Node* NodeDictionary::find(const std::string& key) const {
    for (const Entry& entry : mEntries)
        if (entry.first == key) return entry.second.get();
    return nullptr;
}

void NodeDictionary::remove(const std::string& key) {
    mEntries.erase(std::remove_if(mEntries.begin(), mEntries.end(),
                                  [&](const Entry& entry) { return entry.first == key; }),
                   mEntries.end());
}
