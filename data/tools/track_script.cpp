#include "track_script.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace vornelight::data {
namespace {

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
    std::string word() {
        skipSpace();
        std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '\r' &&
               line[pos] != '#')
            ++pos;
        return line.substr(start, pos - start);
    }
};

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

bool parseRow(const std::string& text, std::int32_t& row) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, row);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool parseValue(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(value);
}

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
    if (kindText.empty()) {
        error = "expected: \"Track name\" row value kind";
        return false;
    }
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

void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t bits) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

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

ParseResult parseTrackScript(const std::string& text) {
    ParseResult result;
    std::map<std::string, std::size_t> trackIndex;
    for (const std::string& name : knownTrackNames()) {
        trackIndex[name] = result.tracks.size();
        result.tracks.push_back({name, {}});
    }
    std::istringstream lines(text);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        if (LineCursor{line}.atEnd()) continue;
        std::size_t track = 0;
        ScriptKey key;
        std::string error;
        if (!parseKeyLine(line, trackIndex, track, key, error)) {
            result.error = "line " + std::to_string(lineNumber) + ": " + error;
            return result;
        }
        std::vector<ScriptKey>& keys = result.tracks[track].keys;
        if (!keys.empty() && key.row <= keys.back().row) {
            result.error = "line " + std::to_string(lineNumber) + ": row " + std::to_string(key.row) +
                           " of \"" + result.tracks[track].name + "\" is not after its previous row " +
                           std::to_string(keys.back().row);
            return result;
        }
        keys.push_back(key);
    }
    result.ok = true;
    return result;
}

std::vector<std::uint8_t> encodeTrack(const std::vector<ScriptKey>& keys) {
    std::vector<std::uint8_t> out;
    out.reserve(4 + 9 * keys.size());
    appendLittleEndian(out, static_cast<std::uint32_t>(keys.size()));
    for (const ScriptKey& key : keys) {
        appendLittleEndian(out, static_cast<std::uint32_t>(key.row));
        std::uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(key.value), "float must be 32 bits");
        std::memcpy(&bits, &key.value, sizeof(bits));
        appendLittleEndian(out, bits);
        out.push_back(static_cast<std::uint8_t>(key.kind));
    }
    return out;
}

std::string trackFileName(const std::string& trackName) { return "sync_" + trackName + ".track"; }

}  // namespace vornelight::data
