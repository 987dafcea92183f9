#include "game/board/BoardRandom.h"

#include <cstdlib>

void do_srand48(long seed) { srand48(seed); }

long do_lrand48() { return lrand48(); }

long do_lrand48_2() { return lrand48(); }
