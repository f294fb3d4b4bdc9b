#include "AppFixture.h"

#include "FloatPixels.h"
#include "Track.h"
#include "timeline.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBarRows = 80;
// The subtitle band, rows 0 to 136, comes out turned over by the colour pass;
// its rows under the glitch bars stay hidden under the colour pass's bars.
constexpr int kFirstCaptionRow = kHeight - 137;

const float opaqueBlack[4] = {0.f, 0.f, 0.f, 1.f};

class Chain : public AppTest {
protected:
    // Scene A with its ball in view, the glitch at rest, the usual grade, caption strip 0.
    void writeShowTracks() {
        const std::pair<const char*, float> values[] = {
            {"Time multiplier", 1.f}, {"Clip", 0.7f}, {"Sphere count", 2200.f}, {"Sky intensity", 1.5f},
            {"Object intensity", 2.f}, {"Object color", 1.f}, {"Terra FOV", 1.f}, {"Aperture", 4.f},
            {"Focus", 0.78f}, {"Jitter", 0.f}, {"Block", 4096.f}, {"Bj", 0.f}, {"Bf", 1.f}, {"Wavy", 3.f},
            {"Mangle", 1000.f}, {"Gblur", 6.f}, {"W", 1.4f}, {"T2", 0.25f}, {"Brightness", 1.6f},
            {"Chroma multiplier", 0.3f}, {"Subtitle", 0.f}};
        for (const auto& [name, value] : values) writeTrack(name, {{0, value, 0}});
    }

    std::vector<Rgba> frameAtSeconds(float seconds) {
        app->timeSeconds = seconds;
        app->renderFrame(rowAt(seconds));
        return readTexture(app->postPass.getTexture());
    }
};

const float* pixel(const std::vector<Rgba>& picture, int x, int y) {
    return &picture[size_t(y) * kWidth + size_t(x)].r;
}

TEST_F(Chain, AfterThirtyEightSecondsShowsBarsACaptionBandAndAPictureBetween) {
    writeShowTracks();
    setUpApp();
    const float time = musicSeconds(50000);
    frameAtSeconds(time);  // every pass's first use hands on black
    const std::vector<Rgba> captioned = frameAtSeconds(time);
    app->subtitleTrack->keys[0].value = 8.f;  // a strip index that shows nothing
    const std::vector<Rgba> plain = frameAtSeconds(time);
    ASSERT_EQ(captioned.size(), size_t(kWidth) * kHeight);

    float darkest = 1.f;
    float brightest = 0.f;
    size_t captionPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float* with = pixel(captioned, x, y);
            const bool same = std::memcmp(with, pixel(plain, x, y), 4 * sizeof(float)) == 0;
            if (y < kBarRows || y >= kHeight - kBarRows) {
                ASSERT_EQ(std::memcmp(with, opaqueBlack, sizeof opaqueBlack), 0) << "bar row " << y;
            } else if (y < kFirstCaptionRow) {
                ASSERT_TRUE(same) << "the caption reaches row " << y;
                darkest = std::min(darkest, with[1]);
                brightest = std::max(brightest, with[1]);
            } else {
                captionPixels += !same;
            }
        }
    }
    EXPECT_GT(captionPixels, 2000u) << "the caption's letters in the band";
    EXPECT_GT(brightest - darkest, 0.2f) << "a picture between the bars";
}

}  // namespace
