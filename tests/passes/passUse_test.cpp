/*
 * Tests using ofxFXObject by hand through begin, end and swap, with helpers from PassFixture.h.
 * The tests follow which of the two swap buffers each use draws into, and what getTexture hands on
 * with and without the extra swap. They check that float values outside 0..1 pass between passes,
 * what a second allocate resets, how the buffer format is chosen, and that a getTexture reference
 * stays with one buffer. They then check bindTexture with an undeclared name, drawQuad's texture
 * coordinates and coverage, and where draw places the picture in another target.
 */
#include "PassFixture.h"

#include "ofGraphics.h"

namespace {

using PassUseTest = PassTest;

const Rgba red{1, 0, 0, 1};
const Rgba green{0, 1, 0, 1};
const Rgba blue{0, 0, 1, 1};

// Right after allocate, the destination is element 1, so the first use draws red there and its
// swap hands on element 0, still opaque black. After that, each use draws into element 0, and the
// swap hands that picture on.
TEST_F(PassUseTest, WithTheExtraSwapTheFirstUseHandsOnBlackAndLaterUsesTheirOwnPicture) {
    ofxFXObject pass;
    makeFlatPass(pass);
    struct Use { Rgba drawn; Rgba handedOn; int drawnInto; };
    const Use uses[] = {{red, opaqueBlack, 1}, {green, green, 0}, {blue, blue, 0}};
    for (const Use& use : uses) {
        EXPECT_EQ(pass.swapBuffer.destination, &pass.swapBuffer.buffers[use.drawnInto]);
        drawColour(pass, use.drawn);
        pass.swap();
        EXPECT_TRUE(allTexelsAre(pass.getTexture(), use.handedOn));
    }
    // Element 1 keeps the picture of the first use.
    EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[1].getTexture(), red));
}

// With drawColour alone, getTexture after each use shows red, then allocate's opaque black, then
// green, which is the picture of the use before.
TEST_F(PassUseTest, WithoutTheExtraSwapEachUseHandsOnThePictureOfTheUseBefore) {
    ofxFXObject pass;
    makeFlatPass(pass);
    struct Use { Rgba drawn; Rgba handedOn; };
    const Use uses[] = {{red, red}, {green, opaqueBlack}, {blue, green}};
    for (const Use& use : uses) {
        drawColour(pass, use.drawn);
        EXPECT_TRUE(allTexelsAre(pass.getTexture(), use.handedOn));
    }
}

TEST_F(PassUseTest, ValuesOutsideZeroToOneSurviveFromPassToPass) {
    // Values below 0, above 1 and far above 1 come through unclamped only if both passes use the
    // float format.
    const Rgba wild{-0.5f, 2.5f, 1000.f, -3.f};
    ofxFXObject first, second;
    makeFlatPass(first);
    second.fragmentSource =
        "uniform sampler2D tex0; uniform vec2 resolution;\n"
        "void main() { gl_FragColor = texture2D(tex0, gl_FragCoord.xy / resolution); }\n";
    second.allocate(8, 6, GL_RGBA32F_ARB);
    // Two rounds are run because each pass's first swap hands on opaque black rather than what was
    // drawn.
    for (int use = 0; use < 2; ++use) {
        drawColour(first, wild);
        first.swap();
        second.begin();
        // bindTexture and the resolution uniform are set between begin and end, while the second
        // pass's shader is bound.
        second.bindTexture("tex0", first.getTexture(), 0);
        second.shader.setUniformVec2("resolution", 8, 6);
        second.end();
        second.swap();
    }
    EXPECT_TRUE(allTexelsAre(second.getTexture(), wild));
}

// A second allocate resets the size, the swap count and the destination, and clears both buffers
// to opaque black, so the next swap behaves as on a fresh pass.
TEST_F(PassUseTest, ASecondAllocateStartsAgainAtTheNewSize) {
    ofxFXObject pass;
    makeFlatPass(pass);
    drawColour(pass, red);
    pass.swap();
    drawColour(pass, green);
    pass.allocate(5, 3);
    EXPECT_EQ(pass.width, 5);
    EXPECT_EQ(pass.height, 3);
    EXPECT_EQ(pass.swapBuffer.swapCount, 0);
    EXPECT_EQ(pass.swapBuffer.destination, &pass.swapBuffer.buffers[1]);
    for (ofFbo& buffer : pass.swapBuffer.buffers) {
        EXPECT_EQ(buffer.getWidth(), 5.f);
        EXPECT_EQ(buffer.getHeight(), 3.f);
        EXPECT_TRUE(allTexelsAre(buffer.getTexture(), opaqueBlack));
    }
    drawColour(pass, blue);
    pass.swap();
    EXPECT_TRUE(allTexelsAre(pass.getTexture(), opaqueBlack)) << "the next use is a first use again";
}

// Reads each swap buffer's internal format back from GL. The format given as an argument and the
// member set before allocate must both give GL_RGBA32F_ARB.
TEST_F(PassUseTest, AllocateWithAFormatEqualsSettingTheFormatFirst) {
    ofxFXObject withArgument, withMember;
    withArgument.fragmentSource = withMember.fragmentSource = flatColourShader;
    withArgument.allocate(4, 4, GL_RGBA32F_ARB);
    withMember.bufferFormat = GL_RGBA32F_ARB;
    withMember.allocate(4, 4);
    for (ofxFXObject* pass : {&withArgument, &withMember}) {
        EXPECT_EQ(pass->bufferFormat, GL_RGBA32F_ARB);
        for (ofFbo& buffer : pass->swapBuffer.buffers) {
            GLint format = 0;
            glBindTexture(GL_TEXTURE_2D, buffer.getTexture().getTextureData().textureID);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
            EXPECT_EQ(format, GL_RGBA32F_ARB);
        }
    }
}

// The reference stays on element 1's texture across two swaps while getTexture moves to the other
// buffer, so a caller must fetch the texture again after swapping.
TEST_F(PassUseTest, AGetTextureReferenceStaysOnItsBuffer) {
    ofxFXObject pass;
    makeFlatPass(pass);
    ofTexture& held = pass.getTexture();
    const GLuint id = held.getTextureData().textureID;
    pass.swap();
    pass.swap();
    EXPECT_EQ(&held, &pass.swapBuffer.buffers[1].getTexture());
    EXPECT_EQ(held.getTextureData().textureID, id);
    EXPECT_NE(&held, &pass.getTexture());
}

// A uniform name the shader does not declare must print nothing and still bind the texture to unit
// 3, leave unit 0 active afterwards, and leave the texture's use count at 1.
TEST_F(PassUseTest, BindTextureWithAnUndeclaredNameBindsTheUnitSilently) {
    ofxFXObject pass, other;
    makeFlatPass(pass);
    makeFlatPass(other);
    const GLuint id = other.getTexture().getTextureData().textureID;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    pass.begin();
    pass.bindTexture("notDeclared", other.getTexture(), 3);
    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE3);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(GL_TEXTURE0);
    pass.end();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(GLuint(bound), id);
    EXPECT_EQ(other.getTexture().useCount(), 1) << "the copy was dropped";
}

// Writes the interpolated texture coordinate, which the quad sets to pixels.
const char* const texCoordShader = "void main() { gl_FragColor = vec4(gl_TexCoord[0].xy, 0.0, 1.0); }\n";

// Because the coordinates are in pixels, each fragment reads its own centre; for example, pixel
// (3, 2) gives 3.5 and 2.5.
TEST_F(PassUseTest, DrawQuadCoversThePassWithPixelTextureCoordinates) {
    ofxFXObject pass;
    pass.fragmentSource = texCoordShader;
    pass.allocate(8, 6, GL_RGBA32F_ARB);
    pass.begin();
    pass.end();
    const auto pixels = readTexture(pass.getTexture());
    // The coordinates start at row 0, so they equal gl_FragCoord.
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const Rgba& p = pixels[size_t(y * 8 + x)];
            EXPECT_FLOAT_EQ(p.r, x + 0.5f);
            EXPECT_FLOAT_EQ(p.g, y + 0.5f);
        }
    }
}

// A side of -1 stands for the pass's size on that side, and any other value is used as given. A
// zero or other negative side therefore covers nothing: 0x-1 and -2x-1 draw no pixel, while 4x3
// fills the 4x3 corner from row 0.
TEST_F(PassUseTest, DrawQuadUsesSizesOtherThanMinusOneUnchanged) {
    struct Case { float w, h; int coveredColumns, coveredTopRows; };
    const Case cases[] = {{4, 3, 4, 3}, {-1, 2, 8, 2}, {0, -1, 0, 0}, {-2, -1, 0, 0}};
    for (const Case& c : cases) {
        ofxFXObject pass;
        makeFlatPass(pass);
        ofFbo& target = *pass.swapBuffer.destination;
        target.begin(true);
        pass.shader.begin();
        // White marks covered pixels, so they read 1 in red against the 0 of the untouched buffer.
        glUniform4f(pass.shader.getUniformLocation("value"), 1, 1, 1, 1);
        pass.drawQuad(c.w, c.h);
        pass.shader.end();
        target.end();
        const auto pixels = readTexture(target.getTexture());
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool covered = x < c.coveredColumns && y < c.coveredTopRows;
                EXPECT_EQ(pixels[size_t(y * 8 + x)].r, covered ? 1.f : 0.f)
                    << "quad " << c.w << "x" << c.h << " at pixel " << x << "," << y;
            }
        }
    }
}

// Draws the pass's picture into a larger float target and reads it back.
std::vector<Rgba> drawIntoTarget(ofxFXObject& pass, int x, int y, float w, float h) {
    // The 16x12 target is twice the pass's 8x6, leaving room for offset draws. It is cleared to
    // transparent black, so undrawn pixels read 0 in green.
    ofFbo target;
    target.allocate(16, 12, GL_RGBA32F_ARB);
    target.begin(true);
    clearToColor(0, 0, 0, 0);
    pass.draw(x, y, w, h);
    target.end();
    return readTexture(target.getTexture());
}

// Red carries the pass row and green 1 marks covered pixels, so each draw is checked both for its
// placement and for putting pass row 0 on its top row. With x at 4 and a width of -2, the picture
// runs left and covers columns 2 and 3.
TEST_F(PassUseTest, DrawPlacesTheDestinationWithRowZeroAlongTheTopEdge) {
    ofxFXObject pass;
    // Rows 0..5 of the pass carry their row index in red.
    pass.fragmentSource = "void main() { gl_FragColor = vec4(floor(gl_FragCoord.y), 1.0, 0.0, 1.0); }\n";
    pass.allocate(8, 6, GL_RGBA32F_ARB);
    pass.begin();
    pass.end();

    struct Case { int x, y; float w, h; int left, top, right, bottom; };
    const Case cases[] = {
        {0, 0, -1, -1, 0, 0, 8, 6},   // pass size
        {0, 0, 4, 3, 0, 0, 4, 3},     // half size
        {0, 0, -1, 3, 0, 0, 8, 3},    // pass width, other height
        {2, 1, -1, -1, 2, 1, 10, 7},  // placed
        {4, 0, -2, 6, 2, 0, 4, 6},    // -2 is a width of its own, to the left
    };
    for (const Case& c : cases) {
        const auto pixels = drawIntoTarget(pass, c.x, c.y, c.w, c.h);
        // The target's y runs from its own row 0, its top on the window.
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 16; ++column) {
                const bool inside = column >= c.left && column < c.right && row >= c.top && row < c.bottom;
                const Rgba& p = pixels[size_t(row * 16 + column)];
                EXPECT_EQ(p.g, inside ? 1.f : 0.f) << "case at " << c.x << "," << c.y << " pixel " << column << "," << row;
                // Row order is checked only at the pass's own height, where each target row maps
                // to exactly one pass row.
                if (inside && c.h == -1) {
                    EXPECT_NEAR(p.r, float(row - c.top), 1e-3) << "row 0 of the pass lies on top";
                }
            }
        }
    }
}

// Blending is disabled first, so draw's own blend setting would show up if it were left behind;
// both the kit's mode and the GL flag must read disabled afterwards.
TEST_F(PassUseTest, DrawRestoresTheBlendModeItSwitchedOn) {
    ofxFXObject pass;
    makeFlatPass(pass);
    disableBlending();
    drawIntoTarget(pass, 0, 0, -1, -1);
    EXPECT_EQ(ofGetStyle().blendingMode, OF_BLENDMODE_DISABLED);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

}  // namespace
