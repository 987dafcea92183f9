#pragma once

#include <chrono>

#include "engine/core/Log.h"

// The server's log, held to a number of lines a second so that a flood of
// bad traffic cannot flood the log too: the lines over it are counted, and
// the count is told in one line once lines are let through again.
class ServerLog {
public:
    explicit ServerLog(int linesPerSecond) : mLinesPerSecond(linesPerSecond) {}

    void Print(engine::LogPriority priority, const char* format, ...) __attribute__((format(printf, 3, 4)));
    long Suppressed() const { return mSuppressedInAll; }

private:
    int mLinesPerSecond;
    std::chrono::steady_clock::time_point mSecondStart;
    bool mStarted = false;
    int mLinesThisSecond = 0;
    long mSuppressed = 0;
    long mSuppressedInAll = 0;
};
