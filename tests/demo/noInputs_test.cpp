/*
 * Sets up with no data folder and checks that each missing image and the music are logged as
 * errors. Updates must still run at time 0 with scene A and no exit request.
 */
#include "AppFixture.h"

#include "TrackSampling.h"
#include "ofAppRunner.h"
#include "ofUtils.h"

namespace {

// This executable has no data folder beside it: images and music are missing too.
TEST_F(AppTest, WithNoInputsTheShowRunsAtRowZeroAndDoesNotEnd) {
    ASSERT_FALSE(std::filesystem::exists(ofGetDataPathRoot()));
    setUpApp();
    const std::string expectedLines[] = {
        "[ error ] ofImage: loadImage(): couldn't load image from \"noise.png\"\n",
        "[ error ] ofImage: loadImage(): couldn't load image from \"sub.png\"\n",
        "[ error ] ofFmodSoundPlayer: loadSound(): could not load \"" + ofToDataPath("kavo.mp3") + "\"\n"};
    for (const std::string& line : expectedLines) EXPECT_NE(setupLog.find(line), std::string::npos) << line << setupLog;
    EXPECT_FALSE(app->noiseImage.isAllocated());
    EXPECT_FALSE(app->music.isLoaded());

    for (int frame = 0; frame < 3; ++frame) {
        app->update();
        // With no music loaded the position stays at 0, so time stays 0 s and row 0.
        EXPECT_EQ(app->timeSeconds, 0.f);
        EXPECT_EQ(app->currentScene, &app->sceneA);
        EXPECT_FALSE(ofExitRequested());
    }
    for (int i = 0; i < trackBank->trackCount; ++i) EXPECT_EQ(sampleTrack(trackBank->tracks[i], 0.0), 0.0);
    // Three updates of two swaps each give 6.
    EXPECT_EQ(app->postPass.swapBuffer.swapCount, 6);
}

}  // namespace
