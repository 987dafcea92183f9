#pragma once

// The board has no engine, so its log lines go through a replaceable sink;
// the game layer points it at the engine's log. Without a sink the lines go
// to standard error.
using BoardLogSink = void (*)(const char* line);

void SetBoardLogSink(BoardLogSink sink);
void BoardLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
