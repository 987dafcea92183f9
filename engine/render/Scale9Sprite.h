#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A picture cut into a three-by-three grid and stretched to any size: the
// corners keep their size, the edges stretch along one axis and the centre
// along both. The cap insets are the centre cell of the grid, in points of
// the picture with the origin at its top-left; an empty rectangle means the
// middle third each way. Smaller than its corners, the corners shrink
// evenly. Trimming in the sheet is not taken into account: pictures meant to
// be sliced are packed untrimmed.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect());
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // From the sprite-frame cache; null (and a log line) when missing.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    Scale9Sprite();
    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    // Changes the picture and keeps the size; the insets start again from
    // their default unless given.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    SpriteFrame* getSpriteFrame() const { return mFrame.get(); }
    void setCapInsets(const Rect& capInsets);
    // The insets in use (the default already worked out).
    const Rect& getCapInsets() const { return mCapInsets; }
    // The picture's own size.
    Size getOriginalSize() const;

    // The drawn size, same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    RefPtr<SpriteFrame> mFrame;
    Rect mCapInsets;
};

}  // namespace engine
