#pragma once
// The show: seven passes, two images, the music and the 28 tracks that drive them.
#include "ofBaseApp.h"
#include "ofImage.h"
#include "ofSoundPlayer.h"
#include "ofxBlurX.h"
#include "ofxBlurY.h"
#include "ofxBokeh.h"
#include "ofxPostprocess.h"
#include "ofxScene.h"

struct Track;
struct TrackBank;

// The one bank of the run, made by setup and never released.
extern TrackBank* trackBank;

// No constructor of its own: created value-initialised, every member that
// no member constructor sets starts at zero or null.
class ofApp : public ofBaseApp {
public:
    ~ofApp() override = default;
    void setup() override;
    void update() override;
    void draw() override;

    // One frame of the chain at a row, with timeSeconds already set: scene,
    // depth of field, glitch, subtitles, colour.
    void renderFrame(double row);
    void renderScene(double row);
    void renderDepthOfField(double row);
    void renderGlitch(double row);
    void renderSubtitles(double row);
    void renderColour(double row);

    ofxScene* currentScene = nullptr;
    ofxScene sceneA;
    ofxScene sceneB;
    ofxScene sceneC;
    ofxPostprocess postPass;
    ofxBokeh bokehPass;
    ofxBlurX glitchPass;
    ofxBlurY subtitlePass;
    ofImage noiseImage;
    ofImage subtitleImage;
    ofSoundPlayer music;

    Track* sceneIdTrack = nullptr;
    Track* thiccTrack = nullptr;
    Track* tangleTrack = nullptr;
    Track* bgIntensityTrack = nullptr;
    Track* strandsTrack = nullptr;
    Track* timeMultiplierTrack = nullptr;
    Track* clipTrack = nullptr;
    Track* terraFovTrack = nullptr;
    Track* sphereCountTrack = nullptr;
    Track* skyIntensityTrack = nullptr;
    Track* objectIntensityTrack = nullptr;
    Track* objectColorTrack = nullptr;
    Track* apertureTrack = nullptr;
    Track* focusTrack = nullptr;
    Track* blackLevelTrack = nullptr;
    Track* bwAdjustTrack = nullptr;
    Track* jitterTrack = nullptr;
    Track* blockTrack = nullptr;
    Track* bjTrack = nullptr;
    Track* bfTrack = nullptr;
    Track* wavyTrack = nullptr;
    Track* mangleTrack = nullptr;
    Track* gblurTrack = nullptr;
    Track* wTrack = nullptr;
    Track* t2Track = nullptr;
    Track* brightnessTrack = nullptr;
    Track* chromaMultiplierTrack = nullptr;
    Track* subtitleTrack = nullptr;

    int passWidth = 0;
    int passHeight = 0;
    float timeSeconds = 0.f;

private:
    void initPasses();
    void loadTracks();
};
