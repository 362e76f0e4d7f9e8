// The sample ROM's game font and the character map that goes with it, the
// same map as the repository's config/font.dat.
#pragma once

#include <cstdint>
#include <vector>

struct GameData;

struct SampleCharacter {
  char ascii;
  uint8_t code;
};

// Every printable ASCII character with its game code: space 0xFF, A-Z 0x42
// to 0x5B, a-z 0x5C to 0x75, 0-9 0x80 to 0x89, "/" the slash 0xC7, and the
// punctuation on glyph codes above 32 that are neither message codes, pair
// codes, frame pieces, the pointer nor the unmapped code 197.
const std::vector<SampleCharacter>& sampleCharacterMap();

// Writes the sample font at 0x57200: each mapped character is its glyph of
// our ASCII font in ink over dark blue, the frame pieces and the pointer are
// drawn in ink, and every other code shows its number in hexadecimal in ink
// over grey. Also sets charMap to the sample map, so that the later fillers'
// game text is what a load with config/font.dat reads back.
void fillSampleGameFont(GameData& gd);
