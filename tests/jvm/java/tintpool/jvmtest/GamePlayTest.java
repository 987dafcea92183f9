package tintpool.jvmtest;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import jox.integratedads.JoxIntegratedAds;
import jox.integratedjoxutils.JOXUtil;
import jox.startupproject.StartUpProject;
import tintpool.engine.EngineRenderer;

/**
 * The game played as an Android host runs it: the activity's UI thread (this
 * test's main thread) gives the start-up values and the focus changes, a GL
 * thread of its own makes the surface, draws the frames and passes the
 * view's touches and keys. The assets are packed into a zip file, as the
 * application package holds them, and served from it. Modes: "touch" and
 * "handset" play from the splash to moves on the board, pause, resume and
 * lose the GL context (the handset's host, on a French device, reads the
 * view's size too early: its first surface has none); "ads-answered" and
 * "ads-silent" start with advertisements on and a host that reports the
 * interstitial closed, or never answers, and then leave the main menu by the
 * back key, which ends the application.
 * Arguments: the library, the probe library (unused), the driver library,
 * the asset root, the output folder, the mode, then extra asset folders.
 */
public final class GamePlayTest {
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;
    private static final String EARLY_VERSION = "2.7.1-seat";
    // Android key codes of the handset's directions and select, as the
    // sample key map names them.
    private static final int KEY_DOWN = 20;
    private static final int KEY_RIGHT = 22;
    private static final int KEY_SELECT = 23;
    private static final int KEY_BACK = 4;
    private static final int SPLASH_FRAMES = 3 * 60;
    private static final int AD_TIMEOUT_FRAMES = 10 * 60;

    private static final Checks checks = new Checks();
    private static Path output;
    private static boolean pixels;

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        System.load(args[2]);
        String assets = args[3];
        output = Paths.get(args[4]);
        Files.createDirectories(output);
        String mode = args[5];
        List<Path> folders = new ArrayList<>();
        folders.add(Paths.get(assets));
        for (String extra : Arrays.asList(args).subList(6, args.length)) folders.add(Paths.get(extra));
        ZipAssets packaged = new ZipAssets(ZipAssets.pack(folders, output.resolve("package.zip")));
        // As the activity does on creation, before its surface.
        EngineRenderer.nativeSetAssets(packaged);
        JOXUtil.assetFolders = packaged.folders();
        boolean handset = mode.equals("handset");
        if (handset) StartUpProject.deviceLanguage = "fr-FR";

        // The activity is created before its surface: its values come first,
        // and the start-up data call then has nothing more to give.
        StartUpProject.answersStartUpData = false;
        StartUpProject.readVersionNumber(EARLY_VERSION);
        StartUpProject.readSDCardPath(output.resolve("device").toString());
        StartUpProject.readApplicationName("Tintpool");
        StartUpProject.isScreenOnAndUnlocked(true);

        try (GlThread gl = new GlThread()) {
            pixels = GameDriver.hasGl();
            if (handset) {
                surfaceWithoutSize(gl);
            } else {
                surfaceCreated(gl);
            }
            checks.equal("version given before the surface", EARLY_VERSION, gl.call(GameDriver::configuredVersion));
            checks.that("splash first", gl.framesUntil(() -> screen().equals("Splash"), 2) >= 0);
            shot(gl, "splash");
            switch (mode) {
            case "touch": play(gl, false); break;
            case "handset": play(gl, true); break;
            case "ads-answered": advertisement(gl, true); break;
            case "ads-silent": advertisement(gl, false); break;
            default: throw new IllegalArgumentException("mode " + mode);
            }
        }
        if (!pixels) System.out.println("no OpenGL ES backend in this build: pixels not checked");
        checks.finish();
    }


    private static String screen() {
        return GameDriver.runningScreen();
    }

    private static void surfaceCreated(GlThread gl) {
        gl.run(() -> {
            if (pixels) checks.that("GL context made", GameDriver.createContext(WIDTH, HEIGHT));
            EngineRenderer.nativeSurfaceCreated(WIDTH, HEIGHT);
            EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
        });
    }

    // The view's size read before layout: 0 x 0, then the real one.
    private static void surfaceWithoutSize(GlThread gl) {
        gl.run(() -> {
            if (pixels) checks.that("GL context made", GameDriver.createContext(WIDTH, HEIGHT));
            EngineRenderer.nativeSurfaceCreated(0, 0);
        });
        gl.frames(3);
        checks.equal("nothing started without a size", "none", gl.call(GamePlayTest::screen));
        gl.run(() -> EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT));
        checks.equal("the folder of the real size", "Resource1280x720", gl.call(GameDriver::resourceFolder));
        checks.equal("the device's language", "FR", gl.call(GameDriver::languagePrefix));
    }

    // Back on the main menu ends the application: the host is told once, and
    // asked again by a surface that comes after it; nothing is drawn.
    private static void leaveByBack(GlThread gl) {
        int before = StartUpProject.ends.get();
        key(gl, KEY_BACK);
        checks.equal("the host told of the end", before + 1, StartUpProject.ends.get());
        gl.frames(10);
        checks.equal("told once", before + 1, StartUpProject.ends.get());
        checks.equal("no screen after the end", "none", gl.call(GamePlayTest::screen));
        gl.run(() -> {
            EngineRenderer.nativeSurfaceCreated(WIDTH, HEIGHT);
            EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
        });
        gl.frames(10);
        checks.equal("a surface after the end asks again", before + 2, StartUpProject.ends.get());
        checks.equal("still no screen", "none", gl.call(GamePlayTest::screen));
    }

    private static void toMainMenu(GlThread gl, int limit) {
        checks.that("loading screen", gl.framesUntil(() -> screen().equals("Loading"), limit) >= 0);
        checks.that("main menu", gl.framesUntil(() -> screen().equals("MainMenu"), 200) >= 0);
        gl.frames(30);
        byte[] menu = shot(gl, "mainmenu");
        if (pixels) checks.that("main menu drawn", varied(menu));
    }

    private static void play(GlThread gl, boolean handset) {
        toMainMenu(gl, SPLASH_FRAMES + 10);
        if (handset) {
            // Play has the focus first.
            key(gl, KEY_SELECT);
        } else {
            tap(gl, gl.call(() -> GameDriver.buttonPoint("btnplay")));
        }
        int toPlay = gl.framesUntil(GameDriver::boardInPlay, 600);
        checks.that("board in play (" + toPlay + " frames)", toPlay >= 0);
        // The dealt board, before any move changes it.
        byte[] dealt = shot(gl, "board-dealt");
        if (pixels) boardColours(gl, dealt);
        if (handset) {
            // Down to orange, select; right to blue, select: colours unlike
            // the region's make a move, and at most one is the region's.
            for (int code : new int[] {KEY_DOWN, KEY_SELECT, KEY_RIGHT, KEY_SELECT}) {
                key(gl, code);
                gl.frames(60);
            }
        } else {
            // The start cell's neighbours and one further.
            int[] start = gl.call(GameDriver::startCell);
            for (int[] step : new int[][] {{1, 0}, {0, 1}, {2, 0}}) {
                float[] point = gl.call(() -> GameDriver.cellPoint(start[0] + step[0], start[1] + step[1]));
                tap(gl, point);
                gl.frames(90);
            }
        }
        checks.that("moves made on the board", gl.call(GameDriver::movesMade) >= 1);
        gl.frames(120);
        shot(gl, "board-played");

        pauseAndResume(gl);
        contextLost(gl);
        // Android's back key closes the pause pop-up, on its press.
        key(gl, KEY_BACK);
        checks.equal("back to the game", "Game", gl.call(GamePlayTest::screen));
        checks.equal("pop-up gone", 1, gl.call(GameDriver::screenCount));
    }

    private static void tap(GlThread gl, float[] point) {
        checks.that("a place to touch", point != null);
        if (point == null) return;
        int[] ids = {0};
        float[] xs = {point[0]};
        float[] ys = {point[1]};
        // Queued from the view's touch handler, run on the GL thread.
        gl.post(() -> {
            EngineRenderer.nativeTouchesBegan(ids, xs, ys);
            EngineRenderer.nativeTouchesEnded(ids, xs, ys);
        });
    }

    private static void key(GlThread gl, int code) {
        boolean[] handled = gl.call(() -> new boolean[] {
            EngineRenderer.nativeKeyDown(code), EngineRenderer.nativeKeyUp(code)});
        checks.that("key " + code + " handled", handled[0] && handled[1]);
        gl.frames(5);
    }

    // The activity pauses and resumes, then its window regains the focus:
    // the pause pop-up, and the music back on as the screen is on.
    private static void pauseAndResume(GlThread gl) {
        gl.run(EngineRenderer::nativePause);
        gl.frames(5);
        checks.that("music paused", !gl.call(GameDriver::musicPlaying));
        checks.equal("no pop-up while paused", "Game", gl.call(GamePlayTest::screen));
        gl.run(EngineRenderer::nativeResume);
        StartUpProject.OnWindowsFocusChanged();
        checks.that("pause pop-up after the focus change",
            gl.framesUntil(() -> screen().equals("Pause"), 10) >= 0);
        checks.that("music resumed", gl.call(GameDriver::musicPlaying));
        checks.equal("pop-up over the game", 2, gl.call(GameDriver::screenCount));
        // The buttons slide in.
        gl.frames(90);
    }

    // The context goes (the activity went to the background and came back):
    // a new one, a second surface, and the same screen drawn the same.
    private static void contextLost(GlThread gl) {
        byte[] before = shot(gl, "before-context-loss");
        gl.run(() -> {
            if (pixels) {
                GameDriver.destroyContext();
                checks.that("new GL context made", GameDriver.createContext(WIDTH, HEIGHT));
            }
            EngineRenderer.nativeSurfaceCreated(WIDTH, HEIGHT);
            EngineRenderer.nativeSurfaceChanged(WIDTH, HEIGHT);
        });
        // A whole period of the handset's hover pulse (0.4 s) brings the
        // picture back to where it was.
        gl.frames(24);
        byte[] after = shot(gl, "after-context-loss");
        checks.equal("same screen after the context loss", "Pause", gl.call(GamePlayTest::screen));
        checks.equal("same stack after the context loss", 2, gl.call(GameDriver::screenCount));
        if (!pixels) return;
        checks.that("a picture before the loss", varied(before));
        checks.equal("picture size", before.length, after.length);
        int differing = 0;
        for (int i = 0; i + 3 < Math.min(before.length, after.length); i += 4) {
            if (distance(before, i, after, i) > 8) ++differing;
        }
        checks.that("the same picture after the context loss (" + differing + " pixels differ)",
            differing <= before.length / 4 / 1000);
    }

    // Start-up with advertisements on: the splash asks for the interstitial
    // and goes on when the host reports it closed, or on its own after the
    // time-out; an answer after that changes nothing.
    private static void advertisement(GlThread gl, boolean answered) {
        CallLog.take();
        int toRequest = gl.framesUntil(() -> CallLog.take().contains("showInterstitialAdsJni()"), SPLASH_FRAMES + 10);
        checks.that("interstitial asked for after the splash time", toRequest >= SPLASH_FRAMES - 2);
        if (answered) {
            // From the UI thread, where the ad SDK reports.
            JoxIntegratedAds.OnInterstitialAdsClosed();
            int toLoading = gl.framesUntil(() -> screen().equals("Loading"), 10);
            checks.that("loading soon after the answer (" + toLoading + " frames)", toLoading >= 0 && toLoading <= 3);
            toMainMenu(gl, 0);
        } else {
            int toLoading = gl.framesUntil(() -> screen().equals("Loading"), AD_TIMEOUT_FRAMES + 10);
            checks.that("loading after the time-out (" + toLoading + " frames)",
                toLoading >= AD_TIMEOUT_FRAMES - 2);
            toMainMenu(gl, 0);
        }
        JoxIntegratedAds.OnInterstitialAdsFailed();
        gl.frames(10);
        checks.equal("a late answer leaves the main menu", "MainMenu", gl.call(GamePlayTest::screen));
        checks.equal("one screen", 1, gl.call(GameDriver::screenCount));
        leaveByBack(gl);
    }

    // The last frame, saved as PNG in the output folder; empty without GL.
    private static byte[] shot(GlThread gl, String name) {
        if (!pixels) return new byte[0];
        String path = output.resolve(name + ".png").toString();
        checks.that("screenshot " + name, gl.call(() -> GameDriver.saveScreenshot(path)));
        return gl.call(GameDriver::lastFrame);
    }

    // Every plain cell shows its colour: cells of one colour look
    // alike, cells of different colours do not, and several colours show.
    private static void boardColours(GlThread gl, byte[] frame) {
        Map<Integer, int[]> sample = new HashMap<>();  // colour -> offset of one of its cells
        int[] size = gl.call(GameDriver::boardSize);
        // Between the middle and the corner, clear of the cell's symbol.
        float quarter = (gl.call(() -> GameDriver.cellPoint(1, 0))[0] - gl.call(() -> GameDriver.cellPoint(0, 0))[0]) / 4;
        int mismatched = 0;
        for (int row = 0; row < size[1]; ++row) {
            for (int column = 0; column < size[0]; ++column) {
                int c = column;
                int r = row;
                int colour = gl.call(() -> GameDriver.cellColour(c, r));
                if (colour < 0) continue;
                float[] middle = gl.call(() -> GameDriver.cellPoint(c, r));
                int offset = offset(new float[] {middle[0] - quarter, middle[1] - quarter});
                int[] first = sample.putIfAbsent(colour, new int[] {offset});
                if (first != null && distance(frame, first[0], frame, offset) > 48) ++mismatched;
            }
        }
        checks.that("several colours on the board (" + sample.keySet() + ")", sample.size() >= 3);
        checks.equal("cells of one colour alike", 0, mismatched);
        List<int[]> colours = new ArrayList<>(sample.values());
        for (int i = 0; i < colours.size(); ++i) {
            for (int j = i + 1; j < colours.size(); ++j) {
                checks.that("colours apart", distance(frame, colours.get(i)[0], frame, colours.get(j)[0]) > 48);
            }
        }
    }

    // Byte offset of a view point in a frame stored top row first.
    private static int offset(float[] point) {
        int x = Math.max(0, Math.min(WIDTH - 1, Math.round(point[0])));
        int y = Math.max(0, Math.min(HEIGHT - 1, Math.round(point[1])));
        return (y * WIDTH + x) * 4;
    }

    private static int distance(byte[] a, int i, byte[] b, int j) {
        int sum = 0;
        for (int k = 0; k < 3; ++k) sum += Math.abs((a[i + k] & 0xFF) - (b[j + k] & 0xFF));
        return sum;
    }

    // Not one flat colour: a picture was drawn.
    private static boolean varied(byte[] frame) {
        for (int i = 4; i + 3 < frame.length; i += 4 * 97) {
            if (distance(frame, 0, frame, i) > 48) return true;
        }
        return false;
    }
}
