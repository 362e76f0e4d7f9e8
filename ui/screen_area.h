// Saving, restoring and blanking rectangles of text cells on the window.
// Every rectangle is clipped to the window's 80 x 60 cells, so an area that
// would reach past the last column or row is kept only where it is visible.
#pragma once

#include <cstdint>

#include "ui/platform/platform.h"

constexpr int32_t SCREEN_COLUMNS = WINDOW_WIDTH / 8;
constexpr int32_t SCREEN_ROWS = WINDOW_HEIGHT / 8;

// The window's pixels under columns x rows cells from (column, row); the
// image is cut at the window's right and bottom edges.
Image saveScreenCells(int64_t column, int64_t row, int64_t columns, int64_t rows);
// Puts an image saved by saveScreenCells back at the same cell, opaque.
void restoreScreenCells(int64_t column, int64_t row, const Image& saved);
// Fills columns x rows cells from (column, row) with opaque black.
void blankScreenCells(int64_t column, int64_t row, int64_t columns, int64_t rows);
// Blanks the cells from (column, row) to the window's right and bottom
// edges.
void blankToWindowEdges(int64_t column, int64_t row);
