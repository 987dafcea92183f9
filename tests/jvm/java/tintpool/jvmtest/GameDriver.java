package tintpool.jvmtest;

/**
 * What a seat's GL view does beside the library (the surface's GL context),
 * and what the end-to-end test reads back. Every method but hasGl runs on
 * the GL thread.
 */
public final class GameDriver {
    private GameDriver() {}

    public static native boolean hasGl();
    public static native boolean createContext(int width, int height);
    public static native void destroyContext();
    /** RGBA of the last frame, top row first; empty without GL. */
    public static native byte[] lastFrame();
    public static native boolean saveScreenshot(String path);

    /** "Splash", "Loading", "MainMenu", "Game", "Pause", "other" or "none". */
    public static native String runningScreen();
    public static native int screenCount();
    /** View pixels of a named button of the running screen, or null. */
    public static native float[] buttonPoint(String name);
    /** View pixels of the middle of a board cell, or null. */
    public static native float[] cellPoint(int column, int row);
    /** Columns and rows of the board, or null. */
    public static native int[] boardSize();
    /** Column and row of the start cell, or null. */
    public static native int[] startCell();
    /** Colour number of a plain playable cell outside the pool, else -1. */
    public static native int cellColour(int column, int row);
    public static native boolean boardInPlay();
    public static native int movesMade();
    public static native boolean musicPlaying();
    public static native String configuredVersion();
    /** The resolution folder chosen, or "" before the start. */
    public static native String resourceFolder();
    /** The language folder's two letters. */
    public static native String languagePrefix();
}
