// The sample maps: properties and encounter rates, layouts with shared and
// erased records, and the read-only tile data (pixel sets, quadrant words,
// palettes) as raw image bytes.
#include "tools/sample/sample_maps.h"

#include <cstdint>

#include "rom/game_data.h"
#include "rom/maps.h"
#include "rom/rom_image.h"

namespace {

constexpr size_t SAMPLE_SET1_SOURCE_A = 0xADE00;
constexpr size_t SAMPLE_SET1_SOURCE_B = 0xFBBC0;
// The lowest source of the 3-bit sets.
constexpr size_t SAMPLE_PIXELS_3BPP_START = 0xEEF40;

// The game's songs and the map titles stored in its ROM.
constexpr unsigned SAMPLE_SONGS = 56;
constexpr unsigned SAMPLE_STORED_TITLES = 121;

// A small deterministic generator, so that the sample is the same on every
// build.
struct SampleRandom {
  uint32_t state;
  unsigned next(unsigned bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  }
};

uint8_t flag(bool on) {
  return on ? 255 : 0;
}

void fillSampleMapRecord(MapRecord& map, int n, SampleRandom& random) {
  bool upper = n > FIRST_HALF_MAP_COUNT;
  map.battleBackground = random.next(16);
  map.warpable = flag(n % 2 == 0);
  map.exitable = flag(n % 3 == 0);
  map.mysteryFlag = flag(n % 5 == 0);
  map.magnetic = flag(n % 7 == 0);
  // Most maps show their own layout; every eleventh shares the layout of
  // the map before it.
  int own = upper ? n - FIRST_HALF_MAP_COUNT - 1 : n - 1;
  map.gridIndex = static_cast<uint8_t>(n % 11 == 0 ? own - 1 : own);
  map.tileset = random.next(TILESET_COUNT);
  map.npcIndex = random.next(256);
  map.borderTile = random.next(128);
  map.tilePalette = random.next(PALETTE_SET_COUNT);
  map.npcPalette1 = random.next(16);
  map.npcPalette2 = random.next(16);
  map.music = random.next(SAMPLE_SONGS);
  map.background = static_cast<uint8_t>(random.next(upper ? 127 : 251));
  map.translucent = flag(n % 4 == 1);
  map.verticalScroll = flag(n % 6 == 2);
  map.horizontalScroll = flag(n % 8 == 3);
  map.mysteryFlag2 = flag(n % 9 == 4);
  map.moveDirection = random.next(4);
  map.moveSpeed = random.next(4);
  map.underground = flag(n % 10 < 3);
  map.title = random.next(SAMPLE_STORED_TITLES);
  map.treasureBase = random.next(256);
  map.encounterRate = random.next(256);
}

void fillRectangle(MapLayout& layout, int x0, int y0, int width, int height, uint8_t tile) {
  for (int x = x0; x < x0 + width && x < LAYOUT_SIDE; ++x) {
    for (int y = y0; y < y0 + height && y < LAYOUT_SIDE; ++y) layout.cells[x][y] = tile;
  }
}

// A map-like layout: ground, buildings, scattered details and a run that
// crosses a row end. More detail gives longer data.
void fillSampleLayout(MapLayout& layout, int detail, SampleRandom& random) {
  fillRectangle(layout, 0, 0, LAYOUT_SIDE, LAYOUT_SIDE, random.next(128));
  // Each draw is a statement of its own: C++ leaves the order of a call's
  // arguments open, and the sample must not depend on the compiler. The
  // draws run in the order the sample has always used.
  for (int i = 0; i < detail; ++i) {
    uint8_t tile = random.next(128);
    int height = 1 + random.next(8);
    int width = 1 + random.next(10);
    int y0 = random.next(32);
    int x0 = random.next(32);
    fillRectangle(layout, x0, y0, width, height, tile);
  }
  for (int i = 0; i < 3 * detail; ++i) {
    uint8_t tile = random.next(128);
    int x = random.next(32);
    int y = random.next(32);
    layout.cells[x][y] = tile;
  }
  int y = random.next(31);
  uint8_t tile = random.next(128);
  for (int x = 26; x < LAYOUT_SIDE; ++x) layout.cells[x][y] = tile;
  for (int x = 0; x < 6; ++x) layout.cells[x][y + 1] = tile;
}

void fillSampleLayouts(GameData& gd) {
  SampleRandom random{0x4D415053};
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    if (isLayoutlessRecord(record)) continue;
    MapLayout& layout = gd.mapLayouts[record];
    bool upper = record > FIRST_HALF_MAP_COUNT;
    fillSampleLayout(layout, (upper ? 0 : 2) + random.next(10), random);
  }
  // One layout of single cells throughout (1024 bytes), one of a single
  // tile (8 bytes).
  for (int cell = 0; cell < LAYOUT_CELLS; ++cell) {
    gd.mapLayouts[5].cells[cell % LAYOUT_SIDE][cell / LAYOUT_SIDE] = cell % 2 ? 0x11 : 0x7F;
  }
  fillRectangle(gd.mapLayouts[6], 0, 0, LAYOUT_SIDE, LAYOUT_SIDE, 0x2A);
  // Shared data between records that are not neighbours, three records on
  // one data, and erased records that point at the next data written.
  const struct {
    int record;
    int sharedWith;
  } shares[] = {{10, 20}, {100, 150}, {40, 42}, {41, 42}, {30, 0}, {31, 0}, {260, 300}, {290, 0}};
  for (const auto& share : shares) {
    gd.mapLayouts[share.record].noLayout = 255;
    gd.mapLayouts[share.record].sharedWith = static_cast<uint16_t>(share.sharedWith);
  }
}

// Writes the colour indices of one 8 x 8 pixel tile in its planar form:
// column x goes to bit x of each plane.
void writePixelTile(GameData& gd, size_t o, int bitsPerPixel, const uint8_t (&indices)[8][8]) {
  for (int y = 0; y < 8; ++y) {
    unsigned planes[4] = {0, 0, 0, 0};
    for (int x = 0; x < 8; ++x) {
      for (int k = 0; k < bitsPerPixel; ++k) planes[k] |= ((indices[y][x] >> k) & 1u) << x;
    }
    writeRomByte(gd, o + 2 * y, planes[0]);
    writeRomByte(gd, o + 2 * y + 1, planes[1]);
    if (bitsPerPixel == 3) writeRomByte(gd, o + 16 + y, planes[2]);
    if (bitsPerPixel == 4) {
      writeRomByte(gd, o + 16 + 2 * y, planes[2]);
      writeRomByte(gd, o + 17 + 2 * y, planes[3]);
    }
  }
}

void fillSamplePixels(GameData& gd) {
  // The 3-bit sets overlap one another, as in the game: varied bytes.
  SampleRandom random{0x50495853};
  for (size_t o = SAMPLE_PIXELS_3BPP_START; o < ROM_IMAGE_SIZE; ++o) {
    writeRomByte(gd, o, random.next(256));
  }
  // Set 1, 4 bits per pixel: patterns that depend on the tile number, and
  // animation tiles whose frames move a stripe across.
  for (int t = 0; t < PIXEL_TILE_COUNT; ++t) {
    uint8_t indices[8][8];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) indices[y][x] = sampleSet1PixelIndex(t, x, y);
    }
    size_t o = t < PIXEL_TILES_FROM_A ? SAMPLE_SET1_SOURCE_A + 32 * static_cast<size_t>(t)
                                      : SAMPLE_SET1_SOURCE_B + 32 * static_cast<size_t>(t - 1024);
    writePixelTile(gd, o, 4, indices);
  }
}

void fillSampleTileWords(GameData& gd) {
  SampleRandom random{0x54494C45};
  for (int s = 1; s <= TILESET_COUNT; ++s) {
    TilesetTiles& tiles = gd.tilesetTiles[s];
    for (int t = 1; t <= TILES_PER_TILESET; ++t) {
      for (int q = 0; q < 4; ++q) {
        unsigned word = random.next(0x10000);
        // Every ninth tile animates its top-left quadrant; every thirteenth
        // another one.
        if ((q == 0 && t % 9 == 0) || (q == 2 && t % 13 == 0)) {
          word = (word & 0xFC00) | (FIRST_ANIMATED_TILE + random.next(16));
        }
        writeRomWord(gd, TILE_QUADRANT_BASE + 1024 * (s - 1) + 256 * q + 2 * (t - 1), word);
      }
      MapTile& tile = tiles.tiles[t];
      unsigned flags = random.next(0x10000);
      for (int k = 1; k <= TILE_FLAG_COUNT; ++k) tile.properties[k] = flag((flags >> (k - 1)) & 1);
    }
  }
  for (int set = 0; set < PALETTE_SET_COUNT; ++set) {
    for (int c = 0; c < 64; ++c) {
      // 15-bit colours: bit 15 is no part of them.
      writeRomWord(gd, TILE_PALETTE_BASE + 128 * set + 2 * c, random.next(0x8000));
    }
  }
}

}  // namespace

uint8_t sampleSet1PixelIndex(int pixelTile, int x, int y) {
  if (pixelTile >= PIXEL_TILES_FROM_A) {
    int frame = (pixelTile - PIXEL_TILES_FROM_A) / 4 % 4;
    return (x + y + 2 * frame) % 8 < 2 ? 15 : static_cast<uint8_t>(1 + pixelTile % 7);
  }
  switch (pixelTile % 4) {
    case 0:
      return static_cast<uint8_t>((x + y + pixelTile) % 16);
    case 1:
      return (x / 2 + y / 2) % 2 ? static_cast<uint8_t>(pixelTile % 16) : 0;
    case 2:
      return static_cast<uint8_t>(y < 4 ? x : 15 - x);
    default:
      return x == 0 || y == 0 || x == 7 || y == 7 ? 9 : static_cast<uint8_t>(pixelTile % 8);
  }
}

void fillSampleMaps(GameData& gd) {
  SampleRandom random{0x4D415052};
  for (int n = 1; n <= MAP_COUNT; ++n) {
    size_t o = MAP_PROPERTY_BASE + MAP_PROPERTY_SIZE * n;
    if (n >= FIRST_UNWRITTEN_MAP && n <= LAST_UNWRITTEN_MAP) {
      // Never written: raw bytes that the load must read as they are.
      for (size_t i = 0; i < MAP_PROPERTY_SIZE; ++i) writeRomByte(gd, o + i, random.next(256));
      writeRomByte(gd, ENCOUNTER_RATE_BASE + n, random.next(256));
      continue;
    }
    fillSampleMapRecord(gd.mapTable[n], n, random);
    // The bits that belong to no field, which the writer keeps.
    writeRomByte(gd, o + 4, n % 3 == 0 ? 0x80 : 0);
    writeRomByte(gd, o + 10, (n * 5) & 0x7F);
  }
  fillSampleLayouts(gd);
  fillSamplePixels(gd);
  fillSampleTileWords(gd);
}
