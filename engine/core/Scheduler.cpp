#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Float frame times summed over many frames drift by far less than this;
// it keeps a timer of N frames firing on exactly the Nth frame.
constexpr double kTimeEpsilon = 1e-5;

template <typename Entry>
void eraseRemoved(std::vector<std::unique_ptr<Entry>>& entries) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [](const std::unique_ptr<Entry>& e) { return e->removed; }),
        entries.end());
}
}  // namespace

void Scheduler::scheduleUpdate(void* target, int priority, SchedulerCallback callback, bool paused) {
    TargetEntries& entries = mTargets[target];
    if (entries.update) return;
    auto entry = std::make_unique<UpdateEntry>(
        UpdateEntry{target, priority, std::move(callback), paused || entries.paused, false});
    entries.update = entry.get();
    if (mUpdating) {
        // Runs from the next update on, which finds the list sorted again.
        mUpdates.push_back(std::move(entry));
        mUpdatesAdded = true;
        return;
    }
    auto position = std::upper_bound(mUpdates.begin(), mUpdates.end(), priority,
                                     [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    mUpdates.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    auto found = mTargets.find(target);
    if (found == mTargets.end() || !found->second.update) return;
    retireUpdate(*found->second.update);
    sweepIfStale();
}

void Scheduler::schedule(SchedulerCallback callback, void* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (findTimer(key, target)) return;
    TargetEntries& entries = mTargets[target];
    mTimers.push_back(std::make_unique<TimerEntry>(TimerEntry{target, key, std::move(callback),
                                                              std::max(0.0f, interval), std::max(0.0f, delay), repeat,
                                                              0, 0.0, paused || entries.paused, false}));
    entries.timers.push_back(mTimers.back().get());
}

void Scheduler::scheduleOnce(SchedulerCallback callback, void* target, const std::string& key, float delay) {
    schedule(std::move(callback), target, key, 0, 0, delay, false);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (TimerEntry* timer = findTimer(key, target)) retireTimer(*timer);
    sweepIfStale();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto found = mTargets.find(target);
    if (found == mTargets.end()) return;
    for (TimerEntry* timer : found->second.timers) {
        timer->removed = true;
        ++mRetiredTimers;
    }
    if (UpdateEntry* entry = found->second.update) {
        entry->removed = true;
        ++mRetiredUpdates;
    }
    mTargets.erase(found);
    sweepIfStale();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : mTimers) timer->removed = true;
    for (auto& entry : mUpdates) entry->removed = true;
    mRetiredTimers = mTimers.size();
    mRetiredUpdates = mUpdates.size();
    mTargets.clear();
    mNextUpdate.clear();
    sweepIfStale();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const { return findTimer(key, target) != nullptr; }

size_t Scheduler::timerCount() const { return mTimers.size() - mRetiredTimers; }

size_t Scheduler::updateCount() const { return mUpdates.size() - mRetiredUpdates; }

bool Scheduler::hasAnyFor(const void* target) const {
    auto found = mTargets.find(target);
    return found != mTargets.end() && (found->second.update || !found->second.timers.empty());
}

void Scheduler::setPaused(void* target, bool paused) {
    auto found = paused ? mTargets.emplace(target, TargetEntries()).first : mTargets.find(target);
    if (found == mTargets.end()) return;
    TargetEntries& entries = found->second;
    entries.paused = paused;
    for (TimerEntry* timer : entries.timers) timer->paused = paused;
    if (entries.update) entries.update->paused = paused;
    dropIfIdle(found);
}

void Scheduler::pauseTarget(void* target) { setPaused(target, true); }

void Scheduler::resumeTarget(void* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(void* target) const {
    auto found = mTargets.find(target);
    return found != mTargets.end() && found->second.paused;
}

void Scheduler::performOnNextUpdate(std::function<void()> function) { mNextUpdate.push_back(std::move(function)); }

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) const {
    auto found = mTargets.find(target);
    if (found == mTargets.end()) return nullptr;
    for (TimerEntry* timer : found->second.timers)
        if (timer->key == key) return timer;
    return nullptr;
}

void Scheduler::retireTimer(TimerEntry& timer) {
    timer.removed = true;
    ++mRetiredTimers;
    auto found = mTargets.find(timer.target);
    std::vector<TimerEntry*>& timers = found->second.timers;
    timers.erase(std::find(timers.begin(), timers.end(), &timer));
    dropIfIdle(found);
}

void Scheduler::retireUpdate(UpdateEntry& entry) {
    entry.removed = true;
    ++mRetiredUpdates;
    auto found = mTargets.find(entry.target);
    found->second.update = nullptr;
    dropIfIdle(found);
}

void Scheduler::dropIfIdle(Targets::iterator found) {
    const TargetEntries& entries = found->second;
    if (!entries.paused && !entries.update && entries.timers.empty()) mTargets.erase(found);
}

void Scheduler::update(float dt) {
    mUpdating = true;
    // Indices, not iterators, and only the entries there at the start:
    // callbacks may schedule more, which begin at the next update.
    const size_t updates = mUpdates.size();
    const size_t timers = mTimers.size();

    mRunning.swap(mNextUpdate);
    for (auto& function : mRunning) function();
    mRunning.clear();

    for (size_t i = 0; i < updates; ++i) {
        UpdateEntry& entry = *mUpdates[i];
        if (entry.removed || entry.paused) continue;
        entry.callback(dt);
    }

    for (size_t i = 0; i < timers; ++i) {
        TimerEntry& timer = *mTimers[i];
        if (timer.removed || timer.paused) continue;
        timer.elapsed += dt;
        double due = (timer.timesRun == 0 && timer.delay > 0) ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeEpsilon < due) continue;
        timer.elapsed = std::max(0.0, timer.elapsed - due);
        ++timer.timesRun;
        if (timer.repeat != kRepeatForever && timer.timesRun > timer.repeat) retireTimer(timer);
        timer.callback(dt);
    }

    mUpdating = false;
    sweep();
}

void Scheduler::sweepIfStale() {
    if (mUpdating) return;
    if (mRetiredTimers * 2 >= mTimers.size() || mRetiredUpdates * 2 >= mUpdates.size()) sweep();
}

void Scheduler::sweep() {
    if (mRetiredTimers) eraseRemoved(mTimers);
    if (mRetiredUpdates) eraseRemoved(mUpdates);
    mRetiredTimers = mRetiredUpdates = 0;
    if (mUpdatesAdded) {
        std::stable_sort(mUpdates.begin(), mUpdates.end(),
                         [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                             return a->priority < b->priority;
                         });
        mUpdatesAdded = false;
    }
}

}  // namespace engine
