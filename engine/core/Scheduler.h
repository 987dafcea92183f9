#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using SchedulerCallback = std::function<void(float)>;
constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Per-frame updates and timed callbacks, keyed by target and name. Targets
// are not retained: a node unschedules itself when cleaned up or destroyed.
// Anything scheduled while the scheduler runs starts at its next update.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    virtual ~Scheduler() = default;

    // Calls callback(dt) every frame; lower priorities first, then in the
    // order of scheduling. A second call for the same target is ignored.
    void scheduleUpdate(void* target, int priority, SchedulerCallback callback, bool paused);
    void unscheduleUpdate(void* target);

    // Runs callback after `delay` (or after `interval` when delay is 0), then
    // every `interval`, 1 + repeat times in all (kRepeatForever: until
    // unscheduled). Interval 0 means every frame. A callback already pending
    // under the same target and key is left as it is: no second one.
    void schedule(SchedulerCallback callback, void* target, const std::string& key, float interval, unsigned repeat,
                  float delay, bool paused);
    void scheduleOnce(SchedulerCallback callback, void* target, const std::string& key, float delay);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;
    // Pending timed callbacks and per-frame updates, over every target.
    size_t timerCount() const;
    size_t updateCount() const;
    // Whether anything at all is pending for the target.
    bool hasAnyFor(const void* target) const;

    // Paused targets keep their elapsed time.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Run-once callbacks on the next update, not tied to a target.
    void performOnNextUpdate(std::function<void()> function);

    void update(float dt);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        SchedulerCallback callback;
        bool paused;
        bool removed;
    };
    struct TimerEntry {
        void* target;
        std::string key;
        SchedulerCallback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned timesRun;
        double elapsed;
        bool paused;
        bool removed;
    };
    // What one target has pending, so that a node entering, leaving, pausing
    // or being cleaned up finds its own entries without looking at anyone
    // else's. Kept while the target has entries or is paused.
    struct TargetEntries {
        std::vector<TimerEntry*> timers;  // pending, in scheduling order
        UpdateEntry* update = nullptr;
        bool paused = false;
    };
    using Targets = std::unordered_map<const void*, TargetEntries>;

    TimerEntry* findTimer(const std::string& key, const void* target) const;
    void retireTimer(TimerEntry& timer);
    void retireUpdate(UpdateEntry& entry);
    void dropIfIdle(Targets::iterator found);
    void sweepIfStale();
    void sweep();
    void setPaused(void* target, bool paused);

    // Entries stay put while callbacks run, so no callback is copied. Those
    // retired are marked and swept out later in one pass: at the end of an
    // update, or once half of a list is retired.
    std::vector<std::unique_ptr<UpdateEntry>> mUpdates;
    std::vector<std::unique_ptr<TimerEntry>> mTimers;
    Targets mTargets;
    size_t mRetiredUpdates = 0;
    size_t mRetiredTimers = 0;
    std::vector<std::function<void()>> mNextUpdate;
    std::vector<std::function<void()>> mRunning;
    bool mUpdating = false;
    bool mUpdatesAdded = false;  // during an update, out of priority order
};

}  // namespace engine
