package tintpool.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game's GL surface view: an OpenGL ES 2 context made by the view, and
 * every renderer entry called on its GL thread. Touches and keys arrive on
 * the UI thread and are queued to the GL thread.
 */
public final class EngineSurfaceView extends GLSurfaceView {
    public EngineSurfaceView(Context context) {
        super(context);
        setEGLContextClientVersion(2);
        setFocusableInTouchMode(true);
        setRenderer(new Renderer() {
            // Called again with a new context after the old one was lost.
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                EngineRenderer.nativeSurfaceCreated(getWidth(), getHeight());
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                EngineRenderer.nativeSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                EngineRenderer.nativeDrawFrame();
            }
        });
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    @Override
    public void onPause() {
        queueEvent(EngineRenderer::nativePause);
        super.onPause();
    }

    @Override
    public void onResume() {
        super.onResume();
        queueEvent(EngineRenderer::nativeResume);
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int action = event.getActionMasked();
        final int[] ids;
        final float[] xs;
        final float[] ys;
        if (action == MotionEvent.ACTION_POINTER_DOWN || action == MotionEvent.ACTION_POINTER_UP) {
            // Only the pointer that went down or up.
            int index = event.getActionIndex();
            ids = new int[] {event.getPointerId(index)};
            xs = new float[] {event.getX(index)};
            ys = new float[] {event.getY(index)};
        } else {
            int count = event.getPointerCount();
            ids = new int[count];
            xs = new float[count];
            ys = new float[count];
            for (int i = 0; i < count; ++i) {
                ids[i] = event.getPointerId(i);
                xs[i] = event.getX(i);
                ys[i] = event.getY(i);
            }
        }
        switch (action) {
        case MotionEvent.ACTION_DOWN:
        case MotionEvent.ACTION_POINTER_DOWN:
            queueEvent(() -> EngineRenderer.nativeTouchesBegan(ids, xs, ys));
            return true;
        case MotionEvent.ACTION_MOVE:
            queueEvent(() -> EngineRenderer.nativeTouchesMoved(ids, xs, ys));
            return true;
        case MotionEvent.ACTION_UP:
        case MotionEvent.ACTION_POINTER_UP:
            queueEvent(() -> EngineRenderer.nativeTouchesEnded(ids, xs, ys));
            return true;
        case MotionEvent.ACTION_CANCEL:
            queueEvent(() -> EngineRenderer.nativeTouchesCancelled(ids, xs, ys));
            return true;
        default:
            return super.onTouchEvent(event);
        }
    }

    // The game handles every key, back and menu included; the natives say
    // so on the GL thread, so the answer here is given at once.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        queueEvent(() -> EngineRenderer.nativeKeyDown(keyCode));
        return true;
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        queueEvent(() -> EngineRenderer.nativeKeyUp(keyCode));
        return true;
    }
}
