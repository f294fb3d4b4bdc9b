#pragma once
// One full-screen shader pass: a fragment program drawn over the whole of one
// of a pair of frame buffers, handed on as a texture or drawn on the window.
#include "ofBaseDraws.h"
#include "ofBaseHasTexture.h"
#include "ofFbo.h"
#include "ofShader.h"
#include "ofxSwapBuffer.h"

#include <string>

class ofxFXObject : public ofBaseHasTexture {
public:
    ofxFXObject();
    ~ofxFXObject() override;
    ofxFXObject(const ofxFXObject&) = delete;
    ofxFXObject& operator=(const ofxFXObject&) = delete;

    // The destination buffer's colour texture; the reference stays on that buffer.
    ofTexture& getTexture() override;
    const ofTexture& getTexture() const override;
    void setUseTexture(bool) override {}
    bool isUsingTexture() const override { return true; }

    virtual void allocate(int width, int height);
    virtual void allocate(int width, int height, int internalFormat);

    virtual bool loadForRenderer(std::string name, std::string fixedName, std::string programmableName);
    virtual bool loadFromFile(std::string name);
    virtual bool reload();
    virtual bool setShaderCode(std::string fragmentText, std::string vertexText);
    virtual bool compileShader();

    // Draws the drawable at its own size into texture buffer n, colour and
    // alpha unchanged; a drawable larger than the pass first re-sizes the pass
    // to the drawable's size.
    virtual void copyIntoTexture(const ofBaseDraws& drawable, int n);
    // Enclose the caller's own drawing into texture buffer n, which begins
    // transparent black. An index out of range does nothing in either.
    virtual void beginTexture(int n);
    virtual void endTexture(int n);
    // Runs the shader passCount times through the swap buffer, each pass on
    // a cleared destination with blending off and the standard uniforms.
    virtual void update();
    // Called by update in every pass after the standard uniforms, with the
    // destination and the shader bound.
    virtual void addUniforms() {}

    virtual void allocateTexture(ofFbo& buffer, int width, int height, int internalFormat);
    // The quad in pixels; -1 stands for the pass width or height.
    virtual void drawQuad(float width, float height);

    void begin();
    void end();
    void swap();
    void draw(int x, int y, float width = -1, float height = -1);
    void bindTexture(std::string name, ofTexture texture, int unit);
    void applyDefaultSources();

    int passCount;
    ofxSwapBuffer swapBuffer;
    ofFbo* textureBuffers;
    ofShader shader;
    int textureCount;
    int bufferFormat;
    int width;
    int height;
    std::string shaderFile;
    std::string fragmentSource;
    std::string vertexSource;
    std::string fixedFragmentDefault;
    std::string fixedVertexDefault;
    std::string programmableVertexDefault;
    std::string programmableFragmentDefault;

private:
    int countTextureNames() const;
    bool textureBuffersNeedRemaking(int count) const;
    void releaseTextureBuffers();
    bool isTextureIndex(int n) const;
    void setStandardUniforms(int pass);
};
