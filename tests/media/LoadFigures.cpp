// Prints how long the stages of loading a 166 s MP3 take.
#include "ofMp3Decoder.h"
#include "ofSoundSystem.h"

#include <AL/al.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {
double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main() {
    const std::string file = std::string(MEDIA_FIXTURE_DIR) + "/long.mp3";
    if (!ofSoundSystem::ensureOpen()) return 1;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        DecodedSound sound;
        if (!decodeMp3File(file, sound)) return 1;
        const double decodeMs = millisecondsSince(start);

        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        start = std::chrono::steady_clock::now();
        alBufferData(buffer, sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, sound.samples.data(),
                     ALsizei(sound.samples.size() * sizeof(int16_t)), ALsizei(sound.sampleRate));
        const double uploadMs = millisecondsSince(start);
        alDeleteBuffers(1, &buffer);
        std::printf("%.1f s of sound, %.1f MB: decode %.1f ms, alBufferData %.1f ms\n",
                    double(sound.frameCount()) / double(sound.sampleRate),
                    double(sound.samples.size() * sizeof(int16_t)) / 1e6, decodeMs, uploadMs);
    }
    ofSoundSystem::close();
    return 0;
}
