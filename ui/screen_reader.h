// Reads the text back off a drawn screen: every 8 x 8 cell is matched
// against the loaded game font, for the scripted driver and the tests.
#pragma once

#include <string>

#include "ui/platform/platform.h"

struct GameData;

// One decoded cell: its character, and the colour kind letter of its ink.
struct ScreenCell {
  char character = ' ';  // ' ' plain cell, "+-|" frame pieces, ">" pointer, "#" unknown
  char colour = '.';     // w y g r k by ink colour, "?" another colour, "." no text
};

// A cell matches the glyph of an ASCII character that charMap maps (to any
// code but the unmapped 197) when all the glyph's ink pixels hold one colour
// and its other pixels hold exactly the glyph's colours. A cell of one
// colour is a space; the frame pieces (allowing the frame's dark blue fill
// over the first column of right pieces and the first row of bottom pieces)
// read "+", "-" and "|", the pointer ">", anything else "#".
ScreenCell readScreenCell(const GameData& gd, const Image& image, int column, int row);

// The image as lines of its cells (60 lines of 80 characters for the
// window), each line ended by "\n".
std::string readScreenText(const GameData& gd, const Image& image);
// The same grid with the colour letter of each cell.
std::string readScreenColours(const GameData& gd, const Image& image);
