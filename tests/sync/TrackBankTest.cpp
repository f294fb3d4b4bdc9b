// The bank of named tracks: names, first requests, file names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TrackBank.h"
#include "TrackSampling.h"
#include "TrackTestFiles.h"

using namespace trackfiles;

namespace {

// A track file holding a count of 1 and then a single Hold key at row 0.
std::string oneKeyFile(float value) { return int32Bytes(1) + keyBytes(0, value, Hold); }

TEST(TrackBankCreation, CopiesTheBasePathAndStartsEmptyWithTheRuntimeFileFunctions) {
    std::string base = "./data/sync/sync";
    TrackBank* bank = createTrackBank(base.c_str());
    ASSERT_NE(bank, nullptr);
    // Changing the caller's string after creation must leave basePath as it was, so the bank keeps
    // its own copy.
    base[0] = 'X';
    EXPECT_STREQ(bank->basePath, "./data/sync/sync");
    EXPECT_EQ(bank->tracks, nullptr);
    EXPECT_EQ(bank->trackCount, 0);
    // The default file functions are the C stdio ones, compared as function pointers.
    EXPECT_EQ(bank->openFile, static_cast<TrackOpenFileFunction>(std::fopen));
    EXPECT_EQ(bank->readFile, static_cast<TrackReadFileFunction>(std::fread));
    EXPECT_EQ(bank->closeFile, static_cast<TrackCloseFileFunction>(std::fclose));
    EXPECT_EQ(findTrack(bank, "Scene ID"), -1);
    releaseTrackBank(bank);
}

TEST(TrackBankCreation, MissingBankOrNameGivesNullAndMinusOne) {
    EXPECT_EQ(createTrackBank(nullptr), nullptr);
    EXPECT_EQ(getTrack(nullptr, "Scene ID"), nullptr);
    EXPECT_EQ(findTrack(nullptr, "Scene ID"), -1);
    // A base path in a folder that does not exist still gives a bank: creation opens no file.
    TrackBank* bank = createTrackBank("/nonexistent/sync");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(getTrack(bank, nullptr), nullptr);
    EXPECT_EQ(bank->trackCount, 0);
    EXPECT_EQ(loadTrackFile(nullptr, nullptr), -1);
    releaseTrackBank(bank);
    // Releasing a null bank must return without effect.
    releaseTrackBank(nullptr);
}

TEST_F(TrackFileTest, TracksKeepTheOrderOfTheirFirstRequest) {
    const char* names[] = {"Scene ID", "Black level", "Focus"};
    // The fixture supplies the bank; a track's index is the order of its first getTrack call.
    for (const char* name : names) getTrack(bank, name);
    ASSERT_EQ(bank->trackCount, 3);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(findTrack(bank, names[index]), index);
        EXPECT_STREQ(bank->tracks[index]->name, names[index]);
    }
}

TEST_F(TrackFileTest, RepeatedRequestReturnsTheSameTrackAndReadsTheFileOnce) {
    writeTrackFile("Scene ID", oneKeyFile(2.0f));
    Track* first = getTrack(bank, "Scene ID");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->keyCount, 1);
    // The file is rewritten after the first request, yet the track still samples 2 and fileCalls()
    // counts a single open: a track is read only when it is first requested.
    writeTrackFile("Scene ID", oneKeyFile(7.0f));
    EXPECT_EQ(getTrack(bank, "Scene ID"), first);
    EXPECT_EQ(bank->trackCount, 1);
    EXPECT_EQ(fileCalls().opens, 1);
    EXPECT_EQ(sampleTrack(first, 0.0), 2.0);
}

TEST_F(TrackFileTest, FileCreatedAfterTheFirstRequestIsNeverRead) {
    // Requested before its file exists, the track has no keys and samples 0.
    Track* track = getTrack(bank, "Late");
    ASSERT_NE(track, nullptr);
    writeTrackFile("Late", oneKeyFile(4.0f));
    EXPECT_EQ(getTrack(bank, "Late"), track);
    EXPECT_EQ(track->keyCount, 0);
    EXPECT_EQ(fileCalls().opens, 1);
    EXPECT_EQ(sampleTrack(track, 0.0), 0.0);
}

TEST_F(TrackFileTest, NamesDifferingInCaseAreDifferentTracksAndFiles) {
    writeTrackFile("W", oneKeyFile(1.0f));
    writeTrackFile("w", oneKeyFile(2.0f));
    Track* upper = getTrack(bank, "W");
    // Requesting "W" does not make "w" findable: names are case-sensitive, and so are their file
    // names.
    EXPECT_EQ(findTrack(bank, "w"), -1);
    Track* lower = getTrack(bank, "w");
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(bank->trackCount, 2);
    EXPECT_EQ(sampleTrack(upper, 0.0), 1.0);
    EXPECT_EQ(sampleTrack(lower, 0.0), 2.0);
}

TEST_F(TrackFileTest, NamesMatchOnlyExactly) {
    getTrack(bank, "Scene ID");
    // No trimming, prefix matching or case folding; the empty name is also a miss once only "Scene
    // ID" exists.
    const char* nearMisses[] = {"Scene", "Scene ID ", " Scene ID", "scene id", "Scene IDs", ""};
    for (const char* name : nearMisses) EXPECT_EQ(findTrack(bank, name), -1) << '"' << name << '"';
    EXPECT_EQ(findTrack(bank, "Scene ID"), 0);
}

TEST_F(TrackFileTest, FileNameIsBaseUnderscoreNameAndExtensionWithSpacesKept) {
    writeTrackFile("Black level", oneKeyFile(3.0f));
    Track* track = getTrack(bank, "Black level");
    // The path is basePath, then an underscore, the name with its space kept, and ".track".
    EXPECT_EQ(fileCalls().lastPath, basePath + "_Black level.track");
    EXPECT_EQ(sampleTrack(track, 0.0), 3.0);
}

TEST_F(TrackFileTest, EmptyNameGivesBaseFollowedByUnderscoreAndExtension) {
    writeFile(basePath + "_.track", oneKeyFile(6.0f));
    Track* track = getTrack(bank, "");
    ASSERT_NE(track, nullptr);
    EXPECT_STREQ(track->name, "");
    // The empty name still gives the underscore, so the file is basePath followed by "_.track".
    EXPECT_EQ(fileCalls().lastPath, basePath + "_.track");
    EXPECT_EQ(sampleTrack(track, 0.0), 6.0);
    EXPECT_EQ(getTrack(bank, ""), track);
}

TEST_F(TrackFileTest, PathsAreCutAt259Characters) {
    // A base of 300 characters whose first 259 name a file in the folder.
    const std::string folderPrefix = folder + "/";
    // Leaves room below 259 so that the cut falls inside the run of 'b' characters.
    ASSERT_LT(folderPrefix.size(), 259u - 8u) << "temp folder path too long for this test";
    const std::string longBase = folderPrefix + std::string(300 - folderPrefix.size(), 'b');
    const std::string cutPath = longBase.substr(0, 259);
    // The file is written only when its last component is at most 255 characters long; otherwise
    // only the opened path is checked.
    const bool fileNameFits = cutPath.size() - folderPrefix.size() <= 255;
    if (fileNameFits) writeFile(cutPath, oneKeyFile(8.0f));

    TrackBank* longBank = createTrackBank(longBase.c_str());
    ASSERT_NE(longBank, nullptr);
    EXPECT_STREQ(longBank->basePath, longBase.c_str());
    // The counting functions record the path opened; readFile stays the default.
    longBank->openFile = countingOpen;
    longBank->closeFile = countingClose;
    Track* track = getTrack(longBank, "Scene ID");
    EXPECT_EQ(fileCalls().lastPath, cutPath);
    if (fileNameFits) {
        EXPECT_EQ(sampleTrack(track, 0.0), 8.0);
    }

    // The name and extension are cut the same way when the base is shorter.
    const std::string nearFullBase = longBase.substr(0, 248);
    TrackBank* nearFullBank = createTrackBank(nearFullBase.c_str());
    ASSERT_NE(nearFullBank, nullptr);
    nearFullBank->openFile = countingOpen;
    getTrack(nearFullBank, "Scene ID");
    // 248 characters of base plus "_Scene ID.track" would be 263, so 4 are dropped: 248 + 11
    // characters of "_Scene ID.t" = 259.
    EXPECT_EQ(fileCalls().lastPath, nearFullBase + "_Scene ID.t");
    releaseTrackBank(nearFullBank);
    releaseTrackBank(longBank);
}

} // namespace
