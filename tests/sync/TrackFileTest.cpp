// Reading track files: the format field by field, and every way a file
// can be short or corrupt.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TrackBank.h"
#include "TrackTestFiles.h"

using namespace trackfiles;

namespace {

// One key as the test expects it; kind is a signed 32-bit number so that the sign widening of a
// kind byte can be checked.
struct ExpectedKey {
    int32_t row;
    float value;
    int32_t kind;
};

// One file to read: its raw bytes, what a direct reload through loadTrackFile must return (0 or -1
// here), and the keys the track must hold after both the first lookup and the reload.
struct TrackFileCase {
    const char* description;
    std::string bytes;
    int loadResult;
    std::vector<ExpectedKey> keys;
};

// Each key takes nine bytes (4 row, 4 value, 1 kind), so 18 in all; rows 258 and 0x01020304 have
// several distinct bytes, so a wrong byte order would give different rows (258 is stored as 02 01
// 00 00).
const std::string twoKeys = keyBytes(258, 1.5f, Linear) + keyBytes(0x01020304, -2.25f, Smooth);
const std::vector<ExpectedKey> twoKeysRead = {{258, 1.5f, Linear}, {0x01020304, -2.25f, Smooth}};

// Bytes past the counted keys are ignored, while a negative count or any shortfall gives -1 and no
// keys. Of twoKeys, 17 bytes keep the second key's row and value but not its kind, and 11 bytes
// keep only two bytes of its row.
std::vector<TrackFileCase> trackFileCases() {
    return {
        {"count 0", int32Bytes(0), 0, {}},
        {"count 2 with 18 bytes of keys", int32Bytes(2) + twoKeys, 0, twoKeysRead},
        {"count 2 with trailing bytes", int32Bytes(2) + twoKeys + keyBytes(999, 9.0f, Hold) + "xyz", 0,
         twoKeysRead},
        {"negative rows and every kind",
         int32Bytes(4) + keyBytes(-70000, 0.5f, Hold) + keyBytes(-1, 1.0f, Linear) + keyBytes(0, 2.0f, Smooth) +
             keyBytes(65536, 3.0f, Square),
         0,
         {{-70000, 0.5f, Hold}, {-1, 1.0f, Linear}, {0, 2.0f, Smooth}, {65536, 3.0f, Square}}},
        {"kind bytes 0xFF, 0x80 and 0x7F widened with their sign",
         int32Bytes(3) + keyBytes(0, 1.0f, 0xFF) + keyBytes(1, 2.0f, 0x80) + keyBytes(2, 3.0f, 0x7F), 0,
         {{0, 1.0f, -1}, {1, 2.0f, -128}, {2, 3.0f, 127}}},
        {"empty file", "", -1, {}},
        {"3-byte file", int32Bytes(1).substr(0, 3), -1, {}},
        {"count -1", int32Bytes(-1) + twoKeys, -1, {}},
        {"count INT32_MIN", int32Bytes(INT32_MIN) + twoKeys, -1, {}},
        {"count 5 with only 2 keys", int32Bytes(5) + twoKeys, -1, {}},
        {"count 1 with no keys", int32Bytes(1), -1, {}},
        {"file ends before the kind byte", int32Bytes(2) + twoKeys.substr(0, 17), -1, {}},
        {"file ends inside a row", int32Bytes(2) + twoKeys.substr(0, 11), -1, {}},
        {"count INT32_MAX with only 2 keys", int32Bytes(INT32_MAX) + twoKeys, -1, {}},
    };
}

// The count is asserted first so the loop never indexes past the keys, and a failed ASSERT returns
// only from this helper. No keys must also mean a null pointer, not just a zero count.
void expectKeys(const Track* track, const std::vector<ExpectedKey>& expected) {
    ASSERT_EQ(track->keyCount, static_cast<int32_t>(expected.size()));
    if (expected.empty()) {
        EXPECT_EQ(track->keys, nullptr);
        return;
    }
    ASSERT_NE(track->keys, nullptr);
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE("key " + std::to_string(index));
        EXPECT_EQ(track->keys[index].row, expected[index].row);
        EXPECT_EQ(track->keys[index].value, expected[index].value);
        EXPECT_EQ(static_cast<int32_t>(track->keys[index].kind), expected[index].kind);
    }
}

TEST_F(TrackFileTest, ReadsEachFileAsItsCountAndKeysSay) {
    for (const TrackFileCase& fileCase : trackFileCases()) {
        SCOPED_TRACE(fileCase.description);
        const std::string name = fileCase.description;
        writeTrackFile(name, fileCase.bytes);
        // Reset after writing, so the counts below cover only what getTrack did.
        fileCalls() = FileCalls();

        // getTrack loads the file on the first lookup and returns the track even when loading
        // fails, so the load result is only seen through the reload below.
        Track* track = getTrack(bank, name.c_str());
        ASSERT_NE(track, nullptr);
        expectKeys(track, fileCase.keys);
        EXPECT_EQ(fileCalls().openedFiles, 1);
        EXPECT_EQ(fileCalls().closes, 1) << "the file must be closed on every path";

        // Reading the same file again reports the outcome and gives the same keys.
        EXPECT_EQ(loadTrackFile(bank, track), fileCase.loadResult);
        expectKeys(track, fileCase.keys);
        EXPECT_EQ(fileCalls().closes, 2);
    }
}

TEST_F(TrackFileTest, ReadsLongFilesWhole) {
    // The counts lie on either side of 64, plus one far past it; rows start at -7 and step by 4,
    // and kinds cycle through 0 to 4.
    for (int32_t count : {63, 64, 65, 1000}) {
        SCOPED_TRACE(testing::Message() << count << " keys");
        std::string keys;
        std::vector<ExpectedKey> expected;
        for (int32_t index = 0; index < count; ++index) {
            keys += keyBytes(index * 4 - 7, static_cast<float>(index) * 0.5f, static_cast<unsigned char>(index % 5));
            expected.push_back({index * 4 - 7, static_cast<float>(index) * 0.5f, index % 5});
        }
        const std::string name = "long " + std::to_string(count);
        writeTrackFile(name, int32Bytes(count) + keys);
        expectKeys(getTrack(bank, name.c_str()), expected);
        // One key short of the count: none of them is kept.
        const std::string shortName = "short " + std::to_string(count);
        writeTrackFile(shortName, int32Bytes(count + 1) + keys);
        expectKeys(getTrack(bank, shortName.c_str()), {});
    }
}

// A missing file still yields a named track in the bank. getTrack and the reload each try to open
// it, giving 2 opens, and nothing is closed because no file was returned.
TEST_F(TrackFileTest, MissingFileStillAddsATrackWithoutKeys) {
    Track* track = getTrack(bank, "Nowhere");
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(bank->trackCount, 1);
    EXPECT_EQ(bank->tracks[0], track);
    EXPECT_STREQ(track->name, "Nowhere");
    expectKeys(track, {});
    EXPECT_EQ(loadTrackFile(bank, track), -1);
    EXPECT_EQ(fileCalls().opens, 2);
    EXPECT_EQ(fileCalls().closes, 0);
}

TEST_F(TrackFileTest, ReloadingAFileThatWentBadLeavesNoKeys) {
    writeTrackFile("Fog", int32Bytes(2) + twoKeys);
    Track* track = getTrack(bank, "Fog");
    expectKeys(track, twoKeysRead);
    // The count is still 2, but only the first key (9 bytes) is complete; the reload must drop the
    // keys read earlier and also not keep that one complete key.
    writeTrackFile("Fog", int32Bytes(2) + twoKeys.substr(0, 9));
    EXPECT_EQ(loadTrackFile(bank, track), -1);
    expectKeys(track, {});
}

// A reader that hands back fewer elements than asked for after a number
// of successful reads, as a failing disk would.
int readsBeforeFailure = 0;
// The post-decrement means a value of N lets the first N reads through and fails every later one;
// 0 fails the very first read.
size_t failingRead(void* destination, size_t elementSize, size_t elementCount, FILE* file) {
    if (readsBeforeFailure-- <= 0) return 0;
    return std::fread(destination, elementSize, elementCount, file);
}

TEST_F(TrackFileTest, ReadErrorAtAnyFieldLeavesNoKeysAndClosesTheFile) {
    writeTrackFile("Glow", int32Bytes(2) + twoKeys);
    Track* track = getTrack(bank, "Glow");
    expectKeys(track, twoKeysRead);
    bank->readFile = failingRead;
    // One read for the count plus three separate reads (row, value, kind) for each of the two
    // keys, 7 in all; failAt moves the failure through every one of them.
    const int fieldReads = 1 + 2 * 3;
    for (int failAt = 0; failAt < fieldReads; ++failAt) {
        SCOPED_TRACE("read " + std::to_string(failAt) + " fails");
        readsBeforeFailure = failAt;
        fileCalls() = FileCalls();
        EXPECT_EQ(loadTrackFile(bank, track), -1);
        expectKeys(track, {});
        EXPECT_EQ(fileCalls().closes, 1);
    }
    // Allowing all 7 reads brings both keys back, so the failures above came only from the reader
    // set on the bank.
    readsBeforeFailure = fieldReads;
    EXPECT_EQ(loadTrackFile(bank, track), 0);
    expectKeys(track, twoKeysRead);
}

} // namespace
