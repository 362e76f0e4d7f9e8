// The weapons editor and the item sub-forms, driven by key scripts over the
// loaded sample ROM. Each case opens a form field from the weapon list,
// enters a value and leaves; the test reads the screen as the user sees it
// when leaving, and after the save compares the image with the loaded one
// byte for byte.
#include "editors/items/weapons_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"
#include "ui/screen_reader.h"

namespace {

EditorRun runEditor(GameData& gd, const std::string& keys, const std::string& leave) {
  return runEditor(gd, editWeapons, keys, leave);
}

// Weapon 1 of the sample, as the cases below expect it.
constexpr size_t W1_NAME = 0x78209;
constexpr size_t W1_PRICE = 0x7A651;
constexpr size_t W1_PROPERTIES = 0x79308;
constexpr size_t W1_ATTACK = 0x79309;
constexpr size_t W1_HIT = 0x7930A;
constexpr size_t W1_CAST = 0x7930B;
constexpr size_t W1_ELEMENTS = 0x7930C;
constexpr size_t W1_RACES = 0x7930D;
constexpr size_t W1_EQUIP = 0x7930E;
constexpr size_t W1_BONUS = 0x7930F;
constexpr size_t W1_PALETTE = 0x7A014;
constexpr size_t W1_SLASH = 0x7A016;
constexpr size_t W1_SWING = 0x7A017;
constexpr size_t W1_POWER = 0x79271;
constexpr size_t W1_VISUAL = 0x7D6E1;
constexpr size_t GRID_83 = 0x7A790 + 3 * 83;
constexpr size_t GRID_84 = 0x7A790 + 3 * 84;
constexpr size_t CHART_25 = 0x7A74E + 2 * 25;

// Keys from the weapon list to each form of weapon 1.
const char* const OPEN_INFO = "Enter Enter";
const char* const OPEN_GRID = "Enter Down Enter";
const char* const OPEN_BONUS = "Enter Down*2 Enter";
const char* const OPEN_RACES = "Enter Down*3 Enter";
const char* const OPEN_PROPERTIES = "Enter Down*4 Enter";
const char* const OPEN_EQUIP = "Enter Down*5 Enter";
const char* const OPEN_VISUALS = "Enter Down*6 Enter";
const char* const OPEN_CASTS = "Enter Down*7 Enter";

TEST(WeaponsEditor, SampleWeaponOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  const WeaponRecord& w = gd.weaponTable[1];
  EXPECT_EQ(fromGameText(gd, w.name), "Blade 1  ");
  EXPECT_EQ(w.price, 204);
  EXPECT_EQ(w.attack, 116);
  EXPECT_EQ(w.hit, 57);
  EXPECT_EQ(w.elementSet, 83);
  EXPECT_EQ(w.equipChart, 24);
  EXPECT_EQ(w.statBonus, 3);
  EXPECT_EQ(w.castSpell, 0);
  EXPECT_EQ(w.palette, 168);
  EXPECT_EQ(w.swing, 194);
  EXPECT_EQ(w.slash, 108);
  EXPECT_EQ(w.castPower, 112);
  EXPECT_EQ(w.visualSpell, 143);
  EXPECT_EQ(w.races[1], 0);
  EXPECT_EQ(w.properties[2], 0);
  EXPECT_EQ(w.statFlags[1], 255);
  EXPECT_EQ(gd.elementGrids[83].flags[1], 255);
  EXPECT_EQ(gd.elementGrids[83].flags[2], 0);
  EXPECT_EQ(gd.elementGrids[84].flags[4], 0);
  EXPECT_EQ(gd.elementGrids[84].flags[5], 255);
  EXPECT_EQ(gd.equipCharts[25].jobFlags[1], 0);
}

std::vector<FieldCase> fieldCases() {
  const std::string info = OPEN_INFO;
  return {
      // Information form.
      {"name typed",
       info + " Enter",
       "Backspace*9 \"Axe\" Enter",
       "Esc Esc",
       {{1, 12, "Name:        Axe      "}},
       nameBytes(W1_NAME, "\x42\x73\x60\xFF\xFF\xFF\xFF\xFF\xFF")},
      {"name typed then Esc",
       info + " Enter",
       "Backspace \"Q\" Esc",
       "Esc Esc",
       {{1, 12, "Name:        Blade 1  "}},
       {}},
      {"price entry 1 is code 255",
       info + " Down Enter",
       "Home Enter",
       "Esc Esc",
       {{2, 12, "Price:       127000"}},
       {{W1_PRICE, 255}}},
      {"price entry 256 is code 0",
       info + " Down Enter",
       "End Enter",
       "Esc Esc",
       {{2, 12, "Price:       0     "}},
       {{W1_PRICE, 0}}},
      {"price one entry down",
       info + " Down Enter",
       "Down Enter",
       "Esc Esc",
       {{2, 12, "Price:       75000 "}},
       {{W1_PRICE, 203}}},
      {"price then Esc",
       info + " Down Enter",
       "Up Esc",
       "Esc Esc",
       {{2, 12, "Price:       76000 "}},
       {}},
      {"attack typed",
       info + " Down*2 Enter",
       "Home \"77\" Enter",
       "Esc Esc",
       {{3, 12, "Attack:      77 "}},
       {{W1_ATTACK, 77}}},
      {"attack reaches 255",
       info + " Down*2 Enter",
       "End Enter",
       "Esc Esc",
       {{3, 12, "Attack:      255"}},
       {{W1_ATTACK, 255}}},
      {"attack typed then Esc",
       info + " Down*2 Enter",
       "Home \"5\" Esc",
       "Esc Esc",
       {{3, 12, "Attack:      116"}},
       {}},
      {"hit stops at 99",
       info + " Down*3 Enter",
       "\"999\" Enter",
       "Esc Esc",
       {{4, 12, "Hit:         99 "}},
       {{W1_HIT, 99}}},
      {"hit then Esc",
       info + " Down*3 Enter",
       "Home Esc",
       "Esc Esc",
       {{4, 12, "Hit:         57 "}},
       {}},
      {"no description to choose",
       info + " Down*4 Enter",
       "",
       "Esc Esc",
       {{5, 12, "Description: N/A                "}},
       {}},
      {"leaving the menu with Esc", "Enter", "Esc", "Esc", {{1, 12, "Name:        Blade 1  "}}, {}},

      // Element/status grid form.
      {"grid number up, Enter",
       OPEN_GRID,
       "Up Enter",
       "Esc",
       {{8, 12, "Index:  84"}},
       {{W1_ELEMENTS, 84}}},
      {"grid number up, Esc", OPEN_GRID, "Up Esc", "Esc", {{8, 12, "Index:  83"}}, {}},
      {"the next grid shows before Enter",
       OPEN_GRID,
       "Up",
       "Enter Esc",
       {{8, 12, "Index:  84"},
        {12, 12, "Element 2", "kkkkkkk.k"},
        {12, 24, "Element 10", "yyyyyyy.yy"}},
       {{W1_ELEMENTS, 84}}},
      {"grid flag 1 cleared, then Esc",
       OPEN_GRID,
       "Tab Enter Esc Esc",
       "Esc",
       {{8, 12, "Index:  83"}, {11, 12, "Element 1", "kkkkkkk.k"}},
       {{GRID_83, 0x01, true}}},
      {"grid item 2 is label 9 and flag 2",
       OPEN_GRID,
       "Tab Right Enter Esc Enter",
       "Esc",
       {{11, 24, "Element 9", "yyyyyyy.y"}},
       {{GRID_83 + 1, 0x01, true}}},
      {"grid flag of the next grid",
       OPEN_GRID,
       "Up Tab Enter Esc Enter",
       "Esc",
       {{8, 12, "Index:  84"}, {11, 12, "Element 1", "kkkkkkk.k"}},
       {{W1_ELEMENTS, 84}, {GRID_84, 0x01, true}}},

      // Stat bonus form.
      {"bonus pair and a stat",
       OPEN_BONUS,
       "Down Enter Enter Esc",
       "Esc",
       {{21, 12, "STR"}, {21, 17, "- 5", "r.r"}, {23, 17, "  5", "..g"}, {28, 12, " 5 / - 5"}},
       {{W1_BONUS, 0x2C}}},
      {"bonus pair Esc still runs the stats",
       OPEN_BONUS,
       "Down Esc Esc",
       "Esc",
       {{28, 12, "15 /   0"}, {21, 17, " 15", ".gg"}},
       {}},

      {"a stat flipped twice is green again",
       OPEN_BONUS,
       "Esc Enter Enter Esc",
       "Esc",
       {{21, 17, " 15", ".gg"}},
       {}},

      // Race and property flags.
      {"race 1 set",
       OPEN_RACES,
       "Enter Esc",
       "Esc",
       {{21, 22, "Race 1", "yyyy.y"}},
       {{W1_RACES, 0x01, true}}},
      {"races left at once", OPEN_RACES, "Esc", "Esc", {{21, 22, "Race 1", "kkkk.k"}}, {}},
      {"property 2 set",
       OPEN_PROPERTIES,
       "Down Enter Esc",
       "Esc",
       {{22, 31, "Property 2", "yyyyyyyy.y"}},
       {{W1_PROPERTIES, 0x02, true}}},

      // Equip chart form.
      {"chart number up, Enter",
       OPEN_EQUIP,
       "Up Enter",
       "Esc",
       {{31, 12, "Index: 25"}},
       {{W1_EQUIP, 25}}},
      {"chart number down, Esc", OPEN_EQUIP, "Down Esc", "Esc", {{31, 12, "Index: 24"}}, {}},
      {"chart number stops at 31",
       OPEN_EQUIP,
       "Up*8 Enter",
       "Esc",
       {{31, 12, "Index: 31"}},
       {{W1_EQUIP, 31}}},
      {"chart number stops at 0",
       OPEN_EQUIP,
       "Down*25 Enter",
       "Esc",
       {{31, 12, "Index:  0"}},
       {{W1_EQUIP, 0}}},
      {"chart job 1 set, then Esc",
       OPEN_EQUIP,
       "Tab Enter Esc Esc",
       "Esc",
       {{31, 12, "Index: 24"}, {34, 12, "Knight", "yyyyyy"}},
       {{CHART_25, 0x01, true}}},

      // Visuals form.
      {"palette",
       std::string(OPEN_VISUALS) + " Enter",
       "Down Enter",
       "Esc Esc",
       {{44, 12, "Palette: Palette 169"}},
       {{W1_PALETTE, 169}}},
      {"swing is the fourth graphics byte",
       std::string(OPEN_VISUALS) + " Down*2 Enter",
       "Up Enter",
       "Esc Esc",
       {{46, 12, "Swing:   Swing 193"}},
       {{W1_SWING, 193}}},
      {"slash is the third graphics byte",
       std::string(OPEN_VISUALS) + " Down*3 Enter",
       "Down Enter",
       "Esc Esc",
       {{47, 12, "Slash:   Slash 109"}},
       {{W1_SLASH, 109}}},
      {"sprite then Esc",
       std::string(OPEN_VISUALS) + " Down Enter",
       "Down Esc",
       "Esc Esc",
       {{45, 12, "Sprite:  Sprite 134"}},
       {}},

      // Casts form.
      {"cast spell sets the visual too",
       std::string(OPEN_CASTS) + " Enter",
       "Down Enter",
       "Esc Esc",
       {{50, 12, "Casts:  Sp1     "}, {51, 12, "Visual: Sp1     "}},
       {{W1_CAST, 1}, {W1_VISUAL, 1}}},
      {"cast chooser Esc still sets the visual",
       std::string(OPEN_CASTS) + " Enter",
       "Down Esc",
       "Esc Esc",
       {{50, 12, "Casts:          "}, {51, 12, "Visual:         "}},
       {{W1_VISUAL, 0}}},
      {"visual spell stops at spell 190",
       std::string(OPEN_CASTS) + " Down Enter",
       "End Enter",
       "Esc Esc",
       {{51, 12, "Visual: Spell190"}},
       {{W1_VISUAL, 190}}},
      {"visual then Esc",
       std::string(OPEN_CASTS) + " Down Enter",
       "Up Esc",
       "Esc Esc",
       {{51, 12, "Visual: Spell143"}},
       {}},
      {"cast power",
       std::string(OPEN_CASTS) + " Down*2 Enter",
       "Home \"9\" Enter",
       "Esc Esc",
       {{52, 12, "Power:  9  "}},
       {{W1_POWER, 9}}},
      {"cast power reaches 255",
       std::string(OPEN_CASTS) + " Down*2 Enter",
       "End Enter",
       "Esc Esc",
       {{52, 12, "Power:  255"}},
       {{W1_POWER, 255}}},
  };
}

TEST(WeaponsEditor, EachFieldShowsItsValueAndSavesOnlyItsBytes) {
  expectFieldCases(editWeapons, fieldCases());
}

// The whole road of one edit: weapon 1, "Attack:" through its number field,
// Esc back out, and the save.
TEST(WeaponsEditor, AttackOfWeaponOneReachesItsByteAndNothingElse) {
  GameData gd;
  loadSample(gd);
  EditorRun run = runEditor(gd, "Enter Enter Down Down Enter Home \"77\" Enter", "Esc Esc");
  EXPECT_EQ(gd.weaponTable[1].attack, 77);
  EXPECT_EQ(run.changes, (std::map<size_t, uint8_t>{{0x79309, 77}}));
}

TEST(WeaponsEditor, RenameReachesItemNamesAndTheList) {
  GameData gd;
  loadSample(gd);
  EditorRun run = runEditor(gd, "Down Enter Enter Enter Backspace*9 \"Pike\" Enter", "Esc Esc");
  const std::string stored = toGameText(gd, "Pike     ");
  EXPECT_EQ(gd.weaponTable[2].name, stored);
  EXPECT_EQ(listGet(gd.itemNames, 3), stored);
  EXPECT_EQ(cellsAt(run.finalScreen, 2, 1, 9), "Pike     ");
  std::map<size_t, uint8_t> expected;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (sampleRomFile()[0x78212 + i] != stored[i]) expected[0x78212 + i] = stored[i];
  }
  EXPECT_EQ(run.changes, expected);
}

// Every byte of weapon n's layout but the derived marks.
std::vector<size_t> weaponBytes(uint32_t n) {
  std::vector<size_t> at;
  for (size_t i = 0; i < 9; ++i) at.push_back(0x78200 + 9 * n + i);
  at.push_back(0x7A650 + n);
  for (size_t i = 0; i < 8; ++i) at.push_back(0x79300 + 8 * n + i);
  for (size_t i = 0; i < 4; ++i) at.push_back(0x7A010 + 4 * n + i);
  at.push_back(0x79270 + n);
  at.push_back(0x7D6E0 + n);
  return at;
}

// The bytes a save changes when weapons a and b are exchanged: each byte of
// one weapon's layout takes the other's byte of the image before.
std::map<size_t, uint8_t> swappedBytes(const std::string& before, uint32_t a, uint32_t b) {
  std::map<size_t, uint8_t> expected;
  const std::vector<size_t> at = weaponBytes(a);
  const std::vector<size_t> bt = weaponBytes(b);
  for (size_t i = 0; i < at.size(); ++i) {
    if (before[at[i]] != before[bt[i]]) {
      expected[at[i]] = static_cast<uint8_t>(before[bt[i]]);
      expected[bt[i]] = static_cast<uint8_t>(before[at[i]]);
    }
  }
  return expected;
}

TEST(WeaponsEditor, SwapExchangesRecordsNamesAndListItems) {
  struct Case {
    const char* keys;
    uint32_t a;
    uint32_t b;
    uint32_t pointer;  // the weapon under the pointer afterwards
  };
  // Weapons 1 and 3, and 3 and 7 marked from the far side.
  const Case cases[] = {{"Shift+Enter Down*2 Enter", 1, 3, 3},
                        {"Down*6 Shift+Enter Up*4 Enter", 3, 7, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    GameData gd;
    loadSample(gd);
    const WeaponRecord a = gd.weaponTable[c.a];
    const WeaponRecord b = gd.weaponTable[c.b];
    const std::string before = gd.romImage;
    EditorRun run = runEditor(gd, c.keys, "Esc");
    EXPECT_EQ(gd.weaponTable[c.a], b);
    EXPECT_EQ(gd.weaponTable[c.b], a);
    EXPECT_EQ(listGet(gd.itemNames, c.a + 1), b.name);
    EXPECT_EQ(listGet(gd.itemNames, c.b + 1), a.name);
    EXPECT_EQ(cellsAt(run.screen, c.a, 1, 9), fromGameText(gd, b.name));
    EXPECT_EQ(cellsAt(run.screen, c.b, 1, 9), fromGameText(gd, a.name));
    // The screen shows the weapon under the pointer as now stored.
    EXPECT_EQ(cellsAt(run.screen, 1, 25, 9), fromGameText(gd, gd.weaponTable[c.pointer].name));

    EXPECT_EQ(run.changes, swappedBytes(before, c.a, c.b));
  }
}

TEST(WeaponsEditor, EnterOnTheMarkedWeaponClearsTheMarkOnly) {
  GameData gd;
  loadSample(gd);
  const auto weapons = gd.weaponTable;
  // Had the Enter opened the menu, the first Esc would close it and the
  // editor would want one more key.
  EditorRun run = runEditor(gd, "Down Shift+Enter Enter", "Esc");
  EXPECT_EQ(gd.weaponTable, weapons);
  EXPECT_TRUE(run.changes.empty());
}

TEST(WeaponsEditor, MovingThePointerShowsTheWeaponUnderIt) {
  GameData gd;
  loadSample(gd);
  EditorRun run = runEditor(gd, "Down", "Esc");
  EXPECT_EQ(cellsAt(run.screen, 1, 12, 22), "Name:        Blade 2  ");
  EXPECT_EQ(cellsAt(run.screen, 3, 12, 16), "Attack:      34 ");
  EXPECT_EQ(cellsAt(run.screen, 8, 12, 10), "Index:  38");
  EXPECT_EQ(cellsAt(run.screen, 31, 12, 9), "Index: 13");
  EXPECT_EQ(cellsAt(run.screen, 44, 12, 20), "Palette: Palette 246");
  EXPECT_TRUE(run.changes.empty());
}

// A grid toggled through one weapon shows at once for another weapon that
// stores the same element set.
TEST(WeaponsEditor, TwoWeaponsShareOneGrid) {
  GameData gd;
  loadSample(gd);
  gd.weaponTable[2].elementSet = 83;
  encodeTables(gd);
  const std::string before = gd.romImage;
  EditorRun run = runEditor(gd, "Enter Down Enter Tab Enter Esc Esc Down", "Esc");
  EXPECT_EQ(cellsAt(run.screen, 8, 12, 10), "Index:  83");
  EXPECT_EQ(cellsAt(run.colours, 11, 12, 9), "kkkkkkk.k");
  EXPECT_EQ(run.changes, expectedChanges(before, {{GRID_83, 0x01, true}}));
}

// ------------------------------------------- values the fields cannot take

// Weapon 7 stores palette 255, the last entry of its label list.
TEST(WeaponsEditor, VisualValue255IsTheLastLabelEntry) {
  struct Case {
    const char* value;
    const char* shown;
    uint8_t stored;
  };
  const Case cases[] = {{"Esc", "Palette 255", 255},
                        {"Down Enter", "Palette 255", 255},
                        {"Up Enter", "Palette 254", 254},
                        {"Home Enter", "Palette 000", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameData gd;
    loadSample(gd);
    ASSERT_EQ(gd.weaponTable[7].palette, 255);
    const std::string before = gd.romImage;
    EditorRun run =
        runEditor(gd, std::string("Down*6 Enter Down*6 Enter Enter ") + c.value, "Esc Esc");
    EXPECT_EQ(cellsAt(run.screen, 44, 12, 20), std::string("Palette: ") + c.shown);
    EXPECT_EQ(gd.weaponTable[7].palette, c.stored);
    EXPECT_EQ(run.changes, expectedChanges(before, {{0x7A010 + 4 * 7, c.stored}}));
  }
}

// A stored cast spell the chooser does not offer (191 and above) starts it
// at spell 190; Esc keeps the stored spell.
TEST(WeaponsEditor, CastSpellBeyondTheChooser) {
  struct Case {
    uint8_t stored;
    const char* value;
    uint8_t cast;
  };
  const Case cases[] = {
      {191, "Esc", 191}, {200, "Esc", 200}, {200, "Enter", 190}, {200, "Up Enter", 189}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + c.value);
    GameData gd;
    loadSample(gd);
    gd.weaponTable[1].castSpell = c.stored;
    encodeTables(gd);
    runEditor(gd, std::string(OPEN_CASTS) + " Enter " + c.value, "Esc Esc");
    EXPECT_EQ(gd.weaponTable[1].castSpell, c.cast);
    EXPECT_EQ(gd.weaponTable[1].visualSpell, c.cast);
  }
}

// A stored hit above 99 (the byte holds up to 127) starts the field at 99;
// Esc keeps it, and only a number accepted with Enter replaces it (99 too).
TEST(WeaponsEditor, HitAboveTheFieldsRange) {
  struct Case {
    const char* value;
    uint8_t hit;
  };
  const Case cases[] = {
      {"Esc", 110}, {"Enter", 99}, {"Down Esc", 110}, {"Down Enter", 98}, {"Home \"5\" Enter", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameData gd;
    loadSample(gd);
    gd.weaponTable[1].hit = 110;
    encodeTables(gd);
    const std::string before = gd.romImage;
    EditorRun run = runEditor(gd, std::string(OPEN_INFO) + " Down*3 Enter " + c.value, "Esc Esc");
    EXPECT_EQ(gd.weaponTable[1].hit, c.hit);
    EXPECT_EQ(run.changes, expectedChanges(before, {{W1_HIT, c.hit}}));
  }
}

}  // namespace

// ------------------------------------------------------------ descriptions

// The sample's description range holds no weapon; these cases move it over
// weapons 1 to 9 and give weapon 1 description 5 (entry 6). Weapon 3 stays
// without one.
void describeFirstWeapons(GameData& gd) {
  gd.featureValues.descriptionStart = 1;
  gd.featureValues.descriptionEnd = 10;
  gd.weaponTable[1].description = 5;
  gd.weaponTable[3].description = NO_DESCRIPTION;
  encodeTables(gd);
}

std::string shownDescription(const GameData& gd, uint32_t entry) {
  return fromGameText(gd, listGet(gd.itemDescriptions, entry)).substr(0, 19);
}

TEST(WeaponsEditor, DescriptionPicker) {
  struct Case {
    const char* name;
    const char* keys;  // from the list
    uint32_t weapon;
    uint8_t description;  // afterwards
  };
  const Case cases[] = {
      {"one entry on", "Enter Enter Down*4 Enter Down Enter", 1, 6},
      {"Esc keeps it", "Enter Enter Down*4 Enter Down Esc", 1, 5},
      {"none to change", "Down*2 Enter Enter Down*4 Enter", 3, NO_DESCRIPTION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    describeFirstWeapons(gd);
    ASSERT_GE(listCount(gd.itemDescriptions), 7u);
    const std::string before = gd.romImage;
    EditorRun run = runEditor(gd, c.keys, "Esc Esc");
    EXPECT_EQ(gd.weaponTable[c.weapon].description, c.description);
    const std::string shown =
        c.description == NO_DESCRIPTION ? "N/A" : shownDescription(gd, uint32_t{c.description} + 1);
    EXPECT_EQ(cellsAt(run.screen, 5, 25, shown.size()), shown);
    // The index byte of item id n sits at 0x7B000 + n - 1.
    EXPECT_EQ(run.changes, expectedChanges(before, {{0x7B000 + c.weapon - 1, c.description}}));
  }
}

// A description travels with its weapon within the description range.
// Weapon 20 lies outside it: after a swap it cannot keep weapon 1's
// description, so it holds none, as a save and reload give it.
TEST(WeaponsEditor, SwapKeepsOnlyDescriptionsTheNewPlaceStores) {
  struct Case {
    const char* keys;
    uint32_t other;
    uint8_t otherDescription;  // weapon `other` afterwards; weapon 1 gets none
  };
  const Case cases[] = {{"Shift+Enter Down*2 Enter", 3, 5},
                        {"Shift+Enter Down*19 Enter", 20, NO_DESCRIPTION}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    GameData gd;
    loadSample(gd);
    describeFirstWeapons(gd);
    runEditor(gd, c.keys, "Esc");
    EXPECT_EQ(gd.weaponTable[c.other].description, c.otherDescription);
    EXPECT_EQ(gd.weaponTable[1].description, NO_DESCRIPTION);
    GameData reloaded;
    reloaded.romImage = gd.romImage;
    reloaded.startDirectory = ROMWRIGHT_SOURCE_DIR;
    decodeTables(reloaded);
    EXPECT_EQ(reloaded.weaponTable[c.other], gd.weaponTable[c.other]);
    EXPECT_EQ(reloaded.weaponTable[1], gd.weaponTable[1]);
  }
}

// ------------------------------------------------ the road through the program

namespace {

// The program on the sample ROM, in a directory with the project's config
// folder: the ROM chosen in the file selector, then "Edit Weapons".
struct RoadCase {
  const char* name;
  std::string keys;                // from the weapon list
  std::string back;                // from there back to the weapon list
  std::vector<ScreenText> screen;  // after keys, while the editor waits
  std::vector<ByteChange> bytes;   // in the file after the save
  uint32_t swapA = 0;              // weapons exchanged by the keys, if any
  uint32_t swapB = 0;
};

std::vector<RoadCase> roadCases() {
  return {
      {"grid number, Enter",
       "Enter Down Enter Up Enter",
       "",
       {{8, 12, "Index:  84"}},
       {{W1_ELEMENTS, 84}}},
      {"grid number, Esc", "Enter Down Enter Up Esc", "", {{8, 12, "Index:  83"}}, {}},
      {"grid flag toggled, then Esc",
       "Enter Down Enter Tab Enter Esc Esc",
       "",
       {{8, 12, "Index:  83"}, {11, 12, "Element 1", "kkkkkkk.k"}},
       {{GRID_83, 0x01, true}}},
      {"bonus pair, Enter",
       "Enter Down*2 Enter Down Enter Esc",
       "",
       {{28, 12, " 5 / - 5"}, {21, 17, "  5", "..g"}, {22, 17, "- 5", "r.r"}},
       {{W1_BONUS, 0xAC}}},
      {"bonus pair, Esc",
       "Enter Down*2 Enter Down Esc Esc",
       "",
       {{28, 12, "15 /   0"}, {21, 17, " 15", ".gg"}},
       {}},
      {"hit typed, Enter",
       "Enter Enter Down*3 Enter Home \"4\" Enter",
       "Esc",
       {{4, 12, "Hit:         4  "}},
       {{W1_HIT, 4}}},
      {"hit typed, Esc",
       "Enter Enter Down*3 Enter Home \"4\" Esc",
       "Esc",
       {{4, 12, "Hit:         57 "}},
       {}},
      {"rename shows in the list",
       "Down Enter Enter Enter Backspace*9 \"Pike\" Enter Esc",
       "",
       {{2, 1, "Pike     "}, {1, 12, "Name:        Pike     "}},
       nameBytes(0x78212, "\x51\x64\x66\x60\xFF\xFF\xFF\xFF\xFF")},
      {"rename left with Esc",
       "Down Enter Enter Enter Backspace \"Q\" Esc Esc",
       "",
       {{2, 1, "Blade 2  "}, {1, 12, "Name:        Blade 2  "}},
       {}},
      {"swap of weapons 1 and 3",
       "Shift+Enter Down*2 Enter",
       "",
       {{1, 1, "Blade 3  "}, {3, 1, "Blade 1  "}, {1, 12, "Name:        Blade 1  "}},
       {},
       1,
       3},
      // A mark does not outlive the editor: Enter on the list of the next
      // call opens the menu of weapon 1.
      {"a new call starts on weapon 1 without a mark",
       "Down Shift+Enter Esc Enter Enter",
       "Esc",
       {{1, 0, ">Blade 1"}, {2, 0, "|Blade 2"}, {1, 64, ">Information"}},
       {}},
  };
}

TEST(WeaponsEditor, RoadsThroughTheProgramReachTheFile) {
  const std::string rom = buildSampleRom(false);
  for (const RoadCase& c : roadCases()) {
    SCOPED_TRACE(c.name);
    const RoadResult road = runRoad(rom, keysToEditor(5) + c.keys, c.back + " Esc");
    EXPECT_EQ(road.shownExit, 2);
    expectCells(road.screen, road.colours, c.screen);
    EXPECT_EQ(road.savedExit, 2);  // back on the main menu
    EXPECT_EQ(road.changes,
              c.swapA != 0 ? swappedBytes(rom, c.swapA, c.swapB) : expectedChanges(rom, c.bytes));
  }
}

}  // namespace
