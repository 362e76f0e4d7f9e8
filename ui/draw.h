// Drawing in 8 x 8 text cells with the game font: glyphs, texts, window
// frames, and the save's error box. A null target is the window; otherwise
// positions are cells of the target image.
#pragma once

#include <cstdint>
#include <string>

#include "rom/game_text.h"
#include "ui/platform/platform.h"

struct GameData;
struct MapTile;

using ColourKind = uint8_t;
constexpr ColourKind COLOUR_BLACK = 0;
constexpr ColourKind COLOUR_GREEN = 10;
constexpr ColourKind COLOUR_LIGHT_RED = 12;
constexpr ColourKind COLOUR_YELLOW = 14;
constexpr ColourKind COLOUR_WHITE = 15;

constexpr Colour FRAME_FILL_COLOUR = 0xFF000060;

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
// The cells of a game text that a box `width` cells wide shows from cell
// `shift` of the text on: "<" in the first cell when text lies before it
// and ">" in the last when text goes on after it (trailing blanks are no
// text); no markers in a box narrower than 3 cells.
std::string cutTextToCells(const GameData& gd, const std::string& text, uint64_t shift,
                           uint32_t width);
// The length of a game text up to its last cell that is not blank (byte 32
// or the game's space).
size_t inkLength(const GameData& gd, const std::string& text);
// A one-line frame at (column, row) with the text inside, padded with game
// spaces to `width` cells (0: as wide as the text). A frame that would pass
// the window's right edge ends on the last column, its text cut there with
// a ">".
void drawFramedText(const GameData& gd, int column, int row, const std::string& text,
                    uint32_t width, ColourKind kind);
// Shows a message (game text) in a framed box at the top of the window,
// waits for a key and blanks the box. Changes no state: the editors show
// their refusals with it.
void showMessageBox(const GameData& gd, const std::string& message);
// The same box, but what it covered comes back when the key closes it: for a
// refusal shown over lists that its screen does not draw again.
void showMessageOver(const GameData& gd, const std::string& message);

// Draws the message as a column of framed 26 x 4 boxes from (column, row),
// one per page of four lines, showing the pages from firstPage (from 1) on.
// maxBoxes 0 draws a box for every page of the message, otherwise at most
// maxBoxes. A null target is the window.
void messageBoxes(const GameData& gd, int column, int row, const std::string& message, int maxBoxes,
                  int firstPage, Image* target, uint8_t keepPadding);

// Draws the message's lines on the window from (column, row) downward in
// one colour kind, names trimmed; a wait code also ends its line and
// leaves an empty row after it.
void drawMessage(const GameData& gd, const std::string& message, int column, int row, uint8_t kind);

// Puts the tile's image for animation frame 0..3 with transparency at text
// cell (column, row) of the target (the window when null). A tile whose
// top-left quadrant is static always shows frame 0; a tile never built
// shows nothing.
void drawTileImage(const MapTile& tile, int column, int row, Image* target, int frame);
