#include "ClientOutbox.h"

#include <algorithm>
#include <utility>

bool ClientOutbox::Queue(Bytes bytes) {
    if (static_cast<int>(mWaiting.size()) >= mMaxQueued) {
        ++mDropped;
        return false;
    }
    mWaiting.push_back(std::move(bytes));
    return true;
}

void ClientOutbox::SentFront(unsigned id) {
    mInFlight.emplace(id, std::move(mWaiting.front()));
    mWaiting.pop_front();
}

bool ClientOutbox::Acknowledged(unsigned id) {
    if (mInFlight.erase(id) == 0) return false;
    mWindow = std::min(mMaxWindow, mWindow + 1);
    return true;
}

bool ClientOutbox::Failed(unsigned id) {
    auto found = mInFlight.find(id);
    if (found == mInFlight.end()) return false;
    // Older than anything still waiting.
    mWaiting.push_front(std::move(found->second));
    mInFlight.erase(found);
    mWindow = 1;
    return true;
}
