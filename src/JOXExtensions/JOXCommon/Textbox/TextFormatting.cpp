#include "JOXExtensions/JOXCommon/Textbox/TextFormatting.h"

namespace jox {

std::unique_ptr<TextFormatting> TextFormatting::create(const std::string& id) {
    return std::unique_ptr<TextFormatting>(new TextFormatting(id));
}

TextFormatting::TextFormatting(const std::string& id) : mID(id) {}

TextFormatting::~TextFormatting() = default;

}  // namespace jox
