// A 5x7 bitmap font for the caption strips: capitals, digits and a little
// punctuation, drawn in-house so the build needs no font files.
#pragma once

#include <array>
#include <string>

namespace vornelight::data {

constexpr int glyphWidth = 5;
constexpr int glyphHeight = 7;

// Seven rows of five cells each, '#' for ink; null when the character has no glyph.
const std::array<const char*, glyphHeight>* findGlyph(char c);

}  // namespace vornelight::data
