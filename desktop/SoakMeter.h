#pragma once

#include <array>
#include <string>

#include "desktop/MonkeyWatch.h"

namespace desktop {

// The engine's live objects over a long run: nodes, pending timers and
// updates, running actions, sound effects started, and the process's
// resident memory. Their peaks go into the summary; after a warm-up (a
// number of frames, and a while after the first board), each count must
// stay under a ceiling set from the warm-up's peak (twice it for the
// counts, 64 MB over it for the memory), so that a slow pile-up shows long
// before the memory runs out.
class SoakMeter {
public:
    explicit SoakMeter(unsigned warmUpFrames) : mWarmUpFrames(warmUpFrames) {}

    // After each frame, with the number of effects started so far; false,
    // with what grew, when a count broke its ceiling.
    bool measure(unsigned frame, unsigned long effectsStarted, std::string& broken);
    // A level has been started; the first call counts.
    void markBoardShown(unsigned frame);
    // The resident memory now stands for "after the first level".
    void markFirstLevel();
    std::string summary(unsigned frames, const PlayCounts& counts, double gameSeconds) const;

    // Resident memory of this process in kilobytes; 0 where unknown.
    static long residentKb();

private:
    struct Count {
        const char* name;
        long now = 0;
        long peak = 0;
        long warmUpPeak = 0;
    };
    bool warmingUp(unsigned frame) const;
    bool withinCeiling(const Count& count, long factor, long margin, unsigned frame, std::string& broken) const;

    unsigned mWarmUpFrames;
    Count mNodes{"live nodes"};
    Count mTimers{"scheduled timers"};
    Count mActions{"running actions"};
    Count mSounds{"sounds a second"};
    // Effects started in each of the last 60 frames.
    std::array<unsigned long, 60> mEffectFrames{};
    unsigned long mEffectsBefore = 0;
    long mRssStartKb = -1;
    long mRssFirstLevelKb = -1;
    long mBoardFrame = -1;
    Count mRss{"resident kB"};
};

}  // namespace desktop
