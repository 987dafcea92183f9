package tintpool.jvmtest;

import static tintpool.jvmtest.Checks.utf8;

import java.util.HashMap;
import java.util.List;
import java.util.Map;
import jox.integratedjoxutils.JOXUtil;
import jox.startupproject.StartUpProject;

/**
 * Every call-out of the library reaches its host method with its arguments,
 * callbacks made inside a call-out arrive, and every native entry delivers
 * what it is given. Arguments: the library, the probe library.
 */
public final class HostBridgeTest {
    private static final Checks checks = new Checks();

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        Probe.captureLog();
        startUpData();
        storage();
        hostException();
        ads();
        webView();
        assetFolders();
        lifecycleEntries();
        nativeThread();
        manyCallOuts();
        List<String> log = Checks.lines(Probe.takeLog());
        checks.that("no lookup failed: " + log, log.stream().noneMatch(line -> line.contains("Failed")));
        checks.finish();
    }

    private static Map<String, String> inbox() {
        Map<String, String> values = new HashMap<>();
        for (String line : Checks.lines(Probe.inbox())) {
            int split = line.indexOf('=');
            values.put(line.substring(0, split), line.substring(split + 1));
        }
        return values;
    }

    private static void startUpData() {
        Probe.getConfigurationData();
        checks.equal("start-up data call", List.of("GetConfigurationDataJni()"), CallLog.take());
        Map<String, String> inbox = inbox();
        checks.equal("version number", StartUpProject.VERSION, inbox.get("version"));
        checks.equal("storage path", StartUpProject.SD_CARD_PATH, inbox.get("sdcard"));
        checks.equal("application name", StartUpProject.APPLICATION_NAME, inbox.get("name"));
    }

    private static void storage() {
        Probe.setInteger(utf8("level"), 7);
        checks.equal("stored value", 7, Probe.getInteger(utf8("level"), 5));
        checks.equal("value never stored", 5, Probe.getInteger(utf8("never"), 5));
        Probe.setInteger(utf8("clé-\uD83C\uDFAF"), 3);
        checks.equal("non-ASCII key read back", 3, Probe.getInteger(utf8("clé-\uD83C\uDFAF"), 0));
        Probe.setInteger(new byte[] {'f', (byte) 0xFF, 'o'}, 1);
        Probe.setInteger(null, 2);
        checks.equal("storage calls", List.of(
            "setInt(level, 7)", "getInt(level, 5)", "getInt(never, 5)",
            "setInt(clé-\uD83C\uDFAF, 3)", "getInt(clé-\uD83C\uDFAF, 0)",
            "setInt(f\uFFFDo, 1)", "setInt(, 2)"), CallLog.take());
    }

    private static void hostException() {
        Probe.captureLog();
        checks.equal("0 when the host throws", 0,
            Probe.getInteger(utf8(StartUpProject.FAILING_KEY), 9));
        checks.equal("call after the exception", 7, Probe.getInteger(utf8("level"), 5));
        checks.equal("both calls reached the host",
            List.of("getInt(throws, 9)", "getInt(level, 5)"), CallLog.take());
        checks.that("exception logged",
            Checks.lines(Probe.takeLog()).contains("libJoxAndroidJniHelper: Java exception in getInt"));
    }

    private static void ads() {
        Probe.initAds(1);
        Probe.showBannerAds(10, 20, 320, 50, utf8("0123456789abcdef"));
        Probe.setAdsPosition(-1, 2, 3, 4);
        Probe.setAdsVisibility(true);
        Probe.setAdsVisibility(false);
        Probe.showInterstitialAds();
        Probe.removeAds();
        Probe.disableAds();
        checks.equal("ad calls", List.of(
            "initAdsJni(1)", "showBannerAdsJni(10, 20, 320, 50, 0123456789abcdef)",
            "SetAdsPositionJni(-1, 2, 3, 4)", "SetAdsVisibilityJni(true)", "SetAdsVisibilityJni(false)",
            "showInterstitialAdsJni()", "removeAdsJni()", "disableAdsJni()"), CallLog.take());
    }

    private static void webView() {
        // The host throws: the library logs it, and nothing reaches its caller.
        Probe.captureLog();
        Probe.scrollWebView(1);
        checks.equal("exception in a void call logged",
            List.of("JniMethodLookup: Java exception in scrollWebView"), Checks.lines(Probe.takeLog()));
        checks.equal("scroll without a web view", List.of("scrollWebView(1)"), CallLog.take());

        String page = "file:///android_asset/Resource1280x720/Localization/Text/EN/help.html";
        Probe.initWebView(5, 6, 700, 400, utf8(page));
        checks.equal("ready reported inside the call", "1", inbox().get("helpInitialized"));
        Probe.scrollWebView(1);
        Probe.scrollWebView(2);
        Probe.removeWebView();
        checks.equal("web view calls", List.of(
            "initWebView(5, 6, 700, 400, " + page + ")", "scrollWebView(1)", "scrollWebView(2)",
            "removeWebView()"), CallLog.take());
    }

    private static void assetFolders() {
        Probe.captureLog();
        Probe.initJoxUtils();
        checks.equal("asset folder call", List.of("initJoxUtilsJni()"), CallLog.take());
        checks.equal("resolution folders kept in order", "Resource1280x720,Resources-old,Resource1024x768",
            inbox().get("folders"));
        List<String> log = Checks.lines(Probe.takeLog());
        checks.equal("folder log", List.of(
            "JOXTargetResolve: Eneter here string count = " + JOXUtil.ASSET_FOLDERS.length,
            "JOXTargetResolve: Asset Folders 0 =  Resource1280x720",
            "JOXTargetResolve: Asset Folders 2 =  Resources-old",
            "JOXTargetResolve: Asset Folders 5 =  Resource1024x768"), log);
    }

    private static void lifecycleEntries() {
        StartUpProject.OnWindowsFocusChanged();
        StartUpProject.OnWindowsFocusChanged();
        StartUpProject.isScreenOnAndUnlocked(true);
        Map<String, String> before = inbox();
        checks.equal("focus changes", "2", before.get("focusChanges"));
        checks.equal("screen on and unlocked", "true", before.get("screenOn"));
        StartUpProject.SetHandsetEnabled(true);
        checks.equal("handset switch ignored", before, inbox());
        StartUpProject.isScreenOnAndUnlocked(false);
        checks.equal("screen locked", "false", inbox().get("screenOn"));
    }

    // The checker warns of a native frame over its local reference capacity,
    // which the test's runner counts as a failure.
    private static void manyCallOuts() {
        Probe.manyCallOuts(200);
        List<String> calls = CallLog.take();
        checks.equal("every call-out made", 600, calls.size());
        checks.equal("last banner", "showBannerAdsJni(0, 0, 320, 50, 0123456789abcdef)", calls.get(599));
    }

    // A thread the VM does not know is attached for the call, finds the host
    // class although its class loader cannot, gets the host's callbacks, and is
    // detached when it ends.
    private static void nativeThread() {
        Probe.getConfigurationDataOnNewThread();
        checks.equal("call from a native thread", List.of("GetConfigurationDataJni()"), CallLog.take());
        Thread caller = CallLog.lastThread();
        checks.that("host ran on the native thread", caller != Thread.currentThread());
        checks.that("native thread detached when it ended", !caller.isAlive());
        checks.equal("callbacks on the native thread", StartUpProject.APPLICATION_NAME, inbox().get("name"));
    }
}
