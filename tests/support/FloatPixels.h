#pragma once
// Reading float pixels back from textures, for checks on what a pass drew.
#include "ofTexture.h"

#include <vector>

struct Rgba {
    float r, g, b, a;
};

// All texels of a texture's level 0, row 0 first (row 0 is gl_FragCoord.y = 0.5).
std::vector<Rgba> readTexture(const ofTexture& texture);
Rgba texelAt(const ofTexture& texture, int x, int y);
