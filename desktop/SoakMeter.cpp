#include "desktop/SoakMeter.h"

#include <unistd.h>

#include <cstdio>
#include <numeric>

#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scheduler.h"

namespace desktop {

namespace {
// Reading /proc costs a system call or two; twice a second is plenty.
constexpr unsigned kRssEvery = 30;
// Room over twice the warm-up's peak before a count is called a pile-up,
// and over the memory's peak (a sanitizer's quarantine must fit in it).
constexpr long kCeilingMargin = 200;
constexpr long kRssMarginKb = 64 * 1024;
// Frames from the first board on that the warm-up still takes in: the deal,
// the first moves and a pop-up over the board.
constexpr long kBoardSettleFrames = 600;
}  // namespace

long SoakMeter::residentKb() {
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long size = 0;
    long resident = 0;
    const bool read = std::fscanf(statm, "%ld %ld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A warm-up that saw no board would set the ceilings from the menus alone.
bool SoakMeter::warmingUp(unsigned frame) const {
    return frame < mWarmUpFrames || mBoardFrame < 0 || frame < mBoardFrame + kBoardSettleFrames;
}

void SoakMeter::markBoardShown(unsigned frame) {
    if (mBoardFrame < 0) mBoardFrame = frame;
}

bool SoakMeter::withinCeiling(const Count& count, long factor, long margin, unsigned frame, std::string& broken) const {
    if (warmingUp(frame)) return true;
    const long ceiling = factor * count.warmUpPeak + margin;
    if (count.now <= ceiling) return true;
    broken = std::string(count.name) + " " + std::to_string(count.now) + " over " + std::to_string(ceiling) + " (" +
             std::to_string(factor) + " x the warm-up's peak of " + std::to_string(count.warmUpPeak) + ", and " +
             std::to_string(margin) + ")";
    return false;
}

bool SoakMeter::measure(unsigned frame, unsigned long effectsStarted, std::string& broken) {
    engine::Director* director = engine::Director::getInstance();
    mEffectFrames[frame % mEffectFrames.size()] = effectsStarted - mEffectsBefore;
    mEffectsBefore = effectsStarted;
    mNodes.now = engine::Node::liveCount();
    mTimers.now = static_cast<long>(director->getScheduler()->timerCount() + director->getScheduler()->updateCount());
    mActions.now = static_cast<long>(director->getActionManager()->runningActionCount());
    mSounds.now = static_cast<long>(std::accumulate(mEffectFrames.begin(), mEffectFrames.end(), 0ul));
    if (frame % kRssEvery == 0 || mRssStartKb < 0) {
        mRss.now = residentKb();
        if (mRssStartKb < 0) mRssStartKb = mRss.now;
    }
    for (Count* count : {&mNodes, &mTimers, &mActions, &mSounds, &mRss}) {
        count->peak = std::max(count->peak, count->now);
        if (warmingUp(frame)) count->warmUpPeak = count->peak;
    }
    for (const Count* count : {&mNodes, &mTimers, &mActions, &mSounds})
        if (!withinCeiling(*count, 2, kCeilingMargin, frame, broken)) return false;
    return withinCeiling(mRss, 1, kRssMarginKb, frame, broken);
}

void SoakMeter::markFirstLevel() {
    if (mRssFirstLevelKb < 0) mRssFirstLevelKb = residentKb();
}

std::string SoakMeter::summary(unsigned frames, const PlayCounts& counts, double gameSeconds) const {
    const long endKb = residentKb();
    char text[1024];
    int used =
        std::snprintf(text, sizeof text,
                      "monkey: %u frames, %ld levels started, %ld won, %ld lost, %ld pop-ups opened, "
                      "%.0f s of game time\n"
                      "monkey: peak %ld live nodes, %ld scheduled timers, %ld running actions, "
                      "%ld sounds a second, %ld kB resident\n",
                      frames, counts.levelsStarted, counts.levelsWon, counts.levelsLost, counts.popUpsOpened,
                      gameSeconds, mNodes.peak, mTimers.peak, mActions.peak, mSounds.peak, std::max(mRss.peak, endKb));
    if (used < 0 || static_cast<size_t>(used) >= sizeof text) return text;
    if (mRssFirstLevelKb < 0)
        std::snprintf(text + used, sizeof text - used,
                      "monkey: resident memory %ld kB at the start, %ld kB at the end (no level ended)\n", mRssStartKb,
                      endKb);
    else
        std::snprintf(text + used, sizeof text - used,
                      "monkey: resident memory %ld kB at the start, %ld kB after the first level, %ld kB at the end "
                      "(%+ld kB since the first level)\n",
                      mRssStartKb, mRssFirstLevelKb, endKb, endKb - mRssFirstLevelKb);
    return text;
}

}  // namespace desktop
