// Reads the show's key-frame script (one key a line) and writes the
// binary track files that the player loads at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vornelight::data {

enum class KeyKind : std::int8_t { Hold = 0, Linear = 1, Smooth = 2, Square = 3 };

struct ScriptKey {
    std::int32_t row = 0;
    float value = 0.0f;
    KeyKind kind = KeyKind::Hold;
};

struct ScriptTrack {
    std::string name;
    std::vector<ScriptKey> keys;
};

struct ParseResult {
    bool ok = false;
    std::string error;                // "line N: ..." when !ok
    std::vector<ScriptTrack> tracks;  // every known track, in player order
};

// The 28 track names the demo requests, in its request order.
const std::vector<std::string>& knownTrackNames();

// Parses a whole script. Lines: "Track name" row value kind, # starts a comment.
// Rows of one track must rise strictly; names and kinds must be known.
// A block "pattern <name>" ... "end" holds key lines at rows relative to
// where "play <name> row [row ...]" puts it; every row of a track may be
// keyed once, by a line or by a play.
ParseResult parseTrackScript(const std::string& text);

// Little endian, no header: int32 count, then per key int32 row, float32 value, int8 kind.
std::vector<std::uint8_t> encodeTrack(const std::vector<ScriptKey>& keys);

// File name of a track inside the sync folder, e.g. "sync_Scene ID.track".
std::string trackFileName(const std::string& trackName);

}  // namespace vornelight::data
