/*
 * Gives the effect tests a GL context, flat float textures, and a way to preset a pass's next draw
 * buffer by clearing its swap buffer's destination to a colour.
 */
#include "EffectTest.h"

#include "GlContext.h"
#include "ofxFXObject.h"

#include <GL/glew.h>

void EffectTest::SetUp() { requireGlContext(); }

ofTexture flatTexture(int width, int height, Rgba colour) {
    return makeFloatTexture(width, height, [colour](int, int) { return colour; });
}

void paintNextDrawBuffer(ofxFXObject& pass, Rgba colour) {
    ofFbo& next = *pass.swapBuffer.destination;
    next.begin(true);
    glClearColor(colour.r, colour.g, colour.b, colour.a);  // float buffers keep any value
    glClear(GL_COLOR_BUFFER_BIT);
    next.end();
}
