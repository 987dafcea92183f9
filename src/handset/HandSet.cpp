#include "handset/HandSet.h"

bool HandSet::mEnabled = false;
