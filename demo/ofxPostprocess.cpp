/*
 * Gives the colour pass the post shader text. It feeds in time, the tone curve's white point and
 * toe, brightness, the aberration multiplier and three fixed channel factors.
 */
#include "ofxPostprocess.h"

#include "shaders/shaderSources.h"

namespace {
// Base factors of the three channels' aberration.
const float redFactor = 0.9975f;
const float greenFactor = 0.9986f;
const float blueFactor = 0.9992f;
}  // namespace

ofxPostprocess::ofxPostprocess() {
    passCount = 0;
    bufferFormat = GL_RGBA32F_ARB;
    fragmentSource = postSource;
}

void ofxPostprocess::setPostUniforms(float time, float w, float t2, float brightness, float cmult) {
    shader.setUniformFloat("time", time);
    shader.setUniformFloat("W", w);
    shader.setUniformFloat("T2", t2);
    shader.setUniformFloat("cmult", cmult);
    // The shader's per-tap scale is each factor plus 0.001 times the wobbled cmult. With cmult 0,
    // red shrinks about 0.9975 per tap, giving about 0.963 by the sixteenth tap, while blue
    // divides, reaching about 1.012.
    shader.setUniformFloat("rc", redFactor);
    shader.setUniformFloat("gc", greenFactor);
    shader.setUniformFloat("bc", blueFactor);
    shader.setUniformFloat("brightness", brightness);
    shader.setUniformVec2("resolution", float(width), float(height));
}
