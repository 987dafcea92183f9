// The native methods of the host classes, and the library's load hook. Each
// hands what it receives to the host inbox, on whatever thread the host calls
// it; the texts are copied there.
#include <jni.h>

#include <string>
#include <vector>

#include "host/HostInbox.h"
#include "host/jni/JniEnvironment.h"
#include "host/jni/JniStrings.h"

using host::sharedHostInbox;
using host::jni::utf8FromJava;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    host::jni::onLibraryLoaded(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_jox_startupproject_StartUpProject_OnWindowsFocusChanged(JNIEnv*, jclass) {
    sharedHostInbox()->windowsFocusChanged();
}

JNIEXPORT void JNICALL Java_jox_startupproject_StartUpProject_isScreenOnAndUnlocked(JNIEnv*, jclass, jboolean on) {
    sharedHostInbox()->setScreenOnAndUnlocked(on == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_jox_startupproject_StartUpProject_SetHandsetEnabled(JNIEnv*, jclass, jboolean enabled) {
    sharedHostInbox()->setHandsetEnabled(enabled == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_jox_startupproject_StartUpProject_readVersionNumber(JNIEnv* env, jclass, jstring text) {
    sharedHostInbox()->readVersionNumber(utf8FromJava(env, text));
}

JNIEXPORT void JNICALL Java_jox_startupproject_StartUpProject_readSDCardPath(JNIEnv* env, jclass, jstring path) {
    sharedHostInbox()->readSDCardPath(utf8FromJava(env, path));
}

JNIEXPORT void JNICALL Java_jox_startupproject_StartUpProject_readApplicationName(JNIEnv* env, jclass, jstring name) {
    sharedHostInbox()->readApplicationName(utf8FromJava(env, name));
}

JNIEXPORT void JNICALL Java_jox_integratedwebview_JoxWebView_OnHelpInitialized(JNIEnv*, jclass) {
    sharedHostInbox()->helpInitialized();
}

// The full-screen advertisement is over, closed by the player or never shown:
// either way the splash may go on.
JNIEXPORT void JNICALL Java_jox_integratedads_JoxIntegratedAds_OnInterstitialAdsClosed(JNIEnv*, jclass) {
    sharedHostInbox()->interstitialEnded();
}

JNIEXPORT void JNICALL Java_jox_integratedads_JoxIntegratedAds_OnInterstitialAdsFailed(JNIEnv*, jclass) {
    sharedHostInbox()->interstitialEnded();
}

JNIEXPORT void JNICALL Java_jox_integratedjoxutils_JOXUtil_nativeGetAssetFolders(JNIEnv* env, jclass,
                                                                                 jobjectArray names) {
    std::vector<std::string> folders;
    jsize count = names ? env->GetArrayLength(names) : 0;
    folders.reserve(static_cast<size_t>(count));
    // One element reference at a time: a long list must not fill the local
    // reference table.
    for (jsize i = 0; i < count; ++i) {
        jobject name = env->GetObjectArrayElement(names, i);
        folders.push_back(utf8FromJava(env, static_cast<jstring>(name)));
        if (name) env->DeleteLocalRef(name);
    }
    sharedHostInbox()->receiveAssetFolders(folders);
}

}  // extern "C"
