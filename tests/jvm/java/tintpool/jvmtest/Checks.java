package tintpool.jvmtest;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/** Checks that keep going, and a verdict at the end. */
final class Checks {
    private final List<String> failures = new ArrayList<>();
    private int count;

    void equal(String what, Object expected, Object actual) {
        ++count;
        if (expected.equals(actual)) return;
        failures.add(what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    void that(String what, boolean condition) {
        ++count;
        if (!condition) failures.add(what);
    }

    void finish() {
        for (String failure : failures) System.out.println("FAILED " + failure);
        System.out.println(count + " checks, " + failures.size() + " failed");
        if (!failures.isEmpty()) throw new AssertionError(failures.size() + " checks failed");
    }

    static byte[] utf8(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }

    static List<String> lines(byte[] utf8) {
        String text = new String(utf8, StandardCharsets.UTF_8);
        return text.isEmpty() ? new ArrayList<>() : Arrays.asList(text.split("\n"));
    }
}
