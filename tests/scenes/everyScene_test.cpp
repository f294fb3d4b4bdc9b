// What holds for all three scenes alike: the setter sends every scene the
// same values, and each must ignore those it does not read; no frame of the
// show's time range may carry a NaN or an infinity on to the depth of field;
// and a few lit pixels of each keep their shaded values.
#include "GlContext.h"
#include "PassRender.h"
#include "SceneChecks.h"
#include "shaders/shaderSources.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct SceneCase {
    const char* name;
    const char* const* source;
    SceneValues (*inView)();
    void (*changeUnread)(SceneValues&);  // every value the scene does not read
};

std::ostream& operator<<(std::ostream& out, const SceneCase& c) { return out << c.name; }

void changeAllButSceneA(SceneValues& v)
{
    v.thicc = 310.f;
    v.tangle = 47.f;
    v.bgint = 1.7f;
    v.strands = 640.f;
    v.bwadjust = 0.83f;
}

void changeAllButSceneB(SceneValues& v)
{
    v.tmult = 0.7f;
    v.clip = 0.45f;
    v.spheres = 2500.f;
    v.skyi = 1.3f;
    v.colori = 1;
    v.bwadjust = 0.83f;
    v.terrafov = 1.6f;
}

void changeAllButSceneC(SceneValues& v)
{
    v.thicc = 310.f;
    v.tangle = 47.f;
    v.bgint = 1.7f;
    v.strands = 640.f;
    v.tmult = 0.7f;
    v.clip = 0.45f;
    v.spheres = 2500.f;
    v.skyi = 1.3f;
    v.obji = 1.9f;
    v.colori = 1;
    v.blacklevel = 0.4f;
    v.terrafov = 1.6f;
}

const SceneCase kScenes[] = {
    {"A", &sceneSourceA, ballInView, changeAllButSceneA},
    {"B", &sceneSourceB, sheetInView, changeAllButSceneB},
    {"C", &sceneSourceC, blobInView, changeAllButSceneC},
};

class EveryScene : public ::testing::TestWithParam<SceneCase> {
protected:
    void SetUp() override { requireGlContext(); }

    PassPixels render(const SceneValues& values) { return renderScene(*GetParam().source, values); }
};

TEST_P(EveryScene, ValuesItDoesNotReadChangeNothing)
{
    for (float time : {0.f, 41.3f}) {
        SceneValues values = GetParam().inView();
        values.time = time;
        const PassPixels reference = render(values);
        GetParam().changeUnread(values);
        const PassPixels changed = render(values);
        ASSERT_FALSE(reference.empty());
        EXPECT_TRUE(bitIdentical(reference, changed)) << "music time " << time;
    }
}

TEST_P(EveryScene, MovingFramesStayFinite)
{
    for (float time : {3.7f, 41.2f, 150.9f}) {
        SceneValues values = GetParam().inView();
        values.time = time;
        EXPECT_TRUE(allFinite(render(values))) << "music time " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScene, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string("scene_") + info.param.name; });

// A lit pixel of a 256 x 144 frame at music time 0, where the grain is 0 and
// the camera holds still. The values were computed from the shader's formulas
// in double precision. Each pixel lies off silhouettes, shadow edges and
// march thresholds: within a twentieth of a pixel around it the value
// changes smoothly, so float rounding moves it by far less than the
// tolerance. A flipped light, a wrong highlight point, shadow sharpness,
// occlusion or light-through shift moves at least one pixel of its scene by
// ten times the tolerance or more.
struct LitPixelCase {
    const char* name;
    const char* const* source;
    SceneValues (*view)();
    int column, row;
    float rgba[4];
};

std::ostream& operator<<(std::ostream& out, const LitPixelCase& c) { return out << c.name; }

const LitPixelCase kLitPixels[] = {
    // Scenes A and B: alpha is the marched length over the far clip.
    {"sceneA_ball_slope_in_half_shadow", &sceneSourceA, ballInView, 199, 77,
     {0.54355f, 0.23131f, 0.06630f, 0.32356f}},
    {"sceneA_near_slope_in_half_shadow", &sceneSourceA, terrainAroundTheCamera, 186, 72,
     {0.45664f, 0.18092f, 0.07116f, 0.37356f}},
    // Turned toward the light and seen nearly edge-on; the narrow highlight,
    // about the direction of -(P + lightpos), adds nothing here.
    {"sceneA_slope_facing_the_light", &sceneSourceA, terrainAroundTheCamera, 144, 10,
     {0.54612f, 0.46263f, 0.19833f, 0.18350f}},
    // Scene B: both above the low fog, whose height is hash noise.
    {"sceneB_sheet_in_the_light", &sceneSourceB, sheetInView, 250, 56,
     {0.85819f, 0.85819f, 0.58597f, 0.08754f}},
    {"sceneB_sheet_in_shadow", &sceneSourceB, sheetInView, 223, 55,
     {0.85819f, 0.85819f, 0.44366f, 0.06701f}},
    // Scene C: alpha is always 1.
    {"sceneC_centre", &sceneSourceC, blobInView, 128, 72, {0.27436f, 0.29707f, 0.36387f, 1.f}},
    {"sceneC_crease_between_balls", &sceneSourceC, blobInView, 136, 110, {0.29253f, 0.36809f, 0.32492f, 1.f}},
    {"sceneC_side_ball", &sceneSourceC, blobInView, 167, 83, {0.86407f, 1.00236f, 0.74694f, 1.f}},
};

class LitPixel : public ::testing::TestWithParam<LitPixelCase> {
protected:
    void SetUp() override { requireGlContext(); }
};

TEST_P(LitPixel, HasTheShadedColourAndDepth)
{
    const LitPixelCase& c = GetParam();
    const PassPixels px = renderScene(*c.source, c.view(), 256, 144);
    const float* p = px.at(c.column, c.row);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p[i], c.rgba[i], 1e-3f) << "component " << i;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LitPixel, ::testing::ValuesIn(kLitPixels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
