// Start-up data and integer storage on the host's start-up activity.
#include "host/HostCalls.h"
#include "host/jni/JniEnvironment.h"
#include "host/jni/JniStrings.h"

using host::jni::HostClass;
using host::jni::HostMethod;
using host::jni::JavaString;

extern "C" void GetConfigurationDataJNI() {
    HostMethod method(HostClass::StartUpProject, "GetConfigurationDataJni", "()V");
    if (method.found()) method.callVoid();
}

extern "C" void setIntJNI(const char* key, int value) {
    HostMethod method(HostClass::StartUpProject, "setInt", "(Ljava/lang/String;I)V");
    if (!method.found()) return;
    JavaString javaKey(method.env(), key);
    if (javaKey.valid()) method.callVoid(javaKey.get(), static_cast<jint>(value));
}

extern "C" int getIntJNI(const char* key, int defaultValue) {
    HostMethod method(HostClass::StartUpProject, "getInt", "(Ljava/lang/String;I)I");
    // Without an answer from the host the fetch yields 0, not the default;
    // the default only travels to the host.
    if (!method.found()) return 0;
    JavaString javaKey(method.env(), key);
    if (!javaKey.valid()) return 0;
    return method.callInt(0, javaKey.get(), static_cast<jint>(defaultValue));
}
