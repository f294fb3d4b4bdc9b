/*
 * Creates and fills GL 2D textures for ofTexture. allocate builds an ofTextureData record held by
 * a shared pointer whose deleter deletes the GL texture when the last copy goes, and loadData
 * uploads pixels into it. Both save and restore the 2D texture binding, so the caller's bound
 * texture is unchanged.
 */
#include "ofTexture.h"

namespace {
// Runs once, when the last owner lets go; a record with GL name 0 is only freed.
struct TextureDeleter {
    void operator()(ofTextureData* data) const {
        if (data->textureID != 0) glDeleteTextures(1, &data->textureID);
        delete data;
    }
};

// The pixel format given with no data must fit the internal format; any format not listed is
// treated as RGBA.
GLenum pixelFormatFor(GLint internalFormat) {
    switch (internalFormat) {
    case GL_RGB: case GL_RGB8: case GL_RGB16F_ARB: case GL_RGB32F_ARB: return GL_RGB;
    case GL_LUMINANCE: case GL_LUMINANCE8: return GL_LUMINANCE;
    default: return GL_RGBA;
    }
}
}  // namespace

void ofTexture::allocate(int width, int height, GLint internalFormat) {
    auto* data = new ofTextureData;
    data->width = width;
    data->height = height;
    data->glInternalFormat = internalFormat;
    glGenTextures(1, &data->textureID);
    data_.reset(data, TextureDeleter());

    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, data->textureID);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Float internal formats get GL_FLOAT as the source type, all others GL_UNSIGNED_BYTE.
    const bool floatFormat = internalFormat == GL_RGBA32F_ARB || internalFormat == GL_RGB32F_ARB ||
                             internalFormat == GL_RGBA16F_ARB || internalFormat == GL_RGB16F_ARB;
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, pixelFormatFor(internalFormat),
                 floatFormat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
}

void ofTexture::loadData(const void* pixels, int width, int height, GLenum format, GLenum type) {
    if (!isAllocated()) return;
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Alignment 1 reads rows tightly packed: a 5-pixel RGB row is 15 bytes, where the default
    // alignment of 4 would expect 16. The caller's alignment is restored afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, data_->textureID);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, type, pixels);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void ofTexture::clear() { data_.reset(); }

const ofTextureData& ofTexture::getTextureData() const {
    // A static record keeps the returned reference valid when there is no texture; its GL name is
    // 0.
    static const ofTextureData empty;
    return data_ ? *data_ : empty;
}
