package tintpool.engine;

/**
 * The engine's entries. The package's files are handed over first, on any
 * thread, before the first surface: the Java AssetManager for the library's
 * NDK reader (nativeSetAssetManager, the seat's way), or an EngineAssets of
 * the host's own (nativeSetAssets). The surface, frame and lifecycle entries
 * are called by the host's GL surface view on its rendering thread; touches
 * and keys may come from any thread. Touches carry pointer ids and view
 * pixels (origin top left); keys carry Android key codes, and every key is
 * reported handled.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeSetAssets(EngineAssets assets);
    /** An android.content.res.AssetManager; only a build for Android reads it. */
    public static native void nativeSetAssetManager(Object assetManager);

    public static native void nativeSurfaceCreated(int width, int height);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeTouchesBegan(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesEnded(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancelled(int[] ids, float[] xs, float[] ys);
    public static native boolean nativeKeyDown(int keyCode);
    public static native boolean nativeKeyUp(int keyCode);
}
