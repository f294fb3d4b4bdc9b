#pragma once
#include <GL/glew.h>

// Draws one tiny quad with the program into a small float buffer, so that the
// driver's first-draw compile happens at build time and not in a frame.
// All GL state it touches is put back: program, frame and render buffer
// bindings, active unit, unit 0's texture, texture enable and environment,
// current texture coordinate, matrix mode, viewport and blending.
void warmUpProgram(GLuint program);

// The same for the fixed-function path that draws a float frame buffer on the
// window with alpha blending; run once, on the window, when it is created (the
// window is cleared again afterwards).
void warmUpWindowDraw();

// Deletes the small buffer the warm-ups draw into; the window calls it while
// its context is still current, before the context goes, so that a later
// context makes its own instead of binding names it never made.
void releaseWarmUpTarget();
