/*
 * Exercises ofxFXObject's multipass update and its texture buffers in a live GL context. Helpers
 * paint frame buffers, build float passes from shader text, snapshot the matrix stacks, viewport
 * and bound frame buffer, and compare drawn areas texel by texel. ValuePass sets its own uniforms
 * from the addUniforms hook and counts the calls, which lets the tests count passes and swaps per
 * update and see what each pass writes. The parameterised suites cover pass counts, the standard
 * uniforms, mouse scaling, out-of-range texture indices, copyIntoTexture resizing, and three ways
 * of filling a texture buffer that must keep row 0 of their source.
 */
#include "PassFixture.h"

#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofUtils.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using MultipassTest = PassTest;

// The expected value of anything that was cleared but never drawn into, such as a texture buffer
// reset by beginTexture or a freshly allocated one.
const Rgba transparentBlack{0, 0, 0, 0};
// Values that survive the 0..255 scale of the kit's clears exactly.
const Rgba firstColour{0.25f, 0.5f, 0.75f, 0.125f};
const Rgba secondColour{0.5f, 0.25f, 0.125f, 0.75f};

// Paints a frame buffer with one colour.
void paint(ofFbo& buffer, Rgba c) {
    // The kit's clear takes channels on a 0..255 scale, so each 0..1 channel is scaled up; for
    // example, an alpha of 0.125 is passed as 31.875.
    buffer.begin(true);
    clearToColor(c.r * 255, c.g * 255, c.b * 255, c.a * 255);
    buffer.end();
}

// A float pass of that text, size and pass count.
void build(ofxFXObject& pass, const std::string& text, int w, int h, int passes = 1) {
    // The float format lets texels hold values such as the 4 and 8 written by the size uniforms,
    // which an 8-bit buffer would clamp to 1.
    pass.fragmentSource = text;
    pass.passCount = passes;
    pass.allocate(w, h, GL_RGBA32F_ARB);
}

// A flat colour that reports any size and draws its colour over the rectangle it is given.
class FlatDrawable : public ofBaseDraws {
public:
    // A 1x1 float buffer holds the colour, and drawing it stretched over any rectangle fills that
    // rectangle. The reported size can therefore be anything, fractional sizes included.
    FlatDrawable(Rgba colour, float w, float h) : width_(w), height_(h) {
        texel_.allocate(1, 1, GL_RGBA32F_ARB);
        paint(texel_, colour);
    }
    void draw(float x, float y, float w, float h) const override { texel_.draw(x, y, w, h); }
    using ofBaseDraws::draw;
    // These reported sizes, not the 1x1 texel, are what copyIntoTexture sees when deciding whether
    // to resize the pass.
    float getWidth() const override { return width_; }
    float getHeight() const override { return height_; }

private:
    ofFbo texel_;
    float width_, height_;
};

// Where the kit's drawing state stands: the stacks that begin/end pairs must leave balanced.
struct DrawingState {
    // Records the frame buffer binding and the viewport as well as the stack depths, so a
    // begin/end pair that rebinds or resizes is caught along with one that leaves a push behind.
    GLint modelViewDepth, projectionDepth, framebuffer;
    std::array<GLint, 4> viewport;
    std::array<GLfloat, 16> modelView;
    bool operator==(const DrawingState& o) const {
        return modelViewDepth == o.modelViewDepth && projectionDepth == o.projectionDepth &&
               framebuffer == o.framebuffer && viewport == o.viewport && modelView == o.modelView;
    }
};

// Reads the live GL state. The model-view matrix is compared in full, so a translate left in place
// shows up even when the stack depths match.
DrawingState drawingState() {
    DrawingState s{};
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &s.modelViewDepth);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &s.projectionDepth);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &s.framebuffer);
    glGetIntegerv(GL_VIEWPORT, s.viewport.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, s.modelView.data());
    return s;
}

// Switches to the unit only to read its 2D binding, then returns to unit 0, so the probe leaves
// unit 0 active for whatever runs next.
GLuint textureOnUnit(int unit) {
    GLint bound = 0;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(GL_TEXTURE0);
    return GLuint(bound);
}

// The GL texture name behind a frame buffer, for comparison with what is bound on a texture unit.
GLuint glName(const ofFbo& buffer) { return buffer.getTexture().getTextureData().textureID; }

// Texels of the area of a buffer that 2D drawing from the origin covers, and of the rest.
// The origin is the buffer's row 0.
::testing::AssertionResult drawnAreaIs(const ofFbo& buffer, int drawnWidth, int drawnHeight, Rgba inside) {
    // Pixels are read back row by row. For example, in an 8-wide buffer, texel (3, 1) is element
    // 11.
    const int w = int(buffer.getWidth()), h = int(buffer.getHeight());
    const auto pixels = readTexture(buffer.getTexture());
    for (int row = 0; row < h; ++row) {
        for (int x = 0; x < w; ++x) {
            // Texels outside the drawn rectangle must still be transparent black, so drawing past
            // the rectangle fails just like drawing too little.
            const bool drawn = x < drawnWidth && row < drawnHeight;
            const Rgba expected = drawn ? inside : transparentBlack;
            const Rgba& got = pixels[size_t(row) * size_t(w) + size_t(x)];
            if (!(got == expected)) {
                return ::testing::AssertionFailure() << "texel (" << x << ", " << row << ") is " << got
                                                     << ", expected " << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Writes "value" to every pixel right of column "cut".
const char* const valueShader =
    "uniform vec4 value; uniform float cut;\n"
    "void main() { if (gl_FragCoord.x < cut) discard; gl_FragColor = value; }\n";

// A pass class that sets its own uniforms from the hook and counts its calls.
class ValuePass : public ofxFXObject {
public:
    // All three fields are read at each hook call, so changing value or cut between updates
    // changes what the next update writes.
    Rgba value{0, 0, 0, 0};
    float cut = 0;
    int hookCalls = 0;

    // glUniform4f writes to whichever program is current, so value reaches this shader only when
    // the hook runs with the shader bound; the secondColour test checks exactly that.
    void addUniforms() override {
        ++hookCalls;
        glUniform4f(shader.getUniformLocation("value"), value.r, value.g, value.b, value.a);
        shader.setUniformFloat("cut", cut);
    }
};

// An 8x6 float pass running the value shader for the given number of passes.
void makeValuePass(ValuePass& pass, int passes) { build(pass, valueShader, 8, 6, passes); }

// Test names, and what ctest shows of a case, are the case's label.
const auto byLabel = [](const auto& info) { return std::string(info.param.label); };

// --- update: passes, swaps and the hook ---

struct PassCountCase {
    const char* label;
    // Makes googletest name the case by its label in failure output.
    friend void PrintTo(const PassCountCase& c, std::ostream* out) { *out << c.label; }
    int passCount;
};

class PassCountTest : public PassTest, public testing::WithParamInterface<PassCountCase> {};

// Expects update to call the hook once per pass and to swap one time more. For example, three
// passes give three calls and four swaps, while -2 gives no calls and one swap and leaves both
// buffers at the opaque black of allocate.
TEST_P(PassCountTest, UpdateRunsTheHookOncePerPassAndSwapsOnceMore) {
    ValuePass pass;
    makeValuePass(pass, GetParam().passCount);
    pass.value = firstColour;
    // A negative pass count is expected to behave like zero.
    const int passes = std::max(GetParam().passCount, 0);
    pass.update();
    EXPECT_EQ(pass.hookCalls, passes);
    EXPECT_EQ(pass.swapBuffer.swapCount, passes + 1);
    if (passes == 0) {
        for (ofFbo& buffer : pass.swapBuffer.buffers) {
            EXPECT_TRUE(allTexelsAre(buffer.getTexture(), opaqueBlack)) << "nothing is drawn";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, PassCountTest,
                         testing::Values(PassCountCase{"negative", -2}, PassCountCase{"none", 0},
                                         PassCountCase{"one", 1}, PassCountCase{"three", 3}),
                         byLabel);

// With one pass, every update ends with destination on element 0 and source on element 1. The
// first update's red stays in element 1, while getTexture shows allocate's black. Later updates
// show their own colour, and element 1 is never written again.
TEST_F(MultipassTest, TheFirstUpdateShowsTheOtherBufferAndLaterOnesTheirOwnResult) {
    ValuePass pass;
    makeValuePass(pass, 1);
    struct Update { Rgba drawn; Rgba shown; };
    const Rgba red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // Each entry pairs the colour that is drawn with the colour getTexture must show after that
    // update.
    for (const Update& update : {Update{red, opaqueBlack}, Update{green, green}, Update{blue, blue}}) {
        pass.value = update.drawn;
        pass.update();
        EXPECT_EQ(pass.swapBuffer.destination, &pass.swapBuffer.buffers[0]);
        EXPECT_EQ(pass.swapBuffer.source, &pass.swapBuffer.buffers[1]);
        EXPECT_TRUE(allTexelsAre(pass.getTexture(), update.shown));
        EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[1].getTexture(), red)) << "the first update's result";
    }
}

TEST_F(MultipassTest, EachPassStartsOnOpaqueBlackWithBlendingOffAndTheStyleComesBack) {
    ValuePass pass;
    makeValuePass(pass, 1);
    pass.value = firstColour;
    pass.update();
    pass.update();  // element 0 now holds firstColour everywhere
    ofPushStyle();
    // Alpha blending and a grey colour are switched on so that a pass which kept them would mix
    // its output with the firstColour already in the buffer.
    enableAlphaBlend();
    ofSetColor(128);
    const Rgba halfTransparent{0.5f, 0.25f, 0.75f, 0.5f};
    pass.value = halfTransparent;
    pass.cut = 4;  // the left half is discarded
    pass.update();
    const auto pixels = readTexture(pass.getTexture());
    for (size_t i = 0; i < pixels.size(); ++i) {
        // With a width of 8, i % 8 is the column. Columns 0..3 were discarded, so they show what
        // the pass started from, which is opaque black rather than the earlier firstColour.
        // Columns 4..7 must equal the half-transparent value exactly, which blending would have
        // changed.
        const Rgba expected = (i % 8) < 4 ? opaqueBlack : halfTransparent;
        ASSERT_EQ(pixels[i], expected) << "texel " << i;
    }
    // The caller's blend mode, colour and GL blend flag must all be back after update.
    EXPECT_EQ(ofGetStyle().blendingMode, OF_BLENDMODE_ALPHA);
    EXPECT_EQ(ofGetStyle().color.r, 128.f);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    restoreStyle();
}

TEST_F(MultipassTest, AFeedbackShaderAddsItsAmountOncePerPassStartingFromTextureBufferZero) {
    const float step = 0.25f;  // what the shader adds
    for (int passes : {1, 2, 5}) {
        SCOPED_TRACE(passes);
        ofxFXObject pass;
        build(pass,
              "uniform sampler2D backbuffer; uniform vec2 size;\n"
              "void main() { gl_FragColor = texture2D(backbuffer, gl_FragCoord.xy / size) + vec4(0.25); }\n",
              8, 6, passes);
        ASSERT_EQ(pass.textureCount, 1);
        paint(pass.textureBuffers[0], firstColour);
        const float added = step * float(passes);
        const Rgba expected{firstColour.r + added, firstColour.g + added, firstColour.b + added,
                            firstColour.a + added};
        pass.update();  // the first one after allocate shows the other buffer
        // Two further updates give the same sum, which shows that each update starts again from
        // texture buffer 0 rather than from the previous result.
        for (int update = 0; update < 2; ++update) {
            pass.update();
            EXPECT_TRUE(allTexelsAre(pass.getTexture(), expected));
        }
    }
}

// --- update: the standard uniforms ---

// Two texture buffers of half the pass size, so their sizes can be told from the pass's.
class HalfSizeTexturesPass : public ofxFXObject {
public:
    // Halves every texture buffer, so an 8x4 pass gets 4x2 ones, and size0 and size1 can be told
    // apart from size.
    void allocateTexture(ofFbo& buffer, int w, int h, int internalFormat) override {
        ofxFXObject::allocateTexture(buffer, w / 2, h / 2, internalFormat);
    }
};

struct UniformCase {
    const char* label;
    friend void PrintTo(const UniformCase& c, std::ostream* out) { *out << c.label; }
    const char* colour;  // GLSL expression of the written colour
    Rgba expected;
};

class StandardUniformTest : public PassTest, public testing::WithParamInterface<UniformCase> {};

// Element 1 is read because that is where the first update drew; getTexture would show the other
// buffer at that point.
TEST_P(StandardUniformTest, PassZeroSeesTheUniform) {
    HalfSizeTexturesPass pass;
    build(pass,
          std::string("uniform sampler2D backbuffer, tex0, tex1;\n"
                      "uniform vec2 size0, size1, size, resolution;\n"
                      "void main() { vec2 uv = gl_FragCoord.xy / size; gl_FragColor = ") +
              GetParam().colour + "; }\n",
          8, 4);
    ASSERT_EQ(pass.textureCount, 2);
    paint(pass.textureBuffers[0], firstColour);
    paint(pass.textureBuffers[1], secondColour);
    pass.update();
    EXPECT_TRUE(allTexelsAre(pass.swapBuffer.buffers[1].getTexture(), GetParam().expected));
}

// Sizes are written as colours. For example, vec4(size0, size1) of two 4x2 buffers reads back as
// 4, 2, 4, 2, which survives only because the pass is float.
INSTANTIATE_TEST_SUITE_P(
    Uniforms, StandardUniformTest,
    testing::Values(UniformCase{"backbuffer_is_texture_buffer_zero", "texture2D(backbuffer, uv)", firstColour},
                    UniformCase{"tex0", "texture2D(tex0, uv)", firstColour},
                    UniformCase{"tex1", "texture2D(tex1, uv)", secondColour},
                    UniformCase{"sizes_of_the_texture_buffers", "vec4(size0, size1)", Rgba{4, 2, 4, 2}},
                    UniformCase{"size_and_resolution_of_the_pass", "vec4(size, resolution)", Rgba{8, 4, 8, 4}}),
    byLabel);

TEST_F(MultipassTest, BackbufferAndTex0AreBoundToTextureBufferZeroOnUnitsZeroAndOne) {
    ofxFXObject pass;
    build(pass, "uniform sampler2D backbuffer, tex0;\nvoid main() { gl_FragColor = vec4(1.0); }\n", 4, 4);
    pass.update();
    EXPECT_EQ(textureOnUnit(0), glName(pass.textureBuffers[0]));
    EXPECT_EQ(textureOnUnit(1), glName(pass.textureBuffers[0]));
}

TEST_F(MultipassTest, TimeIsTheKitsElapsedSeconds) {
    ofxFXObject pass;
    build(pass, "uniform float time;\nvoid main() { gl_FragColor = vec4(time, 0.0, 0.0, 1.0); }\n", 4, 4);
    // The written time is bracketed by clock readings taken just before and just after update,
    // rather than compared with one exact value.
    const float before = elapsedSeconds();
    pass.update();
    const float after = elapsedSeconds();
    // Element 1 holds what the first update drew.
    const float time = texelAt(pass.swapBuffer.buffers[1].getTexture(), 0, 0).r;
    EXPECT_GE(time, before);
    EXPECT_LE(time, after);
}

struct MouseCase {
    const char* label;
    friend void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.label; }
    int mouseX, mouseY, passWidth, passHeight;
    float expectedX, expectedY;
};

class MouseUniformTest : public PassTest, public testing::WithParamInterface<MouseCase> {};

// mouse is the window position divided by the pass size, with no clamping: (12, 1) over an 8x4
// pass gives (1.5, 0.25), and (960, 540) over 1920x1080 gives (0.5, 0.5).
TEST_P(MouseUniformTest, MouseIsWindowPixelsOverPassPixels) {
    const MouseCase& c = GetParam();
    ofxFXObject pass;
    build(pass, "uniform vec2 mouse;\nvoid main() { gl_FragColor = vec4(mouse, 0.0, 1.0); }\n", c.passWidth,
          c.passHeight);
    ofNotifyMouseMoved(c.mouseX, c.mouseY);
    pass.update();
    // Puts the mouse back at the origin so that later tests start from the same position.
    ofNotifyMouseMoved(0, 0);
    const Rgba got = texelAt(pass.swapBuffer.buffers[1].getTexture(), 0, 0);
    EXPECT_EQ(got.r, c.expectedX);
    EXPECT_EQ(got.g, c.expectedY);
}

INSTANTIATE_TEST_SUITE_P(Positions, MouseUniformTest,
                         testing::Values(MouseCase{"origin", 0, 0, 1920, 1080, 0, 0},
                                         MouseCase{"centre_of_a_full_hd_pass", 960, 540, 1920, 1080, 0.5f, 0.5f},
                                         MouseCase{"beyond_a_small_pass", 12, 1, 8, 4, 1.5f, 0.25f}),
                         byLabel);

// With two passes, the hook runs twice and the final picture is secondColour, so the hook's
// uniform reaches the shader on every pass.
TEST_F(MultipassTest, APassClassHookSetsItsOwnUniformWhileTheShaderIsBound) {
    ValuePass pass;
    makeValuePass(pass, 2);
    pass.value = secondColour;
    pass.update();
    EXPECT_EQ(pass.hookCalls, 2);
    EXPECT_TRUE(allTexelsAre(pass.getTexture(), secondColour));
}

// --- texture buffers ---

const char* const twoTexturesShader = "uniform sampler2D tex0, tex1;\nvoid main() { gl_FragColor = vec4(1.0); }\n";

struct IndexCase {
    const char* label;
    friend void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.label; }
    const char* text;
    int index;
};

class OutOfRangeIndexTest : public PassTest, public testing::WithParamInterface<IndexCase> {};

// Covers -1, the texture count itself, and index 0 on a shader that names no texture buffer. None
// of these may draw, clear or push anything.
TEST_P(OutOfRangeIndexTest, BeginAndEndTextureDoNothingAndLeaveTheStacksAsTheyWere) {
    ofxFXObject pass;
    build(pass, GetParam().text, 4, 4);
    for (int i = 0; i < pass.textureCount; ++i) paint(pass.textureBuffers[i], firstColour);

    ofSetColor(10);
    ofPushStyle();  // a marker that the calls must leave on top of the style stack
    ofSetColor(20);
    const DrawingState before = drawingState();
    pass.beginTexture(GetParam().index);
    EXPECT_TRUE(drawingState() == before) << "beginTexture changed the drawing state";
    ofSetColor(30);
    pass.endTexture(GetParam().index);
    EXPECT_TRUE(drawingState() == before) << "endTexture changed the drawing state";
    // Colour 30 surviving endTexture shows that it popped no style; colour 10 after a single
    // restore shows that beginTexture pushed none.
    EXPECT_EQ(ofGetStyle().color.r, 30.f) << "endTexture restored a style";
    restoreStyle();
    EXPECT_EQ(ofGetStyle().color.r, 10.f) << "beginTexture left a style saved";
    ofSetColor(255);

    for (int i = 0; i < pass.textureCount; ++i) {
        EXPECT_TRUE(allTexelsAre(pass.textureBuffers[i].getTexture(), firstColour));
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, OutOfRangeIndexTest,
                         testing::Values(IndexCase{"below_zero", twoTexturesShader, -1},
                                         IndexCase{"the_count", twoTexturesShader, 2},
                                         IndexCase{"no_buffers_index_zero", flatColourShader, 0}),
                         byLabel);

// beginTexture(1) binds buffer 1 and clears only that buffer to transparent black. endTexture must
// then undo both the caller's translate and the colour change, bringing the drawing state and
// style back to their state before beginTexture.
TEST_F(MultipassTest, BeginTextureClearsOneBufferAndEndTextureRestoresTheDrawingState) {
    ofxFXObject pass;
    build(pass, twoTexturesShader, 4, 4);
    paint(pass.textureBuffers[0], firstColour);
    paint(pass.textureBuffers[1], firstColour);
    ofSetColor(10);
    ofPushStyle();  // a marker that the pair must leave on top of the style stack
    ofSetColor(20);
    const DrawingState before = drawingState();

    pass.beginTexture(1);
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    EXPECT_EQ(GLuint(target), pass.textureBuffers[1].getId());
    ofSetColor(30);
    glTranslatef(100, 0, 0);  // the caller's own drawing state
    pass.endTexture(1);

    EXPECT_TRUE(drawingState() == before);
    // Colour 20 again, meaning endTexture restored the style as it was when beginTexture ran.
    EXPECT_EQ(ofGetStyle().color.r, 20.f);
    restoreStyle();
    EXPECT_EQ(ofGetStyle().color.r, 10.f) << "a style saved by the pair was left behind";
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[1].getTexture(), transparentBlack));
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), firstColour));
    ofSetColor(255);
}

TEST_F(MultipassTest, DrawingBetweenBeginAndEndTextureLandsInThatBuffer) {
    ofxFXObject pass;
    build(pass, twoTexturesShader, 8, 6);
    const FlatDrawable flat(secondColour, 3, 2);
    pass.beginTexture(0);
    // draw(0, 0) uses the reported 3x2 size, so only that corner of the 8x6 buffer is filled.
    flat.draw(0, 0);
    pass.endTexture(0);
    EXPECT_TRUE(drawnAreaIs(pass.textureBuffers[0], 3, 2, secondColour));
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[1].getTexture(), transparentBlack));
}

struct CopyCase {
    const char* label;
    friend void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.label; }
    int passWidth, passHeight;
    float drawableWidth, drawableHeight;
    int index;
    int widthAfter, heightAfter;
    bool reallocated, drawn;
};

class CopyIntoTextureTest : public PassTest, public testing::WithParamInterface<CopyCase> {};

// When a side of the drawable is larger, copyIntoTexture first reallocates the pass to the
// drawable's whole-pixel size, which resets the swap count. It then draws into the texture buffer
// only if the index is in range, and it must leave the caller's blend mode and colour in place.
TEST_P(CopyIntoTextureTest, ALargerDrawableResizesThePassFirstAndAnIndexInRangeIsFilled) {
    const CopyCase& c = GetParam();
    ofxFXObject pass;
    build(pass, "uniform sampler2D tex0;\nvoid main() { gl_FragColor = vec4(1.0); }\n", c.passWidth, c.passHeight);
    paint(pass.textureBuffers[0], firstColour);
    pass.swap();  // a re-allocation would set the count back to 0

    ofPushStyle();
    enableAlphaBlend();
    ofSetColor(128);
    const Rgba halfTransparent{0.5f, 0.25f, 0.75f, 0.5f};
    pass.copyIntoTexture(FlatDrawable(halfTransparent, c.drawableWidth, c.drawableHeight), c.index);
    EXPECT_EQ(ofGetStyle().blendingMode, OF_BLENDMODE_ALPHA);
    EXPECT_EQ(ofGetStyle().color.r, 128.f);
    restoreStyle();

    EXPECT_EQ(pass.width, c.widthAfter);
    EXPECT_EQ(pass.height, c.heightAfter);
    // A swap count of 0 means allocate ran again; 1 means the earlier swap still stands.
    EXPECT_EQ(pass.swapBuffer.swapCount, c.reallocated ? 0 : 1);
    ASSERT_EQ(pass.textureCount, 1);
    const ofFbo& buffer = pass.textureBuffers[0];
    EXPECT_EQ(buffer.getWidth(), float(c.widthAfter));
    if (c.drawn) {
        EXPECT_TRUE(drawnAreaIs(buffer, int(c.drawableWidth), int(c.drawableHeight), halfTransparent));
    } else {
        // An undrawn buffer keeps firstColour, or holds the transparent black of a new allocation
        // if the pass was resized.
        EXPECT_TRUE(allTexelsAre(buffer.getTexture(), c.reallocated ? transparentBlack : firstColour));
    }
}

// For example, 4.75x9.5 over an 8x6 pass is taller, so the pass becomes 4x9 with the fractions
// dropped; 3x2 is smaller on both sides, so the pass stays 8x6.
INSTANTIATE_TEST_SUITE_P(
    Drawables, CopyIntoTextureTest,
    testing::Values(CopyCase{"wider_2000x500_into_full_hd", 1920, 1080, 2000, 500, 0, 2000, 500, true, true},
                    CopyCase{"equal_full_hd", 1920, 1080, 1920, 1080, 0, 1920, 1080, false, true},
                    CopyCase{"smaller_drawn_at_its_own_size", 8, 6, 3, 2, 0, 8, 6, false, true},
                    CopyCase{"taller_fractional_size_cut_to_whole", 8, 6, 4.75f, 9.5f, 0, 4, 9, true, true},
                    CopyCase{"larger_with_index_out_of_range", 8, 6, 16, 12, 1, 16, 12, true, false},
                    CopyCase{"equal_with_index_below_zero", 8, 6, 8, 6, -1, 8, 6, false, false}),
    byLabel);

// --- texture buffers keep the rows of what fills them ---

struct FillCase {
    const char* label;
    friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.label; }
    // Fills texture buffer 0 of the reader from the source pass's picture.
    void (*fill)(ofxFXObject& reader, ofxFXObject& source);
};

// The pass's destination buffer, used here as its current picture.
ofFbo& pictureOf(ofxFXObject& pass) { return *pass.swapBuffer.destination; }

class TextureBufferFillTest : public PassTest, public testing::WithParamInterface<FillCase> {};

// Each fill must carry the source's coordinate picture into texture buffer 0 without flipping its
// rows, and the reader's update must then show every coordinate at the same pixel.
TEST_P(TextureBufferFillTest, KeepsRowZeroOfTheSourceAndTheUpdateSeesItAtItsOwnPixel) {
    const int w = 8, h = 6;
    ofxFXObject source;
    drawCoordinatesPass(source, w, h);
    ASSERT_TRUE(holdsCoordinates(source.getTexture(), w, h));

    ofxFXObject reader;
    build(reader, tex0ReaderShader, w, h);
    GetParam().fill(reader, source);
    EXPECT_TRUE(holdsCoordinates(reader.textureBuffers[0].getTexture(), w, h)) << "in the texture buffer";
    reader.update();
    reader.update();  // the first one after allocate shows the other buffer
    EXPECT_TRUE(holdsCoordinates(reader.getTexture(), w, h)) << "after the update";
}

// The three fills are copyIntoTexture of the frame buffer, drawing that frame buffer between
// beginTexture and endTexture, and drawing the source pass itself there.
INSTANTIATE_TEST_SUITE_P(
    Ways, TextureBufferFillTest,
    testing::Values(FillCase{"copy_into_texture_of_a_frame_buffer",
                             [](ofxFXObject& reader, ofxFXObject& source) {
                                 reader.copyIntoTexture(pictureOf(source), 0);
                             }},
                    FillCase{"frame_buffer_drawn_between_begin_and_end_texture",
                             [](ofxFXObject& reader, ofxFXObject& source) {
                                 reader.beginTexture(0);
                                 pictureOf(source).draw(0, 0);
                                 reader.endTexture(0);
                             }},
                    FillCase{"another_pass_drawn_between_begin_and_end_texture",
                             [](ofxFXObject& reader, ofxFXObject& source) {
                                 reader.beginTexture(0);
                                 source.draw(0, 0);
                                 reader.endTexture(0);
                             }}),
    byLabel);

}  // namespace
