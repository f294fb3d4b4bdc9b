// Renders the caption strips of sub.png from the caption list.
// Usage: vornelight_make_captions <captions.txt> <out.png>
//
// Where strip n sits: the subtitle pass samples the image at
//   t = 1.25 * ((1 - uv.y) * 9/16 - n/8)   (t = 0 at the image's top row)
// over the screen band uv.y 0..0.19, at full weight up to 0.18. Once the
// letterbox bars come on they hide uv.y below 0.111, so each caption is
// drawn only where uv.y lies between 0.111 and 0.18: visible all show long.
#include "caption_font.h"
#include "png_writer.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

using vornelight::data::RgbaImage;

constexpr int imageSize = 1024;  // square, so letters keep their proportions
constexpr int pixelScale = 4;    // image pixels per font cell
constexpr int glyphAdvance = vornelight::data::glyphWidth + 1;
constexpr int outlineWidth = 2;  // dark rim so white letters read on bright pictures
constexpr double passAspect = 9.0 / 16.0;
constexpr double clearBandLow = 0.111;  // uv.y under the bars
constexpr double clearBandHigh = 0.18;  // end of the band's full weight

double captionT(double uvY, int strip) { return 1.25 * ((1.0 - uvY) * passAspect - strip / 8.0); }

int textBlockHeight() { return vornelight::data::glyphHeight * pixelScale + 2 * outlineWidth; }

// Top image row of strip n's text, centred in its clear rows; -1 when it does not fit the image.
int stripTopRow(int strip) {
    const double top = captionT(clearBandHigh, strip) * imageSize;
    const double bottom = captionT(clearBandLow, strip) * imageSize;
    const int height = textBlockHeight();
    if (bottom - top < height) return -1;
    const int row = static_cast<int>(std::lround((top + bottom - height) / 2.0));
    if (row < 1 || row + height > imageSize - 1) return -1;  // border rows stay clear for unused values
    return row;
}

int textWidth(const std::string& text) {
    return static_cast<int>(text.size()) * glyphAdvance * pixelScale - pixelScale + 2 * outlineWidth;
}

void paintCell(RgbaImage& image, int x0, int y0, int size, std::uint8_t grey) {
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            std::uint8_t* p = image.at(x, y);
            if (grey == 0 && p[3] != 0) continue;  // the rim never covers ink
            p[0] = p[1] = p[2] = grey;
            p[3] = 255;
        }
}

// Draws the rim first, then the white ink over it.
void drawText(RgbaImage& image, const std::string& text, int left, int top) {
    for (int pass = 0; pass < 2; ++pass) {
        const bool rim = pass == 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto* glyph = vornelight::data::findGlyph(text[i]);
            for (int gy = 0; gy < vornelight::data::glyphHeight; ++gy)
                for (int gx = 0; gx < vornelight::data::glyphWidth; ++gx) {
                    if ((*glyph)[gy][gx] != '#') continue;
                    int x = left + outlineWidth + (static_cast<int>(i) * glyphAdvance + gx) * pixelScale;
                    int y = top + outlineWidth + gy * pixelScale;
                    if (rim)
                        paintCell(image, x - outlineWidth, y - outlineWidth, pixelScale + 2 * outlineWidth, 0);
                    else
                        paintCell(image, x, y, pixelScale, 255);
                }
        }
    }
}

std::string trimmed(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos) return "";
    std::size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

// Checks one caption; an empty result means it can be drawn.
std::string captionProblem(int strip, const std::string& text, const std::map<int, std::string>& captions) {
    if (stripTopRow(strip) < 0) return "strip " + std::to_string(strip) + " does not lie inside the image";
    if (captions.count(strip)) return "strip " + std::to_string(strip) + " is given twice";
    if (text.empty()) return "caption text is missing";
    for (char c : text)
        if (!vornelight::data::findGlyph(c)) return std::string("no glyph for the character '") + c + "'";
    if (textWidth(text) > imageSize - 2) return "caption is too long for one strip";
    return "";
}

bool readCaptions(const std::string& path, std::map<int, std::string>& captions) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << path << ": cannot read the caption list\n";
        return false;
    }
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        std::string content = trimmed(line);
        if (content.empty() || content[0] == '#') continue;
        std::istringstream fields(content);
        int strip = 0;
        if (!(fields >> strip)) {
            std::cerr << path << ": line " << lineNumber << ": expected a strip index, then the caption\n";
            return false;
        }
        std::string rest;
        std::getline(fields, rest);
        std::string text = trimmed(rest);
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string problem = captionProblem(strip, text, captions);
        if (!problem.empty()) {
            std::cerr << path << ": line " << lineNumber << ": " << problem << "\n";
            return false;
        }
        captions[strip] = text;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <captions.txt> <out.png>\n";
        return 2;
    }
    std::map<int, std::string> captions;
    if (!readCaptions(argv[1], captions)) return 1;
    RgbaImage image(imageSize, imageSize);
    for (const auto& [strip, text] : captions)
        drawText(image, text, (imageSize - textWidth(text)) / 2, stripTopRow(strip));
    if (!vornelight::data::writePng(image, argv[2])) {
        std::cerr << argv[2] << ": cannot write the caption image\n";
        return 1;
    }
    return 0;
}
