/*
 * Draws texts, frames, message boxes and tile images on a grid of 8 x 8 pixel cells. Text and
 * frame borders all go through drawGlyph, which turns a cell into pixels. The functions that put
 * text in a frame draw the frame first, because drawFrame also fills its inside and would cover
 * the text. inkLength and cutTextToCells draw nothing and only work out which cells of a text to
 * show. Nothing is remembered between calls, so a caller that needs the covered picture back must
 * save it before drawing.
 */
#include "ui/draw.h"

#include <algorithm>
#include <string>

#include "rom/game_data.h"
#include "rom/tiles.h"
#include "ui/screen_area.h"

Colour colourOfKind(ColourKind kind) {
  switch (kind) {
    case COLOUR_BLACK:
      return 0xFF000000;
    case COLOUR_GREEN:
      return 0xFF00FF00;
    case COLOUR_LIGHT_RED:
      return 0xFFFF3F3F;
    case COLOUR_YELLOW:
      return 0xFFFFFF00;
    default:
      return 0xFFFFFFFF;
  }
}

void drawGlyph(const GameData& gd, uint8_t code, int column, int row, ColourKind kind,
               Image* target) {
  int x = 8 * column, y = 8 * row;
  // The kind's colour fills the whole cell first, and shows wherever the glyph image laid over it
  // is transparent. A code past the end of the glyph list leaves a plain box of that colour.
  fillBox(target, x, y, x + 7, y + 7, colourOfKind(kind));
  if (code < gd.glyphImages.size())
    putImage(target, x, y, gd.glyphImages[code], PutMode::Transparent);
}

void drawText(const GameData& gd, const std::string& text, int column, int row, ColourKind kind,
              Image* target) {
  for (size_t i = 0; i < text.size(); ++i) {
    drawGlyph(gd, static_cast<uint8_t>(text[i]), column + static_cast<int>(i), row, kind, target);
  }
}

// The border lies outside the given size, so the frame takes width + 2 by height + 2 cells: width
// 3 at column 20 puts the corners at 20 and 24 and the top edge on 21 to 23.
void drawFrame(const GameData& gd, uint8_t column, uint8_t row, uint8_t width, uint8_t height,
               Image* target) {
  int c = column, r = row, w = width, h = height;
  drawGlyph(gd, GLYPH_FRAME_TOP_LEFT, c, r, COLOUR_WHITE, target);
  drawGlyph(gd, GLYPH_FRAME_TOP_RIGHT, c + w + 1, r, COLOUR_WHITE, target);
  drawGlyph(gd, GLYPH_FRAME_BOTTOM_LEFT, c, r + h + 1, COLOUR_WHITE, target);
  drawGlyph(gd, GLYPH_FRAME_BOTTOM_RIGHT, c + w + 1, r + h + 1, COLOUR_WHITE, target);
  for (int i = c + 1; i <= c + w; ++i) {
    drawGlyph(gd, GLYPH_FRAME_TOP, i, r, COLOUR_WHITE, target);
    drawGlyph(gd, GLYPH_FRAME_BOTTOM, i, r + h + 1, COLOUR_WHITE, target);
  }
  for (int j = r + 1; j <= r + h; ++j) {
    drawGlyph(gd, GLYPH_FRAME_LEFT, c, j, COLOUR_WHITE, target);
    drawGlyph(gd, GLYPH_FRAME_RIGHT, c + w + 1, j, COLOUR_WHITE, target);
  }
  fillBox(target, 8 * c + 8, 8 * r + 8, 8 * (c + w) + 8, 8 * (r + h) + 8, FRAME_FILL_COLOUR);
}

// Walks back from the end, so blanks inside the text still count, and a text of blanks alone gives
// 0.
size_t inkLength(const GameData& gd, const std::string& text) {
  const std::string space = toGameText(gd, " ");
  size_t length = text.size();
  while (length > 0 &&
         (text[length - 1] == 32 || (space.size() == 1 && text[length - 1] == space.front()))) {
    --length;
  }
  return length;
}

namespace {

char markerCode(const GameData& gd, const char* marker) {
  const std::string code = toGameText(gd, marker);
  return code.empty() ? ' ' : code.front();
}

}  // namespace

std::string cutTextToCells(const GameData& gd, const std::string& text, uint64_t shift,
                           uint32_t width) {
  if (width == 0) return "";
  std::string part = shift < text.size() ? text.substr(shift, width) : "";
  const size_t length = inkLength(gd, text);
  // Narrower boxes have no room for a marker beside any text.
  if (width < 3 || length == 0) return part;
  // The markers replace cells rather than adding any: "ABCDEFGHIJ" with shift 3 and width 4 is
  // first "DEFG", then "<EF>". A shift past the end leaves no cells, so one blank is made to hold
  // the "<".
  if (shift > 0) {
    if (part.empty()) part = toGameText(gd, " ");
    part[0] = markerCode(gd, "<");
  }
  // Ink beyond shift + width means that the part has its full width, so the index is inside it.
  if (length > shift + width) part[width - 1] = markerCode(gd, ">");
  return part;
}

void drawFramedText(const GameData& gd, int column, int row, const std::string& text,
                    uint32_t width, ColourKind kind) {
  if (column < 0 || column >= SCREEN_COLUMNS || row < 0 || row >= SCREEN_ROWS) return;
  if (width == 0) width = static_cast<uint32_t>(std::min<size_t>(text.size(), 255));
  // Two columns go to the frame's sides; at least one inner cell is kept even at the last columns.
  const auto room = static_cast<uint32_t>(std::max(SCREEN_COLUMNS - 2 - column, 1));
  const std::string space = toGameText(gd, " ");
  std::string shown = padText(text, width, 0, space);
  if (width > room) {
    width = room;
    // Cut from the original text, not from the padded one, so that the ">" appears only when real
    // text is lost.
    shown = padText(cutTextToCells(gd, text, 0, width), width, 0, space);
  }
  drawFrame(gd, static_cast<uint8_t>(column), static_cast<uint8_t>(row),
            static_cast<uint8_t>(std::min<uint32_t>(width, 255)), 1);
  drawText(gd, shown.substr(0, width), column + 1, row + 1, kind);
}

void showMessageBox(const GameData& gd, const std::string& message) {
  // The frame's width is an 8-bit value; a longer message is cut to fit the
  // window: at most 58 inner cells from column 21.
  size_t n = std::min<size_t>(message.size(), 80 - 22);
  drawFrame(gd, 20, 1, static_cast<uint8_t>(n), 1);
  drawText(gd, message.substr(0, n), 21, 2, COLOUR_WHITE);
  readKey();
  // Blanks the frame's n + 2 columns and one more, over its three rows: 10 characters give 104
  // pixels. The origin (160, 8) is cell (20, 1).
  Image blank = createImage(static_cast<int>(8 * n + 24), 24, BLACK_COLOUR);
  putImage(nullptr, 160, 8, blank, PutMode::Opaque);
}

void showMessageOver(const GameData& gd, const std::string& message) {
  // The box's frame takes rows 1 to 3.
  const Image covered = saveScreenCells(0, 0, SCREEN_COLUMNS, 4);
  showMessageBox(gd, message);
  restoreScreenCells(0, 0, covered);
}

void messageBoxes(const GameData& gd, int column, int row, const std::string& message, int maxBoxes,
                  int firstPage, Image* target, uint8_t keepPadding) {
  StringList lines = messageLines(gd, message, keepPadding);
  int64_t lineCount = listCount(lines);
  // A part-filled last page gets its own box: 9 lines give 3 boxes. The count ignores firstPage,
  // so boxes past the last page are drawn empty.
  int64_t boxes = roundUp(static_cast<double>(lineCount) / MESSAGE_BOX_LINES);
  if (maxBoxes != 0 && maxBoxes < boxes) boxes = maxBoxes;
  // Frame positions are 8-bit cells: a box that would start below the
  // target (or past cell 255) could not be seen, and its row must not wrap
  // round to the top.
  int targetRows = (target ? target->height : WINDOW_HEIGHT) / 8;
  for (int64_t i = 0; i < boxes; ++i) {
    // Each box is four lines and two border rows high, so the boxes stack without a gap.
    int64_t top = row + 6 * i;
    if (top >= targetRows || top > 255) break;
    drawFrame(gd, static_cast<uint8_t>(column), static_cast<uint8_t>(top), MESSAGE_BOX_COLUMNS,
              MESSAGE_BOX_LINES, target);
    for (int j = 1; j <= MESSAGE_BOX_LINES; ++j) {
      int64_t index = int64_t{MESSAGE_BOX_LINES} * (firstPage - 1 + i) + j;
      if (index < 1 || index > lineCount) continue;
      std::string text =
          listGet(lines, static_cast<uint32_t>(index)).substr(0, MESSAGE_BOX_COLUMNS);
      drawText(gd, text, column + 1, static_cast<int>(top) + j, COLOUR_WHITE, target);
    }
  }
}

void drawMessage(const GameData& gd, const std::string& message, int column, int row,
                 uint8_t kind) {
  StringList lines = messageDrawLines(gd, message);
  for (uint32_t k = 1; k <= listCount(lines); ++k) {
    drawText(gd, listGet(lines, k), column, row + static_cast<int>(k) - 1, kind);
  }
}

// No cell is filled beforehand, unlike in drawGlyph, so what the target already holds shows
// through the tile's transparent pixels.
void drawTileImage(const MapTile& tile, int column, int row, Image* target, int frame) {
  putImage(target, 8 * column, 8 * row, tileFrameImage(tile, frame), PutMode::Transparent);
}
