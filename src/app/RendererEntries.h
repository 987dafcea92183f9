#pragma once

// What the host's GL view calls as its surface comes and goes.

// The surface was made, width x height pixels. The first time this creates
// the application and runs its start-up; later (the GL context was lost and
// made again) it only rebuilds the drawing state, on the same screen.
void RendererInitialised(int width, int height);
// The host paused or resumed the renderer.
void RendererPaused();
void RendererResumed();
