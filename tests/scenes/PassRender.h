#pragma once
// Renders one use of a pass into its float buffer and reads the pixels back,
// so tests and benchmarks can look at what a shader wrote.
#include <functional>
#include <string>
#include <vector>

class ofxFXObject;
class ofxScene;

// RGBA floats as the shader wrote them; row 0 is where gl_FragCoord.y is 0.5.
struct PassPixels {
    int width = 0;
    int height = 0;
    std::vector<float> rgba;
    double drawMilliseconds = 0.0;  // begin to end, with glFinish on both sides

    const float* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    bool empty() const { return rgba.empty(); }
};

// One use of an allocated pass: begin, setUniforms, end; then reads back the
// buffer that use drew into.
PassPixels renderPass(ofxFXObject& pass, const std::function<void()>& setUniforms);

// Every value that the scene setter sends; all zero by default, as when every
// track is missing at music time 0.
struct SceneValues {
    float time = 0.f;
    float thicc = 0.f;
    float tangle = 0.f;
    float bgint = 0.f;
    float strands = 0.f;
    float tmult = 0.f;
    float clip = 0.f;
    float spheres = 0.f;
    float skyi = 0.f;
    float obji = 0.f;
    int colori = 0;
    float blacklevel = 0.f;
    float bwadjust = 0.f;
    float terrafov = 0.f;
};

// Sends the values through the scene setter of an allocated scene pass.
void applySceneValues(ofxScene& scene, const SceneValues& values);

// Builds a scene pass from the text at the given size and renders one frame.
PassPixels renderScene(const std::string& fragmentSource, const SceneValues& values, int width = 256, int height = 144);

class ofTexture;

// One use of an allocated effect pass as the frame chain makes it: begin,
// input bound as "tex0" on unit 0, setUniforms, end, swap. Reads back the
// buffer that use drew into; from its second use on a pass draws into the
// same buffer every time, so a discarded fragment keeps the earlier picture.
PassPixels renderEffect(ofxFXObject& pass, const ofTexture& input, const std::function<void()>& setUniforms);
