#pragma once

#include <string>

// The longest player or room name the server keeps, in bytes.
constexpr int kMaxPlayerNameBytes = 32;

// `text` cut to at most `bytes` bytes, never inside a UTF-8 character; null
// is empty. A byte sequence that is not UTF-8 is cut at the byte.
std::string CutOnCharacter(const char* text, int bytes);
