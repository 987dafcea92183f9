#pragma once

// Maps a long list onto a fixed number of entry slots: which item the first
// slot shows, and which item is selected (counted from 1; 0 is none).
class CScroller {
public:
    // Size, display size and selected index; the step only when above 0.
    // Starts at the top.
    void Reset(short size, short displaySize, short selectedIndex, short step);
    void ResetSize(short size);
    // Selected index within 0 ... size (or the display size for a short
    // list), and the first slot within the last page of the list.
    void Validate();
    // False when the list did not move.
    bool ScrollUp();
    bool ScrollDown();
    // The last items in the slots, the last one selected.
    void ScrollBottom();

    short GetSize() const { return mSize; }
    short GetDisplaySize() const { return mDisplaySize; }
    short GetScrollIndex() const { return mScrollIndex; }
    short GetSelectedIndex() const { return mSelectedIndex; }
    // Items left below the last slot.
    bool HasMoreAfter() const { return mScrollIndex + mDisplaySize < mSize; }

private:
    short mSize = 0;
    short mStep = 1;
    short mDisplaySize = 0;
    short mScrollIndex = 4;
    short mSelectedIndex = 0;
};
