#include "JOXExtensions/JOXCommon/LoaderLog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

const char* const kLoaderLogTag = "BaseScene";

void loaderLog(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    engine::logPrint(engine::LogPriority::Debug, kLoaderLogTag, "%s", line);
}
