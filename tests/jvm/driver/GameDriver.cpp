// Native hooks of the end-to-end JVM test (class tintpool.jvmtest.GameDriver):
// what a seat's GL view does beside the library (the GL context of its
// surface) and what the test reads back (the running screen, where to
// touch, the board, the pixels). Nothing here sets the library up. Test-only;
// the library never links it. Every game hook runs on the test's GL thread,
// the library's rendering thread.
#include <jni.h>

#include <string>
#include <vector>

#include "JOXExtensions/JOXCommon/BaseScene.h"
#include "config/ConfigurationManager.h"
#include "config/TargetResourceUtil.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "game/CTintpool.h"
#include "game/GameWorldScene.h"
#include "game/board/CBoard.h"
#include "handset/NodeDictionary.h"
#include "screens/MainMenuScene.h"
#include "screens/PopUpScenes.h"
#include "screens/StartUpScenes.h"

#ifdef TINTPOOL_JVM_GL
#include "engine/backend/gles2/Gles2Backend.h"
#include "glcontext/OffscreenContext.h"
#endif

namespace {

std::string utf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string copy = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return copy;
}

engine::Node* runningLayer() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    return running ? running->getChildByTag(SceneLayerTag) : nullptr;
}

jfloatArray viewPoint(JNIEnv* env, const engine::Vec2& design) {
    const engine::Vec2 view = engine::Director::getInstance()->getOpenGLView()->convertDesignToView(design);
    const jfloat xy[2] = {view.x, view.y};
    jfloatArray array = env->NewFloatArray(2);
    if (array) env->SetFloatArrayRegion(array, 0, 2, xy);
    return array;
}

#ifdef TINTPOOL_JVM_GL
glcontext::OffscreenContext& context() {
    static glcontext::OffscreenContext* made = new glcontext::OffscreenContext();
    return *made;
}
#endif

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_tintpool_jvmtest_GameDriver_hasGl(JNIEnv*, jclass) {
#ifdef TINTPOOL_JVM_GL
    return JNI_TRUE;
#else
    return JNI_FALSE;
#endif
}

// A context of the surface's size made current on the calling thread, as a
// GL surface view does before it tells its renderer.
JNIEXPORT jboolean JNICALL Java_tintpool_jvmtest_GameDriver_createContext(JNIEnv*, jclass, jint width, jint height) {
#ifdef TINTPOOL_JVM_GL
    return context().create(width, height) ? JNI_TRUE : JNI_FALSE;
#else
    (void)width;
    (void)height;
    return JNI_FALSE;
#endif
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_GameDriver_destroyContext(JNIEnv*, jclass) {
#ifdef TINTPOOL_JVM_GL
    context().destroy();
#endif
}

// RGBA of the last frame drawn, top row first; empty without GL.
JNIEXPORT jbyteArray JNICALL Java_tintpool_jvmtest_GameDriver_lastFrame(JNIEnv* env, jclass) {
    std::vector<jbyte> bytes;
#ifdef TINTPOOL_JVM_GL
    engine::PixelImage frame;
    if (engine::Gles2Backend::shared().readFrame(frame)) {
        bytes.reserve(frame.pixels.size() * 4);
        for (const engine::Color4B& pixel : frame.pixels)
            for (uint8_t channel : {pixel.r, pixel.g, pixel.b, pixel.a}) bytes.push_back(static_cast<jbyte>(channel));
    }
#endif
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (array && !bytes.empty()) env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), bytes.data());
    return array;
}

JNIEXPORT jboolean JNICALL Java_tintpool_jvmtest_GameDriver_saveScreenshot(JNIEnv* env, jclass, jstring path) {
#ifdef TINTPOOL_JVM_GL
    return engine::Gles2Backend::shared().saveScreenshot(utf8(env, path)) ? JNI_TRUE : JNI_FALSE;
#else
    (void)env;
    (void)path;
    return JNI_FALSE;
#endif
}

// The running screen by class: "Splash", "Loading", "MainMenu", "Game",
// "Pause", or "other" / "none".
JNIEXPORT jstring JNICALL Java_tintpool_jvmtest_GameDriver_runningScreen(JNIEnv* env, jclass) {
    engine::Node* layer = runningLayer();
    const char* name = !layer                                      ? "none"
                       : dynamic_cast<SplashScene*>(layer)         ? "Splash"
                       : dynamic_cast<GameLoadingScene*>(layer)    ? "Loading"
                       : dynamic_cast<MainMenuScene*>(layer)       ? "MainMenu"
                       : dynamic_cast<GameWorldScene*>(layer)      ? "Game"
                       : dynamic_cast<PauseMenuPopUpScene*>(layer) ? "Pause"
                                                                   : "other";
    return env->NewStringUTF(name);
}

JNIEXPORT jint JNICALL Java_tintpool_jvmtest_GameDriver_screenCount(JNIEnv*, jclass) {
    return static_cast<jint>(engine::Director::getInstance()->getScenesStack().size());
}

// Where a named button of the running screen lies, in view pixels; null
// when the screen has no such button.
JNIEXPORT jfloatArray JNICALL Java_tintpool_jvmtest_GameDriver_buttonPoint(JNIEnv* env, jclass, jstring name) {
    auto* screen = dynamic_cast<BaseScene*>(runningLayer());
    engine::Node* button = screen && screen->GetButtonDict() ? screen->GetButtonDict()->find(utf8(env, name)) : nullptr;
    if (!button || !button->getParent()) return nullptr;
    return viewPoint(env, button->getParent()->convertToWorldSpace(button->getPosition()));
}

// The middle of a board cell, in view pixels; null without a board.
JNIEXPORT jfloatArray JNICALL Java_tintpool_jvmtest_GameDriver_cellPoint(JNIEnv* env, jclass, jint column, jint row) {
    const CTintpool* game = CTintpool::mTintpoolGame;
    if (!game) return nullptr;
    return viewPoint(env, engine::Vec2(game->mPlacement.mPlayArea_x + game->mPlacement.mCellWidth * (column + 0.5f),
                                       game->mPlacement.mPlayArea_y - game->mPlacement.mCellHeight * (row + 0.5f)));
}

JNIEXPORT jintArray JNICALL Java_tintpool_jvmtest_GameDriver_boardSize(JNIEnv* env, jclass) {
    const CTintpool* game = CTintpool::mTintpoolGame;
    if (!game) return nullptr;
    const jint size[2] = {game->Board().GetMaxCol(), game->Board().GetMaxRow()};
    jintArray array = env->NewIntArray(2);
    if (array) env->SetIntArrayRegion(array, 0, 2, size);
    return array;
}

// The start cell's column and row; null without a board.
JNIEXPORT jintArray JNICALL Java_tintpool_jvmtest_GameDriver_startCell(JNIEnv* env, jclass) {
    const CTintpool* game = CTintpool::mTintpoolGame;
    if (!game) return nullptr;
    const int columns = game->Board().GetMaxCol();
    const int start = game->Board().GetStartSelectedGrid();
    const jint cell[2] = {start % columns, start / columns};
    jintArray array = env->NewIntArray(2);
    if (array) env->SetIntArrayRegion(array, 0, 2, cell);
    return array;
}

// The colour of a plain playable cell outside the pool; -1 for holes,
// special cells and the pool, which shows its own picture.
JNIEXPORT jint JNICALL Java_tintpool_jvmtest_GameDriver_cellColour(JNIEnv*, jclass, jint column, jint row) {
    CTintpool* game = CTintpool::mTintpoolGame;
    if (!game) return -1;
    const int columns = game->Board().GetMaxCol();
    if (column < 0 || row < 0 || column >= columns || row >= game->Board().GetMaxRow()) return -1;
    const CBoardData* cell = game->Board().GetBoardState()[row * columns + column];
    return cell && cell->mActive && !cell->mSelected && cell->mSpecialType == SPECIAL_NONE ? cell->mColor : -1;
}

JNIEXPORT jboolean JNICALL Java_tintpool_jvmtest_GameDriver_boardInPlay(JNIEnv*, jclass) {
    const CTintpool* game = CTintpool::mTintpoolGame;
    return game && game->GetGameState() == CTintpool::STATE_PLAY ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_tintpool_jvmtest_GameDriver_movesMade(JNIEnv*, jclass) {
    const CTintpool* game = CTintpool::mTintpoolGame;
    return game ? game->Board().GetCurrentMove() : -1;
}

JNIEXPORT jboolean JNICALL Java_tintpool_jvmtest_GameDriver_musicPlaying(JNIEnv*, jclass) {
    return engine::AudioEngine::shared().isBackgroundMusicPlaying() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_tintpool_jvmtest_GameDriver_configuredVersion(JNIEnv* env, jclass) {
    return env->NewStringUTF(jox::ConfigurationManager::sharedConfigurationManager()->getVersionNumber().c_str());
}

JNIEXPORT jstring JNICALL Java_tintpool_jvmtest_GameDriver_resourceFolder(JNIEnv* env, jclass) {
    ResourceData* folder = TargetResourceUtil::sharedTargetResUtil()->getSelectedResourceData();
    return env->NewStringUTF(folder ? folder->getFolderName().c_str() : "");
}

JNIEXPORT jstring JNICALL Java_tintpool_jvmtest_GameDriver_languagePrefix(JNIEnv* env, jclass) {
    return env->NewStringUTF(engine::FileUtils::shared().getLanguagePrefix().c_str());
}

}  // extern "C"
