#pragma once

// Debug log line of the screen loaders (layouts, sprites, animations).
void loaderLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The tag the loaders log under.
extern const char* const kLoaderLogTag;
