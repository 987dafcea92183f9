// The host's asset folder listing.
#include "host/HostCalls.h"
#include "host/jni/JniEnvironment.h"

using host::jni::HostClass;
using host::jni::HostMethod;

extern "C" void initJoxUtilsJNI() {
    HostMethod method(HostClass::JoxUtil, "initJoxUtilsJni", "()V");
    if (method.found()) method.callVoid();
}
