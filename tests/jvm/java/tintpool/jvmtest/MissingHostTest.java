package tintpool.jvmtest;

import static tintpool.jvmtest.Checks.utf8;

import java.util.List;

/**
 * Run without the start-up activity class: every call to it is logged and
 * skipped, an integer fetch yields 0, the other host classes still
 * answer. Arguments: the library, the probe library.
 */
public final class MissingHostTest {
    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        Checks checks = new Checks();
        Probe.captureLog();
        String failure = "libJoxAndroidJniHelper: Failed to find class of jox/startupproject/StartUpProject";

        checks.equal("integer 0 without the host", 0, Probe.getInteger(utf8("level"), 5));
        Probe.setInteger(utf8("level"), 7);
        Probe.getConfigurationData();
        Probe.getConfigurationDataOnNewThread();
        checks.equal("every call logged", List.of(failure, failure, failure, failure),
            Checks.lines(Probe.takeLog()));
        checks.equal("no start-up data delivered", "", inboxValue("version"));

        Probe.initAds(0);
        checks.equal("other host classes answer", List.of("initAdsJni(0)"), CallLog.take());
        checks.finish();
    }

    private static String inboxValue(String name) {
        for (String line : Checks.lines(Probe.inbox())) {
            if (line.startsWith(name + "=")) return line.substring(name.length() + 1);
        }
        return null;
    }
}
