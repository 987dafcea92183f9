package tintpool.jvmtest;

import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Paths;
import java.util.Arrays;

/**
 * Runs a test class the way Android runs an application: the host classes and
 * the native library belong to the application's own class loader, which a
 * native thread attached to the VM does not see.
 * Arguments: class directory, test class name, then the test's own arguments.
 */
public final class Launch {
    public static void main(String[] args) throws Throwable {
        URL classes = Paths.get(args[0]).toUri().toURL();
        try (URLClassLoader application =
                new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
            Class<?> test = application.loadClass(args[1]);
            test.getMethod("main", String[].class)
                .invoke(null, (Object) Arrays.copyOfRange(args, 2, args.length));
        } catch (InvocationTargetException e) {
            throw e.getCause();
        }
    }
}
