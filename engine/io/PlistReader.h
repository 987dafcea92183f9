#pragma once

#include <cstddef>
#include <string>

#include "engine/io/Value.h"

namespace engine {

// XML property lists (dict, array, string, integer, real, true, false, data,
// date). A malformed file, an unknown element, a key without a value or
// nesting deeper than kMaxDepth logs a failure and yields an empty result.
class PlistReader {
public:
    static constexpr int kMaxDepth = 256;

    // The root object; Type::None on failure.
    static Value parse(const char* bytes, size_t size);
    // Resolved and read through FileUtils.
    static Value readFile(const std::string& name);
    // The root dictionary of a file, empty when the root is anything else.
    static ValueMap readDictionary(const std::string& name);
};

}  // namespace engine
