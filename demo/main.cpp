/*
 * Opens a fullscreen window at the build pass size, with vertical sync at 60 frames a second, and
 * runs the show.
 */
#include "ofApp.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "passSize.h"

#include <memory>

int main() {
    ofSetupOpenGL(buildPassWidth, buildPassHeight, OF_FULLSCREEN);
    ofSetVerticalSync(true);
    ofSetFrameRate(60);
    ofBackground(0, 255);
    disableBlending();
    // Textures made after this use 0 to 1 coordinates, which the shaders' gl_FragCoord /
    // resolution lookups need.
    ofDisableArbTex();
    // Value-initialised: zero-filled before the member constructors run.
    ofRunApp(std::make_shared<ofApp>());
    return 0;
}
