/*
 * Tests the track script parser, the track encoder, the file naming and the command-line tool that
 * writes track files. A parse result lists every known track, 28 in these checks, and a track the
 * script never names stays with no keys. Errors carry a "line N:" message, and the rejection cases
 * match it as a substring. The tool test runs the built executable through the shell and judges it
 * by its exit status and the files it leaves.
 */
#include "track_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace vornelight::data;

namespace {

// Throws rather than failing, so that a missing track stops the test; gtest reports the uncaught
// exception as a failure. With several tracks of one name, the first one wins.
const ScriptTrack& trackNamed(const ParseResult& result, const std::string& name) {
    for (const ScriptTrack& track : result.tracks)
        if (track.name == name) return track;
    throw std::runtime_error("no track " + name);
}

}  // namespace

TEST(TrackScript, ParsesKeysOfInterleavedTracksSkippingCommentsAndBlankLines) {
    // Covers a comment after a key, a blank line, tab separators, a CRLF ending, leading spaces
    // and an exponent value (1e1 parses as 10).
    const std::string script =
        "# heading\n"
        "\n"
        "\"Scene ID\"  0  0.0  hold   # scene A\n"
        "\"Bg itensity\"\t16\t-1.5\tlinear\n"
        "\"Scene ID\"  512  2  smooth\r\n"
        "   \"Scene ID\" 2624 1e1 square\n";
    ParseResult result = parseTrackScript(script);
    ASSERT_TRUE(result.ok) << result.error;
    // Only two tracks are written, yet all 28 are present; "W" below shows that an unwritten track
    // has an empty key list.
    ASSERT_EQ(result.tracks.size(), 28u);
    const ScriptTrack& scene = trackNamed(result, "Scene ID");
    ASSERT_EQ(scene.keys.size(), 3u);
    EXPECT_EQ(scene.keys[1].row, 512);
    EXPECT_FLOAT_EQ(scene.keys[1].value, 2.0f);
    EXPECT_EQ(scene.keys[1].kind, KeyKind::Smooth);
    EXPECT_EQ(scene.keys[2].kind, KeyKind::Square);
    EXPECT_FLOAT_EQ(scene.keys[2].value, 10.0f);
    const ScriptTrack& bg = trackNamed(result, "Bg itensity");
    ASSERT_EQ(bg.keys.size(), 1u);
    EXPECT_EQ(bg.keys[0].row, 16);
    EXPECT_FLOAT_EQ(bg.keys[0].value, -1.5f);
    EXPECT_EQ(bg.keys[0].kind, KeyKind::Linear);
    EXPECT_TRUE(trackNamed(result, "W").keys.empty());
}

// Pattern keys are offsets from each play row. Bj's 0 and 8, played at 384 and 504, give rows 384,
// 392, 504 and 512. These merge with the written rows 0 and 400 in row order. Block's single key
// at offset 0 lands at rows 384 and 504.
TEST(TrackScript, APlayedPatternPutsItsKeysAtEachRowAmongTheWrittenOnes) {
    const std::string script =
        "\"Bj\"  0    0.0  hold\n"
        "\"Bj\"  400  0.5  linear\n"
        "pattern burst   # one beat\n"
        "  \"Bj\"     0  0.8  hold\n"
        "  \"Bj\"     8  0.0  hold\n"
        "  \"Block\"  0  40   smooth\n"
        "end\n"
        "play burst 384 504\n";
    ParseResult result = parseTrackScript(script);
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<std::pair<std::int32_t, float>> bj;
    for (const ScriptKey& key : trackNamed(result, "Bj").keys) bj.push_back({key.row, key.value});
    EXPECT_EQ(bj, (std::vector<std::pair<std::int32_t, float>>{
                      {0, 0.f}, {384, 0.8f}, {392, 0.f}, {400, 0.5f}, {504, 0.8f}, {512, 0.f}}));
    // The written key at row 400 keeps its own linear kind after the merge; it is index 3 because
    // 384 and 392 come before it.
    EXPECT_EQ(trackNamed(result, "Bj").keys[3].kind, KeyKind::Linear);
    const std::vector<ScriptKey>& block = trackNamed(result, "Block").keys;
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[1].row, 504);
    EXPECT_EQ(block[1].kind, KeyKind::Smooth);
}

struct BadScript {
    const char* what;
    const char* script;
    const char* expectedError;  // must appear in the message
};

// Makes gtest print a failing case by its short name instead of dumping the struct's bytes.
void PrintTo(const BadScript& bad, std::ostream* out) { *out << bad.what; }

class TrackScriptRejects : public ::testing::TestWithParam<BadScript> {};

TEST_P(TrackScriptRejects, NamingTheLine) {
    ParseResult result = parseTrackScript(GetParam().script);
    EXPECT_FALSE(result.ok);
    // Only the fragment has to appear, so a message can carry more text after it.
    EXPECT_NE(result.error.find(GetParam().expectedError), std::string::npos) << result.error;
}

// The what field also names each test, so it must stay a unique identifier. RowBeforePrevious
// shows that row order is kept per track: the T2 line in between does not reset W's order.
// PlayedOutsideTheRowRange fails because 2147483640 + 10 passes INT32_MAX (2147483647).
// PatternWithoutEnd blames the line that opened the pattern, not the end of the text.
INSTANTIATE_TEST_SUITE_P(
    BadLines, TrackScriptRejects,
    ::testing::Values(
        BadScript{"RowBeforePrevious", "\"W\" 10 1 hold\n\"T2\" 0 1 hold\n\"W\" 5 1 hold\n", "line 3: row 5 of \"W\""},
        BadScript{"RepeatedRow", "# c\n\"W\" 10 1 hold\n\"W\" 10 2 hold\n", "line 3: row 10"},
        BadScript{"UnknownKind", "\n\"W\" 0 1 jump\n", "line 2: unknown kind \"jump\""},
        BadScript{"UnknownTrack", "\"Bg intensity\" 0 1 hold\n", "line 1: unknown track name \"Bg intensity\""},
        BadScript{"NameCaseMatters", "\"scene id\" 0 1 hold\n", "line 1: unknown track name"},
        BadScript{"UnquotedName", "W 0 1 hold\n", "line 1: expected a track name"},
        BadScript{"UnclosedQuote", "\"W 0 1 hold\n", "line 1: track name has no closing quote"},
        BadScript{"MissingKind", "\"W\" 0 1\n", "line 1: expected"},
        BadScript{"TextAfterKind", "\"W\" 0 1 hold linear\n", "line 1: unexpected text"},
        BadScript{"RowNotInteger", "\"W\" 1.5 1 hold\n", "line 1: bad row"},
        BadScript{"RowTooLarge", "\"W\" 3000000000 1 hold\n", "line 1: bad row"},
        BadScript{"ValueNotNumber", "\"W\" 0 one hold\n", "line 1: bad value"},
        BadScript{"ValueNotFinite", "\"W\" 0 inf hold\n", "line 1: bad value"},
        BadScript{"PlayedRowAlreadyWritten", "\"W\" 8 1 hold\npattern p\n\"W\" 0 2 hold\nend\nplay p 8\n",
                  "line 3: row 8 of \"W\" is keyed twice (also by line 1)"},
        BadScript{"PlaysThatOverlap", "pattern p\n\"W\" 0 1 hold\n\"W\" 8 0 hold\nend\nplay p 0 8\n",
                  "line 3: row 8 of \"W\" is keyed twice (also by line 2)"},
        BadScript{"UnknownPattern", "play burst 8\n", "line 1: unknown pattern \"burst\""},
        BadScript{"PlayWithoutRows", "pattern p\nend\nplay p\n", "line 3: expected: play"},
        BadScript{"PlayedRowNotInteger", "pattern p\nend\nplay p 1.5\n", "line 3: bad row"},
        BadScript{"PlayedOutsideTheRowRange", "pattern p\n\"W\" 10 1 hold\nend\nplay p 2147483640\n",
                  "line 4: row 2147483640 puts a key"},
        BadScript{"PatternWithoutEnd", "\n\npattern p\n\"W\" 0 1 hold\n", "line 3: pattern without an end"},
        BadScript{"EndWithoutPattern", "end\n", "line 1: end without a pattern"},
        BadScript{"PatternInsidePattern", "pattern p\npattern q\n", "line 2: a pattern cannot start inside"},
        BadScript{"PlayInsidePattern", "pattern p\nend\npattern q\nplay p 0\n", "line 4: a pattern cannot play"},
        BadScript{"PatternDefinedTwice", "pattern p\nend\npattern p\nend\n", "line 3: pattern \"p\" is defined twice"},
        BadScript{"PatternWithoutName", "pattern\n", "line 1: expected: pattern <name>"}),
    [](const ::testing::TestParamInfo<BadScript>& info) { return std::string(info.param.what); });

// Worked bytes: row 0x01020304 is written 04 03 02 01, and 1.5f (bits 0x3FC00000) is 00 00 C0 3F.
// Row -2 is FE FF FF FF, and -2.0f (bits 0xC0000000) is 00 00 00 C0. The kind follows as one byte,
// so each key takes 9 bytes after the 4-byte count.
TEST(TrackEncoding, IsLittleEndianCountThenNineBytesAKey) {
    const std::vector<ScriptKey> keys = {{0x01020304, 1.5f, KeyKind::Smooth}, {-2, -2.0f, KeyKind::Square}};
    const std::vector<std::uint8_t> expected = {
        0x02, 0x00, 0x00, 0x00,                          // count
        0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F,  // row, 1.5f
        0x02,                                            // smooth
        0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0xC0,  // row -2, -2.0f
        0x03};                                           // square
    EXPECT_EQ(encodeTrack(keys), expected);
    EXPECT_EQ(encodeTrack({}), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST(TrackFileNames, KeepTheSpaceOfTheTrackName) { EXPECT_EQ(trackFileName("Scene ID"), "sync_Scene ID.track"); }

namespace {

// Each path is single-quoted so that spaces, as in "sync_Scene ID.track", survive the shell. The
// tool's stderr is discarded. The result is -1 when the tool did not exit normally, for example
// when a signal killed it.
int runTool(const std::string& script, const std::filesystem::path& out) {
    const std::filesystem::path scriptPath = std::filesystem::path(SCRATCH_DIR) / "script.tracks";
    std::filesystem::create_directories(SCRATCH_DIR);
    std::ofstream(scriptPath) << script;
    const std::string command = std::string("'") + MAKE_TRACKS_TOOL + "' '" + scriptPath.string() + "' '" +
                                out.string() + "' 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MakeTracksTool, FailsOnABadScriptAndWritesEveryTrackForAGoodOne) {
    const std::filesystem::path out = std::filesystem::path(SCRATCH_DIR) / "sync";
    // Clears files from earlier runs, so the existence check and the count of 28 see only this
    // run's output.
    std::filesystem::remove_all(out);
    // Row 0 after row 8 on "W" is rejected, and the tool must fail without writing any track file.
    EXPECT_NE(runTool("\"W\" 8 1 hold\n\"W\" 0 1 hold\n", out), 0);
    EXPECT_FALSE(std::filesystem::exists(out / "sync_W.track"));

    ASSERT_EQ(runTool("\"W\" 0 1.25 linear\n", out), 0);
    // Every track gets a file, even a track the script never mentions.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), std::filesystem::directory_iterator()), 28);
    // 13 bytes is a 4-byte count plus one 9-byte key; an unwritten track is just its zero count, 4
    // bytes.
    EXPECT_EQ(std::filesystem::file_size(out / "sync_W.track"), 13u);
    EXPECT_EQ(std::filesystem::file_size(out / "sync_Scene ID.track"), 4u);
}
