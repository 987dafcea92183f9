package jox.integratedads;

import android.app.Activity;

/**
 * Banner and full-screen advertisements over the game, through whichever SDK
 * the library starts (0 MoPub, 1 AdMob). The call-outs come on the GL thread
 * and are carried out on the UI thread; the SDK's answer about a full-screen
 * advertisement goes back through the two natives, from the UI thread.
 */
public final class JoxIntegratedAds {
    /** What this host needs of an advertising SDK; one per SDK it ships. */
    public interface Provider {
        void start(Activity activity);
        /** Device pixels, origin top left. */
        void showBanner(int x, int y, int width, int height, String adUnitId);
        void placeBanner(int x, int y, int width, int height);
        void setBannerVisible(boolean visible);
        void removeBanner();
        /** Runs exactly one of the two when the advertisement is over. */
        void showInterstitial(Runnable closed, Runnable failed);
        void stop();
    }

    private static Activity activity;
    private static Provider[] providers = new Provider[2];
    private static Provider current;

    public static void init(Activity owner) {
        activity = owner;
    }

    /** Installs the SDK adapters before the library starts one. */
    public static void setProviders(Provider mopub, Provider admob) {
        providers = new Provider[] {mopub, admob};
    }

    public static void initAdsJni(int sdk) {
        activity.runOnUiThread(() -> {
            current = sdk >= 0 && sdk < providers.length ? providers[sdk] : null;
            if (current != null) current.start(activity);
        });
    }

    public static void showBannerAdsJni(int x, int y, int width, int height, String adUnitId) {
        activity.runOnUiThread(() -> {
            if (current != null) current.showBanner(x, y, width, height, adUnitId);
        });
    }

    public static void SetAdsPositionJni(int x, int y, int width, int height) {
        activity.runOnUiThread(() -> {
            if (current != null) current.placeBanner(x, y, width, height);
        });
    }

    public static void SetAdsVisibilityJni(boolean visible) {
        activity.runOnUiThread(() -> {
            if (current != null) current.setBannerVisible(visible);
        });
    }

    public static void removeAdsJni() {
        activity.runOnUiThread(() -> {
            if (current != null) current.removeBanner();
        });
    }

    public static void disableAdsJni() {
        activity.runOnUiThread(() -> {
            if (current != null) current.stop();
        });
    }

    /** The splash waits for one of the natives, or gives up after its time-out. */
    public static void showInterstitialAdsJni() {
        activity.runOnUiThread(() -> {
            if (current == null) {
                OnInterstitialAdsFailed();
                return;
            }
            current.showInterstitial(JoxIntegratedAds::OnInterstitialAdsClosed,
                JoxIntegratedAds::OnInterstitialAdsFailed);
        });
    }

    /** The full-screen advertisement was closed by the player. */
    public static native void OnInterstitialAdsClosed();
    /** The full-screen advertisement could not be shown. */
    public static native void OnInterstitialAdsFailed();
}
