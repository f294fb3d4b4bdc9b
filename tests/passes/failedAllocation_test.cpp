/*
 * Checks how an ofxFXObject pass behaves when its frame buffers cannot be allocated. For each
 * failing size or format, it captures standard error around allocate and expects exactly one error
 * line from the pass, naming the size and the format. It also expects that no swap buffer or
 * texture buffer ends up allocated. It then drives begin, end, swap, draw, update and the
 * texture-buffer calls on the failed pass, and checks that they leave the caller's bound frame
 * buffer, its picture and the swap count untouched. The remaining tests check that a failed
 * texture buffer or swap buffer leaves the current target alone, and that a later successful
 * allocate makes the pass draw again.
 */
#include "PassFixture.h"

#include "ofGraphics.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

// Marker width that is replaced at run time by the driver's GL_MAX_TEXTURE_SIZE plus one, because
// that limit can only be queried once a context exists.
const int beyondTheLargest = -1;

// One failing allocation case. The name labels the test, and formatName is the text the error line
// must contain after "in format".
struct FailedBuffers {
    const char* name;
    int width;  // beyondTheLargest: one more than the driver's largest texture
    int height;
    int format;
    const char* formatName;
};

// Lets googletest print a case by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const FailedBuffers& failed, std::ostream* out) { *out << failed.name; }

class FailedAllocationTest : public PassTest, public testing::WithParamInterface<FailedBuffers> {
protected:
    // Resolves the case's width. For example, with a largest texture of 16384, the wider case asks
    // for 16385; every other case uses its width as written.
    int width() const {
        GLint largest = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        return GetParam().width == beyondTheLargest ? largest + 1 : GetParam().width;
    }
};

// Collects the lines of log that begin with start; rfind(start, 0) can only match at position 0,
// so a prefix found mid-line does not count.
std::vector<std::string> linesStartingWith(const std::string& log, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

TEST_P(FailedAllocationTest, ThePassSaysWhichSizeAndFormatFailedAndItsUsesDoNothing) {
    const FailedBuffers& failed = GetParam();
    ofxFXObject pass;
    // It names tex0, so the pass holds a texture buffer, which fails the same way.
    pass.fragmentSource = "uniform sampler2D tex0;\n"
                          "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0) + texture2D(tex0, vec2(0.5)); }\n";
    // Standard error is captured only around allocate, so the inspected log holds just what
    // allocation printed.
    testing::internal::CaptureStderr();
    pass.allocate(width(), failed.height, failed.format);
    const std::string log = testing::internal::GetCapturedStderr();

    // Only one line may carry the pass's error prefix, even though the swap buffers and the
    // texture buffer all fail to allocate.
    const auto passLines = linesStartingWith(log, "[ error ] ofxFXObject: ");
    ASSERT_EQ(passLines.size(), 1u) << log;
    // For the no_width case, the line must contain "0x4 in format GL_RGBA32F".
    const std::string size = std::to_string(width()) + "x" + std::to_string(failed.height);
    EXPECT_NE(passLines[0].find(size + " in format " + failed.formatName), std::string::npos) << passLines[0];
    for (const ofFbo& buffer : pass.swapBuffer.buffers) EXPECT_FALSE(buffer.isAllocated());
    ASSERT_EQ(pass.textureCount, 1);
    EXPECT_FALSE(pass.textureBuffers[0].isAllocated());

    // Whatever is being drawn into (the window, in the show) stays the target
    // and keeps its picture: begin must not fall through to frame buffer 0.
    ofFbo current;
    current.allocate(4, 4, GL_RGBA32F_ARB);
    glBindFramebuffer(GL_FRAMEBUFFER, current.getId());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Saved so that the later swap can be shown to have left the count unchanged.
    const int swapCount = pass.swapBuffer.swapCount;
    pass.begin();
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    pass.end();
    pass.swap();
    pass.draw(0, 0);
    pass.update();
    pass.beginTexture(0);
    pass.endTexture(0);
    GLint afterwards = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &afterwards);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // target was read inside begin, so it shows that begin kept the caller's frame buffer bound;
    // afterwards covers the calls that followed.
    EXPECT_EQ(GLuint(target), current.getId());
    EXPECT_EQ(GLuint(afterwards), current.getId());
    EXPECT_EQ(pass.swapBuffer.swapCount, swapCount);
    // The blue clear surviving shows that none of the calls drew into or cleared the caller's
    // buffer.
    EXPECT_TRUE(allTexelsAre(current.getTexture(), (Rgba{0, 0, 1, 1})));
    EXPECT_FALSE(pass.getTexture().isAllocated());
}

// The name generator makes each test's name the case's name field, for example
// Buffers/FailedAllocationTest.ThePass.../no_width.
INSTANTIATE_TEST_SUITE_P(
    Buffers, FailedAllocationTest,
    testing::Values(FailedBuffers{"no_width", 0, 4, GL_RGBA32F_ARB, "GL_RGBA32F"},
                    FailedBuffers{"wider_than_the_driver_allows", beyondTheLargest, 2, GL_RGBA32F_ARB, "GL_RGBA32F"},
                    FailedBuffers{"depth_format_for_colour", 4, 4, GL_DEPTH_COMPONENT24, "GL_DEPTH_COMPONENT24"}),
    [](const testing::TestParamInfo<FailedBuffers>& info) { return std::string(info.param.name); });

using PassAllocationTest = PassTest;

// Calls allocateTexture on its own with a depth format that cannot back a colour buffer; the
// caller's binding and blue picture must both survive.
TEST_F(PassAllocationTest, ATextureBufferThatFailedToAllocateClearsNothingElse) {
    ofFbo current;
    current.allocate(4, 4, GL_RGBA32F_ARB);
    glBindFramebuffer(GL_FRAMEBUFFER, current.getId());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ofxFXObject pass;
    ofFbo failing;
    testing::internal::CaptureStderr();
    pass.allocateTexture(failing, 4, 4, GL_DEPTH_COMPONENT24);
    testing::internal::GetCapturedStderr();
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_FALSE(failing.isAllocated());
    EXPECT_EQ(GLuint(target), current.getId());
    EXPECT_TRUE(allTexelsAre(current.getTexture(), (Rgba{0, 0, 1, 1})));
}

// In the show the window is what is bound while the passes are allocated.
TEST_F(PassAllocationTest, ASwapBufferThatFailedToAllocateLeavesTheWindowAlone) {
    // Binds the default frame buffer and clears it blue, standing in for the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ofxFXObject pass;
    testing::internal::CaptureStderr();
    pass.allocate(4, 4, GL_DEPTH_COMPONENT24);
    testing::internal::GetCapturedStderr();
    float pixel[4] = {};
    // Reads the bottom-left pixel of the default frame buffer; if it is still blue, the failed
    // allocate did not clear it.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, pixel);
    EXPECT_EQ((Rgba{pixel[0], pixel[1], pixel[2], pixel[3]}), (Rgba{0, 0, 1, 1}));
}

// A failed allocate followed by a good one must leave the pass drawing the flat colour, so the
// failure does not stick to the pass.
TEST_F(PassAllocationTest, APassWhoseAllocationFailedWorksAgainAfterAnAllocateThatSucceeds) {
    ofxFXObject pass;
    testing::internal::CaptureStderr();
    pass.fragmentSource = flatColourShader;
    pass.allocate(4, 4, GL_DEPTH_COMPONENT24);
    testing::internal::GetCapturedStderr();
    pass.allocate(4, 4, GL_RGBA32F_ARB);
    drawColour(pass, Rgba{0, 1, 0, 1});
    EXPECT_TRUE(allTexelsAre(pass.getTexture(), (Rgba{0, 1, 0, 1})));
}

}  // namespace
