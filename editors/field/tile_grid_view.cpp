#include "editors/field/tile_grid_view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/tiles.h"
#include "ui/draw.h"

namespace {

constexpr int TILE_PIXELS = 16;
constexpr Colour BOX_BLACK = 0xFF000000;
constexpr Colour BOX_WHITE = 0xFFFFFFFF;
constexpr Colour BOX_GREY = 0xFF7F7F7F;
// The shortest wait between two polls, so that a step that is already due
// never turns the loop into a spin.
constexpr double SHORTEST_WAIT = 0.005;
constexpr uint8_t ALL_BACKGROUND_FRAMES = 0x0F;

// Record 1 never shows as a background.
bool isBackgroundRecord(uint32_t record) {
  return record >= 2 && record <= LAYOUT_COUNT;
}

bool hasColumns(const TileGridView& view) {
  return gridViewColumns(view) > 0;
}

// Tile v + 1 of the view's tileset, or none when the tileset or the tile
// does not exist.
const MapTile* viewTile(const GameData& gd, const TileGridView& view, unsigned v) {
  const int tileset = view.tileset + 1;
  if (tileset > TILESET_COUNT || v >= TILES_PER_TILESET) return nullptr;
  const TilesetTiles& tiles = gd.tilesetTiles[tileset];
  // Tile v sits at index v + 1, so the vector needs at least v + 2 entries. A tileset whose tiles
  // are not filled in yet fails this test and its cells stay blank.
  if (tiles.tiles.size() <= v + 1) return nullptr;
  return &tiles.tiles[v + 1];
}

int viewPixelWidth(const TileGridView& view) {
  // The extra 16 pixels are the frame, 8 on each side: 16 columns give 16 * 16 + 16 = 272 pixels.
  return TILE_PIXELS * static_cast<int>(gridViewVisibleColumns(view)) + TILE_PIXELS;
}

int viewPixelHeight(const TileGridView& view) {
  return TILE_PIXELS * static_cast<int>(gridViewVisibleRows(view)) + TILE_PIXELS;
}

// Calls visit(j, i, tile) for every shown cell (j, i from 1) that holds a
// tile of the view's tileset.
template <typename Visit>
void forEachShownTile(const GameData& gd, const TileGridView& view, Visit visit) {
  const uint32_t columns = gridViewVisibleColumns(view);
  const uint32_t rows = gridViewVisibleRows(view);
  for (uint32_t i = 1; i <= rows; ++i) {
    for (uint32_t j = 1; j <= columns; ++j) {
      // A window larger than the table, or scrolled near its end, asks for cells outside it; those
      // come back as none and are skipped, as are cells that hold no valid number.
      std::optional<unsigned> v = gridViewTileAt(view, j - 1 + view.scrollX, i - 1 + view.scrollY);
      if (!v) continue;
      if (const MapTile* tile = viewTile(gd, view, *v)) visit(j, i, *tile);
    }
  }
}

void ensureBackgroundImages(TileGridView& view) {
  for (Image& image : view.backgroundImages) {
    // Images already built by buildBackgroundLayer have this size and are kept; a view without a
    // background gets plain black ones, so composeView has four images to choose from.
    if (image.width != BACKGROUND_IMAGE_SIZE || image.height != BACKGROUND_IMAGE_SIZE) {
      image = createImage(BACKGROUND_IMAGE_SIZE, BACKGROUND_IMAGE_SIZE, BLACK_COLOUR);
    }
  }
}

// Draws every shown tile for the view's frame with transparency onto the
// image, each at its inner cell.
void drawShownTiles(const GameData& gd, const TileGridView& view, Image& image) {
  forEachShownTile(gd, view, [&](uint32_t j, uint32_t i, const MapTile& tile) {
    drawTileImage(tile, static_cast<int>(2 * j - 1), static_cast<int>(2 * i - 1), &image,
                  view.frame);
  });
}

// Lays the background (frame f), the tiles (layTiles puts them on the
// image) and the selection box on the view image. The background is taken
// from its top-left corner: it does not scroll with the view. Blended over
// the tiles, it shows unblended where the tiles are transparent.
template <typename LayTiles>
void composeView(TileGridView& view, Image& image, int f, LayTiles layTiles) {
  const Image& background = view.backgroundImages[f & 3];
  const int width = TILE_PIXELS * static_cast<int>(gridViewVisibleColumns(view));
  const int height = TILE_PIXELS * static_cast<int>(gridViewVisibleRows(view));
  putImagePart(&image, 8, 8, background, width, height, PutMode::Opaque);
  layTiles();
  if (view.backgroundOver != 0)
    putImagePart(&image, 8, 8, background, width, height, PutMode::Blend);
  const int64_t sx = int64_t{view.cursorX} + std::min<int64_t>(view.spanX, 0);
  const int64_t sy = int64_t{view.cursorY} + std::min<int64_t>(view.spanY, 0);
  const int64_t x = TILE_PIXELS * (sx - int64_t{view.scrollX}) + 4;
  const int64_t y = TILE_PIXELS * (sy - int64_t{view.scrollY}) + 4;
  if (x > -(1 << 20) && x < (1 << 20) && y > -(1 << 20) && y < (1 << 20)) {
    putImage(&image, static_cast<int>(x), static_cast<int>(y), view.cursorImage,
             PutMode::Transparent);
  }
}

void putViewOnWindow(const TileGridView& view, const Image& image) {
  putImage(nullptr, 8 * view.column, 8 * view.row, image, PutMode::Transparent);
}

// Clamps a cursor coordinate move: the last index of a size, 0 for none.
uint32_t lastIndex(uint32_t size) {
  return size > 0 ? size - 1 : 0;
}

}  // namespace

void initTileGridView(TileGridView& view) {
  view = TileGridView{};
}

void releaseTileGridView(TileGridView& view) {
  tableFree(view.table);
  destroyImage(view.cursorImage);
  destroyImage(view.layerImage);
  destroyImage(view.viewImage);
  for (Image& image : view.backgroundImages) destroyImage(image);
  view.backgroundPending = 0;
}

uint32_t gridViewColumns(const TileGridView& view) {
  // A table without rows counts as having no columns either, so hasColumns is true only when there
  // is at least one cell.
  return tableRowCount(view.table) > 0 ? tableColumnCount(view.table) : 0;
}

uint32_t gridViewRows(const TileGridView& view) {
  return tableRowCount(view.table);
}

uint32_t gridViewVisibleColumns(const TileGridView& view) {
  // The result can exceed the table's columns, since a fixed window size is not cut to the table.
  return view.windowWidth != 0 ? view.windowWidth : gridViewColumns(view);
}

uint32_t gridViewVisibleRows(const TileGridView& view) {
  return view.windowHeight != 0 ? view.windowHeight : gridViewRows(view);
}

std::string tileCellText(unsigned tile) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  return {DIGITS[(tile >> 4) & 15], DIGITS[tile & 15]};
}

std::optional<unsigned> tileCellValue(const std::string& text) {
  if (text.size() != 2) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    // The first digit is the high one: for 7F the value goes from 7 to 7 * 16 + 15 = 127. Two
    // digits can also give 128 to 255, which viewTile turns away later.
    value = value * 16 + digit;
  }
  return value;
}

std::optional<unsigned> gridViewTileAt(const TileGridView& view, uint32_t column, uint32_t row) {
  if (column >= gridViewColumns(view) || row >= gridViewRows(view)) return std::nullopt;
  return tileCellValue(tableGet(view.table, column + 1, row + 1));
}

bool handleGridViewKey(TileGridView& view, KeyCode key) {
  const uint32_t columns = gridViewColumns(view);
  const uint32_t rows = gridViewRows(view);
  switch (key) {
    case KEY_ESC:
      return true;
    case KEY_UP:
      if (view.cursorY > 0) --view.cursorY;
      break;
    case KEY_DOWN:
      // Widened to 64 bits so that the + 1 cannot wrap to 0. With no rows the test fails and the
      // cursor stays.
      if (uint64_t{view.cursorY} + 1 < rows) ++view.cursorY;
      break;
    case KEY_LEFT:
      if (view.cursorX > 0) --view.cursorX;
      break;
    case KEY_RIGHT:
      if (uint64_t{view.cursorX} + 1 < columns) ++view.cursorX;
      break;
    case KEY_HOME:
      view.cursorX = 0;
      view.cursorY = 0;
      break;
    case KEY_PGUP:
      view.cursorX = lastIndex(columns);
      view.cursorY = 0;
      break;
    case KEY_END:
      view.cursorX = 0;
      view.cursorY = lastIndex(rows);
      break;
    case KEY_PGDN:
      view.cursorX = lastIndex(columns);
      view.cursorY = lastIndex(rows);
      break;
    default:
      break;
  }
  // Reached for keys that move nothing too, so any key but Esc also brings a cursor set from
  // outside into view.
  scrollGridViewToCursor(view);
  return false;
}

void scrollGridViewToCursor(TileGridView& view) {
  const uint32_t shownColumns = gridViewVisibleColumns(view);
  const uint32_t shownRows = gridViewVisibleRows(view);
  if (view.cursorX < view.scrollX) view.scrollX = view.cursorX;
  if (view.cursorY < view.scrollY) view.scrollY = view.cursorY;
  // The window moves just far enough to make the cursor its last column: with 16 columns shown,
  // scrollX 0 and cursorX 20, scrollX becomes 20 - 16 + 1 = 5 and columns 5 to 20 show. Without
  // the test for 0 shown columns, an empty view would scroll past its own cursor.
  if (shownColumns > 0 && uint64_t{view.cursorX} >= uint64_t{view.scrollX} + shownColumns) {
    view.scrollX = view.cursorX - shownColumns + 1;
  }
  if (shownRows > 0 && uint64_t{view.cursorY} >= uint64_t{view.scrollY} + shownRows) {
    view.scrollY = view.cursorY - shownRows + 1;
  }
}

void buildSelectionBox(TileGridView& view) {
  // Widening before abs keeps the most negative span from overflowing, and the cap bounds the size
  // of the image made from it.
  const int64_t spanX = std::min<int64_t>(std::abs(int64_t{view.spanX}), LAYOUT_SIDE);
  const int64_t spanY = std::min<int64_t>(std::abs(int64_t{view.spanY}), LAYOUT_SIDE);
  // The box covers the selected tiles plus 4 pixels on each side, which is why composeView places
  // it 4 pixels before the first tile. A span of 0 gives 24 by 24 pixels.
  const int width = static_cast<int>((spanX + 1) * TILE_PIXELS + 8);
  const int height = static_cast<int>((spanY + 1) * TILE_PIXELS + 8);
  view.cursorImage = createImage(width, height, MASK_COLOUR);
  const Colour light = view.focused != 0 ? BOX_WHITE : BOX_GREY;
  // Four nested outlines, black, light, light and black from the outside in, fill that 4-pixel
  // margin. The middle stays mask coloured so that the tiles show through.
  for (int k = 0; k < 4; ++k) {
    drawBox(&view.cursorImage, k, k, width - 1 - k, height - 1 - k,
            k == 0 || k == 3 ? BOX_BLACK : light);
  }
}

void drawGridView(const GameData& gd, TileGridView& view) {
  const int width = viewPixelWidth(view);
  const int height = viewPixelHeight(view);
  // The tiles go straight on the view image; the animation draws its layer
  // of tiles when it first steps.
  destroyImage(view.layerImage);
  // The frame and its inside cover the whole view image, so one of the
  // right size is drawn over as it is.
  const uint32_t frameWidth = 2 * gridViewVisibleColumns(view);
  const uint32_t frameHeight = 2 * gridViewVisibleRows(view);
  Image& image = view.viewImage;
  if (image.width != width || image.height != height || frameWidth > 255 || frameHeight > 255) {
    image = createImage(width, height, MASK_COLOUR);
  }
  ensureBackgroundImages(view);
  buildSelectionBox(view);
  drawFrame(gd, 0, 0, static_cast<uint8_t>(frameWidth), static_cast<uint8_t>(frameHeight), &image);
  if (hasColumns(view)) {
    ensureBackgroundFrame(gd, view, 0);
    composeView(view, image, 0, [&] { drawShownTiles(gd, view, image); });
  } else {
    drawText(gd, toGameText(gd, "No data"), int{view.windowWidth} - 3, view.windowHeight,
             COLOUR_WHITE, &image);
  }
  putViewOnWindow(view, image);
}

void animateGridView(const GameData& gd, TileGridView& view) {
  const double now = timerSeconds();
  if (now - view.lastTick >= ANIMATION_PERIOD) {
    view.lastTick = now;
    view.frame = static_cast<uint8_t>((view.frame + 1) % 4);
    // A view never drawn, or with nothing in it, has nothing to move.
    const int width = viewPixelWidth(view), height = viewPixelHeight(view);
    if (!hasColumns(view) || view.viewImage.width != width || view.viewImage.height != height) {
      return;
    }
    if (view.layerImage.width != width || view.layerImage.height != height) {
      // The first step since the view was drawn: every tile in the new frame.
      resetImage(view.layerImage, width, height, MASK_COLOUR);
      drawShownTiles(gd, view, view.layerImage);
    } else {
      forEachShownTile(gd, view, [&](uint32_t j, uint32_t i, const MapTile& tile) {
        if (!isAnimatedTile(tile.quadrants[0])) return;
        // The cell is cleared first: the new frame's transparent pixels must
        // not show the old frame through.
        const int x = 8 * static_cast<int>(2 * j - 1);
        const int y = 8 * static_cast<int>(2 * i - 1);
        fillBox(&view.layerImage, x, y, x + TILE_PIXELS - 1, y + TILE_PIXELS - 1, MASK_COLOUR);
        drawTileImage(tile, static_cast<int>(2 * j - 1), static_cast<int>(2 * i - 1),
                      &view.layerImage, view.frame);
      });
    }
    ensureBackgroundImages(view);
    if (view.cursorImage.width == 0) buildSelectionBox(view);
    Image& image = view.viewImage;
    resetImage(image, width, height, MASK_COLOUR);
    ensureBackgroundFrame(gd, view, view.frame);
    composeView(view, image, view.frame,
                [&] { putImage(&image, 0, 0, view.layerImage, PutMode::Transparent); });
    putViewOnWindow(view, image);
  } else if (view.lastTick == 0) {
    view.lastTick = now;
    view.frame = 0;
  }
}

double gridViewSecondsToStep(const TileGridView& view) {
  return std::max(0.0, view.lastTick + ANIMATION_PERIOD - timerSeconds());
}

KeyCode waitForKeyAnimating(const GameData& gd, std::initializer_list<TileGridView*> views) {
  for (;;) {
    double wait = ANIMATION_PERIOD;
    for (TileGridView* view : views) {
      animateGridView(gd, *view);
      // The view due soonest sets the wait: with steps due in 0.20 and 0.08 seconds the poll lasts
      // at most 0.08, then the loop animates again.
      wait = std::min(wait, gridViewSecondsToStep(*view));
    }
    if (std::optional<KeyCode> key = pollKey(std::max(wait, SHORTEST_WAIT))) return *key;
  }
}

void floodFillGridView(TileGridView& view, uint32_t column, uint32_t row, const std::string& text) {
  const uint32_t columns = gridViewColumns(view);
  const uint32_t rows = gridViewRows(view);
  if (column < 1 || row < 1 || column > columns || row > rows) return;
  // A copy is needed, because the start cell is overwritten before its neighbours are compared
  // with the old text.
  const std::string old = tableGet(view.table, column, row);
  // Filling with the same text must stop here: filled cells would still match the old text and be
  // pushed again without end.
  if (text == old) return;
  // Each cell is set when it is pushed, so no cell is pushed twice and the
  // stack holds at most every cell of the table.
  std::vector<std::pair<uint32_t, uint32_t>> pending;
  tableSet(view.table, column, row, text);
  pending.emplace_back(column, row);
  auto visit = [&](uint32_t c, uint32_t r) {
    if (tableGet(view.table, c, r) != old) return;
    tableSet(view.table, c, r, text);
    pending.emplace_back(c, r);
  };
  while (!pending.empty()) {
    auto [c, r] = pending.back();
    pending.pop_back();
    if (c > 1) visit(c - 1, r);
    if (c < columns) visit(c + 1, r);
    if (r > 1) visit(c, r - 1);
    if (r < rows) visit(c, r + 1);
  }
}

void buildBackgroundLayer(const GameData& gd, TileGridView& view, uint32_t record) {
  view.backgroundRecord = record;
  view.backgroundPending = ALL_BACKGROUND_FRAMES;
  if (isBackgroundRecord(record)) {
    const MapTile* first = viewTile(gd, view, gd.mapLayouts[record].cells[0][0]);
    view.backgroundOver = first && first->quadrants[0].priority != 0 ? 255 : 0;
  }
}

void ensureBackgroundFrame(const GameData& gd, TileGridView& view, int frame) {
  const int f = frame & 3;
  if ((view.backgroundPending >> f & 1) == 0) return;
  view.backgroundPending = static_cast<uint8_t>(view.backgroundPending & ~(1u << f));
  Image& image = view.backgroundImages[f];
  if (image.width != BACKGROUND_IMAGE_SIZE || image.height != BACKGROUND_IMAGE_SIZE) {
    image = createImage(BACKGROUND_IMAGE_SIZE, BACKGROUND_IMAGE_SIZE, BLACK_COLOUR);
  }
  // The view shows the image's top-left corner only: that part is drawn,
  // the rest is left as it is.
  const int columns =
      static_cast<int>(std::min<uint32_t>(gridViewVisibleColumns(view), LAYOUT_SIDE));
  const int rows = static_cast<int>(std::min<uint32_t>(gridViewVisibleRows(view), LAYOUT_SIDE));
  fillBox(&image, 0, 0, TILE_PIXELS * columns - 1, TILE_PIXELS * rows - 1, BLACK_COLOUR);
  const uint32_t record = view.backgroundRecord;
  if (!isBackgroundRecord(record) || gd.mapLayouts[record].noLayout == 255) return;
  const MapLayout& layout = gd.mapLayouts[record];
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (const MapTile* tile = viewTile(gd, view, layout.cells[x][y])) {
        drawTileImage(*tile, 2 * x, 2 * y, &image, f);
      }
    }
  }
}
