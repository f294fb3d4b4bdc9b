#pragma once
// Small passes drawn with tiny shaders, read back as floats.
#include "FloatPixels.h"
#include "GlContext.h"
#include "ofxFXObject.h"

#include <gtest/gtest.h>

#include <string>

// Writes the uniform "value" into every pixel.
inline const char* const flatColourShader = "uniform vec4 value;\nvoid main() { gl_FragColor = value; }\n";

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
