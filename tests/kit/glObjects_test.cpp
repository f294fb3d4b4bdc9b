/*
 * Checks the GL wrapper objects the effect tests rely on, each test running in a live GL context
 * set up before its body. Covered are texture copies sharing one GL name by use count, frame
 * buffer size checks and float clear values, shader link and compile failures, uniforms set by
 * name, texture binding on an unloaded program, and data path resolution. Log output is captured
 * from the standard streams and compared line for line.
 */
#include "FloatPixels.h"
#include "GlContext.h"
#include "ofFbo.h"
#include "ofShader.h"
#include "ofTexture.h"
#include "ofUtils.h"

#include <gtest/gtest.h>

namespace {

class GlObjectTest : public testing::Test {
protected:
    void SetUp() override { requireGlContext(); }
};

// A copy shares the GL texture id and raises the use count to 2. The texture survives the copy's
// scope and is deleted only when the original goes too.
TEST_F(GlObjectTest, TextureCopiesShareOneGlTextureUntilTheLastOwnerGoes) {
    GLuint id = 0;
    {
        ofTexture original;
        original.allocate(2, 2, GL_RGBA8);
        id = original.getTextureData().textureID;
        {
            ofTexture copy = original;
            EXPECT_EQ(copy.getTextureData().textureID, id);
            EXPECT_EQ(original.useCount(), 2);
        }
        EXPECT_EQ(original.useCount(), 1);
        EXPECT_TRUE(glIsTexture(id));
    }
    EXPECT_FALSE(glIsTexture(id));
}

TEST_F(GlObjectTest, AFrameBufferBelowOnePixelIsLoggedAndStaysUnallocated) {
    // A zero width and a negative height are both refused with the same error line.
    for (auto size : {std::pair{0, 4}, std::pair{4, -1}}) {
        ofFbo fbo;
        testing::internal::CaptureStderr();
        fbo.allocate(size.first, size.second, GL_RGBA32F_ARB);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ error ] ofFbo: width and height have to be more than 0\n");
        EXPECT_FALSE(fbo.isAllocated());
    }
}

TEST_F(GlObjectTest, FloatFrameBuffersClearToValuesOutsideZeroToOne) {
    ofFbo fbo;
    fbo.allocate(3, 2, GL_RGBA32F_ARB);
    fbo.begin(true);
    // Values outside 0..1, including a negative alpha, survive clearing in a 32-bit float buffer.
    // Texel (2,1) is the last one.
    glClearColor(-2.f, 0.25f, 7.5f, -1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    fbo.end();
    const Rgba texel = texelAt(fbo.getTexture(), 2, 1);
    EXPECT_EQ(texel.r, -2.f);
    EXPECT_EQ(texel.g, 0.25f);
    EXPECT_EQ(texel.b, 7.5f);
    EXPECT_EQ(texel.a, -1.f);
}

TEST_F(GlObjectTest, LinkingWithoutAStageFailsWithALogLine) {
    ofShader shader;
    testing::internal::CaptureStderr();
    // With no stage attached, linking returns false and logs an error.
    EXPECT_FALSE(shader.linkProgram());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[ error ] ofShader: linkProgram()"), std::string::npos);
    EXPECT_FALSE(shader.isLoaded());
}

// A stage that fails to compile is logged, yet linking still succeeds and the program counts as
// loaded. It exposes no uniforms, so `x` has location −1.
TEST_F(GlObjectTest, AProgramThatFailedToCompileCountsAsLoadedWithNoUniforms) {
    ofShader shader;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(shader.setupShaderFromSource(GL_FRAGMENT_SHADER, "uniform float x; void main() { oops }"));
    EXPECT_TRUE(shader.linkProgram());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("GL_FRAGMENT_SHADER failed to compile"), std::string::npos) << log;
    EXPECT_TRUE(shader.isLoaded());
    EXPECT_EQ(shader.getUniformLocation("x"), -1);
}

TEST_F(GlObjectTest, UniformsAreSetByNameAndUnusedNamesAreSkippedSilently) {
    ofShader shader;
    shader.setupShaderFromSource(GL_FRAGMENT_SHADER,
                                 "uniform float used; uniform float unused; uniform int count; uniform vec2 size;\n"
                                 "void main() { gl_FragColor = vec4(used, float(count), size); }\n");
    ASSERT_TRUE(shader.linkProgram());
    // The compiler drops `unused`. Setting it, or a name that does not exist at all, must print
    // nothing and leave no GL error.
    EXPECT_EQ(shader.getUniformLocation("unused"), -1) << "dropped by the compiler";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    shader.begin();
    shader.setUniformFloat("used", 0.75f);
    shader.setUniformFloat("unused", 1.f);
    shader.setUniformFloat("missing", 1.f);
    shader.setUniformInt("count", -3);
    shader.setUniformVec2("size", 1280.f, 720.f);
    shader.end();
    EXPECT_EQ(testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The values are read back from the program to prove they were stored.
    float used = 0, size[2] = {0, 0};
    int count = 0;
    glGetUniformfv(shader.getProgram(), shader.getUniformLocation("used"), &used);
    glGetUniformiv(shader.getProgram(), shader.getUniformLocation("count"), &count);
    glGetUniformfv(shader.getProgram(), shader.getUniformLocation("size"), size);
    EXPECT_EQ(used, 0.75f);
    EXPECT_EQ(count, -3);
    EXPECT_EQ(size[0], 1280.f);
    EXPECT_EQ(size[1], 720.f);
}

TEST_F(GlObjectTest, BindTextureUniformDoesNothingOnAProgramThatIsNotLoaded) {
    ofTexture texture;
    texture.allocate(1, 1, GL_RGBA8);
    // Unit 2 is cleared first so that any binding would show, and unit 0 is made active again
    // afterwards.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    ofShader never;
    never.bindTextureUniform("tex0", texture, 2);
    GLint bound = -1;
    glActiveTexture(GL_TEXTURE2);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(bound, 0);
}

// Absolute paths pass through unchanged. Relative ones are joined to the data root with `..`
// collapsed, and the root ends in `/data/`.
TEST(DataPathTest, RelativeNamesResolveBesideTheExecutableAndAbsoluteOnesStay) {
    EXPECT_EQ(ofToDataPath("/tmp/x.png"), "/tmp/x.png");
    const std::string root = ofGetDataPathRoot();
    EXPECT_EQ(ofToDataPath("noise.png"), root + "noise.png");
    EXPECT_EQ(ofToDataPath("sync/../sub.png"), root + "sub.png");
    EXPECT_EQ(root.substr(root.size() - 6), "/data/");
}

}  // namespace
