/*
 * Gives the subtitle pass its shader text, then feeds it the caption image on unit 1 and the
 * Subtitle track value.
 */
#include "ofxBlurY.h"

#include "shaders/shaderSources.h"

ofxBlurY::ofxBlurY() {
    passCount = 0;
    bufferFormat = GL_RGBA32F_ARB;
    fragmentSource = subtitleSource;
}

void ofxBlurY::setSubtitleUniforms(ofImage& subtitles, float title) {
    shader.setUniformVec2("resolution", float(width), float(height));
    shader.bindTextureUniform("subs", subtitles.getTexture(), 1);
    shader.setUniformFloat("title", title);
}
