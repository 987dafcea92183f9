#include "ServerLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr const char* kTag = "mpserver";
}

void ServerLog::Print(engine::LogPriority priority, const char* format, ...) {
    const auto now = std::chrono::steady_clock::now();
    if (!mStarted || now - mSecondStart >= std::chrono::seconds(1)) {
        mStarted = true;
        mSecondStart = now;
        mLinesThisSecond = 0;
    }
    if (mLinesThisSecond >= mLinesPerSecond) {
        ++mSuppressed;
        ++mSuppressedInAll;
        return;
    }
    ++mLinesThisSecond;
    if (mSuppressed > 0) {
        engine::logPrint(engine::LogPriority::Warn, kTag, "(%ld log lines left out)", mSuppressed);
        mSuppressed = 0;
    }
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    engine::logPrint(priority, kTag, "%s", line);
}
