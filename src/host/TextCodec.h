#pragma once

#include <cstddef>
#include <string>

namespace host {

// Text crosses to the Java side as UTF-16: the JNI's own "modified UTF-8"
// differs from UTF-8 for supplementary characters and NUL, and a malformed
// byte sequence there aborts a checked VM. Malformed input becomes U+FFFD;
// a null text is empty.
std::u16string utf16FromUtf8(const char* text);
std::string utf8FromUtf16(const char16_t* text, size_t length);

}  // namespace host
