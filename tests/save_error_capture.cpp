/*
 * Lets a test check what a message box showed. A recording backend goes in first, the font must be
 * set before the box is drawn, and a kept window is then compared pixel by pixel with the same
 * text drawn afresh.
 */
#include "tests/save_error_capture.h"

#include <memory>

#include "rom/game_data.h"
#include "ui/draw.h"

SaveErrorRecorder& installSaveErrorRecorder() {
  auto backend = std::make_unique<SaveErrorRecorder>();
  // Taken before the move, which leaves backend null; ownership passes to installBackend.
  SaveErrorRecorder& recording = *backend;
  installBackend(std::move(backend));
  return recording;
}

void useDistinctFont(GameData& gd) {
  gd.glyphImages.assign(256, Image{});
  for (int g = 0; g < 256; ++g) {
    Image glyph = createImage(8, 8, BLACK_COLOUR);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Row 0 is g in binary, lowest bit leftmost, so no two glyphs match: glyph 5 inks columns
        // 0 and 2.
        if (((g + 37 * y) >> x) & 1) glyph.pixels[y * 8 + x] = MASK_COLOUR;
      }
    }
    gd.glyphImages[g] = glyph;
  }
  for (int c = 32; c < 127; ++c) gd.charMap[c] = static_cast<uint8_t>(c);
}

bool showsText(const GameData& gd, const Image& screen, const std::string& text, int column,
               int row) {
  Image expected = createImage(8 * static_cast<int>(text.size()), 8, BLACK_COLOUR);
  drawText(gd, text, 0, 0, COLOUR_WHITE, &expected);
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (imagePixel(screen, 8 * column + x, 8 * row + y) != imagePixel(expected, x, y)) {
        return false;
      }
    }
  }
  return true;
}
