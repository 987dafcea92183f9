#pragma once

// What the host's GL view calls as its surface comes and goes, for each
// frame, and for the player's touches and keys.
//
// The surface, frame and lifecycle entries run on the rendering thread only:
// the thread of the first surface, for as long as it lives (a GL view made
// again brings a thread of its own). Called from any other thread, or from
// inside another entry, they do nothing and log it once. Touches and keys
// may come from any thread: they wait in the host inbox for the next frame.
//
// Bad calls (sizes of 0 or less, touches with mismatched arrays or at
// coordinates that are no numbers, any entry before the start or after the
// end) do nothing and are logged once per kind.

// The surface was made, width x height pixels. The first one with a size
// creates the application and runs its start-up; later (the GL context was
// lost and made again) it only rebuilds the drawing state, on the same
// screen. After the end it asks the host again to end the process.
void RendererInitialised(int width, int height);
// The surface took a new size; the first size of a surface made without
// one starts the application.
void RendererSurfaceChanged(int width, int height);
// Runs one frame, with the touches and keys that came since the last, and
// draws it into the current context. When the application ends there, the
// host is told (endApplicationJNI) and nothing is drawn from then on.
void RendererDrawFrame();
// The host paused or resumed the renderer.
void RendererPaused();
void RendererResumed();

enum class TouchPhase { Began, Moved, Ended, Cancelled };
// Touches by pointer id, in view pixels (origin top left, y down).
void RendererTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);
// A key pressed or released, with its Android key code; always handled.
bool RendererKey(int keyCode, bool pressed);
