package tintpool.engine;

/**
 * The application package's files as a host reads them, handed to the
 * library with EngineRenderer.nativeSetAssets before the first surface.
 * Names are relative to the package's asset root, "/"-separated. The library
 * calls these on its rendering thread.
 */
public interface EngineAssets {
    /** Bytes in the file, or -1 when there is none of that name. */
    long size(String name);

    /** The whole file, or null when there is none of that name. */
    byte[] read(String name);

    /** The names directly inside a folder ("" is the root), or null. */
    String[] list(String folder);
}
