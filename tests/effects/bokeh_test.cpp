#include "EffectTest.h"

#include "ofxBokeh.h"

#include <cmath>
#include <cstring>

namespace {

// Powers of two: every pixel centre is an exact texture coordinate, so a tap
// with no offset reads its own texel exactly.
constexpr int kWidth = 256;
constexpr int kHeight = 128;

// Multiples of 1/1024: a sum of 40 of them is exact, and so is its mean.
Rgba patterned(int x, int y, float alpha) {
    auto level = [](int v) { return float(v % 1024) / 1024.f; };
    return {level(x * 37 + y * 11), level(x * 5 + y * 91), level(x * 13 + y * 17 + 300), alpha};
}

// Alpha 0.1 to 1 across the picture: a depth that changes from pixel to pixel.
float slopedAlpha(int x, int) { return 0.1f + 0.9f * float(x) / float(kWidth - 1); }

struct BokehCase {
    const char* name;
    float (*alpha)(int x, int y);
    float focus;
    float aperture;
};

void PrintTo(const BokehCase& c, std::ostream* os) { *os << c.name; }

class DepthOfField : public EffectTest {
protected:
    PassPixels render(const ofTexture& input, float time, float aperture, float focus) {
        return renderEffect(pass, input, [&] { pass.setBokehUniforms(time, aperture, focus); });
    }

    void SetUp() override {
        EffectTest::SetUp();
        pass.allocate(kWidth, kHeight);
    }

    ofxBokeh pass;
};

class DepthOfFieldWithoutBlur : public DepthOfField, public ::testing::WithParamInterface<BokehCase> {};

TEST_P(DepthOfFieldWithoutBlur, GivesTheInputColourWithAlphaOne) {
    const BokehCase c = GetParam();
    const ofTexture input =
        makeFloatTexture(kWidth, kHeight, [&](int x, int y) { return patterned(x, y, c.alpha(x, y)); });
    // A moving tap pattern changes nothing when the radius is 0.
    const PassPixels out = render(input, 7.3f, c.aperture, c.focus);
    ASSERT_EQ(out.width, kWidth);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgba in = patterned(x, y, 0.f);
            ASSERT_TRUE(sameRgba(out.at(x, y), {in.r, in.g, in.b, 1.f})) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthOfFieldWithoutBlur,
    ::testing::Values(
        // Depth 1 everywhere and focus 1: the focus depth is 1, the radius 0.
        BokehCase{"depth_one_focus_one", [](int, int) { return 1.f; }, 1.f, 40.f},
        BokehCase{"aperture_zero", slopedAlpha, 0.3f, 0.f},
        // A flat depth of 0.5 estimates 0.5, which focus 0.75 puts in focus.
        BokehCase{"depth_at_the_focus_depth", [](int, int) { return 0.5f; }, 0.75f, 40.f},
        // No finite radius: kept sharp.
        BokehCase{"depth_zero", [](int, int) { return 0.f; }, 0.3f, 40.f},
        BokehCase{"focus_depth_at_the_focal_constant", [](int, int) { return 0.6f; }, 15.5f, 40.f}),
    [](const ::testing::TestParamInfo<BokehCase>& info) { return std::string(info.param.name); });

// A picture with sharp 4-pixel checks, so that any blur shows.
Rgba checks(int x, int y) {
    const float v = ((x / 4 + y / 4) % 2) ? 0.9f : 0.1f;
    return {v, 1.f - v, 0.5f * v, 1.f};
}

size_t differingFloats(const PassPixels& a, const PassPixels& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) count += a.rgba[i] != b.rgba[i];
    return count;
}

TEST_F(DepthOfField, BlursOutOfFocusAndMovesOnlyWithTheMusicTime) {
    const ofTexture input = makeFloatTexture(kWidth, kHeight, checks);
    // Depth 1 and focus 0.3: about 35 pixels of spread, taps within 4.4 pixels.
    const PassPixels first = render(input, 0.f, 100.f, 0.3f);
    const PassPixels second = render(input, 0.f, 100.f, 0.3f);
    const PassPixels later = render(input, 1.5f, 100.f, 0.3f);

    EXPECT_EQ(differingFloats(first, second), 0u) << "the same pattern while the time stays 0";
    EXPECT_GT(differingFloats(first, later), first.rgba.size() / 4) << "a new pattern when the time moves";

    size_t blurred = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float* p = first.at(x, y);
            ASSERT_EQ(p[3], 1.f);
            for (int c = 0; c < 3; ++c) {
                ASSERT_GE(p[c], 0.f) << "a mean of the input stays inside its range";
                ASSERT_LE(p[c], 1.f);
            }
            blurred += std::fabs(p[0] - checks(x, y).r) > 0.05f;
        }
    }
    EXPECT_GT(blurred, size_t(kWidth) * kHeight / 4);
}

TEST_F(DepthOfField, TheBlurGrowsWithTheDistanceFromTheFocusDepth) {
    const ofTexture input = makeFloatTexture(kWidth, kHeight, checks);
    auto blurAmount = [&](float focus) {
        const PassPixels out = render(input, 2.f, 100.f, focus);
        double sum = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) sum += std::fabs(out.at(x, y)[0] - checks(x, y).r);
        }
        return sum;
    };
    // Depth 1 everywhere; focus depths 0.9, 0.4 and -0.4.
    const double near = blurAmount(0.95f);
    const double middle = blurAmount(0.7f);
    const double far = blurAmount(0.3f);
    EXPECT_LT(near, middle);
    EXPECT_LT(middle, far);
}

}  // namespace
