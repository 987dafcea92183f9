#pragma once

namespace JoxIntegratedWebView {

// The bridge to the host's web view class. One per process, kept for its life.
class JoxIntegratedWebView {
public:
    static JoxIntegratedWebView* sharedJoxIntegratedWebView();
    virtual ~JoxIntegratedWebView() = default;

    // Device pixels, origin top left, y downwards.
    virtual void initWebView(int x, int y, int width, int height, const char* url);
    virtual void removeWebView();
    virtual void scrollWebView(int direction);

protected:
    JoxIntegratedWebView() = default;
};

}  // namespace JoxIntegratedWebView

// The help page in the host's web view. Every call goes to the host, open
// view or not: the host decides what a scroll without a page means. The
// host reports the page ready through the help-initialised native entry.
class WebViewInterface {
public:
    static constexpr int kScrollUp = 1;
    static constexpr int kScrollDown = 2;

    static WebViewInterface* sharedWebViewInterface();
    virtual ~WebViewInterface() = default;

    virtual void initWebView(int x, int y, int width, int height, const char* url);
    virtual void removeWebView();
    virtual void scrollWebView(int direction);

protected:
    WebViewInterface() = default;
};
