/*
 * Moves float RGBA pixels between CPU vectors and GL textures, row by row with row 0 first; every
 * function needs a current GL context.
 */
#include "FloatPixels.h"

std::vector<Rgba> readTexture(const ofTexture& texture) {
    const ofTextureData& data = texture.getTextureData();
    std::vector<Rgba> pixels(size_t(data.width) * size_t(data.height));
    // A zero-sized texture returns an empty vector without any GL call.
    if (pixels.empty()) return pixels;
    glBindTexture(GL_TEXTURE_2D, data.textureID);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

Rgba texelAt(const ofTexture& texture, int x, int y) {
    const std::vector<Rgba> pixels = readTexture(texture);
    // Reads the whole texture for one texel; at() throws on coordinates outside it.
    return pixels.at(size_t(y) * size_t(texture.getTextureData().width) + size_t(x));
}

ofTexture makeFloatTexture(int width, int height, const std::function<Rgba(int x, int y)>& picture) {
    std::vector<Rgba> pixels;
    pixels.reserve(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels.push_back(picture(x, y));
    }
    ofTexture texture;
    texture.allocate(width, height, GL_RGBA32F_ARB);
    texture.loadData(pixels.data(), width, height, GL_RGBA, GL_FLOAT);
    return texture;
}
