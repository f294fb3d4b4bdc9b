/*
 * Tests ofSoundPlayer. Bad files must fail with one exact error line and never play, while good
 * files, a truncated MP3 among them, must load without a word. The playing position must only move
 * forward and must read 0 after a stop, after the end and after a seek past the end. Players must
 * outlive ofSoundShutdown without harm. TearDown shuts the sound system down, so each test opens
 * its own. expectPositionLandsAt bounds a position read against the wall-clock time an action
 * took. The death tests run in child processes, because the backend is picked once per process.
 */
#include "MediaFixtures.h"
#include "ofSoundPlayer.h"
#include "ofUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// tone.mp3 holds 3 s of sound.
constexpr int toneLengthMs = 3000;
// The mixer moves the position one period at a time: about 6 ms without a sound
// card, 23 ms at a sound card's default period.
constexpr double mixingPeriodMs = 25.0;

// Built from the resolved path, not from the name as passed, so a relative name shows up with its
// folder.
std::string expectedLoadError(const std::string& resolvedPath) {
    return "[ error ] ofFmodSoundPlayer: loadSound(): could not load \"" + resolvedPath + "\"\n";
}

// Relative names are looked up in the data folder next to the executable, which /proc/self/exe
// points to.
std::string executableFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

// Waits until the player has stopped on its own. The limit, far beyond any
// sound here, only keeps a player that never stops from hanging the suite.
bool waitUntilStopped(const ofSoundPlayer& player) {
    const auto deadline = Clock::now() + 30s;
    while (player.isPlaying() && Clock::now() < deadline) std::this_thread::sleep_for(2ms);
    // Reports whether the player really stopped, so running into the 30 s deadline counts as a
    // failure.
    return !player.isPlaying();
}

// Runs an action that puts the playing position at targetMs, and reads the
// position at once. It lands there: not below, and ahead by no more than the
// time that passed meanwhile plus one mixing period, however slow the machine.
template <typename Action>
void expectPositionLandsAt(const ofSoundPlayer& player, int targetMs, Action action) {
    const auto before = Clock::now();
    action();
    // Read at once, so passedMs covers the action and this read.
    const int landedMs = player.positionMs();
    const double passedMs = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
    EXPECT_GE(landedMs, targetMs);
    // For example, with a target of 1500 ms and an action that took 4 ms, the position must lie
    // between 1500 and 1529 ms.
    EXPECT_LE(landedMs, targetMs + passedMs + mixingPeriodMs);
}

class SoundPlayerTest : public testing::Test {
protected:
    void TearDown() override { ofSoundShutdown(); }
};

struct BadMusicCase {
    const char* label;
    // Gets the test's ScratchFolder and returns the file's path, so the file lasts as long as that
    // folder.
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
    // Exactly one line on stderr, naming the file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), expectedLoadError(file));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(player.isLoaded());
    // Play after a failed load must do nothing. The 30 ms pause gives a wrongly started sound time
    // to show.
    player.play();
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, BadMusicTest, testing::ValuesIn(badMusicCases),
                         [](const testing::TestParamInfo<BadMusicCase>& info) {
                             std::string name = info.param.label;
                             // "wav renamed" becomes "wav_renamed", because gtest test names take
                             // no spaces.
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
        // Loading alone must not start playback or move the position.
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.positionMs(), 0);
    }
}

TEST_F(SoundPlayerTest, FailedLoadEmptiesAPlayerThatHeldASound) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    testing::internal::CaptureStderr();
    // A failed second load must drop the sound that was playing.
    EXPECT_FALSE(player.loadSound(fixturePath("absent.mp3")));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

// How small the steps are and how well the position keeps pace with the wall
// clock depends on the machine's load: media_load_figures prints both.
TEST_F(SoundPlayerTest, PositionOnlyMovesForwardWhilePlaying) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    // Right after play, the position must read between 0 and the elapsed time plus one mixing
    // period.
    expectPositionLandsAt(player, 0, [&] { player.play(); });
    constexpr int wantedMoves = 20;
    int moves = 0;
    int previousMs = player.positionMs();
    while (moves < wantedMoves) {
        std::this_thread::sleep_for(1ms);
        const int positionMs = player.positionMs();
        // At the end the position drops to 0: a read counts only while the sound still plays after it.
        if (!player.isPlaying()) break;
        // ASSERT ends the test at the first backward step. Only a change in the reading counts as
        // a move.
        ASSERT_GE(positionMs, previousMs) << "the position went backwards";
        if (positionMs > previousMs) ++moves;
        previousMs = positionMs;
    }
    // Fewer than 20 moves means the sound ended first, and previousMs shows where it ended.
    EXPECT_EQ(moves, wantedMoves) << "the sound ended at " << previousMs << " ms";
}

TEST_F(SoundPlayerTest, PositionReadsZeroOnceTheMusicHasEnded) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    // Seeks to 2800 ms, 200 ms before the end, so the natural end comes quickly.
    expectPositionLandsAt(player, toneLengthMs - 200, [&] { player.setPositionMs(toneLengthMs - 200); });
    ASSERT_TRUE(waitUntilStopped(player));
    // After a natural end the position reads 0, but the sound stays loaded and can be played
    // again.
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_TRUE(player.isLoaded());
}

TEST_F(SoundPlayerTest, SeekPastTheEndFinishesTheMusic) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    // A seek to 8000 ms, past the 3000 ms tone, ends playback at once.
    player.setPositionMs(toneLengthMs + 5000);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
}

TEST_F(SoundPlayerTest, StopReadsZeroAndPlayStartsAgainFromTheBeginning) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
    player.play();
    expectPositionLandsAt(player, 1500, [&] { player.setPositionMs(1500); });
    // Stopping puts the position back to 0, so the following play starts at 0 rather than at 1500.
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.positionMs(), 0);
    expectPositionLandsAt(player, 0, [&] { player.play(); });
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(SoundPlayerTest, NothingLoadedNothingPlays) {
    ofSoundPlayer player;
    // With nothing loaded, play and seek are no-ops.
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
    // A second shutdown in a row must be harmless. After shutdown, even the player that was
    // playing reports being empty.
    ofSoundShutdown();
    ofSoundShutdown();
    EXPECT_FALSE(playing->isLoaded());
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_EQ(playing->positionMs(), 0);
    // Play, seek, unload and destruction after shutdown must all return without harm.
    playing->play();
    playing->setPositionMs(100);
    unloadedLater.unload();
    playing.reset();
}

TEST_F(SoundPlayerTest, SoundSystemOpensAgainAfterShutdown) {
    ofSoundPlayer player;
    ASSERT_TRUE(player.loadSound(fixturePath("mono.mp3")));
    ofSoundShutdown();
    // Loading again after shutdown opens the sound system anew.
    ASSERT_TRUE(player.loadSound(fixturePath("mono.mp3")));
    player.play();
    EXPECT_TRUE(player.isPlaying());
}

// Both run in a fresh process: OpenAL picks its backend once per process.
TEST(SoundSystemDeathTest, WithoutASoundCardTheFirstLoadSaysSoOnce) {
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has a sound card";
    // The threadsafe style re-runs the test binary for the child, so the child picks its own
    // backend.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loadTwice = [] {
        // The notice goes to stdout, but EXPECT_EXIT matches its pattern against stderr. The
        // captured text is therefore copied to stderr, and the anchors demand one notice line for
        // the two loads.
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
        // An unknown backend must give one device error and then one load error per file. The
        // [^"]* part accepts any folder before the file name.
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
