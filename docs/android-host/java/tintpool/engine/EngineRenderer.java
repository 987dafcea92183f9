package tintpool.engine;

/**
 * The engine's renderer entries, called by the host's GL surface view on its
 * rendering thread. Touches carry pointer ids and view pixels (origin top
 * left); keys carry Android key codes, and every key is reported handled.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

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
