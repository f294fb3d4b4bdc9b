#pragma once
// A GL texture handle; copies share one GL texture through a reference count,
// and the last owner deletes it. Copying makes no GL call.
#include <GL/glew.h>

#include <memory>

struct ofTextureData {
    GLuint textureID = 0;
    GLenum textureTarget = GL_TEXTURE_2D;
    GLint glInternalFormat = GL_RGBA8;
    int width = 0;
    int height = 0;
};

class ofTexture {
public:
    ofTexture() = default;

    // Makes a new GL texture (the old one is dropped): 2D, linear filtering,
    // clamp-to-edge in both directions, contents undefined.
    void allocate(int width, int height, GLint internalFormat);
    // Uploads pixels of the allocated size; format is GL_RGB, GL_RGBA, ...
    void loadData(const void* pixels, int width, int height, GLenum format, GLenum type = GL_UNSIGNED_BYTE);
    // Drops this owner's share of the GL texture.
    void clear();

    bool isAllocated() const { return data_ && data_->textureID != 0; }
    // The GL name, target and size; an empty texture has GL name 0.
    const ofTextureData& getTextureData() const;
    float getWidth() const { return data_ ? float(data_->width) : 0.f; }
    float getHeight() const { return data_ ? float(data_->height) : 0.f; }
    // How many ofTexture objects share this GL texture.
    long useCount() const { return data_.use_count(); }

private:
    std::shared_ptr<ofTextureData> data_;
};
