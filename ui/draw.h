// Drawing in 8 x 8 text cells with the game font: glyphs, texts, window
// frames, and the save's error box. A null target is the window; otherwise
// positions are cells of the target image.
#pragma once

#include <cstdint>
#include <string>

#include "ui/platform/platform.h"

struct GameData;

using ColourKind = uint8_t;
constexpr ColourKind COLOUR_BLACK = 0;
constexpr ColourKind COLOUR_GREEN = 10;
constexpr ColourKind COLOUR_LIGHT_RED = 12;
constexpr ColourKind COLOUR_YELLOW = 14;
constexpr ColourKind COLOUR_WHITE = 15;

constexpr Colour FRAME_FILL_COLOUR = 0xFF000060;
constexpr uint8_t GLYPH_POINTER = 20;
constexpr uint8_t GLYPH_FRAME_TOP_LEFT = 247;
constexpr uint8_t GLYPH_FRAME_TOP = 248;
constexpr uint8_t GLYPH_FRAME_TOP_RIGHT = 249;
constexpr uint8_t GLYPH_FRAME_LEFT = 250;
constexpr uint8_t GLYPH_FRAME_RIGHT = 251;
constexpr uint8_t GLYPH_FRAME_BOTTOM_LEFT = 252;
constexpr uint8_t GLYPH_FRAME_BOTTOM = 253;
constexpr uint8_t GLYPH_FRAME_BOTTOM_RIGHT = 254;

// The colour of a kind: 0 black, 10 green, 12 light red, 14 yellow, any
// other white.
Colour colourOfKind(ColourKind kind);

void drawGlyph(const GameData& gd, uint8_t code, int column, int row, ColourKind kind,
               Image* target = nullptr);
void drawText(const GameData& gd, const std::string& text, int column, int row, ColourKind kind,
              Image* target = nullptr);
// A frame whose inner area is width x height cells, its top-left corner at
// (column, row).
void drawFrame(const GameData& gd, uint8_t column, uint8_t row, uint8_t width, uint8_t height,
               Image* target = nullptr);
// Shows a message (game text) in a framed box at the top of the window,
// waits for a key and blanks the box. Changes no state: the editors show
// their refusals with it.
void showMessageBox(const GameData& gd, const std::string& message);
// The same box for an error of the save, which it also marks as failed.
void showSaveError(GameData& gd, const std::string& message);
