// The medicines editor, driven by key scripts over the loaded sample ROM
// and through the whole program: the information form, the effect form
// over the medicine's own fields (whose two flags lie in other bits than a
// spell's), the element grid, and the stored values the fields cannot take.
#include "editors/items/medicines_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

// Medicine 1 of the sample (item id 176).
constexpr size_t M1_NAME = 0x78830;
// The price is a single byte, which is why the last entry, 256, is expected as the value 0 in the
// case that presses End.
constexpr size_t M1_PRICE = 0x7A700;
// Each medicine takes six bytes here, so medicine n starts at 0x7987A + 6 * n: medicine 1 at
// 0x79880 and medicine 16 at 0x798DA.
constexpr size_t M1_DATA = 0x79880;
// The delay lies in the low five bits and the target in the upper three. Target 3 with delay 21 is
// 3 * 32 + 21 = 117, so a case that edits one of them must expect the other unchanged in the same
// byte.
constexpr size_t M1_DELAY_TARGET = M1_DATA + 0;
constexpr size_t M1_POWER = M1_DATA + 1;
constexpr size_t M1_HIT = M1_DATA + 2;       // bit 7: hits boss (clear)
// This flag has the opposite sense to the one in the hit byte: set means YES here, while there
// clear means YES. A case that edits the effect must therefore add 0x80 to its expected byte.
constexpr size_t M1_EFFECT = M1_DATA + 3;    // bit 7: impact (set)
constexpr size_t M1_ELEMENTS = M1_DATA + 4;  // bit 7: damage (clear)
constexpr size_t M1_MP_COST = M1_DATA + 5;   // bit 7: reflects (clear)
// The visual spells form a table of their own with one byte per medicine, medicine n at 0x7D78F +
// n.
constexpr size_t M1_VISUAL = 0x7D790;

// The first Enter takes medicine 1 from the list and the second opens the first line of its menu.
// The two scripts below go down one and two menu lines instead.
const char* const OPEN_INFO = "Enter Enter";
const char* const OPEN_EFFECT = "Enter Down Enter";
const char* const OPEN_GRID = "Enter Down*2 Enter";
// The effect form's line k stands at row 6 + k.
constexpr int EFFECT_ROW = 6;

// The expected bytes further down are worked out from these values, such as the delay 21 that
// stays beside a new target. If the sample changes, this test tells that apart from a broken
// editor.
TEST(MedicinesEditor, SampleMedicineOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  const MedicineRecord& m = gd.medicineTable[1];
  EXPECT_EQ(fromGameText(gd, m.name), "Potion 1 ");
  EXPECT_EQ(m.price, 67);
  EXPECT_EQ(m.visualSpell, 105);
  EXPECT_EQ(m.effect, 91);
  EXPECT_EQ(m.target, 3);
  EXPECT_EQ(m.delay, 21);
  EXPECT_EQ(m.power, 237);
  EXPECT_EQ(m.hit, 21);
  EXPECT_EQ(m.mpCost, 97);
  EXPECT_EQ(m.elementSet, 56);
  // In the record a flag that is on reads 255 whichever way its bit is stored: the bits of
  // reflects, hits boss and damage are clear in the ROM and that of impact is set, yet all four
  // read 255.
  EXPECT_EQ(m.reflects, 255);
  EXPECT_EQ(m.hitsBoss, 255);
  EXPECT_EQ(m.impact, 255);
  EXPECT_EQ(m.damage, 255);
  EXPECT_EQ(m.description, NO_DESCRIPTION);
  // This value and the next lie above what the field and the chooser accept, 99 and 190.
  // StoredValuesBeyondTheFields depends on both.
  EXPECT_EQ(gd.medicineTable[16].mpCost, 103);
  EXPECT_EQ(gd.medicineTable[5].visualSpell, 235);
}

// Each row gives the keys that reach a field, the keys that edit it, the keys that leave, the
// cells then on the screen and the bytes that change; an empty last list means that no byte may
// change. The flag rows have no editing keys because the Enter that reaches the flag already flips
// it.
std::vector<FieldCase> fieldCases() {
  // These are std::string because two character pointers cannot be joined with + to build the
  // longer scripts.
  const std::string info = OPEN_INFO;
  const std::string effect = OPEN_EFFECT;
  return {
      // The information form.
      {"name typed",
       info + " Enter",
       "Backspace*9 \"Tonic\" Enter",
       "Esc Esc",
       {{1, 12, "Name:        Tonic    "}},
       nameBytes(M1_NAME, "\x55\x6A\x69\x64\x5E\xFF\xFF\xFF\xFF")},
      {"price entry 256 is code 0",
       info + " Down Enter",
       "End Enter",
       "Esc Esc",
       {{2, 12, "Price:       0     "}},
       {{M1_PRICE, 0}}},
      {"visual one spell on",
       info + " Down*2 Enter",
       "Down Enter",
       "Esc Esc",
       {{3, 12, "Visual:      Spell106"}},
       {{M1_VISUAL, 106}}},
      {"visual stops at spell 190",
       info + " Down*2 Enter",
       "End Enter",
       "Esc Esc",
       {{3, 12, "Visual:      Spell190"}},
       {{M1_VISUAL, 190}}},
      {"visual then Esc",
       info + " Down*2 Enter",
       "Down Esc",
       "Esc Esc",
       {{3, 12, "Visual:      Spell105"}},
       {}},
      {"no description to choose",
       info + " Down*3 Enter",
       "",
       "Esc Esc",
       {{4, 12, "Description: N/A"}},
       {}},

      // The effect form edits the medicine's own fields in its own layout.
      {"effect power typed",
       effect + " Down*2 Enter",
       "Home \"77\" Enter",
       "Esc Esc",
       {{EFFECT_ROW + 3, 12, "Power:     77 "}},
       {{M1_POWER, 77}}},
      {"effect stops at 127",
       effect + " Enter",
       "End Enter",
       "Esc Esc",
       {{EFFECT_ROW + 1, 12, "Effect:    Effect 127"}},
       {{M1_EFFECT, 0x80 + 127}}},
      {"target one entry back",
       effect + " Down Enter",
       "Up Enter",
       "Esc Esc",
       {{EFFECT_ROW + 2, 12, "Target:    Target type 2"}},
       {{M1_DELAY_TARGET, 2 * 32 + 21}}},
      {"hit stops at 127",
       effect + " Down*3 Enter",
       "\"999\" Enter",
       "Esc Esc",
       {{EFFECT_ROW + 4, 12, "Hit:       127"}},
       {{M1_HIT, 127}}},
      {"MP cost typed",
       effect + " Down*5 Enter",
       "Home \"5\" Enter",
       "Esc Esc",
       {{EFFECT_ROW + 6, 12, "MP Cost:   5 "}},
       {{M1_MP_COST, 5}}},
      {"delay stops at 31",
       effect + " Down*4 Enter",
       "End Enter",
       "Esc Esc",
       {{EFFECT_ROW + 5, 12, "Delay:     31 "}},
       {{M1_DELAY_TARGET, 3 * 32 + 31}}},
      {"reflects flipped",
       effect + " Down*6 Enter",
       "",
       "Esc Esc",
       {{EFFECT_ROW + 7, 12, "Reflects:  NO "}},
       {{M1_MP_COST, 0x80, true}}},
      {"hits boss flipped",
       effect + " Down*7 Enter",
       "",
       "Esc Esc",
       {{EFFECT_ROW + 8, 12, "Hits Boss: NO "}},
       {{M1_HIT, 0x80, true}}},
      {"impact flipped: bit 7 of the effect byte",
       effect + " Down*8 Enter",
       "",
       "Esc Esc",
       {{EFFECT_ROW + 9, 12, "Impact:    NO "}},
       {{M1_EFFECT, 0x80, true}}},
      {"damage flipped: bit 7 of the element byte",
       effect + " Down*9 Enter",
       "",
       "Esc Esc",
       {{EFFECT_ROW + 10, 12, "Damage:    NO "}},
       {{M1_ELEMENTS, 0x80, true}}},
      {"effect power typed then Esc",
       effect + " Down*2 Enter",
       "Home \"77\" Esc",
       "Esc Esc",
       {{EFFECT_ROW + 3, 12, "Power:     237"}},
       {}},

      // The element/status grid keeps grids 1 to 123.
      {"grid number up",
       OPEN_GRID,
       "Up Enter",
       "Esc",
       {{19, 12, "Index:  57"}},
       {{M1_ELEMENTS, 57}}},
      {"grid number stops at 123",
       OPEN_GRID,
       "Up*70 Enter",
       "Esc",
       {{19, 12, "Index: 123"}},
       {{M1_ELEMENTS, 123}}},

      {"leaving the menu with Esc", "Enter", "Esc", "Esc", {{1, 12, "Name:        Potion 1 "}}, {}},
  };
}

TEST(MedicinesEditor, EachFieldShowsItsValueAndSavesOnlyItsBytes) {
  expectFieldCases(editMedicines, fieldCases());
}

// Medicine 15 is item id 190, the first of the sample's description range,
// and has description 32.
TEST(MedicinesEditor, DescriptionPicker) {
  struct Case {
    const char* value;
    uint8_t description;
  };
  // Enter takes the next description, while Esc must leave the stored 32 although the picker had
  // already moved.
  const Case cases[] = {{"Down Enter", 33}, {"Down Esc", 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameData gd;
    loadSample(gd);
    ASSERT_EQ(gd.medicineTable[15].description, 32);
    // The copy is taken before the run because the editor works on gd itself, and the expected
    // changes are measured against the untouched image.
    const std::string before = gd.romImage;
    EditorRun run = runEditor(
        gd, editMedicines, std::string("Down*14 Enter Enter Down*3 Enter ") + c.value, "Esc Esc");
    EXPECT_EQ(gd.medicineTable[15].description, c.description);
    // Description numbers start at 0 but list entries at 1, so description 33 is entry 34. The
    // text is cut to the 19 characters compared on the screen.
    const std::string shown =
        fromGameText(gd, listGet(gd.itemDescriptions, c.description + 1u)).substr(0, 19);
    // The label "Description: " starts at column 12 and is 13 characters long, which puts the text
    // at column 25.
    EXPECT_EQ(cellsAt(run.screen, 4, 25, shown.size()), shown);
    EXPECT_EQ(run.changes, expectedChanges(before, {{0x7B000, c.description}}));
  }
}

// Medicine 16 stores MP cost 103 and medicine 5 visual spell 235: the
// field starts at 99 and the chooser at spell 190; Esc keeps the stored
// byte and only Enter replaces it.
TEST(MedicinesEditor, StoredValuesBeyondTheFields) {
  struct Case {
    const char* name;
    const char* keys;
    size_t offset;
    unsigned stored;
  };
  // The whole byte is given, with its flag bit. Medicine 16 has bit 7 set, so its byte is 0x80 +
  // 103 = 231 before the edit and 0x80 + 99 = 227 after Enter, which must keep the flag.
  const Case cases[] = {
      {"MP cost, Esc", "Down*15 Enter Down Enter Down*5 Enter Esc", 0x7987A + 6 * 16 + 5,
       0x80 + 103},
      {"MP cost, Enter", "Down*15 Enter Down Enter Down*5 Enter Enter", 0x7987A + 6 * 16 + 5,
       0x80 + 99},
      {"visual, Esc", "Down*4 Enter Enter Down*2 Enter Esc", 0x7D78F + 5, 235},
      {"visual, Enter", "Down*4 Enter Enter Down*2 Enter Enter", 0x7D78F + 5, 190},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const std::string before = gd.romImage;
    EditorRun run = runEditor(gd, editMedicines, c.keys, "Esc Esc");
    // In the Esc rows the expected byte equals the one already stored, so they demand an image
    // without any change.
    EXPECT_EQ(run.changes, expectedChanges(before, {{c.offset, c.stored}}));
  }
}

// ------------------------------------------------ the road through the program

TEST(MedicinesEditor, RoadsThroughTheProgramReachTheFile) {
  // The first row allows one changed byte, in the medicine's own data, so an edit that landed in a
  // spell's record would fail it. The rename row has its Esc among the editing keys, since the new
  // name can be checked in the list only after the menu is closed.
  expectRoadEdits(7, {
                         {"effect power, no spell touched",
                          "Enter Down Enter Down*2 Enter Home \"77\" Enter",
                          "Esc",
                          {{EFFECT_ROW + 3, 12, "Power:     77 "}},
                          {{M1_POWER, 77}}},
                         {"impact flipped",
                          "Enter Down Enter Down*8 Enter",
                          "Esc",
                          {{EFFECT_ROW + 9, 12, "Impact:    NO "}},
                          {{M1_EFFECT, 0x80, true}}},
                         {"rename shows in the list",
                          "Enter Enter Enter Backspace*9 \"Tonic\" Enter Esc",
                          "",
                          {{1, 1, "Tonic    "}},
                          nameBytes(M1_NAME, "\x55\x6A\x69\x64\x5E\xFF\xFF\xFF\xFF")},
                     });
}

}  // namespace
