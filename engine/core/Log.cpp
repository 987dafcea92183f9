#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {

LogSink& sink() {
    static LogSink* instance = new LogSink();
    return *instance;
}

std::string formatted(const char* format, va_list args) {
    char buffer[1024];
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (needed < 0) return std::string();
    if (static_cast<size_t>(needed) < sizeof buffer) return std::string(buffer, needed);
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(needed);
    return text;
}

void emit(LogPriority priority, const char* tag, std::string text) {
    if (sink()) {
        sink()(LogLine{priority, tag ? tag : "", std::move(text)});
        return;
    }
#ifdef __ANDROID__
    __android_log_write(static_cast<int>(priority), tag ? tag : "engine", text.c_str());
#else
    if (tag && *tag)
        std::fprintf(stderr, "%s: %s\n", tag, text.c_str());
    else
        std::fprintf(stderr, "%s\n", text.c_str());
#endif
}

}  // namespace

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    emit(priority, tag, std::move(text));
}

void consoleLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatted(format, args);
    va_end(args);
    emit(LogPriority::Debug, nullptr, std::move(text));
}

void setLogSink(LogSink newSink) { sink() = std::move(newSink); }

}  // namespace engine
