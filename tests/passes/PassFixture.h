#pragma once
// Small passes drawn with tiny shaders, read back as floats.
#include "FloatPixels.h"
#include "GlContext.h"
#include "ofxFXObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Writes the uniform "value" into every pixel.
inline const char* const flatColourShader = "uniform vec4 value;\nvoid main() { gl_FragColor = value; }\n";

// Writes each pixel's own column and row, over 256 so that a window of 8-bit
// colour keeps them too: every row of the picture differs from the others.
inline const char* const coordinatesShader =
    "void main() { gl_FragColor = vec4(floor(gl_FragCoord.xy) / 256.0, 0.25, 1.0); }\n";
inline Rgba coordinatesAt(int x, int y) { return Rgba{float(x) / 256.f, float(y) / 256.f, 0.25f, 1.f}; }

// Samples texture buffer 0 at the fragment's own pixel.
inline const char* const tex0ReaderShader =
    "uniform sampler2D tex0; uniform vec2 size0;\n"
    "void main() { gl_FragColor = texture2D(tex0, gl_FragCoord.xy / size0); }\n";

inline bool operator==(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Every texel of the texture equals the colour.
inline ::testing::AssertionResult allTexelsAre(const ofTexture& texture, Rgba expected) {
    const auto pixels = readTexture(texture);
    if (pixels.empty()) return ::testing::AssertionFailure() << "texture has no texels";
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (!(pixels[i] == expected)) {
            return ::testing::AssertionFailure() << "texel " << i << " is " << pixels[i] << ", expected " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// A float pass whose destination, after one use without the extra swap,
// holds the coordinates picture.
inline void drawCoordinatesPass(ofxFXObject& pass, int width, int height) {
    pass.fragmentSource = coordinatesShader;
    pass.allocate(width, height, GL_RGBA32F_ARB);
    pass.begin();
    pass.end();
}

// The texture holds the coordinates picture, row 0 first. Drawing a texture
// with linear filtering may land a hair off its texel centres, so each value
// may be off by far less than one row's step.
inline ::testing::AssertionResult holdsCoordinates(const ofTexture& texture, int width, int height) {
    const auto pixels = readTexture(texture);
    if (pixels.size() != size_t(width) * size_t(height)) return ::testing::AssertionFailure() << "wrong size";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba& got = pixels[size_t(y) * size_t(width) + size_t(x)];
            const Rgba expected = coordinatesAt(x, y);
            const float off = std::max({std::abs(got.r - expected.r), std::abs(got.g - expected.g),
                                        std::abs(got.b - expected.b), std::abs(got.a - expected.a)});
            if (!(off <= 1e-5f)) {
                return ::testing::AssertionFailure() << "texel (" << x << ", " << y << ") is " << got << ", expected "
                                                     << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class PassTest : public ::testing::Test {
protected:
    void SetUp() override { requireGlContext(); }

    // A float pass of the flat-colour shader.
    static void makeFlatPass(ofxFXObject& pass, int width = 8, int height = 6) {
        pass.fragmentSource = flatColourShader;
        pass.allocate(width, height, GL_RGBA32F_ARB);
    }

    // One use of the pass: begin, the colour, end.
    static void drawColour(ofxFXObject& pass, Rgba colour) {
        pass.begin();
        glUniform4f(pass.shader.getUniformLocation("value"), colour.r, colour.g, colour.b, colour.a);
        pass.end();
    }
};

inline const Rgba opaqueBlack{0, 0, 0, 1};
