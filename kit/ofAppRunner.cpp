/*
 * Opens one GLFW window with an OpenGL 2.1 context, runs an application's loop in it, and tears
 * everything down again; the functions and the GLFW callbacks share the file-scope WindowState.
 * ofSetupOpenGL must run first: it makes the hidden window, makes its context current, checks GL
 * features and warms up the window draw. ofRunApp then polls, updates, draws, paces and swaps
 * until ofExit or the close flag, and finishes with the app's exit, the sound and image shutdowns
 * and ofCloseWindow.
 */
#include "ofAppRunner.h"

#include "ofGraphics.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofSoundPlayer.h"
#include "ofSoundSystem.h"
#include "ofUtils.h"
#include "ShaderWarmUp.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;

struct WindowState {
    GLFWwindow* window = nullptr;
    ofWindowMode mode = OF_WINDOW;
    int framesPerSecond = 60;
    bool exitRequested = false;
    int exitStatus = 0;
    int mouseX = 0, mouseY = 0;
    unsigned long long frameNum = 0;
    std::string lastGlfwError;
    // Not owning: set only while ofRunApp runs, so callbacks outside it reach no app.
    ofBaseApp* app = nullptr;
};
WindowState state;

const char* module = "ofAppGLFWWindow";

[[noreturn]] void failStart(const std::string& what) {
    ofLogFatalError(module) << what;
    if (state.window) glfwDestroyWindow(state.window);
    glfwTerminate();
    std::exit(EXIT_FAILURE);
}

void onGlfwError(int code, const char* description) {
    state.lastGlfwError = std::string(description) + " (GLFW error " + std::to_string(code) + ")";
}

// Escape requests exit even with no app set, and is still passed on to keyPressed. Repeat events
// reach neither handler.
void onKey(GLFWwindow*, int key, int, int action, int) {
    if (action == GLFW_PRESS && key == GLFW_KEY_ESCAPE) ofExit(0);
    if (!state.app) return;
    if (action == GLFW_PRESS) state.app->keyPressed(key);
    if (action == GLFW_RELEASE) state.app->keyReleased(key);
}

void onCursor(GLFWwindow*, double x, double y) { ofNotifyMouseMoved(int(x), int(y)); }

void onResize(GLFWwindow*, int width, int height) {
    if (state.app) state.app->windowResized(width, height);
}

// Needs the window's context current, since glewInit loads entry points for it. glGetError then
// drops one pending error flag so it is not taken for a later one.
void checkGlCapabilities() {
    const GLenum glew = glewInit();
    // GLEW may report GLEW_ERROR_NO_GLX_DISPLAY on some set-ups although the
    // entry points it needs are loaded; the checks below decide.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY) {
        failStart(std::string("could not load OpenGL entry points: ") +
                  reinterpret_cast<const char*>(glewGetErrorString(glew)));
    }
    glGetError();
    if (!GLEW_VERSION_2_1) failStart("OpenGL 2.1 is not available");
    if (!glGenFramebuffers || !GLEW_ARB_texture_float) {
        failStart("OpenGL frame buffer objects with float textures are not available");
    }
    // Float buffers keep values outside 0..1, also on read-back.
    if (glClampColorARB) {
        glClampColorARB(GL_CLAMP_FRAGMENT_COLOR_ARB, GL_FIXED_ONLY_ARB);
        glClampColorARB(GL_CLAMP_READ_COLOR_ARB, GL_FIXED_ONLY_ARB);
    }
}

// Borderless and topmost over the whole monitor, display mode unchanged.
void coverMonitor() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* video = monitor ? glfwGetVideoMode(monitor) : nullptr;
    if (video) {
        int x = 0, y = 0;
        glfwGetMonitorPos(monitor, &x, &y);
        glfwSetWindowPos(state.window, x, y);
        glfwSetWindowSize(state.window, video->width, video->height);
    }
}

void showWindow() {
    if (state.mode == OF_FULLSCREEN) coverMonitor();
    glfwShowWindow(state.window);
    glfwFocusWindow(state.window);
}

// Runs every frame because the app's draw may change bindings. The size is the frame buffer's in
// pixels, and the flipped ortho puts (0, 0) at the top left with y downward.
void setupWindowScreen() {
    int width = 0, height = 0;
    glfwGetFramebufferSize(state.window, &width, &height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void clearToBackground() {
    const ofColor bg = ofGetBackgroundColor();
    glClearColor(bg.r / 255.f, bg.g / 255.f, bg.b / 255.f, bg.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Keeps the frame rate limit itself: the swap interval is not honoured everywhere.
class FrameTimer {
public:
    // At 60 frames per second the period is about 16.67 ms. With next_ at 100 ms, a call at 95
    // sleeps until 100 and sets next_ to 116.67. A call at 130, more than a period past 100, skips
    // the sleep and sets next_ to 146.67. A limit of zero or less disables pacing.
    void wait() {
        if (state.framesPerSecond <= 0) return;
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / state.framesPerSecond));
        const auto now = Clock::now();
        if (next_ == Clock::time_point() || now > next_ + period) {
            next_ = now + period;  // late frames do not pile up a debt
        } else {
            std::this_thread::sleep_until(next_);
            next_ += period;
        }
    }

private:
    Clock::time_point next_;
};
}  // namespace

// A second call does nothing. The error callback is set before glfwInit so that a failure's text
// is kept. Full screen is a borderless floating window sized to the monitor when shown, not a mode
// change. The elapsed-time counter is reset last.
void ofSetupOpenGL(int width, int height, ofWindowMode mode) {
    if (state.window) return;
    // Sets environment variables: done while no other thread runs yet.
    ofSoundSystem::chooseBackend();
    glfwSetErrorCallback(onGlfwError);
    if (!glfwInit()) failStart("could not open a window (no display?): " + state.lastGlfwError);

    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    if (mode == OF_FULLSCREEN) {
        glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
        glfwWindowHint(GLFW_FLOATING, GLFW_TRUE);
    }
    state.mode = mode;
    state.window = glfwCreateWindow(width, height, "Vornelight", nullptr, nullptr);
    if (!state.window) failStart("could not create a window with an OpenGL 2.1 context: " + state.lastGlfwError);

    glfwMakeContextCurrent(state.window);
    checkGlCapabilities();
    glfwSetKeyCallback(state.window, onKey);
    glfwSetCursorPosCallback(state.window, onCursor);
    glfwSetFramebufferSizeCallback(state.window, onResize);
    warmUpWindowDraw();
    ofResetElapsedTimeCounter();
}

void ofSetVerticalSync(bool enabled) {
    if (state.window) glfwSwapInterval(enabled ? 1 : 0);
}

void ofSetFrameRate(int framesPerSecond) { state.framesPerSecond = framesPerSecond; }

// Only sets flags; the loop stops at its next check, and the status becomes ofRunApp's result.
void ofExit(int status) {
    state.exitRequested = true;
    state.exitStatus = status;
}

bool ofExitRequested() { return state.exitRequested; }

void ofCancelExit() {
    state.exitRequested = false;
    state.exitStatus = 0;
}

// Returns EXIT_FAILURE without calling setup when no window exists or app is null. The exit flag
// is checked after polling and after update, so a stop asked for there skips that frame's drawing.
// The timer waits before the swap.
int ofRunApp(std::shared_ptr<ofBaseApp> app) {
    if (!state.window || !app) return EXIT_FAILURE;
    state.app = app.get();
    app->setup();
    FrameTimer timer;
    bool shown = false;
    while (!state.exitRequested && !glfwWindowShouldClose(state.window)) {
        glfwPollEvents();
        if (state.exitRequested || glfwWindowShouldClose(state.window)) break;
        app->update();
        if (state.exitRequested) break;  // nothing is drawn in the frame that asked to stop
        if (!shown) {
            showWindow();
            shown = true;
        }
        setupWindowScreen();
        clearToBackground();
        app->draw();
        timer.wait();
        glfwSwapBuffers(state.window);
        ++state.frameNum;
    }
    app->exit();
    // Cleared before the reset so ofNotifyMouseMoved and the callbacks cannot reach a destroyed
    // app.
    state.app = nullptr;
    app.reset();  // the last reference: the application is destroyed here, GL still current
    ofSoundShutdown();
    ofCloseFreeImage();
    ofCloseWindow();
    return state.exitStatus;
}

void ofCloseWindow() {
    if (state.window) {
        // Frees the warm-up target while this context is still current; glfwTerminate runs even
        // with no window.
        releaseWarmUpTarget();  // its names die with this context
        glfwDestroyWindow(state.window);
    }
    state.window = nullptr;
    glfwTerminate();
}

int ofGetWindowWidth() {
    int width = 0, height = 0;
    if (state.window) glfwGetWindowSize(state.window, &width, &height);
    return width;
}

int ofGetWindowHeight() {
    int width = 0, height = 0;
    if (state.window) glfwGetWindowSize(state.window, &width, &height);
    return height;
}

int currentMouseX() { return state.mouseX; }
int currentMouseY() { return state.mouseY; }

void ofNotifyMouseMoved(int x, int y) {
    state.mouseX = x;
    state.mouseY = y;
    if (state.app) state.app->mouseMoved(x, y);
}
// Counts swapped frames; it is incremented after the swap, so it reads 0 during the first draw.
unsigned long long ofGetFrameNum() { return state.frameNum; }
