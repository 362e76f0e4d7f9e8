/*
 * Gives a GameData 256 glyphs, distinct because row 0 shows the eight bits of the glyph number,
 * and maps printable ASCII to itself.
 */
#include "tests/distinct_font.h"

#include "core/image.h"
#include "rom/game_data.h"

void useDistinctFont(GameData& gd) {
  gd.glyphImages.assign(256, Image{});
  for (int g = 0; g < 256; ++g) {
    Image glyph = createImage(8, 8, BLACK_COLOUR);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (((g + 37 * y) >> x) & 1) glyph.pixels[y * 8 + x] = MASK_COLOUR;
      }
    }
    gd.glyphImages[g] = glyph;
  }
  for (int c = 32; c < 127; ++c) gd.charMap[c] = static_cast<uint8_t>(c);
}
