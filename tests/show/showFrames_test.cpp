// Walks the shipped show every 4 seconds of music, rendering the real chain at
// the show's own track values (the passes driven directly, not in real time),
// and checks what an audience would see: no flat or clipped picture outside
// the fades, and no NaN or infinity leaving any pass.
#include "FloatPixels.h"
#include "GlContext.h"
#include "Track.h"
#include "TrackSampling.h"
#include "ofApp.h"
#include "png_writer.h"
#include "timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kStepSeconds = 4;
constexpr int kLastSeconds = 160;  // the show ends at 164 s
// The glitch bars take the same rows at both ends: 11.1 % of the height.
constexpr double kBarShare = 0.111;
// Below this brightness the picture is fading in or out, dark on purpose.
constexpr float kFadeBrightness = 1.f;
// Between the bars, the spread of brightness that a picture has at the least.
constexpr double kLeastSpread = 0.03;
// The share of pixels at black or white that makes a picture clipped.
constexpr double kMostClipped = 0.5;

struct PictureStats {
    double lumaSpread = 0;   // standard deviation of the luma between the bars
    double clippedShare = 0; // pixels with every channel at 0 or every channel at 1
};

double luma(const Rgba& p) { return 0.2126 * p.r + 0.7152 * p.g + 0.0722 * p.b; }

bool atBlackOrWhite(const Rgba& p) {
    const float low = 0.5f / 255.f;
    const float high = 1.f - low;
    return (p.r <= low && p.g <= low && p.b <= low) || (p.r >= high && p.g >= high && p.b >= high);
}

PictureStats betweenTheBars(const std::vector<Rgba>& picture, int width, int height) {
    const int firstRow = int(std::ceil(kBarShare * height));
    const int endRow = height - firstRow;
    double sum = 0, sumOfSquares = 0;
    size_t clipped = 0, count = 0;
    for (int y = firstRow; y < endRow; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba& p = picture[size_t(y) * width + x];
            const double l = luma(p);
            sum += l;
            sumOfSquares += l * l;
            clipped += atBlackOrWhite(p);
            ++count;
        }
    }
    const double mean = sum / double(count);
    return {std::sqrt(std::max(0.0, sumOfSquares / double(count) - mean * mean)), double(clipped) / double(count)};
}

size_t nonFiniteValues(const ofTexture& texture) {
    size_t found = 0;
    for (const Rgba& p : readTexture(texture)) {
        found += !std::isfinite(p.r) + !std::isfinite(p.g) + !std::isfinite(p.b) + !std::isfinite(p.a);
    }
    return found;
}

void savePicture(const std::vector<Rgba>& picture, int width, int height, const fs::path& path) {
    vornelight::data::RgbaImage image(width, height);
    auto toByte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row 0 of the buffer is the window's top row.
            const Rgba& p = picture[size_t(y) * width + x];
            std::uint8_t* out = image.at(x, y);
            out[0] = toByte(p.r);
            out[1] = toByte(p.g);
            out[2] = toByte(p.b);
            out[3] = 255;
        }
    }
    vornelight::data::writePng(image, path.string());
}

std::string secondsName(int seconds) {
    std::ostringstream name;
    name << (seconds < 100 ? "0" : "") << (seconds < 10 ? "0" : "") << seconds << "s";
    return name.str();
}

class ShowFrames : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        previousFolder_ = fs::current_path();
        // Track files are opened relative to the working folder, as the show is started.
        fs::current_path(fs::path(SHOW_DATA_DIR).parent_path());
        app_ = std::make_unique<ofApp>();
        app_->setup();
        app_->music.stop();  // the frames follow the times given here, not the clock
        fs::create_directories(framesFolder);
    }
    void TearDown() override {
        app_.reset();
        fs::current_path(previousFolder_);
    }

    // The frames just before a time first, so the glitch pass's buffer holds
    // recent pictures, as it does in the show. A scene's first use hands on
    // black for that one frame: the frame after it is what stays on screen.
    void playUpTo(float seconds) {
        for (float lead : {2.f / 30.f, 1.f / 30.f, 0.f}) renderAt(std::max(0.f, seconds - lead));
        if (app_->currentScene->swapBuffer.swapCount == 2) renderAt(seconds);
    }

    void renderAt(float seconds) {
        app_->timeSeconds = seconds;
        app_->renderFrame(rowAt(seconds));
    }

    std::vector<const ofxFXObject*> passesOfTheFrame() const {
        return {app_->currentScene, &app_->bokehPass, &app_->glitchPass, &app_->subtitlePass, &app_->postPass};
    }

    std::unique_ptr<ofApp> app_;
    const fs::path framesFolder = fs::path(FRAMES_DIR);

private:
    fs::path previousFolder_;
};

TEST_F(ShowFrames, EveryFourSecondsThePictureIsNeitherFlatNorClippedAndNoPassHoldsANaN) {
    const int width = app_->passWidth;
    const int height = app_->passHeight;
    for (int seconds = 0; seconds <= kLastSeconds; seconds += kStepSeconds) {
        SCOPED_TRACE("at " + std::to_string(seconds) + " s of music");
        playUpTo(float(seconds));
        for (const ofxFXObject* pass : passesOfTheFrame()) {
            EXPECT_EQ(nonFiniteValues(pass->getTexture()), 0u) << "a pass hands on NaN or infinity";
        }
        const std::vector<Rgba> picture = readTexture(app_->postPass.getTexture());
        savePicture(picture, width, height, framesFolder / (secondsName(seconds) + ".png"));

        const double row = rowAt(float(seconds));
        if (float(sampleTrack(app_->brightnessTrack, row)) < kFadeBrightness) continue;
        const PictureStats stats = betweenTheBars(picture, width, height);
        EXPECT_GE(stats.lumaSpread, kLeastSpread) << "flat: nearly one colour between the bars";
        EXPECT_LE(stats.clippedShare, kMostClipped) << "clipped: most pixels black or white";
    }
}

}  // namespace
