#include "TrackBank.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// One path buffer for all loads (so loading is not reentrant): room for
// 259 characters and the terminating zero; longer paths are cut.
const size_t trackPathCapacity = 260;
char trackPath[trackPathCapacity];

const char* const trackFileSeparator = "_";
const char* const trackFileExtension = ".track";

// Appends as much of the text as fits and returns the new length.
size_t appendToTrackPath(size_t length, const char* text) {
    while (*text != '\0' && length < trackPathCapacity - 1) {
        trackPath[length++] = *text++;
    }
    trackPath[length] = '\0';
    return length;
}

void buildTrackPath(const char* basePath, const char* trackName) {
    size_t length = appendToTrackPath(0, basePath);
    length = appendToTrackPath(length, trackFileSeparator);
    length = appendToTrackPath(length, trackName);
    appendToTrackPath(length, trackFileExtension);
}

bool readBytes(const TrackBank* bank, FILE* file, unsigned char* destination, size_t size) {
    return bank->readFile(destination, size, 1, file) == 1;
}

// Track files are little endian whatever the host is.
uint32_t littleEndian32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Four little-endian bytes copied bit for bit into an int32 or a float.
template <class Field>
bool readField32(const TrackBank* bank, FILE* file, Field* result) {
    static_assert(sizeof(Field) == 4, "track file fields are 32 bits");
    unsigned char bytes[4];
    if (!readBytes(bank, file, bytes, sizeof bytes)) return false;
    const uint32_t bits = littleEndian32(bytes);
    std::memcpy(result, &bits, sizeof bits);
    return true;
}

// The kind is a signed byte: 0xFF is -1, 0x80 is -128.
bool readKind(const TrackBank* bank, FILE* file, KeyInterpolation* result) {
    unsigned char byte;
    if (!readBytes(bank, file, &byte, 1)) return false;
    const int32_t widened = static_cast<int32_t>(byte) - ((byte & 0x80) != 0 ? 256 : 0);
    *result = static_cast<KeyInterpolation>(widened);
    return true;
}

bool readKey(const TrackBank* bank, FILE* file, TrackKey* key) {
    return readField32(bank, file, &key->row) && readField32(bank, file, &key->value) &&
           readKind(bank, file, &key->kind);
}

// The key array grows as keys are read, up to the count, so a corrupt
// count in a short file never asks for gigabytes up front.
bool growKeys(TrackKey** keys, int32_t* capacity, int32_t count) {
    const int32_t initialCapacity = 64;
    int32_t newCapacity = initialCapacity;
    if (*capacity != 0) newCapacity = *capacity > count / 2 ? count : *capacity * 2;
    if (newCapacity > count) newCapacity = count;
    void* grown = std::realloc(*keys, static_cast<size_t>(newCapacity) * sizeof(TrackKey));
    if (grown == nullptr) return false;
    *keys = static_cast<TrackKey*>(grown);
    *capacity = newCapacity;
    return true;
}

// A count whose array size in bytes does not fit size_t counts as a
// failed allocation.
bool keyArraySizeRepresentable(int32_t count) {
    return static_cast<uint64_t>(count) <= SIZE_MAX / sizeof(TrackKey);
}

// Reads the count and every key; on success the caller owns *keys. A file
// that ends inside a key gives no keys at all.
bool readTrackKeys(const TrackBank* bank, FILE* file, TrackKey** keys, int32_t* keyCount) {
    int32_t count = 0;
    if (!readField32(bank, file, &count) || count < 0) return false;
    if (!keyArraySizeRepresentable(count)) return false;
    TrackKey* readKeys = nullptr;
    int32_t capacity = 0;
    for (int32_t index = 0; index < count; ++index) {
        const bool stored = (index < capacity || growKeys(&readKeys, &capacity, count)) &&
                            readKey(bank, file, &readKeys[index]);
        if (!stored) {
            std::free(readKeys);
            return false;
        }
    }
    *keys = readKeys;
    *keyCount = count;
    return true;
}

void setTrackKeys(Track* track, TrackKey* keys, int32_t keyCount) {
    std::free(track->keys);
    track->keys = keys;
    track->keyCount = keyCount;
}

Track* createTrack(const char* name) {
    Track* track = static_cast<Track*>(std::malloc(sizeof(Track)));
    if (track == nullptr) return nullptr;
    track->name = strdup(name);
    if (track->name == nullptr) {
        std::free(track);
        return nullptr;
    }
    track->keys = nullptr;
    track->keyCount = 0;
    return track;
}

void releaseTrack(Track* track) {
    if (track == nullptr) return;
    std::free(track->keys);
    std::free(track->name);
    std::free(track);
}

// Grows the track array by one element; the bank is unchanged on failure.
bool appendTrack(TrackBank* bank, Track* track) {
    if (bank->trackCount < 0 || bank->trackCount == INT32_MAX) return false;
    const size_t newCount = static_cast<size_t>(bank->trackCount) + 1;
    void* grown = std::realloc(bank->tracks, newCount * sizeof(Track*));
    if (grown == nullptr) return false;
    bank->tracks = static_cast<Track**>(grown);
    bank->tracks[bank->trackCount] = track;
    bank->trackCount += 1;
    return true;
}

} // namespace

TrackBank* createTrackBank(const char* basePath) {
    if (basePath == nullptr) return nullptr;
    TrackBank* bank = static_cast<TrackBank*>(std::malloc(sizeof(TrackBank)));
    if (bank == nullptr) return nullptr;
    bank->basePath = strdup(basePath);
    if (bank->basePath == nullptr) {
        std::free(bank);
        return nullptr;
    }
    bank->tracks = nullptr;
    bank->trackCount = 0;
    bank->openFile = std::fopen;
    bank->readFile = std::fread;
    bank->closeFile = std::fclose;
    return bank;
}

int findTrack(const TrackBank* bank, const char* name) {
    if (bank == nullptr || name == nullptr) return -1;
    for (int32_t index = 0; index < bank->trackCount; ++index) {
        if (std::strcmp(bank->tracks[index]->name, name) == 0) return index;
    }
    return -1;
}

Track* getTrack(TrackBank* bank, const char* name) {
    if (bank == nullptr || name == nullptr) return nullptr;
    const int index = findTrack(bank, name);
    if (index >= 0) return bank->tracks[index];
    Track* track = createTrack(name);
    if (track == nullptr) return nullptr;
    if (!appendTrack(bank, track)) {
        releaseTrack(track);
        return nullptr;
    }
    // A missing or bad file leaves the track without keys; it stays in the
    // bank so later requests find it and never try the file again.
    loadTrackFile(bank, track);
    return track;
}

int loadTrackFile(TrackBank* bank, Track* track) {
    if (bank == nullptr || track == nullptr || track->name == nullptr) return -1;
    buildTrackPath(bank->basePath, track->name);
    FILE* file = bank->openFile(trackPath, "rb");
    if (file == nullptr) {
        setTrackKeys(track, nullptr, 0);
        return -1;
    }
    TrackKey* keys = nullptr;
    int32_t keyCount = 0;
    const bool read = readTrackKeys(bank, file, &keys, &keyCount);
    bank->closeFile(file);
    setTrackKeys(track, keys, keyCount);
    return read ? 0 : -1;
}

void releaseTrackBank(TrackBank* bank) {
    if (bank == nullptr) return;
    for (int32_t index = 0; index < bank->trackCount; ++index) releaseTrack(bank->tracks[index]);
    std::free(bank->tracks);
    std::free(bank->basePath);
    std::free(bank);
}
