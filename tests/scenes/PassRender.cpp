#include "PassRender.h"

#include "ofImage.h"
#include "ofxFXObject.h"
#include "ofxScene.h"

#include <GL/glew.h>

#include <chrono>

namespace {

std::vector<float> readTexture(const ofTexture& texture, int width, int height)
{
    std::vector<float> rgba(static_cast<size_t>(width) * height * 4);
    const ofTextureData& data = texture.getTextureData();
    glBindTexture(data.textureTarget, data.textureID);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(data.textureTarget, 0, GL_RGBA, GL_FLOAT, rgba.data());
    glBindTexture(data.textureTarget, 0);
    return rgba;
}

}  // namespace

PassPixels renderPass(ofxFXObject& pass, const std::function<void()>& setUniforms)
{
    // The destination before begin is the buffer this use draws into; the
    // reference stays on it through the swap that end makes.
    ofTexture& drawn = pass.getTexture();

    glFinish();
    const auto start = std::chrono::steady_clock::now();
    pass.begin();
    setUniforms();
    pass.end();
    glFinish();
    const auto stop = std::chrono::steady_clock::now();

    PassPixels pixels;
    pixels.width = static_cast<int>(drawn.getWidth());
    pixels.height = static_cast<int>(drawn.getHeight());
    pixels.drawMilliseconds = std::chrono::duration<double, std::milli>(stop - start).count();
    pixels.rgba = readTexture(drawn, pixels.width, pixels.height);
    return pixels;
}

void applySceneValues(ofxScene& scene, const SceneValues& v)
{
    static ofImage noNoise;  // the scenes sample no texture
    scene.setSceneUniforms(v.time, noNoise, v.thicc, v.tangle, v.bgint, v.strands, v.tmult, v.clip, v.spheres,
                           v.skyi, v.obji, v.colori, v.blacklevel, v.bwadjust, v.terrafov);
}

PassPixels renderScene(const std::string& fragmentSource, const SceneValues& values, int width, int height)
{
    ofxScene scene;
    scene.fragmentSource = fragmentSource;
    scene.allocate(width, height);
    return renderPass(scene, [&] { applySceneValues(scene, values); });
}
