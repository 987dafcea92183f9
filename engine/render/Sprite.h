#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Shows one sprite frame, anchored at its centre by default. Its content
// size is the frame's original size, so trimmed frames keep their place;
// mirror a sprite with a negative scale. A sprite without a frame draws
// nothing.
class Sprite : public Node {
public:
    static Sprite* create();
    // The whole picture of a file, through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rectInPixels);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPixels);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite-frame cache; null (and a log line) when missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rectInPixels);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels);
    // On a sprite in use this just shows the frame: placement, scale,
    // colour and actions stay as they are. False for a null frame.
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows the frame and takes its original size as content size; null
    // leaves the sprite empty.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A name missing from the cache is logged and leaves the sprite as it is.
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return mFrame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && mFrame == frame; }
    Texture2D* getTexture() const { return mFrame ? mFrame->getTexture() : nullptr; }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld, uint8_t opacity) override;

private:
    RefPtr<SpriteFrame> mFrame;
};

}  // namespace engine
