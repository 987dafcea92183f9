#include "engine/render/BMFontCache.h"

namespace engine {

BMFontCache& BMFontCache::shared() {
    static BMFontCache* instance = new BMFontCache();
    return *instance;
}

BMFontConfiguration* BMFontCache::getConfiguration(const std::string& fntFile) {
    auto found = mFonts.find(fntFile);
    if (found != mFonts.end()) return found->second.get();
    BMFontConfiguration* font = BMFontConfiguration::create(fntFile);
    if (font) mFonts.emplace(fntFile, font);
    return font;
}

void BMFontCache::removeConfiguration(const std::string& fntFile) { mFonts.erase(fntFile); }

void BMFontCache::removeAll() { mFonts.clear(); }

}  // namespace engine
