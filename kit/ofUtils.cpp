/*
 * Resolves names into the data folder beside the executable and keeps a steady elapsed-time clock.
 */
#include "ofUtils.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {
using Clock = std::chrono::steady_clock;
// Set at static initialisation until ofResetElapsedTimeCounter moves it.
Clock::time_point timeOrigin = Clock::now();

fs::path executableFolder() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // When the executable link cannot be read, the current directory stands in.
    if (error) return fs::current_path(error);
    return exe.parent_path();
}
}  // namespace

std::string ofGetDataPathRoot() {
    // Computed once, on the first call.
    static const std::string root = (executableFolder() / "data").string() + "/";
    return root;
}

std::string ofToDataPath(const std::string& path) {
    if (fs::path(path).is_absolute()) return path;
    // lexically_normal collapses dots: "shaders/../a.mp3" becomes "<root>a.mp3".
    return (fs::path(ofGetDataPathRoot()) / path).lexically_normal().string();
}

float elapsedSeconds() {
    return std::chrono::duration<float>(Clock::now() - timeOrigin).count();
}

void ofResetElapsedTimeCounter() { timeOrigin = Clock::now(); }

std::string toText(int value) { return std::to_string(value); }
