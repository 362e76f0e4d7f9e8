// Maps and their properties, the run-length coded map layouts, and the
// tables behind the map tiles: the 16 pixel sets, the 16 tilesets of 128
// tiles and the 32 tile palette sets. The tile drawing lives in
// rom/tiles.h.
//
// Map n (1 to 384) is the game's map n - 1. Maps 1 to 256 and 257 to 384
// form two halves that address their layouts separately.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/image.h"
#include "rom/triggers.h"

struct GameData;

// ------------------------------------------------------------------ maps

constexpr int MAP_COUNT = 384;
constexpr int FIRST_HALF_MAP_COUNT = 256;

// Map n's 13 property bytes begin at MAP_PROPERTY_BASE + 13 n, its
// encounter rate is the byte at ENCOUNTER_RATE_BASE + n.
constexpr size_t MAP_PROPERTY_BASE = 0xA9E77;
constexpr size_t MAP_PROPERTY_SIZE = 13;
constexpr size_t ENCOUNTER_RATE_BASE = 0x74541;

// Maps whose property bytes and encounter rate the save never writes.
constexpr int FIRST_UNWRITTEN_MAP = 252;
constexpr int LAST_UNWRITTEN_MAP = 256;

// One map. Flags are 0 or 255.
struct MapRecord {
  std::vector<TriggerRecord> triggers;  // the map's triggers, in ROM order
  StringList messages;                  // the map's bank-2 messages: message k at position k + 1
  uint8_t battleBackground = 0;         // 0..15
  uint8_t warpable = 0;
  uint8_t exitable = 0;
  uint8_t mysteryFlag = 0;
  uint8_t magnetic = 0;
  uint8_t gridIndex = 0;  // layout record gridIndex + 1, or + 257 on the upper half
  uint8_t tileset = 0;    // tileset number - 1
  uint8_t npcIndex = 0;
  uint8_t borderTile = 0;   // 0..127
  uint8_t tilePalette = 0;  // palette set 0..31
  uint8_t npcPalette1 = 0;  // 0..15
  uint8_t npcPalette2 = 0;  // 0..15
  uint8_t music = 0;
  uint8_t background = 0;  // background layout record background + 1, or + 257
  uint8_t translucent = 0;
  uint8_t verticalScroll = 0;
  uint8_t horizontalScroll = 0;
  uint8_t mysteryFlag2 = 0;
  uint8_t moveDirection = 0;  // 0..3
  uint8_t moveSpeed = 0;      // 0..3
  uint8_t underground = 0;
  uint8_t title = 0;  // entry title + 1 of mapTitles
  uint8_t treasureBase = 0;
  uint8_t encounterRate = 0;
  bool operator==(const MapRecord&) const = default;
};

// Decodes and encodes the property bytes and encounter rate of map 1..384.
// The writer keeps bit 7 of byte 4 and bits 0-6 of byte 10 as they are in
// the image.
void readMapInfo(const GameData& gd, MapRecord& record, int map);
void writeMapInfo(GameData& gd, const MapRecord& record, int map);

// The layout record a map shows and the record behind it, 1..384, or 0
// when the map's byte names a record past 384 (a second-half map's byte
// above 127).
int layoutRecordOfMap(const MapRecord& record, int map);
int backgroundRecordOfMap(const MapRecord& record, int map);
// The tileset a map is drawn with, 1..16, or 0 when its byte names none.
int tilesetOfMap(const MapRecord& record);

// --------------------------------------------------------------- layouts

constexpr int LAYOUT_COUNT = 384;
constexpr int LAYOUT_SIDE = 32;
constexpr int LAYOUT_CELLS = LAYOUT_SIDE * LAYOUT_SIDE;

// The pointer word of ROM map r (0..383) is at LAYOUT_POINTER_TABLE + 2 r;
// its data begins at that word plus the base of its half. The data written
// at save starts at LAYOUT_DATA_START and may take LAYOUT_ROOM_BYTES.
constexpr size_t LAYOUT_POINTER_TABLE = 0xB8200;
constexpr size_t FIRST_HALF_LAYOUT_BASE = 0xB8200;
constexpr size_t SECOND_HALF_LAYOUT_BASE = 0xC0200;
constexpr size_t LAYOUT_DATA_START = 0xB8500;
constexpr size_t LAYOUT_ROOM_BYTES = 97119;

// cells[x][y], x and y 0..31.
using LayoutCells = std::array<std::array<uint8_t, LAYOUT_SIDE>, LAYOUT_SIDE>;

// The run-length bytes of a layout, kept with it so that the maps editor's
// room counter and the save need not compress every layout again. They
// count only while the layout's cells and noLayout are those they were made
// from (a copy stands beside them): whatever changes a layout, the next
// keptLayoutBytes makes them again, so they are never stale.
struct KeptLayoutBytes {
  bool made = false;
  uint8_t noLayout = 0;
  LayoutCells cells{};
  std::string bytes;  // compressMapLayout of a layout holding the two above
};

// One layout of 32 x 32 cells, each a map tile number 0..127 (cell value v
// shows tile v + 1 of the tileset).
struct MapLayout {
  int32_t romOffset = 0;  // where its data was found at load; 0 for none
  // Written in row order: y outer, x inner.
  LayoutCells cells{};
  uint8_t noLayout = 0;  // 255: the record has no data of its own
  // While noLayout is 255: the later record of the same half whose data
  // this record's pointer named at load (0 for none). The save points the
  // record at that record's data again.
  uint16_t sharedWith = 0;
  // Filled at load from the data read when that is the compressor's own
  // form of the cells, else at the first keptLayoutBytes.
  KeptLayoutBytes kept;
};

// Layout records that have no layout and are never read or written.
bool isLayoutlessRecord(int record);

// Reads the pointer table, marks the records that share a later record's
// data and decodes every other layout.
void readMapLayouts(GameData& gd);
// Decodes one layout's run-length data from offset into layout.cells;
// returns the number of bytes it took. Runs past the last cell are cut.
// When the layout has data and the bytes read are just what
// compressMapLayout gives for the cells, they are kept with the layout.
size_t decodeMapLayout(const GameData& gd, size_t offset, MapLayout& layout);
// The run-length bytes of a layout ("" for a record without data), and
// their count, made afresh.
std::string compressMapLayout(const MapLayout& layout);
size_t compressedLayoutLength(const MapLayout& layout);
// The same bytes and count, kept with the layout: made again only when its
// cells or noLayout differ from those they were made from.
const std::string& keptLayoutBytes(MapLayout& layout);
size_t keptLayoutLength(MapLayout& layout);
// Writes the layouts of records 1..251 and 257..383 back to back from
// LAYOUT_DATA_START (the upper half no lower than SECOND_HALF_LAYOUT_BASE)
// and their pointer words. A record without data of its own points at the
// record it shared with at load, else at the next data written. When the
// layouts do not fit in LAYOUT_ROOM_BYTES, or a pointer word would not hold
// its offset, it shows "Map layouts overflow!", writes nothing of the region
// and fails the save.
void packMapLayouts(GameData& gd);

// ------------------------------------------------------------ pixel sets

constexpr int PIXEL_SET_COUNT = 16;
constexpr int PIXEL_TILE_COUNT = 1152;  // 1024 from sourceA, 128 animation tiles from sourceB
constexpr int PIXEL_TILES_FROM_A = 1024;

struct TilesetPixels {
  int32_t sourceA = 0;       // image offset of pixel tiles 0..1023
  int32_t sourceB = 0;       // image offset of pixel tiles 1024..1151
  uint8_t bitsPerPixel = 3;  // 2, 3 or 4
  // Colour index 0..15 of column x, row y of pixel tile t at
  // t * 64 + y * 8 + x. Column x holds bit x of the planes, so every tile is
  // stored mirrored. After a load it is empty until pixelSetPixels
  // (rom/tiles.h) first asks for it, and then decoded from loadedBytes.
  mutable std::vector<uint8_t> pixels;
  // The bytes the load found at sourceA's 1024 tiles and at sourceB's 128,
  // at loadedBitsPerPixel bits a pixel, with 0 for bytes past the image's
  // end. Never changed once made; sets with the same bytes share them.
  std::array<std::shared_ptr<const std::string>, 2> loadedBytes;
  uint8_t loadedBitsPerPixel = 3;
};

// ---------------------------------------------------------------- tiles

constexpr int TILESET_COUNT = 16;
constexpr int TILES_PER_TILESET = 128;
constexpr int TILE_FLAG_COUNT = 16;
constexpr int TILE_FLAG_LAYER_1 = 1;
constexpr int TILE_FLAG_WARP = 13;
constexpr int TILE_FLAG_TRIGGERABLE = 16;

// Property bytes 1 and 2 of tile t of tileset s at TILE_PROPERTY_BASE +
// 256 (s - 1) + 2 (t - 1); quadrant q's word at TILE_QUADRANT_BASE +
// 1024 (s - 1) + 256 q + 2 (t - 1).
constexpr size_t TILE_PROPERTY_BASE = 0xA1000;
constexpr size_t TILE_QUADRANT_BASE = 0xA2000;

// Quadrants with these tile numbers are animated.
constexpr unsigned FIRST_ANIMATED_TILE = 288;
constexpr unsigned LAST_ANIMATED_TILE = 303;

// One 8 x 8 quarter of a map tile.
struct TileQuadrant {
  Image image;                // made on the first draw
  uint32_t tileNumber = 0;    // 0..1023
  uint8_t animationBank = 0;  // 0..3, animated quadrants only
  uint8_t animationTile = 0;  // 0..3, animated quadrants only
  uint8_t palette = 0;        // 0..7
  uint8_t priority = 0;
  uint8_t mirrored = 0;  // set when the word's horizontal flip bit is clear
  uint8_t flipY = 0;
};

// One 16 x 16 map tile.
struct MapTile {
  std::array<Image, 4> frames;  // animation frames 0..3, made on the first build
  uint8_t pixelSet = 0;
  // Top-left, top-right, bottom-left, bottom-right.
  std::array<TileQuadrant, 4> quadrants;
  std::array<uint8_t, TILE_FLAG_COUNT + 1> properties{};  // flags 1..16; 0 unused
};

struct TilesetTiles {
  uint8_t pixelSet = 0;  // the pixel set 1..16 its tiles are cut from
  std::vector<MapTile> tiles = std::vector<MapTile>(TILES_PER_TILESET + 1);  // 1..128
};

// -------------------------------------------------------------- palettes

constexpr int PALETTE_SET_COUNT = 32;
constexpr int PALETTE_SET_ENTRIES = 81;  // colour c of palette p at 9 p + c
constexpr size_t TILE_PALETTE_BASE = 0xA6000;

// --------------------------------------------------------------- markers

// The four 16 x 16 images, on a transparent background, that the tile
// drawing lays over tiles with certain property flags.
struct OverlayMarkers {
  Image warpMarker;
  Image triggerDotMarker;
  Image triggerFrameMarker;
  Image priorityDotsMarker;
};

// ----------------------------------------------------- load and save steps

// Load: the pixel sets, palettes and tilesets; then every map's properties
// and the layouts.
void readTilesets(GameData& gd);
void readMaps(GameData& gd);
// Save: the tile property bytes of every tileset; the properties of every
// map but 252 to 256. The layouts go through packMapLayouts.
void writeAllTileProperties(GameData& gd);
void writeMaps(GameData& gd);
