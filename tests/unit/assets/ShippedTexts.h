// The texts the assets ship, read straight from the files: each language's
// catalogue texts with the font and size they are drawn in, its help pages,
// and the layouts' text boxes in each resolution folder.

#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/PlistReader.h"

namespace shipped {

namespace fs = std::filesystem;

inline fs::path assets() { return fs::path(TINTPOOL_ASSETS); }

inline std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

inline std::vector<uint8_t> readBytes(const fs::path& path) {
    const std::string bytes = readFile(path);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline engine::Value readPlist(const fs::path& path) {
    const std::string bytes = readFile(path);
    return engine::PlistReader::parse(bytes.data(), bytes.size());
}

// The language folders: those with a probe file.
inline std::vector<std::string> languages() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(assets() / "Localization"))
        if (fs::exists(entry.path() / "test.lang")) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

inline std::vector<std::string> resolutionFolders() {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(assets()))
        if (entry.is_directory() && entry.path().filename().string().rfind("Resource", 0) == 0)
            found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
}

struct CatalogueText {
    std::string text;
    std::string font;
    float size = 0;
};

// Text id: what a text node shows for it, for the texts with data and a
// TrueType style.
inline std::map<std::string, CatalogueText> catalogue(const std::string& language) {
    const engine::Value data = readPlist(assets() / "Localization/Text" / language / "data.xml");
    const engine::Value formats = readPlist(assets() / "Localization" / language / "formating.xml");
    const engine::Value strings = readPlist(assets() / "Localization" / language / "string.xml");
    std::map<std::string, CatalogueText> texts;
    for (const auto& [id, entry] : strings.asDictionary()) {
        const engine::Value* dataId = entry.asDictionary().find("data-id");
        const engine::Value* formatId = entry.asDictionary().find("formating-id");
        if (!dataId || !formatId) continue;
        const engine::Value* item = data.asDictionary().find(dataId->asString());
        const engine::Value* format = formats.asDictionary().find(formatId->asString());
        if (!item || !format) continue;
        const engine::Value* type = format->asDictionary().find("type");
        if (!type || type->asString() != "ttf") continue;
        std::string text = item->asDictionary().find("resource")->asString();
        for (size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) text.erase(at, 1);
        texts[id] = {text, format->asDictionary().find("font")->asString(),
                     format->asDictionary().find("size")->asFloat()};
    }
    return texts;
}

struct TextBox {
    std::string layout;
    std::string textId;
    float width = 0;
    float height = 0;
};

// Every text box of a folder's layouts: the text nodes, and the boxes the
// screens fill with a catalogue text of their own choosing.
inline std::vector<TextBox> textBoxes(const std::string& folder) {
    // Placeholders a screen fills: the game-over pop-up's message.
    const std::multimap<std::string, std::string> filled = {{"msg_node", "StrGameOver1"}, {"msg_node", "StrGameOver2"}};
    std::vector<TextBox> boxes;
    std::vector<fs::path> layouts;
    for (const auto& entry : fs::directory_iterator(assets() / folder / "Layouts"))
        if (entry.path().extension() == ".xml") layouts.push_back(entry.path());
    std::sort(layouts.begin(), layouts.end());
    for (const fs::path& layout : layouts) {
        const engine::Value root = readPlist(layout);
        std::vector<const engine::Value*> pending = {root.asDictionary().find("CCNodes")};
        while (!pending.empty()) {
            const engine::Value* nodes = pending.back();
            pending.pop_back();
            if (!nodes) continue;
            for (const auto& [key, node] : nodes->asDictionary()) {
                const engine::ValueMap& fields = node.asDictionary();
                pending.push_back(fields.find("CCNodes"));
                const engine::Value* type = fields.find("type");
                const engine::Value* name = fields.find("name");
                const engine::Value* width = fields.find("width");
                const engine::Value* height = fields.find("height");
                if (!type || !name || !width || !height) continue;
                const TextBox box{layout.filename().string(), name->asString(), width->asFloat(), height->asFloat()};
                if (type->asString() == "CCText") boxes.push_back(box);
                auto [first, last] = filled.equal_range(name->asString());
                for (auto it = first; it != last; ++it)
                    boxes.push_back({box.layout, it->second, box.width, box.height});
            }
        }
    }
    return boxes;
}

}  // namespace shipped
