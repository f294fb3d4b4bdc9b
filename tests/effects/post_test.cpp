/*
 * Renders synthetic float pictures through the colour pass (ofxPostprocess) with a chosen grade
 * and music time, then reads back the float pixels. The `curve` and `graded` helpers model the
 * pass's gamma and tone curve on the CPU, so flat pictures can be checked against exact or near
 * values. Every test goes through `ColourPass`: `allocate` must run before `render`, which sets
 * the post uniforms for that draw. The cases cover the late black bars by music position, the
 * grade over flat levels, the grain's bounds and motion, the vertical mirror and the channel split
 * toward the edges.
 */
#include "EffectTest.h"

#include "ofxPostprocess.h"
#include "timeline.h"

#include <cmath>
#include <string>

namespace {

struct Grade {
    float w, t2, brightness, cmult;
};

// The show's usual grade, and one that keeps the whole 0..1 range below white.
const Grade usual{1.4f, 0.25f, 1.6f, 0.3f};
const Grade soft{2.f, 0.25f, 1.f, 0.3f};

// Tone curve with toe t2: q = (t2²+1)·x², result q / (q + x + t2²). For t2 = 0.25 and x = 1: q =
// 1.0625, giving 1.0625 / 2.125 = 0.5.
float curve(float x, float t2) {
    const float q = (t2 * t2 + 1.f) * x * x;
    return q / (q + x + t2 * t2);
}

// What the colour pass makes of a channel where the picture is flat, before the grain.
float graded(float level, const Grade& g) {
    // Gamma 1/2.2 on the level, then times brightness, then the curve, then divided by the curve
    // at the white point W, so an input reaching W maps to 1. There is no clamp here, which is why
    // the over-white cases below use a literal 1. For 0.5 under `usual`: 0.5^(1/2.2) ≈ 0.730,
    // times 1.6 ≈ 1.168, curve ≈ 0.541, divided by curve(1.4) ≈ 0.587, giving about 0.921.
    return curve(g.brightness * std::pow(level, 1.f / 2.2f), g.t2) / curve(g.w, g.t2);
}

// Owns one pass for the whole test, so two renders in a row reuse the same allocation.
class ColourPass : public EffectTest {
protected:
    void allocate(int width, int height) { pass.allocate(width, height); }

    PassPixels render(const ofTexture& input, float time, const Grade& g) {
        // The uniforms are set inside the callback handed to `renderEffect`, so they apply to this
        // draw only.
        return renderEffect(pass, input, [&] { pass.setPostUniforms(time, g.w, g.t2, g.brightness, g.cmult); });
    }

    ofxPostprocess pass;
};

// Walks the flat rgba array four floats per pixel. Alpha must be exactly 1 and each colour channel
// must lie within 0..1.
void expectOpaqueAndInRange(const PassPixels& out) {
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        ASSERT_EQ(out.rgba[i + 3], 1.f) << "pixel " << i / 4;
        for (int c = 0; c < 3; ++c) {
            ASSERT_GE(out.rgba[i + c], 0.f) << "pixel " << i / 4;  // also false for NaN
            ASSERT_LE(out.rgba[i + c], 1.f) << "pixel " << i / 4;
        }
    }
}

// --- The late bars -------------------------------------------------------------------

struct BarsCase {
    const char* name;
    int width, height, barRows;
    int positionMs;
    bool bars;
};

void PrintTo(const BarsCase& c, std::ostream* os) { *os << c.name; }

class ColourBars : public ColourPass, public ::testing::WithParamInterface<BarsCase> {};

// A flat 0.5 grey rendered at a given music position. Bar rows must be exact opaque black, and
// every other row must grade above 0.5 (about 0.92 under `usual`).
TEST_P(ColourBars, ComeOnOneMillisecondAfterThirtyEightPointZeroFiveSeconds) {
    const BarsCase c = GetParam();
    allocate(c.width, c.height);
    const PassPixels out = render(flatTexture(c.width, c.height, {0.5f, 0.5f, 0.5f, 1.f}), musicSeconds(c.positionMs),
                                  usual);
    for (int y = 0; y < c.height; ++y) {
        const bool bar = c.bars && (y < c.barRows || y >= c.height - c.barRows);
        // Only every 11th column is sampled, but every row, so the bar edges are checked row by
        // row.
        for (int x = 0; x < c.width; x += 11) {
            const float* p = out.at(x, y);
            if (bar) {
                ASSERT_TRUE(sameRgba(p, {0.f, 0.f, 0.f, 1.f})) << "row " << y;
            } else {
                ASSERT_GT(p[0], 0.5f) << "row " << y;
            }
        }
    }
    expectOpaqueAndInRange(out);
}

// At each size the bars switch on between 38050 and 38051 ms. They are 120 rows at 1080 lines and
// 80 rows at 720, a ninth of the height.
INSTANTIATE_TEST_SUITE_P(
    Times, ColourBars,
    ::testing::Values(BarsCase{"1080_at_38050_ms", 1920, 1080, 120, 38050, false},
                      BarsCase{"1080_at_38051_ms", 1920, 1080, 120, 38051, true},
                      BarsCase{"720_at_38050_ms", 1280, 720, 80, 38050, false},
                      BarsCase{"720_at_38051_ms", 1280, 720, 80, 38051, true},
                      BarsCase{"720_at_0_ms", 1280, 720, 80, 0, false}),
    [](const ::testing::TestParamInfo<BarsCase>& info) { return std::string(info.param.name); });

// --- Gamma and tone curve over a flat picture -------------------------------------------

struct GradeCase {
    const char* name;
    float level;  // the flat input, all three channels
    Grade grade;
    float expected;
    // True means `ASSERT_EQ` on every channel; false allows 2e-5 for float rounding against the
    // CPU model.
    bool exact;
};

void PrintTo(const GradeCase& c, std::ostream* os) { *os << c.name; }

class ColourGrade : public ColourPass, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(ColourGrade, MapsAFlatPictureToOneLevel) {
    const GradeCase c = GetParam();
    allocate(320, 180);
    // Music time 0: no grain, no wobble.
    const PassPixels out = render(flatTexture(320, 180, {c.level, c.level, c.level, 1.f}), 0.f, c.grade);
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        for (int ch = 0; ch < 3; ++ch) {
            if (c.exact) {
                ASSERT_EQ(out.rgba[i + ch], c.expected) << "pixel " << i / 4;
            } else {
                ASSERT_NEAR(out.rgba[i + ch], c.expected, 2e-5f) << "pixel " << i / 4;
            }
        }
    }
    expectOpaqueAndInRange(out);
}

// For "half_the_white_point": curve(0.7) ≈ 0.406 and curve(1.4) ≈ 0.587, so every channel should
// read about 0.691.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColourGrade,
    ::testing::Values(
        // 1 after the gamma, times a brightness equal to W: exactly 1.
        GradeCase{"brightness_meets_the_white_point", 1.f, {1.3f, 0.25f, 1.3f, 0.3f}, 1.f, true},
        GradeCase{"above_the_white_point_clamps", 1.f, {1.4f, 0.25f, 3.f, 0.3f}, 1.f, true},
        GradeCase{"half_the_white_point", 1.f, {1.4f, 0.25f, 0.7f, 0.3f}, curve(0.7f, 0.25f) / curve(1.4f, 0.25f),
                  false},
        GradeCase{"grey_through_gamma_and_curve", 0.5f, usual, graded(0.5f, usual), false},
        GradeCase{"dark_grey_with_no_toe", 0.1f, {1.2f, 0.f, 1.6f, 0.3f}, graded(0.1f, {1.2f, 0.f, 1.6f, 0.3f}),
                  false},
        // Left to the driver by the formulas; defined here.
        GradeCase{"every_track_zero_gives_black", 0.5f, {0.f, 0.f, 0.f, 0.f}, 0.f, true},
        GradeCase{"white_point_zero_puts_lit_levels_at_white", 0.5f, {0.f, 0.25f, 1.6f, 0.3f}, 1.f, true},
        GradeCase{"negative_input_counts_as_zero", -0.3f, usual, 0.f, true}),
    [](const ::testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

TEST_F(ColourPass, TheGrainAddsUpToTwoHundredthsInRingsThatMoveWithTheTime) {
    allocate(320, 180);
    const ofTexture input = flatTexture(320, 180, {0.5f, 0.5f, 0.5f, 1.f});
    const float base = graded(0.5f, usual);
    const PassPixels first = render(input, 12.3f, usual);
    const PassPixels later = render(input, 12.4f, usual);
    size_t moved = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            const float* p = first.at(x, y);
            ASSERT_GE(p[0], base - 2e-5f);
            ASSERT_LE(p[0], base + 0.02f + 2e-5f);
            ASSERT_EQ(p[0], p[1]) << "one grain value for all three channels";
            ASSERT_EQ(p[1], p[2]);
            moved += p[0] != later.at(x, y)[0];
        }
    }
    // More than half of the 57600 pixels, that is over 28800, must change between the two times.
    EXPECT_GT(moved, size_t(320) * 180 / 2);
}

// --- Mirror and aberration -----------------------------------------------------------

TEST_F(ColourPass, TurnsThePictureUpsideDown) {
    allocate(1280, 720);
    // The upper half of the buffer (rows from 360) bright, the lower half dark.
    const ofTexture input = makeFloatTexture(1280, 720, [](int, int y) {
        const float v = y >= 360 ? 0.8f : 0.2f;
        return Rgba{v, v, v, 1.f};
    });
    // The `soft` grade keeps both levels below white, so they stay distinguishable. Output rows
    // 0–300 must read the bright upper-half input and rows 420–719 the dark one; rows near the
    // middle are not checked.
    const PassPixels out = render(input, 0.f, soft);
    for (int x : {0, 300, 640, 1279}) {
        for (int y : {0, 20, 300}) EXPECT_NEAR(out.at(x, y)[1], graded(0.8f, soft), 2e-5f) << x << "," << y;
        for (int y : {420, 700, 719}) EXPECT_NEAR(out.at(x, y)[1], graded(0.2f, soft), 2e-5f) << x << "," << y;
    }
    expectOpaqueAndInRange(out);
}

TEST_F(ColourPass, SplitsTheChannelsMoreTowardTheEdgesAndNotAtTheCentre) {
    allocate(1280, 720);
    // Brighter to the right: red pulled toward the centre reads darker there, blue pushed out brighter.
    const ofTexture input = makeFloatTexture(1280, 720, [](int x, int) {
        const float v = 0.2f + 0.6f * float(x) / 1280.f;
        return Rgba{v, v, v, 1.f};
    });
    const PassPixels out = render(input, 0.f, soft);
    const float* centre = out.at(640, 360);
    // At the centre there is no split: all three channels agree within 1e-5.
    EXPECT_NEAR(centre[0], centre[1], 1e-5f);
    EXPECT_NEAR(centre[1], centre[2], 1e-5f);
    const float* right = out.at(1260, 360);
    // On the right, where the ramp is brighter, red reads darkest and blue brightest, each step
    // more than 3e-4.
    EXPECT_LT(right[0] + 3e-4f, right[1]);
    EXPECT_LT(right[1] + 3e-4f, right[2]);
    const float* left = out.at(20, 360);
    // On the left the order reverses, because the ramp falls toward that edge.
    EXPECT_GT(left[0], left[1] + 1e-3f);
    EXPECT_GT(left[1], left[2] + 1e-3f);
    // The fringe grows with the distance from the centre.
    const float* between = out.at(950, 360);
    EXPECT_GT(between[2] - between[0], 4e-4f);
    // Column 950 shows a fringe, but a smaller one than column 1260, so the split grows with
    // distance from the centre.
    EXPECT_LT(between[2] - between[0], right[2] - right[0]);
}

}  // namespace
