#include "GlContext.h"
#include "ParamName.h"
#include "PassRender.h"
#include "shaderSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 144;

// The ball sits in the middle of the picture against the sky. At music time
// 0 the grain is 0 and the camera does not shake, so every sky pixel has one
// known colour.
SceneValues ballInView()
{
    SceneValues v;
    v.tmult = 1.f;
    v.clip = 0.7f;
    v.spheres = 2200.f;
    v.skyi = 1.5f;
    v.obji = 2.f;
    v.colori = 1;
    v.terrafov = 1.f;
    return v;
}

float smoothstepF(float e0, float e1, float x)
{
    float s = std::fmin(1.f, std::fmax(0.f, (x - e0) / (e1 - e0)));
    return s * s * (3.f - 2.f * s);
}

// What the shader writes for a ray that sees the sky, before the black level.
void skyColour(float skyi, float rgb[3])
{
    const float sky[3] = {0.25f, 0.41f, 0.53f};
    for (int c = 0; c < 3; ++c) {
        float col = skyi * sky[c] - std::pow(0.6f, 1.25f);
        col = 1.1f * col - 0.05f;
        if (c == 0) col *= 1.2f;
        rgb[c] = 0.7f * smoothstepF(-0.15f, 1.5f, smoothstepF(-0.05f, 1.22f, col));
    }
}

bool isSky(const float* px, const float sky[3])
{
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(px[c] - sky[c]) > 1e-5f) return false;
    }
    return true;
}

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
    skyColour(0.f, sky);
    for (int y = 0; y < kHeight; y += 13) {
        for (int x = 0; x < kWidth; x += 17) {
            const float* p = px.at(x, y);
            EXPECT_NEAR(p[3], 1.f + GetParam(), 1e-5f) << x << "," << y;
            EXPECT_NEAR(p[0], sky[0] + GetParam(), 1e-4f) << x << "," << y;
            EXPECT_NEAR(p[2], sky[2] + GetParam(), 1e-4f) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SceneABlackLevel, ::testing::Values(0.35f, -0.4f, -1.6f, 2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return "black_level_" + paramValueName(info.param);
                         });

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
    EXPECT_GT(skies, kWidth * kHeight / 5);
    // The centre ray points at the ball.
    EXPECT_LT(px.at(kWidth / 2, kHeight / 2)[3], 1.f);
}

TEST_F(SceneA, MovingFramesStayFinite)
{
    for (float time : {3.7f, 41.2f, 150.9f}) {
        SceneValues values = ballInView();
        values.time = time;
        values.clip = 0.5f;
        values.spheres = 4000.f;  // the camera inside the ball
        PassPixels px = render(values);
        for (size_t i = 0; i < px.rgba.size(); ++i) {
            ASSERT_TRUE(std::isfinite(px.rgba[i])) << "time " << time << " pixel " << i / 4;
        }
    }
}

class SceneAColourChoice : public SceneA, public ::testing::WithParamInterface<int> {};

TEST_P(SceneAColourChoice, OnlyOneGivesTheOrangeObject)
{
    SceneValues orange = ballInView();
    SceneValues green = ballInView();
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
            ASSERT_EQ(std::memcmp(o, g, 4 * sizeof(float)), 0) << "the sky keeps its colour";
        } else {
            redOrange += o[0];
            redGreen += g[0];
        }
    }
    EXPECT_GT(redOrange, redGreen * 1.2);
}

INSTANTIATE_TEST_SUITE_P(OtherValues, SceneAColourChoice, ::testing::Values(0, 2, -1, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "object_color_" + paramValueName(info.param);
                         });

TEST_F(SceneA, TracksOfOtherScenesChangeNothing)
{
    const SceneValues base = ballInView();
    const PassPixels reference = render(base);
    struct Case {
        const char* name;
        float SceneValues::*field;
    };
    const Case cases[] = {{"thicc", &SceneValues::thicc},
                          {"tangle", &SceneValues::tangle},
                          {"bgint", &SceneValues::bgint},
                          {"strands", &SceneValues::strands},
                          {"bwadjust", &SceneValues::bwadjust}};
    for (const Case& c : cases) {
        SceneValues changed = base;
        changed.*c.field = 0.83f;
        PassPixels px = render(changed);
        ASSERT_EQ(px.rgba.size(), reference.rgba.size());
        EXPECT_EQ(std::memcmp(px.rgba.data(), reference.rgba.data(), px.rgba.size() * sizeof(float)), 0) << c.name;
    }
}

}  // namespace
