// The tilesets editor over the sample ROM: the corner keys choose the tile
// whose flags Enter toggles, the property list stays drawn after its Esc
// and the markers follow the flags, the display palette field, and the
// screenshot of one tile through the program.
#include "editors/field/tilesets_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/tiles.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "ui/draw.h"
#include "ui/markers.h"

namespace {

constexpr size_t PROPERTIES = 0xA1000;
// The tile view of the editor: right of the tileset list ("Tileset 01" is
// ten cells wide), its first tile at pixel (104, 8).
constexpr int VIEW_LEFT = 8 * 12 + 8;
constexpr int VIEW_TOP = 8;
constexpr int PROPERTY_ROW = 21;  // the list's frame; item k on row 21 + k

size_t propertyByte(int tileset, int tile, int flag) {
  return PROPERTIES + 256 * (tileset - 1) + 2 * (tile - 1) + (flag > 8 ? 1 : 0);
}

unsigned flagBit(int flag) {
  return 1u << ((flag - 1) % 8);
}

// The tile's frame as the view shows it on a black background.
Image shownTile(const MapTile& tile, int frame = 0) {
  Image shown = createImage(16, 16, BLACK_COLOUR);
  drawTileImage(tile, 0, 0, &shown, frame);
  return shown;
}

// The 16 x 16 pixels at (x, y) of an image.
Image pixelsAt(const Image& image, int x, int y) {
  Image part = createImage(16, 16, BLACK_COLOUR);
  for (int j = 0; j < 16; ++j) {
    for (int i = 0; i < 16; ++i) part.pixels[16 * j + i] = imagePixel(image, x + i, y + j);
  }
  return part;
}

// Pixels of tile column x, row y of the view.
Image viewTilePixels(const Image& screen, int x, int y) {
  return pixelsAt(screen, VIEW_LEFT + 16 * x, VIEW_TOP + 16 * y);
}

TEST(TilesetsEditor, EnterTogglesAFlagOfTheTileUnderTheCursor) {
  struct Case {
    const char* name;
    const char* keys;  // from the tileset list to the property list's keys
    int tileset;
    int tile;
    int flag;
    int toggles;
  };
  const Case cases[] = {
      {"Home is tile 1", "Enter Home Enter Enter", 1, 1, 1, 1},
      {"PgUp is tile 16", "Enter PgUp Enter Enter", 1, 16, 1, 1},
      {"End is tile 113", "Enter End Enter Enter", 1, 113, 1, 1},
      {"PgDn is tile 128", "Enter PgDn Enter Enter", 1, 128, 1, 1},
      {"past the right edge", "Enter PgUp Right Down Enter Enter", 1, 32, 1, 1},
      {"flag 16 of tile 18", "Enter Down Right Enter End Enter", 1, 18, 16, 1},
      {"warp of tileset 3", "Down*2 Enter Enter Down*12 Enter", 3, 1, 13, 1},
      {"toggled twice", "Enter Enter Down Enter Enter", 1, 1, 2, 2},
      {"no toggle", "Enter Enter Down*3", 1, 1, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const uint8_t before = gd.tilesetTiles[c.tileset].tiles[c.tile].properties[c.flag];
    const std::string image = gd.romImage;
    // The screen is read at the list's Esc.
    EditorRun run = runEditor(gd, editTilesets, c.keys, "Esc Esc Esc");
    const uint8_t after = gd.tilesetTiles[c.tileset].tiles[c.tile].properties[c.flag];
    EXPECT_EQ(after != 0, (before != 0) != (c.toggles % 2 == 1));
    const std::string row = cellsAt(run.screen, PROPERTY_ROW + c.flag, 15, 3);
    EXPECT_EQ(row, after != 0 ? "YES" : "NO ");
    std::vector<ByteChange> bytes;
    if (c.toggles % 2 == 1)
      bytes.push_back({propertyByte(c.tileset, c.tile, c.flag), flagBit(c.flag), true});
    EXPECT_EQ(run.changes, expectedChanges(image, bytes));
  }
}

TEST(TilesetsEditor, ThePropertyListStaysDrawnAndTheMarkersFollowTheFlags) {
  GameData gd;
  loadSample(gd);
  makeOverlayMarkers(gd);
  // A tile of tileset 1 without the warp flag.
  int tile = 1;
  while (gd.tilesetTiles[1].tiles[tile].properties[TILE_FLAG_WARP] != 0) ++tile;
  const int x = (tile - 1) % 16, y = (tile - 1) / 16;
  std::string keys = "Enter";
  for (int i = 0; i < x; ++i) keys += " Right";
  for (int i = 0; i < y; ++i) keys += " Down";
  keys += " Enter Down*12 Enter Esc";
  MapTile without = gd.tilesetTiles[1].tiles[tile];
  buildTileImages(gd, without, 0);

  EditorRun run = runEditor(gd, editTilesets, keys, "Esc Esc");
  const MapTile& with = gd.tilesetTiles[1].tiles[tile];
  ASSERT_NE(with.properties[TILE_FLAG_WARP], 0);
  EXPECT_EQ(cellsAt(run.screen, PROPERTY_ROW + 13, 1, 17), "Warp:         YES");
  ASSERT_TRUE(run.image.has_value());
  const Image shown = viewTilePixels(*run.image, x, y);
  EXPECT_EQ(shown.pixels, shownTile(with).pixels) << "the warp marker is on the tile";
  EXPECT_NE(shown.pixels, shownTile(without).pixels);
}

TEST(TilesetsEditor, DisplayPalette) {
  struct Case {
    const char* name;
    const char* keys;
    int tileset;
    int palette;  // shown
  };
  const Case cases[] = {
      {"typed and kept", "Tab \"5\" Enter", 1, 5},
      {"kept across tilesets", "Down*2 Tab \"5\" Enter Down", 4, 5},
      {"Esc puts the old one back", "Tab \"12\" Enter Tab \"7\" Esc", 1, 12},
      {"stops at 31", "Tab \"99\" Enter", 1, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    EditorRun run = runEditor(gd, editTilesets, c.keys, "Esc");
    EXPECT_EQ(cellsAt(run.screen, 19, 1, 19),
              "Display Palette: " + padText(std::to_string(c.palette), 2, 255, " "));
    ASSERT_TRUE(run.image.has_value());
    for (int t : {1, 14, 100}) {
      MapTile tile = gd.tilesetTiles[c.tileset].tiles[t];
      buildTileImages(gd, tile, c.palette);
      EXPECT_EQ(viewTilePixels(*run.image, (t - 1) % 16, (t - 1) / 16).pixels,
                shownTile(tile).pixels)
          << t;
    }
    EXPECT_TRUE(run.changes.empty());
  }
}

// While the palette is typed the tiles show each number as it stands.
TEST(TilesetsEditor, ThePaletteBeingTypedShowsAtOnce) {
  GameData gd;
  loadSample(gd);
  EditorRun run = runEditor(gd, editTilesets, "Tab \"3\"", "Esc Esc");
  ASSERT_TRUE(run.image.has_value());
  MapTile tile = gd.tilesetTiles[1].tiles[1];
  buildTileImages(gd, tile, 3);
  EXPECT_EQ(viewTilePixels(*run.image, 0, 0).pixels, shownTile(tile).pixels);
}

TEST(TilesetsEditor, AnimatedTilesStepWithTheClock) {
  GameData gd;
  loadSample(gd);
  // Tile 9 of tileset 1 animates its top-left quadrant.
  ASSERT_TRUE(isAnimatedTile(gd.tilesetTiles[1].tiles[9].quadrants[0]));
  for (int ticks = 0; ticks <= 5; ++ticks) {
    SCOPED_TRACE(ticks);
    GameData run;
    loadSample(run);
    std::string keys = "Down Up";
    for (int i = 0; i < ticks; ++i) keys += " Tick";
    EditorRun result = runEditor(run, editTilesets, keys, "Esc");
    MapTile tile = run.tilesetTiles[1].tiles[9];
    buildTileImages(run, tile, 0);
    ASSERT_TRUE(result.image.has_value());
    EXPECT_EQ(viewTilePixels(*result.image, 8, 0).pixels, shownTile(tile, ticks % 4).pixels);
  }
}

// ------------------------------------------------ through the program

TEST(TilesetsEditor, ScreenshotShowsTile14OfTileset1) {
  GameData gd;
  loadSample(gd);
  makeOverlayMarkers(gd);
  MapTile tile = gd.tilesetTiles[1].tiles[14];
  buildTileImages(gd, tile, 0);

  DemoDir demo(sampleRomFile());
  const std::string path = demo.dir.file("shot.png");
  const DriveResult result = runDrive(demo.dir.path, keysToEditor(18), {"--screenshot", path});
  EXPECT_EQ(result.exitCode, 2);
  std::optional<Image> shot = readPng(path);
  ASSERT_TRUE(shot.has_value());
  // The file holds RGB: colour 0 of a palette (index 8 of the 4-bit set)
  // has no alpha in the image but is black in the file as well.
  std::vector<Colour> expected = shownTile(tile).pixels;
  for (Colour& colour : expected) colour |= 0xFF000000u;
  EXPECT_EQ(pixelsAt(*shot, 312, 8).pixels, expected);
}

TEST(TilesetsEditor, WarpFlagAndEncounterRateRoad) {
  const std::string toTiles = keysToEditor(18) + "Enter Enter Down*12 Enter";
  RoadResult warp = runRoad(sampleRomFile(), toTiles, "Esc*3");
  EXPECT_EQ(warp.shownExit, 2);
  expectCells(warp.screen, warp.colours, {{PROPERTY_ROW + 13, 1, "Warp:         YES"}});

  const std::string toRate =
      toTiles + " Esc*3 Down Enter Enter Enter Down*8 Enter Home \"40\" Enter";
  RoadResult rate = runRoad(sampleRomFile(), toRate, "Esc Esc");
  expectCells(rate.screen, rate.colours, {{19, 1, "Encounter rate: 40 "}});
  EXPECT_EQ(rate.savedExit, 2);
  EXPECT_EQ(rate.changes, (std::map<size_t, uint8_t>{{0xA1001, 0xD9}, {0x74542, 0x28}}));
  const std::string& before = sampleRomFile();
  EXPECT_EQ(static_cast<uint8_t>(before[0xA1001]), 0xC9);
  EXPECT_EQ(static_cast<uint8_t>(before[0x74542]), 0xFE);
}

}  // namespace
