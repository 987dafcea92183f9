// Start-up data and integer storage on the host's start-up activity.
#include <cstdio>
#include <string>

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

extern "C" bool getDeviceLanguageJNI(char* tag, int capacity) {
    if (!tag || capacity <= 0) return false;
    tag[0] = '\0';
    HostMethod method(HostClass::StartUpProject, "getDeviceLanguageJni", "()Ljava/lang/String;");
    if (!method.found()) return false;
    jobject answer = method.callObject();
    const std::string language = host::jni::utf8FromJava(method.env(), static_cast<jstring>(answer));
    if (answer) method.env()->DeleteLocalRef(answer);
    std::snprintf(tag, static_cast<size_t>(capacity), "%s", language.c_str());
    return tag[0] != '\0';
}

extern "C" void endApplicationJNI() {
    HostMethod method(HostClass::StartUpProject, "endApplicationJni", "()V");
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
