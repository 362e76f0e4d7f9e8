// Random key sessions through the whole program, on the sample ROM and on
// copies of it with scrambled bytes: whatever the keys and the bytes, the
// program neither crashes nor reads outside its tables (the sanitizers end
// the run with another exit code), and it never hangs. Each editor has its
// own sessions, entered from the main menu.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

const std::vector<std::string> KEYS = {
    "Enter", "Esc",   "Up",     "Down",   "Left",  "Right",      "Home",  "End",
    "PgUp",  "PgDn",  "Insert", "Delete", "Tab",   "Backspace",  "Space", "Shift+Enter",
    "\"/\"", "\"7\"", "\"0\"",  "\"a\"",  "\"Z\"", "Shift+Down", "Tick"};

// An editor's sessions: its main-menu item (2 "Edit Features" to 25 "Edit
// Solobattles") and the image regions its tables come from, which the
// scrambled sessions fill with random bytes on top of 20,000 random bytes
// anywhere.
struct EditorSessions {
  const char* name;
  int menuItem;
  std::vector<std::pair<size_t, size_t>> regions;  // [begin, end) image offsets
};

// clang-format off
const EditorSessions EDITORS[] = {
    {"Features", 2, {{0xA45D, 0xA9C5}, {0xB480, 0xB734}, {0xC1BE, 0xC439}, {0x1CF24, 0x1D0BE}}},
    {"Spells", 3, {{0x78B00, 0x79100}, {0x799A0, 0x799A0 + 6 * 192}, {0x7A24C, 0x7A54F + 192}}},
    {"SpellSets", 4, {{0x7C900, 0x7CDE0}}},
    {"Weapons", 5, {{0x79300, 0x79300 + 95 * 12}}},
    {"Armors", 6, {{0x78560, 0x78560 + 9 * 80}, {0x7A6B0, 0x7A6B0 + 80}, {0x79600, 0x79600 + 8 * 80}}},
    {"Medicines", 7, {{0x78827, 0x78827 + 9 * 47}, {0x7987A, 0x7987A + 6 * 47}, {0x7D78F, 0x7D78F + 47}}},
    {"Tools", 8, {{0x789C5, 0x789C5 + 9 * 35}, {0x7A72D, 0x7A72D + 35}, {0x7B000, 0x7B100}}},
    {"Shops", 9, {{0x9A4F7, 0x9A4F7 + 8 * 34}}},
    {"Jobs", 10, {{0x7A95D + 7, 0x7A95D + 7 * 15}, {0x9FFDD, 0x9FFDD + 48}, {0xA81A2, 0xA81A2 + 42}, {0xB3EE, 0xB402}}},
    {"Characters", 11, {{0x7AB00, 0x7AB00 + 13 * 32}, {0x7B700, 0x7C900}}},
    {"Commands", 12, {{0x7A9C6, 0x7AA4B}, {0x9FF19, 0x9FF4F}, {0x9FFC3, 0x9FFDD}, {0xA0089, 0xA00A3}, {0xB7E60, 0xB7E7A}, {0x146CD, 0x14A8B}, {0x18F62, 0x18F67}, {0x1A48F, 0x1A530}, {0x1A608, 0x1A609}, {0x1AD57, 0x1AD58}, {0x1C864, 0x1CA47}, {0x1E3F1, 0x1ED23}, {0x38D5D, 0x38D5E}}},
    {"Actors", 13, {{0x6899, 0x6899 + 21}, {0x691C, 0x691C + 21}, {0x8656, 0x8656 + 21},
                    {0x9FF4F, 0x9FF4F + 5 * 21}, {0x7ACF8, 0x7ACF8 + 7 * 21}, {0x7B700, 0x7B728},
                    {0xB1B3, 0xB1B4}, {0xB3EE, 0xB40A}, {0x67B8, 0x67BD}, {0x7A90A, 0x7A90A + 6 * 15}}},
    {"Messages", 14, {{0x77400, 0x78200}, {0x7B000, 0x7B700}, {0x80200, 0x90200}, {0x9A700, 0x9D400}}},
    {"Events", 15, {{0x90200, 0x97200}}},
    {"Triggers", 16, {{0x97460, 0x98200}, {0xA8200, 0xA9820}}},
    {"Npcs", 17, {{0x97200, 0x97460}, {0x98200, 0x9A500}}},
    {"Tilesets", 18, {{0xA1000, 0xA7000}, {0xADE00, 0xAE000}, {0xFBBC0, 0xFC000}}},
    {"MapInfo", 19, {{0xA9820, 0xA9E84 + 13 * 384}, {0x74542, 0x74542 + 384}}},
    {"Maps", 20, {{0xA9E84, 0xA9E84 + 13 * 384}, {0xB8200, 0xB8200 + 0x4000}, {0xC0200, 0xC4200}}},
    {"Monsters", 21, {{0x71A00, 0x72A60}, {0x68300, 0x68300 + 224 * 20}, {0x7CC00, 0x7D140},
                      {0x76200, 0x77400}, {0x738C0, 0x74542}}},
    {"Formations", 22, {{0x70200, 0x71200}, {0x9FF00, 0x9FF18}, {0xA0069, 0xA0075}}},
    {"Encounters", 23, {{0x74742, 0x74742 + 468}, {0x74996, 0x74996 + 96 * 8}}},
    {"Autobattles", 24, {{0xA000D, 0xA0068}}},
    {"Solobattles", 25, {{0x6611, 0x6612}, {0x6654, 0x6655}, {0x6709, 0x6714}, {0x6716, 0x672C}}},
};
// clang-format on

std::string randomScript(std::mt19937& random, int menuItem) {
  // The file selector's third entry is the sample; then the editor's item.
  std::string script = "Down*2 Enter Down*" + std::to_string(menuItem - 1) + " Enter";
  size_t length = 20 + random() % 200;
  for (size_t i = 0; i < length; ++i) script += " " + KEYS[random() % KEYS.size()];
  return script;
}

class RandomKeys : public testing::TestWithParam<EditorSessions> {};

TEST_P(RandomKeys, SessionsEndCleanly) {
  const EditorSessions& editor = GetParam();
  const std::string sample = buildSampleRom(false);
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed * 1000 + static_cast<unsigned>(editor.menuItem));
    std::string rom = sample;
    if (seed % 2 == 0) {
      for (const auto& [begin, end] : editor.regions) {
        for (size_t i = begin; i < end && i < rom.size(); ++i) rom[i] = static_cast<char>(random());
      }
      for (int i = 0; i < 20000; ++i) rom[random() % rom.size()] = static_cast<char>(random());
    }
    DemoDir demo(rom);
    DriveResult result = runDrive(demo.dir.path, randomScript(random, editor.menuItem));
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 2) << result.exitCode;
  }
}

INSTANTIATE_TEST_SUITE_P(Editors, RandomKeys, testing::ValuesIn(EDITORS),
                         [](const testing::TestParamInfo<EditorSessions>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
