/*
 * Converts rectangles of text cells into pixel rectangles clipped to the window, then copies,
 * restores or blackens them. Both axes go through the same clipping, so saving and restoring at
 * one cell agree on the top-left pixel.
 */
#include "ui/screen_area.h"

#include <algorithm>

namespace {

// The part of the cells [first, first + count) that lies within [0, limit),
// as pixels.
struct PixelSpan {
  int start = 0;
  int length = 0;
};

// With a limit of 80, first 78 and count 5 keep cells 78 and 79: start 624, length 16. A count of
// zero or less gives length 0.
PixelSpan clipCells(int64_t first, int64_t count, int64_t limit) {
  int64_t begin = std::clamp<int64_t>(first, 0, limit);
  int64_t end = count > 0 ? std::clamp<int64_t>(first + count, 0, limit) : begin;
  return PixelSpan{static_cast<int>(8 * begin),
                   static_cast<int>(8 * std::max<int64_t>(end - begin, 0))};
}

}  // namespace

Image saveScreenCells(int64_t column, int64_t row, int64_t columns, int64_t rows) {
  PixelSpan across = clipCells(column, columns, SCREEN_COLUMNS);
  PixelSpan down = clipCells(row, rows, SCREEN_ROWS);
  return getWindowImage(across.start, down.start, across.length, down.length);
}

void restoreScreenCells(int64_t column, int64_t row, const Image& saved) {
  if (saved.width == 0 || saved.height == 0) return;
  // Only the start matters here; the size comes from the saved image, which was already clipped.
  PixelSpan across = clipCells(column, 1, SCREEN_COLUMNS);
  PixelSpan down = clipCells(row, 1, SCREEN_ROWS);
  putImage(nullptr, across.start, down.start, saved, PutMode::Opaque);
}

void blankScreenCells(int64_t column, int64_t row, int64_t columns, int64_t rows) {
  PixelSpan across = clipCells(column, columns, SCREEN_COLUMNS);
  PixelSpan down = clipCells(row, rows, SCREEN_ROWS);
  if (across.length == 0 || down.length == 0) return;
  fillBox(nullptr, across.start, down.start, across.start + across.length - 1,
          down.start + down.length - 1, BLACK_COLOUR);
}

void blankToWindowEdges(int64_t column, int64_t row) {
  blankScreenCells(column, row, SCREEN_COLUMNS - column, SCREEN_ROWS - row);
}
