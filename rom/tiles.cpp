#include "rom/tiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

// Two places that together supply one pixel set: the first PIXEL_TILES_FROM_A tiles come from
// sourceA, the rest from sourceB.
struct PixelSource {
  int32_t sourceA;
  int32_t sourceB;
  uint8_t bitsPerPixel;
};

// Pixel sets 1..13; 14 to 16 have no source.
constexpr PixelSource PIXEL_SOURCES[] = {
    {0xADE00, 0xFBBC0, 4}, {0xF61A8, 0xFBBC0, 3}, {0xF0220, 0xFBBC0, 3}, {0xEEF40, 0xFBEC0, 3},
    {0xF1768, 0xFC040, 3}, {0xF2EC0, 0xFC4C0, 3}, {0xF3AC0, 0xFC640, 3}, {0xF51E8, 0xFCAC0, 3},
    {0xF9700, 0xFCAC0, 3}, {0xF8200, 0xFCAC0, 3}, {0xF61A8, 0xFCAC0, 3}, {0xFD408, 0xFCF40, 3},
    {0xFEA88, 0xFCF40, 3},
};

// The pixel set of tilesets 1..16 (slot 0 unused).
constexpr uint8_t TILESET_PIXEL_SETS[TILESET_COUNT + 1] = {0, 1,  2, 3, 4,  5,  6,  7, 8,
                                                           9, 10, 9, 9, 11, 12, 13, 1};

constexpr int PIXEL_TILE_SIZE = 64;

bool isTilesetNumber(int tileset) {
  return tileset >= 1 && tileset <= TILESET_COUNT;
}

// Tilesets and tiles count from 1 and a tile has one word, so tileset 2, tile 3 lies at base + 256
// + 4.
size_t propertyOffset(int tileset, int tile) {
  return TILE_PROPERTY_BASE + 256 * static_cast<size_t>(tileset - 1) + 2 * (tile - 1);
}

// A tileset holds four runs of 256 bytes, one per quadrant, so the four words of a tile lie 256
// bytes apart. Quadrant 2 of tile 5 in tileset 1 is at base + 512 + 8.
size_t quadrantOffset(int tileset, int quadrant, int tile) {
  return TILE_QUADRANT_BASE + 1024 * static_cast<size_t>(tileset - 1) + 256 * quadrant +
         2 * (tile - 1);
}

// Byte x of SPREAD[b] (its bits 8x to 8x + 7) holds bit x of b: one plane
// byte laid out as the eight pixels of a row, or eight flags as eight
// bytes.
constexpr std::array<uint64_t, 256> SPREAD = [] {
  std::array<uint64_t, 256> spread{};
  for (unsigned b = 0; b < 256; ++b) {
    for (int x = 0; x < 8; ++x) spread[b] |= uint64_t{(b >> x) & 1u} << (8 * x);
  }
  return spread;
}();

// Flags k = 0..15 at flags[k] from bit k of bits: 255 when set, else 0.
void flagsFromBits(uint8_t* flags, unsigned bits) {
  if constexpr (std::endian::native == std::endian::little) {
    // Each byte of a spread is 0 or 1, so 255 times it sets no other byte.
    const uint64_t low = SPREAD[bits & 0xFF] * 0xFF;
    const uint64_t high = SPREAD[(bits >> 8) & 0xFF] * 0xFF;
    std::memcpy(flags, &low, 8);
    std::memcpy(flags + 8, &high, 8);
  } else {
    for (int k = 0; k < 16; ++k) flags[k] = (bits >> k) & 1 ? 255 : 0;
  }
}

// Leaves the image empty; one that is empty already (as in a fresh load)
// is left alone.
void forgetImage(Image& image) {
  if (image.width != 0 || image.height != 0 || !image.pixels.empty()) image = Image{};
}

// An image that already has the right size keeps its old pixels, so the caller must overwrite them
// all.
void ensureImage(Image& image, int size) {
  if (image.width != size || image.height != size) image = createImage(size, size, MASK_COLOUR);
}

void layMarkers(const GameData& gd, const MapTile& tile, Image& frame) {
  const OverlayMarkers& markers = gd.overlayMarkers;
  bool layer1 = tile.properties[TILE_FLAG_LAYER_1] != 0;
  if (tile.properties[TILE_FLAG_TRIGGERABLE]) {
    putImage(frame, 0, 0, layer1 ? markers.triggerDotMarker : markers.triggerFrameMarker,
             PutMode::Transparent);
  }
  // The priority dots need layer 1 and the priority bit in all four quadrants; one quadrant
  // without it suppresses them.
  bool allPriority = true;
  for (const TileQuadrant& quadrant : tile.quadrants)
    allPriority = allPriority && quadrant.priority;
  if (layer1 && allPriority)
    putImage(frame, 0, 0, markers.priorityDotsMarker, PutMode::Transparent);
  if (tile.properties[TILE_FLAG_WARP]) {
    putImage(frame, 0, 0, markers.warpMarker, PutMode::Transparent);
  }
}

// The colour of every pixel value in one palette of a palette set, looked
// up once for many pixels.
using PaletteColours = std::array<Colour, 256>;

void lookUpPalette(const GameData& gd, int paletteSet, int palette, PaletteColours& colours) {
  for (int index = 0; index < 256; ++index) {
    colours[index] = tileColour(gd, paletteSet, palette, index);
  }
}

// The eight palettes of a palette set, which every quadrant names.
struct PaletteSetColours {
  int paletteSet;
  std::array<PaletteColours, 8> palettes;
};

PaletteSetColours lookUpPaletteSet(const GameData& gd, int paletteSet) {
  PaletteSetColours set{paletteSet, {}};
  for (int palette = 0; palette < 8; ++palette) {
    lookUpPalette(gd, paletteSet, palette, set.palettes[palette]);
  }
  return set;
}

// drawTileQuadrant with the colours of the quadrant's palette.
void drawQuadrant(const GameData& gd, TileQuadrant& quadrant, int pixelSet,
                  const PaletteColours& colours, int frame) {
  ensureImage(quadrant.image, 8);
  const TilesetPixels* set =
      pixelSet >= 1 && pixelSet <= PIXEL_SET_COUNT ? &gd.tilesetPixels[pixelSet] : nullptr;
  size_t pixelTile = isAnimatedTile(quadrant)
                         ? PIXEL_TILES_FROM_A + 16 * (quadrant.animationBank & 3) +
                               4 * (frame & 3) + (quadrant.animationTile & 3)
                         : quadrant.tileNumber & 0x3FF;
  static const std::vector<uint8_t> NO_PIXELS;
  const std::vector<uint8_t>& pixels = set ? pixelSetPixels(*set) : NO_PIXELS;
  const size_t pixelCount = pixels.size();
  const size_t first = pixelTile * PIXEL_TILE_SIZE;
  Colour* out = quadrant.image.pixels.data();
  // Pixel j * 8 + i of the image shows stored column mirrored ? 7 - i : i of
  // row flipY ? 7 - j : j.
  const int column0 = quadrant.mirrored ? 7 : 0, step = quadrant.mirrored ? -1 : 1;
  for (int j = 0; j < 8; ++j) {
    const size_t row = first + 8 * (quadrant.flipY ? 7 - j : j);
    if (row + 8 <= pixelCount) {
      const uint8_t* in = pixels.data() + row + column0;
      for (int i = 0; i < 8; ++i) out[8 * j + i] = colours[in[step * i]];
    } else {
      for (int i = 0; i < 8; ++i) {
        const size_t at = row + column0 + step * i;
        out[8 * j + i] = colours[at < pixelCount ? pixels[at] : 0];
      }
    }
  }
}

void buildTile(const GameData& gd, MapTile& tile, const PaletteSetColours& colours) {
  int frames = isAnimatedTile(tile.quadrants[0]) ? 4 : 1;
  // Quadrant palettes are three bits wide; another value is looked up apart.
  PaletteColours other;
  for (int f = 0; f < frames; ++f) {
    Image& image = tile.frames[f];
    ensureImage(image, 16);
    for (int q = 0; q < 4; ++q) {
      TileQuadrant& quadrant = tile.quadrants[q];
      const int palette = quadrant.palette;
      if (palette >= 8) lookUpPalette(gd, colours.paletteSet, palette, other);
      drawQuadrant(gd, quadrant, tile.pixelSet, palette < 8 ? colours.palettes[palette] : other, f);
      putImage(image, q % 2 * 8, q / 2 * 8, quadrant.image, PutMode::Opaque);
    }
    layMarkers(gd, tile, image);
  }
}

}  // namespace

// ------------------------------------------------------------ pixel sets

void setPixelSources(GameData& gd) {
  int set = 1;
  for (const PixelSource& source : PIXEL_SOURCES) {
    TilesetPixels& pixels = gd.tilesetPixels[set];
    pixels.sourceA = source.sourceA;
    pixels.sourceB = source.sourceB;
    // Only set 1 has its own depth; the others keep theirs.
    if (set == 1) pixels.bitsPerPixel = source.bitsPerPixel;
    ++set;
  }
}

// A number outside 1..16 gives 0, which drawTileQuadrant treats as no pixel set and draws
// transparent.
uint8_t pixelSetOfTileset(int tileset) {
  return isTilesetNumber(tileset) ? TILESET_PIXEL_SETS[tileset] : 0;
}

namespace {

// Decodes `count` pixel tiles from `bytes` (tileBytes a tile) into `tile`
// on. Only 3 and 4 bits per pixel read more than the first two planes.
template <int BITS_PER_PIXEL>
void decodePixelTiles(const uint8_t* bytes, uint8_t* tile, int count, size_t tileBytes) {
  for (int t = 0; t < count; ++t, bytes += tileBytes, tile += PIXEL_TILE_SIZE) {
    for (size_t y = 0; y < 8; ++y) {
      uint64_t row = SPREAD[bytes[2 * y]] | SPREAD[bytes[2 * y + 1]] << 1;
      if constexpr (BITS_PER_PIXEL == 3) {
        row |= SPREAD[bytes[16 + y]] << 2;
      } else if constexpr (BITS_PER_PIXEL == 4) {
        row |= SPREAD[bytes[16 + 2 * y]] << 2 | SPREAD[bytes[17 + 2 * y]] << 3;
      }
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(tile + 8 * y, &row, 8);
      } else {
        for (size_t x = 0; x < 8; ++x) tile[8 * y + x] = static_cast<uint8_t>(row >> (8 * x));
      }
    }
  }
}

// The tiles of one source of a pixel set: 0..1023 from sourceA, the
// animation tiles from sourceB.
struct PixelPart {
  int first;
  int count;
  int32_t TilesetPixels::*source;
};
constexpr PixelPart PIXEL_PARTS[] = {
    {0, PIXEL_TILES_FROM_A, &TilesetPixels::sourceA},
    {PIXEL_TILES_FROM_A, PIXEL_TILE_COUNT - PIXEL_TILES_FROM_A, &TilesetPixels::sourceB},
};

size_t pixelTileBytes(unsigned bitsPerPixel) {
  return 8 * static_cast<size_t>(bitsPerPixel);
}

// Decodes the tiles of one part from its bytes into the set, at the given
// depth (2, 3 or 4 bits a pixel; any other value reads as 2).
void decodePart(const TilesetPixels& set, const PixelPart& part, const std::string& bytes,
                unsigned bitsPerPixel) {
  const size_t tileBytes = pixelTileBytes(bitsPerPixel);
  const auto* from = reinterpret_cast<const uint8_t*>(bytes.data());
  uint8_t* tile = set.pixels.data() + static_cast<size_t>(part.first) * PIXEL_TILE_SIZE;
  if (bytes.size() < static_cast<size_t>(part.count) * tileBytes) return;
  if (bitsPerPixel == 3) {
    decodePixelTiles<3>(from, tile, part.count, tileBytes);
  } else if (bitsPerPixel == 4) {
    decodePixelTiles<4>(from, tile, part.count, tileBytes);
  } else {
    decodePixelTiles<2>(from, tile, part.count, tileBytes);
  }
}

void makePixelRoom(const TilesetPixels& set) {
  set.pixels.resize(static_cast<size_t>(PIXEL_TILE_COUNT) * PIXEL_TILE_SIZE);
}

// Keeps the bytes every pixel set decodes from, as the image holds them
// now, and leaves the pixels to be decoded when first asked for. Parts with
// the same bytes share one copy.
void keepPixelSourceBytes(GameData& gd) {
  struct Kept {
    size_t start;
    size_t tileBytes;
    int count;
    std::shared_ptr<const std::string> bytes;
  };
  std::vector<Kept> kept;
  for (int s = 1; s <= PIXEL_SET_COUNT; ++s) {
    TilesetPixels& set = gd.tilesetPixels[s];
    set.pixels.clear();
    set.loadedBitsPerPixel = set.bitsPerPixel;
    const size_t tileBytes = pixelTileBytes(set.bitsPerPixel);
    for (size_t p = 0; p < std::size(PIXEL_PARTS); ++p) {
      const PixelPart& part = PIXEL_PARTS[p];
      const auto start = static_cast<size_t>(std::max(set.*part.source, 0));
      auto same = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.start == start && k.tileBytes == tileBytes && k.count == part.count;
      });
      if (same == kept.end()) {
        kept.push_back({start, tileBytes, part.count,
                        std::make_shared<const std::string>(
                            readRomBytes(gd, start, static_cast<size_t>(part.count) * tileBytes))});
        same = kept.end() - 1;
      }
      set.loadedBytes[p] = same->bytes;
    }
  }
}

}  // namespace

void decodeTilesetPixels(const GameData& gd, TilesetPixels& set) {
  makePixelRoom(set);
  for (const PixelPart& part : PIXEL_PARTS) {
    const auto start = static_cast<size_t>(std::max(set.*part.source, 0));
    const size_t length = static_cast<size_t>(part.count) * pixelTileBytes(set.bitsPerPixel);
    decodePart(set, part, readRomBytes(gd, start, length), set.bitsPerPixel);
  }
}

const std::vector<uint8_t>& pixelSetPixels(const TilesetPixels& set) {
  if (set.pixels.empty() && set.loadedBytes[0] && set.loadedBytes[1]) {
    makePixelRoom(set);
    for (size_t p = 0; p < std::size(PIXEL_PARTS); ++p) {
      decodePart(set, PIXEL_PARTS[p], *set.loadedBytes[p], set.loadedBitsPerPixel);
    }
  }
  return set.pixels;
}

// -------------------------------------------------------------- palettes

Colour paletteWordColour(unsigned word) {
  // The low five bits land in the third byte and the high five in the lowest: 0x001F gives
  // 0xFFF80000 and 0x7C00 gives 0xFF0000F8.
  return 0xFF000000u | (word & 31) << 19 | ((word >> 5) & 31) << 11 | ((word >> 10) & 31) << 3;
}

void decodePalettes(GameData& gd, size_t base, int set) {
  if (set < 0 || set >= PALETTE_SET_COUNT) return;
  for (int p = 0; p < 8; ++p) {
    for (int c = 0; c < 8; ++c) {
      unsigned word = readRomWord(gd, base + 128 * static_cast<size_t>(set) + 16 * p + 2 * c);
      // The table has nine slots per palette, of which eight are filled here. In set 0, colour 3
      // of palette 2 is read from base + 38 and stored in entry 21.
      gd.tilePalettes[PALETTE_SET_ENTRIES * set + 9 * p + c] = paletteWordColour(word);
    }
  }
}

Colour tileColour(const GameData& gd, int paletteSet, int palette, int index) {
  // Index 0 is tested before the palette set, so it stays transparent even when the set is out of
  // range.
  if (index == 0) return MASK_COLOUR;
  if (paletteSet < 0 || paletteSet >= PALETTE_SET_COUNT) return BLACK_COLOUR;
  size_t entry = static_cast<size_t>(PALETTE_SET_ENTRIES) * paletteSet + 9 * palette + index;
  return entry < gd.tilePalettes.size() ? gd.tilePalettes[entry] : BLACK_COLOUR;
}

// ---------------------------------------------------------------- tiles

void readTilesetTiles(const GameData& gd, TilesetTiles& tiles, int tileset) {
  if (!isTilesetNumber(tileset)) return;
  tiles.pixelSet = pixelSetOfTileset(tileset);
  tiles.tiles.resize(TILES_PER_TILESET + 1);
  for (int t = 1; t <= TILES_PER_TILESET; ++t) {
    MapTile& tile = tiles.tiles[t];
    tile.pixelSet = tiles.pixelSet;
    flagsFromBits(tile.properties.data() + 1, readRomWord(gd, propertyOffset(tileset, t)));
    for (int q = 0; q < 4; ++q) {
      TileQuadrant& quadrant = tile.quadrants[q];
      unsigned word = readRomWord(gd, quadrantOffset(tileset, q, t));
      quadrant.tileNumber = word & 0x3FF;
      quadrant.palette = (word >> 10) & 7;
      quadrant.priority = (word >> 13) & 1 ? 255 : 0;
      quadrant.mirrored = (word >> 14) & 1 ? 0 : 255;
      quadrant.flipY = (word >> 15) & 1 ? 255 : 0;
      bool animated = isAnimatedTile(quadrant);
      quadrant.animationBank = animated ? (word >> 2) & 3 : 0;
      quadrant.animationTile = animated ? word & 3 : 0;
      // The images are made when the tile is first built.
      forgetImage(quadrant.image);
    }
    for (Image& frame : tile.frames) forgetImage(frame);
  }
}

void writeTileProperties(GameData& gd, const TilesetTiles& tiles, int tileset) {
  if (!isTilesetNumber(tileset) || tiles.tiles.size() <= TILES_PER_TILESET) return;
  for (int t = 1; t <= TILES_PER_TILESET; ++t) {
    // Each flag's bit without a branch: the flags follow no pattern a
    // branch could learn.
    const auto& flags = tiles.tiles[t].properties;
    unsigned bytes = 0;
    for (int k = 1; k <= TILE_FLAG_COUNT; ++k) bytes |= unsigned{flags[k] != 0} << (k - 1);
    writeRomWord(gd, propertyOffset(tileset, t), bytes);
  }
}

bool isAnimatedTile(const TileQuadrant& quadrant) {
  return quadrant.tileNumber >= FIRST_ANIMATED_TILE && quadrant.tileNumber <= LAST_ANIMATED_TILE;
}

void drawTileQuadrant(const GameData& gd, TileQuadrant& quadrant, int pixelSet, int paletteSet,
                      int frame) {
  PaletteColours colours;
  lookUpPalette(gd, paletteSet, quadrant.palette, colours);
  drawQuadrant(gd, quadrant, pixelSet, colours, frame);
}

void buildTileImages(const GameData& gd, MapTile& tile, int paletteSet) {
  buildTile(gd, tile, lookUpPaletteSet(gd, paletteSet));
}

void buildTilesetImages(const GameData& gd, TilesetTiles& tiles, int paletteSet) {
  const PaletteSetColours colours = lookUpPaletteSet(gd, paletteSet);
  for (size_t t = 1; t < tiles.tiles.size() && t <= TILES_PER_TILESET; ++t) {
    buildTile(gd, tiles.tiles[t], colours);
  }
}

const Image& tileFrameImage(const MapTile& tile, int frame) {
  // A frame number outside 0..3 falls back to frame 0.
  int shown = isAnimatedTile(tile.quadrants[0]) && frame >= 1 && frame <= 3 ? frame : 0;
  return tile.frames[shown];
}

// ----------------------------------------------------- load and save steps

void readTilesets(GameData& gd) {
  setPixelSources(gd);
  keepPixelSourceBytes(gd);
  for (int set = 0; set < PALETTE_SET_COUNT; ++set) decodePalettes(gd, TILE_PALETTE_BASE, set);
  for (int tileset = 1; tileset <= TILESET_COUNT; ++tileset) {
    readTilesetTiles(gd, gd.tilesetTiles[tileset], tileset);
  }
}

void writeAllTileProperties(GameData& gd) {
  for (int tileset = 1; tileset <= TILESET_COUNT; ++tileset) {
    writeTileProperties(gd, gd.tilesetTiles[tileset], tileset);
  }
}
