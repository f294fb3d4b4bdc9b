// Prints how long the stages of loading a 166 s MP3 take, and how the music
// clock moves while it plays: the size of its steps and its rate against the
// wall clock. Both depend on the machine and its load, so they are figures
// here rather than limits in a test.
#include "ofMp3Decoder.h"
#include "ofSoundPlayer.h"
#include "ofSoundSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool printLoadFigures(const std::string& file) {
    for (int run = 0; run < 3; ++run) {
        auto start = Clock::now();
        DecodedSound sound;
        if (!decodeMp3File(file, sound)) return false;
        const double decodeMs = millisecondsSince(start);

        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        start = Clock::now();
        alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                     ALsizei(sound.samples.size() * sizeof(int16_t)), ALsizei(sound.sampleRate));
        const double uploadMs = millisecondsSince(start);
        alDeleteBuffers(1, &buffer);
        std::printf("%.1f s of sound, %.1f MB: decode %.1f ms, alBufferData %.1f ms\n",
                    double(sound.frameCount()) / double(sound.sampleRate),
                    double(sound.samples.size() * sizeof(int16_t)) / 1e6, decodeMs, uploadMs);
    }
    return true;
}

struct PositionSample {
    double wallMs;
    int positionMs;
};

// Reads the position about every half millisecond for the given span.
std::vector<PositionSample> samplePositions(const ofSoundPlayer& player, std::chrono::milliseconds span) {
    std::vector<PositionSample> samples;
    const auto start = Clock::now();
    while (Clock::now() - start < span) {
        samples.push_back({millisecondsSince(start), player.positionMs()});
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return samples;
}

// The sizes of the moves that the position made, smallest first.
std::vector<int> sortedSteps(const std::vector<PositionSample>& samples) {
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i].positionMs != samples[i - 1].positionMs)
            steps.push_back(samples[i].positionMs - samples[i - 1].positionMs);
    std::sort(steps.begin(), steps.end());
    return steps;
}

// The show reads the clock once a frame, so a step is the most it can lag the
// music; 7 ms is well inside one frame at 60 Hz.
constexpr int smallStepMs = 7;

bool printClockFigures(const std::string& file) {
    ofSoundPlayer player;
    if (!player.loadSound(file)) return false;
    player.play();
    for (int run = 0; run < 3; ++run) {
        const std::vector<PositionSample> samples = samplePositions(player, std::chrono::seconds(1));
        const std::vector<int> steps = sortedSteps(samples);
        if (steps.empty()) {
            std::printf("music clock: no move in 1 s\n");
            return false;
        }
        const auto smallSteps = std::count_if(steps.begin(), steps.end(), [](int step) { return step <= smallStepMs; });
        const PositionSample& first = samples.front();
        const PositionSample& last = samples.back();
        const double rate = (last.positionMs - first.positionMs) / (last.wallMs - first.wallMs);
        std::printf("music clock over 1 s: %zu steps, median %d ms, largest %d ms, %.0f%% within %d ms; "
                    "rate %.4f of the wall clock\n",
                    steps.size(), steps[steps.size() / 2], steps.back(),
                    100.0 * double(smallSteps) / double(steps.size()), smallStepMs, rate);
    }
    return true;
}
}  // namespace

int main() {
    const std::string file = std::string(MEDIA_FIXTURE_DIR) + "/long.mp3";
    if (!ofSoundSystem::ensureOpen()) return 1;
    const bool printed = printLoadFigures(file) && printClockFigures(file);
    ofSoundShutdown();
    return printed ? 0 : 1;
}
