/*
 * Decodes an MP3 file into memory through mpg123. A handle is opened with output fixed to signed
 * 16-bit, the stream's format is checked, and then every sample is read into a DecodedSound. A
 * failure at any step leaves the result empty.
 */
#include "ofMp3Decoder.h"

#include <mpg123.h>

#include <memory>

namespace {
struct HandleCloser {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
using Mpg123Handle = std::unique_ptr<mpg123_handle, HandleCloser>;

void initialiseLibraryOnce() {
    // A function-local static is initialised only once, even with several threads, so mpg123_init
    // runs a single time.
    static const bool initialised = (mpg123_init(), true);
    (void)initialised;
}

// Quiet, and 16-bit output at whatever rate and channel count the file has.
Mpg123Handle openHandle(const std::string& path) {
    initialiseLibraryOnce();
    Mpg123Handle handle(mpg123_new(nullptr, nullptr));
    if (!handle) return nullptr;
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clearing every format and then allowing each supported rate, mono or stereo, only as signed
    // 16-bit fixes the sample type while leaving the file's own rate in place.
    mpg123_format_none(handle.get());
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(handle.get(), path.c_str()) != MPG123_OK) return nullptr;
    return handle;
}

bool readFormat(mpg123_handle* handle, DecodedSound& out) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (encoding != MPG123_ENC_SIGNED_16 || (channels != 1 && channels != 2) || rate <= 0) return false;
    out.sampleRate = rate;
    out.channels = channels;
    return true;
}

// Reads to the end. mpg123 plays some other kinds of file as noise, but with
// read errors on the way: any error, or a format change part-way, fails the file.
bool readAllSamples(mpg123_handle* handle, DecodedSound& out) {
    // mpg123_length counts frames per channel and is negative when unknown; 44100 stereo frames
    // reserve 88200 samples.
    const off_t expectedFrames = mpg123_length(handle);
    if (expectedFrames > 0) out.samples.reserve(size_t(expectedFrames) * size_t(out.channels));
    std::vector<unsigned char> chunk(1 << 16);
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(handle, chunk.data(), chunk.size(), &done);
        const auto* first = reinterpret_cast<const int16_t*>(chunk.data());
        // Appended before the result is checked so the last bytes, which come with MPG123_DONE,
        // are kept; a full 65536-byte chunk holds 32768 samples.
        out.samples.insert(out.samples.end(), first, first + done / sizeof(int16_t));
        if (result == MPG123_DONE) return true;
        // Any other result, a new format part-way included, fails the file.
        if (result != MPG123_OK) return false;
    }
}
}  // namespace

bool decodeMp3File(const std::string& path, DecodedSound& out) {
    out = DecodedSound();
    Mpg123Handle handle = openHandle(path);
    const bool decoded = handle && readFormat(handle.get(), out) && readAllSamples(handle.get(), out) &&
                         out.frameCount() > 0;
    if (!decoded) out = DecodedSound();
    return decoded;
}
