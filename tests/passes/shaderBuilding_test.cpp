/*
 * Checks how ofxFXObject builds its shader and its texture buffers. It covers which tex names in
 * the fragment text set the buffer count, and when a rebuild keeps those buffers. It also covers
 * how setShaderCode, loadFromFile, reload and loadForRenderer adopt new texts only when they
 * differ from the current ones and build. Texts that fail are expected to leave a built pass as it
 * was; BuiltPass::isUnchanged checks this through its texts, program, buffer pointer and painted
 * texels, then renders once. File tests write shaders into a temporary folder made for each test
 * and pass a base path without extension, from which the pass finds the .frag file.
 */
#include "PassFixture.h"

#include "ofGraphics.h"

#include <filesystem>
#include <fstream>

namespace {

using ShaderBuildingTest = PassTest;

// Builds a pass from a text that may not compile; the compiler's complaints are kept off the output.
void allocateQuietly(ofxFXObject& pass, const std::string& text, int w = 4, int h = 4) {
    pass.fragmentSource = text;
    // Capture must start before allocate, because allocate compiles the text and a failing compile
    // writes to stderr; the captured text is fetched only to end the capture and is then dropped.
    testing::internal::CaptureStderr();
    pass.allocate(w, h, GL_RGBA32F_ARB);
    testing::internal::GetCapturedStderr();
}

// One row of the texture-name table: name becomes the test-name suffix, text is the whole fragment
// text, and textureBuffers is the count the pass must end with.
struct NamesCase {
    const char* name;
    const char* text;
    int textureBuffers;
};

// Lets gtest show a failing case by its shader text instead of the raw bytes of the struct.
void PrintTo(const NamesCase& names, std::ostream* out) { *out << '"' << names.text << '"'; }

class TextureNameTest : public PassTest, public testing::WithParamInterface<NamesCase> {};

TEST_P(TextureNameTest, TheUnbrokenRunOfNamesSetsTheNumberOfTextureBuffers) {
    ofxFXObject pass;
    allocateQuietly(pass, GetParam().text);
    EXPECT_EQ(pass.textureCount, GetParam().textureBuffers);
    // A count of zero must come with no buffer array at all, and any other count with one.
    EXPECT_EQ(pass.textureBuffers == nullptr, GetParam().textureBuffers == 0);
    for (int i = 0; i < pass.textureCount; ++i) {
        // Each buffer takes the pass size, 4 here, and starts as transparent black.
        EXPECT_EQ(pass.textureBuffers[i].getWidth(), 4.f);
        EXPECT_TRUE(allTexelsAre(pass.textureBuffers[i].getTexture(), Rgba{0, 0, 0, 0}));
    }
}

// The count is the length of the unbroken run tex0, tex1, and so on: "tex0 tex1 tex3" gives 2 and
// "tex1" alone gives 0. The word backbuffer lifts a count of 0 to 1. Names match case-sensitively,
// but they also match inside comments and identifiers. The count stops at ten even when tex10
// appears.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextureNameTest,
    testing::Values(NamesCase{"empty_text", "", 0},
                    NamesCase{"tex3_without_tex2", "tex0 tex1 tex3", 2},
                    NamesCase{"tex1_without_tex0", "tex1", 0},
                    NamesCase{"tex1_without_tex0_and_backbuffer", "tex1 backbuffer", 1},
                    NamesCase{"backbuffer_and_tex0", "backbuffer tex0", 1},
                    NamesCase{"backbuffer_alone", "backbuffer", 1},
                    NamesCase{"tex0_in_a_comment", "// uses tex0 here", 1},
                    NamesCase{"tex0_inside_an_identifier", "float mytex0value;", 1},
                    NamesCase{"capital_letters", "Tex0 TEX0", 0},
                    NamesCase{"all_ten", "tex0 tex1 tex2 tex3 tex4 tex5 tex6 tex7 tex8 tex9", 10},
                    NamesCase{"ten_at_most", "tex9 tex8 tex7 tex6 tex5 tex4 tex3 tex2 tex1 tex0 tex10", 10}),
    [](const testing::TestParamInfo<NamesCase>& info) { return std::string(info.param.name); });

// Paints texture buffer 0 so that a rebuild that keeps it can be told apart.
void paintFirstTextureBuffer(ofxFXObject& pass) {
    // Opaque green differs from the transparent black of a fresh buffer, so any reallocation or
    // clear shows up in later reads.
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
    // A rebuild from the same text keeps one buffer at 4x4, so the same array and its picture are
    // expected to survive.
    EXPECT_TRUE(pass.compileShader());
    EXPECT_EQ(pass.textureBuffers, before);
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), painted)) << "same count and size";

    // Only the format differs from the first allocate, and the buffers are still expected to keep
    // the picture.
    pass.allocate(4, 4, GL_RGBA);
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), painted)) << "only the format changed";

    // A 6x2 size forces new buffers, which come back transparent black at the new width.
    pass.allocate(6, 2);
    EXPECT_EQ(pass.textureBuffers[0].getWidth(), 6.f);
    EXPECT_TRUE(allTexelsAre(pass.textureBuffers[0].getTexture(), Rgba{0, 0, 0, 0})) << "a new size";
}

TEST_F(ShaderBuildingTest, AnEmptyFragmentTextStillBuildsAFragmentStageAndIsLogged) {
    ofxFXObject pass;
    pass.fragmentSource = "";
    testing::internal::CaptureStderr();
    pass.allocate(4, 4);
    // compileShader is expected to report success even though the driver logs an error for the
    // empty text; the loaded shader then exposes no uniforms.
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
// Red like redShader, but the zero-weighted sample names tex0, so the pass gets one texture buffer
// while its output stays red.
const char* const redWithTextureShader =
    "uniform sampler2D tex0;\n"
    "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0) + 0.0 * texture2D(tex0, vec2(0.5)); }\n";

TEST_F(ShaderBuildingTest, SetShaderCodeWithTheCurrentTextsBuildsNothing) {
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    const GLuint program = pass.shader.getProgram();
    // Texts equal to the current ones return false and keep the same program object, so no build
    // took place.
    EXPECT_FALSE(pass.setShaderCode(redShader, ""));
    EXPECT_EQ(pass.shader.getProgram(), program);
}

TEST_F(ShaderBuildingTest, SetShaderCodeAdoptsOnlyTheTextsThatAreNotEmpty) {
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    // An empty fragment argument keeps the current fragment text while the vertex text is adopted;
    // both stages of the new program carry the expected texts.
    EXPECT_TRUE(pass.setShaderCode("", passThroughVertex));
    EXPECT_EQ(pass.fragmentSource, redShader);
    EXPECT_EQ(pass.vertexSource, passThroughVertex);
    EXPECT_EQ(pass.shader.stageSource(GL_VERTEX_SHADER), passThroughVertex);
    EXPECT_EQ(pass.shader.stageSource(GL_FRAGMENT_SHADER), redShader);

    EXPECT_TRUE(pass.setShaderCode(greenShader, ""));
    EXPECT_EQ(pass.fragmentSource, greenShader);
    EXPECT_EQ(pass.vertexSource, passThroughVertex);
    // One use of the pass must draw the newly adopted green into the buffer that getTexture
    // returns.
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
    // A pass that was never allocated also returns false, and the empty capture shows that no
    // build was tried.
    EXPECT_FALSE(empty.setShaderCode("", ""));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "returns at once, without a trial";
}

// A red pass with one texture buffer (its text names tex0), painted green, so
// that a rebuild would show in the program, the texts and the buffer.
struct BuiltPass {
    ofxFXObject pass;
    // Snapshots taken right after the build, for isUnchanged to compare against.
    GLuint program = 0;
    ofFbo* buffers = nullptr;

    BuiltPass() {
        pass.fragmentSource = redWithTextureShader;
        pass.vertexSource = passThroughVertex;
        pass.allocate(4, 4, GL_RGBA32F_ARB);
        // Painting after allocate marks buffer 0, so any reallocation or clear during a failed
        // rebuild would show.
        paintFirstTextureBuffer(pass);
        program = pass.shader.getProgram();
        buffers = pass.textureBuffers;
    }

    ::testing::AssertionResult isUnchanged() {
        if (pass.fragmentSource != redWithTextureShader || pass.vertexSource != passThroughVertex)
            return ::testing::AssertionFailure() << "the texts changed";
        if (pass.shader.getProgram() != program || !pass.shader.isLinked())
            return ::testing::AssertionFailure() << "the program changed";
        if (pass.textureBuffers != buffers || pass.textureCount != 1)
            return ::testing::AssertionFailure() << "the texture buffers changed";
        if (!allTexelsAre(pass.textureBuffers[0].getTexture(), Rgba{0, 1, 0, 1}))
            return ::testing::AssertionFailure() << "the texture buffer lost its picture";
        // A last render must still come out red, which shows that the kept program is the one
        // drawn with.
        pass.begin();
        pass.end();
        return allTexelsAre(pass.getTexture(), Rgba{1, 0, 0, 1});
    }
};

// A pair of texts that must fail to build; an empty text means that stage keeps its current text,
// as with setShaderCode.
struct BrokenTexts {
    const char* name;
    const char* fragment;
    const char* vertex;
};

void PrintTo(const BrokenTexts& broken, std::ostream* out) { *out << broken.name; }

const BrokenTexts brokenTexts[] = {
    {"fragment_does_not_compile", "void main() { gl_FragColor = oops; }\n", ""},
    {"vertex_does_not_compile", "", "void main() { gl_Position = oops; }\n"},
    {"both_do_not_compile", "void main() { oops }\n", "void main() { oops }\n"},
    // Each stage compiles alone; the fragment stage reads what no vertex stage writes.
    {"stages_do_not_link", "varying vec4 shade;\nvoid main() { gl_FragColor = shade; }\n",
     "varying vec3 other;\nvoid main() { gl_Position = ftransform(); other = vec3(1.0); }\n"},
};

class BrokenTextTest : public PassTest, public testing::WithParamInterface<BrokenTexts> {};

TEST_P(BrokenTextTest, SetShaderCodeReportsFailureAndThePassKeepsTextsProgramAndBuffers) {
    BuiltPass built;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(built.pass.setShaderCode(GetParam().fragment, GetParam().vertex));
    const std::string log = testing::internal::GetCapturedStderr();
    // The driver's message is expected under the ofShader error prefix.
    EXPECT_NE(log.find("[ error ] ofShader: "), std::string::npos) << "the driver's report is logged";
    EXPECT_TRUE(built.isUnchanged());
}

INSTANTIATE_TEST_SUITE_P(Texts, BrokenTextTest, testing::ValuesIn(brokenTexts),
                         [](const testing::TestParamInfo<BrokenTexts>& info) { return std::string(info.param.name); });

class ShaderFileTest : public PassTest {
protected:
    void SetUp() override {
        PassTest::SetUp();
        // The folder name joins the process id and the test name, so runs and tests never share
        // files; TearDown removes the folder with all that was written into it.
        folder_ = std::filesystem::temp_directory_path() /
                  ("vornelight-shaders-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string write(const std::string& file, const std::string& text) {
        // The ofstream temporary is flushed and closed at the end of this statement, before any
        // load reads the file.
        std::ofstream(folder_ / file) << text;
        return (folder_ / file).string();
    }
    // The path without an extension, as the load methods take it.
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
    // Only only.frag exists, so the fragment text changes, the vertex text set earlier stays, and
    // the base path is kept in shaderFile.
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
    // A failed load must not record the path.
    EXPECT_EQ(pass.shaderFile, "");
}

TEST_F(ShaderFileTest, ReloadAndLoadOfTheSameTextsBuildNothing) {
    write("a.frag", greenShader);
    write("b.frag", greenShader);
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4);
    testing::internal::CaptureStderr();
    // There is no file to reread before any loadFromFile succeeds.
    EXPECT_FALSE(pass.reload()) << "nothing loaded from files yet";
    EXPECT_TRUE(pass.loadFromFile(base("a")));
    const GLuint program = pass.shader.getProgram();
    // a.frag has not changed, and b.frag holds the same green text, so both calls return false, no
    // build happens, and shaderFile still names a.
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
    // The second argument is the one read here: left empty, the call fails and the pass keeps red;
    // given fixed, the call adopts its green. The red of programmable.frag is never taken.
    EXPECT_FALSE(pass.loadForRenderer(base("fixed"), "", base("programmable")));
    EXPECT_EQ(pass.fragmentSource, redShader);
    EXPECT_TRUE(pass.loadForRenderer("", base("fixed"), base("programmable")));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pass.fragmentSource, greenShader);
}

TEST_F(ShaderFileTest, FilesThatDoNotBuildAreNotAdoptedByLoadReloadOrLoadForRenderer) {
    write("broken.frag", "void main() { gl_FragColor = oops; }\n");
    BuiltPass built;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(built.pass.loadFromFile(base("broken")));
    EXPECT_FALSE(built.pass.loadForRenderer("", base("broken"), ""));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(built.pass.shaderFile, "");
    EXPECT_TRUE(built.isUnchanged());
}

TEST_F(ShaderFileTest, ReloadOfAFileThatBrokeKeepsTheLastGoodShader) {
    write("edited.frag", greenShader);
    ofxFXObject pass;
    pass.fragmentSource = redShader;
    pass.allocate(4, 4, GL_RGBA32F_ARB);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(pass.loadFromFile(base("edited")));
    const GLuint program = pass.shader.getProgram();
    // The missing ';' makes the reload fail; the green text, the program and shaderFile stay, and
    // rendering still gives green.
    write("edited.frag", "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0) }\n");  // no ';'
    EXPECT_FALSE(pass.reload());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(pass.fragmentSource, greenShader);
    EXPECT_EQ(pass.shaderFile, base("edited"));
    EXPECT_EQ(pass.shader.getProgram(), program);
    pass.begin();
    pass.end();
    EXPECT_TRUE(allTexelsAre(pass.getTexture(), Rgba{0, 1, 0, 1}));
}

}  // namespace
