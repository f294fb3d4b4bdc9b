// Writes 8-bit RGBA pixels to a PNG file through FreeImage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornelight::data {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows from the top, 4 bytes a pixel: r, g, b, a

    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}
    std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// True when the file was written.
bool writePng(const RgbaImage& image, const std::string& path);

}  // namespace vornelight::data
