#include "JOXExtensions/JOXCommon/Textbox/Data.h"

namespace jox {

std::unique_ptr<Data> Data::create(const std::string& id) { return std::unique_ptr<Data>(new Data(id)); }

Data::Data(const std::string& id) : mID(id) {}

Data::~Data() = default;

}  // namespace jox
