#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The code point starting at byte `at` of UTF-8 text, and how many bytes it
// takes; a malformed byte stands for itself.
size_t decodeUtf8At(const std::string& text, size_t at, uint32_t& code);
// Code points of UTF-8 text; a malformed byte stands for itself.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out);

}  // namespace engine
