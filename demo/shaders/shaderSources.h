#pragma once
// The seven fragment shaders of the show, GLSL 1.10 without a version line.

// Scene texts, reached through pointers that initPasses reads.
extern const char* sceneSourceA;  // terrain in a ball
extern const char* sceneSourceB;  // terrain sheet
extern const char* sceneSourceC;  // metaballs

extern const char* const bokehSource;     // depth of field
extern const char* const glitchSource;    // glitch blocks and letterbox bars
extern const char* const subtitleSource;  // block tone curve and caption strip
extern const char* const postSource;      // mirror, aberration, tone curve, grain, bars
