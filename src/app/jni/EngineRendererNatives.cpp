// The native methods of the host's renderer class, tintpool.engine.EngineRenderer,
// which its GL view calls: on its rendering thread the surface, the frames,
// pause and resume; on any thread touches and keys.
#include <jni.h>

#include <vector>

#include "app/RendererEntries.h"
#include "host/BadCalls.h"

namespace {

// The pointers a touch entry carries; none when an array is missing or the
// three differ in length (logged once per kind).
struct Pointers {
    Pointers(JNIEnv* env, jintArray idArray, jfloatArray xArray, jfloatArray yArray) {
        if (!idArray || !xArray || !yArray) {
            host::reportBadCall(host::BadCall::NullArray, "a touch entry without one of its arrays");
            return;
        }
        const jsize count = env->GetArrayLength(idArray);
        if (env->GetArrayLength(xArray) != count || env->GetArrayLength(yArray) != count) {
            host::reportBadCall(host::BadCall::MismatchedArrays, "a touch entry with arrays of different lengths");
            return;
        }
        if (count <= 0) return;
        ids.resize(static_cast<size_t>(count));
        xs.resize(ids.size());
        ys.resize(ids.size());
        env->GetIntArrayRegion(idArray, 0, count, reinterpret_cast<jint*>(ids.data()));
        env->GetFloatArrayRegion(xArray, 0, count, xs.data());
        env->GetFloatArrayRegion(yArray, 0, count, ys.data());
    }
    void send(TouchPhase phase) const {
        if (!ids.empty()) RendererTouches(phase, static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    }
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
};

static_assert(sizeof(jint) == sizeof(int) && sizeof(jfloat) == sizeof(float), "JNI numbers are C numbers");

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeSurfaceCreated(JNIEnv*, jclass, jint width,
                                                                                jint height) {
    RendererInitialised(width, height);
}

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeSurfaceChanged(JNIEnv*, jclass, jint width,
                                                                                jint height) {
    RendererSurfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeDrawFrame(JNIEnv*, jclass) { RendererDrawFrame(); }

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativePause(JNIEnv*, jclass) { RendererPaused(); }

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeResume(JNIEnv*, jclass) { RendererResumed(); }

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeTouchesBegan(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    Pointers(env, ids, xs, ys).send(TouchPhase::Began);
}

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeTouchesMoved(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    Pointers(env, ids, xs, ys).send(TouchPhase::Moved);
}

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeTouchesEnded(JNIEnv* env, jclass, jintArray ids,
                                                                              jfloatArray xs, jfloatArray ys) {
    Pointers(env, ids, xs, ys).send(TouchPhase::Ended);
}

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeTouchesCancelled(JNIEnv* env, jclass, jintArray ids,
                                                                                  jfloatArray xs, jfloatArray ys) {
    Pointers(env, ids, xs, ys).send(TouchPhase::Cancelled);
}

JNIEXPORT jboolean JNICALL Java_tintpool_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    return RendererKey(keyCode, true) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_tintpool_engine_EngineRenderer_nativeKeyUp(JNIEnv*, jclass, jint keyCode) {
    return RendererKey(keyCode, false) ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
