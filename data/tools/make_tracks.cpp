// Turns the readable key script into the 28 binary track files.
// Usage: vornelight_make_tracks <script> <sync folder>
#include "track_script.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

// The file is read as raw bytes, so line endings reach the script parser unchanged. It returns
// false only when the file cannot be opened.
bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Any earlier file is truncated. The stream state after the write reports a failure to open the
// file as well as a failure to write it.
bool writeWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vornelight::data;
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <script> <sync folder>\n";
        return 2;
    }
    const std::string scriptPath = argv[1];
    std::string text;
    if (!readWholeFile(scriptPath, text)) {
        std::cerr << scriptPath << ": cannot read the key script\n";
        return 1;
    }
    ParseResult parsed = parseTrackScript(text);
    if (!parsed.ok) {
        std::cerr << scriptPath << ": " << parsed.error << "\n";
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    std::error_code ec;
    // A failure here is ignored on purpose: a folder that cannot be made shows up below as a
    // failed write of the first track file.
    std::filesystem::create_directories(folder, ec);
    // The parser returns one track for each known name, even a track without keys, so a successful
    // run writes the full set of files.
    for (const ScriptTrack& track : parsed.tracks) {
        if (track.keys.empty())
            std::cerr << scriptPath << ": warning: track \"" << track.name << "\" has no keys (samples as 0)\n";
        const std::filesystem::path path = folder / trackFileName(track.name);
        // The first failed write ends the run with exit code 1, and the tracks after it are not
        // written.
        if (!writeWholeFile(path, encodeTrack(track.keys))) {
            std::cerr << path.string() << ": cannot write the track file\n";
            return 1;
        }
    }
    return 0;
}
