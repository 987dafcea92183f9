package tintpool.jvmtest;

import java.util.concurrent.Callable;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.function.BooleanSupplier;
import tintpool.engine.EngineRenderer;

/**
 * The rendering thread of a GL surface view: one Java thread on which the
 * surface is made, frames are drawn and the view's queued touch and key
 * events run, in order.
 */
final class GlThread implements AutoCloseable {
    private final ExecutorService thread = Executors.newSingleThreadExecutor(task -> new Thread(task, "GLThread"));

    /** Runs on the GL thread and waits for it. */
    <T> T call(Callable<T> task) {
        try {
            return thread.submit(task).get();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException(e);
        } catch (ExecutionException e) {
            throw new IllegalStateException(e.getCause());
        }
    }

    void run(Runnable task) {
        call(() -> {
            task.run();
            return null;
        });
    }

    /** Queued, as a view's queueEvent; the caller goes on at once. */
    Future<?> post(Runnable task) {
        return thread.submit(task);
    }

    void frames(int count) {
        run(() -> {
            for (int i = 0; i < count; ++i) EngineRenderer.nativeDrawFrame();
        });
    }

    /** Frames drawn until the condition holds (0 if it held at once), or -1 after the limit. */
    int framesUntil(BooleanSupplier condition, int limit) {
        return call(() -> {
            for (int frame = 0; frame <= limit; ++frame) {
                if (condition.getAsBoolean()) return frame;
                if (frame < limit) EngineRenderer.nativeDrawFrame();
            }
            return -1;
        });
    }

    @Override
    public void close() {
        thread.shutdown();
    }
}
