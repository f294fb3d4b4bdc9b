// Fuzzes the track file reader: a fresh bank loads each input as a track
// file, then the track is sampled in and around its keys. The bank opens the
// input from memory through its own open function, so no file is written
// per input and the reads still go through the bank's read and close.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "TrackBank.h"
#include "TrackSampling.h"

namespace {

const char* const trackName = "Fuzz";

struct Input {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool opened = false;
};
Input currentInput;

// Opens the current input, whatever the path; the mode is the bank's "rb".
FILE* openCurrentInput(const char* /*path*/, const char* mode) {
    static uint8_t noBytes = 0;
    void* bytes = currentInput.size > 0 ? const_cast<uint8_t*>(currentInput.data) : &noBytes;
    FILE* file = fmemopen(bytes, currentInput.size, mode);
    currentInput.opened = file != nullptr;
    return file;
}

// Samples rows at and around keys, plus rows no file can hold.
double sampleAround(const Track* track) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double fixedRows[] = {nan, -infinity, infinity, -1e12, 1e12, -0.5, 0.0, 15.75};
    double sum = 0.0;
    for (double row : fixedRows) sum += sampleTrack(track, row);
    // The first and the last keys: where the search and the interpolation meet their ends.
    const int32_t endKeys = 16;
    for (int32_t index = 0; index < track->keyCount; ++index) {
        if (index == endKeys && track->keyCount > 2 * endKeys) index = track->keyCount - endKeys;
        const double row = track->keys[index].row;
        sum += sampleTrack(track, row) + sampleTrack(track, row + 0.5) + sampleTrack(track, row - 0.25);
        sum += findKeyAtOrBefore(track, track->keys[index].row);
    }
    return sum;
}

// What the file format says the input holds: its key count when the count
// is not negative and every key is complete, else no keys at all.
int32_t expectedKeyCount(const Input& input) {
    if (!input.opened || input.size < 4) return 0;
    const uint32_t bits = uint32_t(input.data[0]) | uint32_t(input.data[1]) << 8 | uint32_t(input.data[2]) << 16 |
                          uint32_t(input.data[3]) << 24;
    int32_t count;
    std::memcpy(&count, &bits, sizeof count);
    if (count < 0 || uint64_t(input.size) < 4 + 9 * uint64_t(count)) return 0;
    return count;
}

// The last key holds the file's last complete nine bytes, bit for bit.
bool lastKeyMatches(const Track* track, const Input& input) {
    if (track->keyCount == 0) return true;
    const uint8_t* bytes = input.data + 4 + 9 * size_t(track->keyCount - 1);
    const TrackKey& key = track->keys[track->keyCount - 1];
    int32_t row;
    float value;
    std::memcpy(&row, bytes, 4);  // the fuzzer runs on little-endian hosts
    std::memcpy(&value, bytes + 4, 4);
    return key.row == row && std::memcmp(&key.value, &value, 4) == 0 && key.kind == int8_t(bytes[8]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    currentInput = Input{data, size, false};
    TrackBank* bank = createTrackBank("./data/sync/sync");
    if (bank == nullptr) std::abort();
    bank->openFile = openCurrentInput;
    Track* track = getTrack(bank, trackName);
    if (track == nullptr || (track->keyCount > 0) != (track->keys != nullptr)) std::abort();
    if (track->keyCount != expectedKeyCount(currentInput) || !lastKeyMatches(track, currentInput)) std::abort();
    volatile double sink = sampleAround(track);
    (void)sink;
    releaseTrackBank(bank);
    return 0;
}
