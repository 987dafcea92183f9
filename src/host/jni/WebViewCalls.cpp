// The help page in the host's web view.
#include <cstdio>

#include "host/HostCalls.h"
#include "host/jni/JniEnvironment.h"
#include "host/jni/JniStrings.h"

using host::jni::HostClass;
using host::jni::HostMethod;
using host::jni::JavaString;

extern "C" void initWebViewJNI(int x, int y, int width, int height, const char* url) {
    std::puts("Inside Jni calls Webview");
    HostMethod method(HostClass::WebView, "initWebView", "(IIIILjava/lang/String;)V");
    if (!method.found()) return;
    JavaString address(method.env(), url);
    if (address.valid())
        method.callVoid(static_cast<jint>(x), static_cast<jint>(y), static_cast<jint>(width), static_cast<jint>(height),
                        address.get());
}

extern "C" void removeWebViewJNI() {
    HostMethod method(HostClass::WebView, "removeWebView", "()V");
    if (method.found()) method.callVoid();
}

extern "C" void scrollWebViewJNI(int direction) {
    HostMethod method(HostClass::WebView, "scrollWebView", "(I)V");
    if (method.found()) method.callVoid(static_cast<jint>(direction));
}
