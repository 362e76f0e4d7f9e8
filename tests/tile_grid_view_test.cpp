// The tile grid view on its own: keys and scrolling, the selection box, the
// animation, the background under and over the tiles, the flood fill and
// the empty view. The tiles are small hand-made images, so that every
// pixel on the window can be told apart.
#include "editors/field/tile_grid_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "tests/editor_test_support.h"
#include "ui/platform/headless.h"

namespace {

constexpr Colour RED = 0xFFFF0000;
constexpr Colour GREEN = 0xFF00FF00;
constexpr Colour BLUE = 0xFF0000FF;
constexpr Colour WHITE = 0xFFFFFFFF;
constexpr Colour GREY = 0xFF7F7F7F;

// A table of columns x rows cells, each holding tile `tile`.
TextTable filledTable(uint32_t columns, uint32_t rows, unsigned tile = 0) {
  // tableSet takes column and row counted from 1, so the loops start at 1 too. With zero columns
  // or rows no cell is set and the table stays empty.
  TextTable table;
  for (uint32_t r = 1; r <= rows; ++r) {
    for (uint32_t c = 1; c <= columns; ++c) tableSet(table, c, r, tileCellText(tile));
  }
  return table;
}

// 16 x 16 is the size of one shown cell, so a solid tile covers its cell completely and a probe at
// the cell's middle reads its colour.
Image solid(Colour colour) {
  return createImage(16, 16, colour);
}

// Game data whose tileset 1 has hand-made tile images: tile 1 red, tile 2
// animated (frame f coloured by `frames`), every other tile empty.
std::unique_ptr<GameData> handMadeTiles(const std::vector<Image>& frames = {}) {
  auto gd = std::make_unique<GameData>();
  // The tiles are indexed from 1 while the cell texts count from 0: cell value 0 shows tiles[1],
  // value 1 shows tiles[2]. The tests below use value 5, hence tiles[6], as a tile without an
  // image.
  std::vector<MapTile>& tiles = gd->tilesetTiles[1].tiles;
  tiles[1].frames[0] = solid(RED);
  if (!frames.empty()) {
    // The number of the first quadrant is what makes the tile count as animated. Without it the
    // view would treat tile 2 as static, whatever frames it holds.
    tiles[2].quadrants[0].tileNumber = FIRST_ANIMATED_TILE;
    // At most four frames are taken, and a shorter list leaves the remaining frames as they were.
    for (size_t f = 0; f < 4 && f < frames.size(); ++f) tiles[2].frames[f] = frames[f];
  }
  return gd;
}

// The script becomes the input of a new headless backend. An empty string gives a backend without
// any scripted key, for tests that only draw.
void installKeys(const std::string& keys) {
  installBackend(std::make_unique<HeadlessBackend>(keysOf(keys)));
}

// Lets one Tick of the script pass: 0.25 s of the virtual clock.
void passTick() {
  // The wait must end without a key. If the script held a real key at this point, pollKey would
  // return it and the step count of the test would no longer match the clock.
  EXPECT_FALSE(pollKey(ANIMATION_PERIOD).has_value());
}

Colour windowPixel(int x, int y) {
  return imagePixel(windowImage(), x, y);
}

// The pixel (x, y) of shown cell (j, i) (from 1) of a view at cell (0, 0).
Colour cellPixel(uint32_t j, uint32_t i, int x = 8, int y = 8) {
  // Cell (1, 1) has its top left corner at window pixel (8, 8), since 16 * 1 - 8 = 8. The default
  // offset of 8 then reads near the middle of the cell, here pixel (16, 16), away from its edges.
  return windowPixel(16 * static_cast<int>(j) - 8 + x, 16 * static_cast<int>(i) - 8 + y);
}

// ------------------------------------------------------------------- keys

TEST(TileGridView, KeysMoveTheCursorAndStopAtTheEdges) {
  struct Case {
    const char* keys;
    uint32_t x;
    uint32_t y;
  };
  // A 16 x 8 table, all of it shown; the cursor starts at (5, 3).
  const Case cases[] = {
      {"Home", 0, 0},
      {"PgUp", 15, 0},
      {"End", 0, 7},
      {"PgDn", 15, 7},
      {"Up Left", 4, 2},
      {"Down Right", 6, 4},
      {"Home Up Left", 0, 0},
      {"PgDn Down Right", 15, 7},
      {"Tab Space Enter", 5, 3},
  };
  // Each case starts again from (5, 3). The cases that press Up and Left after Home, or Down and
  // Right after PgDn, prove that the cursor stays at the edge and neither wraps round nor leaves
  // the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TileGridView view;
    view.table = filledTable(16, 8);
    view.cursorX = 5;
    view.cursorY = 3;
    for (const ScriptToken& token : keysOf(c.keys)) {
      // A false result means the key does not close the view. Tab, Space and Enter must return it
      // as well and leave the cursor in place.
      EXPECT_FALSE(handleGridViewKey(view, token.key.code));
    }
    EXPECT_EQ(view.cursorX, c.x);
    EXPECT_EQ(view.cursorY, c.y);
  }
  TileGridView view;
  view.table = filledTable(16, 8);
  view.spanX = -3;
  // Esc is the key that returns true here. The PgDn after it proves that the view still handles
  // keys afterwards, and that moving the cursor does not reset a negative span.
  EXPECT_TRUE(handleGridViewKey(view, KEY_ESC));
  EXPECT_FALSE(handleGridViewKey(view, KEY_PGDN));
  EXPECT_EQ(view.spanX, -3) << "the keys leave the span alone";
}

TEST(TileGridView, ScrollsTheCursorIntoAWindow) {
  struct Case {
    const char* keys;
    uint32_t cursorY;
    uint32_t scrollY;
    uint32_t scrollX;
  };
  // 16 x 16 shown of 32 x 32.
  const Case cases[] = {
      {"Down*15", 15, 0, 0}, {"Down*16", 16, 1, 0},    {"End", 31, 16, 0},
      {"End Up", 30, 16, 0}, {"End Up*15", 16, 16, 0}, {"End Up*16", 15, 15, 0},
      {"PgDn", 31, 16, 16},  {"PgDn Home", 0, 0, 0},   {"PgUp", 0, 0, 16},
  };
  // The scroll moves only as far as the cursor needs. With 16 rows shown, row 16 is the first
  // below the window, so scrollY becomes 16 - 15 = 1. Going back up from row 31, scrollY stays 16
  // until the cursor reaches row 15, above the window, and then becomes 15.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TileGridView view;
    view.table = filledTable(32, 32);
    view.windowWidth = 16;
    view.windowHeight = 16;
    for (const ScriptToken& token : keysOf(c.keys)) handleGridViewKey(view, token.key.code);
    EXPECT_EQ(view.cursorY, c.cursorY);
    EXPECT_EQ(view.scrollY, c.scrollY);
    EXPECT_EQ(view.scrollX, c.scrollX);
  }
}

TEST(TileGridView, KeysOnAnEmptyTableMoveNothing) {
  TileGridView view;
  view.windowWidth = 16;
  view.windowHeight = 16;
  // An empty table has no last column or row. An unsigned count of 0 minus 1 would wrap to a huge
  // number, so End, PgDn and PgUp are the keys to watch: the cursor has to stay at 0.
  for (KeyCode key : {KEY_DOWN, KEY_RIGHT, KEY_PGDN, KEY_END, KEY_PGUP, KEY_UP}) {
    handleGridViewKey(view, key);
    EXPECT_EQ(view.cursorX, 0u);
    EXPECT_EQ(view.cursorY, 0u);
  }
}

// ---------------------------------------------------------- selection box

TEST(TileGridView, SelectionBoxSurroundsTheSpanFromItsTopLeftCorner) {
  struct Case {
    const char* name;
    uint32_t cursorX, cursorY;
    int32_t spanX, spanY;
    uint8_t focused;
    int left, top, width, height;  // window pixels of the box
  };
  // The box lies 4 pixels outside the cells it surrounds, so a side is 16 * (|span| + 1) + 8 long:
  // 24 for span 0, 56 for span 2. A negative span moves the corner: cursor column 4 with span -2
  // starts at column 2, and 8 + 16 * 2 - 4 = 36.
  const Case cases[] = {
      {"span 0", 2, 1, 0, 0, 255, 36, 20, 24, 24},
      {"span 2, 1", 2, 1, 2, 1, 255, 36, 20, 56, 40},
      {"negative span", 4, 3, -2, -1, 0, 36, 36, 56, 40},
      {"mixed", 4, 1, -1, 2, 255, 52, 20, 40, 56},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = handMadeTiles();
    installKeys("");
    clearWindow();
    TileGridView view;
    // Value 5 has no image, so no tile colour can be mistaken for a line of the box.
    view.table = filledTable(8, 6, 5);
    view.cursorX = c.cursorX;
    view.cursorY = c.cursorY;
    view.spanX = c.spanX;
    view.spanY = c.spanY;
    view.focused = c.focused;
    drawGridView(*gd, view);
    EXPECT_EQ(view.cursorImage.width, c.width);
    EXPECT_EQ(view.cursorImage.height, c.height);
    const Colour light = c.focused ? WHITE : GREY;
    // These are the last pixels inside the box, hence the - 1; the loop below walks inwards from
    // them.
    const int right = c.left + c.width - 1, bottom = c.top + c.height - 1;
    // The border is four pixels thick on every side: black, two light pixels, black. The probes
    // sit 12 pixels along each side, which is the middle of the smallest box and clear of its
    // corners.
    for (int k = 0; k < 4; ++k) {
      const Colour expected = k == 0 || k == 3 ? BLACK_COLOUR : light;
      EXPECT_EQ(windowPixel(c.left + k, c.top + 12), expected) << k;
      EXPECT_EQ(windowPixel(right - k, c.top + 12), expected) << k;
      EXPECT_EQ(windowPixel(c.left + 12, c.top + k), expected) << k;
      EXPECT_EQ(windowPixel(c.left + 12, bottom - k), expected) << k;
    }
  }
}

// -------------------------------------------------------------- animation

TEST(TileGridView, AnimatedTilesStepEveryQuarterSecondAndComeBackAfterFour) {
  // Frame 0 of the animated tile is red like the static tile, so both cells look alike until the
  // first step.
  auto gd = handMadeTiles({solid(RED), solid(GREEN), solid(BLUE), solid(WHITE)});
  installKeys("Tick*6");
  clearWindow();
  TileGridView view;
  view.table = filledTable(2, 1, 0);
  tableSet(view.table, 2, 1, tileCellText(1));  // the animated tile
  drawGridView(*gd, view);
  // The fifth entry repeats the first, because step 4 wraps the frame number back to 0.
  const Colour frames[] = {RED, GREEN, BLUE, WHITE, RED};
  EXPECT_EQ(cellPixel(2, 1), RED);
  animateGridView(*gd, view);  // the first call at time 0 starts the clock
  EXPECT_EQ(view.frame, 0);
  for (int step = 1; step <= 4; ++step) {
    passTick();
    animateGridView(*gd, view);
    EXPECT_EQ(view.frame, step % 4);
    EXPECT_EQ(cellPixel(2, 1), frames[step]) << step;
    EXPECT_EQ(cellPixel(1, 1), RED) << "the static tile stays";
    // This second call at the same clock time guards against stepping once per call instead of
    // once per period.
    animateGridView(*gd, view);  // no time has passed: nothing moves
    EXPECT_EQ(view.frame, step % 4);
  }
}

TEST(TileGridView, AStepClearsTheCellBeforeTheNewFrame) {
  // Frame 1 is transparent but for one pixel: the red of frame 0 must not
  // show through it.
  Image sparse = createImage(16, 16, MASK_COLOUR);
  sparse.pixels[0] = GREEN;
  auto gd = handMadeTiles({solid(RED), sparse, sparse, sparse});
  installKeys("Tick*5");
  clearWindow();
  TileGridView view;
  view.table = filledTable(1, 1, 1);
  drawGridView(*gd, view);
  animateGridView(*gd, view);
  // The first step after the draw, and the one after a step that showed
  // frame 0.
  for (int steps : {1, 4}) {
    for (int step = 0; step < steps; ++step) {
      passTick();
      animateGridView(*gd, view);
    }
    EXPECT_EQ(view.frame, 1);
    EXPECT_EQ(cellPixel(1, 1, 0, 0), GREEN);
    EXPECT_EQ(cellPixel(1, 1, 8, 8), BLACK_COLOUR);
  }
}

TEST(TileGridView, AnEmptyTableShowsNoDataAndAnimatesNothing) {
  auto gd = handMadeTiles();
  installKeys("Tick*2");
  clearWindow();
  TileGridView view;
  view.windowWidth = 16;
  view.windowHeight = 16;
  drawGridView(*gd, view);
  // The frame's inner area is filled; "No data" stands at cell (13, 16).
  EXPECT_EQ(windowPixel(8, 8), 0xFF000060u);
  // A copy of the whole window is kept, so that the comparison at the end catches a change in any
  // pixel, not just in the probed ones.
  const Image drawn = windowImage();
  animateGridView(*gd, view);
  passTick();
  animateGridView(*gd, view);
  EXPECT_EQ(windowImage().pixels, drawn.pixels);
}

// ------------------------------------------------------------- background

TEST(TileGridView, BackgroundUnderTheTilesOrBlendedOverThem) {
  // Cell value 0 shows tile 1, red; value 5 a tile with no image at all.
  struct Case {
    uint8_t over;
    Colour onTile;
    Colour onEmpty;
  };
  const Colour background = 0xFF2040C0;
  // Blended: (127 source + 128 target) / 255 per channel.
  auto blend = [](unsigned s, unsigned d) { return (s * 127 + d * 128) / 255; };
  // The background is the source and the red tile the target. Red gives (0x20 * 127 + 0xFF * 128)
  // / 255 = 143, green 31 and blue 95, so the mixed colour is 0xFF8F1F5F.
  const Colour mixed = 0xFF000000 | blend(0x20, 0xFF) << 16 | blend(0x40, 0) << 8 | blend(0xC0, 0);
  const Case cases[] = {{0, RED, background}, {255, mixed, background}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.over});
    auto gd = handMadeTiles();
    installKeys("");
    clearWindow();
    TileGridView view;
    view.table = filledTable(2, 1, 0);
    tableSet(view.table, 1, 1, tileCellText(0));
    tableSet(view.table, 2, 1, tileCellText(5));
    // Every background image gets the same colour, so the result does not depend on which of them
    // the view picks.
    for (Image& image : view.backgroundImages) image = createImage(512, 512, background);
    view.backgroundOver = c.over;
    drawGridView(*gd, view);
    EXPECT_EQ(cellPixel(1, 1), c.onTile);
    EXPECT_EQ(cellPixel(2, 1), c.onEmpty) << "no tint where the tiles are transparent";
  }
}

TEST(TileGridView, TheBackgroundDoesNotScroll) {
  auto gd = handMadeTiles();
  installKeys("");
  clearWindow();
  TileGridView view;
  view.table = filledTable(32, 32, 5);
  view.windowWidth = 16;
  view.windowHeight = 16;
  for (Image& image : view.backgroundImages) {
    image = createImage(512, 512, BLACK_COLOUR);
    // Only the first cell of the background is green. If the background scrolled along by 10
    // cells, cell (1, 1) would show the black from pixel 160 onwards.
    fillBox(&image, 0, 0, 15, 15, GREEN);
  }
  view.scrollX = 10;
  view.scrollY = 10;
  // The cursor must lie inside the scrolled window. At (12, 12) with scroll 10 its box surrounds
  // shown cell (3, 3) and leaves both probed pixels free.
  view.cursorX = 12;
  view.cursorY = 12;
  drawGridView(*gd, view);
  EXPECT_EQ(cellPixel(1, 1), GREEN);
  EXPECT_EQ(cellPixel(2, 1), BLACK_COLOUR);
}

TEST(TileGridView, BackgroundLayerOfARecord) {
  struct Case {
    const char* name;
    uint32_t record;
    bool hasData;
    uint8_t before;  // backgroundOver before
    uint8_t after;
    bool drawn;  // the record's tiles are on the images
  };
  const Case cases[] = {
      {"record with data, priority tile", 5, true, 0, 255, true},
      {"record without data still sets the flag", 5, false, 0, 255, false},
      {"record 1 is never a background", 1, true, 255, 255, false},
      {"record 1 keeps a clear flag", 1, true, 0, 0, false},
      {"past 384", 385, true, 255, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = handMadeTiles();
    gd->tilesetTiles[1].tiles[1].quadrants[0].priority = 255;
    for (uint32_t r : {1u, 5u}) {
      MapLayout& layout = gd->mapLayouts[r];
      layout.noLayout = c.hasData ? 0 : 255;
      for (auto& column : layout.cells) column.fill(7);  // tile 8 has no image
      layout.cells[0][0] = 0;                            // tile 1: red, priority
    }
    TileGridView view;
    view.windowWidth = 16;
    view.windowHeight = 16;
    view.backgroundOver = c.before;
    buildBackgroundLayer(*gd, view, c.record);
    EXPECT_EQ(view.backgroundRecord, c.record);
    EXPECT_EQ(view.backgroundOver, c.after);
    for (int f = 0; f < 4; ++f) {
      ensureBackgroundFrame(*gd, view, f);
      const Image& image = view.backgroundImages[f];
      ASSERT_EQ(image.width, 512);
      EXPECT_EQ(imagePixel(image, 5, 5), c.drawn ? RED : BLACK_COLOUR);
      EXPECT_EQ(imagePixel(image, 16 * 3 + 5, 16 * 2 + 5), BLACK_COLOUR);
      EXPECT_EQ(imagePixel(image, 16 * 4 + 5, 5), BLACK_COLOUR);
    }
  }
}

// A background frame is drawn when it is first shown: the draw shows frame
// 0, each animation step the next.
TEST(TileGridView, BackgroundFramesAreDrawnWhenShown) {
  auto gd = handMadeTiles({solid(RED), solid(GREEN), solid(BLUE), solid(WHITE)});
  for (auto& column : gd->mapLayouts[5].cells) column.fill(1);  // the animated tile
  installKeys("Tick*3");
  clearWindow();
  TileGridView view;
  view.table = filledTable(2, 2, 7);  // tiles without images: the background shows
  view.windowWidth = 2;
  view.windowHeight = 2;
  buildBackgroundLayer(*gd, view, 5);
  for (const Image& image : view.backgroundImages) EXPECT_EQ(image.width, 0);
  drawGridView(*gd, view);
  EXPECT_EQ(cellPixel(2, 2), RED);
  EXPECT_EQ(imagePixel(view.backgroundImages[1], 5, 5), BLACK_COLOUR) << "not shown yet";
  animateGridView(*gd, view);
  const Colour frames[] = {RED, GREEN, BLUE, WHITE};
  for (int step = 1; step <= 3; ++step) {
    passTick();
    animateGridView(*gd, view);
    EXPECT_EQ(cellPixel(1, 1), frames[step]) << step;
    EXPECT_EQ(cellPixel(2, 2), frames[step]) << step;
  }
}

// ------------------------------------------------------------- flood fill

TEST(TileGridView, FloodFillFollowsTheFourNeighboursOnly) {
  // 5 x 4 cells; '.' is tile 0 and '#' tile 1. The fill starts at (1, 1).
  const std::vector<std::string> before = {
      "..#..",
      ".##.#",
      "..#.#",
      "#.#..",
  };
  struct Case {
    const char* name;
    uint32_t column, row;
    unsigned tile;
    std::vector<std::string> after;
  };
  // A fill replaces the connected cells that hold the start cell's text, so it works on walls too:
  // from (3, 1) it takes the joined '#' cells but not the separate ones at the right edge. Filling
  // with the text already there changes nothing, and a start in column 6 must not make the table
  // grow.
  const Case cases[] = {
      {"left area", 1, 1, 2, {"22#..", "2##.#", "22#.#", "#2#.."}},
      {"right area, not across the diagonal", 4, 1, 2, {"..#22", ".##2#", "..#2#", "#.#22"}},
      {"the cell's own text", 1, 1, 0, before},
      {"the wall", 3, 1, 3, {"..3..", ".33.#", "..3.#", "#.3.."}},
      {"outside the table", 6, 1, 2, before},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TileGridView view;
    for (uint32_t r = 0; r < before.size(); ++r) {
      for (uint32_t x = 0; x < before[r].size(); ++x) {
        tableSet(view.table, x + 1, r + 1, tileCellText(before[r][x] == '#' ? 1 : 0));
      }
    }
    floodFillGridView(view, c.column, c.row, tileCellText(c.tile));
    ASSERT_EQ(gridViewColumns(view), 5u);
    ASSERT_EQ(gridViewRows(view), 4u);
    for (uint32_t r = 0; r < c.after.size(); ++r) {
      std::string row;
      for (uint32_t x = 0; x < 5; ++x) {
        // gridViewTileAt counts from 0, unlike tableSet and floodFillGridView, which count from 1.
        unsigned v = *gridViewTileAt(view, x, r);
        row += v == 0 ? '.' : v == 1 ? '#' : static_cast<char>('0' + v);
      }
      EXPECT_EQ(row, c.after[r]) << r;
    }
  }
}

// Cell texts are two hexadecimal digits, written in upper case but read in either case. An empty
// text, a letter beyond F or a third digit gives no value, so a bad cell cannot pass for tile 0.
TEST(TileGridView, CellTexts) {
  EXPECT_EQ(tileCellText(0), "00");
  EXPECT_EQ(tileCellText(0x2B), "2B");
  EXPECT_EQ(tileCellText(127), "7F");
  EXPECT_EQ(tileCellValue("7F"), 127u);
  EXPECT_EQ(tileCellValue("2b"), 0x2Bu);
  EXPECT_EQ(tileCellValue(""), std::nullopt);
  EXPECT_EQ(tileCellValue("G1"), std::nullopt);
  EXPECT_EQ(tileCellValue("123"), std::nullopt);
}

}  // namespace
