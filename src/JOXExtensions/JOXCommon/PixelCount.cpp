#include "JOXExtensions/JOXCommon/PixelCount.h"

#include <cmath>

#include "JOXExtensions/JOXCommon/LoaderLog.h"

int ToPixelCount(float value, const char* what) {
    constexpr float kLimit = static_cast<float>(kMaxPixelCount);
    if (std::isnan(value)) {
        loaderLog("%s is not a number; 0 taken", what);
        return 0;
    }
    if (value > kLimit || value < -kLimit) {
        const int clamped = value > 0 ? kMaxPixelCount : -kMaxPixelCount;
        loaderLog("%s %g out of range; %d taken", what, static_cast<double>(value), clamped);
        return clamped;
    }
    return static_cast<int>(value);
}
