// The maps, layouts and tiles of the sample ROM, as the load decodes them.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <string>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/maps.h"
#include "rom/rom_image.h"
#include "rom/tiles.h"
#include "tools/sample/sample.h"
#include "tools/sample/sample_maps.h"

namespace {

// The fixture keeps two independent views of the sample: the records as the maps filler made them,
// never encoded here, and the bytes of the fully built ROM. Each test decodes the bytes into its
// own GameData and compares against the filled records, so a fault in either encoding or decoding
// shows as a difference.
struct SampleMaps : ::testing::Test {
  static void SetUpTestSuite() {
    filled = std::make_unique<GameData>();
    filled->romImage.assign(ROM_IMAGE_SIZE, '\0');
    fillSampleMaps(*filled);
    GameData built;
    buildSampleData(built);
    image = built.romImage;
    // The triggers filler recounts the treasure bases after the maps.
    for (int map = 1; map <= MAP_COUNT; ++map) {
      builtTreasureBases[map] = built.mapTable[map].treasureBase;
    }
  }
  static void TearDownTestSuite() { filled.reset(); }

  // Runs only the decoding of the tables, on a private copy of the bytes. A test may therefore
  // build images or encode again without disturbing the shared data.
  static std::unique_ptr<GameData> loaded(const std::string& bytes) {
    auto gd = std::make_unique<GameData>();
    gd->romImage = bytes;
    decodeTables(*gd);
    return gd;
  }

  static std::unique_ptr<GameData> filled;
  static std::string image;
  // Indexed from map 1, so entry 0 stays 0. These come from the complete build because the filled
  // records hold bases from before the recount.
  static std::array<uint8_t, MAP_COUNT + 1> builtTreasureBases;
};

std::unique_ptr<GameData> SampleMaps::filled;
std::string SampleMaps::image;
std::array<uint8_t, MAP_COUNT + 1> SampleMaps::builtTreasureBases;

// Needs locals named got and want in scope; the field's name is printed on failure, since many
// checks share one map trace.
#define EXPECT_SAME_FIELD(field) EXPECT_EQ(got.field, want.field) << #field

TEST_F(SampleMaps, PropertiesComeBackAsFilled) {
  auto gd = loaded(image);
  std::set<int> tilesets, palettes, backgrounds;
  for (int map = 1; map <= MAP_COUNT; ++map) {
    // This range holds the maps whose properties are never saved, so the image cannot give back
    // what the filler set.
    if (map >= 252 && map <= 256) continue;
    SCOPED_TRACE(map);
    const MapRecord& got = gd->mapTable[map];
    const MapRecord& want = filled->mapTable[map];
    EXPECT_SAME_FIELD(battleBackground);
    EXPECT_SAME_FIELD(warpable);
    EXPECT_SAME_FIELD(exitable);
    EXPECT_SAME_FIELD(mysteryFlag);
    EXPECT_SAME_FIELD(magnetic);
    EXPECT_SAME_FIELD(gridIndex);
    EXPECT_SAME_FIELD(tileset);
    EXPECT_SAME_FIELD(npcIndex);
    EXPECT_SAME_FIELD(borderTile);
    EXPECT_SAME_FIELD(tilePalette);
    EXPECT_SAME_FIELD(npcPalette1);
    EXPECT_SAME_FIELD(npcPalette2);
    EXPECT_SAME_FIELD(music);
    EXPECT_SAME_FIELD(background);
    EXPECT_SAME_FIELD(translucent);
    EXPECT_SAME_FIELD(verticalScroll);
    EXPECT_SAME_FIELD(horizontalScroll);
    EXPECT_SAME_FIELD(mysteryFlag2);
    EXPECT_SAME_FIELD(moveDirection);
    EXPECT_SAME_FIELD(moveSpeed);
    EXPECT_SAME_FIELD(underground);
    EXPECT_SAME_FIELD(title);
    EXPECT_EQ(got.treasureBase, builtTreasureBases[map]);
    EXPECT_SAME_FIELD(encounterRate);
    tilesets.insert(got.tileset);
    palettes.insert(got.tilePalette);
    backgrounds.insert(got.battleBackground);
    // The spare bits the writer keeps.
    size_t o = 0xA9E77 + 13 * static_cast<size_t>(map);
    // Bit 7 shares its byte with the border tile, and the low seven bits of byte 10 share theirs
    // with the underground flag. For map 30 the expected values are 0x80 and 150 & 0x7F = 22.
    EXPECT_EQ(readRomByte(*gd, o + 4) & 0x80, map % 3 == 0 ? 0x80 : 0);
    EXPECT_EQ(readRomByte(*gd, o + 10) & 0x7F, (map * 5) & 0x7F);
  }
  // These counts guard the sample itself: a filler that used fewer tilesets, palettes or battle
  // backgrounds would leave values untested though every comparison passed.
  EXPECT_EQ(tilesets.size(), 16u);
  EXPECT_EQ(palettes.size(), 32u);
  EXPECT_EQ(backgrounds.size(), 16u);
}

TEST_F(SampleMaps, PropertiesAndPalettesHoldValuesTheGameHas) {
  // 56 songs and 121 map titles stored in the ROM; palette words are 15-bit
  // colours.
  auto gd = loaded(image);
  std::set<int> songs, titles;
  for (int map = 1; map <= MAP_COUNT; ++map) {
    if (map >= 252 && map <= 256) continue;
    SCOPED_TRACE(map);
    // Songs and titles are stored from 0, so 55 and 120 are the last valid values.
    EXPECT_LT(gd->mapTable[map].music, 56);
    EXPECT_LT(gd->mapTable[map].title, 121);
    songs.insert(gd->mapTable[map].music);
    titles.insert(gd->mapTable[map].title);
  }
  EXPECT_GE(songs.size(), 40u);
  EXPECT_GE(titles.size(), 80u);
  for (size_t o = 0xA6000; o < 0xA6000 + 32 * 128; o += 2) {
    ASSERT_EQ(readRomWord(*gd, o) & 0x8000, 0u) << std::hex << o;
  }
}

TEST_F(SampleMaps, LayoutsComeBackAsFilled) {
  auto gd = loaded(image);
  int withData = 0;
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    SCOPED_TRACE(record);
    const MapLayout& got = gd->mapLayouts[record];
    const MapLayout& want = filled->mapLayouts[record];
    if (isLayoutlessRecord(record)) {
      EXPECT_EQ(got.noLayout, 255);
      continue;
    }
    EXPECT_EQ(got.noLayout, want.noLayout);
    if (want.noLayout == 255) {
      // An erased record shares the data of the next record that has some.
      int next = record + 1;
      while (filled->mapLayouts[next].noLayout == 255) ++next;
      // A share target set by the filler wins over the search. With none set, records 10 and 11
      // erased and 12 filled, both would expect 12.
      EXPECT_EQ(got.sharedWith, want.sharedWith ? want.sharedWith : next);
      continue;
    }
    ++withData;
    EXPECT_EQ(got.cells, want.cells);
    // The save wrote them in the compressor's own form: the load keeps them.
    EXPECT_TRUE(got.kept.made);
    EXPECT_EQ(got.kept.bytes, compressMapLayout(got));
  }
  // 251 lower-half and 127 upper-half records can hold a layout; the sample leaves 8 of them
  // erased.
  EXPECT_EQ(withData, 378 - 8);
  // The lower half's data runs on into the upper half's base without a gap.
  size_t end251 = gd->mapLayouts[251].romOffset + compressedLayoutLength(gd->mapLayouts[251]);
  EXPECT_EQ(static_cast<size_t>(gd->mapLayouts[257].romOffset), end251);
  // Makes sure the sample covers the overrunning case: had the lower half ended below this base,
  // the upper half would not start directly behind it.
  EXPECT_GE(end251, 0xC0200u);
  // The two extremes of the compressor: 1024 single cells at a byte each, and four runs of 256
  // equal cells at two bytes each.
  EXPECT_EQ(compressedLayoutLength(gd->mapLayouts[5]), 1024u);
  EXPECT_EQ(compressedLayoutLength(gd->mapLayouts[6]), 8u);
}

TEST_F(SampleMaps, AChangedLayoutIsDecodedToItsNewCells) {
  std::string changed = image;
  GameData probe;
  probe.romImage = image;
  size_t at = 0xB8200 + 2 * 5;  // ROM map 5's pointer word
  size_t offset = 0xB8200 + readRomWord(probe, at);
  // Each pair is a tile with bit 7 set, then the run length less one: AA FF is tile 0x2A 256
  // times, or eight full rows. Checking the old bytes first ensures that the replacement has the
  // same length and no later layout moves.
  ASSERT_EQ(readRomBytes(probe, offset, 8), std::string("\xAA\xFF\xAA\xFF\xAA\xFF\xAA\xFF", 8));
  writeRomBytes(probe, offset, std::string("\xAA\xFF\x85\xFF\xAA\xFF\x90\xFF", 8));
  auto gd = loaded(probe.romImage);
  const uint8_t bands[4] = {0x2A, 0x05, 0x2A, 0x10};
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x)
      ASSERT_EQ(gd->mapLayouts[6].cells[x][y], bands[y / 8]) << x << "," << y;
  }
  // The following record must be untouched by the edit.
  EXPECT_EQ(gd->mapLayouts[7].cells, filled->mapLayouts[7].cells);
  // The change is canonical, so a save keeps it byte for byte.
  encodeTables(*gd);
  EXPECT_EQ(gd->romImage, probe.romImage);
}

TEST_F(SampleMaps, TilesComeBackAsFilledAndDrawFromTheRawData) {
  auto gd = loaded(image);
  int animated = 0;
  for (int s = 1; s <= TILESET_COUNT; ++s) {
    for (int t = 1; t <= TILES_PER_TILESET; ++t) {
      ASSERT_EQ(gd->tilesetTiles[s].tiles[t].properties,
                filled->tilesetTiles[s].tiles[t].properties)
          << s << " " << t;
      animated += isAnimatedTile(gd->tilesetTiles[s].tiles[t].quadrants[0]);
    }
  }
  EXPECT_GE(animated, 16 * 14);
  const TilesetPixels& set1 = gd->tilesetPixels[1];
  for (int t : {0, 1, 2, 3, 517, 1023, 1024, 1100, 1151}) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Each tile takes 64 indices, row by row: tile 3 at x 2, y 1 is entry 192 + 8 + 2 = 202.
        ASSERT_EQ(pixelSetPixels(set1)[t * 64 + 8 * y + x], sampleSet1PixelIndex(t, x, y)) << t;
      }
    }
  }
  // One tile of tileset 1, drawn in palette set 7, from the raw words. The
  // flat palette entry e is colour e mod 9 of palette e div 9, where
  // entries 8, 17, ... and 72 to 80 are never filled.
  auto entryColour = [&](unsigned e) -> Colour {
    if (e % 9 == 8 || e >= 72) return 0;
    // A set is 128 bytes, eight palettes of eight colour words. Entry 21 is colour 3 of palette 2,
    // at 128 * 7 + 32 + 6 from the base.
    return paletteWordColour(readRomWord(*gd, 0xA6000 + 128 * 7 + 16 * (e / 9) + 2 * (e % 9)));
  };
  MapTile& tile = gd->tilesetTiles[1].tiles[18];  // animated top-left
  ASSERT_TRUE(isAnimatedTile(tile.quadrants[0]));
  buildTileImages(*gd, tile, 7);
  for (int f = 0; f < 4; ++f) {
    for (int q = 0; q < 4; ++q) {
      // Each quadrant has its own table of 128 words; tile 18, counted from 1, is word 17 in each.
      unsigned word = readRomWord(*gd, 0xA2000 + 256 * q + 2 * 17);
      unsigned number = word & 0x3FF;
      if (number >= 288 && number <= 303) {
        // The low four bits choose a group of four tiles and one tile in it, and the frame steps
        // by four between them. Number 294 in frame 3 gives 1024 + 16 + 12 + 2 = 1054. Other
        // numbers stay the same in all four frames.
        number = 1024 + 16 * ((word >> 2) & 3) + 4 * f + (word & 3);
      }
      for (int j = 0; j < 8; ++j) {
        for (int i = 0; i < 8; ++i) {
          // The two flip bits work in opposite senses: a clear bit 14 mirrors left to right, while
          // a set bit 15 flips top to bottom.
          int x = (word >> 14) & 1 ? i : 7 - i;
          int y = (word >> 15) & 1 ? 7 - j : j;
          unsigned index = sampleSet1PixelIndex(static_cast<int>(number), x, y);
          // Index 0 is transparent whatever the palette, so it is tested before the palette from
          // bits 10 to 12 is added.
          Colour want = index == 0 ? MASK_COLOUR : entryColour(9 * ((word >> 10) & 7) + index);
          ASSERT_EQ(imagePixel(tile.frames[f], q % 2 * 8 + i, q / 2 * 8 + j), want)
              << f << " " << q << " " << i << " " << j;
        }
      }
    }
  }
}

}  // namespace
