#pragma once

// A layout number (a size or a position in pixels) as a whole number of
// pixels. Files may hold any float; those beyond kMaxPixelCount either way,
// and NaN (read as 0), are clamped with a log line naming `what`.
int ToPixelCount(float value, const char* what);

// Far beyond any screen, and exact as a float.
constexpr int kMaxPixelCount = 1 << 24;
