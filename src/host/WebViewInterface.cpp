#include "host/WebViewInterface.h"

#include "host/HostCalls.h"

namespace JoxIntegratedWebView {

JoxIntegratedWebView* JoxIntegratedWebView::sharedJoxIntegratedWebView() {
    static JoxIntegratedWebView* instance = new JoxIntegratedWebView();
    return instance;
}

void JoxIntegratedWebView::initWebView(int x, int y, int width, int height, const char* url) {
    initWebViewJNI(x, y, width, height, url);
}

void JoxIntegratedWebView::removeWebView() { removeWebViewJNI(); }

void JoxIntegratedWebView::scrollWebView(int direction) { scrollWebViewJNI(direction); }

}  // namespace JoxIntegratedWebView

namespace {
JoxIntegratedWebView::JoxIntegratedWebView* view() {
    return JoxIntegratedWebView::JoxIntegratedWebView::sharedJoxIntegratedWebView();
}
}  // namespace

WebViewInterface* WebViewInterface::sharedWebViewInterface() {
    static WebViewInterface* instance = new WebViewInterface();
    return instance;
}

void WebViewInterface::initWebView(int x, int y, int width, int height, const char* url) {
    view()->initWebView(x, y, width, height, url);
}

void WebViewInterface::removeWebView() { view()->removeWebView(); }

void WebViewInterface::scrollWebView(int direction) { view()->scrollWebView(direction); }
