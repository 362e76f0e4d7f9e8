// A save is a fixed point: whatever bytes an image held, once it has been
// loaded and saved, loading and saving the result again changes no byte.
// Every reader and writer pair takes part, so an asymmetry anywhere shows.
#include <gtest/gtest.h>

#include <random>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

// Loads the image and encodes every table again; "" when the save fails.
std::string loadAndSave(const std::string& image, const std::string& startDirectory) {
  GameData gd;
  gd.startDirectory = startDirectory;
  gd.romImage = image;
  decodeTables(gd);
  if (!gd.loadStopMessage.empty()) return "";
  encodeTables(gd);
  return gd.saveFailed == 255 ? "" : gd.romImage;
}

TEST(SaveIdempotence, ScrambledSamplesReachAFixedPoint) {
  installEnterBackend();
  GameData sample;
  buildSampleData(sample);
  int saved = 0;
  for (unsigned seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string image = sample.romImage;
    const int changes = seed % 3 == 0 ? 20 : seed % 3 == 1 ? 200 : 2000;
    for (int i = 0; i < changes; ++i) {
      image[COPIER_HEADER_SIZE + random() % ROM_DATA_SIZE] = static_cast<char>(random());
    }
    std::string once = loadAndSave(image, ROMWRIGHT_SOURCE_DIR);
    if (once.empty()) continue;  // refused, as a damaged image may be
    ++saved;
    std::string twice = loadAndSave(once, ROMWRIGHT_SOURCE_DIR);
    ASSERT_EQ(twice.size(), once.size());
    for (size_t i = 0; i < once.size(); ++i) {
      if (once[i] != twice[i]) {
        ADD_FAILURE() << "byte " << std::hex << i << " changed on the second save";
        break;
      }
    }
  }
  EXPECT_GT(saved, 0);  // some scrambled images must save, or nothing was tested
}

}  // namespace
