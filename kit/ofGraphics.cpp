/*
 * Keeps the kit's drawing state in module globals: the current style with a stack of saved styles,
 * and a stack of saved viewports that is used together with GL's own matrix stacks. Setters change
 * the style and send it to GL at once, so the style matches what GL draws with unless GL is
 * changed outside these calls.
 */
#include "ofGraphics.h"

#include <GL/glew.h>

#include <vector>

namespace {
ofStyle currentStyle;
std::vector<ofStyle> savedStyles;
ofColor background{0, 0, 0, 255};
bool arbTextures = true;

struct SavedView {
    GLint viewport[4];
};
std::vector<SavedView> savedViews;

// Alpha is the only real mode; any other value turns blending off.
void applyBlendMode(ofBlendMode mode) {
    if (mode == OF_BLENDMODE_ALPHA) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// Maps the kit's 0..255 scale to GL's 0..1: 255 gives 1.0, and 128 gives about 0.502.
void applyColor(const ofColor& c) { glColor4f(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f); }
}  // namespace

const ofStyle& ofGetStyle() { return currentStyle; }

void ofPushStyle() { savedStyles.push_back(currentStyle); }

// An empty stack leaves everything as it is. The restored style is sent to GL again because
// drawing since the push may have changed the colour or blending.
void restoreStyle() {
    if (savedStyles.empty()) return;
    currentStyle = savedStyles.back();
    savedStyles.pop_back();
    applyColor(currentStyle.color);
    applyBlendMode(currentStyle.blendingMode);
}

void ofSetColor(float gray) { ofSetColor(gray, gray, gray, 255); }

void ofSetColor(float r, float g, float b, float a) {
    currentStyle.color = ofColor{r, g, b, a};
    applyColor(currentStyle.color);
}

void enableAlphaBlend() {
    currentStyle.blendingMode = OF_BLENDMODE_ALPHA;
    applyBlendMode(currentStyle.blendingMode);
}

void disableBlending() {
    currentStyle.blendingMode = OF_BLENDMODE_DISABLED;
    applyBlendMode(currentStyle.blendingMode);
}

void clearToGray(float gray, float alpha) { clearToColor(gray, gray, gray, alpha); }

void clearToColor(float r, float g, float b, float a) {
    glClearColor(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Only records the colour; nothing is cleared here.
void ofBackground(int gray, int alpha) {
    background = ofColor{float(gray), float(gray), float(gray), float(alpha)};
}

ofColor ofGetBackgroundColor() { return background; }

void pushViewAndSetupScreen(int width, int height) {
    SavedView view;
    glGetIntegerv(GL_VIEWPORT, view.viewport);
    savedViews.push_back(view);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // With bottom 0 and top height, y = 0 falls on the buffer's row 0, so the point (10, 20) lands
    // in column 10, row 20.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, width, height);
}

void popView() {
    // An empty view stack returns before touching the matrices, so an extra call pops nothing.
    if (savedViews.empty()) return;
    const SavedView view = savedViews.back();
    savedViews.pop_back();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(view.viewport[0], view.viewport[1], view.viewport[2], view.viewport[3]);
}

void saveMatrix() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void restoreMatrix() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void ofDisableArbTex() { arbTextures = false; }
bool ofGetUsingArbTex() { return arbTextures; }

bool usingProgrammableRenderer() { return false; }
