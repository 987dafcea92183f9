package jox.startupproject;

import java.util.HashMap;
import java.util.Map;
import java.util.concurrent.atomic.AtomicInteger;
import tintpool.jvmtest.CallLog;

/** The start-up activity's side of the bridge: start-up data and stored integers. */
public final class StartUpProject {
    public static final String VERSION = "3.1.4";
    public static final String SD_CARD_PATH = "/sdcard/Android/data/jox.tintpool";
    // Accents and a character beyond the 16-bit range, to cross both ways intact.
    public static final String APPLICATION_NAME = "Tíntpool \u2708 \uD83C\uDFAE";
    /** getInt throws for this key, as a broken store would. */
    public static final String FAILING_KEY = "throws";

    private static final Map<String, Integer> store = new HashMap<>();
    /** Off: the start-up data was given earlier, and the call delivers nothing. */
    public static volatile boolean answersStartUpData = true;

    public static void GetConfigurationDataJni() {
        CallLog.add("GetConfigurationDataJni()");
        if (!answersStartUpData) return;
        readVersionNumber(VERSION);
        readSDCardPath(SD_CARD_PATH);
        readApplicationName(APPLICATION_NAME);
    }

    /** What getDeviceLanguageJni answers, as a device's locale would. */
    public static volatile String deviceLanguage = "en-GB";
    /** How many times the library said it ended. */
    public static final AtomicInteger ends = new AtomicInteger();

    public static String getDeviceLanguageJni() {
        CallLog.add("getDeviceLanguageJni()");
        return deviceLanguage;
    }

    /** A device's host finishes its activity and ends the process; this one counts. */
    public static void endApplicationJni() {
        CallLog.add("endApplicationJni()");
        ends.incrementAndGet();
    }

    public static synchronized void setInt(String key, int value) {
        CallLog.add("setInt(" + key + ", " + value + ")");
        store.put(key, value);
    }

    public static synchronized int getInt(String key, int defaultValue) {
        CallLog.add("getInt(" + key + ", " + defaultValue + ")");
        if (key.equals(FAILING_KEY)) throw new IllegalStateException("store unavailable");
        return store.getOrDefault(key, defaultValue);
    }

    public static native void OnWindowsFocusChanged();
    public static native void isScreenOnAndUnlocked(boolean on);
    public static native void SetHandsetEnabled(boolean enabled);
    public static native void readVersionNumber(String text);
    public static native void readSDCardPath(String path);
    public static native void readApplicationName(String name);
}
