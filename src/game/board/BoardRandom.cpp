#include "game/board/BoardRandom.h"

#include <cstdlib>

namespace {
bool seedFixed = false;
long fixedSeed = 0;
bool seedCounted = false;
long nextSeed = 0;
}  // namespace

void do_srand48(long seed) { srand48(seedCounted ? nextSeed++ : seedFixed ? fixedSeed : seed); }

void fixBoardSeed(long seed) {
    seedFixed = true;
    fixedSeed = seed;
    srand48(seed);
}

void seedBoardsFrom(long seed) {
    seedCounted = true;
    nextSeed = seed;
    srand48(seed);
}

long do_lrand48() { return lrand48(); }

long do_lrand48_2() { return lrand48(); }
