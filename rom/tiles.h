// Map tiles: decoding the planar pixel sets, the tile palettes and the
// tilesets, and drawing tile images with their four animation frames and
// the property markers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/image.h"
#include "rom/maps.h"

struct GameData;

// Where the pixel sets are read from: sourceA, sourceB and the bits per
// pixel of sets 1..16 (sets 14 to 16 keep sources 0), set by readTilesets.
void setPixelSources(GameData& gd);

// The pixel set that tileset 1..16 cuts its tiles from.
uint8_t pixelSetOfTileset(int tileset);

// Fills set.pixels from its sources: 1152 tiles of 8 x 8 colour indices.
// Bytes past the image read as 0.
void decodeTilesetPixels(const GameData& gd, TilesetPixels& set);
// The set's pixels: those it holds, else (after a load) the 1152 tiles
// decoded from the bytes the load found at its sources, made on the first
// call. A set that was never loaded or filled has none.
const std::vector<uint8_t>& pixelSetPixels(const TilesetPixels& set);

// The colour of a 15-bit palette word: each 5-bit channel shifted up by 3.
Colour paletteWordColour(unsigned word);
// Fills palette set `set` (0..31) of tilePalettes from the words at
// base + 128 set.
void decodePalettes(GameData& gd, size_t base, int set);
// The colour of index v (0..15) of palette `palette` of a palette set:
// index 0 is transparent; a palette set past 31 gives black.
Colour tileColour(const GameData& gd, int paletteSet, int palette, int index);

// Reads tileset 1..16: its pixel set, the quadrant words and the property
// flags. Writes back its property bytes; the quadrant words never change.
void readTilesetTiles(const GameData& gd, TilesetTiles& tiles, int tileset);
void writeTileProperties(GameData& gd, const TilesetTiles& tiles, int tileset);

bool isAnimatedTile(const TileQuadrant& quadrant);

// Draws the quadrant's 8 x 8 image for animation frame 0..3 from pixel set
// 1..16 in palette set 0..31. A pixel set that does not exist draws a
// transparent image.
void drawTileQuadrant(const GameData& gd, TileQuadrant& quadrant, int pixelSet, int paletteSet,
                      int frame);
// Composes the frame images of one tile, or of the 128 tiles of a
// tileset, in one palette set, with the markers of their property flags.
void buildTileImages(const GameData& gd, MapTile& tile, int paletteSet);
void buildTilesetImages(const GameData& gd, TilesetTiles& tiles, int paletteSet);
// The tile's image for animation frame 0..3: a tile whose top-left quadrant
// is static always shows frame 0; a tile never built has an empty image.
const Image& tileFrameImage(const MapTile& tile, int frame);
