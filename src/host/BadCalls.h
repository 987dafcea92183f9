#pragma once

namespace host {

// What a host can get wrong when it calls the library. Each kind is logged
// the first time it happens, with what the library did about it (nothing),
// and then never again, so a host repeating a fault every frame does not
// flood the log.
enum class BadCall {
    NullArray,         // a touch entry without one of its arrays
    MismatchedArrays,  // a touch entry's arrays of different lengths
    BadCoordinate,     // a touch at a NaN or infinite coordinate
    BadSize,           // a surface of no size, or a negative one
    BeforeStart,       // a frame, touch, key or lifecycle entry before the first surface
    AfterEnd,          // any entry after the application ended
    WrongThread,       // a rendering entry off the rendering thread
    ReentrantCall,     // a rendering entry from inside another one (a call-out)
    NullAssets,        // no asset access given to the asset entry
    AssetsAfterStart,  // the asset access given after the start, when it no longer counts
    NoAssetManager,    // the NDK's asset manager asked of a build without it
};

// Logs the kind's line if it is the first of its kind; true when it was.
// Safe on any thread.
bool reportBadCall(BadCall kind, const char* what);
// Forgets which kinds were logged. For tests.
void forgetBadCalls();

}  // namespace host
