// The sample game font with the repository's character map, for tests that
// draw game text and read it back.
#pragma once

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "tools/sample/sample_font.h"

// Fills gd's image with the sample font only, reads the font from it and
// reads config/font.dat from the source tree.
inline void loadSampleGameText(GameData& gd) {
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  fillSampleGameFont(gd);
  readGameFont(gd);
  gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
  readCharMap(gd);
}
