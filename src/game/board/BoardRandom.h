#pragma once

// The board and the game layer share the C library's 48-bit generator; every
// draw goes through these wrappers so a seed replays a whole game.
void do_srand48(long seed);
// For replayed runs: every later do_srand48 seeds with this one instead of
// the seed it is given (the clock's, in the game).
void fixBoardSeed(long seed);
// For repeatable runs that deal many boards: the n-th later do_srand48
// seeds with seed + n instead, so each deal differs and a run replays.
void seedBoardsFrom(long seed);
long do_lrand48();    // the board's draws
long do_lrand48_2();  // the game layer's draws
