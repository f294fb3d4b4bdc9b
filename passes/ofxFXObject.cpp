/*
 * A shader pass over a pair of frame buffers that swap roles. allocate makes the pair and compiles
 * the shader; update runs the shader passCount times, each pass reading the previous result, or
 * texture buffer 0 on the first pass, and writing the other buffer; getTexture hands out the
 * destination. The fragment text decides how many extra texture buffers exist, by the names tex0,
 * tex1 and so on that it mentions, and input is drawn into them with beginTexture and endTexture
 * or copyIntoTexture. New shader text is first built in a throwaway program and adopted only when
 * the driver links it.
 */
#include "ofxFXObject.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofUtils.h"

namespace {
// Texture names are looked for from tex0 up to tex9 only.
const int maxTextureBuffers = 10;
// Used only under the programmable renderer when no vertex default is given; it transforms each
// vertex by the built-in matrices.
const char* const builtInProgrammableVertex =
    "#version 150\n"
    "void main(void) { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }";
}  // namespace

// One pass, no texture buffers and RGBA buffers until allocate says otherwise.
ofxFXObject::ofxFXObject()
    : passCount(1),
      textureBuffers(nullptr),
      textureCount(0),
      bufferFormat(GL_RGBA),
      width(0),
      height(0) {}

ofxFXObject::~ofxFXObject() { releaseTextureBuffers(); }

namespace {
// What a pass that was never allocated hands on: a texture with no GL texture.
ofTexture& emptyTexture() {
    static ofTexture empty;
    return empty;
}
}  // namespace

// After update the destination holds the last pass's output.
ofTexture& ofxFXObject::getTexture() {
    return swapBuffer.destination ? swapBuffer.destination->getTexture() : emptyTexture();
}

const ofTexture& ofxFXObject::getTexture() const {
    return swapBuffer.destination ? swapBuffer.destination->getTexture() : emptyTexture();
}

namespace {
// A pass without both frame buffers (never allocated, or their allocation
// failed) has nowhere of its own to draw: its uses must not fall through to
// the window, which frame buffer 0 is.
bool hasFrameBuffers(const ofxSwapBuffer& pair) {
    return pair.destination != nullptr && pair.buffers[0].isAllocated() && pair.buffers[1].isAllocated();
}
}  // namespace

// The size is stored before compiling so that the texture buffers are made at the new size; the
// shader is compiled even when the frame buffers failed.
void ofxFXObject::allocate(int w, int h) {
    width = w;
    height = h;
    swapBuffer.allocate(w, h, bufferFormat);
    if (!hasFrameBuffers(swapBuffer)) {
        swapBuffer.release();  // one of the pair may have been made
        ofLogError("ofxFXObject") << "allocate(): could not make the frame buffers of " << w << "x" << h
                                  << " in format " << ofGetGlInternalFormatName(bufferFormat)
                                  << "; the pass draws nothing";
    }
    compileShader();
}

// The format is stored first, so both frame buffers and every texture buffer get it.
void ofxFXObject::allocate(int w, int h, int internalFormat) {
    bufferFormat = internalFormat;
    allocate(w, h);
}

// Uses of a pass without its frame buffers do nothing.
void ofxFXObject::begin() {
    if (!hasFrameBuffers(swapBuffer)) return;
    swapBuffer.destination->begin(true);
    shader.begin();
}

void ofxFXObject::end() {
    if (!hasFrameBuffers(swapBuffer)) return;
    // -1 stands for the pass's own size, so the quad covers the whole buffer.
    drawQuad(-1, -1);
    shader.end();
    swapBuffer.destination->end();
    swapBuffer.swap();
}

void ofxFXObject::swap() {
    if (hasFrameBuffers(swapBuffer)) swapBuffer.swap();
}

// Vertex and texture coordinates match, in pixels from (0,0) to (w,h): drawQuad(-1, 100) on a
// 640x480 pass covers 640x100.
void ofxFXObject::drawQuad(float w, float h) {
    if (w == -1) w = float(width);
    if (h == -1) h = float(height);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex3f(0, 0, 0);
    glTexCoord2f(w, 0); glVertex3f(w, 0, 0);
    glTexCoord2f(w, h); glVertex3f(w, h, 0);
    glTexCoord2f(0, h); glVertex3f(0, h, 0);
    glEnd();
}

// Style is pushed and restored around the alpha-blended draw, so the caller's colour and blending
// return afterwards.
void ofxFXObject::draw(int x, int y, float w, float h) {
    if (!hasFrameBuffers(swapBuffer)) return;
    if (w == -1) w = float(width);
    if (h == -1) h = float(height);
    ofPushStyle();
    enableAlphaBlend();
    swapBuffer.destination->draw(float(x), float(y), w, h);
    restoreStyle();
}

// The texture arrives as a copy that shares the same GL texture, so the caller's texture stays
// bound on the unit.
void ofxFXObject::bindTexture(std::string name, ofTexture texture, int unit) {
    shader.bindTextureUniform(name, texture, unit);
}

// Only empty texts are filled: the renderer picks the defaults, and an empty programmable vertex
// default falls back to the built-in one.
void ofxFXObject::applyDefaultSources() {
    const bool programmable = usingProgrammableRenderer();
    if (fragmentSource.empty()) {
        fragmentSource = programmable ? programmableFragmentDefault : fixedFragmentDefault;
    }
    if (vertexSource.empty()) {
        if (programmable) {
            vertexSource = programmableVertexDefault.empty() ? builtInProgrammableVertex
                                                             : programmableVertexDefault;
        } else {
            vertexSource = fixedVertexDefault;
        }
    }
}

// Counts consecutive names: a text with tex0 and tex1 but no tex2 gives 2, one with tex1 but no
// tex0 gives 0, and one with only backbuffer gives 1.
int ofxFXObject::countTextureNames() const {
    int count = 0;
    while (count < maxTextureBuffers &&
           fragmentSource.find("tex" + toText(count)) != std::string::npos) {
        ++count;
    }
    if (count == 0 && fragmentSource.find("backbuffer") != std::string::npos) count = 1;
    return count;
}

// Remade when the count changes or the existing buffers differ from the pass size; with no buffers
// before or after, nothing is remade.
bool ofxFXObject::textureBuffersNeedRemaking(int count) const {
    if (count != textureCount) return true;
    return textureCount > 0 &&
           (textureBuffers[0].getWidth() != float(width) || textureBuffers[0].getHeight() != float(height));
}

// Resetting to null and 0 makes the next compile see no buffers and remake them.
void ofxFXObject::releaseTextureBuffers() {
    if (textureBuffers != nullptr && textureCount > 0) delete[] textureBuffers;
    textureBuffers = nullptr;
    textureCount = 0;
}

// The order matters: defaults first, then texture buffers sized to the text, then the program. The
// result is linkProgram's, true whenever a stage is held.
bool ofxFXObject::compileShader() {
    applyDefaultSources();

    const int count = countTextureNames();
    if (textureBuffersNeedRemaking(count)) {
        releaseTextureBuffers();
        textureCount = count;
        // Each new buffer is cleared to transparent black by allocateTexture.
        textureBuffers = count > 0 ? new ofFbo[size_t(count)] : nullptr;
        for (int i = 0; i < count; ++i) allocateTexture(textureBuffers[i], width, height, bufferFormat);
    }

    shader.unload();
    shader.setupShaderFromSource(GL_FRAGMENT_SHADER, fragmentSource, "");
    if (!vertexSource.empty()) shader.setupShaderFromSource(GL_VERTEX_SHADER, vertexSource, "");
    return shader.linkProgram();
}

void ofxFXObject::allocateTexture(ofFbo& buffer, int w, int h, int internalFormat) {
    buffer.allocate(w, h, internalFormat, 0);
    if (!buffer.isAllocated()) return;  // the kit has logged it; clearing would clear the window
    buffer.begin(true);
    clearToColor(0, 0, 0, 0);
    buffer.end();
}

// Identical texts change nothing and return false; an empty text keeps the current one for that
// stage. A failed trial leaves the running shader untouched.
bool ofxFXObject::setShaderCode(std::string fragmentText, std::string vertexText) {
    if (fragmentText == fragmentSource && vertexText == vertexSource) return false;

    ofShader trial;
    if (!fragmentText.empty()) trial.setupShaderFromSource(GL_FRAGMENT_SHADER, fragmentText, "");
    if (!vertexText.empty()) trial.setupShaderFromSource(GL_VERTEX_SHADER, vertexText, "");
    // The kit counts a program with any stage as loaded; only the driver's
    // link status says the new texts really build.
    if (!trial.linkProgram() || !trial.isLinked()) return false;

    if (!fragmentText.empty()) fragmentSource = fragmentText;
    if (!vertexText.empty()) vertexSource = vertexText;
    return compileShader();
}

// A missing .frag or .vert leaves that text empty, so the current text for that stage is kept. The
// name is remembered for reload only when the texts are adopted; reloading an unchanged file
// returns false.
bool ofxFXObject::loadFromFile(std::string name) {
    ofShader files;
    files.load(name);
    const std::string fragmentText = files.stageSource(GL_FRAGMENT_SHADER);
    const std::string vertexText = files.stageSource(GL_VERTEX_SHADER);
    if (fragmentText.empty() && vertexText.empty()) {
        ofLog(OF_LOG_ERROR, "Could not load shader from file " + name);
        return false;
    }
    const bool adopted = setShaderCode(fragmentText, vertexText);
    if (adopted) shaderFile = name;
    return adopted;
}

// Only the renderer-specific name is used; an empty one loads nothing.
bool ofxFXObject::loadForRenderer(std::string /*name*/, std::string fixedName, std::string programmableName) {
    const std::string& chosen = usingProgrammableRenderer() ? programmableName : fixedName;
    if (chosen.empty()) return false;
    return loadFromFile(chosen);
}

bool ofxFXObject::reload() {
    if (shaderFile.empty()) return false;
    return loadFromFile(shaderFile);
}

// A texture buffer whose allocation failed is left alone like a missing one:
// drawing into it would draw into the window.
bool ofxFXObject::isTextureIndex(int n) const {
    return n >= 0 && n < textureCount && textureBuffers[n].isAllocated();
}

// Must be paired with endTexture for the same n, which restores the matrix and style pushed here
// in reverse order; the buffer is cleared to transparent before drawing.
void ofxFXObject::beginTexture(int n) {
    if (!isTextureIndex(n)) return;
    ofPushStyle();
    saveMatrix();
    textureBuffers[n].begin(true);
    clearToGray(0, 0);
}

void ofxFXObject::endTexture(int n) {
    if (!isTextureIndex(n)) return;
    textureBuffers[n].end();
    restoreMatrix();
    restoreStyle();
}

// A drawable wider or taller than the pass reallocates the whole pass at the drawable's size,
// truncated: a 640x480 pass given an 800x400 image becomes 800x400, and its shader is recompiled
// and texture buffers remade.
void ofxFXObject::copyIntoTexture(const ofBaseDraws& drawable, int n) {
    const float drawableWidth = drawable.getWidth();
    const float drawableHeight = drawable.getHeight();
    if (drawableWidth > float(width) || drawableHeight > float(height)) {
        allocate(int(drawableWidth), int(drawableHeight));
    }
    // Checked after the possible reallocation, since the texture buffers may have been remade.
    if (!isTextureIndex(n)) return;
    ofFbo& buffer = textureBuffers[n];
    buffer.begin(true);
    ofPushStyle();
    clearToGray(0, 0);
    // White and no blending: the drawable's colour and alpha land as they are.
    ofSetColor(255);
    disableBlending();
    drawable.draw(0, 0);
    restoreStyle();
    buffer.end();
}

// Unlike begin and end, each pass clears its destination and draws with
// blending off, so a pass's result never depends on what the buffer held.
void ofxFXObject::update() {
    if (!hasFrameBuffers(swapBuffer)) return;
    ofPushStyle();
    ofSetColor(255, 255, 255, 255);
    // Each pass writes the destination and then swaps, so the next pass reads what this one wrote
    // through backbuffer.
    for (int pass = 0; pass < passCount; ++pass) {
        ofFbo& target = *swapBuffer.destination;
        target.begin(true);
        clearToColor(0, 0, 0, 255);
        disableBlending();
        shader.begin();
        setStandardUniforms(pass);
        addUniforms();
        drawQuad(-1, -1);
        shader.end();
        target.end();
        swapBuffer.swap();
    }
    // The extra swap brings the last written buffer back to the destination, where getTexture
    // finds it.
    swapBuffer.swap();
    restoreStyle();
}

void ofxFXObject::setStandardUniforms(int pass) {
    // The first pass feeds on texture buffer 0, later ones on the pass before.
    const ofFbo& back = (pass == 0 && textureCount >= 1) ? textureBuffers[0] : *swapBuffer.source;
    // backbuffer takes unit 0 and tex i takes unit i + 1, so tex0 is on unit 1, each with its own
    // size uniform.
    shader.bindTextureUniform("backbuffer", back.getTexture(), 0);
    for (int i = 0; i < textureCount; ++i) {
        const ofFbo& buffer = textureBuffers[i];
        shader.bindTextureUniform("tex" + toText(i), buffer.getTexture(), i + 1);
        shader.setUniformVec2("size" + toText(i), buffer.getWidth(), buffer.getHeight());
    }
    shader.setUniformFloat("time", elapsedSeconds());
    shader.setUniformVec2("size", float(width), float(height));
    shader.setUniformVec2("resolution", float(width), float(height));
    // The mouse is given as a fraction of the pass size: x 320 on a 640-wide pass gives 0.5.
    shader.setUniformVec2("mouse", float(currentMouseX()) / float(width), float(currentMouseY()) / float(height));
}
