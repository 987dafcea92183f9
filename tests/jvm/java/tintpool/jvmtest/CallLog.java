package tintpool.jvmtest;

import java.util.ArrayList;
import java.util.List;

/** What the host classes were asked to do, in order, and on which thread. */
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();
    private static Thread lastThread;

    public static synchronized void add(String call) {
        calls.add(call);
        lastThread = Thread.currentThread();
    }

    /** The calls since the last take. */
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static synchronized Thread lastThread() {
        return lastThread;
    }
}
