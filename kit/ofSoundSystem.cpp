#include "ofSoundSystem.h"

#include "ofLog.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <glob.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

namespace {
const char* const logModule = "ofSoundPlayer";

ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
bool openFailed = false;
unsigned closeCount = 0;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool fileExists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

bool anyPathMatches(const std::string& pattern) {
    glob_t found{};
    const bool matched = glob(pattern.c_str(), 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return matched;
}

// A config file counts as the user's choice of backend only when it names one:
// Debian ships /etc/openal/alsoft.conf with every setting commented out.
bool configNamesDrivers(const std::string& path) {
    std::ifstream file(path);
    static const std::regex driversLine(R"(^\s*drivers\s*=)");
    std::string line;
    while (std::getline(file, line))
        if (std::regex_search(line, driversLine)) return true;
    return false;
}

bool userChoseBackend() {
    if (!environment("ALSOFT_DRIVERS").empty() || !environment("ALSOFT_CONF").empty()) return true;
    const std::string home = environment("HOME");
    std::string configHome = environment("XDG_CONFIG_HOME");
    if (configHome.empty() && !home.empty()) configHome = home + "/.config";
    const std::string candidates[] = {
        "/etc/openal/alsoft.conf", "/etc/xdg/alsoft.conf",
        home.empty() ? "" : home + "/.alsoftrc", configHome.empty() ? "" : configHome + "/alsoft.conf"};
    for (const std::string& path : candidates)
        if (fileExists(path) && configNamesDrivers(path)) return true;
    return false;
}

bool pulseServerReachable() {
    if (!environment("PULSE_SERVER").empty()) return true;
    std::string runtimeDir = environment("XDG_RUNTIME_DIR");
    if (runtimeDir.empty()) runtimeDir = "/run/user/" + std::to_string(getuid());
    return fileExists(runtimeDir + "/pulse/native");
}

// Looks for an output without calling OpenAL: a backend that fails to open
// leaves OpenAL no way to fall back to another one in this process.
bool soundOutputPresent() {
    return anyPathMatches("/dev/snd/pcmC*D*p") || fileExists("/dev/dsp") || pulseServerReachable();
}

// The no-output backend's settings in an anonymous in-memory file. Its
// descriptor stays open for the whole process (and is handed on with the
// environment to any child), so the name in ALSOFT_CONF never dangles and no
// file is left on disk. Empty when it cannot be made.
std::string writeNoOutputConfig() {
    const int fd = memfd_create("vornelight-alsoft.conf", 0);
    if (fd < 0) return "";
    const std::string config = "[general]\ndrivers=null\nperiod_size=256\n";
    if (write(fd, config.data(), config.size()) != ssize_t(config.size())) {
        ::close(fd);
        return "";
    }
    return "/proc/self/fd/" + std::to_string(fd);
}

// Points OpenAL at the no-output backend, which still plays in real time, with
// short mixing periods so that the playback position moves in ~6 ms steps.
void chooseNoOutputBackend() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    const std::string config = writeNoOutputConfig();
    if (config.empty())
        setenv("ALSOFT_DRIVERS", "null", 1);
    else
        setenv("ALSOFT_CONF", config.c_str(), 1);
}

bool backendChosen = false;
bool noOutputBackend = false;

bool openDeviceAndContext() {
    device = alcOpenDevice(nullptr);
    if (!device) {
        ofLogError(logModule) << "could not open a sound device; the music will not play";
        return false;
    }
    context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        ofLogError(logModule) << "could not create a sound context; the music will not play";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        return false;
    }
    return true;
}
}  // namespace

namespace ofSoundSystem {
void chooseBackend() {
    if (backendChosen) return;
    backendChosen = true;
    noOutputBackend = !userChoseBackend() && !soundOutputPresent();
    if (noOutputBackend) chooseNoOutputBackend();
}

bool ensureOpen() {
    if (device) return true;
    if (openFailed) return false;
    chooseBackend();
    if (!openDeviceAndContext()) {
        openFailed = true;
        return false;
    }
    if (noOutputBackend) ofLogNotice(logModule) << "no sound device found; the music plays without sound output";
    return true;
}

bool isOpen() { return device != nullptr; }

unsigned generation() { return closeCount; }

void close() {
    if (!device) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    ++closeCount;
}
}  // namespace ofSoundSystem
