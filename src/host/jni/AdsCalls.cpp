// Banner and full-screen advertisements, drawn by the host.
#include "host/HostCalls.h"
#include "host/jni/JniEnvironment.h"
#include "host/jni/JniStrings.h"

using host::jni::HostClass;
using host::jni::HostMethod;
using host::jni::JavaString;

extern "C" void initAdsJNI(int sdk) {
    HostMethod method(HostClass::IntegratedAds, "initAdsJni", "(I)V");
    if (method.found()) method.callVoid(static_cast<jint>(sdk));
}

extern "C" void showBannerAdsJNI(int x, int y, int width, int height, const char* adUnitId) {
    HostMethod method(HostClass::IntegratedAds, "showBannerAdsJni", "(IIIILjava/lang/String;)V");
    if (!method.found()) return;
    JavaString id(method.env(), adUnitId);
    if (id.valid())
        method.callVoid(static_cast<jint>(x), static_cast<jint>(y), static_cast<jint>(width), static_cast<jint>(height),
                        id.get());
}

extern "C" void SetAdsPositionJNI(int x, int y, int width, int height) {
    HostMethod method(HostClass::IntegratedAds, "SetAdsPositionJni", "(IIII)V");
    if (method.found())
        method.callVoid(static_cast<jint>(x), static_cast<jint>(y), static_cast<jint>(width),
                        static_cast<jint>(height));
}

extern "C" void SetAdsVisibilityJNI(bool visible) {
    HostMethod method(HostClass::IntegratedAds, "SetAdsVisibilityJni", "(Z)V");
    // A jboolean travels through the variadic call promoted to int.
    if (method.found()) method.callVoid(static_cast<int>(visible ? JNI_TRUE : JNI_FALSE));
}

extern "C" void showInterstitialAdsJNI() {
    HostMethod method(HostClass::IntegratedAds, "showInterstitialAdsJni", "()V");
    if (method.found()) method.callVoid();
}

extern "C" void removeAdsJNI() {
    HostMethod method(HostClass::IntegratedAds, "removeAdsJni", "()V");
    if (method.found()) method.callVoid();
}

extern "C" void disableAdsJNI() {
    HostMethod method(HostClass::IntegratedAds, "disableAdsJni", "()V");
    if (method.found()) method.callVoid();
}
