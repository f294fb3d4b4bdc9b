#pragma once
// Files for the media tests: the encoded fixtures of the build tree, and
// broken files written into a fresh temporary folder.
#include <string>

std::string fixturePath(const std::string& name);

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    // Writes bytes as the named file and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Writes the first count bytes of another file (all of it when count is negative).
    std::string copyPrefix(const std::string& name, const std::string& from, long count) const;

private:
    std::string folder_;
};

std::string readFile(const std::string& path);
// Bytes that no decoder takes for its format, the same on every run.
std::string pseudoRandomBytes(size_t count);
