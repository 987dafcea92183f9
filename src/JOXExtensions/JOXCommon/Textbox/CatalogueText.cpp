#include "JOXExtensions/JOXCommon/Textbox/CatalogueText.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/core/MessageBox.h"

namespace jox {

std::string ResolvePercentEscapes(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        result.push_back(text[i]);
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') ++i;
    }
    return result;
}

void ReportCatalogueFault(const char* title, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::vector<char> message(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(message.data(), message.size(), format, args);
    va_end(args);
    engine::messageBox(message.data(), title);
}

}  // namespace jox
