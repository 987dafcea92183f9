#include "game/board/BoardLog.h"

#include <cstdarg>
#include <cstdio>

namespace {
BoardLogSink gSink = nullptr;
}

void SetBoardLogSink(BoardLogSink sink) { gSink = sink; }

void BoardLog(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (gSink)
        gSink(line);
    else
        std::fprintf(stderr, "CBoard: %s\n", line);
}
