// Our own 8 x 8 bitmap font for the printable ASCII characters 32 to 126.
// Row r of character c is ASCII_FONT[c - 32][r]; bit 7 is the leftmost
// pixel. The window's plain text lines use it, and the sample-ROM builder
// draws the game font from it.
#pragma once

#include <cstdint>

constexpr int ASCII_FONT_FIRST = 32;
constexpr int ASCII_FONT_LAST = 126;

extern const uint8_t ASCII_FONT[ASCII_FONT_LAST - ASCII_FONT_FIRST + 1][8];

// The rows of a character's glyph; characters outside 32..126 give the
// glyph of "?".
const uint8_t* asciiGlyph(int character);
