package tintpool.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import jox.integratedjoxutils.JOXUtil;
import jox.startupproject.StartUpProject;
import tintpool.engine.EngineAssets;
import tintpool.engine.EngineRenderer;

/**
 * A host that gets everything wrong: entries before the start and after the
 * end, surfaces of no size, touches without arrays, with arrays of different
 * lengths or at coordinates that are no numbers, frames drawn from threads
 * other than the GL thread (also while it draws), the asset access given as
 * null or too late. Each kind logs one line however often it comes, and the
 * game goes on: touches and keys passed from the main thread still play it,
 * up to the end.
 * Arguments: the library, the probe library, the driver library, the asset
 * root, the output folder.
 */
public final class HostileHostTest {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;
    private static final int KEY_BACK = 4;
    private static final Checks checks = new Checks();

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[2]);
        Path output = Paths.get(args[4]);
        Files.createDirectories(output);
        Probe.captureLog();
        ZipAssets packaged = new ZipAssets(ZipAssets.pack(List.of(Paths.get(args[3])), output.resolve("package.zip")));
        JOXUtil.assetFolders = packaged.folders();
        StartUpProject.answersStartUpData = false;
        StartUpProject.readSDCardPath(output.resolve("device").toString());
        StartUpProject.isScreenOnAndUnlocked(true);

        try (GlThread gl = new GlThread()) {
            beforeTheStart(gl, packaged);
            startWithoutASize(gl);
            badTouches(gl);
            framesFromOtherThreads(gl);
            checks.equal("late asset access", List.of("asset access given after the first surface"),
                refusals(() -> EngineRenderer.nativeSetAssets(packaged)));
            playFromTheMainThread(gl);
            afterTheEnd(gl);
        }
        checks.finish();
    }

    // Every entry before a surface, some twice: one line for them all, and
    // one for each kind of bad asset access.
    private static void beforeTheStart(GlThread gl, EngineAssets packaged) {
        List<String> lines = refusals(() -> {
            EngineRenderer.nativeDrawFrame();
            EngineRenderer.nativeDrawFrame();
            EngineRenderer.nativePause();
            EngineRenderer.nativeResume();
            EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
            touch(new int[] {0}, new float[] {10}, new float[] {10});
            checks.that("a key before the start is handled", EngineRenderer.nativeKeyDown(KEY_BACK));
            EngineRenderer.nativeSetAssets(null);
            EngineRenderer.nativeSetAssets(null);
            EngineRenderer.nativeSetAssetManager(new Object());
        });
        checks.equal("before the start", List.of(
            "a rendering entry before the first surface",
            "asset access given as null",
            "the NDK's asset manager asked of a build without one"), lines);
        // The real access after all, still before the first surface.
        EngineRenderer.nativeSetAssets(packaged);
        checks.equal("no screen yet", "none", gl.call(GameDriver::runningScreen));
    }

    // Negative and zero sizes start nothing and log once; the first real
    // size starts the game.
    private static void startWithoutASize(GlThread gl) {
        List<String> lines = refusals(() -> gl.run(() -> {
            checks.that("GL context made", GameDriver.createContext(WIDTH, HEIGHT));
            EngineRenderer.nativeSurfaceCreated(-5, 0);
            EngineRenderer.nativeDrawFrame();
            EngineRenderer.nativeSurfaceChanged(0, 0);
            EngineRenderer.nativeSurfaceChanged(WIDTH, -1);
        }));
        checks.equal("sizes", List.of("a surface of no size"), lines);
        checks.equal("nothing started", "none", gl.call(GameDriver::runningScreen));
        gl.run(() -> EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT));
        checks.that("splash after the first size", gl.framesUntil(() -> GameDriver.runningScreen().equals("Splash"), 2) >= 0);
    }

    private static void badTouches(GlThread gl) {
        float nan = Float.NaN;
        float infinite = Float.POSITIVE_INFINITY;
        List<String> lines = refusals(() -> {
            for (int round = 0; round < 2; ++round) {
                touch(null, new float[] {1}, new float[] {1});
                touch(new int[] {0}, null, new float[] {1});
                touch(new int[] {0, 1}, new float[] {1}, new float[] {1, 2});
                touch(new int[] {0}, new float[] {nan}, new float[] {1});
                touch(new int[] {0, 1}, new float[] {1, 2}, new float[] {3, infinite});
                touch(new int[0], new float[0], new float[0]);
            }
            gl.frames(2);
        });
        checks.equal("touches", List.of(
            "a touch entry without one of its arrays",
            "a touch entry with arrays of different lengths",
            "a touch at a coordinate that is no number"), lines);
        checks.equal("still the splash", "Splash", gl.call(GameDriver::runningScreen));
    }

    // Two threads besides the GL thread draw while it does: refused, one
    // line, and the GL thread's frames go on.
    private static void framesFromOtherThreads(GlThread gl) throws InterruptedException {
        List<String> lines = refusals(() -> {
            CountDownLatch start = new CountDownLatch(1);
            List<Thread> intruders = new ArrayList<>();
            for (int t = 0; t < 2; ++t) {
                Thread intruder = new Thread(() -> {
                    awaitQuietly(start);
                    for (int i = 0; i < 100; ++i) {
                        EngineRenderer.nativeDrawFrame();
                        EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
                        EngineRenderer.nativePause();
                    }
                });
                intruder.start();
                intruders.add(intruder);
            }
            start.countDown();
            gl.frames(100);
            for (Thread intruder : intruders) joinQuietly(intruder);
        });
        checks.equal("other threads", List.of("a rendering entry off the rendering thread"), lines);
        checks.that("the game goes on", !gl.call(GameDriver::runningScreen).equals("none"));
    }

    // The view's touches and keys, passed on the main thread without being
    // queued to the GL thread, reach the game at its next frame: to the
    // board, to the pause pop-up, back to the main menu and out.
    private static void playFromTheMainThread(GlThread gl) {
        checks.that("main menu", gl.framesUntil(() -> GameDriver.runningScreen().equals("MainMenu"), 600) >= 0);
        gl.frames(30);
        List<String> lines = refusals(() -> {
            tap(gl.call(() -> GameDriver.buttonPoint("btnplay")));
            checks.that("board in play", gl.framesUntil(GameDriver::boardInPlay, 600) >= 0);
            key(KEY_BACK);
            checks.that("pause pop-up", gl.framesUntil(() -> GameDriver.runningScreen().equals("Pause"), 10) >= 0);
            gl.frames(90);
            tap(gl.call(() -> GameDriver.buttonPoint("btnmainmenu")));
            checks.that("main menu again", gl.framesUntil(() -> GameDriver.runningScreen().equals("MainMenu"), 300) >= 0);
            gl.frames(30);
            int ends = StartUpProject.ends.get();
            key(KEY_BACK);
            checks.that("the end", gl.framesUntil(() -> StartUpProject.ends.get() > ends, 10) >= 0);
        });
        checks.equal("played from the main thread", List.of(), lines);
    }

    // Every entry after the end: one line, nothing drawn, and a new surface
    // asks the host again to end the process.
    private static void afterTheEnd(GlThread gl) {
        int ends = StartUpProject.ends.get();
        List<String> lines = refusals(() -> {
            gl.frames(3);
            touch(new int[] {0}, new float[] {10}, new float[] {10});
            checks.that("a key after the end is handled", EngineRenderer.nativeKeyUp(KEY_BACK));
            gl.run(() -> {
                EngineRenderer.nativePause();
                EngineRenderer.nativeResume();
                EngineRenderer.nativeSurfaceCreated(WIDTH, HEIGHT);
                EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
            });
            gl.frames(3);
        });
        checks.equal("after the end", List.of("an entry after the application ended"), lines);
        checks.equal("asked again by the new surface", ends + 1, StartUpProject.ends.get());
        checks.equal("no screen", "none", gl.call(GameDriver::runningScreen));
    }

    private static void touch(int[] ids, float[] xs, float[] ys) {
        EngineRenderer.nativeTouchesBegan(ids, xs, ys);
        EngineRenderer.nativeTouchesEnded(ids, xs, ys);
    }

    private static void tap(float[] point) {
        checks.that("a place to touch", point != null);
        if (point != null) touch(new int[] {0}, new float[] {point[0]}, new float[] {point[1]});
    }

    private static void key(int code) {
        checks.that("key handled", EngineRenderer.nativeKeyDown(code) && EngineRenderer.nativeKeyUp(code));
    }

    // What the library refused while the task ran: the text of each line
    // that says so, without its tail.
    private static List<String> refusals(ThrowingTask task) {
        Probe.takeLog();
        try {
            task.run();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException(e);
        }
        List<String> refused = new ArrayList<>();
        for (String line : Checks.lines(Probe.takeLog())) {
            int tail = line.indexOf("; ignored (logged once)");
            if (line.startsWith("HostCalls: ") && tail > 0) refused.add(line.substring("HostCalls: ".length(), tail));
        }
        return refused;
    }

    private interface ThrowingTask {
        void run() throws InterruptedException;
    }

    private static void awaitQuietly(CountDownLatch latch) {
        try {
            latch.await();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private static void joinQuietly(Thread thread) {
        try {
            thread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
