#pragma once
// The kit's drawing state: style stack, blend modes, clears, view set-up.
#include "ofColor.h"

enum ofBlendMode { OF_BLENDMODE_DISABLED, OF_BLENDMODE_ALPHA };

struct ofStyle {
    ofColor color;  // the drawing colour, opaque white by default
    ofBlendMode blendingMode = OF_BLENDMODE_DISABLED;
};

// The current style, and the saved ones.
const ofStyle& ofGetStyle();
void ofPushStyle();
// Takes the last saved style back and applies it to GL again.
void restoreStyle();

void ofSetColor(float gray);
void ofSetColor(float r, float g, float b, float a = 255);
// Blending on: add, source alpha, one minus source alpha. Kept in the style.
void enableAlphaBlend();
void disableBlending();

// Clear the current target's colour (0..255 scale) and depth.
void clearToGray(float gray, float alpha);
void clearToColor(float r, float g, float b, float a);

// The window's background, cleared at the start of every frame.
void ofBackground(int gray, int alpha = 255);
ofColor ofGetBackgroundColor();

// Saves viewport and both matrices, then sets up pixel coordinates over a
// frame buffer of this size, z = 0: origin at the buffer's row 0 (where
// gl_FragCoord.y is 0.5), y toward its last row. The window shows row 0 on
// top, so y runs downward in the picture and a buffer drawn into a buffer
// keeps its rows.
void pushViewAndSetupScreen(int width, int height);
void popView();
// Saves and restores the model-view matrix.
void saveMatrix();
void restoreMatrix();

// Rectangle textures: the kit only makes 2D textures; the switch is kept
// for the start-up sequence.
void ofDisableArbTex();
bool ofGetUsingArbTex();

// The fixed-function renderer is the only one: a 2.1 context.
bool usingProgrammableRenderer();
