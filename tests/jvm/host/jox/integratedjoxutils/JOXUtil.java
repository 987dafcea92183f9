package jox.integratedjoxutils;

import tintpool.jvmtest.CallLog;

/** Lists the application's top-level asset folders. */
public final class JOXUtil {
    public static final String[] ASSET_FOLDERS = {
        "Resource1280x720", "Audio", "Resources-old", null, "resource800", "Resource1024x768",
    };

    /** What the listing answers; a test of the whole game lists its asset root. */
    public static volatile String[] assetFolders = ASSET_FOLDERS;

    public static void initJoxUtilsJni() {
        CallLog.add("initJoxUtilsJni()");
        nativeGetAssetFolders(assetFolders);
    }

    public static native void nativeGetAssetFolders(String[] names);
}
