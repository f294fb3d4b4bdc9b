/*
 * Checks the app before and after setup. Construction needs no GL context and leaves pointers and
 * sizes at zero. Setup allocates seven float passes in a fixed order and builds a bank of 28
 * tracks with named handles. The tests also check which track files give keys, and which inputs
 * are found from a scratch folder and from the executable's folder.
 */
#include "AppFixture.h"

#include "Track.h"
#include "TrackSampling.h"
#include "ofUtils.h"
#include "shaders/shaderSources.h"

namespace {

TEST(AppConstructionTest, BeforeSetupNothingIsLoadedAndEveryValueIsZero) {
    // No GL context here: construction and destruction make no GL call.
    auto app = std::make_shared<ofApp>();
    EXPECT_EQ(app->currentScene, nullptr);
    EXPECT_EQ(app->sceneIdTrack, nullptr);
    EXPECT_EQ(app->subtitleTrack, nullptr);
    EXPECT_EQ(app->gblurTrack, nullptr);
    EXPECT_EQ(app->timeSeconds, 0.f);
    EXPECT_EQ(app->passWidth, 0);
    for (ofxFXObject* pass : {static_cast<ofxFXObject*>(&app->sceneA), static_cast<ofxFXObject*>(&app->postPass),
                              static_cast<ofxFXObject*>(&app->bokehPass)}) {
        EXPECT_EQ(pass->passCount, 0);
        // Before allocation every pass already uses 32-bit float RGBA and has no passes.
        EXPECT_EQ(pass->bufferFormat, GL_RGBA32F_ARB);
    }
    // The scene sources are assigned only by setup, while the bokeh and post sources are set at
    // construction.
    EXPECT_EQ(app->sceneA.fragmentSource, "");
    EXPECT_EQ(app->bokehPass.fragmentSource, bokehSource);
    EXPECT_EQ(app->postPass.fragmentSource, postSource);
}

// The passes in the order set-up allocates them.
std::vector<ofxFXObject*> passesInAllocationOrder(ofApp& app) {
    return {&app.sceneA, &app.sceneB, &app.sceneC, &app.glitchPass, &app.subtitlePass, &app.bokehPass, &app.postPass};
}

TEST_F(AppTest, SetupAllocatesTheSevenFloatPassesInOrderAtThePassSize) {
    setUpApp();
    EXPECT_EQ(app->passWidth, 1280);
    EXPECT_EQ(app->passHeight, 720);
    EXPECT_EQ(app->sceneA.fragmentSource, sceneSourceA);
    EXPECT_EQ(app->sceneB.fragmentSource, sceneSourceB);
    EXPECT_EQ(app->sceneC.fragmentSource, sceneSourceC);
    GLuint previousTexture = 0;
    for (ofxFXObject* pass : passesInAllocationOrder(*app)) {
        EXPECT_EQ(pass->width, 1280);
        EXPECT_EQ(pass->height, 720);
        EXPECT_EQ(pass->bufferFormat, GL_RGBA32F_ARB);
        EXPECT_EQ(pass->swapBuffer.swapCount, 0);
        // The driver hands out texture names in increasing order.
        const GLuint texture = pass->swapBuffer.buffers[0].getTexture().getTextureData().textureID;
        // Strictly increasing texture names show the passes were allocated in the listed order.
        EXPECT_GT(texture, previousTexture);
        previousTexture = texture;
    }
}

TEST_F(AppTest, TheBankHoldsTheTwentyEightTracksInRequestOrder) {
    setUpApp();
    ASSERT_NE(trackBank, nullptr);
    // Tracks load from basePath plus "_<name>.track" relative to the working folder, the same path
    // writeTrack writes to.
    EXPECT_STREQ(trackBank->basePath, "./data/sync/sync");
    const auto& names = requestedTrackNames();
    ASSERT_EQ(trackBank->trackCount, int(names.size()));
    for (size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(trackBank->tracks[i]->name, names[i].c_str());

    const std::pair<Track*, const char*> handles[] = {
        {app->sceneIdTrack, "Scene ID"}, {app->subtitleTrack, "Subtitle"}, {app->wTrack, "W"},
        {app->t2Track, "T2"}, {app->brightnessTrack, "Brightness"}, {app->chromaMultiplierTrack, "Chroma multiplier"},
        {app->thiccTrack, "Thicc"}, {app->tangleTrack, "Tangle"}, {app->bgIntensityTrack, "Bg itensity"},
        {app->strandsTrack, "Strands"}, {app->timeMultiplierTrack, "Time multiplier"}, {app->clipTrack, "Clip"},
        {app->terraFovTrack, "Terra FOV"}, {app->sphereCountTrack, "Sphere count"},
        {app->skyIntensityTrack, "Sky intensity"}, {app->objectIntensityTrack, "Object intensity"},
        {app->objectColorTrack, "Object color"}, {app->apertureTrack, "Aperture"}, {app->focusTrack, "Focus"},
        {app->blackLevelTrack, "Black level"}, {app->bwAdjustTrack, "BW adjust"}, {app->jitterTrack, "Jitter"},
        {app->blockTrack, "Block"}, {app->bjTrack, "Bj"}, {app->bfTrack, "Bf"}, {app->wavyTrack, "Wavy"},
        {app->mangleTrack, "Mangle"}, {app->gblurTrack, "Gblur"}};
    for (const auto& [track, name] : handles) {
        ASSERT_NE(track, nullptr) << name;
        EXPECT_STREQ(track->name, name);
    }
}

TEST_F(AppTest, OnlyTheTrackFilesPresentGiveTheirTracksKeys) {
    writeTrack("Scene ID", {{0, 2.f, 0}});
    writeTrack("W", {{0, 1.f, 1}, {16, 2.f, 0}});
    setUpApp();
    // The space in "Scene ID" stays in the file name.
    EXPECT_EQ(app->sceneIdTrack->keyCount, 1) << "read from sync_Scene ID.track, space kept";
    EXPECT_EQ(app->wTrack->keyCount, 2);
    EXPECT_EQ(trackBank->trackCount, 28);
    int tracksWithKeys = 0;
    // Each comparison adds 1 for a track with keys, so only Scene ID and W should count.
    for (int i = 0; i < trackBank->trackCount; ++i) tracksWithKeys += trackBank->tracks[i]->keyCount > 0;
    EXPECT_EQ(tracksWithKeys, 2);
}

// The scratch folder holds only an empty sync folder. Images and music still load from the data
// path beside the executable, while tracks come from the working folder and so have no keys.
TEST_F(AppTest, FromAnotherFolderImagesAndMusicAreFoundButNoTrack) {
    setUpApp();
    EXPECT_TRUE(app->noiseImage.isAllocated());
    EXPECT_TRUE(app->subtitleImage.isAllocated());
    EXPECT_TRUE(app->music.isLoaded());
    EXPECT_TRUE(app->music.isPlaying());
    for (int i = 0; i < trackBank->trackCount; ++i) EXPECT_EQ(trackBank->tracks[i]->keyCount, 0);
    EXPECT_EQ(setupLog.find("ofImage"), std::string::npos) << setupLog;
    EXPECT_EQ(setupLog.find("ofFmodSoundPlayer"), std::string::npos) << setupLog;
}

TEST_F(AppTest, FromTheExecutableFolderEveryInputIsRead) {
    // Moves to the folder above the executable's data path, so ./data/sync reaches its track
    // files.
    std::filesystem::current_path(std::filesystem::path(ofGetDataPathRoot()).parent_path().parent_path());
    setUpApp();
    for (int i = 0; i < trackBank->trackCount; ++i) {
        EXPECT_GT(trackBank->tracks[i]->keyCount, 0) << trackBank->tracks[i]->name;
    }
    EXPECT_TRUE(app->noiseImage.isAllocated());
    EXPECT_TRUE(app->subtitleImage.isAllocated());
    EXPECT_TRUE(app->music.isPlaying());
}

}  // namespace
