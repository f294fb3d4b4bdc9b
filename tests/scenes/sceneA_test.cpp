/*
 * Renders scene A at 256 x 144 and checks it against values worked out on the CPU. skyColour
 * repeats the shader's sky path, so a pixel is sky when its rgb matches that colour; alpha then
 * has to agree, exactly 1 for sky and strictly between 0 and 1 for a hit. Each test needs the GL
 * context that SetUp asks for.
 */
#include "GlContext.h"
#include "PassRender.h"
#include "SceneChecks.h"
#include "shaders/shaderSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 144;

// What the shader writes for a ray that sees the sky, before the black level.
// At music time 0 the grain is 0 and the camera does not shake, so every sky
// pixel has this one colour.
void skyColour(float skyi, float rgb[3])
{
    const float sky[3] = {0.25f, 0.41f, 0.53f};
    // With skyi 0 every channel starts at minus farHaze() before the correction.
    for (int c = 0; c < 3; ++c) rgb[c] = skyi * sky[c] - farHaze();
    correctTerrainColour(rgb);
    // The 0.7 factor comes after the correction; the black level is not included, so tests add it
    // themselves.
    for (int c = 0; c < 3; ++c) rgb[c] *= 0.7f;
}

// Only rgb is compared, and within 1e-5, so a surface pixel counts as sky only if it lands almost
// exactly on the predicted colour.
bool isSky(const float* px, const float sky[3]) { return rgbNear(px, sky, 1e-5f); }

class SceneA : public ::testing::Test {
protected:
    void SetUp() override { requireGlContext(); }

    PassPixels render(const SceneValues& values) { return renderScene(sceneSourceA, values, kWidth, kHeight); }
};

TEST_F(SceneA, EveryTrackAtZeroShowsTheSameSkyOnEveryPixel)
{
    PassPixels px = render(SceneValues{});
    ASSERT_EQ(px.rgba.size(), size_t(kWidth) * kHeight * 4);
    const float expected[4] = {0.0163f, 0.0163f, 0.0163f, 1.0f};
    for (size_t i = 0; i < px.rgba.size(); ++i) {
        // i / 4 is the pixel and i % 4 the component; ASSERT_NEAR stops at the first mismatch
        // instead of reporting every pixel.
        ASSERT_NEAR(px.rgba[i], expected[i % 4], 1e-3f) << "pixel " << i / 4 << " component " << i % 4;
    }
}

class SceneABlackLevel : public SceneA, public ::testing::WithParamInterface<float> {};

TEST_P(SceneABlackLevel, SkyAlphaIsOnePlusTheBlackLevelUnclamped)
{
    SceneValues values;
    values.blacklevel = GetParam();
    PassPixels px = render(values);
    float sky[3];
    // skyi is 0 here because the values are default-built.
    skyColour(0.f, sky);
    // Every 13th row and 17th column, 12 by 16 = 192 sampled pixels.
    for (int y = 0; y < kHeight; y += 13) {
        for (int x = 0; x < kWidth; x += 17) {
            const float* p = px.at(x, y);
            EXPECT_NEAR(p[3], 1.f + GetParam(), 1e-5f) << x << "," << y;
            EXPECT_NEAR(p[0], sky[0] + GetParam(), 1e-4f) << x << "," << y;
            EXPECT_NEAR(p[2], sky[2] + GetParam(), 1e-4f) << x << "," << y;
        }
    }
}

// -1.6 expects an alpha of -0.6 and 2 expects 3, so any clamp to [0, 1] would fail.
INSTANTIATE_TEST_SUITE_P(Levels, SceneABlackLevel, ::testing::Values(0.35f, -0.4f, -1.6f, 2.f),
                         [](const auto& info) { return "black_" + valueName(info.param); });

TEST_F(SceneA, HitPixelsAreNearerThanTheFarClipAndSkyPixelsAtIt)
{
    PassPixels px = render(ballInView());
    float sky[3];
    skyColour(ballInView().skyi, sky);
    int hits = 0;
    int skies = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float* p = px.at(x, y);
            for (int c = 0; c < 4; ++c) ASSERT_TRUE(std::isfinite(p[c])) << x << "," << y;
            if (isSky(p, sky)) {
                ++skies;
                ASSERT_EQ(p[3], 1.f) << "sky at " << x << "," << y;
            } else {
                ++hits;
                ASSERT_LT(p[3], 1.f) << "hit at " << x << "," << y;
                ASSERT_GT(p[3], 0.f) << "hit at " << x << "," << y;
            }
        }
    }
    // The ball fills a good part of the picture, the sky the rest.
    EXPECT_GT(hits, kWidth * kHeight / 5);
    // 256 x 144 = 36864 pixels, so hits and skies each need more than 7372.
    EXPECT_GT(skies, kWidth * kHeight / 5);
    // The centre ray points at the ball.
    EXPECT_LT(px.at(kWidth / 2, kHeight / 2)[3], 1.f);
}

TEST_F(SceneA, MovingFramesWithTheCameraInsideTheBallStayFinite)
{
    for (float time : {3.7f, 41.2f, 150.9f}) {
        SceneValues values = terrainAroundTheCamera();
        values.time = time;
        EXPECT_TRUE(allFinite(render(values))) << "music time " << time;
    }
}

class SceneAColourChoice : public SceneA, public ::testing::WithParamInterface<int> {};

TEST_P(SceneAColourChoice, OnlyOneGivesTheOrangeObject)
{
    SceneValues orange = ballInView();
    SceneValues green = ballInView();
    // Only colori differs between the two renders.
    green.colori = GetParam();
    PassPixels withOrange = render(orange);
    PassPixels withGreen = render(green);
    float sky[3];
    skyColour(orange.skyi, sky);
    double redOrange = 0.0;
    double redGreen = 0.0;
    for (size_t i = 0; i < withOrange.rgba.size(); i += 4) {
        const float* o = &withOrange.rgba[i];
        const float* g = &withGreen.rgba[i];
        ASSERT_EQ(o[3], g[3]) << "the colour moves no surface";
        if (isSky(o, sky)) {
            // Sky pixels must be bit-for-bit equal; memcmp compares all four floats at once.
            ASSERT_EQ(std::memcmp(o, g, 4 * sizeof(float)), 0) << "the sky keeps its colour";
        } else {
            redOrange += o[0];
            redGreen += g[0];
        }
    }
    // The render with ballInView's own colori must have more than 1.2 times the summed red of the
    // other.
    EXPECT_GT(redOrange, redGreen * 1.2);
}

INSTANTIATE_TEST_SUITE_P(OtherValues, SceneAColourChoice, ::testing::Values(0, 2, -1, 100),
                         [](const auto& info) { return "colori_" + valueName(float(info.param)); });

}  // namespace
