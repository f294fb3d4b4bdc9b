#pragma once
// The application base: the frame loop calls setup once, then update and draw
// every frame. Every operation does nothing unless an application replaces it.

class ofBaseSoundInput {
public:
    virtual ~ofBaseSoundInput() = default;
    virtual void audioIn(float* /*input*/, int /*bufferSize*/, int /*channels*/) {}
};

class ofBaseSoundOutput {
public:
    virtual ~ofBaseSoundOutput() = default;
    virtual void audioOut(float* /*output*/, int /*bufferSize*/, int /*channels*/) {}
};

class ofBaseApp : public ofBaseSoundInput, public ofBaseSoundOutput {
public:
    ~ofBaseApp() override = default;
    virtual void setup() {}
    virtual void update() {}
    virtual void draw() {}
    virtual void exit() {}
    virtual void keyPressed(int /*key*/) {}
    virtual void keyReleased(int /*key*/) {}
    virtual void mouseMoved(int /*x*/, int /*y*/) {}
    virtual void windowResized(int /*width*/, int /*height*/) {}
};
