#include "rom/maps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

uint8_t flagOf(unsigned byte, int bit) {
  return (byte >> bit) & 1 ? 255 : 0;
}

unsigned bitOf(uint8_t flag, int bit) {
  return flag ? 1u << bit : 0u;
}

size_t mapPropertyOffset(int map) {
  return MAP_PROPERTY_BASE + MAP_PROPERTY_SIZE * static_cast<size_t>(map);
}

bool isMapNumber(int map) {
  return map >= 1 && map <= MAP_COUNT;
}

bool isUpperHalfRecord(int record) {
  return record > FIRST_HALF_MAP_COUNT;
}

// The record of a half's byte: byte + 1 on the lower half, byte + 257 on
// the upper; 0 past the last record.
int recordOfHalf(uint8_t byte, int map) {
  int record = byte + 1 + (map > FIRST_HALF_MAP_COUNT ? FIRST_HALF_MAP_COUNT : 0);
  return record <= LAYOUT_COUNT ? record : 0;
}

size_t layoutBaseOfRecord(int record) {
  return isUpperHalfRecord(record) ? SECOND_HALF_LAYOUT_BASE : FIRST_HALF_LAYOUT_BASE;
}

size_t pointerWordOffset(int record) {
  return LAYOUT_POINTER_TABLE + 2 * static_cast<size_t>(record - 1);
}

// The records the save writes, in their order: 1..251, then 257..383.
std::vector<int> packedRecordOrder() {
  std::vector<int> order;
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    if (!isLayoutlessRecord(record)) order.push_back(record);
  }
  return order;
}

// The last record of a half that the save writes.
int lastPackedRecordOfHalf(int record) {
  return isUpperHalfRecord(record) ? LAYOUT_COUNT - 1 : FIRST_UNWRITTEN_MAP - 1;
}

void overflow(GameData& gd) {
  reportSaveError(gd, toGameText(gd, "Map layouts overflow!"));
}

}  // namespace

// ------------------------------------------------------------------ maps

void readMapInfo(const GameData& gd, MapRecord& record, int map) {
  if (!isMapNumber(map)) return;
  size_t o = mapPropertyOffset(map);
  unsigned b0 = readRomByte(gd, o);
  record.battleBackground = b0 & 15;
  record.warpable = flagOf(b0, 4);
  record.exitable = flagOf(b0, 5);
  record.mysteryFlag = flagOf(b0, 6);
  record.magnetic = flagOf(b0, 7);
  record.gridIndex = readRomByte(gd, o + 1);
  record.tileset = readRomByte(gd, o + 2);
  record.npcIndex = readRomByte(gd, o + 3);
  record.borderTile = readRomByte(gd, o + 4) & 0x7F;
  record.tilePalette = readRomByte(gd, o + 5);
  unsigned b6 = readRomByte(gd, o + 6);
  record.npcPalette1 = b6 & 15;
  record.npcPalette2 = b6 >> 4;
  record.music = readRomByte(gd, o + 7);
  record.background = readRomByte(gd, o + 8);
  unsigned b9 = readRomByte(gd, o + 9);
  record.translucent = flagOf(b9, 0);
  record.verticalScroll = flagOf(b9, 1);
  record.horizontalScroll = flagOf(b9, 2);
  record.mysteryFlag2 = flagOf(b9, 3);
  record.moveDirection = (b9 >> 4) & 3;
  record.moveSpeed = (b9 >> 6) & 3;
  record.underground = flagOf(readRomByte(gd, o + 10), 7);
  record.title = readRomByte(gd, o + 11);
  record.treasureBase = readRomByte(gd, o + 12);
  record.encounterRate = readRomByte(gd, ENCOUNTER_RATE_BASE + map);
}

void writeMapInfo(GameData& gd, const MapRecord& record, int map) {
  if (!isMapNumber(map)) return;
  size_t o = mapPropertyOffset(map);
  writeRomByte(gd, o,
               (record.battleBackground & 15) | bitOf(record.warpable, 4) |
                   bitOf(record.exitable, 5) | bitOf(record.mysteryFlag, 6) |
                   bitOf(record.magnetic, 7));
  writeRomByte(gd, o + 1, record.gridIndex);
  writeRomByte(gd, o + 2, record.tileset);
  writeRomByte(gd, o + 3, record.npcIndex);
  writeRomByte(gd, o + 4, (record.borderTile & 0x7F) | (readRomByte(gd, o + 4) & 0x80));
  writeRomByte(gd, o + 5, record.tilePalette);
  writeRomByte(gd, o + 6, (record.npcPalette1 & 15) | (record.npcPalette2 & 15) << 4);
  writeRomByte(gd, o + 7, record.music);
  writeRomByte(gd, o + 8, record.background);
  writeRomByte(gd, o + 9,
               bitOf(record.translucent, 0) | bitOf(record.verticalScroll, 1) |
                   bitOf(record.horizontalScroll, 2) | bitOf(record.mysteryFlag2, 3) |
                   (record.moveDirection & 3) << 4 | (record.moveSpeed & 3) << 6);
  writeRomByte(gd, o + 10, bitOf(record.underground, 7) | (readRomByte(gd, o + 10) & 0x7F));
  writeRomByte(gd, o + 11, record.title);
  writeRomByte(gd, o + 12, record.treasureBase);
  writeRomByte(gd, ENCOUNTER_RATE_BASE + map, record.encounterRate);
}

int layoutRecordOfMap(const MapRecord& record, int map) {
  return recordOfHalf(record.gridIndex, map);
}

int backgroundRecordOfMap(const MapRecord& record, int map) {
  return recordOfHalf(record.background, map);
}

int tilesetOfMap(const MapRecord& record) {
  return record.tileset < TILESET_COUNT ? record.tileset + 1 : 0;
}

void readMaps(GameData& gd) {
  for (int map = 1; map <= MAP_COUNT; ++map) readMapInfo(gd, gd.mapTable[map], map);
  readMapLayouts(gd);
}

void writeMaps(GameData& gd) {
  for (int map = 1; map <= MAP_COUNT; ++map) {
    if (map >= FIRST_UNWRITTEN_MAP && map <= LAST_UNWRITTEN_MAP) continue;
    writeMapInfo(gd, gd.mapTable[map], map);
  }
}

// --------------------------------------------------------------- layouts

namespace {

static_assert(sizeof(MapLayout::cells) == LAYOUT_CELLS, "the cells are one block of bytes");

// Transposes a 32 x 32 byte matrix: to[32 y + x] = from[32 x + y]. The
// layout cells are kept by column, their data runs by row.
void transposeCells(const uint8_t* from, uint8_t* to) {
  if constexpr (std::endian::native == std::endian::little) {
    // In 8 x 8 blocks of eight 64-bit rows: the halves, quarters and
    // single bytes of row pairs change places.
    for (int bx = 0; bx < LAYOUT_SIDE; bx += 8) {
      for (int by = 0; by < LAYOUT_SIDE; by += 8) {
        uint64_t r[8];
        for (int i = 0; i < 8; ++i) std::memcpy(&r[i], from + LAYOUT_SIDE * (bx + i) + by, 8);
        for (int i = 0; i < 4; ++i) {
          const uint64_t a = r[i], b = r[i + 4];
          r[i] = (a & 0x00000000FFFFFFFFull) | (b << 32);
          r[i + 4] = (a >> 32) | (b & 0xFFFFFFFF00000000ull);
        }
        for (int i : {0, 1, 4, 5}) {
          const uint64_t a = r[i], b = r[i + 2];
          r[i] = (a & 0x0000FFFF0000FFFFull) | ((b & 0x0000FFFF0000FFFFull) << 16);
          r[i + 2] = ((a >> 16) & 0x0000FFFF0000FFFFull) | (b & 0xFFFF0000FFFF0000ull);
        }
        for (int i : {0, 2, 4, 6}) {
          const uint64_t a = r[i], b = r[i + 1];
          r[i] = (a & 0x00FF00FF00FF00FFull) | ((b & 0x00FF00FF00FF00FFull) << 8);
          r[i + 1] = ((a >> 8) & 0x00FF00FF00FF00FFull) | (b & 0xFF00FF00FF00FF00ull);
        }
        for (int i = 0; i < 8; ++i) std::memcpy(to + LAYOUT_SIDE * (by + i) + bx, &r[i], 8);
      }
    }
  } else {
    for (int x = 0; x < LAYOUT_SIDE; ++x) {
      for (int y = 0; y < LAYOUT_SIDE; ++y) to[LAYOUT_SIDE * y + x] = from[LAYOUT_SIDE * x + y];
    }
  }
}

// One bit for each byte of x, bit k for the k-th byte in memory (of a
// little-endian word): set when that byte is not 0.
uint64_t nonzeroBytes(uint64_t x) {
  constexpr uint64_t LOW_SEVEN = 0x7F7F7F7F7F7F7F7Full;
  // The high bit of each byte: set by the byte's own high bit, or by the
  // carry of its low seven bits, which never passes into the next byte.
  const uint64_t high = (((x & LOW_SEVEN) + LOW_SEVEN) | x) & ~LOW_SEVEN;
  // The eight high bits gathered into the top byte by one multiplication,
  // whose partial products never meet.
  return ((high >> 7) * 0x0102040810204080ull) >> 56;
}

}  // namespace

bool isLayoutlessRecord(int record) {
  return (record >= FIRST_UNWRITTEN_MAP && record <= LAST_UNWRITTEN_MAP) || record == LAYOUT_COUNT;
}

void readMapLayouts(GameData& gd) {
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    MapLayout& layout = gd.mapLayouts[record];
    layout.sharedWith = 0;
    if (isLayoutlessRecord(record)) {
      layout.noLayout = 255;
      layout.romOffset = 0;
      continue;
    }
    layout.romOffset = static_cast<int32_t>(readRomWord(gd, pointerWordOffset(record)) +
                                            layoutBaseOfRecord(record));
    layout.noLayout = 0;
  }
  // Of several records of one half that point at the same data, the last
  // keeps it; the earlier ones remember which record that is. In order of
  // offset, then record, the last of each run of one offset keeps it.
  for (const auto& [first, last] :
       {std::pair{1, FIRST_HALF_MAP_COUNT}, std::pair{FIRST_HALF_MAP_COUNT + 1, LAYOUT_COUNT}}) {
    std::vector<std::pair<int32_t, int>> byOffset;
    for (int record = first; record <= last; ++record) {
      if (!isLayoutlessRecord(record))
        byOffset.emplace_back(gd.mapLayouts[record].romOffset, record);
    }
    std::sort(byOffset.begin(), byOffset.end());
    for (size_t i = 0; i < byOffset.size();) {
      size_t end = i;
      while (end + 1 < byOffset.size() && byOffset[end + 1].first == byOffset[i].first) ++end;
      for (size_t k = i; k < end; ++k) {
        MapLayout& shared = gd.mapLayouts[byOffset[k].second];
        shared.noLayout = 255;
        shared.sharedWith = static_cast<uint16_t>(byOffset[end].second);
      }
      i = end + 1;
    }
  }
  for (int record = 1; record <= LAYOUT_COUNT; ++record) {
    MapLayout& layout = gd.mapLayouts[record];
    if (layout.noLayout != 255) decodeMapLayout(gd, static_cast<size_t>(layout.romOffset), layout);
  }
}

size_t decodeMapLayout(const GameData& gd, size_t offset, MapLayout& layout) {
  // Every code covers at least one cell: the data is at most two bytes a
  // cell, checked once, and one byte more that a code's count may be read
  // from; bytes past the image's end read as 0.
  constexpr size_t MOST_BYTES = 2 * LAYOUT_CELLS + 1;
  std::string_view span = romSpan(gd, offset, MOST_BYTES);
  std::array<char, MOST_BYTES> padded;
  if (span.size() < padded.size()) {
    padded.fill('\0');
    std::copy(span.begin(), span.end(), padded.begin());
    span = std::string_view(padded.data(), padded.size());
  }
  const uint8_t* data = reinterpret_cast<const uint8_t*>(span.data());
  // Decoded in row order, then laid into the columns. Each code's cells are
  // laid in blocks of RUN_BLOCK, the last one reaching past the run's end
  // into cells the next code lays again, so that runs of one cell and of
  // many take the same way.
  constexpr int RUN_BLOCK = 32;
  std::array<uint8_t, LAYOUT_CELLS + RUN_BLOCK> rowOrder;
  size_t position = 0;
  int cell = 0;
  // Whether the data is the compressor's own form of its cells: every run
  // of equal cells is one code, a single byte for one cell, else codes of
  // 256 cells and one of what is left; no code is cut at the last cell.
  unsigned notOwnForm = 0;
  unsigned lastTile = 0x100;  // the tile of the code before; none yet
  unsigned lastFull = 0;      // 1: that code was one of 256 cells
  while (cell < LAYOUT_CELLS) {
    const unsigned b = data[position];
    const unsigned isRun = b >> 7;
    // A run's count byte follows its code; a single cell is one byte.
    const unsigned countByte = data[position + 1] & (0u - isRun);
    const int count = static_cast<int>(countByte) + 1;
    const int cells = std::min(count, LAYOUT_CELLS - cell);
    uint8_t* run = rowOrder.data() + cell;
    const uint8_t v = static_cast<uint8_t>(b & 0x7F);
    std::memset(run, v, RUN_BLOCK);
    for (int laid = RUN_BLOCK; laid < cells; laid += RUN_BLOCK)
      std::memset(run + laid, v, RUN_BLOCK);
    // A code of the tile before is the compressor's only as a run after one
    // of 256 cells; a run of one cell and a code cut short never are.
    const unsigned same = v == lastTile;
    const unsigned joins = isRun & lastFull;
    const unsigned lone = isRun & unsigned{countByte == 0};
    notOwnForm |= (same & (joins ^ 1u)) | ((same ^ 1u) & lone) | unsigned{cells < count};
    lastTile = v;
    lastFull = isRun & unsigned{countByte == 0xFF};
    cell += cells;
    position += 1 + isRun;
  }
  transposeCells(rowOrder.data(), reinterpret_cast<uint8_t*>(&layout.cells));
  layout.kept.made = notOwnForm == 0 && layout.noLayout != 255;
  if (layout.kept.made) {
    layout.kept.noLayout = layout.noLayout;
    layout.kept.cells = layout.cells;
    layout.kept.bytes.assign(reinterpret_cast<const char*>(data), position);
  }
  return position;
}

std::string compressMapLayout(const MapLayout& layout) {
  if (layout.noLayout == 255) return std::string();
  // The cells in row order. They hold tile numbers below 128; a stray high
  // bit is dropped so that the code stays a tile.
  // A byte past the last cell holds 0xFF, which no cell does: the last run
  // ends there.
  std::array<uint8_t, LAYOUT_CELLS + 8> rowOrder;
  transposeCells(reinterpret_cast<const uint8_t*>(&layout.cells), rowOrder.data());
  for (int cell = 0; cell < LAYOUT_CELLS; ++cell) rowOrder[cell] &= 0x7F;
  std::fill(rowOrder.begin() + LAYOUT_CELLS, rowOrder.end(), 0xFF);
  // Bit c % 64 of runEnds[c / 64] is set when cell c is the last of its
  // run: found for eight cells at a time, so that the walk below takes one
  // step a run and no branch guesses at run lengths.
  std::array<uint64_t, LAYOUT_CELLS / 64> runEnds;
  for (size_t word = 0; word < runEnds.size(); ++word) {
    uint64_t ends = 0;
    for (int eight = 0; eight < 64; eight += 8) {
      const uint8_t* cells = rowOrder.data() + 64 * word + eight;
      if constexpr (std::endian::native == std::endian::little) {
        uint64_t here, next;
        std::memcpy(&here, cells, 8);
        std::memcpy(&next, cells + 1, 8);
        ends |= nonzeroBytes(here ^ next) << eight;
      } else {
        for (int k = 0; k < 8; ++k) ends |= uint64_t{cells[k] != cells[k + 1]} << (eight + k);
      }
    }
    runEnds[word] = ends;
  }
  // At most one byte a cell, and room for the count byte written ahead.
  std::array<char, LAYOUT_CELLS + 1> bytes;
  size_t length = 0;
  int start = 0;
  for (size_t word = 0; word < runEnds.size(); ++word) {
    for (uint64_t ends = runEnds[word]; ends != 0; ends &= ends - 1) {
      const int last = static_cast<int>(64 * word) + std::countr_zero(ends);
      const uint8_t v = rowOrder[last];
      int run = last + 1 - start;
      start = last + 1;
      // A single cell is its tile; a longer run its code and count, 256
      // cells a code. Both written without a branch, the count byte
      // overwritten by the next code after a single cell.
      const size_t isRun = run > 1;
      for (; run > 256; run -= 256) {
        bytes[length++] = static_cast<char>(v + 0x80);
        bytes[length++] = '\xFF';
      }
      bytes[length] = static_cast<char>(v | (isRun << 7));
      bytes[length + 1] = static_cast<char>(run - 1);
      length += 1 + isRun;
    }
  }
  return std::string(bytes.data(), length);
}

size_t compressedLayoutLength(const MapLayout& layout) {
  return compressMapLayout(layout).size();
}

const std::string& keptLayoutBytes(MapLayout& layout) {
  KeptLayoutBytes& kept = layout.kept;
  if (!kept.made || kept.noLayout != layout.noLayout ||
      std::memcmp(&kept.cells, &layout.cells, sizeof layout.cells) != 0) {
    kept.bytes = compressMapLayout(layout);
    kept.noLayout = layout.noLayout;
    kept.cells = layout.cells;
    kept.made = true;
  }
  return kept.bytes;
}

size_t keptLayoutLength(MapLayout& layout) {
  return keptLayoutBytes(layout).size();
}

void packMapLayouts(GameData& gd) {
  // Measure first: where each record's data goes, and what each pointer
  // word names.
  std::vector<int> order = packedRecordOrder();
  // Each record's kept bytes, not copied: nothing changes a layout while
  // its data is written.
  std::vector<const std::string*> data(LAYOUT_COUNT + 1, nullptr);
  std::vector<size_t> start(LAYOUT_COUNT + 1, 0);
  size_t position = LAYOUT_DATA_START;
  for (int record : order) {
    // The upper half's offsets count from SECOND_HALF_LAYOUT_BASE: when the
    // lower half's data ends short of it, the upper half starts there and
    // the bytes between are left as they are. Lower-half records after the
    // last lower-half data name the data that is written next.
    if (record == FIRST_HALF_MAP_COUNT + 1 && position < SECOND_HALF_LAYOUT_BASE) {
      for (int earlier = 1; earlier < record; ++earlier) {
        if (start[earlier] == position) start[earlier] = SECOND_HALF_LAYOUT_BASE;
      }
      position = SECOND_HALF_LAYOUT_BASE;
    }
    start[record] = position;
    data[record] = &keptLayoutBytes(gd.mapLayouts[record]);
    position += data[record]->size();
  }
  const size_t end = position;

  // A record without data of its own points at the record it shared its
  // data with at load, else at the next data written (its own start).
  // Later records are resolved first, so a chain of shares ends in data.
  std::vector<size_t> target(LAYOUT_COUNT + 1, 0);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    int record = *it;
    const MapLayout& layout = gd.mapLayouts[record];
    target[record] = start[record];
    int shared = layout.sharedWith;
    if (layout.noLayout == 255 && shared > record && shared <= lastPackedRecordOfHalf(record)) {
      target[record] = target[shared];
    }
  }
  // Every written record's word, and the word of record 384 which names
  // the end of the data.
  std::vector<int> words = order;
  words.push_back(LAYOUT_COUNT);
  target[LAYOUT_COUNT] = end;

  bool fits = end - LAYOUT_DATA_START <= LAYOUT_ROOM_BYTES;
  for (int record : words) {
    size_t base = layoutBaseOfRecord(record);
    if (target[record] < base || target[record] - base > 0xFFFF) fits = false;
  }
  if (!fits) {
    overflow(gd);
    return;
  }
  for (int record : order) writeRomBytes(gd, start[record], *data[record]);
  for (int record : words) {
    writeRomWord(gd, pointerWordOffset(record), target[record] - layoutBaseOfRecord(record));
  }
}
