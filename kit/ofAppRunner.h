#pragma once
// The window and the frame loop.
#include "ofBaseApp.h"

#include <memory>

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

// Creates the one window with a 2.1 context, hidden until the first frame.
// In full-screen mode the window becomes borderless and topmost over its
// monitor, without changing the display mode. Without a display or a usable
// GL the program logs a fatal line and exits with status 1. The sound backend
// is decided first, while the process still has one thread.
void ofSetupOpenGL(int width, int height, ofWindowMode mode);
inline void ofSetupOpenGL(int width, int height, int mode) {
    ofSetupOpenGL(width, height, ofWindowMode(mode));
}

void ofSetVerticalSync(bool enabled);
void ofSetFrameRate(int framesPerSecond);

// Runs setup, then update, clear, draw, frame wait and swap each frame until
// Escape, the close button or ofExit ends the loop; then releases the
// application, closes sound and images, and returns the exit status.
int ofRunApp(std::shared_ptr<ofBaseApp> app);

// Asks the loop to end after the current step, with this status.
void ofExit(int status = 0);
bool ofExitRequested();
// Withdraws a request, for programs that drive update without the loop (tests).
void ofCancelExit();

int ofGetWindowWidth();
int ofGetWindowHeight();
// The last mouse position in window pixels, origin top-left.
int currentMouseX();
int currentMouseY();
// Records a mouse move and tells the application, as the window does.
void ofNotifyMouseMoved(int x, int y);
// Number of frames drawn so far.
unsigned long long ofGetFrameNum();

// Closes the window and GL; the run call does it itself. For programs that
// set up GL without running the loop (tests, benchmarks).
void ofCloseWindow();
