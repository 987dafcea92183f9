#pragma once

// Every call the library makes into the Java host, one C-linkage function per
// host method. The host variant linked into the program (host/jni over the
// Java VM, host/desktop in process) defines them; nothing else may care which.
// Text arguments are UTF-8; a null text is passed as an empty one. A call that
// cannot reach the host is logged and does nothing.

extern "C" {

// Start-up data and integer storage (jox/startupproject/StartUpProject).
// The host answers GetConfigurationDataJNI by delivering the version number,
// storage path and application name through the native entries before it
// returns.
void GetConfigurationDataJNI();
void setIntJNI(const char* key, int value);
// The stored value; the default when the host has none or cannot be reached.
int getIntJNI(const char* key, int defaultValue);

// The device's language as a locale or language tag ("fr-FR", "fr_FR.UTF-8"),
// copied into tag (at most capacity bytes with the terminating zero); false
// and an empty tag when the host has none.
bool getDeviceLanguageJNI(char* tag, int capacity);
// The application ended (the player left the main menu): the host finishes
// its activity and ends the process; the library draws nothing from here on.
void endApplicationJNI();

// Advertisements (jox/integratedads/JoxIntegratedAds). Rectangles are device
// pixels, origin top left, y downwards.
void initAdsJNI(int sdk);  // 0 MoPub, 1 AdMob
void showBannerAdsJNI(int x, int y, int width, int height, const char* adUnitId);
void SetAdsPositionJNI(int x, int y, int width, int height);
void SetAdsVisibilityJNI(bool visible);
void showInterstitialAdsJNI();
void removeAdsJNI();
void disableAdsJNI();

// The help web view (jox/integratedwebview/JoxWebView). The host reports the
// page ready through the OnHelpInitialized entry.
void initWebViewJNI(int x, int y, int width, int height, const char* url);
void removeWebViewJNI();
void scrollWebViewJNI(int direction);  // 1 up, 2 down

// Asset folder listing (jox/integratedjoxutils/JOXUtil). The host answers by
// delivering its top-level asset folder names before it returns.
void initJoxUtilsJNI();

}  // extern "C"
