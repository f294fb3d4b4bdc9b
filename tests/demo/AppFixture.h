#pragma once
// An application object set up inside a scratch working folder, so that each
// test chooses which track files exist. Images and music come from the data
// folder beside the test executable.
#include "ofApp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct KeySpec {
    int row;
    float value;
    int kind;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes ./data/sync/sync_<name>.track in the working folder.
    void writeTrack(const std::string& name, const std::vector<KeySpec>& keys);
    // Creates and sets up the application; the log of set-up is kept in setupLog.
    void setUpApp();
    // One frame of the loop's work: update, with the music seeked first when asked.
    void frameAt(int positionMs);

    std::shared_ptr<ofApp> app;
    std::string setupLog;
    std::filesystem::path folder;

private:
    std::filesystem::path previousFolder_;
};

// The 28 track names in the order set-up requests them.
const std::vector<std::string>& requestedTrackNames();
