package jox.integratedads;

import tintpool.jvmtest.CallLog;

/** The advertising side: records what it is asked to show. */
public final class JoxIntegratedAds {
    public static void initAdsJni(int sdk) {
        CallLog.add("initAdsJni(" + sdk + ")");
    }

    public static void showBannerAdsJni(int x, int y, int width, int height, String adUnitId) {
        CallLog.add("showBannerAdsJni(" + x + ", " + y + ", " + width + ", " + height + ", " + adUnitId + ")");
    }

    public static void SetAdsPositionJni(int x, int y, int width, int height) {
        CallLog.add("SetAdsPositionJni(" + x + ", " + y + ", " + width + ", " + height + ")");
    }

    public static void SetAdsVisibilityJni(boolean visible) {
        CallLog.add("SetAdsVisibilityJni(" + visible + ")");
    }

    public static void removeAdsJni() {
        CallLog.add("removeAdsJni()");
    }

    public static void disableAdsJni() {
        CallLog.add("disableAdsJni()");
    }

    public static void showInterstitialAdsJni() {
        CallLog.add("showInterstitialAdsJni()");
    }

    /** The full-screen advertisement was closed, or could not be shown. */
    public static native void OnInterstitialAdsClosed();
    public static native void OnInterstitialAdsFailed();
}
