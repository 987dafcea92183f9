// Native hooks of the JVM test (class tintpool.jvmtest.Probe): each makes the
// library call out as game code would. Built into the test kit, the
// library's own objects with the test's natives, so it shares the library's
// VM, inbox and log.
#include <jni.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "host/CDataStorage.h"
#include "host/HostCalls.h"
#include "host/HostInbox.h"
#include "host/JoxJniHelper.h"

namespace {

std::mutex gLogMutex;
std::vector<std::string> gLog;

// Raw UTF-8 bytes from Java, so the library's own conversions are the ones tested.
std::string bytes(JNIEnv* env, jbyteArray array) {
    if (!array) return std::string();
    std::string text(static_cast<size_t>(env->GetArrayLength(array)), '\0');
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(text.size()), reinterpret_cast<jbyte*>(&text[0]));
    return text;
}

jbyteArray toJava(JNIEnv* env, const std::string& text) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(text.size()));
    if (array)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(text.size()), reinterpret_cast<const jbyte*>(text.data()));
    return array;
}

// Null arrays stand for null C texts.
struct Text {
    Text(JNIEnv* env, jbyteArray array) : isNull(array == nullptr), value(bytes(env, array)) {}
    const char* get() const { return isNull ? nullptr : value.c_str(); }
    bool isNull;
    std::string value;
};

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_captureLog(JNIEnv*, jclass) {
    {
        std::lock_guard<std::mutex> lock(gLogMutex);
        gLog.clear();
    }
    engine::setLogSink([](const engine::LogLine& line) {
        std::lock_guard<std::mutex> lock(gLogMutex);
        gLog.push_back(line.tag + ": " + line.text);
    });
}

JNIEXPORT jbyteArray JNICALL Java_tintpool_jvmtest_Probe_takeLog(JNIEnv* env, jclass) {
    std::string joined;
    {
        std::lock_guard<std::mutex> lock(gLogMutex);
        for (const std::string& line : gLog) joined += line + "\n";
        gLog.clear();
    }
    return toJava(env, joined);
}

JNIEXPORT jbyteArray JNICALL Java_tintpool_jvmtest_Probe_inbox(JNIEnv* env, jclass) {
    const host::HostInbox& inbox = *host::sharedHostInbox();
    std::string folders;
    for (const std::string& folder : inbox.resourceFolders()) folders += (folders.empty() ? "" : ",") + folder;
    std::string text = "version=" + inbox.versionNumber() + "\nsdcard=" + inbox.sdCardPath() +
                       "\nname=" + inbox.applicationName() + "\nfolders=" + folders +
                       "\nfocusChanges=" + std::to_string(inbox.focusChanges()) +
                       "\nscreenOn=" + (inbox.screenOnAndUnlocked() ? "true" : "false") +
                       "\nhelpInitialized=" + std::to_string(inbox.helpInitializedCount()) + "\n";
    return toJava(env, text);
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_getConfigurationData(JNIEnv*, jclass) {
    JoxJniHelper::JoxJniHelper::startupEngine()->GetConfigurationData();
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_getConfigurationDataOnNewThread(JNIEnv*, jclass) {
    std::thread caller([] { JoxJniHelper::JoxJniHelper::startupEngine()->GetConfigurationData(); });
    caller.join();
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_setInteger(JNIEnv* env, jclass, jbyteArray key, jint value) {
    CDataStorage::setInteger(Text(env, key).get(), value);
}

JNIEXPORT jint JNICALL Java_tintpool_jvmtest_Probe_getInteger(JNIEnv* env, jclass, jbyteArray key, jint defaultValue) {
    return CDataStorage::getInteger(Text(env, key).get(), defaultValue);
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_initAds(JNIEnv*, jclass, jint sdk) { initAdsJNI(sdk); }

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_showBannerAds(JNIEnv* env, jclass, jint x, jint y, jint width,
                                                                 jint height, jbyteArray id) {
    showBannerAdsJNI(x, y, width, height, Text(env, id).get());
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_setAdsPosition(JNIEnv*, jclass, jint x, jint y, jint width,
                                                                  jint height) {
    SetAdsPositionJNI(x, y, width, height);
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_setAdsVisibility(JNIEnv*, jclass, jboolean visible) {
    SetAdsVisibilityJNI(visible == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_showInterstitialAds(JNIEnv*, jclass) { showInterstitialAdsJNI(); }

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_removeAds(JNIEnv*, jclass) { removeAdsJNI(); }

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_disableAds(JNIEnv*, jclass) { disableAdsJNI(); }

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_initWebView(JNIEnv* env, jclass, jint x, jint y, jint width,
                                                               jint height, jbyteArray url) {
    initWebViewJNI(x, y, width, height, Text(env, url).get());
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_removeWebView(JNIEnv*, jclass) { removeWebViewJNI(); }

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_scrollWebView(JNIEnv*, jclass, jint direction) {
    scrollWebViewJNI(direction);
}

JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_initJoxUtils(JNIEnv*, jclass) { initJoxUtilsJNI(); }

// Many call-outs within one native frame, as a frame of the game makes them:
// any local reference a call-out leaves behind piles up here.
JNIEXPORT void JNICALL Java_tintpool_jvmtest_Probe_manyCallOuts(JNIEnv*, jclass, jint count) {
    for (jint i = 0; i < count; ++i) {
        CDataStorage::setInteger("pile", i);
        CDataStorage::getInteger("pile", 0);
        showBannerAdsJNI(0, 0, 320, 50, "0123456789abcdef");
    }
}

}  // extern "C"
