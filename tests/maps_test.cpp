// Map properties, the run-length layouts and their packing.
#include "rom/maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "ui/platform/headless.h"

namespace {

// Tests the map code against ROM bytes written out by hand: the split of property bytes into
// record fields, the run-length codec, and the packing of layouts behind a table of pointer words.
// Small helpers put bytes into a blank image, read them back, and turn layouts into flat row-order
// lists. The pack tests share a fixture that gives records layouts of an exact length; they call
// packMapLayouts and then look at the pointer words, the data and saveFailed.
std::unique_ptr<GameData> blankGameData() {
  auto gd = std::make_unique<GameData>();
  gd->romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

// The game's own places, written out here rather than taken from the code
// under test: map n's 13 property bytes at 0xA9E77 + 13 n, its encounter
// rate at 0x74541 + n; the layout pointer word of ROM map r at
// 0xB8200 + 2 r, the data of the two halves counted from 0xB8200 and
// 0xC0200, and 97119 bytes of layout room from 0xB8500.
constexpr size_t PROPERTY_BYTES = 13;
constexpr size_t RATE_BASE = 0x74541;
// The table begins where the lower half's offsets are counted from. Its 384 words of 2 bytes fill
// 0x300 bytes, so data starts at 0xB8500 and the first pointer word is 0x0300.
constexpr size_t POINTER_TABLE = 0xB8200;
constexpr size_t LOWER_BASE = 0xB8200;
constexpr size_t UPPER_BASE = 0xC0200;
constexpr size_t ROOM_BYTES = 97119;

// Map numbers start at 1, so the base lies one record before map 1, whose bytes begin at 0xA9E84.
size_t propertyOffset(int map) {
  return 0xA9E77 + PROPERTY_BYTES * map;
}

void writeBytes(GameData& gd, size_t offset, const std::vector<int>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) writeRomByte(gd, offset + i, bytes[i]);
}

std::vector<int> romBytes(const GameData& gd, size_t offset, size_t count) {
  std::vector<int> bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(readRomByte(gd, offset + i));
  return bytes;
}

// ------------------------------------------------------------ properties

TEST(MapInfo, SplitsEveryPropertyByteIntoItsFields) {
  auto gd = blankGameData();
  for (int map : {1, 200, 384}) {
    SCOPED_TRACE(map);
    // Byte 0 is 0xDA: the low nibble gives 0xA, and of bits 4 to 7 just bit 5 is clear, which is
    // exitable. Byte 9 is 0xB5: the flags in bits 0 to 3 read on, off, on, off, then bits 4 and 5
    // give direction 3 and bits 6 and 7 speed 2.
    writeBytes(*gd, propertyOffset(map),
               {0xDA, 0x12, 0x03, 0x44, 0xFF, 0x1F, 0xA5, 0x33, 0x07, 0xB5, 0x81, 0x09, 0x0C});
    writeRomByte(*gd, RATE_BASE + map, 0x2C);
    MapRecord r;
    readMapInfo(*gd, r, map);
    EXPECT_EQ(r.battleBackground, 0xA);
    EXPECT_EQ(r.warpable, 255);
    EXPECT_EQ(r.exitable, 0);
    EXPECT_EQ(r.mysteryFlag, 255);
    EXPECT_EQ(r.magnetic, 255);
    EXPECT_EQ(r.gridIndex, 0x12);
    EXPECT_EQ(r.tileset, 0x03);
    EXPECT_EQ(r.npcIndex, 0x44);
    EXPECT_EQ(r.borderTile, 0x7F);  // bit 7 is no part of it
    EXPECT_EQ(r.tilePalette, 0x1F);
    EXPECT_EQ(r.npcPalette1, 0x5);
    EXPECT_EQ(r.npcPalette2, 0xA);
    EXPECT_EQ(r.music, 0x33);
    EXPECT_EQ(r.background, 0x07);
    EXPECT_EQ(r.translucent, 255);
    EXPECT_EQ(r.verticalScroll, 0);
    EXPECT_EQ(r.horizontalScroll, 255);
    EXPECT_EQ(r.mysteryFlag2, 0);
    EXPECT_EQ(r.moveDirection, 3);
    EXPECT_EQ(r.moveSpeed, 2);
    EXPECT_EQ(r.underground, 255);  // bit 7 only
    EXPECT_EQ(r.title, 0x09);
    EXPECT_EQ(r.treasureBase, 0x0C);
    EXPECT_EQ(r.encounterRate, 0x2C);
  }
}

TEST(MapInfo, WriterKeepsTheSpareBitsAndMasksEachField) {
  auto gd = blankGameData();
  const int map = 77;
  const std::vector<int> bytes = {0x3B, 0x90, 0x0E, 0x21, 0x85, 0x1C, 0x3C,
                                  0x40, 0x41, 0x5A, 0x7F, 0x13, 0xEE};
  writeBytes(*gd, propertyOffset(map), bytes);
  writeRomByte(*gd, RATE_BASE + map, 0x99);
  MapRecord r;
  readMapInfo(*gd, r, map);
  writeMapInfo(*gd, r, map);
  EXPECT_EQ(romBytes(*gd, propertyOffset(map), PROPERTY_BYTES), bytes);
  EXPECT_EQ(readRomByte(*gd, RATE_BASE + map), 0x99);

  // Changed fields, some past their bits: the spare bits of bytes 4 and 10
  // stay, and no field spills into its neighbours.
  r.borderTile = 0xFF;
  r.underground = 255;
  r.battleBackground = 0x1F;
  r.warpable = 0;
  r.exitable = 0;
  r.npcPalette1 = 0x1F;
  r.npcPalette2 = 0x10;
  r.moveDirection = 7;
  r.moveSpeed = 5;
  r.translucent = 1;  // any non-zero value is on
  r.verticalScroll = 0;
  r.horizontalScroll = 0;
  r.mysteryFlag2 = 0;
  writeMapInfo(*gd, r, map);
  // 0x1F is cut to 0xF and the two cleared flags leave bits 4 and 5 at 0, so byte 0 is 0x0F.
  // Uncut, the fifth bit would switch warpable on again.
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 0), 0x0F);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 4), 0xFF);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 6), 0x0F);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 9), 0x71);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 10), 0xFF);
  r.borderTile = 0x05;
  r.underground = 0;
  writeMapInfo(*gd, r, map);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 4), 0x85);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 10), 0x7F);
  // The neighbours' bytes are untouched.
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) - 1), 0);
  EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + PROPERTY_BYTES), 0);
}

TEST(MapInfo, MapsTwoHundredFiftyTwoToTwoHundredFiftySixAreNeverWritten) {
  auto gd = blankGameData();
  for (int map = 1; map <= MAP_COUNT; ++map) {
    writeBytes(*gd, propertyOffset(map), std::vector<int>(PROPERTY_BYTES, 0x5A));
    writeRomByte(*gd, RATE_BASE + map, 0x5A);
  }
  writeMaps(*gd);  // every record is cleared
  for (int map = 1; map <= MAP_COUNT; ++map) {
    SCOPED_TRACE(map);
    bool kept = map >= 252 && map <= 256;
    // Byte 1 is wholly the grid index, so a cleared record turns it to 0. Byte 10 would not do
    // here: its lower seven bits are kept and would still read 0x5A.
    EXPECT_EQ(readRomByte(*gd, propertyOffset(map) + 1), kept ? 0x5A : 0);
    EXPECT_EQ(readRomByte(*gd, RATE_BASE + map), kept ? 0x5A : 0);
  }
}

TEST(MapInfo, RecordNumbersOfAMapAreCheckedAgainstTheTables) {
  struct Case {
    int map;
    uint8_t byte;
    int record;
  };
  // Maps 1 to 256 add 1 to the byte, maps 257 to 384 add 257. Byte 127 of map 384 reaches record
  // 384, the last; byte 128 would give 385 and so returns 0, meaning no record.
  const Case cases[] = {{1, 0, 1},       {1, 255, 256}, {256, 7, 8},   {257, 0, 257},
                        {384, 127, 384}, {300, 128, 0}, {384, 255, 0}, {257, 200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map * 1000 + c.byte);
    MapRecord r;
    r.gridIndex = c.byte;
    r.background = c.byte;
    EXPECT_EQ(layoutRecordOfMap(r, c.map), c.record);
    EXPECT_EQ(backgroundRecordOfMap(r, c.map), c.record);
  }
  MapRecord r;
  r.tileset = 15;
  EXPECT_EQ(tilesetOfMap(r), 16);
  r.tileset = 16;
  EXPECT_EQ(tilesetOfMap(r), 0);
  r.tileset = 255;
  EXPECT_EQ(tilesetOfMap(r), 0);
}

// --------------------------------------------------------- layout codec

MapLayout layoutOf(const std::vector<uint8_t>& rowOrderCells) {
  MapLayout layout;
  for (int cell = 0; cell < LAYOUT_CELLS; ++cell) {
    layout.cells[cell % LAYOUT_SIDE][cell / LAYOUT_SIDE] = rowOrderCells[cell];
  }
  return layout;
}

std::vector<uint8_t> rowOrder(const MapLayout& layout) {
  std::vector<uint8_t> cells;
  for (int cell = 0; cell < LAYOUT_CELLS; ++cell) {
    cells.push_back(layout.cells[cell % LAYOUT_SIDE][cell / LAYOUT_SIDE]);
  }
  return cells;
}

// Built byte by byte because the data holds 0 bytes, where a string made from a plain C literal
// would end.
std::string bytesOf(const std::vector<int>& bytes) {
  std::string text;
  for (int b : bytes) text += static_cast<char>(b);
  return text;
}

TEST(MapLayoutCodec, DecodesRunsInRowOrder) {
  struct Case {
    const char* name;
    std::vector<int> bytes;
    // (first cell, count, tile) spans of the expected cells, in order.
    std::vector<std::array<int, 3>> spans;
    size_t consumed;
  };
  // A byte below 0x80 is one cell. A byte from 0x80 up carries the tile in its low seven bits, and
  // the next byte plus 1 is the run length. The first case makes 1 + 1 + 3 * 256 + 254 = 1024
  // cells, as 0xFD is 253. The data has no end mark, so decoding stops by the cell count.
  const Case cases[] = {
      {"singles then a run to the end",
       {0x05, 0x7F, 0x81, 0xFF, 0x82, 0xFF, 0x83, 0xFF, 0x84, 0xFD},
       {{0, 1, 5}, {1, 1, 0x7F}, {2, 256, 1}, {258, 256, 2}, {514, 256, 3}, {770, 254, 4}},
       10},
      {"a run across a row end",
       {0x90, 0x1D, 0x91, 0x03, 0x92, 0xFF, 0x92, 0xFF, 0x92, 0xFF, 0x92, 0xDD},
       {{0, 30, 0x10}, {30, 4, 0x11}, {34, 990, 0x12}},
       12},
      {"a count byte 0 gives one cell",
       {0x80, 0x00, 0x81, 0x00, 0x85, 0xFF, 0x85, 0xFF, 0x85, 0xFF, 0x85, 0xFD},
       {{0, 1, 0}, {1, 1, 1}, {2, 1022, 5}},
       12},
      {"a run that ends on the last cell: nothing after it is read",
       {0x86, 0xFF, 0x86, 0xFF, 0x86, 0xFF, 0x87, 0xFF, 0x55},
       {{0, 768, 6}, {768, 256, 7}},
       8},
      {"a run past the last cell is cut",
       {0x83, 0xFF, 0x83, 0xFF, 0x83, 0xFF, 0x01, 0x84, 0xFF},
       {{0, 768, 3}, {768, 1, 1}, {769, 255, 4}},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = blankGameData();
    const size_t at = 0xC1234;
    writeBytes(*gd, at, c.bytes);
    MapLayout layout;
    EXPECT_EQ(decodeMapLayout(*gd, at, layout), c.consumed);
    std::vector<uint8_t> expected;
    for (const auto& span : c.spans) {
      ASSERT_EQ(static_cast<int>(expected.size()), span[0]);
      expected.insert(expected.end(), span[1], static_cast<uint8_t>(span[2]));
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(LAYOUT_CELLS));
    EXPECT_EQ(rowOrder(layout), expected);
  }
}

TEST(MapLayoutCodec, DecodingAtTheImageEndReadsZeros) {
  auto gd = blankGameData();
  writeRomByte(*gd, ROM_IMAGE_SIZE - 1, 0x85);  // a run whose count lies past the end
  MapLayout layout;
  // This old value shows that decoding overwrites the cells. The missing count reads as 0, which
  // is a run of one cell, and the zeros after it are single cells of tile 0.
  layout.cells[3][3] = 9;
  decodeMapLayout(*gd, ROM_IMAGE_SIZE - 1, layout);
  EXPECT_EQ(layout.cells[0][0], 5);
  EXPECT_EQ(layout.cells[1][0], 0);  // then single cells of tile 0
  EXPECT_EQ(layout.cells[3][3], 0);
}

TEST(MapLayoutCodec, CompressesToCanonicalRuns) {
  struct Case {
    const char* name;
    std::vector<uint8_t> cells;
    std::vector<int> bytes;
  };
  std::vector<uint8_t> equal(LAYOUT_CELLS, 0x21);
  std::vector<uint8_t> run257(LAYOUT_CELLS, 0x21);
  // Cells 1 to 257 make a run one longer than a count byte can hold. The cell left over is written
  // as B0 00, still in the two-byte form, and not as the single byte 0x30. The 766 cells after it
  // split into 256 + 256 + 254.
  std::fill(run257.begin() + 1, run257.begin() + 258, 0x30);
  std::vector<uint8_t> pairSingle(LAYOUT_CELLS, 0x00);
  pairSingle[0] = 0x40;
  pairSingle[1] = 0x40;
  pairSingle[2] = 0x41;
  std::vector<uint8_t> acrossRows(LAYOUT_CELLS, 0x02);
  std::fill(acrossRows.begin() + 28, acrossRows.begin() + 36, 0x7F);
  std::vector<uint8_t> lastCellAlone(LAYOUT_CELLS, 0x03);
  lastCellAlone[LAYOUT_CELLS - 1] = 0x04;
  const Case cases[] = {
      {"1024 equal cells give 8 bytes", equal, {0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF}},
      {"a run of 257 cells",
       run257,
       {0x21, 0xB0, 0xFF, 0xB0, 0x00, 0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFD}},
      {"a run of 2 and a single cell",
       pairSingle,
       {0xC0, 0x01, 0x41, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFC}},
      {"runs go on across rows",
       acrossRows,
       {0x82, 0x1B, 0xFF, 0x07, 0x82, 0xFF, 0x82, 0xFF, 0x82, 0xFF, 0x82, 0xDB}},
      {"the last cell alone",
       lastCellAlone,
       {0x83, 0xFF, 0x83, 0xFF, 0x83, 0xFF, 0x83, 0xFE, 0x04}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapLayout layout = layoutOf(c.cells);
    EXPECT_EQ(compressMapLayout(layout), bytesOf(c.bytes));
    EXPECT_EQ(compressedLayoutLength(layout), c.bytes.size());
    // And it decodes back to the same cells.
    auto gd = blankGameData();
    writeRomBytes(*gd, 0xB9000, compressMapLayout(layout));
    MapLayout decoded;
    EXPECT_EQ(decodeMapLayout(*gd, 0xB9000, decoded), c.bytes.size());
    EXPECT_EQ(rowOrder(decoded), c.cells);
  }
  MapLayout none = layoutOf(equal);
  // The flag outranks the cells: a record without a layout packs to nothing even though its cells
  // are filled.
  none.noLayout = 255;
  EXPECT_EQ(compressMapLayout(none), "");
  EXPECT_EQ(compressedLayoutLength(none), 0u);
}

// The runs of cells in row order, one cell at a time: a single cell is its
// tile, a longer run codes of 256 cells and one of the rest.
std::string plainRuns(const std::vector<uint8_t>& cells) {
  std::string bytes;
  for (size_t cell = 0; cell < cells.size();) {
    const uint8_t v = cells[cell] & 0x7F;
    size_t run = 1;
    while (cell + run < cells.size() && (cells[cell + run] & 0x7F) == v) ++run;
    cell += run;
    if (run == 1) {
      bytes += static_cast<char>(v);
      continue;
    }
    for (; run > 256; run -= 256) bytes += {static_cast<char>(v + 0x80), '\xFF'};
    bytes += {static_cast<char>(v + 0x80), static_cast<char>(run - 1)};
  }
  return bytes;
}

TEST(MapLayoutCodec, EveryLayoutComesBackFromItsCompression) {
  uint32_t state = 12345;
  auto next = [&](unsigned bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % bound;
  };
  auto gd = blankGameData();
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> cells(LAYOUT_CELLS);
    unsigned kinds = 1 + next(round % 2 ? 3 : 128);
    uint8_t tile = 0;
    for (uint8_t& cell : cells) {
      // Runs of a cell or two up to hundreds of cells.
      if (next(1u << (round % 10)) == 0) tile = next(kinds);
      cell = tile;
    }
    MapLayout layout = layoutOf(cells);
    std::string bytes = compressMapLayout(layout);
    ASSERT_EQ(bytes, plainRuns(cells));
    writeRomBytes(*gd, 0xB9000, bytes);
    MapLayout decoded;
    ASSERT_EQ(decodeMapLayout(*gd, 0xB9000, decoded), bytes.size());
    ASSERT_EQ(rowOrder(decoded), cells);
  }
}

// The bytes read at load are kept with the layout only when they are just
// what the compressor makes of the cells; either way the kept bytes are
// the compressor's.
TEST(MapLayoutCodec, KeepsTheBytesReadOnlyInTheCompressorsOwnForm) {
  struct Case {
    const char* name;
    std::vector<int> bytes;  // then runs of tile 0x7E to the last cell
    bool kept;
  };
  const Case cases[] = {
      {"single cells of different tiles", {0x01, 0x02}, true},
      {"two equal single cells", {0x01, 0x01}, false},
      {"a single cell, then a run of its tile", {0x01, 0x81, 0x03}, false},
      {"a run, then a single cell of its tile", {0x81, 0x03, 0x01}, false},
      {"a run of one cell", {0x81, 0x00}, false},
      {"two short runs of one tile", {0x81, 0x03, 0x81, 0x03}, false},
      {"256 cells and one more of the same tile", {0x81, 0xFF, 0x81, 0x00}, true},
      {"256 cells, then a single cell of the same tile", {0x81, 0xFF, 0x01}, false},
      {"two runs of 256 and a short one", {0x81, 0xFF, 0x81, 0xFF, 0x81, 0x10}, true},
      {"a run past the last cell",
       {0x81, 0xFF, 0x81, 0xFF, 0x81, 0xFF, 0x82, 0xFE, 0x83, 0x05},
       false},
      {"a run to the last cell and nothing read after it",
       {0x81, 0xFF, 0x81, 0xFF, 0x81, 0xFF, 0x82, 0xFF, 0x82, 0x05},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = bytesOf(c.bytes);
    // The cells the case's bytes cover, and the rest in the compressor's
    // runs of 0x7E.
    int covered = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const int b = static_cast<uint8_t>(bytes[i]);
      covered += b < 0x80 ? 1 : static_cast<uint8_t>(bytes[++i]) + 1;
    }
    for (int rest = LAYOUT_CELLS - covered; rest > 0; rest -= 256) {
      bytes += rest == 1 ? std::string(1, '\x7E') : bytesOf({0xFE, std::min(rest, 256) - 1});
    }
    auto gd = blankGameData();
    writeRomBytes(*gd, 0xB9000, bytes);
    MapLayout layout;
    const size_t read = decodeMapLayout(*gd, 0xB9000, layout);
    EXPECT_EQ(layout.kept.made, c.kept);
    if (c.kept) {
      EXPECT_EQ(bytes.substr(0, read), compressMapLayout(layout));
      EXPECT_EQ(layout.kept.bytes, bytes.substr(0, read));
    }
    EXPECT_EQ(keptLayoutBytes(layout), compressMapLayout(layout));
    EXPECT_EQ(keptLayoutLength(layout), compressedLayoutLength(layout));
  }
  // A record without data keeps nothing from its bytes.
  auto gd = blankGameData();
  writeRomBytes(*gd, 0xB9000, bytesOf({0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF}));
  MapLayout none;
  none.noLayout = 255;
  decodeMapLayout(*gd, 0xB9000, none);
  EXPECT_FALSE(none.kept.made);
  EXPECT_EQ(keptLayoutBytes(none), "");
}

// The kept bytes follow every change of the cells and of noLayout, whoever
// makes it.
TEST(MapLayoutCodec, KeptBytesAreMadeAgainAfterAChange) {
  MapLayout layout = layoutOf(std::vector<uint8_t>(LAYOUT_CELLS, 0x21));
  EXPECT_EQ(keptLayoutBytes(layout), bytesOf({0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF}));
  layout.cells[31][31] = 0x05;
  EXPECT_EQ(keptLayoutBytes(layout),
            bytesOf({0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFF, 0xA1, 0xFE, 0x05}));
  layout.noLayout = 255;
  EXPECT_EQ(keptLayoutLength(layout), 0u);
  layout.noLayout = 0;
  EXPECT_EQ(keptLayoutLength(layout), 9u);
  // A copy carries its kept bytes, and they follow the copy's cells.
  MapLayout copy = layout;
  copy.cells[0][0] = 0x22;
  EXPECT_EQ(keptLayoutBytes(copy), compressMapLayout(copy));
  EXPECT_EQ(keptLayoutLength(layout), 9u);
}

// -------------------------------------------------------- layout tables

void writePointer(GameData& gd, int record, unsigned word) {
  writeRomWord(gd, POINTER_TABLE + 2 * (record - 1), word);
}

unsigned pointerWord(const GameData& gd, int record) {
  return readRomWord(gd, POINTER_TABLE + 2 * (record - 1));
}

// Points every record at its own 8-byte layout of one tile.
void writeDistinctLayouts(GameData& gd) {
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    size_t base = record > 256 ? UPPER_BASE : LOWER_BASE;
    size_t at = record > 256 ? 0xC8000 + 8 * (record - 257) : 0xB8500 + 8 * (record - 1);
    // The word counts from the half's own base: record 257 at 0xC8000 gets 0x7E00. Tiles repeat
    // after 128 records, so records 1 and 257 look alike and the offsets tell them apart.
    writePointer(gd, record, static_cast<unsigned>(at - base));
    for (int i = 0; i < 4; ++i) writeBytes(gd, at + 2 * i, {0x80 + record % 128, 0xFF});
  }
}

TEST(MapLayoutTable, ReadsPointersOfBothHalvesAndMarksSharedRecords) {
  auto gd = blankGameData();
  writeDistinctLayouts(*gd);
  // Records 10, 11 and 12 on one data; records 5 and 60 on the data of 60;
  // record 200 names the data of record 257, which is of the other half.
  writePointer(*gd, 10, pointerWord(*gd, 12));
  writePointer(*gd, 11, pointerWord(*gd, 12));
  writePointer(*gd, 5, pointerWord(*gd, 60));
  // A lower-half word can reach past 0xC0200: this one is 0xFE00, which still fits in 16 bits.
  writePointer(*gd, 200, 0xC8000 - LOWER_BASE);
  readMapLayouts(*gd);
  struct Expect {
    int record;
    uint8_t noLayout;
    int sharedWith;
    int32_t romOffset;
    int tile;
  };
  // Of the records in one half with the same word, the last holds the layout; the earlier ones get
  // noLayout 255, its number in sharedWith and no cells. Record 200 keeps a layout of its own, as
  // sharing stops at the half. Records 252, 256 and 384 stay without layout and offset although
  // their words were set.
  const Expect expects[] = {
      {1, 0, 0, 0xB8500, 1},
      {5, 255, 60, 0xB8500 + 8 * 59, 0},
      {10, 255, 12, 0xB8558, 0},
      {11, 255, 12, 0xB8558, 0},
      {12, 0, 0, 0xB8558, 12},
      {60, 0, 0, 0xB8500 + 8 * 59, 60},
      {200, 0, 0, 0xC8000, 257 % 128},
      {251, 0, 0, 0xB8500 + 8 * 250, 251 % 128},
      {252, 255, 0, 0, 0},
      {256, 255, 0, 0, 0},
      {257, 0, 0, 0xC8000, 257 % 128},
      {383, 0, 0, 0xC8000 + 8 * 126, 383 % 128},
      {384, 255, 0, 0, 0},
  };
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.record);
    const MapLayout& layout = gd->mapLayouts[e.record];
    EXPECT_EQ(layout.noLayout, e.noLayout);
    EXPECT_EQ(layout.sharedWith, e.sharedWith);
    EXPECT_EQ(layout.romOffset, e.romOffset);
    EXPECT_EQ(layout.cells[31][31], e.tile);
  }
}

class MapLayoutPack : public ::testing::Test {
 protected:
  // Tests with a case loop call this again for a fresh image, so it must replace both the backend
  // and gd. The script is empty and the backend answers with Enter, so code that waits for a key
  // can go on.
  void SetUp() override {
    auto backend = std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{});
    backend->keyWhenSpent = KeyEvent{KEY_ENTER, false};
    installBackend(std::move(backend));
    gd = blankGameData();
  }
  void TearDown() override {
    installBackend(std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{}));
  }

  // Gives a record a layout of `length` bytes: alternating single cells,
  // then a run of a third tile.
  void setLength(int record, size_t length) {
    MapLayout& layout = gd->mapLayouts[record];
    layout.noLayout = 0;
    int singles = static_cast<int>(length);
    if (length < LAYOUT_CELLS) {
      singles = 0;
      // Looks for the number of single cells that brings the total to length, with two bytes for
      // each started 256 cells of the run. For 100 bytes, 92 singles leave 932 cells, which take
      // four pairs: 92 + 8 = 100. Lengths from 8 to 1024 work, and 1024 means single cells
      // throughout.
      while (singles + 2 * ((LAYOUT_CELLS - singles + 255) / 256) < static_cast<int>(length)) {
        ++singles;
      }
    }
    for (int cell = 0; cell < LAYOUT_CELLS; ++cell) {
      // Singles alternate between tiles 1 and 2 and the run uses 3 or more, so no neighbours merge
      // and the length holds.
      layout.cells[cell % LAYOUT_SIDE][cell / LAYOUT_SIDE] =
          cell < singles ? 1 + cell % 2 : static_cast<uint8_t>(3 + record % 100);
    }
    // An ASSERT in a helper leaves the helper, not the test that called it.
    ASSERT_EQ(compressedLayoutLength(layout), length) << record;
  }

  void emptyAll() {
    for (int record = 1; record <= LAYOUT_COUNT; ++record) gd->mapLayouts[record].noLayout = 255;
  }

  std::unique_ptr<GameData> gd;
};

TEST_F(MapLayoutPack, WritesDataBackToBackWithPointerWords) {
  for (int record = 1; record <= LAYOUT_COUNT; ++record) setLength(record, 100);
  gd->mapLayouts[250].noLayout = 255;  // the lower half's last two erased
  gd->mapLayouts[251].noLayout = 255;
  writePointer(*gd, 1, 0x1234);  // slot 0 is written too
  writePointer(*gd, 253, 0x4321);
  packMapLayouts(*gd);
  EXPECT_EQ(gd->saveFailed, 0);
  EXPECT_EQ(pointerWord(*gd, 1), 0x0300u);
  EXPECT_EQ(pointerWord(*gd, 2), 0x0300u + 100);
  EXPECT_EQ(pointerWord(*gd, 249), 0x0300u + 248 * 100);
  EXPECT_EQ(pointerWord(*gd, 253), 0x4321u);  // never written
  // The lower half ends at 0xB8500 + 24900, short of 0xC0200: the upper
  // half starts there, and the erased records name its first data.
  EXPECT_EQ(pointerWord(*gd, 257), 0u);
  // No data follows these two in the lower half. Their words still count from 0xB8200, so the
  // start of the upper half is 0x8000 for them, while record 257 names the same place with 0.
  EXPECT_EQ(pointerWord(*gd, 250), UPPER_BASE - LOWER_BASE);
  EXPECT_EQ(pointerWord(*gd, 251), UPPER_BASE - LOWER_BASE);
  EXPECT_EQ(pointerWord(*gd, 383), 126u * 100);
  EXPECT_EQ(pointerWord(*gd, 384), 127u * 100);  // the end of the data
  EXPECT_EQ(readRomBytes(*gd, 0xB8500 + 100 * 4, 100), compressMapLayout(gd->mapLayouts[5]));
  EXPECT_EQ(readRomBytes(*gd, 0xC0200 + 100, 100), compressMapLayout(gd->mapLayouts[258]));
  // The gap between the halves keeps its bytes.
  EXPECT_EQ(readRomByte(*gd, 0xB8500 + 24900), 0);
  EXPECT_EQ(readRomByte(*gd, 0xC01FF), 0);
}

TEST_F(MapLayoutPack, SharedAndErasedRecordsSurviveASaveAndReload) {
  for (int record = 1; record <= LAYOUT_COUNT; ++record) setLength(record, 200);
  // Record 5 shares the data of record 9 (not a neighbour); 20 and 21 that
  // of 22; record 30 is erased; 270 shares 301.
  const struct {
    int record, sharedWith;
  } shares[] = {{5, 9}, {20, 22}, {21, 22}, {30, 0}, {270, 301}};
  for (const auto& share : shares) {
    gd->mapLayouts[share.record].noLayout = 255;
    gd->mapLayouts[share.record].sharedWith = static_cast<uint16_t>(share.sharedWith);
  }
  packMapLayouts(*gd);
  ASSERT_EQ(gd->saveFailed, 0);
  EXPECT_EQ(pointerWord(*gd, 5), pointerWord(*gd, 9));
  // Without the stored share, record 5 would name the next data written, that of record 6.
  EXPECT_NE(pointerWord(*gd, 5), pointerWord(*gd, 6));
  EXPECT_EQ(pointerWord(*gd, 20), pointerWord(*gd, 22));
  EXPECT_EQ(pointerWord(*gd, 21), pointerWord(*gd, 22));
  EXPECT_EQ(pointerWord(*gd, 30), pointerWord(*gd, 31));  // the next data written
  EXPECT_EQ(pointerWord(*gd, 270), pointerWord(*gd, 301));

  std::string image = gd->romImage;
  auto reloaded = blankGameData();
  reloaded->romImage = image;
  readMapLayouts(*reloaded);
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    SCOPED_TRACE(record);
    const MapLayout& before = gd->mapLayouts[record];
    const MapLayout& after = reloaded->mapLayouts[record];
    if (isLayoutlessRecord(record)) {
      EXPECT_EQ(after.noLayout, 255);
      continue;
    }
    EXPECT_EQ(after.noLayout, before.noLayout);
    if (before.noLayout != 255) {
      EXPECT_EQ(rowOrder(after), rowOrder(before));
    }
  }
  EXPECT_EQ(reloaded->mapLayouts[5].sharedWith, 9);
  EXPECT_EQ(reloaded->mapLayouts[20].sharedWith, 22);
  // After a load an erased record cannot be told from a share, as both are just a repeated pointer
  // word. It comes back as a share with 31, and the next save writes the same word.
  EXPECT_EQ(reloaded->mapLayouts[30].sharedWith, 31);
  // A second save changes nothing.
  packMapLayouts(*reloaded);
  EXPECT_EQ(reloaded->romImage, image);
}

TEST_F(MapLayoutPack, AShareWithAnErasedRecordFollowsItsPointer) {
  for (int record = 1; record <= LAYOUT_COUNT; ++record) setLength(record, 200);
  gd->mapLayouts[5].noLayout = 255;
  gd->mapLayouts[5].sharedWith = 9;
  gd->mapLayouts[9].noLayout = 255;  // erased: points at record 10's data
  gd->mapLayouts[40].noLayout = 255;
  gd->mapLayouts[40].sharedWith = 300;  // not of its half: ignored
  packMapLayouts(*gd);
  ASSERT_EQ(gd->saveFailed, 0);
  // Following the share to record 9 leads on to record 10's data; had the share been dropped,
  // record 5 would name record 6.
  EXPECT_EQ(pointerWord(*gd, 5), pointerWord(*gd, 10));
  EXPECT_EQ(pointerWord(*gd, 9), pointerWord(*gd, 10));
  EXPECT_EQ(pointerWord(*gd, 40), pointerWord(*gd, 41));
}

TEST_F(MapLayoutPack, CapacityIsCheckedBeforeAnythingIsWritten) {
  // 40 records of 1024 bytes in the lower half, 54 of 1024 and one of the
  // remainder in the upper half.
  struct Case {
    const char* name;
    size_t last;  // length of record 311
    bool fits;
  };
  const Case cases[] = {{"exact fit", 863, true}, {"one byte over", 864, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    emptyAll();
    // 40 * 1024 bytes run from 0xB8500 to 0xC2500, past 0xC0200, so the upper half follows without
    // a gap and the sum of the lengths decides. 94 * 1024 + 863 = 97119 is exactly the room.
    for (int record = 1; record <= 40; ++record) setLength(record, 1024);
    for (int record = 257; record <= 310; ++record) setLength(record, 1024);
    setLength(311, c.last);
    size_t total = 0;
    for (int record = 1; record <= LAYOUT_COUNT; ++record) {
      total += compressedLayoutLength(gd->mapLayouts[record]);
    }
    ASSERT_EQ(total, ROOM_BYTES + (c.fits ? 0 : 1));
    std::string before = gd->romImage;
    packMapLayouts(*gd);
    if (c.fits) {
      EXPECT_EQ(gd->saveFailed, 0);
      EXPECT_EQ(readRomBytes(*gd, 0xB8500 + 94 * 1024, c.last),
                compressMapLayout(gd->mapLayouts[311]));
      EXPECT_EQ(pointerWord(*gd, 384), 0xB8500 + ROOM_BYTES - UPPER_BASE);
    } else {
      EXPECT_EQ(gd->saveFailed, 255);
      EXPECT_EQ(gd->romImage, before);  // nothing of the region is written
    }
  }
}

TEST_F(MapLayoutPack, PointerWordsThatCannotHoldTheirOffsetFailTheSave) {
  // Lower-half records 1..250 of 64767 bytes put record 251 at 0xC81FF, the
  // last offset a lower-half word holds; one byte more moves it past.
  struct Case {
    const char* name;
    size_t extra;
    bool fits;
  };
  const Case cases[] = {{"record 251 at 0xC81FF", 0, true}, {"one byte later", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    emptyAll();
    // 17 * 260 + 233 * 259 = 64767 bytes, which puts record 251 at 0xFFFF from the lower base. One
    // byte more needs 0x10000, too large for a 16-bit word, although the room of 97119 bytes is
    // far from full.
    for (int record = 1; record <= 250; ++record) setLength(record, record <= 17 ? 260 : 259);
    setLength(1, 260 + c.extra);
    setLength(251, 8);
    std::string before = gd->romImage;
    packMapLayouts(*gd);
    if (c.fits) {
      EXPECT_EQ(gd->saveFailed, 0);
      EXPECT_EQ(pointerWord(*gd, 251), 0xFFFFu);
      // Record 257 is empty and no data follows, so its word names the end of record 251's 8
      // bytes.
      EXPECT_EQ(pointerWord(*gd, 257), 0xC8207 - UPPER_BASE);
    } else {
      EXPECT_EQ(gd->saveFailed, 255);
      EXPECT_EQ(gd->romImage, before);
    }
  }
}

TEST_F(MapLayoutPack, AnImageWithoutLayoutsSavesAndReloadsAsItWas) {
  // Every pointer 0: the lower half shares record 251's data, the upper
  // half record 383's.
  readMapLayouts(*gd);
  EXPECT_EQ(gd->mapLayouts[1].sharedWith, 251);
  EXPECT_EQ(gd->mapLayouts[257].sharedWith, 383);
  packMapLayouts(*gd);
  ASSERT_EQ(gd->saveFailed, 0);
  // The shared layout, 1024 cells of tile 0, is written once as 8 bytes at 0xB8500, so these words
  // move from 0 to 0x0300. The upper half's copy goes to 0xC0200 and keeps word 0. From then on a
  // load and a save change nothing.
  for (int record = 1; record <= 251; ++record) EXPECT_EQ(pointerWord(*gd, record), 0x0300u);
  for (int record = 257; record <= 383; ++record) EXPECT_EQ(pointerWord(*gd, record), 0u);
  std::string image = gd->romImage;
  readMapLayouts(*gd);
  packMapLayouts(*gd);
  EXPECT_EQ(gd->romImage, image);
}

}  // namespace
