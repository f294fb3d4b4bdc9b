#pragma once
// An 8-bit image loaded through FreeImage, with its GL texture.
#include "ofTexture.h"

#include <string>

class ofImage {
public:
    // Loads the file (resolved in the data folder) and uploads its texture;
    // false, with an error line, when it cannot be decoded (the image is then empty).
    bool loadImage(std::string fileName);
    bool isAllocated() const { return texture_.isAllocated(); }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // The texture holding the pixels; it has no GL texture when loading failed.
    ofTexture& getTexture() { return texture_; }
    const ofTexture& getTexture() const { return texture_; }

private:
    ofTexture texture_;
    int width_ = 0;
    int height_ = 0;
};

// Closes the image library, if it was opened; the run call does this last.
void ofCloseFreeImage();
