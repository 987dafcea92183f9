package tintpool.jvmtest;

/**
 * Native test hooks: each makes the library call out exactly as game code
 * would. Texts go in and come out as UTF-8 bytes, so the library's own
 * conversions are what is tested.
 */
public final class Probe {
    public static native void captureLog();
    /** The library's log lines since the last call, "tag: text" each. */
    public static native byte[] takeLog();
    /** What the host's native entries delivered: one "name=value" line each. */
    public static native byte[] inbox();

    public static native void getConfigurationData();
    public static native void getConfigurationDataOnNewThread();
    public static native void setInteger(byte[] key, int value);
    public static native int getInteger(byte[] key, int defaultValue);

    public static native void initAds(int sdk);
    public static native void showBannerAds(int x, int y, int width, int height, byte[] adUnitId);
    public static native void setAdsPosition(int x, int y, int width, int height);
    public static native void setAdsVisibility(boolean visible);
    public static native void showInterstitialAds();
    public static native void removeAds();
    public static native void disableAds();

    public static native void initWebView(int x, int y, int width, int height, byte[] url);
    public static native void removeWebView();
    public static native void scrollWebView(int direction);

    public static native void initJoxUtils();
    /** count times: an integer stored, fetched, and a banner with its text. */
    public static native void manyCallOuts(int count);
}
