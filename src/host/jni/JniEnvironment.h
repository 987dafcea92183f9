#pragma once

#include <jni.h>

namespace host::jni {

// The VM the library was loaded into, and the host classes found while it was
// loading. A thread the VM does not know (a native thread) sees only the
// system class loader, which does not hold the application's classes, so the
// classes are looked up once on the loading thread and kept.
void onLibraryLoaded(JavaVM* vm);

enum class HostClass { StartUpProject, IntegratedAds, WebView, JoxUtil };

// The calling thread's environment. A thread without one is attached and
// stays attached until it ends; it is detached on its way out, which the VM
// requires of a native thread. Failures are logged under logTag.
JNIEnv* threadEnvironment(const char* logTag);

// One static host method for one call: looks it up on construction and, on
// destruction, drops the local reference to its class. Every failure is
// logged under the class's tag.
class HostMethod {
public:
    HostMethod(HostClass hostClass, const char* name, const char* signature);
    HostMethod(const HostMethod&) = delete;
    HostMethod& operator=(const HostMethod&) = delete;
    ~HostMethod();

    bool found() const { return mMethod != nullptr; }
    JNIEnv* env() const { return mEnv; }

    template <typename... Args>
    void callVoid(Args... args) {
        mEnv->CallStaticVoidMethod(mClass, mMethod, args...);
        clearException();
    }

    // The host's answer as a local reference; null when the host method threw.
    template <typename... Args>
    jobject callObject(Args... args) {
        jobject answer = mEnv->CallStaticObjectMethod(mClass, mMethod, args...);
        if (!clearException()) return answer;
        if (answer) mEnv->DeleteLocalRef(answer);
        return nullptr;
    }

    // The host's answer, or fallback when the host method threw.
    template <typename... Args>
    jint callInt(jint fallback, Args... args) {
        jint answer = mEnv->CallStaticIntMethod(mClass, mMethod, args...);
        return clearException() ? fallback : answer;
    }

private:
    // Logs and clears a Java exception the host raised; true when there was one.
    bool clearException();

    const char* mName;
    const char* mTag;
    JNIEnv* mEnv = nullptr;
    jclass mClass = nullptr;
    jmethodID mMethod = nullptr;
};

}  // namespace host::jni
