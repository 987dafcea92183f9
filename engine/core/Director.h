#pragma once

#include <memory>
#include <vector>

#include "engine/core/Types.h"

namespace engine {

class ActionManager;
class GLView;
class Node;
class Scene;
class Scheduler;
struct DrawContext;

// Runs the frames and keeps the stack of scenes. Push, pop and replace
// change the stack at once; the running scene changes at the next frame.
class Director {
public:
    static Director* getInstance();
    virtual ~Director();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // Ends the program at the next frame: every scene exits and is released.
    void end();
    bool isEnded() const { return mEnded; }

    Scene* getRunningScene() const { return mRunningScene; }
    // Bottom scene first.
    const std::vector<Scene*>& getScenesStack() const { return mScenes; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return mAnimationInterval; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return mAnimating; }

    // One frame: the pending scene switch, the scheduler, the actions, the
    // drawing and the autorelease pool. Nothing but the pool while stopped.
    void mainLoop();
    unsigned getTotalFrames() const { return mTotalFrames; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return mView.get(); }
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor) { mContentScaleFactor = factor; }
    float getContentScaleFactor() const { return mContentScaleFactor; }
    void setClearColor(const Color4B& color) { mClearColor = color; }

    // The scenes a pushed one covers stay in sight: each is drawn under it,
    // bottom first, behind a black veil of this opacity (by default none: a
    // pop-up usually brings its own dimming).
    void setCoveredSceneVeil(uint8_t opacity) { mCoveredSceneVeil = opacity; }
    uint8_t getCoveredSceneVeil() const { return mCoveredSceneVeil; }
    // The veil's node tag in the drawn quads.
    static constexpr int kCoveredSceneVeilTag = -2;

    // A node drawn over every scene, after it, in design coordinates: what
    // the platform lays over the game's surface. Retained; null removes it.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return mOverlay; }

    Scheduler* getScheduler() const { return mScheduler.get(); }
    ActionManager* getActionManager() const { return mActionManager.get(); }

    // Releases every scene and callback and returns to the state of a new
    // director; for tests and for the end of the program.
    void reset();

private:
    Director();
    void setNextScene();
    void drawScene();
    void drawVeil(DrawContext& context, uint8_t opacity);
    void purgeScenes();

    std::vector<Scene*> mScenes;     // retained
    Scene* mRunningScene = nullptr;  // retained
    Scene* mNextScene = nullptr;
    Node* mOverlay = nullptr;  // retained
    uint8_t mCoveredSceneVeil = kDefaultCoveredSceneVeil;
    static constexpr uint8_t kDefaultCoveredSceneVeil = 0;
    bool mEndPending = false;
    bool mEnded = false;
    double mAnimationInterval = 1.0 / 60;
    bool mAnimating = true;
    unsigned mTotalFrames = 0;
    float mContentScaleFactor = 1;
    Color4B mClearColor{0, 0, 0, 255};
    std::unique_ptr<GLView> mView;
    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<ActionManager> mActionManager;
};

}  // namespace engine
