#pragma once
// What the scene tests share: the views that put each scene's subject in
// sight, the screen coordinates the scenes derive from a pixel, the colour
// correction of the two terrain scenes, and pixel comparisons.
#include "PassRender.h"

#include <cmath>
#include <cstring>
#include <string>

// Scene A's ball in the middle of the picture against the sky.
inline SceneValues ballInView()
{
    SceneValues v;
    v.tmult = 1.f;
    v.clip = 0.7f;
    v.spheres = 2200.f;
    v.skyi = 1.5f;
    v.obji = 2.f;
    v.colori = 1;
    v.terrafov = 1.f;
    return v;
}

// Scene A from inside a larger ball: the terrain all around the camera, its
// near slopes lit.
inline SceneValues terrainAroundTheCamera()
{
    SceneValues v = ballInView();
    v.clip = 0.5f;
    v.spheres = 4000.f;
    return v;
}

// Scene B's sheet across the picture, as the show sets it in its first part.
inline SceneValues sheetInView()
{
    SceneValues v;
    v.thicc = 100.f;
    v.tangle = 90.f;
    v.bgint = 1.f;
    v.strands = 1000.f;
    v.obji = 1.2f;
    return v;
}

// Scene C needs nothing but the music time to show its blob.
inline SceneValues blobInView() { return SceneValues{}; }

// The screen coordinates of a pixel: x from 1 at the first column to -1 at
// the last, y scaled by the aspect ratio.
struct ScreenPoint {
    float x, y;
};

inline ScreenPoint screenPointOf(int column, int row, int width, int height)
{
    const float x = 1.f - 2.f * (column + 0.5f) / width;
    const float y = (1.f - 2.f * (row + 0.5f) / height) * height / width;
    return {x, y};
}

// The pixel whose centre lies nearest the screen point.
inline const float* pixelNearest(const PassPixels& px, ScreenPoint p)
{
    const float column = (1.f - p.x) * px.width / 2.f - 0.5f;
    const float row = (1.f - p.y * px.width / px.height) * px.height / 2.f - 0.5f;
    const int x = std::lround(std::fmin(px.width - 1.f, std::fmax(0.f, column)));
    const int y = std::lround(std::fmin(px.height - 1.f, std::fmax(0.f, row)));
    return px.at(x, y);
}

inline float smoothstepF(float e0, float e1, float x)
{
    const float s = std::fmin(1.f, std::fmax(0.f, (x - e0) / (e1 - e0)));
    return s * s * (3.f - 2.f * s);
}

// The colour correction that scenes A and B share, in place.
inline void correctTerrainColour(float rgb[3])
{
    for (int c = 0; c < 3; ++c) {
        float col = 1.1f * rgb[c] - 0.05f;
        if (c == 0) col *= 1.2f;
        rgb[c] = smoothstepF(-0.15f, 1.5f, smoothstepF(-0.05f, 1.22f, col));
    }
}

// The darkening of a ray that leaves past the far clip: 0.6 to the 1.25th.
inline float farHaze() { return std::pow(0.6f, 1.25f); }

inline bool rgbNear(const float* px, const float rgb[3], float tolerance)
{
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(px[c] - rgb[c]) > tolerance) return false;
    }
    return true;
}

inline bool allFinite(const PassPixels& px)
{
    for (float v : px.rgba) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

inline bool bitIdentical(const PassPixels& a, const PassPixels& b)
{
    return a.rgba.size() == b.rgba.size() &&
           std::memcmp(a.rgba.data(), b.rgba.data(), a.rgba.size() * sizeof(float)) == 0;
}

// A test-name part for a value: 0.35 -> "0_35", -1.6 -> "minus_1_6".
inline std::string valueName(float value)
{
    std::string text = std::to_string(std::fabs(value));
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    for (char& c : text) {
        if (c == '.') c = '_';
    }
    return (value < 0.f ? "minus_" : "") + text;
}
