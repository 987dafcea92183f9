package jox.integratedwebview;

import tintpool.jvmtest.CallLog;

/** The help web view: records its calls and reports the page ready at once. */
public final class JoxWebView {
    public static void initWebView(int x, int y, int width, int height, String url) {
        CallLog.add("initWebView(" + x + ", " + y + ", " + width + ", " + height + ", " + url + ")");
        OnHelpInitialized();
    }

    public static void removeWebView() {
        CallLog.add("removeWebView()");
    }

    public static void scrollWebView(int direction) {
        CallLog.add("scrollWebView(" + direction + ")");
    }

    public static native void OnHelpInitialized();
}
