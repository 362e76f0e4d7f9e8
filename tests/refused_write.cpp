#include "tests/refused_write.h"

#include <gtest/gtest.h>

#include "rom/game_data.h"
#include "tests/save_error_capture.h"

void expectRefusedWrite(GameData& gd, void (*writer)(GameData& gd), const std::string& message) {
  useDistinctFont(gd);
  SaveErrorRecorder& backend = installSaveErrorRecorder();
  const std::string before = gd.romImage;
  writer(gd);
  EXPECT_EQ(gd.saveFailed, 255);
  EXPECT_TRUE(gd.romImage == before) << "the image changed";
  ASSERT_EQ(backend.screens.size(), 1u);
  EXPECT_TRUE(showsText(gd, backend.screens[0], message, 21, 2)) << message;
}
