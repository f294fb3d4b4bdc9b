/*
 * Gives the glitch pass the glitch shader text and a float RGBA buffer. Once the pass is bound, it
 * passes in the music time, the pass size, the noise image and seven track values.
 */
#include "ofxBlurX.h"

#include "shaders/shaderSources.h"

ofxBlurX::ofxBlurX() {
    passCount = 0;
    bufferFormat = GL_RGBA32F_ARB;
    fragmentSource = glitchSource;
}

void ofxBlurX::setGlitchUniforms(float time, ofImage& noise, float jitter, float block, float bj, float bf,
                                 float wavy, float mangle, float gblur) {
    shader.setUniformVec2("resolution", float(width), float(height));
    // Unit 1, because renderGlitch binds the input picture as tex0 on unit 0.
    shader.bindTextureUniform("noiset", noise.getTexture(), 1);
    shader.setUniformFloat("itime", time);
    shader.setUniformFloat("JITTER", jitter);
    shader.setUniformFloat("BLOCK", block);
    shader.setUniformFloat("BJ", bj);
    shader.setUniformFloat("BF", bf);
    shader.setUniformFloat("WAVY", wavy);
    shader.setUniformFloat("MANGLE", mangle);
    shader.setUniformFloat("GBLUR", gblur);
}
