#include "ClientOutbox.h"

#include <utility>

bool ClientOutbox::Hold(Bytes bytes) {
    if (static_cast<int>(mWaiting.size()) >= mMaxQueued) {
        ++mDropped;
        return false;
    }
    mWaiting.push_back(std::move(bytes));
    return true;
}

bool ClientOutbox::TakeNext(Bytes* bytes) {
    if (mWaiting.empty() || static_cast<int>(mInFlight.size()) >= mWindow) return false;
    *bytes = std::move(mWaiting.front());
    mWaiting.pop_front();
    return true;
}
