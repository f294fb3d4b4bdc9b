#pragma once
#include <GL/glew.h>

// Draws one tiny quad with the program into a small float buffer, so that the
// driver's first-draw compile happens at build time and not in a frame.
// All GL state it touches is put back.
void warmUpProgram(GLuint program);

// The same for the fixed-function path that draws a float frame buffer on the
// window with alpha blending; run once, on the window, when it is created.
void warmUpWindowDraw();
