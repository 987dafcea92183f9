#pragma once

#include <string>

namespace engine {

// The font file used when a name finds none, where the system has it.
extern const char* const kFallbackFontFile;

bool isRegularFile(const std::string& path);
// "fonts/Marker Felt.ttf" names a file, "Arial" a family.
bool looksLikeFontFile(const std::string& name);
// The family a font file name stands for: "fonts/Marker Felt.ttf" is
// "Marker Felt".
std::string familyOfFontFile(const std::string& name);
// The file a font file name stands for: the path itself when it exists, or
// the file found through the search paths; empty when neither.
std::string findFontFile(const std::string& name);

}  // namespace engine
