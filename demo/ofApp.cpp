/*
 * Sets up and runs the show. Setup sizes and allocates the seven passes, loads the noise and
 * caption images, builds the track bank, looks up its 28 tracks and starts the music. Each update
 * turns the music position into seconds and a row, and exits once the show is over. Otherwise it
 * renders the chain, where each pass binds the previous pass's texture as tex0. Draw shows only
 * the colour pass. timeSeconds and currentScene are shared between steps, so update must set the
 * time first, and renderScene must run before renderDepthOfField.
 */
#include "ofApp.h"

#include "TrackBank.h"
#include "TrackSampling.h"
#include "ofAppRunner.h"
#include "passSize.h"
#include "shaders/shaderSources.h"
#include "timeline.h"

// Null until setup creates it; loadTracks reads from it, so it must not run earlier.
TrackBank* trackBank = nullptr;

void ofApp::setup() {
    // Set before initPasses, which allocates every buffer at this size.
    passWidth = buildPassWidth;
    passHeight = buildPassHeight;
    initPasses();

    noiseImage.loadImage("noise.png");
    subtitleImage.loadImage("sub.png");
    trackBank = createTrackBank("./data/sync/sync");
    loadTracks();
    // Played last, after every load; the show clock is read from this sound's position, so time
    // spent loading does not advance the rows.
    music.loadSound("kavo.mp3", false);
    music.play();
}

void ofApp::initPasses() {
    // Only the scene passes get their texts here; the effect passes take theirs in their
    // constructors.
    sceneA.fragmentSource = sceneSourceA;
    sceneB.fragmentSource = sceneSourceB;
    sceneC.fragmentSource = sceneSourceC;
    sceneA.allocate(passWidth, passHeight);
    sceneB.allocate(passWidth, passHeight);
    sceneC.allocate(passWidth, passHeight);
    glitchPass.allocate(passWidth, passHeight);
    subtitlePass.allocate(passWidth, passHeight);
    bokehPass.allocate(passWidth, passHeight);
    postPass.allocate(passWidth, passHeight);
}

// Request order is the order of the bank's list and of the file reads.
void ofApp::loadTracks() {
    sceneIdTrack = getTrack(trackBank, "Scene ID");
    subtitleTrack = getTrack(trackBank, "Subtitle");
    wTrack = getTrack(trackBank, "W");
    t2Track = getTrack(trackBank, "T2");
    brightnessTrack = getTrack(trackBank, "Brightness");
    chromaMultiplierTrack = getTrack(trackBank, "Chroma multiplier");
    thiccTrack = getTrack(trackBank, "Thicc");
    tangleTrack = getTrack(trackBank, "Tangle");
    bgIntensityTrack = getTrack(trackBank, "Bg itensity");
    strandsTrack = getTrack(trackBank, "Strands");
    timeMultiplierTrack = getTrack(trackBank, "Time multiplier");
    clipTrack = getTrack(trackBank, "Clip");
    terraFovTrack = getTrack(trackBank, "Terra FOV");
    sphereCountTrack = getTrack(trackBank, "Sphere count");
    skyIntensityTrack = getTrack(trackBank, "Sky intensity");
    objectIntensityTrack = getTrack(trackBank, "Object intensity");
    objectColorTrack = getTrack(trackBank, "Object color");
    apertureTrack = getTrack(trackBank, "Aperture");
    focusTrack = getTrack(trackBank, "Focus");
    blackLevelTrack = getTrack(trackBank, "Black level");
    bwAdjustTrack = getTrack(trackBank, "BW adjust");
    jitterTrack = getTrack(trackBank, "Jitter");
    blockTrack = getTrack(trackBank, "Block");
    bjTrack = getTrack(trackBank, "Bj");
    bfTrack = getTrack(trackBank, "Bf");
    wavyTrack = getTrack(trackBank, "Wavy");
    mangleTrack = getTrack(trackBank, "Mangle");
    gblurTrack = getTrack(trackBank, "Gblur");
}

void ofApp::update() {
    // Time comes from the music rather than a frame count, so rows stay in step with the audio
    // when frames are slow or dropped.
    timeSeconds = musicSeconds(music.positionMs());
    // Kept as a fractional row, so sampling can fall between keyed rows.
    const double row = rowAt(timeSeconds);
    if (showIsOver(row)) {
        ofExit(0);  // nothing is rendered in this frame
        return;
    }
    renderFrame(row);
}

void ofApp::renderFrame(double row) {
    // The order is fixed: each later pass binds the texture of the pass before it, and renderScene
    // also sets currentScene for renderDepthOfField.
    renderScene(row);
    renderDepthOfField(row);
    renderGlitch(row);
    renderSubtitles(row);
    renderColour(row);
}

namespace {
// A track value as the setters take it: rounded to float.
float sampleAsFloat(const Track* track, double row) { return float(sampleTrack(track, row)); }
}  // namespace

void ofApp::renderScene(double row) {
    // The Scene ID sample goes to sceneForId unrounded, so the choice among the three scenes is
    // made on the full double value.
    currentScene = &sceneForId(sampleTrack(sceneIdTrack, row), sceneA, sceneB, sceneC);
    currentScene->begin();
    // Object color goes through truncateToInt for the int uniform; every other track goes through
    // sampleAsFloat.
    currentScene->setSceneUniforms(
        timeSeconds, noiseImage, sampleAsFloat(thiccTrack, row), sampleAsFloat(tangleTrack, row),
        sampleAsFloat(bgIntensityTrack, row), sampleAsFloat(strandsTrack, row),
        sampleAsFloat(timeMultiplierTrack, row), sampleAsFloat(clipTrack, row),
        sampleAsFloat(sphereCountTrack, row), sampleAsFloat(skyIntensityTrack, row),
        sampleAsFloat(objectIntensityTrack, row), truncateToInt(sampleTrack(objectColorTrack, row)),
        sampleAsFloat(blackLevelTrack, row), sampleAsFloat(bwAdjustTrack, row), sampleAsFloat(terraFovTrack, row));
    currentScene->end();
    // Swapped before the depth-of-field pass reads currentScene->getTexture().
    currentScene->swap();
}

void ofApp::renderDepthOfField(double row) {
    bokehPass.begin();
    bokehPass.bindTexture("tex0", currentScene->getTexture(), 0);
    bokehPass.setBokehUniforms(timeSeconds, sampleAsFloat(apertureTrack, row), sampleAsFloat(focusTrack, row));
    bokehPass.end();
    bokehPass.swap();
}

void ofApp::renderGlitch(double row) {
    glitchPass.begin();
    // The input goes on unit 0; the glitch and subtitle setters put their images on unit 1, so the
    // input binding is not replaced.
    glitchPass.bindTexture("tex0", bokehPass.getTexture(), 0);
    glitchPass.setGlitchUniforms(timeSeconds, noiseImage, sampleAsFloat(jitterTrack, row),
                                 sampleAsFloat(blockTrack, row), sampleAsFloat(bjTrack, row),
                                 sampleAsFloat(bfTrack, row), sampleAsFloat(wavyTrack, row),
                                 sampleAsFloat(mangleTrack, row), sampleAsFloat(gblurTrack, row));
    glitchPass.end();
    glitchPass.swap();
}

void ofApp::renderSubtitles(double row) {
    subtitlePass.begin();
    subtitlePass.bindTexture("tex0", glitchPass.getTexture(), 0);
    subtitlePass.setSubtitleUniforms(subtitleImage, sampleAsFloat(subtitleTrack, row));
    subtitlePass.end();
    subtitlePass.swap();
}

void ofApp::renderColour(double row) {
    postPass.begin();
    postPass.bindTexture("tex0", subtitlePass.getTexture(), 0);
    postPass.setPostUniforms(timeSeconds, sampleAsFloat(wTrack, row), sampleAsFloat(t2Track, row),
                             sampleAsFloat(brightnessTrack, row), sampleAsFloat(chromaMultiplierTrack, row));
    postPass.end();
    postPass.swap();
}

// Only the colour pass is shown; the earlier passes only feed it.
void ofApp::draw() { postPass.draw(0, 0); }
