// SDL2 backend, for the desktop: needs SDL2, SDL_image, SDL_ttf, SDL_mixer and
// fontconfig; not built for the seat, which has no SDL.
// This file: text through SDL_ttf.

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/FontFiles.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {
const char* const kTag = "SdlBackend";
const char* const kFallbackFamily = "DejaVu Sans";

bool fontConfigUsed = false;

// fontconfig's best scalable match for a family; it always offers one when
// any font is installed.
std::string matchFamily(const std::string& family, std::string& matchedFamily) {
    if (!FcInit()) return std::string();
    fontConfigUsed = true;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
            matchedFamily = reinterpret_cast<char*>(name);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}
}  // namespace

// The assets first, as on the seat; then the desktop's own fonts through
// fontconfig, which also answers for a missing family with a look-alike.
std::string SdlBackend::resolveFont(const std::string& fontName) {
    auto known = mFontPaths.find(fontName);
    if (known != mFontPaths.end()) return known->second;

    std::string path = mFontLocator.find(fontName);
    if (path.empty()) {
        const std::string family = fontName.empty()              ? kFallbackFamily
                                   : looksLikeFontFile(fontName) ? familyOfFontFile(fontName)
                                                                 : fontName;
        std::string matched;
        path = matchFamily(family, matched);
        if (!path.empty() && matched != family)
            logPrint(LogPriority::Info, kTag, "font \"%s\" is not installed; using %s", fontName.c_str(),
                     matched.c_str());
    }
    if (path.empty()) path = mFontLocator.locate(fontName);
    mFontPaths[fontName] = path;
    return path;
}

_TTF_Font* SdlBackend::font(const std::string& fontName, float fontSize) {
    if (!mTtfReady) {
        if (TTF_Init() != 0) {
            logPrint(LogPriority::Error, kTag, "SDL_ttf failed: %s", TTF_GetError());
            return nullptr;
        }
        mTtfReady = true;
    }
    std::string path = resolveFont(fontName);
    int points = std::max(1, static_cast<int>(std::lround(fontSize)));
    auto key = std::make_pair(path, points);
    auto cached = mFonts.find(key);
    if (cached != mFonts.end()) return cached->second;
    // Read through the file layer as every other asset; SDL_ttf keeps
    // reading the bytes while the font is open.
    TTF_Font* opened = nullptr;
    std::vector<uint8_t>& bytes = mFontBytes[path];
    if (!path.empty() && (!bytes.empty() || FileUtils::shared().getData(path, bytes)))
        opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, points);
    if (!opened && !path.empty())
        logPrint(LogPriority::Error, kTag, "cannot open font %s: %s", path.c_str(), TTF_GetError());
    // A failure is kept too, so it is reported once.
    mFonts[key] = opened;
    return opened;
}

void SdlBackend::closeFonts() {
    for (auto& entry : mFonts)
        if (entry.second) TTF_CloseFont(entry.second);
    mFonts.clear();
    mFontPaths.clear();
    mFontBytes.clear();
    mFontLocator.reset();
    if (mTtfReady) TTF_Quit();
    mTtfReady = false;
    if (fontConfigUsed) FcFini();
    fontConfigUsed = false;
}

SDL_Surface* SdlBackend::textSurface(const std::string& utf8, const std::string& fontName, float fontSize) {
    if (utf8.empty()) return nullptr;
    TTF_Font* face = font(fontName, fontSize);
    if (!face) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) logPrint(LogPriority::Error, kTag, "cannot render \"%s\": %s", utf8.c_str(), TTF_GetError());
    return surface;
}

TextureId SdlBackend::renderText(const std::string& utf8, const std::string& fontName, float fontSize) {
    if (utf8.empty()) return 0;
    Texture texture;
    texture.text = utf8;
    texture.font = fontName;
    texture.fontSize = fontSize;
    if (!createTexture(texture)) return 0;
    TextureId id = mNextTexture++;
    mTextures.emplace(id, std::move(texture));
    return id;
}

Size SdlBackend::measureText(const std::string& utf8, const std::string& fontName, float fontSize) {
    TTF_Font* face = font(fontName, fontSize);
    if (!face) return Size();
    int width = 0, height = TTF_FontHeight(face);
    if (!utf8.empty() && TTF_SizeUTF8(face, utf8.c_str(), &width, &height) != 0) return Size();
    return Size(static_cast<float>(width), static_cast<float>(height));
}

}  // namespace engine
