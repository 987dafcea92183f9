// The natives through which the host hands over the application package's
// files, before its first surface: its own asset access (any host), or the
// Java AssetManager for the NDK's reader (the seat's build).
#include <jni.h>

#include <memory>

#include "host/BadCalls.h"
#include "host/HostInbox.h"
#include "host/jni/JavaAssetSource.h"

#ifdef __ANDROID__
#include <android/asset_manager_jni.h>

#include "host/android/NdkAssetSource.h"
#endif

using host::BadCall;
using host::reportBadCall;

namespace {

void refuseLate() { reportBadCall(BadCall::AssetsAfterStart, "asset access given after the first surface"); }

// Past the start the files have been read from the first source; a new one
// would mix two packages.
bool acceptsAssets(jobject given) {
    if (!given) {
        reportBadCall(BadCall::NullAssets, "asset access given as null");
        return false;
    }
    if (host::sharedHostInbox()->assetsTaken()) {
        refuseLate();
        return false;
    }
    return true;
}

void offer(std::shared_ptr<const engine::AssetSource> source) {
    if (!host::sharedHostInbox()->offerAssets(std::move(source))) refuseLate();
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeSetAssets(JNIEnv* env, jclass, jobject assets) {
    if (!acceptsAssets(assets)) return;
    if (host::jni::JavaAssetSource* source = host::jni::JavaAssetSource::create(env, assets))
        offer(std::shared_ptr<const engine::AssetSource>(source));
}

JNIEXPORT void JNICALL Java_tintpool_engine_EngineRenderer_nativeSetAssetManager(JNIEnv* env, jclass, jobject manager) {
    if (!acceptsAssets(manager)) return;
#ifdef __ANDROID__
    // The AAssetManager lives as long as its Java object: held for the process.
    jobject kept = env->NewGlobalRef(manager);
    if (AAssetManager* native = AAssetManager_fromJava(env, kept))
        offer(std::make_shared<host::android::NdkAssetSource>(native));
#else
    (void)env;
    reportBadCall(BadCall::NoAssetManager, "the NDK's asset manager asked of a build without one");
#endif
}

}  // extern "C"
