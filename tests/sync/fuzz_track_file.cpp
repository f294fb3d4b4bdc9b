// Fuzzes the track file reader: each input becomes a track file that a
// fresh bank loads, then the track is sampled in and around its keys.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "TrackBank.h"
#include "TrackSampling.h"

namespace {

const char* const trackName = "Fuzz";

std::string& fuzzFolder() {
    static std::string folder;
    return folder;
}

std::string basePath() { return fuzzFolder() + "/sync"; }

std::string trackPath() { return basePath() + "_" + trackName + ".track"; }

void removeFuzzFiles() {
    std::remove(trackPath().c_str());
    std::remove(fuzzFolder().c_str());
}

bool writeInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(trackPath().c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

// Samples every key's row and its surroundings plus rows no file can hold.
double sampleAround(const Track* track) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double fixedRows[] = {nan, -infinity, infinity, -1e12, 1e12, -0.5, 0.0, 15.75};
    double sum = 0.0;
    for (double row : fixedRows) sum += sampleTrack(track, row);
    const int32_t sampledKeys = track->keyCount < 256 ? track->keyCount : 256;
    for (int32_t index = 0; index < sampledKeys; ++index) {
        const double row = track->keys[index].row;
        sum += sampleTrack(track, row) + sampleTrack(track, row + 0.5) + sampleTrack(track, row - 0.25);
        sum += findKeyAtOrBefore(track, track->keys[index].row);
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* temp = std::getenv("TMPDIR");
    std::string pattern = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/fuzz-track-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
        std::perror("fuzz_track_file: cannot make a temp folder");
        std::abort();
    }
    fuzzFolder() = pattern;
    std::atexit(removeFuzzFiles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!writeInput(data, size)) std::abort();
    TrackBank* bank = createTrackBank(basePath().c_str());
    if (bank == nullptr) std::abort();
    Track* track = getTrack(bank, trackName);
    if (track == nullptr || track->keyCount < 0 || (track->keyCount > 0) != (track->keys != nullptr)) std::abort();
    volatile double sink = sampleAround(track);
    (void)sink;
    releaseTrackBank(bank);
    return 0;
}
