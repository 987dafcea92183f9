package jox.integratedwebview;

import android.app.Activity;
import android.view.ViewGroup;
import android.webkit.WebView;
import android.webkit.WebViewClient;
import android.widget.FrameLayout;

/**
 * The help page over the game. The call-outs come on the GL thread; the web
 * view lives on the UI thread, which reports the page ready.
 */
public final class JoxWebView {
    private static Activity activity;
    private static WebView view;

    public static void init(Activity owner) {
        activity = owner;
    }

    /** Device pixels, origin top left. */
    public static void initWebView(int x, int y, int width, int height, String url) {
        activity.runOnUiThread(() -> {
            removeNow();
            view = new WebView(activity);
            // A page taller than the view keeps its scroll bar in sight, so a
            // passenger sees there is more to read.
            view.setVerticalScrollBarEnabled(true);
            view.setScrollbarFadingEnabled(false);
            view.setWebViewClient(new WebViewClient() {
                @Override
                public void onPageFinished(WebView page, String address) {
                    OnHelpInitialized();
                }
            });
            FrameLayout.LayoutParams place = new FrameLayout.LayoutParams(width, height);
            place.leftMargin = x;
            place.topMargin = y;
            activity.addContentView(view, place);
            view.loadUrl(url);
        });
    }

    public static void removeWebView() {
        activity.runOnUiThread(JoxWebView::removeNow);
    }

    /** 1 up, 2 down; nothing without a page. */
    public static void scrollWebView(int direction) {
        activity.runOnUiThread(() -> {
            if (view == null) return;
            if (direction == 1) view.pageUp(false);
            else if (direction == 2) view.pageDown(false);
        });
    }

    private static void removeNow() {
        if (view == null) return;
        ((ViewGroup) view.getParent()).removeView(view);
        view.destroy();
        view = null;
    }

    public static native void OnHelpInitialized();
}
