/*
 * Implements the media fixture helpers: paths into MEDIA_FIXTURE_DIR, a temporary folder made with
 * mkdtemp and removed with everything in it when the object goes, whole-file writes and reads, and
 * a byte generator that gives the same bytes on every run.
 */
#include "MediaFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string fixturePath(const std::string& name) { return std::string(MEDIA_FIXTURE_DIR) + "/" + name; }

ScratchFolder::ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vornelight-media-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then names the folder it made. On failure
    // the constructor throws, so folder_ is never left unset.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(folder_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string file = path(name);
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string ScratchFolder::copyPrefix(const std::string& name, const std::string& from, long count) const {
    const std::string bytes = readFile(from);
    // A negative count copies the whole file. substr also clamps a count past the end to the
    // file's length.
    return write(name, count < 0 ? bytes : bytes.substr(0, size_t(count)));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string pseudoRandomBytes(size_t count) {
    // A fixed seed makes the bytes the same on every run.
    std::mt19937 generator(20240611u);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = char(generator() & 0xff);
    return bytes;
}
