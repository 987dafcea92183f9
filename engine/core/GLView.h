#pragma once

#include "engine/core/Types.h"

namespace engine {

class TouchDispatcher;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll };

// The drawing surface: its size in pixels (the frame) and the design
// resolution that the game lays itself out in. With show-all the design
// area is scaled evenly to fit the frame and centred, leaving bars.
class GLView {
public:
    GLView() = default;
    virtual ~GLView() = default;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return mFrameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return mDesignSize; }
    ResolutionPolicy getResolutionPolicy() const { return mPolicy; }
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    // Pixels of the frame, origin at its bottom-left.
    const Rect& getViewPortRect() const { return mViewport; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // View coordinates (pixels, origin top-left, y down) to design
    // coordinates (origin bottom-left, y up), and back.
    Vec2 convertViewToDesign(const Vec2& viewPoint) const;
    Vec2 convertDesignToView(const Vec2& designPoint) const;

    // Touches as the platform reports them, in view coordinates.
    void handleTouchesBegin(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const int ids[], const float xs[], const float ys[]);

private:
    using TouchPhase = void (TouchDispatcher::*)(int id, const Vec2& location);

    void updateDesignResolution();
    void dispatchTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]) const;

    Size mFrameSize;
    Size mDesignSize;
    ResolutionPolicy mPolicy = ResolutionPolicy::ShowAll;
    float mScaleX = 1;
    float mScaleY = 1;
    Rect mViewport;
};

}  // namespace engine
