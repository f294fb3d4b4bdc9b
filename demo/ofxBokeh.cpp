/*
 * Gives the depth-of-field pass the bokeh text; its uniforms carry the time that moves the tap
 * pattern, the pass size, the aperture and the focus.
 */
#include "ofxBokeh.h"

#include "shaders/shaderSources.h"

ofxBokeh::ofxBokeh() {
    passCount = 0;
    bufferFormat = GL_RGBA32F_ARB;
    fragmentSource = bokehSource;
}

void ofxBokeh::setBokehUniforms(float time, float aperture, float focus) {
    shader.setUniformFloat("itime", time);
    shader.setUniformVec2("resolution", float(width), float(height));
    shader.setUniformFloat("aperture", aperture);
    shader.setUniformFloat("focus", focus);
}
