#include "JOXExtensions/JOXCommon/Textbox/Text.h"

namespace jox {

std::unique_ptr<Text> Text::create(const std::string& id) { return std::unique_ptr<Text>(new Text(id)); }

Text::Text(const std::string& id) : mID(id) {}

Text::~Text() = default;

}  // namespace jox
