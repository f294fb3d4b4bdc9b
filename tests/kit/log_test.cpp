/*
 * Tests the logger's line format: the level name padded to seven characters in brackets, then
 * `module: ` when the module is non-empty, then the message and a newline. Notice and warning
 * lines go to stdout; error and fatal lines go to stderr. Further tests cover the verbose
 * threshold and the stream forms, which emit their line only when the statement ends.
 */
#include "ofLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct LineCase {
    ofLogLevel level;
    const char* module;
    const char* expected;
    bool toErrorStream;
};

// Shows a case as its level and module, or `(no module)` when the module is empty.
void PrintTo(const LineCase& line, std::ostream* out) {
    *out << '[' << ofGetLogLevelName(line.level) << "] " << (*line.module ? line.module : "(no module)");
}

class LogLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LogLineTest, WritesThePaddedLevelTheModuleAndTheMessageToItsStream) {
    const LineCase& c = GetParam();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ofLogLine(c.level, c.module, "the message");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.toErrorStream ? err : out, c.expected);
    // The other stream must stay empty, so each line goes to exactly one stream.
    EXPECT_EQ(c.toErrorStream ? out : err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogLineTest,
    testing::Values(LineCase{OF_LOG_NOTICE, "", "[notice ] the message\n", false},
                    LineCase{OF_LOG_WARNING, "ofFbo", "[warning] ofFbo: the message\n", false},
                    LineCase{OF_LOG_ERROR, "ofImage", "[ error ] ofImage: the message\n", true},
                    LineCase{OF_LOG_ERROR, "", "[ error ] the message\n", true},
                    LineCase{OF_LOG_FATAL_ERROR, "ofAppGLFWWindow", "[ fatal ] ofAppGLFWWindow: the message\n", true}),
    [](const testing::TestParamInfo<LineCase>& info) {
        std::string level = ofGetLogLevelName(info.param.level);
        // Spaces are removed from the padded name, so `" error "` gives `error_from_ofImage`.
        level.erase(std::remove(level.begin(), level.end(), ' '), level.end());
        const std::string module = info.param.module;
        return level + (module.empty() ? "_without_module" : "_from_" + module);
    });

TEST(LogTest, VerboseLinesAreBelowTheDefaultThreshold) {
    testing::internal::CaptureStdout();
    ofLogVerbose("module") << "hidden";
    // Verbose lines show only once the threshold is lowered. It is set back to notice so later
    // tests keep the default.
    ofSetLogLevel(OF_LOG_VERBOSE);
    ofLogVerbose("module") << "shown " << 3;
    ofSetLogLevel(OF_LOG_NOTICE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[verbose] module: shown 3\n");
}

TEST(LogTest, StreamFormsWriteOneLineWhenTheyEnd) {
    testing::internal::CaptureStderr();
    // The streamed parts join into one line written when the statement ends, before the next log
    // call writes its own line.
    ofLogError("ofShader") << "part one, " << "part two";
    ofLog(OF_LOG_ERROR, "Could not load shader from file x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ error ] ofShader: part one, part two\n[ error ] Could not load shader from file x\n");
}

}  // namespace
