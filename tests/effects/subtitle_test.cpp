/*
 * Tests the subtitle pass (ofxBlurY). In a band of rows at the top of the buffer it mixes a
 * caption image into the picture; elsewhere it applies the tone curve 1.5·x^2.5. `Subtitles` owns
 * the pass and an `ofImage` whose texture each test replaces with its own; `allocate` comes first,
 * then `render` passes the captions and a title value. The tests check the curve outside the band,
 * the band's per-row weights at both build sizes, the caption weight as alpha to the fourth power,
 * and which window of the caption image appears for a given title.
 */
#include "EffectTest.h"

#include "ofImage.h"
#include "ofxBlurY.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class Subtitles : public EffectTest {
protected:
    void allocate(int width, int height) { pass.allocate(width, height); }

    // The caption image as the pass sees it: any texture will do.
    void setCaptions(const ofTexture& texture) { captions.getTexture() = texture; }

    // The title selects which part of the caption image is shown; see `CaptionWindow` below for
    // the mapping.
    PassPixels render(const ofTexture& input, float title) {
        return renderEffect(pass, input, [&] { pass.setSubtitleUniforms(captions, title); });
    }

    ofxBlurY pass;
    ofImage captions;
};

// Starts at index 3 and steps by 4, so only alpha values are checked.
void expectAlphaOne(const PassPixels& out) {
    for (size_t i = 3; i < out.rgba.size(); i += 4) ASSERT_EQ(out.rgba[i], 1.f) << "pixel " << i / 4;
}

// --- The block tone curve outside the band, the caption inside it ------------------

class SubtitlesOverAFlatPicture : public Subtitles, public ::testing::WithParamInterface<float> {};

// For level 0.5 the curve gives 1.5 · 0.5^2.5 ≈ 0.265; for 0.85 it gives about 0.999.
TEST_P(SubtitlesOverAFlatPicture, GiveOnePointFiveXToTheTwoPointFiveOutsideTheBandAndTheCaptionInIt) {
    const float x = GetParam();
    const Rgba caption{0.25f, 0.5f, 1.f, 1.f};
    allocate(1280, 720);
    setCaptions(flatTexture(16, 16, caption));
    const PassPixels out = render(flatTexture(1280, 720, {x, x, x, 1.f}), 2.f);

    const float expected = 1.5f * std::pow(x, 2.5f);
    for (int y = 0; y < 720; y += 7) {
        for (int x0 = 0; x0 < 1280; x0 += 13) {
            const float* p = out.at(x0, y);
            // Rows from 137 on are outside the band and carry the curve alone.
            if (y >= 137) {
                for (int c = 0; c < 3; ++c) ASSERT_NEAR(p[c], expected, 1e-5f) << x0 << "," << y;
                // Black must come out exactly 0, not merely within the tolerance.
                if (x == 0.f) {
                    ASSERT_EQ(p[0], 0.f);
                }
            } else if (y <= 129) {
                ASSERT_TRUE(sameRgba(p, caption)) << x0 << "," << y;
            }
        }
    }
    expectAlphaOne(out);
}

INSTANTIATE_TEST_SUITE_P(Levels, SubtitlesOverAFlatPicture, ::testing::Values(0.f, 0.5f, 0.85f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Names the levels `black`, `level_50` and `level_85`; the +0.5
                             // rounds 85.0 instead of truncating it to 84.
                             return info.param == 0.f ? std::string("black")
                                                      : "level_" + std::to_string(int(info.param * 100 + 0.5f));
                         });

// --- The band's rows at each build size ---------------------------------------------

struct BandCase {
    const char* name;
    int width, height;
    int lastFull;    // rows 0 .. lastFull have the full weight
    int firstEmpty;  // rows from firstEmpty up have none
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class SubtitleBand : public Subtitles, public ::testing::WithParamInterface<BandCase> {};

// Over black, with an opaque white caption, the red output equals the band weight itself. Each row
// must carry a single value across its columns: 1 up to `lastFull`, strictly falling after that,
// then 0 from `firstEmpty` on.
TEST_P(SubtitleBand, HasItsFullFallingAndEmptyRows) {
    const BandCase c = GetParam();
    allocate(c.width, c.height);
    // Over black, an opaque white caption shows the band weight itself.
    setCaptions(flatTexture(8, 8, {1.f, 1.f, 1.f, 1.f}));
    const PassPixels out = render(flatTexture(c.width, c.height, {0.f, 0.f, 0.f, 1.f}), 0.f);

    float previous = 1.f;
    for (int y = 0; y < c.height; ++y) {
        const float weight = out.at(c.width / 3, y)[0];
        for (int x = 0; x < c.width; x += 97) ASSERT_EQ(out.at(x, y)[0], weight) << "one weight a row, row " << y;
        if (y <= c.lastFull) {
            ASSERT_EQ(weight, 1.f) << "row " << y;
        } else if (y < c.firstEmpty) {
            ASSERT_GT(weight, 0.f) << "row " << y;
            ASSERT_LT(weight, previous) << "row " << y;
        } else {
            ASSERT_EQ(weight, 0.f) << "row " << y;
        }
        previous = weight;
    }
    expectAlphaOne(out);
}

// At 720 lines, rows 0–129 are full, 130–136 fall and 137 on are empty; at 1080 lines the same
// edges sit at 193 and 205.
INSTANTIATE_TEST_SUITE_P(Builds, SubtitleBand,
                         ::testing::Values(BandCase{"1920x1080", 1920, 1080, 193, 205},
                                           BandCase{"1280x720", 1280, 720, 129, 137}),
                         [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// --- The caption's weight: its alpha to the fourth power -----------------------------

class CaptionAlpha : public Subtitles, public ::testing::WithParamInterface<float> {};

// Expected mix is base·(1−w) + caption·w with w = alpha⁴; alpha 0.5 gives w = 0.0625. Row 400 lies
// outside the band, so it supplies the base colour after the tone curve.
TEST_P(CaptionAlpha, WeighsTheCaptionByItsFourthPower) {
    const float alpha = GetParam();
    const Rgba caption{0.25f, 0.5f, 1.f, alpha};
    allocate(1280, 720);
    setCaptions(flatTexture(16, 16, caption));
    const PassPixels out = render(flatTexture(1280, 720, {0.5f, 0.6f, 0.7f, 1.f}), 0.f);

    const float* base = out.at(640, 400);  // outside the band: the base colour alone
    const float captionRgb[3] = {caption.r, caption.g, caption.b};
    const float weight = alpha * alpha * alpha * alpha;
    for (int y : {0, 60, 129}) {
        const float* p = out.at(640, y);
        for (int c = 0; c < 3; ++c) {
            const float expected = base[c] * (1.f - weight) + captionRgb[c] * weight;
            // Alphas of 0 and 1 make the mix exact; 0.5 allows 1e-6 for rounding.
            if (alpha == 0.f || alpha == 1.f) {
                ASSERT_EQ(p[c], expected) << "row " << y << " channel " << c;
            } else {
                ASSERT_NEAR(p[c], expected, 1e-6f) << "row " << y << " channel " << c;
            }
        }
    }
    expectAlphaOne(out);
}

INSTANTIATE_TEST_SUITE_P(Alphas, CaptionAlpha, ::testing::Values(0.f, 1.f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Names come out as `alpha_0_tenths`, `alpha_10_tenths` and
                             // `alpha_5_tenths`.
                             return "alpha_" + std::to_string(int(info.param * 10)) + "_tenths";
                         });

// --- Which part of the caption image the band shows -----------------------------------

constexpr int kImageSize = 1024;

// The coordinate texture holds values at texel centres, so sampling clamps to the half-texel
// margin at each edge. For 1024 texels that margin is about 0.00049.
float texelCentre(float coordinate) {
    const float half = 0.5f / kImageSize;
    return std::min(std::max(coordinate, half), 1.f - half);  // the border texel beyond the edges
}

class CaptionWindow : public Subtitles, public ::testing::WithParamInterface<float> {};

// Red encodes the image row coordinate t and green the column s. At column 640, row 0 with title
// 0: s ≈ 0.5005 and t ≈ 0.7026. Each title step lowers t by 1.25/8 = 0.15625. The 2e-4 tolerance
// is under a quarter of a texel.
TEST_P(CaptionWindow, FollowsTheTitleAnEighthOfOnePointTwoFivePerStep) {
    const float title = GetParam();
    allocate(1280, 720);
    // Red holds the image's t, green its s, at each texel centre.
    setCaptions(makeFloatTexture(kImageSize, kImageSize, [](int x, int y) {
        return Rgba{(float(y) + 0.5f) / kImageSize, (float(x) + 0.5f) / kImageSize, 0.f, 1.f};
    }));
    const PassPixels out = render(flatTexture(1280, 720, {0.f, 0.f, 0.f, 1.f}), title);

    for (int y : {0, 64, 129}) {
        for (int x : {0, 100, 640, 1000, 1279}) {
            const float u = (float(x) + 0.5f) / 1280.f;
            const float v = (float(y) + 0.5f) / 720.f;
            const float t = 1.25f * ((1.f - v) * 720.f / 1280.f - title / 8.f);
            const float s = 1.25f * u - 0.125f;
            ASSERT_NEAR(out.at(x, y)[0], texelCentre(t), 2e-4f) << x << "," << y;
            ASSERT_NEAR(out.at(x, y)[1], texelCentre(s), 2e-4f) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, CaptionWindow, ::testing::Values(0.f, 1.f, 3.f, 2.5f, -1.f, -2.f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // `lround` keeps 2.5 as 25 tenths rather than truncating it.
                             // Negatives get a `minus_` prefix, since test names cannot hold a
                             // minus sign; −1 becomes `minus_10_tenths`.
                             const int tenths = int(std::lround(info.param * 10));
                             return std::string(tenths < 0 ? "minus_" : "") + std::to_string(std::abs(tenths)) +
                                    "_tenths";
                         });

}  // namespace
