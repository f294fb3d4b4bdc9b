#pragma once
// Creating a bank of tracks and reading each track's file on its first
// request. Failures come back as null or -1; nothing is logged or thrown.
#include "Track.h"

// A new, empty bank whose track files are named basePath + "_" + name +
// ".track"; null when it cannot be created.
TrackBank* createTrackBank(const char* basePath);

// Index in bank->tracks of the track with exactly this name, or -1.
int findTrack(const TrackBank* bank, const char* name);

// The track of that name, created and loaded on its first request; a
// track whose file is missing or bad has no keys. Null only without a bank
// or when memory runs out.
Track* getTrack(TrackBank* bank, const char* name);

// Reads the track's file into the track: 0 when read, -1 when not (the
// track is then left without keys).
int loadTrackFile(TrackBank* bank, Track* track);

// Frees the bank, its tracks and their keys. The demo keeps its bank for
// the whole run; this is for tests and tools.
void releaseTrackBank(TrackBank* bank);
