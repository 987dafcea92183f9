#include "engine/core/Director.h"

#include <algorithm>

#include "engine/core/ActionManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Backend.h"
#include "engine/core/DrawContext.h"
#include "engine/core/GLView.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : mView(std::make_unique<GLView>()),
      mScheduler(std::make_unique<Scheduler>()),
      mActionManager(std::make_unique<ActionManager>()) {}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene || !mScenes.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (mScenes.empty()) {
        pushScene(scene);
        return;
    }
    scene->retain();
    mScenes.back()->release();
    mScenes.back() = scene;
    mNextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    mScenes.push_back(scene);
    mNextScene = scene;
    mEnded = false;
    mEndPending = false;
}

void Director::popScene() {
    if (mScenes.empty()) return;
    mScenes.back()->release();
    mScenes.pop_back();
    if (mScenes.empty())
        end();
    else
        mNextScene = mScenes.back();
}

void Director::end() { mEndPending = true; }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) mAnimationInterval = seconds;
}

void Director::startAnimation() { mAnimating = true; }
void Director::stopAnimation() { mAnimating = false; }

void Director::setOverlay(Node* overlay) {
    if (overlay == mOverlay) return;
    if (overlay) overlay->retain();
    if (mOverlay) mOverlay->release();
    mOverlay = overlay;
}

void Director::setOpenGLView(GLView* view) {
    if (view) mView.reset(view);
}

Size Director::getWinSize() const { return mView->getDesignResolutionSize(); }
Size Director::getVisibleSize() const { return mView->getVisibleSize(); }
Vec2 Director::getVisibleOrigin() const { return mView->getVisibleOrigin(); }

void Director::setNextScene() {
    Scene* next = mNextScene;
    mNextScene = nullptr;
    if (next == mRunningScene) return;
    // A scene still on the stack (covered by a push) only exits; one that
    // left the stack is cleaned up as well.
    if (mRunningScene) {
        Scene* previous = mRunningScene;
        mRunningScene = nullptr;
        previous->onExit();
        if (std::find(mScenes.begin(), mScenes.end(), previous) == mScenes.end()) previous->cleanup();
        previous->release();
    }
    mRunningScene = next;
    if (mRunningScene) {
        mRunningScene->retain();
        mRunningScene->onEnter();
    }
}

void Director::purgeScenes() {
    if (mRunningScene) {
        Scene* running = mRunningScene;
        mRunningScene = nullptr;
        running->onExit();
        running->cleanup();
        running->release();
    }
    std::vector<Scene*> scenes;
    scenes.swap(mScenes);
    for (Scene* scene : scenes) {
        scene->cleanup();
        scene->release();
    }
    mNextScene = nullptr;
}

void Director::mainLoop() {
    if (mEndPending) {
        mEndPending = false;
        purgeScenes();
        mEnded = true;
        AutoreleasePool::shared().drain();
        return;
    }
    if (mAnimating) {
        if (mNextScene) setNextScene();
        float dt = static_cast<float>(mAnimationInterval);
        mScheduler->update(dt);
        mActionManager->update(dt);
        drawScene();
        ++mTotalFrames;
    }
    AutoreleasePool::shared().drain();
}

void Director::drawVeil(DrawContext& context, uint8_t opacity) {
    const Size size = getWinSize();
    QuadCommand quad;
    quad.corners[0] = Vec2(0, 0);
    quad.corners[1] = Vec2(size.width, 0);
    quad.corners[2] = Vec2(0, size.height);
    quad.corners[3] = Vec2(size.width, size.height);
    quad.color = Color4B(0, 0, 0, opacity);
    quad.nodeTag = kCoveredSceneVeilTag;
    context.backend->drawQuad(quad);
}

void Director::drawScene() {
    Backend& backend = Backend::platform();
    backend.beginFrame(getWinSize(), mView->getViewPortRect(), mClearColor);
    if (mRunningScene) {
        DrawContext context;
        context.backend = &backend;
        const auto running = std::find(mScenes.begin(), mScenes.end(), mRunningScene);
        if (running != mScenes.end()) {
            for (auto covered = mScenes.begin(); covered != running; ++covered) {
                (*covered)->visit(context, AffineTransform(), 255);
                if (mCoveredSceneVeil > 0) drawVeil(context, mCoveredSceneVeil);
            }
        }
        mRunningScene->visit(context, AffineTransform(), 255);
    }
    if (mOverlay) {
        DrawContext context;
        context.backend = &backend;
        mOverlay->visit(context, AffineTransform(), 255);
    }
    backend.endFrame();
}

void Director::reset() {
    purgeScenes();
    setOverlay(nullptr);
    mScheduler->unscheduleAll();
    mActionManager->removeAllActions();
    AutoreleasePool::shared().drain();
    mEndPending = false;
    mEnded = false;
    mAnimating = true;
    mAnimationInterval = 1.0 / 60;
    mTotalFrames = 0;
    mContentScaleFactor = 1;
    mCoveredSceneVeil = kDefaultCoveredSceneVeil;
}

}  // namespace engine
