/*
 * Each test gets a fresh working folder under the system temp directory, named from the process id
 * and the test's name, holding an empty data/sync folder. Track files must be written with
 * writeTrack before setUpApp, because the app's setup reads them. TearDown releases the app,
 * returns to the earlier working folder and deletes the scratch tree.
 */
#include "AppFixture.h"

#include "GlContext.h"
#include "TrackTestFiles.h"
#include "ofAppRunner.h"

#include <fstream>
#include <unistd.h>

void AppTest::SetUp() {
    requireGlContext();
    ofCancelExit();
    previousFolder_ = std::filesystem::current_path();
    folder = std::filesystem::temp_directory_path() /
             ("vornelight-app-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run with the same process id and test name, so only this
    // test's track files exist.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data" / "sync");
    std::filesystem::current_path(folder);
}

void AppTest::TearDown() {
    // The app is destroyed first, while the GL context and working folder it was set up with still
    // exist.
    app.reset();
    std::filesystem::current_path(previousFolder_);
    std::filesystem::remove_all(folder);
    // Clears an exit request made during the test, such as the one at 164 seconds, so the next
    // test starts without one.
    ofCancelExit();
}

void AppTest::writeTrack(const std::string& name, const std::vector<KeySpec>& keys) {
    // The file is the key count as an int32 followed by one record per key, so two keys give a
    // count of 2 and then two records.
    std::string bytes = trackfiles::int32Bytes(int32_t(keys.size()));
    for (const KeySpec& key : keys) bytes += trackfiles::keyBytes(key.row, key.value, (unsigned char)key.kind);
    std::ofstream(folder / "data" / "sync" / ("sync_" + name + ".track"), std::ios::binary) << bytes;
}

void AppTest::setUpApp() {
    app = std::make_shared<ofApp>();
    // Setup's messages, such as failed image or sound loads, are captured into setupLog so that
    // tests can search them.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    app->setup();
    setupLog = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

void AppTest::frameAt(int positionMs) {
    app->music.setPositionMs(positionMs);
    app->update();
}

const std::vector<std::string>& requestedTrackNames() {
    static const std::vector<std::string> names = {
        "Scene ID", "Subtitle", "W", "T2", "Brightness", "Chroma multiplier", "Thicc", "Tangle",
        "Bg itensity", "Strands", "Time multiplier", "Clip", "Terra FOV", "Sphere count",
        "Sky intensity", "Object intensity", "Object color", "Aperture", "Focus", "Black level",
        "BW adjust", "Jitter", "Block", "Bj", "Bf", "Wavy", "Mangle", "Gblur"};
    return names;
}
