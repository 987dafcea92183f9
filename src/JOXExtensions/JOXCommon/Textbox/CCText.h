#pragma once

#include <optional>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/TextAlignment.h"

namespace engine {
class LabelBMFont;
class LabelTTF;
class Sprite;
}  // namespace engine

namespace jox {

class Data;
class TextFormatting;

// Shows one catalogue text in the box given by its position (the centre)
// and content size, through one child: a TrueType label, a bitmap-font
// label or a picture.
class CCText : public engine::Node {
public:
    struct Alignment {
        engine::TextHAlignment horizontal;
        engine::TextVAlignment vertical;
    };

    // An empty text node, autoreleased.
    static CCText* create();

    // "LeftTop" ... "RightBottom", compared exactly; anything else, or no
    // name, is centre and centre.
    static Alignment AlignmentForName(const std::optional<std::string>& name);

    // Replaces the content with the catalogue text for the id.
    void SetTextWithString(const std::string& id);
    void SetTextWithString(const char* id);
    // As SetTextWithString, for a "text" entry with "bmp" formatting only,
    // drawn with the given font file; anything else leaves the node empty.
    void SetTextWithStringAndBMPFontFile(const std::string& id, const std::string& fntFile);

    void SetTextTTF(const std::string& text);
    void AddTextTTF(const std::string& text);
    // Also takes the label's size as the node's content size.
    void SetTextBMPFont(const std::string& text);
    void AddTextBMPFont(const std::string& text);

    engine::LabelTTF* getLabelTTF() const { return m_pLabelTTF; }
    engine::LabelBMFont* getLabelBMFont() const { return m_pLabelBMFont; }
    engine::Sprite* getSprite() const { return m_pSprite; }

private:
    // What the catalogue says about an id, once the old content is gone.
    struct Entry {
        const Data* data = nullptr;
        const TextFormatting* formatting = nullptr;
        Alignment alignment{};
    };
    bool beginText(const std::string& id, Entry& entry);
    void drawString(const std::string& id, const std::string& text, const Entry& entry, const std::string* fntFile);
    void drawPicture(const std::string& id, const Entry& entry);

    // Children of this node, not retained apart from that; at most one set.
    engine::LabelTTF* m_pLabelTTF = nullptr;
    engine::Sprite* m_pSprite = nullptr;
    engine::LabelBMFont* m_pLabelBMFont = nullptr;
};

}  // namespace jox
