package jox.integratedjoxutils;

import android.content.res.AssetManager;
import java.io.IOException;

/** Lists the application's top-level asset folders for the library. */
public final class JOXUtil {
    private static AssetManager assets;

    public static void init(AssetManager manager) {
        assets = manager;
    }

    /** Call-out, on the GL thread: delivers the folder names before returning. */
    public static void initJoxUtilsJni() {
        String[] names;
        try {
            names = assets.list("");
        } catch (IOException e) {
            names = new String[0];
        }
        nativeGetAssetFolders(names);
    }

    public static native void nativeGetAssetFolders(String[] names);
}
