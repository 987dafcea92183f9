#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    removeObserver(target, name);
    mObservers.push_back(Observer{target, name, std::move(handler), false});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& observer : mObservers)
        if (observer.target == target && observer.name == name) observer.removed = true;
    if (mPosting == 0)
        mObservers.erase(
            std::remove_if(mObservers.begin(), mObservers.end(), [](const Observer& o) { return o.removed; }),
            mObservers.end());
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (Observer& observer : mObservers)
        if (observer.target == target) observer.removed = true;
    if (mPosting == 0)
        mObservers.erase(
            std::remove_if(mObservers.begin(), mObservers.end(), [](const Observer& o) { return o.removed; }),
            mObservers.end());
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++mPosting;
    // Observers added while posting wait for the next notification.
    size_t count = mObservers.size();
    for (size_t i = 0; i < count; ++i) {
        if (mObservers[i].removed || mObservers[i].name != name) continue;
        Handler handler = mObservers[i].handler;
        handler(object);
    }
    if (--mPosting == 0)
        mObservers.erase(
            std::remove_if(mObservers.begin(), mObservers.end(), [](const Observer& o) { return o.removed; }),
            mObservers.end());
}

}  // namespace engine
