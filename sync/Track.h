#pragma once
// The track player's records: a bank of named key-frame tracks, each with
// its keys in ascending row order, and the file functions the bank reads
// track files through.
#include <cstddef>
#include <cstdint>
#include <cstdio>

// How the value moves from a key toward the next one. Other values can
// come from a file and are kept exactly as read (they sample as 0.0).
enum KeyInterpolation : int32_t {
    Hold = 0,
    Linear = 1,
    Smooth = 2,
    Square = 3
};

struct TrackKey {
    int32_t row;
    float value;
    KeyInterpolation kind;
};

struct Track {
    char* name;
    TrackKey* keys;   // null until the file has been read
    int32_t keyCount; // 0 until the file has been read
};

// Same shapes as the C runtime's fopen, fread and fclose, so the bank can
// hold those directly (and tests can put their own in).
typedef FILE* (*TrackOpenFileFunction)(const char* path, const char* mode);
typedef size_t (*TrackReadFileFunction)(void* destination, size_t elementSize,
                                        size_t elementCount, FILE* file);
typedef int (*TrackCloseFileFunction)(FILE* file);

struct TrackBank {
    char* basePath;
    Track** tracks; // in the order of their first request; null while empty
    int32_t trackCount;
    TrackOpenFileFunction openFile;
    TrackReadFileFunction readFile;
    TrackCloseFileFunction closeFile;
};
