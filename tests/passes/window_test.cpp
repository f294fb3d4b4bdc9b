// A pass fed through a texture buffer and drawn on the real window by the
// kit's frame loop: its own process, since the loop closes the window.
#include "PassFixture.h"

#include "ofAppRunner.h"

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

const int kWidth = 16, kHeight = 12;

// What the window shows, read back after the frame's draw: row 0 is the top.
using WindowPicture = std::vector<std::array<std::uint8_t, 4>>;

WindowPicture readWindowTopRowFirst() {
    std::vector<std::uint8_t> bottomUp(size_t(kWidth) * kHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    WindowPicture picture(size_t(kWidth) * kHeight);
    for (int row = 0; row < kHeight; ++row) {
        const size_t from = size_t(kHeight - 1 - row) * kWidth * 4;
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 4; ++c) picture[size_t(row) * kWidth + x][size_t(c)] = bottomUp[from + size_t(x) * 4 + c];
        }
    }
    return picture;
}

// Copies a frame buffer into the reader's texture buffer once, updates the
// reader every frame, draws it on the window and keeps what the second
// frame shows (the first update after allocate hands on black).
class TextureBufferOnTheWindow : public ofBaseApp {
public:
    explicit TextureBufferOnTheWindow(WindowPicture& shown) : shown_(shown) {}

    void setup() override {
        drawCoordinatesPass(source_, kWidth, kHeight);
        reader_.fragmentSource = tex0ReaderShader;
        reader_.allocate(kWidth, kHeight, GL_RGBA32F_ARB);
        reader_.copyIntoTexture(*source_.swapBuffer.destination, 0);
    }
    void update() override { reader_.update(); }
    void draw() override {
        reader_.draw(0, 0);
        if (++frames_ < 2) return;
        shown_ = readWindowTopRowFirst();
        ofExit(0);
    }

private:
    WindowPicture& shown_;
    ofxFXObject source_, reader_;
    int frames_ = 0;
};

TEST(PassOnTheWindow, ATextureBufferFilledFromAFrameBufferShowsItsRowZeroOnTop) {
    ofSetupOpenGL(kWidth, kHeight, OF_WINDOW);
    WindowPicture shown;
    EXPECT_EQ(ofRunApp(std::make_shared<TextureBufferOnTheWindow>(shown)), 0);
    ASSERT_EQ(shown.size(), size_t(kWidth) * kHeight) << "no frame was drawn";
    for (int row = 0; row < kHeight; ++row) {
        for (int x = 0; x < kWidth; ++x) {
            const auto& p = shown[size_t(row) * kWidth + x];
            EXPECT_EQ(int(p[0]), x) << "column at window pixel (" << x << ", " << row << ")";
            EXPECT_EQ(int(p[1]), row) << "row at window pixel (" << x << ", " << row << ") from the top";
        }
    }
}

}  // namespace
