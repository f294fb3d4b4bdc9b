#include "PassFixture.h"

#include "ofGraphics.h"

#include <filesystem>
#include <fstream>

namespace {

using ShaderBuildingTest = PassTest;

// Builds a pass from a text that may not compile; the compiler's complaints are kept off the output.
void allocateQuietly(ofxFXObject& pass, const std::string& text, int w = 4, int h = 4) {
    pass.fragmentSource = text;
    testing::internal::CaptureStderr();
    pass.allocate(w, h, GL_RGBA32F_ARB);
    testing::internal::GetCapturedStderr();
}

struct NamesCase {
    const char* text;
    int textureBuffers;
};

class TextureNameTest : public PassTest, public testing::WithParamInterface<NamesCase> {};

TEST_P(TextureNameTest, TheUnbrokenRunOfNamesSetsTheNumberOfTextureBuffers) {
    ofxFXObject pass;
    allocateQuietly(pass, GetParam().text);
    EXPECT_EQ(pass.textureCount, GetParam().textureBuffers);
    EXPECT_EQ(pass.textureBuffers == nullptr, GetParam().textureBuffers == 0);
    for (int i = 0; i < pass.textureCount; ++i) {
        EXPECT_EQ(pass.textureBuffers[i].getWidth(), 4.f);
        EXPECT_TRUE(allTexelsAre(pass.textureBuffers[i].getTexture(), Rgba{0, 0, 0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextureNameTest,
                         testing::Values(NamesCase{"", 0}, NamesCase{"tex0 tex1 tex3", 2}, NamesCase{"tex1", 0},
                                         NamesCase{"tex1 backbuffer", 1}, NamesCase{"backbuffer tex0", 1},
                                         NamesCase{"backbuffer", 1}, NamesCase{"// uses tex0 here", 1},
                                         NamesCase{"float mytex0value;", 1}, NamesCase{"Tex0 TEX0", 0},
                                         NamesCase{"tex0 tex1 tex2 tex3 tex4 tex5 tex6 tex7 tex8 tex9", 10},
                                         NamesCase{"tex9 tex8 tex7 tex6 tex5 tex4 tex3 tex2 tex1 tex0 tex10", 10}));

// Paints texture buffer 0 so that a rebuild that keeps it can be told apart.
void paintFirstTextureBuffer(ofxFXObject& pass) {
    pass.textureBuffers[0].begin(true);
    clearToColor(0, 255, 0, 255);
    pass.textureBuffers[0].end();
}

TEST_F(ShaderBuildingTest, TextureBuffersAreKeptUnlessTheirNumberOrThePassSizeChanges) {
    const char* text = "uniform sampler2D tex0; void main() { gl_FragColor = texture2D(tex0, vec2(0.5)); }";
    ofxFXObject pass;
    allocateQuietly(pass, text);
    paintFirstTextureBuffer(pass);
    const Rgba painted{0, 1, 0, 1};

    ofFbo* before = pass.textureBuffers;
    EXPECT_TRUE(pass.compileShader());
    EXPECT_EQ(pass.textureBuffers, before);
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), painted)) << "same count and size";

    pass.allocate(4, 4, GL_RGBA);
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), painted)) << "only the format changed";

    pass.allocate(6, 2);
    EXPECT_EQ(pass.textureBuffers[0].getWidth(), 6.f);
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), Rgba{0, 0, 0, 0})) << "a new size";
}

TEST_F(ShaderBuildingTest, AnEmptyFragmentTextStillBuildsAFragmentStageAndIsLogged) {
    ofxFXObject pass;
    pass.fragmentSource = "";
    testing::internal::CaptureStderr();
    pass.allocate(4, 4);
    const bool built = pass.compileShader();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(built);
    EXPECT_TRUE(pass.shader.isLoaded());
    EXPECT_NE(log.find("[ error ] ofShader: "), std::string::npos) << log;
    EXPECT_EQ(pass.shader.getUniformLocation("anything"), -1);
}

const char* const redShader = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
const char* const greenShader = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
const char* const passThroughVertex = "void main() { gl_Position = ftransform(); }\n";

TEST_F(ShaderBuildingTest, SetShaderCodeWithTheCurrentTextsBuildsNothing) {
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    const GLuint program = pass.shader.getProgram();
    EXPECT_FALSE(pass.setShaderCode(redShader, ""));
    EXPECT_EQ(pass.shader.getProgram(), program);
}

TEST_F(ShaderBuildingTest, SetShaderCodeAdoptsOnlyTheTextsThatAreNotEmpty) {
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    EXPECT_TRUE(pass.setShaderCode("", passThroughVertex));
    EXPECT_EQ(pass.fragmentSource, redShader);
    EXPECT_EQ(pass.vertexSource, passThroughVertex);
    EXPECT_EQ(pass.shader.stageSource(GL_VERTEX_SHADER), passThroughVertex);
    EXPECT_EQ(pass.shader.stageSource(GL_FRAGMENT_SHADER), redShader);

    EXPECT_TRUE(pass.setShaderCode(greenShader, ""));
    EXPECT_EQ(pass.fragmentSource, greenShader);
    EXPECT_EQ(pass.vertexSource, passThroughVertex);
    pass.begin();
    pass.end();
    EXPECT_TRUE(allTexelsAre(pass.getTexture(), Rgba{0, 1, 0, 1}));
}

TEST_F(ShaderBuildingTest, SetShaderCodeWithBothTextsEmptyChangesNothing) {
    ofxFXObject built;
    built.fragmentSource = redShader;
    built.allocate(4, 4);
    const GLuint program = built.shader.getProgram();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(built.setShaderCode("", ""));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(built.fragmentSource, redShader);
    EXPECT_EQ(built.shader.getProgram(), program);

    ofxFXObject empty;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(empty.setShaderCode("", ""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "returns at once, without a trial";
}

class ShaderFileTest : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("vornelight-shaders-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& file, const std::string& text) {
        std::ofstream(folder_ / file) << text;
        return (folder_ / file).string();
    }
    std::string base(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_F(ShaderFileTest, LoadFromFileWithOnlyAFragmentFileKeepsTheVertexText) {
    write("only.frag", greenShader);
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.vertexSource = passThroughVertex;
    pass.allocate(4, 4);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pass.loadFromFile(base("only")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pass.fragmentSource, greenShader);
    EXPECT_EQ(pass.vertexSource, passThroughVertex);
    EXPECT_EQ(pass.shaderFile, base("only"));
}

TEST_F(ShaderFileTest, LoadFromFileResolvesIncludesInTheShaderFolder) {
    write("colour.glsl", "vec4 colour() { return vec4(0.0, 0.0, 1.0, 1.0); }\n");
    write("main.frag", "#pragma include \"colour.glsl\"\nvoid main() { gl_FragColor = colour(); }\n");
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(pass.loadFromFile(base("main")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pass.fragmentSource.find("#pragma"), std::string::npos);
    pass.begin();
    pass.end();
    EXPECT_TRUE(allTexelsAre(pass.getTexture(), Rgba{0, 0, 1, 1}));
}

TEST_F(ShaderFileTest, LoadFromFileWithNeitherFileLogsAndChangesNothing) {
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pass.loadFromFile(base("missing")));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[ error ] Could not load shader from file " + base("missing") + "\n"), std::string::npos)
        << log;
    EXPECT_EQ(pass.fragmentSource, redShader);
    EXPECT_EQ(pass.shaderFile, "");
}

TEST_F(ShaderFileTest, ReloadAndLoadOfTheSameTextsBuildNothing) {
    write("a.frag", greenShader);
    write("b.frag", greenShader);
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pass.reload()) << "nothing loaded from files yet";
    EXPECT_TRUE(pass.loadFromFile(base("a")));
    const GLuint program = pass.shader.getProgram();
    EXPECT_FALSE(pass.reload());
    EXPECT_FALSE(pass.loadFromFile(base("b")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pass.shaderFile, base("a"));
    EXPECT_EQ(pass.shader.getProgram(), program);
}

TEST_F(ShaderFileTest, LoadForRendererTakesTheFixedFunctionName) {
    write("fixed.frag", greenShader);
    write("programmable.frag", redShader);
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pass.loadForRenderer(base("fixed"), "", base("programmable")));
    EXPECT_EQ(pass.fragmentSource, redShader);
    EXPECT_TRUE(pass.loadForRenderer("", base("fixed"), base("programmable")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pass.fragmentSource, greenShader);
}

}  // namespace
