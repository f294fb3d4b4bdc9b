/*
 * Drives the app one frame at a time and checks the render path: which scene is chosen, how often
 * each pass swaps its buffers, what a scene's first use shows, and that the show stops at its end.
 * The last test swaps in probe shaders that keep every uniform active. It reads each uniform back
 * from GL and compares it with its track sampled at the frame's row.
 */
#include "AppFixture.h"

#include "FloatPixels.h"
#include "TrackSampling.h"
#include "ofAppRunner.h"
#include "timeline.h"

#include <cstring>

namespace {

// True only if every pixel is exactly (0, 0, 0, 1), compared as floats, so dark but non-zero
// output fails.
bool allOpaqueBlack(const ofTexture& texture) {
    for (const Rgba& p : readTexture(texture)) {
        if (p.r != 0 || p.g != 0 || p.b != 0 || p.a != 1) return false;
    }
    return true;
}

// The counts come in a fixed order for all seven passes, so comparing two vectors shows whether
// any pass rendered in between.
std::vector<int> swapCounts(ofApp& app) {
    std::vector<int> counts;
    for (ofxFXObject* pass : std::initializer_list<ofxFXObject*>{&app.sceneA, &app.sceneB, &app.sceneC, &app.bokehPass,
                                                                &app.glitchPass, &app.subtitlePass, &app.postPass}) {
        counts.push_back(pass->swapBuffer.swapCount);
    }
    return counts;
}

TEST_F(AppTest, TheFirstFrameHandsOnOpaqueBlack) {
    setUpApp();
    frameAt(0);
    EXPECT_EQ(app->currentScene, &app->sceneA);
    for (ofxFXObject* pass : std::initializer_list<ofxFXObject*>{&app->sceneA, &app->bokehPass, &app->glitchPass,
                                                                &app->subtitlePass, &app->postPass}) {
        // On one frame each pass on the path swaps twice.
        EXPECT_EQ(pass->swapBuffer.swapCount, 2);
        EXPECT_TRUE(allOpaqueBlack(pass->getTexture()));
    }
    // Scene B has not swapped at all.
    EXPECT_EQ(app->sceneB.swapBuffer.swapCount, 0) << "scenes not chosen are not touched";
}

TEST_F(AppTest, AScenesFirstUseFeedsBlackToTheDepthOfFieldAndItsNextUseItsPicture) {
    // Scene ID is 0 (scene A) from row 0 and 1 (scene B) from row 160; 20000 ms is row 320 at 16
    // rows per second, so that frame picks B.
    writeTrack("Scene ID", {{0, 0.f, 0}, {160, 1.f, 0}});
    setUpApp();
    frameAt(0);
    frameAt(0);
    EXPECT_EQ(app->currentScene, &app->sceneA);
    frameAt(20000);
    ASSERT_EQ(app->currentScene, &app->sceneB);
    // The first frame that uses B shows black; the second shows its picture.
    EXPECT_TRUE(allOpaqueBlack(app->sceneB.getTexture()));
    frameAt(20000);
    EXPECT_FALSE(allOpaqueBlack(app->sceneB.getTexture()));
    // Two frames at 0 ms with scene A: 2 swaps each gives 4. The two frames for B leave A
    // untouched.
    EXPECT_EQ(app->sceneA.swapBuffer.swapCount, 4);
}

// 163 s is row 2608, still inside the show; 164 s is row 2624, where showIsOver becomes true.
TEST_F(AppTest, AtOneHundredSixtyFourSecondsTheLoopIsAskedToEndAndNothingRenders) {
    setUpApp();
    frameAt(163000);
    EXPECT_FALSE(ofExitRequested());
    const std::vector<int> before = swapCounts(*app);
    frameAt(164000);
    EXPECT_GE(app->timeSeconds, 164.f);
    EXPECT_TRUE(ofExitRequested());
    // Unchanged counts show that the ending frame drew nothing in any pass.
    EXPECT_EQ(swapCounts(*app), before);
}

TEST_F(AppTest, AFrameWritesNothingToTheLogAndLeavesNoGlError) {
    setUpApp();
    // Drains errors left by setup, so the check below sees only errors raised by the two frames.
    while (glGetError() != GL_NO_ERROR) {
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    frameAt(30000);
    frameAt(30000);
    EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Shaders that use every uniform their pass's setter sends, so each stays active.
const char* const sceneProbe = R"(
uniform float itime; uniform vec2 resolution; uniform sampler2D noiset;
uniform float thicc, tangle, bgint, strands, tmult, clip, spheres, skyi, obji, blacklevel, bwadjust, terrafov;
uniform int colori;
void main() {
    float sum = itime + resolution.x + thicc + tangle + bgint + strands + tmult + clip + spheres + skyi + obji
              + blacklevel + bwadjust + terrafov + float(colori);
    gl_FragColor = vec4(sum, texture2D(noiset, vec2(0.5)).r, 0.0, 1.0);
})";
const char* const bokehProbe = R"(
uniform float itime, aperture, focus; uniform vec2 resolution; uniform sampler2D tex0;
void main() { gl_FragColor = texture2D(tex0, vec2(0.5)) + vec4(itime + aperture + focus + resolution.x); })";
const char* const glitchProbe = R"(
uniform float itime, JITTER, BLOCK, BJ, BF, WAVY, MANGLE, GBLUR; uniform vec2 resolution;
uniform sampler2D tex0, noiset;
void main() {
    gl_FragColor = texture2D(tex0, vec2(0.5)) + texture2D(noiset, vec2(0.5))
                 + vec4(itime + JITTER + BLOCK + BJ + BF + WAVY + MANGLE + GBLUR + resolution.x);
})";
const char* const subtitleProbe = R"(
uniform float title; uniform vec2 resolution; uniform sampler2D tex0, subs;
void main() { gl_FragColor = texture2D(tex0, vec2(0.5)) + texture2D(subs, vec2(0.5)) + vec4(title + resolution.x); })";
const char* const postProbe = R"(
uniform float time, W, T2, brightness, rc, gc, bc, cmult; uniform vec3 mouse; uniform vec2 resolution;
uniform sampler2D tex0;
void main() {
    gl_FragColor = texture2D(tex0, vec2(0.5))
                 + vec4(time + W + T2 + brightness + rc + gc + bc + cmult + resolution.x + mouse.x + mouse.y + mouse.z);
})";

// Reads a float uniform back from the pass's program. An inactive name gives location -1 and a
// failed expectation. The -12345 start value makes a read that did not happen stand out.
float uniformFloat(const ofxFXObject& pass, const char* name) {
    const GLint location = pass.shader.getUniformLocation(name);
    EXPECT_GE(location, 0) << name;
    float value = -12345.f;
    glGetUniformfv(pass.shader.getProgram(), location, &value);
    return value;
}

int uniformInt(const ofxFXObject& pass, const char* name) {
    const GLint location = pass.shader.getUniformLocation(name);
    EXPECT_GE(location, 0) << name;
    int value = -12345;
    glGetUniformiv(pass.shader.getProgram(), location, &value);
    return value;
}

// The location is not checked here. Every probe shader declares and uses resolution.
void expectResolution(const ofxFXObject& pass, float width, float height) {
    float size[2] = {0, 0};
    glGetUniformfv(pass.shader.getProgram(), pass.shader.getUniformLocation("resolution"), size);
    EXPECT_EQ(size[0], width);
    EXPECT_EQ(size[1], height);
}

// Compares exact bit patterns, so a value that differs only in its last bit still fails.
uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST_F(AppTest, EveryUniformCarriesItsTracksValueAtTheFramesRow) {
    const auto& names = requestedTrackNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Scene ID gets no file, so it samples 0 and scene A, whose shader is the probe, stays
        // chosen. Object color is written separately because it is sent as an int.
        if (names[i] == "Scene ID" || names[i] == "Object color") continue;
        // Each track gets a distinct start, 0.25 + i; W at index 2 runs from 2.25 to 102.25. A
        // uniform wired to the wrong track then fails.
        const float start = 0.25f + float(i);
        writeTrack(names[i], {{0, start, 1}, {4000, start + 100.f, 0}});
    }
    // 1.7 truncates to 1, the value colori is expected to hold.
    writeTrack("Object color", {{0, 1.7f, 0}});
    setUpApp();
    // Probes replace the pass shaders after setup, so the next frame's setters write into programs
    // whose uniforms can all be read.
    ASSERT_TRUE(app->sceneA.setShaderCode(sceneProbe, ""));
    ASSERT_TRUE(app->bokehPass.setShaderCode(bokehProbe, ""));
    ASSERT_TRUE(app->glitchPass.setShaderCode(glitchProbe, ""));
    ASSERT_TRUE(app->subtitlePass.setShaderCode(subtitleProbe, ""));
    ASSERT_TRUE(app->postPass.setShaderCode(postProbe, ""));

    frameAt(50000);
    const float time = app->timeSeconds;
    // The row comes from the app's own time, so expected values are sampled exactly as the frame
    // sampled them.
    const double row = rowAt(time);
    ASSERT_GT(time, 49.f);
    auto value = [row](const Track* track) { return float(sampleTrack(track, row)); };

    const ofxScene& scene = app->sceneA;
    const std::pair<const char*, Track*> sceneUniforms[] = {
        {"thicc", app->thiccTrack}, {"tangle", app->tangleTrack}, {"bgint", app->bgIntensityTrack},
        {"strands", app->strandsTrack}, {"tmult", app->timeMultiplierTrack}, {"clip", app->clipTrack},
        {"spheres", app->sphereCountTrack}, {"skyi", app->skyIntensityTrack}, {"obji", app->objectIntensityTrack},
        {"blacklevel", app->blackLevelTrack}, {"bwadjust", app->bwAdjustTrack}, {"terrafov", app->terraFovTrack}};
    EXPECT_EQ(uniformFloat(scene, "itime"), time);
    for (const auto& [name, track] : sceneUniforms) EXPECT_EQ(uniformFloat(scene, name), value(track)) << name;
    EXPECT_EQ(uniformInt(scene, "colori"), 1);
    // Sampler units: the scene reads its noise on unit 0. The glitch pass uses unit 0 for its
    // input and unit 1 for noise.
    EXPECT_EQ(uniformInt(scene, "noiset"), 0);
    expectResolution(scene, 1280, 720);

    EXPECT_EQ(uniformFloat(app->bokehPass, "itime"), time);
    EXPECT_EQ(uniformFloat(app->bokehPass, "aperture"), value(app->apertureTrack));
    EXPECT_EQ(uniformFloat(app->bokehPass, "focus"), value(app->focusTrack));
    EXPECT_EQ(uniformInt(app->bokehPass, "tex0"), 0);
    expectResolution(app->bokehPass, 1280, 720);

    const std::pair<const char*, Track*> glitchUniforms[] = {
        {"JITTER", app->jitterTrack}, {"BLOCK", app->blockTrack}, {"BJ", app->bjTrack}, {"BF", app->bfTrack},
        {"WAVY", app->wavyTrack}, {"MANGLE", app->mangleTrack}, {"GBLUR", app->gblurTrack}};
    EXPECT_EQ(uniformFloat(app->glitchPass, "itime"), time);
    for (const auto& [name, track] : glitchUniforms) EXPECT_EQ(uniformFloat(app->glitchPass, name), value(track)) << name;
    EXPECT_EQ(uniformInt(app->glitchPass, "tex0"), 0);
    EXPECT_EQ(uniformInt(app->glitchPass, "noiset"), 1);
    expectResolution(app->glitchPass, 1280, 720);

    EXPECT_EQ(uniformFloat(app->subtitlePass, "title"), value(app->subtitleTrack));
    EXPECT_EQ(uniformInt(app->subtitlePass, "tex0"), 0);
    EXPECT_EQ(uniformInt(app->subtitlePass, "subs"), 1);
    expectResolution(app->subtitlePass, 1280, 720);

    const ofxPostprocess& post = app->postPass;
    EXPECT_EQ(uniformFloat(post, "time"), time);
    EXPECT_EQ(uniformFloat(post, "W"), value(app->wTrack));
    EXPECT_EQ(uniformFloat(post, "T2"), value(app->t2Track));
    EXPECT_EQ(uniformFloat(post, "brightness"), value(app->brightnessTrack));
    EXPECT_EQ(uniformFloat(post, "cmult"), value(app->chromaMultiplierTrack));
    // rc, gc and bc are fixed values not taken from any track, checked bit for bit.
    EXPECT_EQ(bitsOf(uniformFloat(post, "rc")), 0x3F7F5C29u);
    EXPECT_EQ(bitsOf(uniformFloat(post, "gc")), 0x3F7FA440u);
    EXPECT_EQ(bitsOf(uniformFloat(post, "bc")), 0x3F7FCB92u);
    float mouse[3] = {1, 1, 1};
    glGetUniformfv(post.shader.getProgram(), post.shader.getUniformLocation("mouse"), mouse);
    // Nothing writes mouse, so it keeps GL's initial zero, and the sum is 0.
    EXPECT_EQ(mouse[0] + mouse[1] + mouse[2], 0.f) << "nothing sets it";
    EXPECT_EQ(uniformInt(post, "tex0"), 0);
    expectResolution(post, 1280, 720);
}

}  // namespace
