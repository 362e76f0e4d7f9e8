// What the sample maps put into the image, for the tests that check the
// decoded sample.
#pragma once

#include <cstdint>

struct GameData;

// Fills the map tables of a fresh GameData (whose image is allocated) and
// the read-only tile data of its image.
void fillSampleMaps(GameData& gd);

// The colour index that the sample stores at column x, row y of pixel tile
// 0..1151 of pixel set 1 (column x taken from bit x of the planes).
uint8_t sampleSet1PixelIndex(int pixelTile, int x, int y);
