// The spells editor, driven by key scripts over the loaded sample ROM and
// through the whole program: each case opens a form line of spell 1, enters
// a value and leaves; the screen is read as the user sees it when leaving,
// and after the save the image is compared with the loaded one byte for
// byte.
#include "editors/items/spells_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

EditorRun runSpells(GameData& gd, const std::string& keys, const std::string& leave) {
  return runEditor(gd, editSpells, keys, leave);
}

// Spell 1 of the sample: its six data bytes, four animation bytes and sound.
constexpr size_t S1_NAME = 0x78B06;
constexpr size_t S1_DATA = 0x799A6;
constexpr size_t S1_DELAY_TARGET = S1_DATA + 0;
constexpr size_t S1_POWER = S1_DATA + 1;
constexpr size_t S1_HIT = S1_DATA + 2;
constexpr size_t S1_EFFECT = S1_DATA + 3;
constexpr size_t S1_ELEMENTS = S1_DATA + 4;
constexpr size_t S1_MP_COST = S1_DATA + 5;
constexpr size_t S1_PALETTE = 0x7A250;
constexpr size_t S1_SPRITES = 0x7A251;
constexpr size_t S1_SEQUENCE = 0x7A252;
constexpr size_t S1_EFFECT_ANIMATION = 0x7A253;
constexpr size_t S1_SOUND = 0x7A550;
// With 100 six-letter names, spell 101 has the first eight-letter name.
constexpr size_t S100_NAME = 0x78D58;
constexpr size_t S101_NAME = 0x78D5E;

const char* const OPEN_NAME = "Enter Enter";
const char* const OPEN_DATA = "Enter Down Enter";
const char* const OPEN_ANIMATION = "Enter Down*2 Enter";
const char* const OPEN_GRID = "Enter Down*3 Enter";

// Rows of the forms' lines: the data form's line k at row 3 + k, the
// animation form's at row 15 + k, the labels from column 11.
constexpr int DATA_ROW = 3;
constexpr int ANIMATION_ROW = 15;

TEST(SpellsEditor, SampleSpellsAreWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  ASSERT_EQ(gd.sixLetterSpellCount, 100);
  const SpellRecord& s = gd.spellTable[1];
  EXPECT_EQ(fromGameText(gd, s.name), "Sp1   ");
  EXPECT_EQ(s.delay, 6);
  EXPECT_EQ(s.target, 1);
  EXPECT_EQ(s.power, 248);
  EXPECT_EQ(s.hit, 84);
  EXPECT_EQ(s.hitsBoss, 0);
  EXPECT_EQ(s.effect, 111);
  EXPECT_EQ(s.damage, 255);
  EXPECT_EQ(s.elementSet, 117);
  EXPECT_EQ(s.impact, 255);
  EXPECT_EQ(s.mpCost, 22);
  EXPECT_EQ(s.reflects, 0);
  EXPECT_EQ(s.palette, 135);
  EXPECT_EQ(s.sprites, 29);
  EXPECT_EQ(s.sequence, 152);
  EXPECT_EQ(s.effectAnimation, 249);
  EXPECT_EQ(s.sound, 32);
  EXPECT_EQ(gd.spellTable[2].sound, 164);
  EXPECT_EQ(gd.spellTable[82].palette, 255);
  EXPECT_EQ(listCount(gd.soundEffectLabels), 127u);
  EXPECT_EQ(fromGameText(gd, gd.spellTable[101].name), "Spell101");
}

std::vector<FieldCase> fieldCases() {
  const std::string data = OPEN_DATA;
  const std::string animation = OPEN_ANIMATION;
  return {
      // The name box and its field: six letters below the boundary.
      {"name typed",
       OPEN_NAME,
       "Backspace*6 \"Fire\" Enter",
       "Esc",
       {{1, 11, "Name: Fire  "}, {1, 1, "Fire  "}},
       nameBytes(S1_NAME, "\x47\x64\x6D\x60\xFF\xFF")},
      {"name cut to six letters",
       OPEN_NAME,
       "Backspace*6 \"Firebolt\" Enter",
       "Esc",
       {{1, 11, "Name: Firebo  "}},
       nameBytes(S1_NAME, "\x47\x64\x6D\x60\x5D\x6A")},
      {"name typed then Esc",
       OPEN_NAME,
       "Backspace \"Q\" Esc",
       "Esc",
       {{1, 11, "Name: Sp1   "}},
       {}},

      // The effect data form.
      {"effect one entry on",
       data + " Enter",
       "Down Enter",
       "Esc Esc",
       {{DATA_ROW + 1, 11, "Effect:    Effect 112"}},
       {{S1_EFFECT, 112}}},
      {"effect stops at 127",
       data + " Enter",
       "End Enter",
       "Esc Esc",
       {{DATA_ROW + 1, 11, "Effect:    Effect 127"}},
       {{S1_EFFECT, 127}}},
      {"effect then Esc",
       data + " Enter",
       "Down Esc",
       "Esc Esc",
       {{DATA_ROW + 1, 11, "Effect:    Effect 111"}},
       {}},
      {"target one entry on",
       data + " Down Enter",
       "Down Enter",
       "Esc Esc",
       {{DATA_ROW + 2, 11, "Target:    Target type 2"}},
       {{S1_DELAY_TARGET, 2 * 32 + 6}}},
      {"target stops at 7",
       data + " Down Enter",
       "End Enter",
       "Esc Esc",
       {{DATA_ROW + 2, 11, "Target:    Target type 7"}},
       {{S1_DELAY_TARGET, 7 * 32 + 6}}},
      {"power typed",
       data + " Down*2 Enter",
       "Home \"77\" Enter",
       "Esc Esc",
       {{DATA_ROW + 3, 11, "Power:     77 "}},
       {{S1_POWER, 77}}},
      {"power typed then Esc",
       data + " Down*2 Enter",
       "Home \"77\" Esc",
       "Esc Esc",
       {{DATA_ROW + 3, 11, "Power:     248"}},
       {}},
      {"hit stops at 127",
       data + " Down*3 Enter",
       "\"999\" Enter",
       "Esc Esc",
       {{DATA_ROW + 4, 11, "Hit:       127"}},
       {{S1_HIT, 0xFF}}},
      {"delay stops at 31",
       data + " Down*4 Enter",
       "\"99\" Enter",
       "Esc Esc",
       {{DATA_ROW + 5, 11, "Delay:     31 "}},
       {{S1_DELAY_TARGET, 1 * 32 + 31}}},
      {"MP cost stops at 99",
       data + " Down*5 Enter",
       "\"999\" Enter",
       "Esc Esc",
       {{DATA_ROW + 6, 11, "MP Cost:   99"}},
       {{S1_MP_COST, 0x80 + 99}}},
      {"reflects flipped",
       data + " Down*6 Enter",
       "",
       "Esc Esc",
       {{DATA_ROW + 7, 11, "Reflects:  YES"}},
       {{S1_MP_COST, 0x80, true}}},
      {"hits boss flipped",
       data + " Down*7 Enter",
       "",
       "Esc Esc",
       {{DATA_ROW + 8, 11, "Hits Boss: YES"}},
       {{S1_HIT, 0x80, true}}},
      {"impact flipped",
       data + " Down*8 Enter",
       "",
       "Esc Esc",
       {{DATA_ROW + 9, 11, "Impact:    NO "}},
       {{S1_ELEMENTS, 0x80, true}}},
      {"damage flipped",
       data + " Down*9 Enter",
       "",
       "Esc Esc",
       {{DATA_ROW + 10, 11, "Damage:    NO "}},
       {{S1_EFFECT, 0x80, true}}},
      {"damage flipped twice",
       data + " Down*9 Enter",
       "Enter",
       "Esc Esc",
       {{DATA_ROW + 10, 11, "Damage:    YES"}},
       {}},

      // The animation form.
      {"sound one entry on",
       animation + " Enter",
       "Down Enter",
       "Esc Esc",
       {{ANIMATION_ROW + 1, 11, "Sound:    Effect 033"}},
       {{S1_SOUND, 33}}},
      {"palette one entry on",
       animation + " Down Enter",
       "Down Enter",
       "Esc Esc",
       {{ANIMATION_ROW + 2, 11, "Palette:  Palette 136"}},
       {{S1_PALETTE, 136}}},
      {"palette then Esc",
       animation + " Down Enter",
       "Down Esc",
       "Esc Esc",
       {{ANIMATION_ROW + 2, 11, "Palette:  Palette 135"}},
       {}},
      {"sprites typed",
       animation + " Down*2 Enter",
       "Home \"9\" Enter",
       "Esc Esc",
       {{ANIMATION_ROW + 3, 11, "Sprites:  9  "}},
       {{S1_SPRITES, 9}}},
      {"sequence one entry on",
       animation + " Down*3 Enter",
       "Down Enter",
       "Esc Esc",
       {{ANIMATION_ROW + 4, 11, "Sequence: Sequence 153"}},
       {{S1_SEQUENCE, 153}}},
      {"sequence then Esc",
       animation + " Down*3 Enter",
       "Down Esc",
       "Esc Esc",
       {{ANIMATION_ROW + 4, 11, "Sequence: Sequence 152"}},
       {}},
      {"effect animation one entry back",
       animation + " Down*4 Enter",
       "Up Enter",
       "Esc Esc",
       {{ANIMATION_ROW + 5, 11, "Effect:   Effect 248"}},
       {{S1_EFFECT_ANIMATION, 248}}},
      {"effect animation reaches 255",
       animation + " Down*4 Enter",
       "End Enter",
       "Esc Esc",
       {{ANIMATION_ROW + 5, 11, "Effect:   Effect 255"}},
       {{S1_EFFECT_ANIMATION, 255}}},

      // The element/status grid: spells keep grids 1 to 123.
      {"grid number up",
       OPEN_GRID,
       "Up Enter",
       "Esc",
       {{23, 11, "Index: 118"}},
       {{S1_ELEMENTS, 0x80 + 118}}},
      {"grid number stops at 123",
       OPEN_GRID,
       "Up*10 Enter",
       "Esc",
       {{23, 11, "Index: 123"}},
       {{S1_ELEMENTS, 0x80 + 123}}},
      {"grid number up, Esc", OPEN_GRID, "Up Esc", "Esc", {{23, 11, "Index: 117"}}, {}},

      {"leaving the menu with Esc", "Enter", "Esc", "Esc", {{1, 11, "Name: Sp1   "}}, {}},
  };
}

TEST(SpellsEditor, EachFieldShowsItsValueAndSavesOnlyItsBytes) {
  expectFieldCases(editSpells, fieldCases());
}

// Spell 101 lies above the boundary: its name has eight letters.
TEST(SpellsEditor, RenameAboveTheBoundaryHasEightLetters) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {{"Firebolt", "Firebolt"}, {"Ice", "Ice     "}, {"Firebolts", "Firebolt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    GameData gd;
    loadSample(gd);
    const std::string before = gd.romImage;
    EditorRun run = runSpells(
        gd, std::string("Down*100 Enter Enter Backspace*8 \"") + c.typed + "\" Enter", "Esc");
    const std::string stored = toGameText(gd, c.stored);
    EXPECT_EQ(gd.spellTable[101].name, stored);
    EXPECT_EQ(cellsAt(run.screen, 1, 11, 14), std::string("Name: ") + c.stored);
    EXPECT_EQ(run.changes, expectedChanges(before, nameBytes(S101_NAME, stored)));
  }
}

// Every byte of spell n but its name.
std::vector<size_t> spellBytes(uint32_t n) {
  std::vector<size_t> at;
  for (size_t i = 0; i < 6; ++i) at.push_back(0x799A0 + 6 * n + i);
  for (size_t i = 0; i < 4; ++i) at.push_back(0x7A24C + 4 * n + i);
  at.push_back(0x7A54F + n);
  return at;
}

// The bytes a save changes when spells a and b are exchanged, with the
// names each place then holds.
std::map<size_t, uint8_t> swappedSpellBytes(const std::string& before, uint32_t a, uint32_t b,
                                            std::vector<ByteChange> names) {
  std::map<size_t, uint8_t> expected = expectedChanges(before, names);
  const std::vector<size_t> at = spellBytes(a);
  const std::vector<size_t> bt = spellBytes(b);
  for (size_t i = 0; i < at.size(); ++i) {
    if (before[at[i]] != before[bt[i]]) {
      expected[at[i]] = static_cast<uint8_t>(before[bt[i]]);
      expected[bt[i]] = static_cast<uint8_t>(before[at[i]]);
    }
  }
  return expected;
}

TEST(SpellsEditor, SwapWithinTheSixLetterNames) {
  GameData gd;
  loadSample(gd);
  SpellRecord one = gd.spellTable[1];
  SpellRecord three = gd.spellTable[3];
  const std::string before = gd.romImage;
  EditorRun run = runSpells(gd, "Shift+Enter Down*2 Enter", "Esc");
  EXPECT_EQ(gd.spellTable[1], three);
  EXPECT_EQ(gd.spellTable[3], one);
  EXPECT_EQ(cellsAt(run.screen, 1, 1, 6), "Sp3   ");
  EXPECT_EQ(cellsAt(run.screen, 3, 1, 6), "Sp1   ");
  // The pointer stays on place 3, which now holds the former spell 1.
  EXPECT_EQ(cellsAt(run.screen, 1, 11, 12), "Name: Sp1   ");
  std::vector<ByteChange> names = nameBytes(S1_NAME, three.name);
  for (const ByteChange& c : nameBytes(S1_NAME + 12, one.name)) names.push_back(c);
  EXPECT_EQ(run.changes, swappedSpellBytes(before, 1, 3, names));
}

// Spells 100 and 101 sit either side of the boundary: each name is fitted
// to its new place, the six-letter one padded with game spaces to eight,
// the eight-letter one cut to six.
TEST(SpellsEditor, SwapAcrossTheBoundaryFitsBothNames) {
  GameData gd;
  loadSample(gd);
  SpellRecord hundred = gd.spellTable[100];
  SpellRecord next = gd.spellTable[101];
  const std::string before = gd.romImage;
  EditorRun run = runSpells(gd, "Down*99 Shift+Enter Down Enter", "Esc");
  const std::string shortName = toGameText(gd, "Spell1");
  const std::string longName = toGameText(gd, "Sp100   ");
  EXPECT_EQ(gd.spellTable[100].name, shortName);
  EXPECT_EQ(gd.spellTable[101].name, longName);
  next.name = shortName;
  hundred.name = longName;
  EXPECT_EQ(gd.spellTable[100], next);
  EXPECT_EQ(gd.spellTable[101], hundred);
  EXPECT_EQ(cellsAt(run.screen, 1, 11, 14), "Name: Sp100   ");
  std::vector<ByteChange> names = nameBytes(S100_NAME, shortName);
  for (const ByteChange& c : nameBytes(S101_NAME, longName)) names.push_back(c);
  EXPECT_EQ(run.changes, swappedSpellBytes(before, 100, 101, names));

  // A reload reads what the editor holds.
  GameData reloaded;
  reloaded.romImage = gd.romImage;
  reloaded.startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(reloaded);
  EXPECT_EQ(reloaded.spellTable[100], gd.spellTable[100]);
  EXPECT_EQ(reloaded.spellTable[101], gd.spellTable[101]);
}

TEST(SpellsEditor, EnterOnTheMarkedSpellClearsTheMarkOnly) {
  GameData gd;
  loadSample(gd);
  const auto spells = gd.spellTable;
  // Had the Enter opened the menu, the Esc would close it and the editor
  // would want one more key.
  EditorRun run = runSpells(gd, "Down Shift+Enter Enter", "Esc");
  EXPECT_EQ(gd.spellTable, spells);
  EXPECT_TRUE(run.changes.empty());
}

TEST(SpellsEditor, MovingThePointerShowsTheSpellUnderIt) {
  GameData gd;
  loadSample(gd);
  EditorRun run = runSpells(gd, "Down", "Esc");
  expectCells(run.screen, run.colours,
              {{1, 11, "Name: Sp2   "},
               {DATA_ROW + 3, 11, "Power:     182"},
               {ANIMATION_ROW + 2, 11, "Palette:  Palette 189"},
               {23, 11, "Index:  11"}});
  EXPECT_TRUE(run.changes.empty());
}

// ------------------------------------------- values the fields cannot take

// Spell 82 stores palette 255: entry 256, the last of its label list.
TEST(SpellsEditor, Palette255IsTheLastLabelEntry) {
  struct Case {
    const char* value;
    const char* shown;
    uint8_t stored;
  };
  const Case cases[] = {{"Esc", "Palette 255", 255},
                        {"Down Enter", "Palette 255", 255},
                        {"Up Enter", "Palette 254", 254}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameData gd;
    loadSample(gd);
    const std::string before = gd.romImage;
    EditorRun run = runSpells(
        gd, std::string("Down*81 ") + OPEN_ANIMATION + " Down Enter " + c.value, "Esc Esc");
    EXPECT_EQ(cellsAt(run.screen, ANIMATION_ROW + 2, 11, 21), std::string("Palette:  ") + c.shown);
    EXPECT_EQ(gd.spellTable[82].palette, c.stored);
    EXPECT_EQ(run.changes, expectedChanges(before, {{0x7A24C + 4 * 82, c.stored}}));
  }
}

// Spell 2 stores sound 164, past the 127 sound labels: the picker starts on
// the last label; Esc keeps the stored sound and Enter takes the label.
TEST(SpellsEditor, SoundPastTheLabels) {
  struct Case {
    const char* value;
    uint8_t stored;
  };
  const Case cases[] = {{"Esc", 164}, {"Enter", 126}, {"Up Enter", 125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameData gd;
    loadSample(gd);
    const std::string before = gd.romImage;
    // The screen is read at the first key of the value, while the picker runs.
    EditorRun run = runSpells(gd, std::string("Down ") + OPEN_ANIMATION + " Enter",
                              std::string(c.value) + " Esc Esc");
    EXPECT_EQ(cellsAt(run.screen, ANIMATION_ROW + 1, 21, 10), "Effect 126");
    EXPECT_EQ(gd.spellTable[2].sound, c.stored);
    EXPECT_EQ(run.changes, expectedChanges(before, {{0x7A54F + 2, c.stored}}));
  }
}

// A stored MP cost of 100 to 127 (the bits hold it) starts the field at 99;
// Esc keeps it, and only Enter replaces it.
TEST(SpellsEditor, MpCostAboveTheFieldsRange) {
  struct Case {
    const char* value;
    uint8_t stored;
  };
  const Case cases[] = {{"Esc", 110}, {"Enter", 99}, {"Down Enter", 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    GameData gd;
    loadSample(gd);
    gd.spellTable[1].mpCost = 110;
    encodeTables(gd);
    const std::string before = gd.romImage;
    EditorRun run = runSpells(gd, std::string(OPEN_DATA) + " Down*5 Enter " + c.value, "Esc Esc");
    EXPECT_EQ(gd.spellTable[1].mpCost, c.stored);
    // Reflects is clear in spell 1: bit 7 stands.
    EXPECT_EQ(run.changes, expectedChanges(before, {{S1_MP_COST, 0x80u + c.stored}}));
  }
}

// A label file may name more effects and targets than their bits hold: the
// choosers still stop at effect 127 and target 7, so that no value spills
// into the flag or field beside it.
TEST(SpellsEditor, ChoosersStopAtWhatTheBitsHold) {
  struct Case {
    const char* name;
    const char* line;
    size_t offset;
    unsigned stored;
  };
  const Case cases[] = {{"effect", "", S1_EFFECT, 127},
                        {"target", "Down ", S1_DELAY_TARGET, 7 * 32 + 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    listSet(gd.spellEffectLabels, 200, toGameText(gd, "Extra"));
    listSet(gd.targetLabels, 12, toGameText(gd, "Extra"));
    const std::string before = gd.romImage;
    EditorRun run =
        runSpells(gd, std::string(OPEN_DATA) + " " + c.line + "Enter End Enter", "Esc Esc");
    EXPECT_EQ(run.changes, expectedChanges(before, {{c.offset, c.stored}}));
  }
}

// ------------------------------------------------ the road through the program

TEST(SpellsEditor, RoadsThroughTheProgramReachTheFile) {
  expectRoadEdits(3, {
                         // Spell 1, "Information", "Power:" set to 77: one byte, 0xF8 before.
                         {"power of spell 1",
                          "Enter Down Enter Down*2 Enter Home \"77\" Enter",
                          "Esc",
                          {{DATA_ROW + 3, 11, "Power:     77 "}},
                          {{0x799A7, 0x4D}}},
                         {"power typed, Esc",
                          "Enter Down Enter Down*2 Enter Home \"77\" Esc",
                          "Esc",
                          {{DATA_ROW + 3, 11, "Power:     248"}},
                          {}},
                         {"rename shows in the list and the box",
                          "Enter Enter Backspace*6 \"Fire\" Enter",
                          "",
                          {{1, 1, "Fire  "}, {1, 11, "Name: Fire  "}},
                          nameBytes(S1_NAME, "\x47\x64\x6D\x60\xFF\xFF")},
                         {"sound, Esc",
                          "Down Enter Down*2 Enter Enter Esc",
                          "Esc",
                          {{ANIMATION_ROW + 1, 11, "Sound:              "}},
                          {}},
                     });
}

// The swap across the boundary saves what the in-process swap saves.
TEST(SpellsEditor, SwapAcrossTheBoundaryThroughTheProgram) {
  const std::string rom = buildSampleRom(false);
  const RoadResult road = runRoad(rom, keysToEditor(3) + "Down*99 Shift+Enter Down Enter", "Esc");
  EXPECT_EQ(cellsAt(road.screen, 1, 11, 14), "Name: Sp100   ");
  GameData gd;
  loadSample(gd);
  swapSpells(gd, 100, 101);
  encodeTables(gd);
  EXPECT_FALSE(road.changes.empty());
  EXPECT_EQ(road.changes, changedBytes(rom, gd.romImage));
}

}  // namespace
