/*
 * Tests image loading. Five 2x2 PNG fixtures of different kinds must load without a word on stderr
 * into an 8-bit RGBA GL_TEXTURE_2D whose row 0 is the top row. Unreadable files must log one exact
 * error line and leave the image empty. A failed load must empty an image that held a picture,
 * while copies of its texture keep their share. The image library must close any number of times
 * and open again on the next load. readTexture reads a texture back through glGetTexImage so that
 * the pixels compare as plain numbers.
 */
#include "GlContext.h"
#include "MediaFixtures.h"
#include "ofImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {
using Rgba = std::array<int, 4>;

// The fixtures are 2x2: red and green on the top row, blue and white below;
// the "alpha" ones have the white pixel at alpha 0x80.
const std::vector<Rgba> opaqueTopRowFirst = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
// Only the last pixel differs from the opaque list: its alpha is 128, which is 0x80.
const std::vector<Rgba> translucentTopRowFirst = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};

// Texture row 0 (t = 0) first.
std::vector<Rgba> readTexture(const ofTexture& texture) {
    const ofTextureData& data = texture.getTextureData();
    // Four bytes per texel. The sizes are multiplied as size_t, so the product is computed as an
    // unsigned size.
    std::vector<unsigned char> bytes(size_t(data.width) * size_t(data.height) * 4);
    GLint previous = 0;
    // The binding in place before is saved and put back after the read, so reading a texture
    // leaves the caller's GL_TEXTURE_2D binding as it was.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, data.textureID);
    // Alignment 1 packs the rows tightly, so the vector's size, width*height*4, is exactly what GL
    // writes for any width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    std::vector<Rgba> pixels;
    // The bytes are regrouped four at a time into texels, in the order GL returns them, row 0
    // first.
    for (size_t i = 0; i < bytes.size(); i += 4) pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    return pixels;
}

// Captured stderr is compared with this text byte for byte, trailing newline included.
std::string expectedLoadError(const std::string& nameAsPassed) {
    return "[ error ] ofImage: loadImage(): couldn't load image from \"" + nameAsPassed + "\"\n";
}

class ImageTest : public testing::Test {
protected:
    void SetUp() override { requireGlContext(); }
};

struct GoodImageCase {
    const char* file;
    const std::vector<Rgba>* pixels;
};
// Makes gtest show a case by its file name rather than by the raw bytes of the struct.
void PrintTo(const GoodImageCase& goodCase, std::ostream* out) { *out << goodCase.file; }

class GoodImageTest : public ImageTest, public testing::WithParamInterface<GoodImageCase> {};

TEST_P(GoodImageTest, UploadsEightBitRgbaWithTheTopRowAtTZero) {
    ofImage image;
    // Stderr is captured so that any warning during a good load fails the test.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(image.loadImage(fixturePath(GetParam().file)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(image.isAllocated());
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    const ofTextureData& data = image.getTexture().getTextureData();
    EXPECT_EQ(data.textureTarget, GLenum(GL_TEXTURE_2D));
    EXPECT_EQ(data.glInternalFormat, GL_RGBA8);
    // Comparing the whole list checks both the colours and the row order.
    EXPECT_EQ(readTexture(image.getTexture()), *GetParam().pixels);
    // Catches any GL error left behind by the load or by the read-back.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Formats, GoodImageTest,
                         testing::Values(GoodImageCase{"rgb.png", &opaqueTopRowFirst},
                                         GoodImageCase{"palette.png", &opaqueTopRowFirst},
                                         GoodImageCase{"rgb16.png", &opaqueTopRowFirst},
                                         GoodImageCase{"alpha.png", &translucentTopRowFirst},
                                         GoodImageCase{"alpha16.png", &translucentTopRowFirst}),
                         [](const testing::TestParamInfo<GoodImageCase>& info) {
                             // The test name is the file name up to its first dot, so "rgb16.png"
                             // becomes "rgb16".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(ImageTest, UnreadableFilesLogTheNameAsPassedAndLeaveNoTexture) {
    ScratchFolder dir;
    // The cases are a relative name, an absent absolute path, an empty file, random bytes, text,
    // and the first 300 bytes of a real PNG.
    const std::string names[] = {
        "no-such-image.png",  // relative: looked up in the data folder
        dir.path("absent.png"),
        dir.write("empty.png", ""),
        dir.write("garbage.png", pseudoRandomBytes(4096)),
        dir.write("text.png", "not a picture\n"),
        dir.copyPrefix("cut.png", fixturePath("large.png"), 300),
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ofImage image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(image.loadImage(name));
        // The message must quote the name exactly as passed, so the relative name appears without
        // its data folder.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expectedLoadError(name));
        EXPECT_FALSE(image.isAllocated());
        // No texture name may have been made for a failed load.
        EXPECT_EQ(image.getTexture().getTextureData().textureID, 0u);
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_EQ(image.getHeight(), 0);
    }
}

TEST_F(ImageTest, FailedLoadEmptiesAnImageThatHeldOne) {
    ofImage image;
    ASSERT_TRUE(image.loadImage(fixturePath("rgb.png")));
    // A copy of the texture that shares it with the image.
    const ofTexture earlier = image.getTexture();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(image.loadImage("no-such-image.png"));
    // The output is captured only to keep the expected error out of the test log, and is then
    // dropped.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(image.isAllocated());
    EXPECT_EQ(image.getWidth(), 0);
    // A copy taken before keeps its own share of the old texture.
    EXPECT_TRUE(earlier.isAllocated());
    // A count of 1 means the failed load gave up the image's share, and only the copy holds the
    // texture now.
    EXPECT_EQ(earlier.useCount(), 1);
}

TEST_F(ImageTest, ImageLibraryClosesSafelyAndOpensAgain) {
    ofCloseFreeImage();  // never opened: nothing to do
    ofImage image;
    ASSERT_TRUE(image.loadImage(fixturePath("rgb.png")));
    // Closing twice in a row must be harmless, and the next load must open the library again by
    // itself.
    ofCloseFreeImage();
    ofCloseFreeImage();
    ASSERT_TRUE(image.loadImage(fixturePath("alpha.png")));
    EXPECT_EQ(readTexture(image.getTexture()), translucentTopRowFirst);
    ofCloseFreeImage();
}
}  // namespace
