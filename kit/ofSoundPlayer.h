#pragma once
// The music player: a whole file decoded in memory, played through the sound system.
#include <memory>
#include <string>

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // Loads the MP3 file (resolved in the data folder), decoded whole into memory
    // whatever the stream flag says. The first load creates the sound system.
    // False, with an error line, on failure; the player is then empty.
    bool loadSound(std::string fileName, bool stream = false);
    // Stops and releases the loaded sound.
    void unload();
    // Starts the loaded sound from its beginning, once; nothing when none is loaded.
    void play();
    void stop();
    // Playback position in milliseconds, moving one mixing period at a time (about
    // 6 ms without a sound card) and never backwards while the sound plays; 0 when
    // nothing plays.
    int positionMs() const;
    // Moves the position of the playing sound; at or past its end the sound
    // finishes. Nothing when it does not play.
    void setPositionMs(int ms);
    bool isPlaying() const;
    bool isLoaded() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Closes the sound system, if one was created; the run call does this after
// the application object is gone.
void ofSoundShutdown();
