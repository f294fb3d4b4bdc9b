#include "GlContext.h"
#include "PassRender.h"
#include "SceneChecks.h"
#include "shaders/shaderSources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// The fog as a pixel at screen point p shows it at music time 0, when the
// grain is 0: corrected, toned, vignetted, red and green exchanged, then
// mixed toward grey.
void fogSeenAt(ScreenPoint p, float bwadjust, float rgb[3])
{
    float col[3];
    for (float& c : col) c = smoothstepF(0.1f, 0.8f, 1.1f * 0.22f - 0.05f);
    col[2] = 0.03f + 1.2f * std::pow(col[2], 1.3f);
    col[0] = std::pow(col[0], 0.8f);
    float tone[3];
    for (int c = 0; c < 3; ++c) tone[c] = 1.65f * std::pow(col[c] + 0.05f, 1.f / 1.55f);
    const float vignette = 0.6f / (0.8f + 1.3f * (p.x * p.x + p.y * p.y));
    const float exchanged[3] = {tone[1], tone[0], tone[2]};
    float q = 0.f;
    for (int c = 0; c < 3; ++c) {
        rgb[c] = 1.5f * vignette * exchanged[c];
        q += rgb[c] * rgb[c];
    }
    for (int c = 0; c < 3; ++c) rgb[c] += (q - rgb[c]) * bwadjust;
}

class SceneC : public ::testing::Test {
protected:
    void SetUp() override { requireGlContext(); }
};

struct FogCase {
    const char* name;
    float bwadjust;
    float rgb[3];
};

std::ostream& operator<<(std::ostream& out, const FogCase& c) { return out << c.name; }

class SceneCFogAtTheFirstColumn : public SceneC, public ::testing::WithParamInterface<FogCase> {};

// The middle of the first column misses the blob. The size is the second
// build's, so that its pixel lies close to p = (1, 0).
TEST_P(SceneCFogAtTheFirstColumn, ShowsTheCorrectedFog)
{
    SceneValues values = blobInView();
    values.bwadjust = GetParam().bwadjust;
    const PassPixels px = renderScene(sceneSourceC, values, 1280, 720);
    const float* p = pixelNearest(px, {1.f, 0.f});
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], GetParam().rgb[c], 1e-3f) << "component " << c;
    EXPECT_EQ(p[3], 1.f);
}

INSTANTIATE_TEST_SUITE_P(Mixes, SceneCFogAtTheFirstColumn,
                         ::testing::Values(FogCase{"colour", 0.f, {0.1573f, 0.1962f, 0.1629f}},
                                           FogCase{"grey", 1.f, {0.0897f, 0.0897f, 0.0897f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The centre ray meets the blob; the sides of the picture show the fog; and
// alpha is 1 on every pixel, hit or miss, the black level left aside.
TEST_F(SceneC, BlobInTheMiddleFogAtTheSidesAlphaOneEverywhere)
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 144;
    SceneValues values = blobInView();
    values.blacklevel = 0.7f;
    const PassPixels px = renderScene(sceneSourceC, values, kWidth, kHeight);
    int fog = 0, blob = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float* p = px.at(x, y);
            ASSERT_EQ(p[3], 1.f) << x << "," << y;
            float fogHere[3];
            fogSeenAt(screenPointOf(x, y, kWidth, kHeight), 0.f, fogHere);
            rgbNear(p, fogHere, 1e-4f) ? ++fog : ++blob;
        }
    }
    EXPECT_GT(fog, kWidth * kHeight / 10);
    EXPECT_GT(blob, kWidth * kHeight / 10);

    float fogHere[3];
    fogSeenAt(screenPointOf(kWidth / 2, kHeight / 2, kWidth, kHeight), 0.f, fogHere);
    EXPECT_FALSE(rgbNear(px.at(kWidth / 2, kHeight / 2), fogHere, 0.05f)) << "the centre shows the blob";
    fogSeenAt(screenPointOf(0, kHeight / 2, kWidth, kHeight), 0.f, fogHere);
    EXPECT_TRUE(rgbNear(px.at(0, kHeight / 2), fogHere, 1e-4f)) << "the first column's middle shows the fog";
}

}  // namespace
