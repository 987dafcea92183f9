#include "JOXExtensions/NetworkClient/views/CScroller.h"

#include "engine/core/Log.h"

namespace {
const char* const kTag = "CScroller";
}

void CScroller::Reset(short size, short displaySize, short selectedIndex, short step) {
    mSize = size;
    mDisplaySize = displaySize;
    mSelectedIndex = selectedIndex;
    if (step > 0) mStep = step;
    mScrollIndex = 0;
    Validate();
}

void CScroller::ResetSize(short size) {
    mSize = size;
    Validate();
}

void CScroller::Validate() {
    // A list shorter than the slots may select up to the last slot.
    const short lastSelectable = mSize > mDisplaySize ? mSize : mDisplaySize;
    if (mSelectedIndex < 0) mSelectedIndex = 0;
    if (mSelectedIndex > lastSelectable) mSelectedIndex = lastSelectable;
    // A list that shrank under the slots shows its last page, not empty slots.
    const int lastPage = mSize - mDisplaySize;
    if (mScrollIndex > lastPage) mScrollIndex = static_cast<short>(lastPage);
    if (mScrollIndex < 0) mScrollIndex = 0;
}

bool CScroller::ScrollUp() {
    engine::logPrint(engine::LogPriority::Debug, kTag, "mScrollIndex up1: %d, mSelectedIndex up1: %d", mScrollIndex,
                     mSelectedIndex);
    const short before = mScrollIndex;
    mScrollIndex = static_cast<short>(mScrollIndex - mStep);
    Validate();
    if (mScrollIndex == before) return false;
    if (mSelectedIndex > mScrollIndex + mDisplaySize) mSelectedIndex = static_cast<short>(mScrollIndex + mDisplaySize);
    Validate();
    engine::logPrint(engine::LogPriority::Debug, kTag, "mScrollIndex up2: %d, mSelectedIndex up2: %d", mScrollIndex,
                     mSelectedIndex);
    return true;
}

bool CScroller::ScrollDown() {
    engine::logPrint(engine::LogPriority::Debug, kTag, "mScrollIndex down1: %d, mSelectedIndex down1: %d", mScrollIndex,
                     mSelectedIndex);
    const short before = mScrollIndex;
    mScrollIndex = static_cast<short>(mScrollIndex + mStep);
    Validate();
    if (mScrollIndex == before) return false;
    if (mScrollIndex >= mSelectedIndex) mSelectedIndex = static_cast<short>(mScrollIndex + 1);
    Validate();
    engine::logPrint(engine::LogPriority::Debug, kTag, "mScrollIndex down2: %d, mSelectedIndex down2: %d", mScrollIndex,
                     mSelectedIndex);
    return true;
}

void CScroller::ScrollBottom() {
    if (mSize < mDisplaySize) {
        mScrollIndex = 0;
        mSelectedIndex = mDisplaySize;
    } else {
        mScrollIndex = static_cast<short>(mSize - mDisplaySize);
        mSelectedIndex = mSize;
    }
    Validate();
}
