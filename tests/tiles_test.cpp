// Pixel sets, palettes, tilesets, tile images and the overlay markers.
#include "rom/tiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/maps.h"
#include "rom/rom_image.h"
#include "ui/draw.h"
#include "ui/markers.h"

namespace {

// The image has its full size and holds only zeros, so offsets up to the last source can be
// written and whatever a test does not write decodes to index 0.
std::unique_ptr<GameData> blankGameData() {
  auto gd = std::make_unique<GameData>();
  gd->romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

// Goes through pixelSetPixels, so asking here can be what makes a set decode. A tile takes 64
// entries, row after row: tile 5, x 2, y 3 is entry 5 * 64 + 24 + 2 = 346.
uint8_t storedIndex(const TilesetPixels& set, int tile, int x, int y) {
  return pixelSetPixels(set)[static_cast<size_t>(tile) * 64 + 8 * y + x];
}

// ------------------------------------------------------------ pixel sets

TEST(TilesetPixels, DecodesTwoThreeAndFourBitPlanesWithColumnXFromBitX) {
  struct Case {
    int bitsPerPixel;
    // (offset in the tile, byte) pairs of row 3, and the expected indices
    // of columns 0..7 of that row.
    std::vector<std::pair<int, int>> bytes;
    std::vector<int> row;
  };
  // In the 2-bit case, byte 6 (0x81) is the low plane of row 3 and byte 7 (0x03) the next one.
  // Column 0 has its bit in both and gives 1 + 2 = 3, column 1 only in the second and gives 2,
  // column 7 only in the first and gives 1. The third plane of the 3-bit form has one byte per row
  // from offset 16, while the 4-bit form interleaves planes three and four there.
  const Case cases[] = {
      {2, {{6, 0x81}, {7, 0x03}}, {3, 2, 0, 0, 0, 0, 0, 1}},
      {3, {{6, 0x01}, {7, 0x02}, {16 + 3, 0x84}}, {1, 2, 4, 0, 0, 0, 0, 4}},
      {4, {{6, 0x01}, {7, 0x02}, {16 + 6, 0x04}, {17 + 6, 0x88}}, {1, 2, 4, 8, 0, 0, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bitsPerPixel);
    auto gd = blankGameData();
    TilesetPixels set;
    set.sourceA = 0x10000;
    set.sourceB = 0x20000;
    set.bitsPerPixel = static_cast<uint8_t>(c.bitsPerPixel);
    // Eight rows of one byte per plane: 16, 24 or 32 bytes a tile. A wrong stride would miss the
    // row written below.
    const int tileBytes = 8 * c.bitsPerPixel;
    // Tile 5 of sourceA and tile 1024 + 2 of sourceB carry the row.
    for (size_t base : {size_t{0x10000} + 5 * tileBytes, size_t{0x20000} + 2 * tileBytes}) {
      for (auto [at, value] : c.bytes) writeRomByte(*gd, base + at, value);
    }
    decodeTilesetPixels(*gd, set);
    // 1024 tiles come from sourceA and 128 from sourceB, so tile 2 of sourceB is stored as tile
    // 1026.
    ASSERT_EQ(set.pixels.size(), 1152u * 64);
    for (int tile : {5, 1026}) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(storedIndex(set, tile, x, 3), c.row[x]) << tile << " " << x;
        EXPECT_EQ(storedIndex(set, tile, x, 2), 0);
        EXPECT_EQ(storedIndex(set, tile, x, 4), 0);
      }
    }
    // The neighbours of tile 5 must stay empty, which shows that no plane byte spills into the
    // tile before or after.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(storedIndex(set, 4, x, 3), 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(storedIndex(set, 6, x, 3), 0);
  }
}

TEST(TilesetPixels, ReadsPastTheImageEndAsZeros) {
  auto gd = blankGameData();
  // The last source: its later tiles lie past the end of the image.
  for (size_t o = 0xFEA88; o < ROM_IMAGE_SIZE; ++o) writeRomByte(*gd, o, 0xFF);
  readTilesets(*gd);
  const TilesetPixels& set = gd->tilesetPixels[13];
  EXPECT_EQ(set.sourceA, 0xFEA88);
  // Whole 24-byte tiles that fit before the end, less 1 to make the count an index. The tile after
  // it may lie partly inside, so the zero check goes one further, to lastInside + 2.
  int lastInside = (ROM_IMAGE_SIZE - 0xFEA88) / 24 - 1;
  // Every byte inside is 0xFF, so all three planes are set: 1 + 2 + 4 = 7.
  EXPECT_EQ(storedIndex(set, lastInside, 0, 0), 7);
  EXPECT_EQ(storedIndex(set, lastInside + 2, 0, 0), 0);
  EXPECT_EQ(storedIndex(set, 1023, 7, 7), 0);
}

// The pixels are decoded when first asked for, from the bytes the load
// found: a later change to the image (a save writing over a source of a
// damaged image) never reaches them. Sets 2 and 11 share their sourceA.
TEST(TilesetPixels, ComeFromTheBytesTheLoadFound) {
  auto gd = blankGameData();
  // 64 bytes are two whole 4-bit tiles, so all of tiles 0 and 1 of set 1 read 15.
  for (size_t o = 0xADE00; o < 0xADE00 + 64; ++o) writeRomByte(*gd, o, 0xFF);
  // One 3-bit tile with 0x81 in every plane: columns 0 and 7 get index 7, the columns between get
  // 0.
  for (size_t o = 0xF61A8; o < 0xF61A8 + 24; ++o) writeRomByte(*gd, o, 0x81);
  readTilesets(*gd);
  std::vector<std::vector<uint8_t>> loaded(17);
  for (int set = 1; set <= 16; ++set) {
    // A copy is decoded, so the set inside gd has not been asked for its pixels yet. Decoding the
    // set itself here would leave nothing to show in the comparison after the image changes.
    TilesetPixels fresh = gd->tilesetPixels[set];
    decodeTilesetPixels(*gd, fresh);
    loaded[set] = fresh.pixels;
  }
  for (size_t o = 0xADE00; o < 0xADE00 + 64; ++o) writeRomByte(*gd, o, 0x00);
  for (size_t o = 0xF61A8; o < 0xF61A8 + 24; ++o) writeRomByte(*gd, o, 0x00);
  for (int set = 1; set <= 16; ++set) {
    SCOPED_TRACE(set);
    EXPECT_EQ(pixelSetPixels(gd->tilesetPixels[set]), loaded[set]);
  }
  EXPECT_EQ(storedIndex(gd->tilesetPixels[1], 1, 7, 7), 15);
  EXPECT_EQ(storedIndex(gd->tilesetPixels[2], 0, 0, 0), 7);
  EXPECT_EQ(storedIndex(gd->tilesetPixels[11], 0, 7, 0), 7);
  EXPECT_EQ(storedIndex(gd->tilesetPixels[11], 0, 3, 0), 0);
  // A load after the change takes the bytes the image holds then.
  readTilesets(*gd);
  // Set 1 was already decoded above, so this also shows that a new load drops the pixels of the
  // former one.
  EXPECT_EQ(storedIndex(gd->tilesetPixels[1], 1, 7, 7), 0);
  EXPECT_EQ(storedIndex(gd->tilesetPixels[2], 0, 0, 0), 0);
}

TEST(TilesetPixels, SourcesAndDepthsAreSetAtLoad) {
  auto gd = blankGameData();
  readTilesets(*gd);
  // sourceA and sourceB of pixel sets 1..16; 14 to 16 have none.
  const int32_t sources[17][2] = {
      {0, 0},
      {0xADE00, 0xFBBC0},
      {0xF61A8, 0xFBBC0},
      {0xF0220, 0xFBBC0},
      {0xEEF40, 0xFBEC0},
      {0xF1768, 0xFC040},
      {0xF2EC0, 0xFC4C0},
      {0xF3AC0, 0xFC640},
      {0xF51E8, 0xFCAC0},
      {0xF9700, 0xFCAC0},
      {0xF8200, 0xFCAC0},
      {0xF61A8, 0xFCAC0},
      {0xFD408, 0xFCF40},
      {0xFEA88, 0xFCF40},
      {0, 0},
      {0, 0},
      {0, 0},
  };
  for (int set = 1; set <= 16; ++set) {
    SCOPED_TRACE(set);
    EXPECT_EQ(gd->tilesetPixels[set].sourceA, sources[set][0]);
    EXPECT_EQ(gd->tilesetPixels[set].sourceB, sources[set][1]);
    EXPECT_EQ(gd->tilesetPixels[set].bitsPerPixel, set == 1 ? 4 : 3);
  }
  // Entry 0 only pads the table, since tilesets count from 1. Tilesets 9, 11 and 12 share pixel
  // set 9, and 1 and 16 share set 1, so pixel sets 14 to 16 belong to no tileset.
  const int expected[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 9, 11, 12, 13, 1};
  for (int tileset = 1; tileset <= 16; ++tileset) {
    EXPECT_EQ(pixelSetOfTileset(tileset), expected[tileset]) << tileset;
    // The number is kept on the tileset and also on its tiles, because a single tile can be built
    // without its tileset.
    EXPECT_EQ(gd->tilesetTiles[tileset].pixelSet, expected[tileset]) << tileset;
    EXPECT_EQ(gd->tilesetTiles[tileset].tiles[128].pixelSet, expected[tileset]) << tileset;
  }
  // Tileset numbers just outside 1 to 16 give 0, which is no pixel set.
  EXPECT_EQ(pixelSetOfTileset(0), 0);
  EXPECT_EQ(pixelSetOfTileset(17), 0);
}

// -------------------------------------------------------------- palettes

TEST(TilePalettes, ConvertsFifteenBitWords) {
  // Red is the low five bits, then green, then blue, each times 8; the top bit is ignored. 0x1234
  // has red 20, green 17 and blue 4, which gives A0, 88 and 20.
  const std::pair<unsigned, Colour> cases[] = {
      {0x0000, 0xFF000000}, {0x001F, 0xFFF80000}, {0x03E0, 0xFF00F800}, {0x7C00, 0xFF0000F8},
      {0x7FFF, 0xFFF8F8F8}, {0xFFFF, 0xFFF8F8F8}, {0x1234, 0xFFA08820}, {0x0421, 0xFF080808},
  };
  for (auto [word, colour] : cases) EXPECT_EQ(paletteWordColour(word), colour) << word;
}

TEST(TilePalettes, FillsEightColoursOfEightPalettesPerSet) {
  auto gd = blankGameData();
  for (int set = 0; set < 32; ++set) {
    for (int p = 0; p < 8; ++p) {
      for (int c = 0; c < 8; ++c) {
        // In the image a set takes 128 bytes, a palette 16 and a colour 2. The word carries its
        // own position: set 0, palette 2, colour 3 is 1 | 0x60 | 0x800 = 0x861, so a mixed-up
        // index shows as a wrong colour.
        writeRomWord(*gd, 0xA6000 + 128 * set + 16 * p + 2 * c, (set + 1) | c << 5 | p << 10);
      }
    }
  }
  readTilesets(*gd);
  for (int set : {0, 17, 31}) {
    for (int p = 0; p < 8; ++p) {
      for (int c = 0; c < 8; ++c) {
        // In memory a palette takes 9 entries and a set 81, unlike the 8 by 8 of the image. Set
        // 17, palette 2, colour 3 is entry 1377 + 18 + 3 = 1398. The ninth entry of each palette
        // stays 0.
        EXPECT_EQ(gd->tilePalettes[81 * set + 9 * p + c],
                  paletteWordColour((set + 1) | c << 5 | p << 10));
      }
      EXPECT_EQ(gd->tilePalettes[81 * set + 9 * p + 8], 0u);
    }
    // The last nine entries of a set, 9 * 8 to 80, would be a ninth palette and are not filled
    // from the image.
    for (int e = 72; e <= 80; ++e) EXPECT_EQ(gd->tilePalettes[81 * set + e], 0u);
  }
}

TEST(TilePalettes, ColoursOfAnIndex) {
  auto gd = blankGameData();
  // Each entry holds its own number as its colour, so a result tells which entry was read.
  for (size_t e = 0; e < gd->tilePalettes.size(); ++e)
    gd->tilePalettes[e] = 0xFF000000 | static_cast<Colour>(e);
  gd->tilePalettes[81 * 3 + 9 * 2 + 8] = 0;
  // Index 0 is the transparent colour in every palette, whatever its entry holds.
  for (int set : {0, 3, 31}) {
    for (int p = 0; p < 8; ++p) EXPECT_EQ(tileColour(*gd, set, p, 0), MASK_COLOUR);
  }
  EXPECT_EQ(tileColour(*gd, 3, 2, 5), 0xFF000000u | (81 * 3 + 9 * 2 + 5));
  EXPECT_EQ(tileColour(*gd, 3, 2, 8), 0u);  // the unfilled entry: black when shown
  EXPECT_EQ(tileColour(*gd, 3, 2, 9), 0xFF000000u | (81 * 3 + 9 * 3));  // the next palette's
  // Sets run from 0 to 31. A larger number gives black and reads no entry.
  EXPECT_EQ(tileColour(*gd, 32, 2, 5), BLACK_COLOUR);
  EXPECT_EQ(tileColour(*gd, 255, 0, 1), BLACK_COLOUR);
  // The highest set, palette and index reach entry 2511 + 63 + 15 = 2589, still below 81 * 32 =
  // 2592.
  EXPECT_EQ(tileColour(*gd, 31, 7, 15), 0xFF000000u | (81 * 31 + 9 * 7 + 15));
}

// ---------------------------------------------------------------- tiles

TEST(TilesetTiles, SplitsQuadrantWordsAndPropertyBytes) {
  auto gd = blankGameData();
  const int tileset = 7, tile = 100;
  struct Case {
    int quadrant;
    unsigned word;
    unsigned tileNumber;
    int palette, priority, mirrored, flipY, bank, animationTile;
  };
  // In 0x2D2E the low ten bits are 0x12E = 302, the next three give palette 3, bit 13 is the
  // priority and bit 14 is clear, which means mirrored. Bit 15 flips. As an animated tile, 302 -
  // 288 = 14 splits into bank 14 / 4 = 3 and tile 14 % 4 = 2; static tiles keep 0 in both.
  const Case cases[] = {
      {0, 0x0000, 0, 0, 0, 255, 0, 0, 0},
      {1, 0xFFFF, 1023, 7, 255, 0, 255, 0, 0},
      {2, 0x2D2E, 0x12E, 3, 255, 255, 0, 3, 2},  // tile 302: animated
      {3, 0x5123, 0x123, 4, 0, 0, 0, 0, 3},      // tile 291: animated
  };
  for (const Case& c : cases) {
    writeRomWord(*gd, 0xA2000 + 1024 * (tileset - 1) + 256 * c.quadrant + 2 * (tile - 1), c.word);
  }
  // Stored low byte first: 0x21 sets flags 1 and 6, and 0x90 sets bits 4 and 7 of the second byte,
  // which are flags 13 and 16.
  writeRomWord(*gd, 0xA1000 + 256 * (tileset - 1) + 2 * (tile - 1), 0x9021);
  readTilesetTiles(*gd, gd->tilesetTiles[tileset], tileset);
  const MapTile& t = gd->tilesetTiles[tileset].tiles[tile];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quadrant);
    const TileQuadrant& q = t.quadrants[c.quadrant];
    EXPECT_EQ(q.tileNumber, c.tileNumber);
    EXPECT_EQ(q.palette, c.palette);
    EXPECT_EQ(q.priority, c.priority);
    EXPECT_EQ(q.mirrored, c.mirrored);
    EXPECT_EQ(q.flipY, c.flipY);
    EXPECT_EQ(q.animationBank, c.bank);
    EXPECT_EQ(q.animationTile, c.animationTile);
  }
  EXPECT_FALSE(isAnimatedTile(t.quadrants[0]));
  EXPECT_TRUE(isAnimatedTile(t.quadrants[2]));
  EXPECT_TRUE(isAnimatedTile(t.quadrants[3]));
  for (int k = 1; k <= 16; ++k) {
    bool on = k == 1 || k == 6 || k == 13 || k == 16;
    EXPECT_EQ(t.properties[k], on ? 255 : 0) << k;
  }
}

TEST(TilesetTiles, AnimatedQuadrantsAreThoseOfTiles288To303) {
  // Both ends of the range are tried with the number just outside. Only tileNumber is set, so it
  // alone must decide.
  for (unsigned number : {0u, 287u, 288u, 295u, 303u, 304u, 1023u}) {
    TileQuadrant quadrant;
    quadrant.tileNumber = number;
    EXPECT_EQ(isAnimatedTile(quadrant), number >= 288 && number <= 303) << number;
  }
}

TEST(TilesetTiles, WritesBackOnlyThePropertyBytes) {
  auto gd = blankGameData();
  // The pattern covers the property bytes and the quadrant words after them, so a write that
  // strays into the words changes a byte the comparison sees.
  for (size_t o = 0xA1000; o < 0xA6000; ++o) writeRomByte(*gd, o, (o * 13) & 0xFF);
  readTilesets(*gd);
  std::string before = gd->romImage;
  writeAllTileProperties(*gd);
  // Reading and writing back without an edit must reproduce every byte.
  EXPECT_EQ(gd->romImage, before);

  MapTile& tile = gd->tilesetTiles[16].tiles[128];
  tile.properties.fill(0);
  tile.properties[2] = 255;
  tile.properties[9] = 1;  // any non-zero value is on
  tile.properties[16] = 255;
  tile.quadrants[0].tileNumber = 5;  // never written
  writeAllTileProperties(*gd);
  // The last tile of the last tileset: 0xA1FFE and 0xA1FFF, right before the quadrant words begin
  // at 0xA2000.
  const size_t at = 0xA1000 + 256 * 15 + 2 * 127;
  // Flag 2 is bit 1 of the first byte. Flags 9 and 16 are bits 0 and 7 of the second, together
  // 0x81.
  EXPECT_EQ(readRomByte(*gd, at), 0x02);
  EXPECT_EQ(readRomByte(*gd, at + 1), 0x81);
  for (size_t o = 0xA1000; o < 0xA6000; ++o) {
    if (o == at || o == at + 1) continue;
    ASSERT_EQ(gd->romImage[o], before[o]) << o;
  }
}

// ------------------------------------------------------------- drawing

// A game data whose pixel set 2 has pixel tile `tile` with index `index` at
// stored (x, y), and whose palettes hold distinct colours.
std::unique_ptr<GameData> drawingGameData() {
  auto gd = blankGameData();
  // The pixel arrays must have their full size before setStored is used, as it writes into them by
  // index without growing them.
  for (int set = 1; set <= 16; ++set) gd->tilesetPixels[set].pixels.assign(1152 * 64, 0);
  for (size_t e = 0; e < gd->tilePalettes.size(); ++e) {
    // A drawn pixel names the palette entry it came from, which lets the tests compute the
    // expected colour from set, palette and index.
    gd->tilePalettes[e] = 0xFF000000 | static_cast<Colour>(e);
  }
  return gd;
}

void setStored(GameData& gd, int set, int tile, int x, int y, uint8_t index) {
  gd.tilesetPixels[set].pixels[static_cast<size_t>(tile) * 64 + 8 * y + x] = index;
}

// The one pixel of an image that is not transparent, as (x, y), or (-1, -1).
std::pair<int, int> onlyPixel(const Image& image, Colour& colour) {
  std::pair<int, int> found{-1, -1};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (imagePixel(image, x, y) == MASK_COLOUR) continue;
      // A second pixel fails the test but the scan goes on, so the position returned is then the
      // last one found. With no pixel at all, colour keeps the caller's value.
      EXPECT_EQ(found.first, -1) << "a second pixel at " << x << ", " << y;
      found = {x, y};
      colour = imagePixel(image, x, y);
    }
  }
  return found;
}

TEST(TileDrawing, QuadrantsMirrorTheStoredTileBackAndFlip) {
  struct Case {
    uint8_t mirrored, flipY;
    int x, y;
  };
  // Stored (1, 2): the word's flip bit clear means mirrored, which shows the
  // tile as the game does.
  const Case cases[] = {{0, 0, 1, 2}, {255, 0, 6, 2}, {0, 255, 1, 5}, {255, 255, 6, 5}};
  auto gd = drawingGameData();
  // A single pixel away from both middle lines lands in a different place for each case: mirroring
  // takes x 1 to 7 - 1 = 6, flipping takes y 2 to 7 - 2 = 5.
  setStored(*gd, 2, 700, 1, 2, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 10 + c.y);
    TileQuadrant quadrant;
    quadrant.tileNumber = 700;
    quadrant.palette = 6;
    quadrant.mirrored = c.mirrored;
    quadrant.flipY = c.flipY;
    drawTileQuadrant(*gd, quadrant, 2, 4, 0);
    ASSERT_EQ(quadrant.image.width, 8);
    Colour colour = 0;
    EXPECT_EQ(onlyPixel(quadrant.image, colour), std::make_pair(c.x, c.y));
    EXPECT_EQ(colour, 0xFF000000u | (81 * 4 + 9 * 6 + 5));
  }
}

TEST(TileDrawing, OutOfRangeSetsDrawBlackOrNothing) {
  auto gd = drawingGameData();
  setStored(*gd, 2, 700, 1, 2, 5);
  TileQuadrant quadrant;
  quadrant.tileNumber = 700;
  drawTileQuadrant(*gd, quadrant, 2, 32, 0);  // no such palette set: black
  EXPECT_EQ(imagePixel(quadrant.image, 1, 2), BLACK_COLOUR);
  // Index 0 stays transparent even when the palette set does not exist; only the pixel with an
  // index turns black.
  EXPECT_EQ(imagePixel(quadrant.image, 0, 0), MASK_COLOUR);
  // Drawn into the same quadrant on purpose: the black pixel of the call before must be gone.
  drawTileQuadrant(*gd, quadrant, 17, 0, 0);  // no such pixel set: transparent
  Colour colour = 0;
  EXPECT_EQ(onlyPixel(quadrant.image, colour), std::make_pair(-1, -1));
}

TEST(TileDrawing, AnimatedTopLeftQuadrantGivesFourFrames) {
  auto gd = drawingGameData();
  MapTile tile;
  tile.pixelSet = 2;
  // Top-left animated, bank 2 tile 1: pixel tiles 1024 + 32 + 4 f + 1.
  tile.quadrants[0].tileNumber = 288 + 9;
  // Bank and tile are set by hand because this quadrant is not read from a ROM word; they match
  // the number, as 9 = 4 * 2 + 1.
  tile.quadrants[0].animationBank = 2;
  tile.quadrants[0].animationTile = 1;
  // Bottom-right static, pixel tile 40.
  tile.quadrants[3].tileNumber = 40;
  // A bank takes 16 pixel tiles, 4 per frame, so the frames use tiles 1057, 1061, 1065 and 1069.
  // Frame f lights column f with index 1 + f, so position and colour both tell which frame was
  // taken.
  for (int f = 0; f < 4; ++f) setStored(*gd, 2, 1024 + 32 + 4 * f + 1, f, 0, 1 + f);
  setStored(*gd, 2, 40, 3, 3, 9);
  buildTileImages(*gd, tile, 0);
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    const Image& frame = tile.frames[f];
    ASSERT_EQ(frame.width, 16);
    for (int g = 0; g < 4; ++g) {
      EXPECT_EQ(imagePixel(frame, g, 0), g == f ? 0xFF000000u | (1 + f) : MASK_COLOUR);
    }
    EXPECT_EQ(imagePixel(frame, 8 + 3, 8 + 3), 0xFF000000u | 9);
    // drawTileImage shows frame f.
    Image target = createImage(48, 48, 0xFF123456);
    // The position counts in steps of 8 pixels, half a tile: 2 and 3 put the corner at (16, 24).
    drawTileImage(tile, 2, 3, &target, f);
    EXPECT_EQ(imagePixel(target, 16 + f, 24), 0xFF000000u | (1 + f));
    EXPECT_EQ(imagePixel(target, 16 + (f + 1) % 4, 24), 0xFF123456u);  // transparent
    EXPECT_EQ(imagePixel(target, 16 + 11, 24 + 11), 0xFF000000u | 9);
  }
}

TEST(TileDrawing, StaticTopLeftQuadrantShowsFrameZeroOnly) {
  auto gd = drawingGameData();
  MapTile tile;
  tile.pixelSet = 2;
  tile.quadrants[0].tileNumber = 10;
  tile.quadrants[1].tileNumber = 290;  // animated, but not top-left
  tile.quadrants[1].animationTile = 2;
  tile.quadrants[1].mirrored = 255;
  // All four frames get a pixel, so a tile that wrongly stepped would show colours 2 to 4 instead
  // of 1.
  for (int f = 0; f < 4; ++f) setStored(*gd, 2, 1024 + 4 * f + 2, 0, 0, 1 + f);
  buildTileImages(*gd, tile, 0);
  EXPECT_EQ(imagePixel(tile.frames[0], 8 + 7, 0), 0xFF000001u);  // mirrored: stored x 0
  // Only an animated top-left quadrant makes a tile step. Otherwise frames 1 to 3 stay empty
  // images, and drawing falls back to frame 0 for any frame number, as the loop below checks.
  for (int f = 1; f < 4; ++f) EXPECT_EQ(tile.frames[f].width, 0) << "frame " << f << " is built";
  for (int f = 0; f < 4; ++f) {
    Image target = createImage(16, 16, 0xFF123456);
    drawTileImage(tile, 0, 0, &target, f);
    EXPECT_EQ(imagePixel(target, 15, 0), 0xFF000001u) << f;
  }
}

TEST(TileDrawing, AnUnbuiltTileDrawsNothing) {
  MapTile tile;
  Image target = createImage(16, 16, 0xFF123456);
  drawTileImage(tile, 0, 0, &target, 0);
  for (Colour c : target.pixels) ASSERT_EQ(c, 0xFF123456u);
}

TEST(TileDrawing, MarkersAreLaidByTheFlagsInTheirOrder) {
  auto gd = drawingGameData();
  // Stand-in markers: each covers its own pixel and pixel (0, 0), so the
  // colour left at (0, 0) tells which was laid last.
  struct Stand {
    Image* image;
    int x;
    Colour colour;
  };
  OverlayMarkers& m = gd->overlayMarkers;
  const Stand stands[] = {{&m.triggerDotMarker, 1, 0xFF0000D1},
                          {&m.triggerFrameMarker, 2, 0xFF0000F2},
                          {&m.priorityDotsMarker, 3, 0xFF0000B3},
                          {&m.warpMarker, 4, 0xFF0000A4}};
  for (const Stand& s : stands) {
    *s.image = createImage(16, 16, MASK_COLOUR);
    drawPixel(s.image, s.x, 15, s.colour);
    drawPixel(s.image, 0, 15, s.colour);
  }
  struct Case {
    bool triggerable, layer1, allPriority, warp;
    // Which stand-ins show, and the colour at (0, 15) (0: the tile's own).
    std::vector<int> shown;
    Colour top;
  };
  // Flag 16 gives the dot with flag 1 and the frame without it, so the two never show together.
  // The priority dots need flag 1 and priority in all four quadrants, and flag 13 adds the warp
  // marker on top of whatever is there.
  const Case cases[] = {
      {false, false, false, false, {}, 0},
      {true, true, false, false, {1}, 0xFF0000D1},
      {true, false, false, false, {2}, 0xFF0000F2},
      {true, false, true, false, {2}, 0xFF0000F2},  // dots need Layer 1
      {false, true, true, false, {3}, 0xFF0000B3},
      {true, true, true, false, {1, 3}, 0xFF0000B3},
      {false, false, false, true, {4}, 0xFF0000A4},
      {true, true, true, true, {1, 3, 4}, 0xFF0000A4},
      {true, false, true, true, {2, 4}, 0xFF0000A4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.triggerable << c.layer1 << c.allPriority << c.warp);
    MapTile tile;
    tile.pixelSet = 2;
    tile.properties[16] = c.triggerable ? 255 : 0;
    tile.properties[1] = c.layer1 ? 255 : 0;
    tile.properties[13] = c.warp ? 255 : 0;
    for (int q = 0; q < 4; ++q) tile.quadrants[q].priority = c.allPriority ? 255 : 0;
    buildTileImages(*gd, tile, 0);
    for (int i = 1; i <= 4; ++i) {
      bool shown = std::find(c.shown.begin(), c.shown.end(), i) != c.shown.end();
      EXPECT_EQ(imagePixel(tile.frames[0], i, 15), shown ? stands[i - 1].colour : MASK_COLOUR) << i;
    }
    // The tile's own pixels are all index 0, so without a marker this pixel stays transparent.
    EXPECT_EQ(imagePixel(tile.frames[0], 0, 15), c.top ? c.top : MASK_COLOUR);
  }
  // Three of four quadrants with priority give no dots.
  MapTile tile;
  tile.properties[1] = 255;
  for (int q = 0; q < 3; ++q) tile.quadrants[q].priority = 255;
  buildTileImages(*gd, tile, 0);
  EXPECT_EQ(imagePixel(tile.frames[0], 3, 15), MASK_COLOUR);
}

TEST(TileDrawing, MarkersGoOnEveryFrameOfAnAnimatedTileAndRebuildsDoNotPile) {
  auto gd = drawingGameData();
  makeOverlayMarkers(*gd);
  MapTile tile;
  tile.pixelSet = 2;
  // 300 lies in the animated range, so four frames are built and each must carry the marker.
  tile.quadrants[0].tileNumber = 300;
  tile.properties[16] = 255;  // the frame marker: red along the border
  buildTileImages(*gd, tile, 0);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(imagePixel(tile.frames[f], 5, 0), 0xFFFF0000u) << f;
  tile.properties[16] = 0;
  // The same tile is built again with the flag cleared. The frames must start afresh, or the red
  // border of the first build would remain.
  buildTileImages(*gd, tile, 0);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(imagePixel(tile.frames[f], 5, 0), MASK_COLOUR) << f;
}

TEST(TileDrawing, BuildsEveryTileOfATileset) {
  auto gd = drawingGameData();
  TilesetTiles& tiles = gd->tilesetTiles[3];
  for (int t = 1; t <= 128; ++t) {
    tiles.tiles[t].pixelSet = 3;
    tiles.tiles[t].quadrants[0].tileNumber = t;
    tiles.tiles[t].quadrants[0].mirrored = 255;
    // The index runs from 1 to 15 and is never 0, so every tile has a visible pixel, and
    // neighbouring tiles differ. It is stored at x 7 because the mirrored quadrant shows it at x
    // 0.
    setStored(*gd, 3, t, 7, 0, t % 15 + 1);
  }
  buildTilesetImages(*gd, tiles, 5);
  for (int t = 1; t <= 128; ++t) {
    // Tile 20 has index 20 % 15 + 1 = 6 and so shows entry 405 + 6 = 411.
    EXPECT_EQ(imagePixel(tiles.tiles[t].frames[0], 0, 0), 0xFF000000u | (81 * 5 + t % 15 + 1)) << t;
  }
}

// -------------------------------------------------------------- markers

std::vector<std::string> picture(const Image& image) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) {
      Colour c = imagePixel(image, x, y);
      // Transparent and opaque black get different letters, and any colour beyond red and black
      // shows as a question mark, which matches none of the expected pictures.
      row += c == MASK_COLOUR ? '.' : c == 0xFFFF0000 ? 'R' : c == 0xFF000000 ? 'K' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(OverlayMarkers, AreDrawnPixelForPixel) {
  // No image is loaded: the markers are drawn by code and need nothing from the ROM.
  GameData gd;
  makeOverlayMarkers(gd);
  const std::vector<std::string> warp = {
      "................", "................", "................", "................",
      "................", ".....RRRRR......", "....RRKKKRR.....", "...RRKK...RR....",
      "..RRKK.....RR...", "..RKK.......RK..", "R.RKR.......RK..", ".RRR.K......RK..",
      "..RKK.......RK..", "...K.........K..", "................", "................",
  };
  const std::vector<std::string> dot = {
      "................", "................", "................", "................",
      "................", "................", "......KKKK......", "......KRRK......",
      "......KRRK......", "......KKKK......", "................", "................",
      "................", "................", "................", "................",
  };
  // A red ring on the border with a black ring inside it; the middle stays transparent so the tile
  // shows through.
  std::vector<std::string> frame(16, "RK............KR");
  frame[0] = frame[15] = std::string(16, 'R');
  frame[1] = frame[14] = "R" + std::string(14, 'K') + "R";
  std::vector<std::string> dots;
  for (int y = 0; y < 16; ++y) {
    // Odd rows are empty. Rows 0, 4, 8 and 12 start a red and black pair at column 0, and rows 2,
    // 6, 10 and 14 are shifted by two columns.
    dots.push_back(y % 2        ? "................"
                   : y % 4 == 0 ? "RK..RK..RK..RK.."
                                : "..RK..RK..RK..RK");
  }
  EXPECT_EQ(picture(gd.overlayMarkers.warpMarker), warp);
  EXPECT_EQ(picture(gd.overlayMarkers.triggerDotMarker), dot);
  EXPECT_EQ(picture(gd.overlayMarkers.triggerFrameMarker), frame);
  EXPECT_EQ(picture(gd.overlayMarkers.priorityDotsMarker), dots);
}

}  // namespace
