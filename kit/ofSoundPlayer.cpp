/*
 * Plays one decoded MP3 through OpenAL. loadSound decodes the whole file, Impl::upload puts its
 * samples in one buffer attached to one source, and the player methods drive that source. Every
 * call first checks through hasSound that the sound system is open and still in the generation the
 * objects were made in, so a player that outlives a closed system never touches names that went
 * with the old context. positionMs turns the source's sample offset into milliseconds held to a
 * floor that only rises, and play, stop and setPositionMs reset that floor.
 */
#include "ofSoundPlayer.h"

#include "ofLog.h"
#include "ofMp3Decoder.h"
#include "ofSoundSystem.h"
#include "ofUtils.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdint>

// buffer and source are OpenAL names, 0 when none is held; systemGeneration is the close count
// they were made under.
struct ofSoundPlayer::Impl {
    ALuint buffer = 0;
    ALuint source = 0;
    unsigned systemGeneration = 0;
    long sampleRate = 0;
    int64_t frameCount = 0;
    // The last position handed out, so that the reading never goes backwards.
    mutable int lastPositionMs = 0;

    // True while the OpenAL objects exist: a closed sound system took them along.
    bool hasSound() const {
        return source != 0 && ofSoundSystem::isOpen() && systemGeneration == ofSoundSystem::generation();
    }

    // A player with no live sound reports AL_STOPPED without calling OpenAL, so every playing
    // check falls to not playing.
    ALint sourceState() const {
        ALint state = AL_STOPPED;
        if (hasSound()) alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    bool upload(const DecodedSound& sound) {
        // Clears any pending error, so the check at the end reports only the calls made here.
        alGetError();
        alGenBuffers(1, &buffer);
        // Samples are 16-bit, and any channel count other than two is uploaded as mono.
        const ALenum format = sound.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, sound.samples.data(), ALsizei(sound.samples.size() * sizeof(int16_t)),
                     ALsizei(sound.sampleRate));
        alGenSources(1, &source);
        alSourcei(source, AL_BUFFER, ALint(buffer));
        alSourcei(source, AL_LOOPING, AL_FALSE);
        // Played as it is, centred on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.f, 0.f, 0.f);
        systemGeneration = ofSoundSystem::generation();
        sampleRate = sound.sampleRate;
        frameCount = int64_t(sound.frameCount());
        if (alGetError() == AL_NO_ERROR) return true;
        // On any error the objects made so far are deleted and every field goes back to its
        // default.
        release();
        return false;
    }

    void release() {
        // Objects from a closed system or an older generation went with their context, so only the
        // fields are reset.
        if (ofSoundSystem::isOpen() && systemGeneration == ofSoundSystem::generation()) {
            if (source != 0) {
                alSourceStop(source);
                alDeleteSources(1, &source);
            }
            if (buffer != 0) alDeleteBuffers(1, &buffer);
        }
        *this = Impl();
    }
};

ofSoundPlayer::ofSoundPlayer() : impl_(std::make_unique<Impl>()) {}

ofSoundPlayer::~ofSoundPlayer() { impl_->release(); }

bool ofSoundPlayer::loadSound(std::string fileName, bool /*stream: always decoded whole*/) {
    // Unloading first means a failed load leaves the player empty rather than holding the old
    // sound.
    unload();
    const std::string path = ofToDataPath(fileName);
    DecodedSound sound;
    if (!ofSoundSystem::ensureOpen() || !decodeMp3File(path, sound) || !impl_->upload(sound)) {
        ofLogError("ofFmodSoundPlayer") << "loadSound(): could not load \"" << path << "\"";
        return false;
    }
    return true;
}

void ofSoundPlayer::unload() { impl_->release(); }

void ofSoundPlayer::play() {
    if (!impl_->hasSound()) return;
    // Rewinding first makes play start from the beginning even when the sound is in mid-play.
    alSourceRewind(impl_->source);
    alSourcePlay(impl_->source);
    impl_->lastPositionMs = 0;
}

void ofSoundPlayer::stop() {
    if (impl_->hasSound()) alSourceStop(impl_->source);
    impl_->lastPositionMs = 0;
}

int ofSoundPlayer::positionMs() const {
    if (impl_->sourceState() != AL_PLAYING) {
        impl_->lastPositionMs = 0;
        return 0;
    }
    ALint frame = 0;
    alGetSourcei(impl_->source, AL_SAMPLE_OFFSET, &frame);
    // Frames become milliseconds in 64 bits: offset 22050 at 44100 Hz gives 500 ms.
    const int ms = int(int64_t(frame) * 1000 / impl_->sampleRate);
    impl_->lastPositionMs = std::max(impl_->lastPositionMs, ms);
    return impl_->lastPositionMs;
}

void ofSoundPlayer::setPositionMs(int ms) {
    if (impl_->sourceState() != AL_PLAYING) return;
    // Negative times clamp to 0; 1500 ms at 44100 Hz gives frame 66150, multiplied before dividing
    // so no precision is lost.
    const int64_t frame = int64_t(std::max(ms, 0)) * impl_->sampleRate / 1000;
    // The floor is reset so that a seek backwards shows up in positionMs.
    impl_->lastPositionMs = 0;
    // A position at or past the end finishes the sound, as reaching it would.
    if (frame >= impl_->frameCount)
        alSourceStop(impl_->source);
    else
        alSourcei(impl_->source, AL_SAMPLE_OFFSET, ALint(frame));
}

bool ofSoundPlayer::isPlaying() const { return impl_->sourceState() == AL_PLAYING; }

bool ofSoundPlayer::isLoaded() const { return impl_->hasSound(); }

void ofSoundShutdown() { ofSoundSystem::close(); }
