#include "ofImage.h"

#include "ofLog.h"
#include "ofUtils.h"

#include <FreeImage.h>

#include <memory>
#include <vector>

namespace {
bool freeImageOpen = false;

void logFreeImageMessage(FREE_IMAGE_FORMAT, const char* message) { ofLogVerbose("ofImage") << message; }

void openFreeImage() {
    if (freeImageOpen) return;
    FreeImage_Initialise(FALSE);
    FreeImage_SetOutputMessage(logFreeImageMessage);
    freeImageOpen = true;
}

struct BitmapUnloader {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapUnloader>;

// The format is read from the file's own bytes first, and only then guessed from its name.
Bitmap decodeFile(const std::string& path) {
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    if (format == FIF_UNKNOWN) format = FreeImage_GetFIFFromFilename(path.c_str());
    if (format == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(format)) return nullptr;
    return Bitmap(FreeImage_Load(format, path.c_str(), 0));
}

// Eight bits a channel with alpha, whatever the file held; no alpha reads as opaque.
Bitmap toRgba8(FIBITMAP* decoded) {
    const FREE_IMAGE_TYPE type = FreeImage_GetImageType(decoded);
    if (type == FIT_BITMAP || type == FIT_RGB16 || type == FIT_RGBA16)
        return Bitmap(FreeImage_ConvertTo32Bits(decoded));
    Bitmap standard(FreeImage_ConvertToType(decoded, FIT_BITMAP, TRUE));
    return standard ? Bitmap(FreeImage_ConvertTo32Bits(standard.get())) : nullptr;
}

// RGBA bytes with the image's top row first: FreeImage keeps rows bottom-up,
// and the texture's row t = 0 must be the top of the picture.
std::vector<unsigned char> rgbaTopRowFirst(FIBITMAP* bitmap) {
    const unsigned width = FreeImage_GetWidth(bitmap);
    const unsigned height = FreeImage_GetHeight(bitmap);
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    unsigned char* out = pixels.data();
    for (unsigned row = 0; row < height; ++row) {
        const BYTE* in = FreeImage_GetScanLine(bitmap, int(height - 1 - row));
        for (unsigned x = 0; x < width; ++x, in += 4, out += 4) {
            out[0] = in[FI_RGBA_RED];
            out[1] = in[FI_RGBA_GREEN];
            out[2] = in[FI_RGBA_BLUE];
            out[3] = in[FI_RGBA_ALPHA];
        }
    }
    return pixels;
}
}  // namespace

bool ofImage::loadImage(std::string fileName) {
    openFreeImage();
    texture_.clear();
    width_ = height_ = 0;
    Bitmap decoded = decodeFile(ofToDataPath(fileName));
    Bitmap rgba = decoded ? toRgba8(decoded.get()) : nullptr;
    if (!rgba) {
        ofLogError("ofImage") << "loadImage(): couldn't load image from \"" << fileName << "\"";
        return false;
    }
    width_ = int(FreeImage_GetWidth(rgba.get()));
    height_ = int(FreeImage_GetHeight(rgba.get()));
    const std::vector<unsigned char> pixels = rgbaTopRowFirst(rgba.get());
    texture_.allocate(width_, height_, GL_RGBA8);
    texture_.loadData(pixels.data(), width_, height_, GL_RGBA);
    return true;
}

void ofCloseFreeImage() {
    if (!freeImageOpen) return;
    FreeImage_DeInitialise();
    freeImageOpen = false;
}
