/*
 * Gives each scene pass a float RGBA buffer and an empty text that initPasses replaces. One setter
 * sends every scene uniform at once; the bokeh pass later reads this buffer's alpha as depth.
 */
#include "ofxScene.h"

ofxScene::ofxScene() {
    passCount = 0;
    bufferFormat = GL_RGBA32F_ARB;
    // Replaced by initPasses with the scene's own source before allocation.
    fragmentSource = "";
}

void ofxScene::setSceneUniforms(float time, ofImage& noise, float thicc, float tangle, float bgint, float strands,
                                float tmult, float clip, float spheres, float skyi, float obji, int colori,
                                float blacklevel, float bwadjust, float terrafov) {
    shader.setUniformFloat("itime", time);
    shader.setUniformVec2("resolution", float(width), float(height));
    // The noise goes on unit 0 here, because renderScene binds no tex0 input to the scene pass.
    shader.bindTextureUniform("noiset", noise.getTexture(), 0);
    shader.setUniformFloat("thicc", thicc);
    shader.setUniformFloat("tangle", tangle);
    shader.setUniformFloat("bgint", bgint);
    shader.setUniformFloat("strands", strands);
    shader.setUniformFloat("tmult", tmult);
    shader.setUniformFloat("clip", clip);
    shader.setUniformFloat("spheres", spheres);
    shader.setUniformFloat("skyi", skyi);
    shader.setUniformFloat("obji", obji);
    // The only int uniform: the truncated Object color value.
    shader.setUniformInt("colori", colori);
    shader.setUniformFloat("blacklevel", blacklevel);
    shader.setUniformFloat("bwadjust", bwadjust);
    shader.setUniformFloat("terrafov", terrafov);
}
