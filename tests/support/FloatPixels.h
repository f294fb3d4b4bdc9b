#pragma once
// Float pixels to and from textures: test pictures in, what a pass drew out.
#include "ofTexture.h"

#include <functional>
#include <vector>

struct Rgba {
    float r, g, b, a;
};

// All texels of a texture's level 0, row 0 first (row 0 is gl_FragCoord.y = 0.5).
std::vector<Rgba> readTexture(const ofTexture& texture);
Rgba texelAt(const ofTexture& texture, int x, int y);

// A float RGBA texture of the given size whose texel (x, y) is picture(x, y);
// row 0 is where a pass's gl_FragCoord.y is 0.5.
ofTexture makeFloatTexture(int width, int height, const std::function<Rgba(int x, int y)>& picture);
