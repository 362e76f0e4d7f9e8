// The tile grid view: a framed, scrollable window over a table of map tile
// numbers (two hexadecimal digits a cell), drawn with the tile images of one
// tileset, with a four-frame tile animation, a cursor that can grow into a
// rectangular selection and an optional background layout drawn under the
// tiles or blended over them. The tilesets editor shows a tileset's 128
// tiles in one; the maps editor's painter uses two, the tile picker and the
// map view. The view draws and moves; its owner keeps the key loop, the
// focus and what the cells mean, and builds the tileset's images before
// drawing.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/containers.h"
#include "ui/platform/platform.h"

struct GameData;

// The animation steps every ANIMATION_PERIOD seconds.
constexpr double ANIMATION_PERIOD = 0.25;
constexpr int BACKGROUND_IMAGE_SIZE = 512;

struct TileGridView {
  uint8_t column = 0;  // text cell of the frame's top-left corner
  uint8_t row = 0;
  // Cell (c, r), both from 1, holds a tile number 0..127 as two hexadecimal
  // digits.
  TextTable table;
  uint8_t windowWidth = 0;  // columns and rows shown; 0: all of the table
  uint8_t windowHeight = 0;
  uint32_t scrollX = 0;  // first shown column and row, from 0
  uint32_t scrollY = 0;
  uint32_t cursorX = 0;  // cursor cell, from 0
  uint32_t cursorY = 0;
  // The selection covers the columns from cursorX to cursorX + spanX and the
  // rows from cursorY to cursorY + spanY, both ends included.
  int32_t spanX = 0;
  int32_t spanY = 0;
  uint8_t tileset = 0;  // tileset number - 1 whose tiles are drawn
  uint8_t focused = 0;  // 255: the selection box is white, else grey
  uint8_t frame = 0;    // animation frame 0..3
  double lastTick = 0;  // timer seconds of the last animation step; 0 before the first
  Image cursorImage;    // the selection box
  Image layerImage;     // the shown tiles alone, drawn by the animation
  Image viewImage;      // the whole view as last drawn, before it went on the window
  std::array<Image, 4> backgroundImages;  // the background layout for frames 0..3
  uint32_t backgroundRecord = 0;          // the mapLayouts record drawn as background
  uint8_t backgroundOver = 0;             // 255: blended over the tiles, else drawn under
  // Bit f set: background image f is still to be drawn from
  // backgroundRecord, which happens when the frame is first shown.
  uint8_t backgroundPending = 0;
};

void initTileGridView(TileGridView& view);
// Frees the table and every image.
void releaseTileGridView(TileGridView& view);

uint32_t gridViewColumns(const TileGridView& view);
uint32_t gridViewRows(const TileGridView& view);
uint32_t gridViewVisibleColumns(const TileGridView& view);
uint32_t gridViewVisibleRows(const TileGridView& view);

// A tile number as the view's cells hold it, and back: the value of a
// cell's two hexadecimal digits, or none for a cell holding anything else.
std::string tileCellText(unsigned tile);
std::optional<unsigned> tileCellValue(const std::string& text);
// The tile number in cell (column, row), both from 0, or none.
std::optional<unsigned> gridViewTileAt(const TileGridView& view, uint32_t column, uint32_t row);

// Moves the cursor for one key (arrows, Home top-left, PgUp top-right, End
// bottom-left, PgDn bottom-right) and scrolls it into view; the span stays.
// Returns true for Esc, which moves nothing.
bool handleGridViewKey(TileGridView& view, KeyCode key);
// Scrolls the view so that the cursor is shown.
void scrollGridViewToCursor(TileGridView& view);

// Builds the selection box and draws the whole view onto the window.
void drawGridView(const GameData& gd, TileGridView& view);
// Steps the animation when ANIMATION_PERIOD has passed since the last step
// and draws again the animated tiles, the background and the selection box.
void animateGridView(const GameData& gd, TileGridView& view);
// The seconds until the view's next animation step (never below 0).
double gridViewSecondsToStep(const TileGridView& view);

// Waits for a key, animating the views between polls: every wait lasts
// until the next step of one of them is due.
KeyCode waitForKeyAnimating(const GameData& gd, std::initializer_list<TileGridView*> views);

// Fills the cells connected to (column, row) (from 1) that hold its text
// with a new text, through the four neighbours and inside the table.
void floodFillGridView(TileGridView& view, uint32_t column, uint32_t row, const std::string& text);

// Sets backgroundRecord and leaves the four background images to be drawn
// from mapLayouts record `record` with the view's tileset (plain black for a
// record outside 2..384 or without data), each when its frame is first
// shown. For a record of 2..384, backgroundOver becomes the priority of the
// top-left quadrant of the tile in the record's first cell; otherwise it
// stays.
void buildBackgroundLayer(const GameData& gd, TileGridView& view, uint32_t record);
// Draws background image `frame` (0..3) when it is still to be drawn; the
// view's drawing calls it for the frame it shows.
void ensureBackgroundFrame(const GameData& gd, TileGridView& view, int frame);

// Renders cursorImage for the current span and focus.
void buildSelectionBox(TileGridView& view);
