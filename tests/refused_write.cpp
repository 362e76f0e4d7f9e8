#include "tests/refused_write.h"

#include <gtest/gtest.h>

#include "rom/game_data.h"
#include "tests/distinct_font.h"

void expectRefusedWrite(GameData& gd, void (*writer)(GameData& gd), const std::string& message) {
  useDistinctFont(gd);
  const std::string before = gd.romImage;
  writer(gd);
  EXPECT_EQ(gd.saveFailed, 255);
  EXPECT_TRUE(gd.romImage == before) << "the image changed";
  // The font maps ASCII to itself: the game text is the message.
  EXPECT_EQ(gd.saveErrors, std::vector<std::string>{message});
}
