#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame times summed over many frames drift by far less than this;
// it keeps a timer of N frames firing on exactly the Nth frame.
constexpr double kTimeEpsilon = 1e-5;

template <typename Entry>
void eraseRemoved(std::vector<std::unique_ptr<Entry>>& entries) {
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const std::unique_ptr<Entry>& e) { return e->removed; }),
                  entries.end());
    for (auto& entry : entries) entry->fresh = false;
}
}  // namespace

void Scheduler::scheduleUpdate(void* target, int priority, SchedulerCallback callback, bool paused) {
    for (const auto& entry : mUpdates)
        if (entry->target == target && !entry->removed) return;
    mUpdates.push_back(std::make_unique<UpdateEntry>(UpdateEntry{
        target, priority, std::move(callback), paused || isTargetPaused(target), false, mUpdating}));
    mUpdatesAdded = true;
    if (!mUpdating) sweep();
}

void Scheduler::unscheduleUpdate(void* target) {
    for (auto& entry : mUpdates)
        if (entry->target == target) entry->removed = true;
    if (!mUpdating) sweep();
}

void Scheduler::schedule(SchedulerCallback callback, void* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (findTimer(key, target)) return;
    mTimers.push_back(std::make_unique<TimerEntry>(
        TimerEntry{target, key, std::move(callback), std::max(0.0f, interval), std::max(0.0f, delay),
                   repeat, 0, 0.0, paused || isTargetPaused(target), false, mUpdating}));
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, const std::string& key,
                             float delay) {
    schedule(std::move(callback), target, key, 0, 0, delay, false);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerEntry* timer = findTimer(key, target)) timer->removed = true;
    if (!mUpdating) sweep();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto& timer : mTimers)
        if (timer->target == target) timer->removed = true;
    for (auto& entry : mUpdates)
        if (entry->target == target) entry->removed = true;
    mPausedTargets.erase(std::remove(mPausedTargets.begin(), mPausedTargets.end(), target),
                         mPausedTargets.end());
    if (!mUpdating) sweep();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : mTimers) timer->removed = true;
    for (auto& entry : mUpdates) entry->removed = true;
    mPausedTargets.clear();
    mNextUpdate.clear();
    if (!mUpdating) sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(key, target) != nullptr;
}

size_t Scheduler::timerCount() const {
    return std::count_if(mTimers.begin(), mTimers.end(), [](const auto& timer) { return !timer->removed; });
}

size_t Scheduler::updateCount() const {
    return std::count_if(mUpdates.begin(), mUpdates.end(), [](const auto& entry) { return !entry->removed; });
}

bool Scheduler::hasAnyFor(const void* target) const {
    for (const auto& timer : mTimers)
        if (timer->target == target && !timer->removed) return true;
    for (const auto& entry : mUpdates)
        if (entry->target == target && !entry->removed) return true;
    return false;
}

void Scheduler::setPaused(void* target, bool paused) {
    for (auto& timer : mTimers)
        if (timer->target == target) timer->paused = paused;
    for (auto& entry : mUpdates)
        if (entry->target == target) entry->paused = paused;
}

void Scheduler::pauseTarget(void* target) {
    if (!isTargetPaused(target)) mPausedTargets.push_back(target);
    setPaused(target, true);
}

void Scheduler::resumeTarget(void* target) {
    mPausedTargets.erase(std::remove(mPausedTargets.begin(), mPausedTargets.end(), target),
                         mPausedTargets.end());
    setPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target) const {
    return std::find(mPausedTargets.begin(), mPausedTargets.end(), target) != mPausedTargets.end();
}

void Scheduler::performOnNextUpdate(std::function<void()> function) {
    mNextUpdate.push_back(std::move(function));
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, void* target) {
    for (auto& timer : mTimers)
        if (timer->target == target && !timer->removed && timer->key == key) return timer.get();
    return nullptr;
}

const Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, void* target) const {
    for (const auto& timer : mTimers)
        if (timer->target == target && !timer->removed && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::update(float dt) {
    mUpdating = true;

    mRunning.swap(mNextUpdate);
    for (auto& function : mRunning) function();
    mRunning.clear();

    // Indices, not iterators: callbacks may schedule more entries.
    for (size_t i = 0; i < mUpdates.size(); ++i) {
        UpdateEntry& entry = *mUpdates[i];
        if (entry.removed || entry.paused || entry.fresh) continue;
        entry.callback(dt);
    }

    for (size_t i = 0; i < mTimers.size(); ++i) {
        TimerEntry& timer = *mTimers[i];
        if (timer.removed || timer.paused || timer.fresh) continue;
        timer.elapsed += dt;
        double due = (timer.timesRun == 0 && timer.delay > 0) ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeEpsilon < due) continue;
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        ++timer.timesRun;
        if (timer.repeat != kRepeatForever && timer.timesRun > timer.repeat) timer.removed = true;
        timer.callback(dt);
    }

    mUpdating = false;
    sweep();
}

void Scheduler::sweep() {
    eraseRemoved(mTimers);
    eraseRemoved(mUpdates);
    if (mUpdatesAdded) {
        std::stable_sort(mUpdates.begin(), mUpdates.end(),
                         [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                             return a->priority < b->priority;
                         });
        mUpdatesAdded = false;
    }
}

}  // namespace engine
