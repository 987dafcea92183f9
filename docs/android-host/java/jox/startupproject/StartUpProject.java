package jox.startupproject;

import android.app.Activity;
import android.app.KeyguardManager;
import android.content.Context;
import android.content.SharedPreferences;
import android.content.pm.PackageManager;
import android.os.Bundle;
import android.os.PowerManager;
import jox.integratedjoxutils.JOXUtil;
import jox.integratedwebview.JoxWebView;
import jox.integratedads.JoxIntegratedAds;
import java.util.Locale;
import tintpool.engine.EngineRenderer;
import tintpool.engine.EngineSurfaceView;

/**
 * The start-up activity: loads the library, owns the GL surface view, gives
 * the start-up values, reports focus and screen state, and stores integers.
 * Its natives may be called here on the UI thread, before the first surface
 * or later; the library acts on them at its next frame.
 */
public final class StartUpProject extends Activity {
    static {
        System.loadLibrary("tintpool_jni");
    }

    private static StartUpProject activity;
    private EngineSurfaceView surface;

    @Override
    protected void onCreate(Bundle saved) {
        super.onCreate(saved);
        activity = this;
        // Before the first surface: the library reads every file from the package.
        EngineRenderer.nativeSetAssetManager(getAssets());
        JOXUtil.init(getAssets());
        JoxIntegratedAds.init(this);
        JoxWebView.init(this);
        deliverStartUpData();
        isScreenOnAndUnlocked(screenOnAndUnlocked());
        // Ignored by the library; the installation's configuration decides.
        SetHandsetEnabled(false);
        surface = new EngineSurfaceView(this);
        setContentView(surface);
    }

    @Override
    protected void onPause() {
        surface.onPause();
        super.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        isScreenOnAndUnlocked(screenOnAndUnlocked());
        surface.onResume();
    }

    // Only a window that gains the focus tells the library: it resumes the
    // music and, during play, opens the pause pop-up.
    @Override
    public void onWindowFocusChanged(boolean focused) {
        super.onWindowFocusChanged(focused);
        isScreenOnAndUnlocked(screenOnAndUnlocked());
        if (focused) OnWindowsFocusChanged();
    }

    private boolean screenOnAndUnlocked() {
        PowerManager power = (PowerManager) getSystemService(Context.POWER_SERVICE);
        KeyguardManager keyguard = (KeyguardManager) getSystemService(Context.KEYGUARD_SERVICE);
        return power.isInteractive() && !keyguard.isKeyguardLocked();
    }

    private void deliverStartUpData() {
        String version;
        try {
            version = getPackageManager().getPackageInfo(getPackageName(), 0).versionName;
        } catch (PackageManager.NameNotFoundException e) {
            version = "";
        }
        readVersionNumber(version);
        // The device override <storage>/<name>Config.xml is read from here.
        java.io.File storage = getExternalFilesDir(null);
        readSDCardPath(storage != null ? storage.getAbsolutePath() : "");
        readApplicationName("Tintpool");
    }

    // Call-outs of the library, on its GL thread.

    /** Delivers the start-up values through the natives before returning. */
    public static void GetConfigurationDataJni() {
        activity.deliverStartUpData();
    }

    /** The device's language, as a language tag ("fr-FR"). */
    public static String getDeviceLanguageJni() {
        return Locale.getDefault().toLanguageTag();
    }

    /**
     * The application ended (the player left the main menu). The library's
     * state is made once per process, so the process ends with it and the
     * next launch starts afresh from the splash.
     */
    public static void endApplicationJni() {
        activity.runOnUiThread(() -> {
            activity.finishAndRemoveTask();
            android.os.Process.killProcess(android.os.Process.myPid());
        });
    }

    public static void setInt(String key, int value) {
        preferences().edit().putInt(key, value).apply();
    }

    public static int getInt(String key, int defaultValue) {
        return preferences().getInt(key, defaultValue);
    }

    private static SharedPreferences preferences() {
        return activity.getSharedPreferences("tintpool", Context.MODE_PRIVATE);
    }

    // Natives of the library.

    public static native void OnWindowsFocusChanged();
    public static native void isScreenOnAndUnlocked(boolean on);
    /** Ignored: the installation's configuration decides. */
    public static native void SetHandsetEnabled(boolean enabled);
    public static native void readVersionNumber(String text);
    public static native void readSDCardPath(String path);
    public static native void readApplicationName(String name);
}
