#pragma once

// Compares after lower-casing both texts (C locale): the difference of the
// first pair that differs, or 0. A null text sorts after any other text.
int StringCompareIgnoreCase(const char* first, const char* second);
