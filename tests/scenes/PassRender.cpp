/*
 * Renders one use of a pass and reads its float texels back as PassPixels. renderPass times begin,
 * the caller's uniform setter and end between two glFinish calls, then flattens the texture that
 * use drew into. renderScene and renderEffect both go through renderPass; renderEffect also binds
 * the input as tex0 and swaps afterwards.
 */
#include "PassRender.h"

#include "FloatPixels.h"

#include "ofImage.h"
#include "ofxFXObject.h"
#include "ofxScene.h"

#include <GL/glew.h>

#include <chrono>

namespace {

std::vector<float> readFloats(const ofTexture& texture)
{
    const std::vector<Rgba> texels = readTexture(texture);
    std::vector<float> rgba;
    rgba.reserve(texels.size() * 4);
    for (const Rgba& t : texels) {
        // Texels are flattened as r, g, b, a in order, which is the layout PassPixels::at indexes.
        rgba.insert(rgba.end(), {t.r, t.g, t.b, t.a});
    }
    return rgba;
}

}  // namespace

PassPixels renderPass(ofxFXObject& pass, const std::function<void()>& setUniforms)
{
    // The destination before begin is the buffer this use draws into; the
    // reference stays on it through the swap that end makes.
    ofTexture& drawn = pass.getTexture();

    // The first glFinish drains earlier GPU work and the second waits for this draw, so the
    // measured time covers only this use.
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
    pixels.rgba = readFloats(drawn);
    return pixels;
}

void applySceneValues(ofxScene& scene, const SceneValues& v)
{
    // Being static, the image is made once and outlives every call that passes it.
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

PassPixels renderEffect(ofxFXObject& pass, const ofTexture& input, const std::function<void()>& setUniforms)
{
    PassPixels pixels = renderPass(pass, [&] {
        pass.bindTexture("tex0", input, 0);
        setUniforms();
    });
    // The extra swap after each use matches what the frame chain does, so repeated calls alternate
    // buffers the same way.
    pass.swap();
    return pixels;
}
