// The sound backend is decided once per process, when the window is made, so
// every test here needs a process of its own (CTest runs each one alone).
#include "MediaFixtures.h"
#include "ofAppRunner.h"
#include "ofSoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

// The process environment, read in full by currentEnvironment.
extern char** environ;

namespace {

using Environment = std::map<std::string, std::string>;

Environment currentEnvironment() {
    Environment variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // An entry without '=' maps to an empty value. A repeated name keeps the value of its last
        // entry.
        variables[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    return variables;
}

// Gives an empty string when the file cannot be opened.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SoundBackendTest : public testing::Test {
protected:
    void SetUp() override {
        // A window that is already open means the backend was already chosen in this process, so
        // the test cannot observe that choice.
        if (ofGetWindowWidth() > 0) GTEST_SKIP() << "needs a process of its own";
    }
    // Shuts the sound system down after every test.
    void TearDown() override { ofSoundShutdown(); }

    // Opens the window, then loads and starts the fixture tone.
    static void openWindowAndPlay(ofSoundPlayer& player, Environment& afterWindow) {
        ofSetupOpenGL(64, 64, OF_WINDOW);
        // The snapshot is taken just after the window opens. Comparing it with a later one shows
        // any variable written while the GL threads run.
        afterWindow = currentEnvironment();
        ASSERT_TRUE(player.loadSound(fixturePath("tone.mp3")));
        player.play();
        EXPECT_TRUE(player.isPlaying());
    }
};

TEST_F(SoundBackendTest, IsChosenBeforeTheWindowAndTheEnvironmentStaysAsItWasThen) {
    // Both settings are cleared, so the choice is left to the code under test.
    unsetenv("ALSOFT_DRIVERS");
    unsetenv("ALSOFT_CONF");
    ofSoundPlayer player;
    Environment afterWindow;
    openWindowAndPlay(player, afterWindow);
    EXPECT_EQ(currentEnvironment(), afterWindow) << "nothing written once the GL threads run";

    // The sound system is shut down first. If ALSOFT_CONF was set, the file it names must still
    // say drivers=null after shutdown.
    ofSoundShutdown();
    const auto config = afterWindow.find("ALSOFT_CONF");
    if (config != afterWindow.end()) {
        EXPECT_NE(fileText(config->second).find("drivers=null"), std::string::npos)
            << "ALSOFT_CONF names " << config->second << ", which must still hold the settings";
    }
}

TEST_F(SoundBackendTest, TheUsersOwnOpenAlSettingWins) {
    // The user's own setting is in place before the window opens.
    setenv("ALSOFT_DRIVERS", "null", 1);
    const Environment before = currentEnvironment();
    ofSoundPlayer player;
    Environment afterWindow;
    openWindowAndPlay(player, afterWindow);
    // The environment must be exactly as the user left it, both right after the window opens and
    // at the end.
    EXPECT_EQ(afterWindow, before);
    EXPECT_EQ(currentEnvironment(), before);
}

}  // namespace
