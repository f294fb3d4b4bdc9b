#pragma once
// Whole-file MP3 decoding to interleaved signed 16-bit samples.
#include <cstdint>
#include <string>
#include <vector>

struct DecodedSound {
    long sampleRate = 0;
    int channels = 0;  // 1 or 2
    std::vector<int16_t> samples;  // interleaved frames
    size_t frameCount() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

// Decodes the file at path whole. False when it is missing, empty, or not a
// clean MPEG audio stream (a file of another kind must not play as noise).
bool decodeMp3File(const std::string& path, DecodedSound& out);
