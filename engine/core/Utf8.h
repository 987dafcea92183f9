#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Code points of UTF-8 text; a malformed byte stands for itself.
void decodeUtf8(const std::string& text, std::vector<uint32_t>& out);

}  // namespace engine
