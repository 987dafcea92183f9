#pragma once

// The game layer's sound effects, each played once.
enum class TintpoolSound {
    DropFall,    // a level has been dealt
    BoardSetup,  // the board starts shaking
    Select,      // a colour button was accepted
    Capture,     // one absorbed cell
    Double,      // a move absorbed 5 to 8 cells
    FiveTimes,   // a move absorbed 9 or more
    Key,         // the key was collected
    Unlock,      // one lock blast
    Shuffle,     // the moved cells start to be shown
    Win,         // just before the level-complete pop-up
};

void PlayTintpoolSound(TintpoolSound sound);

// The file of a sound, as the audio engine is asked for it.
const char* TintpoolSoundFile(TintpoolSound sound);
