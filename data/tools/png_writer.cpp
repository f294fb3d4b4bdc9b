/*
 * Copies an RgbaImage into a 32-bit FreeImage bitmap, turning top-down rows into FreeImage's
 * bottom-up order and moving each channel to FreeImage's byte position. It then saves the bitmap
 * as PNG and frees it whether or not the save worked.
 */
#include "png_writer.h"

#include <FreeImage.h>

namespace vornelight::data {

bool writePng(const RgbaImage& image, const std::string& path) {
    FIBITMAP* bitmap = FreeImage_Allocate(image.width, image.height, 32);
    if (!bitmap) return false;
    for (int y = 0; y < image.height; ++y) {
        // FreeImage keeps its rows from the bottom up.
        BYTE* line = FreeImage_GetScanLine(bitmap, image.height - 1 - y);
        const std::uint8_t* source = &image.pixels[static_cast<std::size_t>(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x, line += 4, source += 4) {
            // The FI_RGBA_* indices give FreeImage's byte order on this platform, which need not
            // be r, g, b, a.
            line[FI_RGBA_RED] = source[0];
            line[FI_RGBA_GREEN] = source[1];
            line[FI_RGBA_BLUE] = source[2];
            line[FI_RGBA_ALPHA] = source[3];
        }
    }
    const bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), PNG_DEFAULT) != 0;
    FreeImage_Unload(bitmap);
    return saved;
}

}  // namespace vornelight::data
