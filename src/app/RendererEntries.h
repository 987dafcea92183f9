#pragma once

// What the host's GL view calls, on its rendering thread, as its surface
// comes and goes, for each frame, and for the player's touches and keys.
// Before the first surface only the surface entry does anything.

// The surface was made, width x height pixels. The first time this creates
// the application and runs its start-up; later (the GL context was lost and
// made again) it only rebuilds the drawing state, on the same screen.
void RendererInitialised(int width, int height);
// The surface took a new size.
void RendererSurfaceChanged(int width, int height);
// Runs one frame and draws it into the current context.
void RendererDrawFrame();
// The host paused or resumed the renderer.
void RendererPaused();
void RendererResumed();

enum class TouchPhase { Began, Moved, Ended, Cancelled };
// Touches by pointer id, in view pixels (origin top left, y down).
void RendererTouches(TouchPhase phase, int count, const int ids[], const float xs[], const float ys[]);
// A key pressed or released, with its Android key code; always handled.
bool RendererKey(int keyCode, bool pressed);
