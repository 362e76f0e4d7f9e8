// Small inputs aimed at one group of tables of the sample image: the first
// byte picks the group, the next three an offset into the group's regions,
// and the rest of the input is laid over the regions from there. Each image
// is loaded and saved, and the saved image loaded and saved again: a second
// save that differs from the first is a finding, as is a crash, a sanitizer
// report or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tools/sample/sample.h"

namespace {

using Region = std::pair<size_t, size_t>;  // [begin, end) image offsets

struct TableGroup {
  const char* name;
  std::vector<Region> regions;
};

// The regions each group of readers and writers works on.
const std::vector<TableGroup>& tableGroups() {
  static const std::vector<TableGroup> groups = {
      {"item tables",
       {{0x78200, 0x7A800},
        {0x7B000, 0x7B200},
        {0x9A4F7, 0x9A700},
        {0x7D6E0, 0x7D7C0},
        {0x14D9C, 0x14DB2},
        {0x12743, 0x12744}}},
      {"spell lists", {{0x7C900, 0x7CDE0}}},
      {"party",
       {{0x7A900, 0x7AD00},
        {0x7B700, 0x7C900},
        {0x9FF17, 0x9FFF0},
        {0xA0088, 0xA00A0},
        {0x6611, 0x6720},
        {0x6899, 0x69A0},
        {0x8656, 0x8670},
        {0xB1B3, 0xB410},
        {0xA819F, 0xA81D0},
        {0xB7D3E, 0xB7E80},
        {0x701FB, 0x70200}}},
      {"text banks",
       {{0x80200, 0x90200},
        {0x9A700, 0x9D400},
        {0x77400, 0x78200},
        {0x7B200, 0x7B700},
        {0xA9820, 0xA9E80},
        {0xA9CF, 0xA9D1}}},
      {"events and calls", {{0x7F71, 0x7F79}, {0x90200, 0x97200}, {0x97460, 0x98200}}},
      {"triggers and NPCs", {{0x97200, 0x97460}, {0x98200, 0x9A500}, {0xA8200, 0xA9820}}},
      {"maps and layouts", {{0xA9E77, 0xAB1F7}, {0x74541, 0x74741}, {0xB8200, 0xD0000}}},
      {"tiles and palettes", {{0xA1000, 0xA7000}, {0xADE00, 0xAE000}, {0xEEF40, 0x100200}}},
      {"monsters and AI",
       {{0x68200, 0x6A000},
        {0x71A00, 0x72A60},
        {0x738C0, 0x74542},
        {0x76200, 0x77400},
        {0x7CC00, 0x7D100},
        {0xE7000, 0xE7F00}}},
      {"formations and battles",
       {{0x701F8, 0x711F8},
        {0x74741, 0x74C90},
        {0x9FF00, 0x9FF17},
        {0xA000D, 0xA0090},
        {0x6708, 0x672A}}},
  };
  return groups;
}

const std::string& sampleImage() {
  static const std::string image = buildSampleRom(false);
  return image;
}

const std::string& scratchDirectory() {
  static const std::string directory = [] {
    std::string path =
        (std::filesystem::temp_directory_path() / ("romwright-fuzz-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(path);
    return path;
  }();
  return directory;
}

// The image after a load and a save; none when the save fails.
std::unique_ptr<GameData> loadAndSave(const std::string& image) {
  auto gd = std::make_unique<GameData>();
  gd->romImage = image;
  gd->startDirectory = scratchDirectory();
  decodeTables(*gd);
  if (!gd->loadStopMessage.empty()) return nullptr;
  encodeTables(*gd);
  if (gd->saveFailed != 0) return nullptr;
  return gd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const TableGroup& group = tableGroups()[data[0] % tableGroups().size()];
  size_t span = 0;
  for (const Region& r : group.regions) span += r.second - r.first;
  size_t at = (data[1] | data[2] << 8 | data[3] << 16) % span;
  std::string image = sampleImage();
  for (size_t i = 4; i < size; ++i, ++at) {
    // The position within the group's regions, laid out one after another.
    size_t offset = at % span;
    for (const Region& r : group.regions) {
      if (offset < r.second - r.first) {
        image[r.first + offset] = static_cast<char>(data[i]);
        break;
      }
      offset -= r.second - r.first;
    }
  }
  std::unique_ptr<GameData> first = loadAndSave(image);
  if (!first) return 0;
  std::unique_ptr<GameData> second = loadAndSave(first->romImage);
  // A save of a loaded image must be a fixed point.
  if (!second || second->romImage != first->romImage) __builtin_trap();
  return 0;
}
