#pragma once
// An 8-bit colour on the kit's 0 to 255 scale.
struct ofColor {
    float r = 255, g = 255, b = 255, a = 255;
};
