// The shops editor, driven by key scripts over the loaded sample ROM and
// through the whole program: a slot's picker, a slot emptied and filled,
// and every kind of rename as the shop's slots show it.
#include "editors/items/shops_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "editors/items/armors_editor.h"
#include "editors/items/medicines_editor.h"
#include "editors/items/tools_editor.h"
#include "editors/items/weapons_editor.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

// Shop 1 of the sample holds Potion 1, Blade 45, Blade 3 and Tool 31, and
// four empty slots.
constexpr size_t SHOP_1 = 0x9A500;  // slot k at SHOP_1 + k - 1

TEST(ShopsEditor, SampleShopOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  const std::array<uint8_t, 9> items = {0, 176, 45, 3, 252, 255, 255, 255, 255};
  EXPECT_EQ(gd.shopTable[1].items, items);
}

// The slot list stands right of the shop list: slot k's line at row k from
// column 10, its item name from column 18.
std::vector<FieldCase> fieldCases() {
  return {
      {"the shop list and the slots",
       "",
       "",
       "Esc",
       {{1, 1, "Shop 01"},
        {1, 10, "Item 1: Potion 1 "},
        {2, 10, "Item 2: Blade 45 "},
        {4, 10, "Item 4: Tool 31  "},
        {5, 10, "Item 5:          "}},
       {}},
      {"the next shop's slots", "Down", "", "Esc", {{2, 0, ">Shop 02"}}, {}},
      {"picker's first entry is no weapon",
       "Enter Enter",
       "Home Enter",
       "Esc Esc",
       {{1, 10, "Item 1: No weapon"}},
       {{SHOP_1, 0}}},
      {"picker Esc keeps the slot",
       "Enter Enter",
       "Home Esc",
       "Esc Esc",
       {{1, 10, "Item 1: Potion 1 "}},
       {}},
      {"picker one entry on",
       "Enter Down Enter",
       "Down Enter",
       "Esc Esc",
       {{2, 10, "Item 2: Blade 46 "}},
       {{SHOP_1 + 1, 46}}},
      // The last entry (item id 255, tool 34's name) means empty.
      {"slot emptied",
       "Enter Down Enter",
       "End Enter",
       "Esc Esc",
       {{2, 10, "Item 2:          "}},
       {{SHOP_1 + 1, 255}}},
      {"an empty slot starts on the last entry",
       "Enter Down*4 Enter",
       "",
       "Enter Esc Esc",
       {{5, 17, ">Tool 34  "}},
       {}},
      {"slot filled",
       "Enter Down*4 Enter",
       "Home Down Enter",
       "Esc Esc",
       {{5, 10, "Item 5: Blade 1  "}},
       {{SHOP_1 + 4, 1}}},
  };
}

TEST(ShopsEditor, EachSlotShowsItsItemAndSavesOnlyItsByte) {
  expectFieldCases(editShops, fieldCases());
}

// A rename in each item editor shows in the shops editor at once: shop 1
// is stocked with weapon 1, armor 1, medicine 1 and tool 1 first.
TEST(ShopsEditor, RenamesShowInTheSlots) {
  struct Case {
    const char* name;
    void (*edit)(GameData&);
    const char* keys;
    const char* leave;
    int row;
  };
  const Case cases[] = {
      {"weapon", editWeapons, "Enter Enter Enter Backspace*9 \"New\" Enter", "Esc Esc", 1},
      {"armor", editArmors, "Enter Enter Enter Backspace*9 \"New\" Enter", "Esc Esc", 2},
      {"medicine", editMedicines, "Enter Enter Enter Backspace*9 \"New\" Enter", "Esc Esc", 3},
      {"tool", editTools, "Enter Enter Backspace*9 \"New\" Enter", "Esc Esc", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    gd.shopTable[1].items = {0, 1, 97, 176, 222, 255, 255, 255, 255};
    encodeTables(gd);
    runEditor(gd, c.edit, c.keys, c.leave);
    EditorRun shops = runEditor(gd, editShops, "", "Esc");
    EXPECT_EQ(cellsAt(shops.screen, c.row, 10, 17),
              "Item " + std::to_string(c.row) + ": New      ");
  }
}

TEST(ShopsEditor, RoadsThroughTheProgramReachTheFile) {
  const std::string rom = buildSampleRom(false);
  // Slot 2 emptied, slot 5 filled with item id 0, then back to the list.
  const RoadResult road = runRoad(
      rom, keysToEditor(9) + "Enter Down Enter End Enter Down*3 Enter Home Enter Esc", "Esc");
  EXPECT_EQ(road.shownExit, 2);
  expectCells(road.screen, road.colours,
              {{2, 10, "Item 2:          "}, {5, 10, "Item 5: No weapon"}});
  EXPECT_EQ(road.savedExit, 2);
  EXPECT_EQ(road.changes, expectedChanges(rom, {{SHOP_1 + 1, 255}, {SHOP_1 + 4, 0}}));
}

}  // namespace
