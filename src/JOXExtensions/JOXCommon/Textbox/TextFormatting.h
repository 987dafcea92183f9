#pragma once

#include <memory>
#include <string>

namespace jox {

// One entry of the formatting catalogue: how a text is drawn.
class TextFormatting {
public:
    enum Type { kTypeNone = 0, kTypeTTF = 1, kTypeBMP = 2, kTypeImage = 3 };

    static std::unique_ptr<TextFormatting> create(const std::string& id);
    virtual ~TextFormatting();

    const std::string& getID() const { return mID; }
    int getType() const { return mType; }
    void setType(int type) { mType = type; }
    // Font name or file; for a picture, the sheet and frame or the file.
    const std::string& getFont() const { return mFont; }
    void setFont(const std::string& font) { mFont = font; }
    // Point size for a TrueType font, scale factor for a bitmap font.
    float getSize() const { return mSize; }
    void setSize(float size) { mSize = size; }

protected:
    explicit TextFormatting(const std::string& id);

private:
    std::string mID;
    int mType = kTypeNone;
    std::string mFont = "default text";
    float mSize = 1.0f;
};

}  // namespace jox
