// The two index forms, the element/status grid and the equip chart, in every
// item editor that places one, over a record whose stored number lies inside
// or outside the numbers the form offers. The form shows the stored number
// as it is; only Up or Down changes it, moving a number outside the offered
// range to the nearest end of it; and Tab toggles flags only of a number the
// form offers, so that no key but a step rewrites what nobody chose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/containers.h"
#include "editors/items/armors_editor.h"
#include "editors/items/medicines_editor.h"
#include "editors/items/spells_editor.h"
#include "editors/items/weapons_editor.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

constexpr size_t GRIDS = 0x7A790;   // grid n at GRIDS + 3n, flag 1 in bit 0
constexpr size_t CHARTS = 0x7A74E;  // row r at CHARTS + 2r, job 1 in bit 0

size_t gridFlagByte(uint8_t number) {
  return GRIDS + 3 * size_t{number};
}

size_t chartFlagByte(uint8_t number) {
  return CHARTS + 2 * (size_t{number} + 1);
}

// An index form of record 1 of an editor.
struct IndexForm {
  const char* name;
  void (*edit)(GameData&);
  const char* open;  // from the record list to the form
  int row;           // of the "Index: " text on the screen
  int column;
  size_t digits;
  size_t byte;   // the byte that stores the number
  uint8_t mask;  // the number's bits in it
  uint8_t lowest;
  uint8_t highest;
  uint8_t& (*number)(GameData&);
  size_t (*flagByte)(uint8_t);  // the byte of the number's flag 1
};

const IndexForm FORMS[] = {
    {"SpellGrid", editSpells, "Enter Down*3 Enter", 23, 11, 3, 0x799AA, 0x7F, 1, 123,
     [](GameData& gd) -> uint8_t& { return gd.spellTable[1].elementSet; }, gridFlagByte},
    {"WeaponGrid", editWeapons, "Enter Down Enter", 8, 12, 3, 0x7930C, 0xFF, 1, 123,
     [](GameData& gd) -> uint8_t& { return gd.weaponTable[1].elementSet; }, gridFlagByte},
    {"ArmorGrid", editArmors, "Enter Down Enter", 11, 12, 3, 0x7960C, 0x3F, 1, 63,
     [](GameData& gd) -> uint8_t& { return gd.armorTable[1].elementSet; }, gridFlagByte},
    {"MedicineGrid", editMedicines, "Enter Down*2 Enter", 19, 12, 3, 0x79884, 0x7F, 1, 123,
     [](GameData& gd) -> uint8_t& { return gd.medicineTable[1].elementSet; }, gridFlagByte},
    {"WeaponChart", editWeapons, "Enter Down*5 Enter", 31, 12, 2, 0x7930E, 0x1F, 0, 31,
     [](GameData& gd) -> uint8_t& { return gd.weaponTable[1].equipChart; }, chartFlagByte},
    {"ArmorChart", editArmors, "Enter Down*3 Enter", 34, 12, 2, 0x7960E, 0x1F, 0, 31,
     [](GameData& gd) -> uint8_t& { return gd.armorTable[1].equipChart; }, chartFlagByte},
};

// Below, at and above the ends of every offered range, and the top of each
// field's bits; a form meets those its field can hold.
constexpr uint8_t STORED_NUMBERS[] = {0, 1, 31, 63, 122, 123, 124, 127, 255};

enum class Key { Enter, Up, Down, UpEsc, Tab };

struct Expected {
  std::string keys;  // from the form back to the record list
  uint8_t number;    // stored afterwards
  bool flagToggled;  // flag 1 of that number's grid or chart
};

Expected expected(const IndexForm& f, uint8_t n, Key key) {
  const bool offered = n >= f.lowest && n <= f.highest;
  const uint8_t nearest = n < f.lowest ? f.lowest : f.highest;
  switch (key) {
    case Key::Enter:
      return {"Enter", n, false};
    case Key::Up:
      return {"Up Enter", offered ? static_cast<uint8_t>(std::min(n + 1, int{f.highest})) : nearest,
              false};
    case Key::Down:
      return {"Down Enter",
              offered ? static_cast<uint8_t>(std::max(n - 1, int{f.lowest})) : nearest, false};
    case Key::UpEsc:
      return {"Up Esc", n, false};
    case Key::Tab:
      // Outside the range Tab does nothing, so the Enter after it ends the
      // form.
      return offered ? Expected{"Tab Enter Esc Enter", n, true} : Expected{"Tab Enter", n, false};
  }
  return {};
}

void PrintTo(const IndexForm& form, std::ostream* out) {
  *out << form.name;
}

// One suite per form, so that the forms run side by side.
class IndexForms : public testing::TestWithParam<IndexForm> {};

TEST_P(IndexForms, OnlyAStepChangesTheStoredNumber) {
  const IndexForm& f = GetParam();
  for (const uint8_t n : STORED_NUMBERS) {
    if ((n & f.mask) != n) continue;
    for (const Key key : {Key::Enter, Key::Up, Key::Down, Key::UpEsc, Key::Tab}) {
      const Expected e = expected(f, n, key);
      SCOPED_TRACE("number " + std::to_string(n) + ", " + e.keys);
      GameData gd;
      loadSample(gd);
      f.number(gd) = n;
      encodeTables(gd);
      const std::string before = gd.romImage;
      const ElementGrid gridZero = gd.elementGrids[0];
      // The screen is read at the form's first key: it shows the number as
      // stored.
      EditorRun run = runEditor(gd, f.edit, f.open, e.keys + " Esc");
      const std::string index = "Index: " + padText(std::to_string(n), f.digits, 255, " ");
      EXPECT_EQ(cellsAt(run.screen, f.row, f.column, index.size()), index);
      EXPECT_EQ(f.number(gd), e.number);
      EXPECT_EQ(gd.elementGrids[0], gridZero);
      const uint8_t old = static_cast<uint8_t>(before[f.byte]);
      std::vector<ByteChange> bytes = {{f.byte, static_cast<uint8_t>((old & ~f.mask) | e.number)}};
      if (e.flagToggled) bytes.push_back({f.flagByte(e.number), 0x01, true});
      EXPECT_EQ(run.changes, expectedChanges(before, bytes));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ItemEditors, IndexForms, testing::ValuesIn(FORMS),
                         [](const testing::TestParamInfo<IndexForm>& info) {
                           return std::string(info.param.name);
                         });

// The road of a user through the program: spell 1's element set, opened and
// left with Enter, then "Save ROM", leaves the file as it was, for set 0
// (below the offered grids) and set 127 (above them), each beside a set
// bit 7.
TEST(IndexFormRoad, AnUnsteppedSpellGridSavesItsByteUnchanged) {
  for (const uint8_t stored : {0x80, 0xFF}) {
    SCOPED_TRACE(int{stored});
    std::string rom = sampleRomFile();
    rom[0x799AA] = static_cast<char>(stored);
    const RoadResult road = runRoad(rom, keysToEditor(3) + "Enter Down*3 Enter Enter", "Esc");
    EXPECT_EQ(road.shownExit, 2);
    EXPECT_EQ(road.savedExit, 2);
    const std::string index = stored == 0x80 ? "Index:   0" : "Index: 127";
    EXPECT_EQ(cellsAt(road.screen, 23, 11, index.size()), index);
    EXPECT_TRUE(road.changes.empty());
  }
}

}  // namespace
