#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

// Tagged, prioritised log: the Android log on Android, standard error
// elsewhere. A capture hook lets tests read every line.
void logPrint(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The engine's console log, untagged.
void consoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct LogLine {
    LogPriority priority;
    std::string tag;  // empty for the console log
    std::string text;
};

using LogSink = std::function<void(const LogLine&)>;

// Replaces the output of both logs; an empty sink restores the default.
void setLogSink(LogSink sink);

}  // namespace engine
