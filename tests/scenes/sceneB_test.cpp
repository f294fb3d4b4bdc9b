#include "GlContext.h"
#include "PassRender.h"
#include "SceneChecks.h"
#include "shaders/shaderSources.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 144;
constexpr float kFarClip = 16000.f;

struct Vec3 {
    float x, y, z;
};

// v times a rotation on its right, each given column by column.
Vec3 timesRx(Vec3 v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Vec3 timesRy(Vec3 v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

Vec3 timesRz(Vec3 v, float a)
{
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

// The camera ray at music time 0, when the camera does not shake.
Vec3 cameraRay(ScreenPoint p)
{
    Vec3 r{p.x, p.y, 1.2f};
    r = timesRz(timesRy(timesRx(r, -0.3f), 2.f * 3.141f * -0.7f), 2.9f);
    r = timesRy(timesRz(r, 0.5f * 3.141f - 3.141f * 0.4f), 2.f * (3.141f + 3.141f * 1.f));
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return {r.x / length, r.y / length, r.z / length};
}

// With every track at 0 the floor lies at y = 0 and the sheet, a squared
// offset, lies farther than the floor from any point a ray reaches above
// y = 1; so the march is the camera's height shrinking toward the floor.
struct FloorMarch {
    float depth = 0.f;          // marched length over the far clip, at most 1
    bool stopped = false;       // met the threshold: a hit
    bool usedAllSteps = false;  // neither test fired: a hit all the same
    bool onAnEdge = false;      // a threshold so near that rounding decides
};

FloorMarch marchToTheFloor(Vec3 r)
{
    FloorMarch m;
    float s = 0.f;
    int step = 0;
    for (; step < 50; ++step) {
        const float dist = 400.f + r.y * s;
        s += dist;
        m.onAnEdge = m.onAnEdge || std::fabs(dist - 60.f) < 0.05f || std::fabs(s - kFarClip) < 2.f;
        if (s > kFarClip) break;
        if (dist < 60.f) {
            m.stopped = true;
            break;
        }
    }
    m.usedAllSteps = step == 50;
    m.depth = std::fmin(1.f, s / kFarClip);
    return m;
}

class SceneB : public ::testing::Test {
protected:
    void SetUp() override { requireGlContext(); }

    PassPixels render(const SceneValues& values) { return renderScene(sceneSourceB, values, kWidth, kHeight); }
};

class SceneBEveryTrackAtZero : public SceneB, public ::testing::WithParamInterface<float> {};

// Object and background colours are both 0, so every ray corrects to one
// grey; alpha is what the ray marched, and the black level lifts all four
// components, alpha above 1 included.
TEST_P(SceneBEveryTrackAtZero, OneGreyEverywhereAndAlphaTheMarchedDepth)
{
    // The model's camera is the shader's: the centre ray the two agree on.
    const Vec3 centre = cameraRay({0.f, 0.f});
    ASSERT_NEAR(centre.x, -0.8838f, 1e-4f);
    ASSERT_NEAR(centre.y, -0.3605f, 1e-4f);
    ASSERT_NEAR(centre.z, -0.2981f, 1e-4f);

    const float black = GetParam();
    SceneValues values;
    values.blacklevel = black;
    const PassPixels px = render(values);
    ASSERT_EQ(px.rgba.size(), size_t(kWidth) * kHeight * 4);
    int stopped = 0, usedAllSteps = 0, background = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float* p = px.at(x, y);
            for (int c = 0; c < 3; ++c) ASSERT_NEAR(p[c], 0.0256f + black, 1e-3f) << x << "," << y;
            const FloorMarch m = marchToTheFloor(cameraRay(screenPointOf(x, y, kWidth, kHeight)));
            if (m.onAnEdge) continue;
            ASSERT_NEAR(p[3], m.depth + black, 1e-4f) << x << "," << y;
            stopped += m.stopped;
            usedAllSteps += m.usedAllSteps;
            background += !m.stopped && !m.usedAllSteps;
        }
    }
    // The picture holds all three kinds of ray.
    EXPECT_GT(stopped, kWidth * kHeight / 5);
    EXPECT_GT(usedAllSteps, kWidth);
    EXPECT_GT(background, kWidth * kHeight / 20);
}

INSTANTIATE_TEST_SUITE_P(BlackLevels, SceneBEveryTrackAtZero, ::testing::Values(0.f, 0.35f, 2.f, -0.4f),
                         [](const auto& info) { return "black_" + valueName(info.param); });

// Past the far clip a ray takes the background colour, darkened by the far
// haze; the sheet, where the light reaches it, shows the object's own hue,
// green above blue, brighter than any background or fog.
TEST_F(SceneB, LitSheetAcrossABackgroundAtOnePlusTheBlackLevel)
{
    SceneValues values = sheetInView();
    values.blacklevel = 0.1f;
    const PassPixels px = render(values);
    float backdrop[3] = {0.25f, 0.41f, 0.53f};
    for (float& c : backdrop) c = values.bgint * c - farHaze();
    correctTerrainColour(backdrop);
    for (float& c : backdrop) c = 1.1f * c + values.blacklevel;

    int background = 0, litSheet = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float* p = px.at(x, y);
            if (p[3] == 1.f + values.blacklevel) {
                ++background;
                ASSERT_TRUE(rgbNear(p, backdrop, 1e-4f)) << x << "," << y;
                continue;
            }
            ASSERT_LT(p[3], 1.f + values.blacklevel) << x << "," << y;
            ASSERT_GT(p[3], values.blacklevel) << x << "," << y;
            const float green = p[1] - values.blacklevel;
            const float blue = p[2] - values.blacklevel;
            litSheet += green > 0.4f && green > blue + 0.1f;
        }
    }
    EXPECT_GT(background, kWidth * kHeight / 10);
    EXPECT_GT(litSheet, kWidth * kHeight / 50);
}

}  // namespace
