package jox.integratedwebview;

import tintpool.jvmtest.CallLog;

/**
 * The help web view: records its calls, reports the page ready at once, and
 * refuses to scroll when no page is open.
 */
public final class JoxWebView {
    private static boolean open;

    public static void initWebView(int x, int y, int width, int height, String url) {
        CallLog.add("initWebView(" + x + ", " + y + ", " + width + ", " + height + ", " + url + ")");
        open = true;
        OnHelpInitialized();
    }

    public static void removeWebView() {
        CallLog.add("removeWebView()");
        open = false;
    }

    public static void scrollWebView(int direction) {
        CallLog.add("scrollWebView(" + direction + ")");
        if (!open) throw new IllegalStateException("no web view to scroll");
    }

    public static native void OnHelpInitialized();
}
