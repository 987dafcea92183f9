#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/BMFontConfiguration.h"

namespace engine {

// Parsed bitmap fonts by file name, so every label of a font shares one.
class BMFontCache {
public:
    static BMFontCache& shared();

    // Parsed on first use; null when the font cannot be read (tried again
    // at the next call).
    BMFontConfiguration* getConfiguration(const std::string& fntFile);
    void removeConfiguration(const std::string& fntFile);
    void removeAll();
    size_t getCount() const { return mFonts.size(); }

private:
    BMFontCache() = default;

    std::map<std::string, RefPtr<BMFontConfiguration>> mFonts;
};

}  // namespace engine
