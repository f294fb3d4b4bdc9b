#include "EffectTest.h"

#include "ofImage.h"
#include "ofxBlurX.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

struct GlitchTracks {
    float jitter, block, bj, bf, wavy, mangle, gblur;
};

// Every pixel picked and passed on clean: the show's state between bursts.
const GlitchTracks resting{0.f, 4096.f, 0.f, 1.f, 3.f, 1000.f, 6.f};
// A burst: only some blocks and lines picked, split and recoloured.
const GlitchTracks burst{1.f, 40.f, 0.8f, 0.978f, 0.6f, 1.5f, 4.f};

GlitchTracks withBlock(GlitchTracks tracks, float block) {
    tracks.block = block;
    return tracks;
}

// What the buffer held before the frame: a colour the shader never writes
// (every written channel is at most 0.85, and written alpha is 1).
const Rgba earlier{5.f, 6.f, 7.f, 9.f};
const Rgba opaqueBlack{0.f, 0.f, 0.f, 1.f};

enum class Between { nothing, everything, some };

struct GlitchCase {
    const char* name;
    int width, height;
    int lowBarRows;  // rows 0 .. lowBarRows-1 and height-lowBarRows .. height-1
    float time;
    GlitchTracks tracks;
    Between written;
};

void PrintTo(const GlitchCase& c, std::ostream* os) { *os << c.name; }

// A picture with detail everywhere, inside the shader's output range.
Rgba scene(int x, int y) {
    return {0.2f + 0.5f * float((x / 7) % 2), 0.3f + 0.4f * float((y / 5) % 2), 0.6f - 0.002f * float(x % 100), 1.f};
}

class GlitchPass : public EffectTest {
protected:
    PassPixels render(ofxBlurX& pass, const ofTexture& input, float time, const GlitchTracks& t) {
        return renderEffect(pass, input, [&] {
            pass.setGlitchUniforms(time, noise, t.jitter, t.block, t.bj, t.bf, t.wavy, t.mangle, t.gblur);
        });
    }

    ofImage noise;  // the shader never samples it
};

class Glitch : public GlitchPass, public ::testing::WithParamInterface<GlitchCase> {};

bool isWritten(const float* p) {
    return p[3] == 1.f && p[0] <= 0.85f && p[1] <= 0.85f && p[2] <= 0.85f;
}

TEST_P(Glitch, PaintsTheBarsAndWritesOnlyWhatItPicks) {
    const GlitchCase c = GetParam();
    ofxBlurX pass;
    pass.allocate(c.width, c.height);
    const ofTexture input = makeFloatTexture(c.width, c.height, scene);
    paintNextDrawBuffer(pass, earlier);
    const PassPixels out = render(pass, input, c.time, c.tracks);

    size_t written = 0;
    size_t kept = 0;
    for (int y = 0; y < c.height; ++y) {
        const bool bar = y < c.lowBarRows || y >= c.height - c.lowBarRows;
        for (int x = 0; x < c.width; ++x) {
            const float* p = out.at(x, y);
            if (bar) {
                ASSERT_TRUE(sameRgba(p, opaqueBlack)) << "bar row " << y << " x " << x;
            } else if (sameRgba(p, earlier)) {
                ++kept;
            } else {
                ASSERT_TRUE(isWritten(p)) << "row " << y << " x " << x << ": " << p[0] << " " << p[1] << " "
                                          << p[2] << " " << p[3];
                ++written;
            }
        }
    }
    switch (c.written) {
    case Between::nothing: EXPECT_EQ(written, 0u); break;
    case Between::everything: EXPECT_EQ(kept, 0u); break;
    case Between::some:
        EXPECT_GT(written, 0u);
        EXPECT_GT(kept, 0u);
        break;
    }
}

const float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, Glitch,
    ::testing::Values(
        // At music time 0 the thresholds are 0 and k is 0: nothing between the bars.
        GlitchCase{"1080_time_zero_burst_tracks", 1920, 1080, 120, 0.f, burst, Between::nothing},
        GlitchCase{"720_time_zero_burst_tracks", 1280, 720, 80, 0.f, burst, Between::nothing},
        GlitchCase{"720_time_zero_resting_tracks", 1280, 720, 80, 0.f, resting, Between::nothing},
        GlitchCase{"1080_resting", 1920, 1080, 120, 61.3f, resting, Between::everything},
        GlitchCase{"720_resting", 1280, 720, 80, 61.3f, resting, Between::everything},
        GlitchCase{"1080_burst", 1920, 1080, 120, 24.27f, burst, Between::some},
        GlitchCase{"720_burst", 1280, 720, 80, 24.27f, burst, Between::some},
        // Block below 1 floors k to 0; a Block that is not a number leaves no coordinates.
        GlitchCase{"720_k_zero", 1280, 720, 80, 61.3f, withBlock(resting, 0.5f), Between::nothing},
        GlitchCase{"720_block_not_a_number", 1280, 720, 80, 61.3f, withBlock(resting, nan), Between::nothing}),
    [](const ::testing::TestParamInfo<GlitchCase>& info) { return std::string(info.param.name); });

struct FlatCase {
    const char* name;
    Rgba input;
};

void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

class GlitchAtRest : public GlitchPass, public ::testing::WithParamInterface<FlatCase> {};

// At rest every fragment takes the clean row sample of a flat picture x; its
// block value is x^1.25 (five taps, fourth root), so the edge term adds
// 2 * max(0.01, x - x^1.25)^2, then the ceiling applies.
float restingOutput(float x) {
    const float edge = std::max(0.01f, x - std::pow(x, 1.25f));
    return std::min(x + 2.f * edge * edge, 0.85f);
}

TEST_P(GlitchAtRest, PassesAFlatPictureOnWithItsEdgeTermUnderTheCeiling) {
    constexpr int width = 1280, height = 720, bar = 80;
    const Rgba in = GetParam().input;
    ofxBlurX pass;
    pass.allocate(width, height);
    const ofTexture input = flatTexture(width, height, in);
    render(pass, input, 0.f, resting);  // the first use draws into the other buffer
    const PassPixels out = render(pass, input, 61.3f, resting);
    const float expected[3] = {restingOutput(in.r), restingOutput(in.g), restingOutput(in.b)};
    for (int y = bar; y < height - bar; y += 7) {
        for (int x = 0; x < width; x += 5) {
            const float* p = out.at(x, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(p[c], expected[c], 1e-5f) << "channel " << c << " at " << x << "," << y;
            ASSERT_EQ(p[3], 1.f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flat, GlitchAtRest,
    ::testing::Values(FlatCase{"black", {0.f, 0.f, 0.f, 1.f}}, FlatCase{"three_levels", {0.1f, 0.5f, 0.84f, 0.3f}},
                      FlatCase{"above_the_ceiling", {0.9f, 0.8499f, 2.5f, 1.f}}),
    [](const ::testing::TestParamInfo<FlatCase>& info) { return std::string(info.param.name); });

TEST_F(GlitchPass, PixelsItDoesNotPickKeepThePictureOfTheFrameBefore) {
    constexpr int width = 1280, height = 720, bar = 80;
    ofxBlurX pass;
    pass.allocate(width, height);
    const ofTexture input = makeFloatTexture(width, height, scene);
    render(pass, input, 0.f, burst);  // the first use draws into the other buffer
    paintNextDrawBuffer(pass, earlier);
    const PassPixels before = render(pass, input, 24.27f, burst);
    const PassPixels after = render(pass, input, 24.31f, burst);

    size_t frozen = 0;
    size_t rewritten = 0;
    for (int y = bar; y < height - bar; ++y) {
        for (int x = 0; x < width; ++x) {
            const float* now = after.at(x, y);
            if (std::memcmp(now, before.at(x, y), 4 * sizeof(float)) == 0) {
                frozen += sameRgba(now, earlier);
            } else {
                ASSERT_TRUE(isWritten(now)) << x << "," << y;
                ++rewritten;
            }
        }
    }
    EXPECT_GT(frozen, 0u) << "some pixels picked in neither frame";
    EXPECT_GT(rewritten, 0u);
}

}  // namespace
