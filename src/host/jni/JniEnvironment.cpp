#include "host/jni/JniEnvironment.h"

#include <pthread.h>

#include "engine/core/Log.h"

namespace host::jni {

namespace {

struct HostClassEntry {
    const char* path;
    const char* logTag;
    jclass loaded;  // global reference, or null when the class was missing at load
};

HostClassEntry gClasses[] = {
    {"jox/startupproject/StartUpProject", "libJoxAndroidJniHelper", nullptr},
    {"jox/integratedads/JoxIntegratedAds", "libJoxAndroidIntegratedAds", nullptr},
    {"jox/integratedwebview/JoxWebView", "JniMethodLookup", nullptr},
    {"jox/integratedjoxutils/JOXUtil", "JniMethodLookup", nullptr},
};

JavaVM* gJavaVM = nullptr;

HostClassEntry& entry(HostClass hostClass) { return gClasses[static_cast<int>(hostClass)]; }

void log(const char* tag, const char* text) { engine::logPrint(engine::LogPriority::Debug, tag, "%s", text); }

pthread_key_t gDetachKey;
pthread_once_t gDetachKeyOnce = PTHREAD_ONCE_INIT;

void detachThread(void* vm) { static_cast<JavaVM*>(vm)->DetachCurrentThread(); }

void createDetachKey() { pthread_key_create(&gDetachKey, detachThread); }

// The class as a local reference, found at load time or now.
jclass localClass(JNIEnv* env, const HostClassEntry& hostClass) {
    if (hostClass.loaded) return static_cast<jclass>(env->NewLocalRef(hostClass.loaded));
    jclass found = env->FindClass(hostClass.path);
    if (env->ExceptionCheck()) env->ExceptionClear();
    return found;
}

}  // namespace

void onLibraryLoaded(JavaVM* vm) {
    gJavaVM = vm;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return;
    for (HostClassEntry& hostClass : gClasses) {
        if (hostClass.loaded) continue;
        jclass found = env->FindClass(hostClass.path);
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (!found) continue;
        hostClass.loaded = static_cast<jclass>(env->NewGlobalRef(found));
        env->DeleteLocalRef(found);
    }
}

JNIEnv* threadEnvironment(const char* logTag) {
    if (!gJavaVM) {
        log(logTag, "No Java VM available");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    switch (gJavaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
        case JNI_OK: return env;
        case JNI_EDETACHED:
            if (gJavaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
                log(logTag, "Failed to get the environment using AttachCurrentThread()");
                return nullptr;
            }
            pthread_once(&gDetachKeyOnce, createDetachKey);
            pthread_setspecific(gDetachKey, gJavaVM);
            return env;
        case JNI_EVERSION: log(logTag, "JNI interface version 1.4 not supported"); [[fallthrough]];
        default: log(logTag, "Failed to get the environment using GetEnv()"); return nullptr;
    }
}

HostMethod::HostMethod(HostClass hostClass, const char* name, const char* signature)
    : mName(name), mTag(entry(hostClass).logTag) {
    JNIEnv* env = threadEnvironment(mTag);
    if (!env) return;
    jclass classRef = localClass(env, entry(hostClass));
    if (!classRef) {
        engine::logPrint(engine::LogPriority::Debug, mTag, "Failed to find class of %s", entry(hostClass).path);
        return;
    }
    jmethodID method = env->GetStaticMethodID(classRef, name, signature);
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (!method) {
        engine::logPrint(engine::LogPriority::Debug, mTag, "Failed to find static method id of %s", name);
        env->DeleteLocalRef(classRef);
        return;
    }
    mEnv = env;
    mClass = classRef;
    mMethod = method;
}

HostMethod::~HostMethod() {
    if (mClass) mEnv->DeleteLocalRef(mClass);
}

bool HostMethod::clearException() {
    if (!mEnv->ExceptionCheck()) return false;
    engine::logPrint(engine::LogPriority::Debug, mTag, "Java exception in %s", mName);
    mEnv->ExceptionDescribe();
    mEnv->ExceptionClear();
    return true;
}

}  // namespace host::jni
