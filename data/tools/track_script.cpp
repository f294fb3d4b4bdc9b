/*
 * Parses the readable key script line by line into keys for the fixed list of known tracks, and
 * encodes each track's keys as bytes. ScriptParser holds the state across lines: the keys written
 * for each track, which must rise strictly, the named patterns, and the keys that play lines
 * produce. finish merges the played keys into the written ones, sorts each track by row and
 * rejects any row keyed twice. parseTrackScript feeds the parser each line, stops at the first bad
 * one and prefixes its message with the line number.
 */
#include "track_script.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace vornelight::data {
namespace {

// The cursor holds a reference to the line, so the string must outlive it. A '#' starts a comment:
// atEnd treats it as the end of the line, and word stops at it.
struct LineCursor {
    const std::string& line;
    std::size_t pos = 0;

    void skipSpace() {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r')) ++pos;
    }
    bool atEnd() {
        skipSpace();
        return pos >= line.size() || line[pos] == '#';
    }
    // It returns an empty string at the end of the line or at a '#', and callers read that as a
    // missing field.
    std::string word() {
        skipSpace();
        std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r' &&
               line[pos] != '#')
            ++pos;
        return line.substr(start, pos - start);
    }
};

// The name is everything between the two quotes, blanks included, and it may be empty. There is no
// escape, so a name can never contain a quote.
bool readQuotedName(LineCursor& cursor, std::string& name, std::string& error) {
    cursor.skipSpace();
    if (cursor.pos >= cursor.line.size() || cursor.line[cursor.pos] != '"') {
        error = "expected a track name in double quotes";
        return false;
    }
    std::size_t close = cursor.line.find('"', cursor.pos + 1);
    if (close == std::string::npos) {
        error = "track name has no closing quote";
        return false;
    }
    name = cursor.line.substr(cursor.pos + 1, close - cursor.pos - 1);
    cursor.pos = close + 1;
    return true;
}

// from_chars rejects leading blanks and a '+', and ptr == end rejects trailing text, so "12x" and
// "+12" fail. A value beyond 32 bits fails with result_out_of_range.
bool parseRow(const std::string& text, std::int32_t& row) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, row);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parseValue(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // isfinite rejects the inf and nan spellings that from_chars itself accepts.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

// The kind names are matched exactly, so "Hold" is unknown.
bool parseKind(const std::string& text, KeyKind& kind) {
    static const std::map<std::string, KeyKind> kinds = {
        {"hold", KeyKind::Hold}, {"linear", KeyKind::Linear},
        {"smooth", KeyKind::Smooth}, {"square", KeyKind::Square}};
    auto found = kinds.find(text);
    if (found == kinds.end()) return false;
    kind = found->second;
    return true;
}

// Parses one non-blank line into a track index and a key; false with a message otherwise.
bool parseKeyLine(const std::string& line, const std::map<std::string, std::size_t>& trackIndex,
                  std::size_t& track, ScriptKey& key, std::string& error) {
    LineCursor cursor{line};
    std::string name;
    if (!readQuotedName(cursor, name, error)) return false;
    auto found = trackIndex.find(name);
    if (found == trackIndex.end()) {
        error = "unknown track name \"" + name + "\"";
        return false;
    }
    track = found->second;
    std::string rowText = cursor.word();
    std::string valueText = cursor.word();
    std::string kindText = cursor.word();
    // An empty third word means the line has fewer than three fields. Testing this first gives any
    // short line the same message, so it never reports a bad row.
    if (kindText.empty()) {
        error = "expected: \"Track name\" row value kind";
        return false;
    }
    // A '#' after the kind counts as the end of the line, so key lines may carry comments.
    if (!cursor.atEnd()) {
        error = "unexpected text after the kind";
        return false;
    }
    if (!parseRow(rowText, key.row)) {
        error = "bad row \"" + rowText + "\" (a 32-bit integer)";
        return false;
    }
    if (!parseValue(valueText, key.value)) {
        error = "bad value \"" + valueText + "\" (a finite number)";
        return false;
    }
    if (!parseKind(kindText, key.kind)) {
        error = "unknown kind \"" + kindText + "\" (hold, linear, smooth or square)";
        return false;
    }
    return true;
}

// The low byte is written first: 0x01020304 becomes 04 03 02 01.
void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t bits) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

// The position of a name in this list is the track index used throughout the parser, and it fixes
// the order of the output tracks. Names are matched exactly, spaces and case included.
const std::vector<std::string>& knownTrackNames() {
    static const std::vector<std::string> names = {
        "Scene ID",        "Subtitle",         "W",            "T2",
        "Brightness",      "Chroma multiplier", "Thicc",       "Tangle",
        "Bg itensity",     "Strands",          "Time multiplier", "Clip",
        "Terra FOV",       "Sphere count",     "Sky intensity", "Object intensity",
        "Object color",    "Aperture",         "Focus",        "Black level",
        "BW adjust",       "Jitter",           "Block",        "Bj",
        "Bf",              "Wavy",             "Mangle",       "Gblur"};
    return names;
}

namespace {

// A key with the script line it came from, for messages.
struct SourcedKey {
    ScriptKey key;
    // This is the line where the key was written. A played copy keeps its pattern's line, so a
    // duplicate row names where the key came from.
    int line = 0;
};

// Keys of several tracks at rows relative to where the pattern is played.
struct Pattern {
    // Each entry pairs a track index with a key, in script order. A key's row is an offset that
    // each play adds to.
    std::vector<std::pair<std::size_t, SourcedKey>> keys;
};

std::string lineError(int lineNumber, const std::string& error) {
    return "line " + std::to_string(lineNumber) + ": " + error;
}

// True, with the cursor after it, when the line's first word is the given one.
bool firstWordIs(LineCursor& cursor, const char* word) {
    // Each test starts at position 0, and a mismatch rewinds to 0, so the next keyword test also
    // reads the first word.
    cursor.pos = 0;
    if (cursor.word() == word) return true;
    cursor.pos = 0;
    return false;
}

class ScriptParser {
public:
    // written_ and played_ get one slot for each known track, indexed the same way as
    // knownTrackNames.
    ScriptParser() : written_(knownTrackNames().size()), played_(knownTrackNames().size()) {
        for (std::size_t i = 0; i < knownTrackNames().size(); ++i) trackIndex_[knownTrackNames()[i]] = i;
    }

    // One line of the script; false with a message when it is wrong.
    bool parseLine(const std::string& line, int lineNumber, std::string& error) {
        LineCursor cursor{line};
        // Blank lines and lines holding only a comment are accepted and change nothing.
        if (cursor.atEnd()) return true;
        if (firstWordIs(cursor, "pattern")) return startPattern(cursor, lineNumber, error);
        if (firstWordIs(cursor, "end")) return endPattern(cursor, error);
        if (firstWordIs(cursor, "play")) return play(cursor, error);
        // Any other line must be a key line, whose first field is a quoted track name.
        return keyLine(line, lineNumber, error);
    }

    // The tracks with the played keys among the written ones, in row order.
    bool finish(std::vector<ScriptTrack>& tracks, std::string& error) {
        // A pattern that is never closed is reported at the line that opened it.
        if (defining_) {
            error = lineError(definingLine_, "pattern without an end");
            return false;
        }
        for (std::size_t i = 0; i < written_.size(); ++i) {
            std::vector<SourcedKey>& keys = written_[i];
            // Played keys are appended after the written ones. Written keys already rise, so the
            // stable sort below still leaves any duplicates next to each other.
            keys.insert(keys.end(), played_[i].begin(), played_[i].end());
            if (!sortDistinctRows(keys, knownTrackNames()[i], error)) return false;
            ScriptTrack track{knownTrackNames()[i], {}};
            for (const SourcedKey& sourced : keys) track.keys.push_back(sourced.key);
            tracks.push_back(std::move(track));
        }
        return true;
    }

private:
    bool startPattern(LineCursor& cursor, int lineNumber, std::string& error) {
        const std::string name = cursor.word();
        // The checks run in this order, and the first one that fails sets the message. An empty
        // name means the line held only the keyword.
        if (defining_) error = "a pattern cannot start inside another one";
        else if (name.empty() || !cursor.atEnd()) error = "expected: pattern <name>";
        else if (patterns_.count(name)) error = "pattern \"" + name + "\" is defined twice";
        if (!error.empty()) return false;
        // defining_ points into patterns_. std::map does not move its elements when others are
        // inserted, so the pointer stays valid while later patterns are added.
        defining_ = &patterns_[name];
        definingLine_ = lineNumber;
        return true;
    }

    bool endPattern(LineCursor& cursor, std::string& error) {
        if (!defining_) error = "end without a pattern";
        else if (!cursor.atEnd()) error = "unexpected text after end";
        // defining_ is cleared even when an error is returned, but the parse stops at the first
        // error anyway.
        defining_ = nullptr;
        return error.empty();
    }

    // "play name row row ...": every key of the pattern once per row, shifted by it.
    bool play(LineCursor& cursor, std::string& error) {
        // Plays are refused inside a definition, so patterns never nest and a play never reads a
        // half-defined pattern.
        if (defining_) {
            error = "a pattern cannot play another one";
            return false;
        }
        const std::string name = cursor.word();
        auto found = patterns_.find(name);
        if (found == patterns_.end()) {
            error = "unknown pattern \"" + name + "\"";
            return false;
        }
        if (cursor.atEnd()) {
            error = "expected: play <pattern> row [row ...]";
            return false;
        }
        // Each row plays the whole pattern. For example, "play p 0 64" with a key at offset 4 adds
        // keys at rows 4 and 68. A bad later row leaves the earlier keys in place, but the whole
        // parse then fails.
        while (!cursor.atEnd()) {
            const std::string rowText = cursor.word();
            std::int32_t at = 0;
            if (!parseRow(rowText, at)) {
                error = "bad row \"" + rowText + "\" (a 32-bit integer)";
                return false;
            }
            if (!playAt(found->second, at, error)) return false;
        }
        return true;
    }

    bool playAt(const Pattern& pattern, std::int32_t at, std::string& error) {
        for (const auto& [track, sourced] : pattern.keys) {
            // The sum is done in 64 bits so overflow can be seen: at = 2147483647 plus an offset
            // of 1 gives 2147483648, which is above INT32_MAX and is rejected.
            const std::int64_t row = std::int64_t(at) + sourced.key.row;
            if (row < INT32_MIN || row > INT32_MAX) {
                error = "row " + std::to_string(at) + " puts a key of the pattern outside the 32-bit range";
                return false;
            }
            SourcedKey shifted = sourced;
            shifted.key.row = std::int32_t(row);
            played_[track].push_back(shifted);
        }
        return true;
    }

    // Written keys of a track rise strictly, in the order of the script.
    bool keyLine(const std::string& line, int lineNumber, std::string& error) {
        std::size_t track = 0;
        ScriptKey key;
        if (!parseKeyLine(line, trackIndex_, track, key, error)) return false;
        // Keys inside a pattern are not checked for order here. Any duplicates show up in finish,
        // after playing.
        if (defining_) {
            defining_->keys.push_back({track, {key, lineNumber}});
            return true;
        }
        std::vector<SourcedKey>& keys = written_[track];
        // Equal rows fail too, so the written keys of one track rise strictly.
        if (!keys.empty() && key.row <= keys.back().key.row) {
            error = "row " + std::to_string(key.row) + " of \"" + knownTrackNames()[track] +
                    "\" is not after its previous row " + std::to_string(keys.back().key.row);
            return false;
        }
        keys.push_back({key, lineNumber});
        return true;
    }

    static bool sortDistinctRows(std::vector<SourcedKey>& keys, const std::string& trackName, std::string& error) {
        // The stable sort keeps script order among equal rows. The error blames the later of the
        // two lines and cites the earlier one.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const SourcedKey& a, const SourcedKey& b) { return a.key.row < b.key.row; });
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (keys[i].key.row != keys[i - 1].key.row) continue;
            const int first = std::min(keys[i].line, keys[i - 1].line);
            const int second = std::max(keys[i].line, keys[i - 1].line);
            error = lineError(second, "row " + std::to_string(keys[i].key.row) + " of \"" + trackName +
                                          "\" is keyed twice (also by line " + std::to_string(first) + ")");
            return false;
        }
        return true;
    }

    std::map<std::string, std::size_t> trackIndex_;
    std::vector<std::vector<SourcedKey>> written_;
    std::vector<std::vector<SourcedKey>> played_;
    std::map<std::string, Pattern> patterns_;
    Pattern* defining_ = nullptr;
    int definingLine_ = 0;
};

}  // namespace

ParseResult parseTrackScript(const std::string& text) {
    ParseResult result;
    ScriptParser parser;
    std::istringstream lines(text);
    std::string line;
    // Line numbers start at 1. Messages from finish already carry their own line prefix, so they
    // are not prefixed again.
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        std::string error;
        if (!parser.parseLine(line, lineNumber, error)) {
            result.error = lineError(lineNumber, error);
            return result;
        }
    }
    result.ok = parser.finish(result.tracks, result.error);
    // On failure the tracks are emptied, so callers get either every track or none.
    if (!result.ok) result.tracks.clear();
    return result;
}

// The layout is a 4-byte key count, then 9 bytes for each key: 4 for the row, 4 for the float's
// bits and 1 for the kind. Row and bits are little-endian, so two keys give 4 + 2 * 9 = 22 bytes.
std::vector<std::uint8_t> encodeTrack(const std::vector<ScriptKey>& keys) {
    std::vector<std::uint8_t> out;
    out.reserve(4 + 9 * keys.size());
    appendLittleEndian(out, static_cast<std::uint32_t>(keys.size()));
    for (const ScriptKey& key : keys) {
        appendLittleEndian(out, static_cast<std::uint32_t>(key.row));
        std::uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(key.value), "float must be 32 bits");
        // memcpy copies the float's exact bit pattern into an integer without breaking aliasing
        // rules.
        std::memcpy(&bits, &key.value, sizeof(bits));
        appendLittleEndian(out, bits);
        // The kind is stored as its enum value narrowed to one byte.
        out.push_back(static_cast<std::uint8_t>(key.kind));
    }
    return out;
}

// The track name goes in as it is, spaces included, so "Scene ID" becomes "sync_Scene ID.track".
std::string trackFileName(const std::string& trackName) { return "sync_" + trackName + ".track"; }

}  // namespace vornelight::data
