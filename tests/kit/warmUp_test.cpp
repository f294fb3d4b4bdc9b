/*
 * Checks that the shader warm-ups put back every piece of GL state they change, and that a warm-up
 * in a second window's context leaves the application's own framebuffer alone. warmUpRelevantState
 * reads bindings, blend settings, matrix mode, viewport and texture unit 0's state into one vector
 * of doubles, so two snapshots compare with one equality. The first test sets values that differ
 * from the defaults, takes a snapshot, runs each warm-up in turn and compares. It then resets that
 * state by hand for later tests in the same context.
 */
#include "FloatPixels.h"
#include "GlContext.h"
#include "ShaderWarmUp.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "ofShader.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The GL state the warm-ups change on their way, read back as numbers.
std::vector<double> warmUpRelevantState() {
    // Integer, boolean and float readings all go into doubles so that a single vector holds every
    // value in a fixed order.
    std::vector<double> state;
    auto integer = [&state](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        state.push_back(value);
    };
    for (GLenum name : {GL_CURRENT_PROGRAM, GL_FRAMEBUFFER_BINDING, GL_RENDERBUFFER_BINDING, GL_ACTIVE_TEXTURE,
                        GL_MATRIX_MODE, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA, GL_BLEND_SRC_RGB,
                        GL_BLEND_SRC_ALPHA, GL_BLEND_DST_RGB, GL_BLEND_DST_ALPHA})
        integer(name);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    state.insert(state.end(), viewport.begin(), viewport.end());
    state.push_back(glIsEnabled(GL_BLEND));

    // Texture binding, enable, environment mode and current texture coordinates belong to one
    // unit. The active unit is saved here, unit 0 is read, and the saved unit is put back at the
    // end, so taking a snapshot changes nothing that the next snapshot sees.
    GLint activeUnit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
    glActiveTexture(GL_TEXTURE0);
    integer(GL_TEXTURE_BINDING_2D);
    state.push_back(glIsEnabled(GL_TEXTURE_2D));
    GLint environment = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    state.push_back(environment);
    std::array<GLfloat, 4> coordinates{};
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinates.data());
    state.insert(state.end(), coordinates.begin(), coordinates.end());
    glActiveTexture(GLenum(activeUnit));
    return state;
}

class WarmUpTest : public testing::Test {
protected:
    void SetUp() override { requireGlContext(); }
};

TEST_F(WarmUpTest, BothWarmUpsPutBackEveryGlStateTheyTouch) {
    ofFbo target;
    // A bound float framebuffer and a renderbuffer give both bindings a nonzero name.
    target.allocate(2, 2, GL_RGBA32F_ARB);
    ofTexture texture;
    texture.allocate(1, 1, GL_RGBA8);
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    ofShader program;
    program.setupShaderFromSource(GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0); }\n");
    ASSERT_TRUE(program.linkProgram());

    // Nothing of this is the default, so a warm-up that resets instead of restoring shows.
    glBindFramebuffer(GL_FRAMEBUFFER, target.getId());
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glUseProgram(program.getProgram());
    glViewport(1, 0, 1, 2);
    glEnable(GL_BLEND);
    // The RGB and alpha equations differ, and so do the four blend factors, so a warm-up that
    // restores one value for both halves shows up.
    glBlendEquationSeparate(GL_FUNC_SUBTRACT, GL_MAX);
    glBlendFuncSeparate(GL_ONE, GL_DST_COLOR, GL_ZERO, GL_SRC_ALPHA);
    glMatrixMode(GL_TEXTURE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.getTextureData().textureID);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glTexCoord4f(0.25f, 0.5f, 0.75f, 2.f);
    // Unit 0's texture state is set up, but unit 3 is left active, so a warm-up that restores unit
    // 0 yet leaves it active changes GL_ACTIVE_TEXTURE.
    glActiveTexture(GL_TEXTURE3);
    const std::vector<double> before = warmUpRelevantState();

    releaseWarmUpTarget();  // so that the first warm-up makes its target anew, under this state
    warmUpProgram(program.getProgram());
    EXPECT_EQ(warmUpRelevantState(), before) << "warm-up of a program";
    warmUpWindowDraw();
    EXPECT_EQ(warmUpRelevantState(), before) << "warm-up of the window draw";

    // Puts the defaults back for the tests that share this context. The renderbuffer is the only
    // object made with raw GL, so only it is deleted by hand.
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_BLEND);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &renderbuffer);
}

TEST_F(WarmUpTest, AWindowOpenedAfterTheFirstClosedWarmsUpIntoNothingOfItsOwn) {
    // Replaces the context with a fresh one, in which the object names of the closed context can
    // come back.
    ofCloseWindow();
    ofSetupOpenGL(64, 64, OF_WINDOW);
    // The new context hands out the same small names again; the buffer made
    // here is likely to get the name the last context's warm-up target had.
    ofFbo mine;
    mine.allocate(3, 3, GL_RGBA32F_ARB);
    mine.begin(true);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    mine.end();
    ofShader red;
    red.setupShaderFromSource(GL_FRAGMENT_SHADER, "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n");
    ASSERT_TRUE(red.linkProgram());  // warms the program up
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Each of the 3x3 texels must still be the blue cleared into mine. Red in any texel
            // means the warm-up drew into a name kept from the closed context, which now belongs
            // to this buffer.
            const Rgba texel = texelAt(mine.getTexture(), x, y);
            EXPECT_EQ(texel.r, 0.f) << x << "," << y;
            EXPECT_EQ(texel.b, 1.f) << x << "," << y;
        }
}

}  // namespace
