#pragma once
// A frame buffer: one colour texture and one packed depth-stencil render buffer.
#include "ofBaseDraws.h"
#include "ofTexture.h"

#include <string>

// The name of a GL internal format for log lines: "GL_RGBA32F", or its
// number in hex ("0x1234") when it is not one the kit knows.
std::string ofGetGlInternalFormatName(GLint internalFormat);

class ofFbo : public ofBaseDraws {
public:
    ofFbo() = default;
    ~ofFbo() override;
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;

    // Makes the buffer anew (the old GL objects go first): a 2D colour texture
    // of that format with linear filtering and clamp-to-edge, and a
    // GL_DEPTH_STENCIL render buffer. Multisampling is not supported; samples
    // above 0 are treated as 0. A size below 1 or an incomplete buffer is
    // logged and leaves the buffer unallocated.
    void allocate(int width, int height, GLint internalFormat = GL_RGBA, int numSamples = 0);
    void release();
    bool isAllocated() const { return fbo_ != 0; }

    // Saves view and style, draws into this buffer; with screen set-up the
    // viewport is the whole buffer and coordinates are pixels from row 0.
    void begin(bool setupScreen = true);
    // Back to the window, view and style restored.
    void end();

    // Draws the colour texture into a rectangle of the current coordinates
    // with the current colour and blend mode, row 0 along the rectangle's
    // edge at y: the top edge on the window, row y of a frame buffer.
    void draw(float x, float y, float width, float height) const override;
    using ofBaseDraws::draw;

    ofTexture& getTexture() { return texture_; }
    const ofTexture& getTexture() const { return texture_; }
    float getWidth() const override { return float(width_); }
    float getHeight() const override { return float(height_); }
    GLuint getId() const { return fbo_; }

private:
    ofTexture texture_;
    GLuint fbo_ = 0;
    GLuint depthStencil_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool setupScreen_ = false;
};
