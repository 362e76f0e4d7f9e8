// The armors editor, driven by key scripts over the loaded sample ROM and
// through the whole program: every line of the information form, the
// shared forms at the armor's places, the limits of the fields that share a
// byte, the swap, and a rename as the shops editor then shows it.
#include "editors/items/armors_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "editors/items/shops_editor.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

// Armor 1 of the sample (item id 97, a shield).
constexpr size_t A1_NAME = 0x78569;
constexpr size_t A1_PRICE = 0x7A6B1;
constexpr size_t A1_MAGIC_EVADE = 0x79608;  // bit 7: metallic
constexpr size_t A1_DEFENSE = 0x79609;
constexpr size_t A1_EVADE = 0x7960A;
constexpr size_t A1_MAGIC_DEFENSE = 0x7960B;
constexpr size_t A1_ELEMENTS = 0x7960C;  // bits 6-7: class bits, 2 for a shield
constexpr size_t A1_RACES = 0x7960D;
constexpr size_t A1_EQUIP = 0x7960E;
constexpr size_t A1_BONUS = 0x7960F;

const char* const OPEN_INFO = "Enter Enter";
const char* const OPEN_GRID = "Enter Down Enter";
const char* const OPEN_RACES = "Enter Down*2 Enter";
const char* const OPEN_EQUIP = "Enter Down*3 Enter";
const char* const OPEN_BONUS = "Enter Down*4 Enter";

TEST(ArmorsEditor, SampleArmorOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  const ArmorRecord& a = gd.armorTable[1];
  EXPECT_EQ(fromGameText(gd, a.name), "Shield 1 ");
  EXPECT_EQ(a.price, 117);
  EXPECT_EQ(a.defense, 89);
  EXPECT_EQ(a.evade, 69);
  EXPECT_EQ(a.magicDefense, 251);
  EXPECT_EQ(a.magicEvade, 117);
  EXPECT_EQ(a.metallic, 255);
  EXPECT_EQ(a.elementSet, 58);
  EXPECT_EQ(a.classBits, 2);
  EXPECT_EQ(a.equipChart, 16);
  EXPECT_EQ(a.statBonus, 2);
  EXPECT_EQ(a.races[1], 255);
  EXPECT_EQ(a.statFlags[1], 0);
  EXPECT_EQ(a.description, NO_DESCRIPTION);
}

std::vector<FieldCase> fieldCases() {
  const std::string info = OPEN_INFO;
  return {
      // The information form: a line per field, values from column 25.
      {"name typed",
       info + " Enter",
       "Backspace*9 \"Buckler\" Enter",
       "Esc Esc",
       {{1, 12, "Name:        Buckler  "}},
       nameBytes(A1_NAME, "\x43\x70\x5E\x66\x67\x60\x6D\xFF\xFF")},
      {"name typed then Esc",
       info + " Enter",
       "Backspace \"Q\" Esc",
       "Esc Esc",
       {{1, 12, "Name:        Shield 1 "}},
       {}},
      {"price entry 1 is code 255",
       info + " Down Enter",
       "Home Enter",
       "Esc Esc",
       {{2, 12, "Price:       127000"}},
       {{A1_PRICE, 255}}},
      {"price then Esc",
       info + " Down Enter",
       "Up Esc",
       "Esc Esc",
       {{2, 12, "Price:       1170  "}},
       {}},
      {"defense typed",
       info + " Down*2 Enter",
       "Home \"77\" Enter",
       "Esc Esc",
       {{3, 12, "Defense:     77 "}},
       {{A1_DEFENSE, 77}}},
      {"defense typed then Esc",
       info + " Down*2 Enter",
       "Home \"77\" Esc",
       "Esc Esc",
       {{3, 12, "Defense:     89 "}},
       {}},
      {"evade reaches 255",
       info + " Down*3 Enter",
       "End Enter",
       "Esc Esc",
       {{4, 12, "Evade:       255"}},
       {{A1_EVADE, 255}}},
      {"magic defense typed",
       info + " Down*4 Enter",
       "Home \"3\" Enter",
       "Esc Esc",
       {{5, 12, "M.Defense:   3  "}},
       {{A1_MAGIC_DEFENSE, 3}}},
      // Bit 7 of the magic evade byte is the metallic flag.
      {"magic evade stops at 127",
       info + " Down*5 Enter",
       "\"999\" Enter",
       "Esc Esc",
       {{6, 12, "M.Evade:     127"}},
       {{A1_MAGIC_EVADE, 0x80 + 127}}},
      {"magic evade End is 127",
       info + " Down*5 Enter",
       "End Enter",
       "Esc Esc",
       {{6, 12, "M.Evade:     127"}},
       {{A1_MAGIC_EVADE, 0x80 + 127}}},
      {"metallic flipped",
       info + " Down*6 Enter",
       "",
       "Esc Esc",
       {{7, 12, "Metallic:    NO "}},
       {{A1_MAGIC_EVADE, 0x80, true}}},
      {"metallic flipped twice",
       info + " Down*6 Enter",
       "Enter",
       "Esc Esc",
       {{7, 12, "Metallic:    YES"}},
       {}},
      {"no description to choose",
       info + " Down*7 Enter",
       "",
       "Esc Esc",
       {{8, 12, "Description: N/A                "}},
       {}},

      // The element/status grid: grids 1 to 63, the class bits kept.
      {"grid number up",
       OPEN_GRID,
       "Up Enter",
       "Esc",
       {{11, 12, "Index:  59"}},
       {{A1_ELEMENTS, 0x80 + 59}}},
      {"grid number stops at 63",
       OPEN_GRID,
       "Up*10 Enter",
       "Esc",
       {{11, 12, "Index:  63"}},
       {{A1_ELEMENTS, 0x80 + 63}}},
      {"grid number up, Esc", OPEN_GRID, "Up Esc", "Esc", {{11, 12, "Index:  58"}}, {}},

      // Races, equip chart and stat bonuses.
      {"race 1 cleared",
       OPEN_RACES,
       "Enter Esc",
       "Esc",
       {{24, 22, "Race 1", "kkkk.k"}},
       {{A1_RACES, 0x01, true}}},
      {"chart number up", OPEN_EQUIP, "Up Enter", "Esc", {{34, 12, "Index: 17"}}, {{A1_EQUIP, 17}}},
      {"chart number down, Esc", OPEN_EQUIP, "Down Esc", "Esc", {{34, 12, "Index: 16"}}, {}},
      {"bonus pair and STR",
       OPEN_BONUS,
       "Down Enter Enter Esc",
       "Esc",
       {{31, 12, "15 /   0"}, {24, 17, " 15", ".gg"}},
       {{A1_BONUS, 0x80 + 0x68 + 3}}},

      {"leaving the menu with Esc", "Enter", "Esc", "Esc", {{1, 12, "Name:        Shield 1 "}}, {}},
  };
}

TEST(ArmorsEditor, EachFieldShowsItsValueAndSavesOnlyItsBytes) {
  expectFieldCases(editArmors, fieldCases());
}

// Every byte of armor n's layout but the derived class bits.
std::vector<size_t> armorBytes(uint32_t n) {
  std::vector<size_t> at;
  for (size_t i = 0; i < 9; ++i) at.push_back(0x78560 + 9 * n + i);
  at.push_back(0x7A6B0 + n);
  for (size_t i = 0; i < 8; ++i) at.push_back(0x79600 + 8 * n + i);
  return at;
}

// Armors 2 and 5 are both shields, so their class bits agree and the save
// exchanges every byte of their layouts.
TEST(ArmorsEditor, SwapExchangesRecordsNamesAndListItems) {
  GameData gd;
  loadSample(gd);
  const ArmorRecord two = gd.armorTable[2];
  const ArmorRecord five = gd.armorTable[5];
  const std::string before = gd.romImage;
  EditorRun run = runEditor(gd, editArmors, "Down Shift+Enter Down*3 Enter", "Esc");
  EXPECT_EQ(gd.armorTable[2], five);
  EXPECT_EQ(gd.armorTable[5], two);
  EXPECT_EQ(listGet(gd.itemNames, 99), five.name);
  EXPECT_EQ(listGet(gd.itemNames, 102), two.name);
  EXPECT_EQ(cellsAt(run.screen, 2, 1, 9), "Shield 5 ");
  EXPECT_EQ(cellsAt(run.screen, 5, 1, 9), "Shield 2 ");
  EXPECT_EQ(cellsAt(run.screen, 1, 12, 22), "Name:        Shield 2 ");
  std::map<size_t, uint8_t> expected;
  const std::vector<size_t> at = armorBytes(2);
  const std::vector<size_t> bt = armorBytes(5);
  for (size_t i = 0; i < at.size(); ++i) {
    if (before[at[i]] != before[bt[i]]) {
      expected[at[i]] = static_cast<uint8_t>(before[bt[i]]);
      expected[bt[i]] = static_cast<uint8_t>(before[at[i]]);
    }
  }
  EXPECT_EQ(run.changes, expected);
}

TEST(ArmorsEditor, EnterOnTheMarkedArmorClearsTheMarkOnly) {
  GameData gd;
  loadSample(gd);
  const auto armors = gd.armorTable;
  EditorRun run = runEditor(gd, editArmors, "Down Shift+Enter Enter", "Esc");
  EXPECT_EQ(gd.armorTable, armors);
  EXPECT_TRUE(run.changes.empty());
}

// The sample's description range holds no armor; these cases move it over
// armors 1 to 3 and give armor 1 description 5.
void describeFirstArmors(GameData& gd) {
  gd.featureValues.descriptionStart = 97;
  gd.featureValues.descriptionEnd = 100;
  gd.armorTable[1].description = 5;
  encodeTables(gd);
}

TEST(ArmorsEditor, DescriptionPickerWhereTheSaveStoresOne) {
  GameData gd;
  loadSample(gd);
  describeFirstArmors(gd);
  const std::string before = gd.romImage;
  EditorRun run = runEditor(gd, editArmors, "Enter Enter Down*7 Enter Down Enter", "Esc Esc");
  EXPECT_EQ(gd.armorTable[1].description, 6);
  const std::string shown = fromGameText(gd, listGet(gd.itemDescriptions, 7)).substr(0, 19);
  EXPECT_EQ(cellsAt(run.screen, 8, 25, shown.size()), shown);
  // The index byte of item id 97 sits at the start of the index.
  EXPECT_EQ(run.changes, expectedChanges(before, {{0x7B000, 6}}));
}

// Armor 20 lies outside the moved range: after a swap with armor 1 neither
// keeps a description, as a save and reload give it.
TEST(ArmorsEditor, SwapKeepsOnlyDescriptionsTheNewPlaceStores) {
  GameData gd;
  loadSample(gd);
  describeFirstArmors(gd);
  runEditor(gd, editArmors, "Shift+Enter Down*19 Enter", "Esc");
  EXPECT_EQ(gd.armorTable[1].description, NO_DESCRIPTION);
  EXPECT_EQ(gd.armorTable[20].description, NO_DESCRIPTION);
  GameData reloaded;
  reloaded.romImage = gd.romImage;
  reloaded.startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(reloaded);
  EXPECT_EQ(reloaded.armorTable[1], gd.armorTable[1]);
  EXPECT_EQ(reloaded.armorTable[20], gd.armorTable[20]);
}

// ------------------------------------------------ the road through the program

// Armor 1's defense set to 77, back to the main menu, then the shops
// editor: slot 1 of shop 1 takes the picker's first entry ("No weapon").
TEST(ArmorsEditor, DefenseAndAShopSlotInOneRun) {
  const std::string rom = buildSampleRom(false);
  const std::string armor = keysToEditor(6) + "Enter Enter Down*2 Enter Home \"77\" Enter Esc Esc";
  const std::string shop = " Home Down*8 Enter Enter Enter Home";
  const RoadResult road = runRoad(rom, armor + shop, "Enter Esc Esc");
  EXPECT_EQ(road.shownExit, 2);
  // The picker's line covers the slot's name while it runs.
  EXPECT_EQ(cellsAt(road.screen, 1, 10, 17), "Item 1:>No weapon");
  EXPECT_EQ(road.savedExit, 2);
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{{0x79609, 0x4D}, {0x9A500, 0x00}}));
  EXPECT_EQ(static_cast<uint8_t>(rom[0x79609]), 0x59);
  EXPECT_EQ(static_cast<uint8_t>(rom[0x9A500]), 0xB0);
}

TEST(ArmorsEditor, RoadsThroughTheProgramReachTheFile) {
  expectRoadEdits(6, {
                         {"magic evade stops at 127",
                          "Enter Enter Down*5 Enter \"999\" Enter",
                          "Esc",
                          {{6, 12, "M.Evade:     127"}},
                          {{A1_MAGIC_EVADE, 0xFF}}},
                         {"rename shows in the list",
                          "Enter Enter Enter Backspace*9 \"Buckler\" Enter Esc",
                          "",
                          {{1, 1, "Buckler  "}, {1, 12, "Name:        Buckler  "}},
                          nameBytes(A1_NAME, "\x43\x70\x5E\x66\x67\x60\x6D\xFF\xFF")},
                         {"grid stops at 63",
                          "Enter Down Enter Up*10 Enter",
                          "",
                          {{11, 12, "Index:  63"}},
                          {{A1_ELEMENTS, 0x80 + 63}}},
                     });
}

}  // namespace
