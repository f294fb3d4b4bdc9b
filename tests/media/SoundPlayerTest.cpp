#include "MediaFixtures.h"
#include "ofSoundPlayer.h"
#include "ofUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// tone.mp3 holds 3 s of sound.
constexpr int toneLengthMs = 3000;

std::string expectedLoadError(const std::string& resolvedPath) {
    return "[ error ] ofFmodSoundPlayer: loadSound(): could not load \"" + resolvedPath + "\"\n";
}

std::string executableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

// Waits, up to a limit, until the player has stopped on its own.
bool waitUntilStopped(const ofSoundPlayer& player, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (player.isPlaying() && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
    return !player.isPlaying();
}

struct PositionSample {
    double wallMs;
    int positionMs;
};

std::vector<PositionSample> samplePositions(const ofSoundPlayer& player, std::chrono::milliseconds span) {
    std::vector<PositionSample> samples;
    const auto start = Clock::now();
    while (Clock::now() - start < span) {
        const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        samples.push_back({wall, player.positionMs()});
        std::this_thread::sleep_for(500us);
    }
    return samples;
}

// The sizes of the moves that the position made, in order.
std::vector<int> positionSteps(const std::vector<PositionSample>& samples) {
    std::vector<int> steps;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i].positionMs != samples[i - 1].positionMs)
            steps.push_back(samples[i].positionMs - samples[i - 1].positionMs);
    return steps;
}

class SoundPlayerTest : public testing::Test {
protected:
    void TearDown() override { ofSoundShutdown(); }
};

struct BadMusicCase {
    const char* label;
    std::string (*make)(const ScratchFolder&);
};

void PrintTo(const BadMusicCase& badCase, std::ostream* out) { *out << badCase.label; }

const BadMusicCase badMusicCases[] = {
    {"missing", [](const ScratchFolder& dir) { return dir.path("absent.mp3"); }},
    {"empty", [](const ScratchFolder& dir) { return dir.write("empty.mp3", ""); }},
    {"garbage", [](const ScratchFolder& dir) { return dir.write("garbage.mp3", pseudoRandomBytes(64 * 1024)); }},
    {"wav renamed", [](const ScratchFolder& dir) { return dir.copyPrefix("wave.mp3", fixturePath("tone.wav"), -1); }},
    {"text", [](const ScratchFolder& dir) { return dir.write("text.mp3", "not music at all\n"); }},
};

class BadMusicTest : public SoundPlayerTest, public testing::WithParamInterface<BadMusicCase> {};

TEST_P(BadMusicTest, FailsWithOneErrorLineAndNeverPlays) {
    ScratchFolder dir;
    const std::string file = GetParam().make(dir);
    ofSoundPlayer player;
    testing::internal::CaptureStderr();
    const bool loaded = player.loadSound(file, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expectedLoadError(file));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(player.isLoaded());
    player.play();
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadMusicTest, testing::ValuesIn(badMusicCases),
                         [](const testing::TestParamInfo<BadMusicCase>& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(SoundPlayerTest, RelativeNameIsLookedUpAndReportedInTheDataFolder) {
    ofSoundPlayer player;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(player.loadSound("no-such-music.mp3"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              expectedLoadError(executableFolder() + "/data/no-such-music.mp3"));
}

TEST_F(SoundPlayerTest, GoodFilesLoadSilently) {
    ScratchFolder dir;
    const std::string files[] = {fixturePath("tone.mp3"), fixturePath("mono.mp3"),
                                 // Cut mid-frame: decodes shorter, which is still music.
                                 dir.copyPrefix("cut.mp3", fixturePath("tone.mp3"), 12000)};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ofSoundPlayer player;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(player.loadSound(file));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(player.isLoaded());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.positionMs(), 0);
    }
}

TEST_F(SoundPlayerTest, FailedLoadEmptiesAPlayerThatHeldASound) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(player.loadSound(fixturePath("absent.mp3")));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

TEST_F(SoundPlayerTest, PositionFollowsTheWallClockInSmallSteps) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    ASSERT_TRUE(player.isPlaying());
    const std::vector<PositionSample> samples = samplePositions(player, 500ms);
    ASSERT_GE(samples.size(), 100u);

    const std::vector<int> steps = positionSteps(samples);
    ASSERT_GE(steps.size(), 40u);
    EXPECT_GT(*std::min_element(steps.begin(), steps.end()), 0) << "the position went backwards";
    std::vector<int> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const int medianStep = sorted[sorted.size() / 2];
    // A late wake of the mixer on a busy machine doubles a step now and then.
    const auto smallSteps = std::count_if(steps.begin(), steps.end(), [](int step) { return step <= 7; });
    EXPECT_LE(medianStep, 7);
    EXPECT_GE(double(smallSteps), 0.9 * double(steps.size()));

    const PositionSample& first = samples.front();
    const PositionSample& last = samples.back();
    const double rate = (last.positionMs - first.positionMs) / (last.wallMs - first.wallMs);
    EXPECT_NEAR(rate, 1.0, 0.08);
    std::cout << "median step " << medianStep << " ms, largest " << sorted.back() << " ms, rate " << rate << "\n";
}

TEST_F(SoundPlayerTest, PositionReadsZeroOnceTheMusicHasEnded) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    player.setPositionMs(toneLengthMs - 200);
    const int afterSeek = player.positionMs();
    EXPECT_GE(afterSeek, toneLengthMs - 200);
    EXPECT_LT(afterSeek, toneLengthMs - 150);
    ASSERT_TRUE(waitUntilStopped(player, 1500ms));
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_TRUE(player.isLoaded());
}

TEST_F(SoundPlayerTest, SeekPastTheEndFinishesTheMusic) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    player.setPositionMs(toneLengthMs + 5000);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

TEST_F(SoundPlayerTest, StopReadsZeroAndPlayStartsAgainFromTheBeginning) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    player.setPositionMs(1500);
    EXPECT_GE(player.positionMs(), 1500);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.positionMs(), 100);
}

TEST_F(SoundPlayerTest, NothingLoadedNothingPlays) {
    ofSoundPlayer player;
    player.play();
    player.setPositionMs(500);
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

TEST_F(SoundPlayerTest, PlayersOutliveTheSoundSystemSafely) {
    ofSoundShutdown();  // never created: nothing to do
    auto playing = std::make_unique<ofSoundPlayer>();
    ofSoundPlayer unloadedLater;
    ASSERT_TRUE(playing->loadSound(fixturePath("tone.mp3")));
    ASSERT_TRUE(unloadedLater.loadSound(fixturePath("mono.mp3")));
    playing->play();
    ofSoundShutdown();
    ofSoundShutdown();
    EXPECT_FALSE(playing->isLoaded());
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_EQ(playing->positionMs(), 0);
    playing->play();
    playing->setPositionMs(100);
    unloadedLater.unload();
    playing.reset();
}

TEST_F(SoundPlayerTest, SoundSystemOpensAgainAfterShutdown) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("mono.mp3")));
    ofSoundShutdown();
    ASSERT_TRUE(player.loadSound(fixturePath("mono.mp3")));
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

// Both run in a fresh process: OpenAL picks its backend once per process.
TEST(SoundSystemDeathTest, WithoutASoundCardTheFirstLoadSaysSoOnce) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loadTwice = [] {
        testing::internal::CaptureStdout();
        ofSoundPlayer first, second;
        const bool loaded = first.loadSound(fixturePath("tone.mp3")) && second.loadSound(fixturePath("mono.mp3"));
        const std::string printed = testing::internal::GetCapturedStdout();
        std::fputs(printed.c_str(), stderr);
        std::exit(loaded ? 0 : 1);
    };
    EXPECT_EXIT(loadTwice(), testing::ExitedWithCode(0),
                "^\\[notice \\] ofSoundPlayer: no sound device found; the music plays without sound output\n$");
}

TEST(SoundSystemDeathTest, NoUsableDeviceGivesOneClearLineAndLoadsFail) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loadWithAnUnknownBackend = [] {
        setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
        ofSoundPlayer first, second;
        first.loadSound(fixturePath("tone.mp3"));
        second.loadSound(fixturePath("mono.mp3"));
        first.play();
        const bool silentAndEmpty = !first.isLoaded() && !second.isLoaded() && first.positionMs() == 0;
        ofSoundShutdown();
        std::exit(silentAndEmpty ? 0 : 1);
    };
    EXPECT_EXIT(loadWithAnUnknownBackend(), testing::ExitedWithCode(0),
                "^\\[ error \\] ofSoundPlayer: could not open a sound device; the music will not play\n"
                "\\[ error \\] ofFmodSoundPlayer: loadSound\\(\\): could not load \"[^\"]*/tone\\.mp3\"\n"
                "\\[ error \\] ofFmodSoundPlayer: loadSound\\(\\): could not load \"[^\"]*/mono\\.mp3\"\n$");
}
}  // namespace
