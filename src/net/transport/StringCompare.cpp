#include "net/transport/StringCompare.h"

namespace {

// By hand rather than tolower: the result must not follow the process locale.
int Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

}  // namespace

int StringCompareIgnoreCase(const char* first, const char* second) {
    if (!first || !second) return first == second ? 0 : (first ? -1 : 1);
    for (;; ++first, ++second) {
        const int a = Lower(static_cast<unsigned char>(*first));
        const int b = Lower(static_cast<unsigned char>(*second));
        if (a != b) return a - b;
        if (a == 0) return 0;
    }
}
