/*
 * Wraps a GL frame buffer object whose colour goes into an ofTexture and whose depth and stencil
 * share one render buffer. allocate builds both and checks that the buffer is complete. begin and
 * end bracket drawing into it, saving style and, when asked, the view through the graphics
 * module's stacks. draw shows the texture as a quad. Each begin needs its end, since the style
 * that begin pushes is only taken back by end.
 */
#include "ofFbo.h"

#include "ofGraphics.h"
#include "ofLog.h"

#include <cstdio>
#include <string>

namespace {
// Pads to at least four hex digits: 255 gives "0x00FF", and 0x12345 keeps all five; sixteen bytes
// hold the longest unsigned value.
std::string hexText(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Only these three statuses get names; any other is logged as a number.
std::string statusText(GLenum status) {
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "GL_FRAMEBUFFER_UNSUPPORTED";
    default: return "status " + hexText(status);
    }
}
}  // namespace

std::string ofGetGlInternalFormatName(GLint internalFormat) {
    switch (internalFormat) {
    case GL_RGBA: return "GL_RGBA";
    case GL_RGBA8: return "GL_RGBA8";
    case GL_RGB: return "GL_RGB";
    case GL_RGB8: return "GL_RGB8";
    case GL_RGBA16F_ARB: return "GL_RGBA16F";
    case GL_RGB16F_ARB: return "GL_RGB16F";
    case GL_RGBA32F_ARB: return "GL_RGBA32F";
    case GL_RGB32F_ARB: return "GL_RGB32F";
    case GL_LUMINANCE: return "GL_LUMINANCE";
    case GL_LUMINANCE8: return "GL_LUMINANCE8";
    case GL_DEPTH_COMPONENT24: return "GL_DEPTH_COMPONENT24";
    default: return hexText(unsigned(internalFormat));
    }
}

ofFbo::~ofFbo() { release(); }

// Zero ids are skipped and the ids are zeroed afterwards, so a second call, or the destructor
// after a failed allocate, deletes nothing twice.
void ofFbo::release() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
    fbo_ = 0;
    depthStencil_ = 0;
    texture_.clear();
    width_ = height_ = 0;
}

void ofFbo::allocate(int width, int height, GLint internalFormat, int /*numSamples*/) {
    release();
    if (width < 1 || height < 1) {
        ofLogError("ofFbo") << "width and height have to be more than 0";
        return;
    }
    // The binding in force is saved and put back below, so allocating while another buffer is
    // bound between its begin and end leaves that buffer bound.
    GLint previousFbo = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);

    texture_.allocate(width, height, internalFormat);
    glGenRenderbuffers(1, &depthStencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           texture_.getTextureData().textureID, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));

    // An incomplete buffer is torn down, so isAllocated stays false and draw does nothing with it.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ofLogError("ofFbo") << "frame buffer " << width << "x" << height << " in "
                            << ofGetGlInternalFormatName(internalFormat) << " is incomplete: " << statusText(status);
        release();
        return;
    }
    width_ = width;
    height_ = height;
}

void ofFbo::begin(bool setupScreen) {
    ofPushStyle();
    // Remembered so that end pops the view only when this begin pushed one.
    setupScreen_ = setupScreen;
    if (setupScreen) {
        pushViewAndSetupScreen(width_, height_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

void ofFbo::end() {
    // Undoes begin in reverse order: the render target first, then the view, then the style.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (setupScreen_) popView();
    restoreStyle();
}

void ofFbo::draw(float x, float y, float width, float height) const {
    if (!isAllocated()) return;
    const ofColor& c = ofGetStyle().color;
    // With GL_MODULATE each texel is multiplied by this colour: the default white of 255 leaves it
    // unchanged, and an alpha of 127.5 halves its alpha.
    glColor4f(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_.getTextureData().textureID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    // Texture coordinate t = 0 goes to the edge at y, so the buffer's row 0 lands along that edge.
    glTexCoord2f(0, 0); glVertex3f(x, y, 0);
    glTexCoord2f(1, 0); glVertex3f(x + width, y, 0);
    glTexCoord2f(1, 1); glVertex3f(x + width, y + height, 0);
    glTexCoord2f(0, 1); glVertex3f(x, y + height, 0);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
