/*
 * Forces the driver's deferred compile by drawing one quad. warmUpProgram draws through a given
 * program into a small off-screen float target; warmUpWindowDraw draws through the fixed-function
 * path onto the window. scratchTarget makes the target lazily and caches it in scratch until
 * releaseWarmUpTarget frees it. Each warm-up first constructs a SavedState, whose destructor puts
 * the changed GL state back on return. A context must be current for every call, and the release
 * must run in the context that made the target.
 */
#include "ShaderWarmUp.h"

namespace {
// A non-power-of-two float texture with the frame buffers' sampler settings,
// so the compiled variant matches the one a pass uses.
const int scratchSize = 3;

struct ScratchTarget {
    GLuint texture = 0;
    GLuint depthStencil = 0;
    GLuint fbo = 0;
};

// Allocates 3x3 RGBA32F storage with no initial data, with linear filtering and edge clamping. It
// leaves the texture bound on the active unit, which the caller's SavedState undoes.
GLuint makeFloatTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F_ARB, scratchSize, scratchSize, 0, GL_RGBA, GL_FLOAT, nullptr);
    return texture;
}

// Made once per context and kept: the warm-up must not create GL objects per
// program. Its names belong to the context it was made in.
ScratchTarget scratch;

// Makes the target on the first call after start or release, tested by fbo alone, and returns the
// cached one after that. It leaves the frame and render buffer bindings on the new objects, which
// each caller rebinds or restores.
ScratchTarget& scratchTarget() {
    if (scratch.fbo == 0) {
        scratch.texture = makeFloatTexture();
        glGenFramebuffers(1, &scratch.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, scratch.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scratch.texture, 0);
        glGenRenderbuffers(1, &scratch.depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, scratch.depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, scratchSize, scratchSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, scratch.depthStencil);
    }
    return scratch;
}

// Everything the warm-up changes, taken on entry and put back on exit.
struct SavedState {
    GLint program = 0, framebuffer = 0, renderbuffer = 0, activeUnit = 0, texture0 = 0;
    GLint matrixMode = GL_MODELVIEW, textureEnvMode = GL_MODULATE;
    GLint blendEquationRgb = GL_FUNC_ADD, blendEquationAlpha = GL_FUNC_ADD;
    GLint blendSourceRgb = GL_ONE, blendSourceAlpha = GL_ONE, blendDestinationRgb = GL_ZERO,
          blendDestinationAlpha = GL_ZERO;
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat textureCoords[4] = {0, 0, 0, 1};
    GLboolean blend = GL_FALSE, texture2d = GL_FALSE;

    // Reads the active unit before switching to unit 0, then reads unit 0's binding, enable,
    // environment and coordinates; swapping that order would save another unit's values.
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        texture2d = glIsEnabled(GL_TEXTURE_2D);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnvMode);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, textureCoords);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glGetIntegerv(GL_VIEWPORT, viewport);
        blend = glIsEnabled(GL_BLEND);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquationRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquationAlpha);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSourceRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSourceAlpha);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDestinationRgb);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDestinationAlpha);
    }
    // Puts unit 0's values back while unit 0 is still active, and only then reselects the saved
    // unit, so they cannot land on another unit.
    ~SavedState() {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(texture0));
        if (texture2d) glEnable(GL_TEXTURE_2D); else glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnvMode);
        glTexCoord4fv(textureCoords);
        glActiveTexture(GLenum(activeUnit));
        glMatrixMode(GLenum(matrixMode));
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(framebuffer));
        glBindRenderbuffer(GL_RENDERBUFFER, GLuint(renderbuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (blend) glEnable(GL_BLEND); else glDisable(GL_BLEND);
        // glBlendFuncSeparate takes source RGB, destination RGB, source alpha and destination
        // alpha, an order unlike the fields' declaration.
        glBlendEquationSeparate(GLenum(blendEquationRgb), GLenum(blendEquationAlpha));
        glBlendFuncSeparate(GLenum(blendSourceRgb), GLenum(blendDestinationRgb), GLenum(blendSourceAlpha),
                            GLenum(blendDestinationAlpha));
        glUseProgram(GLuint(program));
    }
};
}  // namespace

namespace {
// Pushes identity projection and model-view matrices so the corners at -1 and 1 fill the viewport
// whatever the caller set, then pops both and ends in model-view mode.
void drawTinyQuad() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Corners given as a pass gives them: texture coordinate, then vertex.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 0); glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1); glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1); glVertex3f(-1, 1, 0);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
}  // namespace

// Deletes only names that exist and zeroes them, so a repeat call does nothing and the next
// warm-up makes a new target.
void releaseWarmUpTarget() {
    if (scratch.fbo != 0) glDeleteFramebuffers(1, &scratch.fbo);
    if (scratch.depthStencil != 0) glDeleteRenderbuffers(1, &scratch.depthStencil);
    if (scratch.texture != 0) glDeleteTextures(1, &scratch.texture);
    scratch = ScratchTarget();
}

// Draws the float texture with program 0 and alpha blending into one window pixel. It then clears
// the window's colour buffer with the current clear colour, and glFinish blocks until the work is
// done.
void warmUpWindowDraw() {
    SavedState saved;
    ScratchTarget& target = scratchTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 1, 1);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glUseProgram(0);
    drawTinyQuad();
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
}

// The SavedState constructor left unit 0 active, so the texture is bound on unit 0. Blending is
// off while the quad goes into the target's frame buffer.
void warmUpProgram(GLuint program) {
    SavedState saved;
    ScratchTarget& target = scratchTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, 1, 1);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glUseProgram(program);

    drawTinyQuad();
    glFinish();
}
