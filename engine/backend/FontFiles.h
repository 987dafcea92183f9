#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

// Where fonts come from: the application's own assets first, then the
// seat's system fonts; never a file of the machine the library was built on.
//
// A font file name ("fonts/Marker Felt.ttf") is looked for through the
// search paths, then by its base name among the system fonts. A family
// ("Arial") is "fonts/<family>.ttf" in the assets, else the file that the
// assets' "fonts/families.plist" names for it in that folder, else
// "<family>.ttf" or "<family without spaces>-Regular.ttf" among the system
// fonts. What finds nothing is drawn with the assets' fallback font.
class FontLocator {
public:
    // systemFolder: the seat's font folder; empty where there is none.
    explicit FontLocator(std::string systemFolder = defaultSystemFolder());

    // The file to draw the font with; the fallback, logged once per name,
    // when the name finds none; empty when the fallback is missing too.
    std::string locate(const std::string& fontName);
    // The file the name finds in the assets or the system fonts; empty when
    // none.
    std::string find(const std::string& fontName);
    // The fallback file through the search paths; empty when missing.
    std::string fallback() const;
    // Forgets the family map and which names were logged.
    void reset();

    // "/system/fonts" on Android, empty elsewhere.
    static std::string defaultSystemFolder();

private:
    std::string inSystemFolder(const std::string& fileName) const;
    std::string fromFamilyMap(const std::string& family);

    std::string mSystemFolder;
    bool mFamiliesRead = false;
    std::map<std::string, std::string> mFamilies;
    std::set<std::string> mLogged;
};

// The assets' fallback font, through the search paths.
extern const char* const kFallbackFontFile;

// "fonts/Marker Felt.ttf" names a file, "Arial" a family.
bool looksLikeFontFile(const std::string& name);
// The family a font file name stands for: "fonts/Marker Felt.ttf" is
// "Marker Felt".
std::string familyOfFontFile(const std::string& name);

}  // namespace engine
