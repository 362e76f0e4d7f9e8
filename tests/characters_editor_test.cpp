// The characters editor through the whole program: keys from the start,
// the screen while the program waits, and the bytes a save then changed in
// the file, on the sample ROM and on copies of it prepared for one case.
#include "editors/items/characters_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editors/items/actors_editor.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

// Key scripts drive the character editing screens, and each expectation pairs text on the waiting
// screen with the exact bytes that saving changes. Plain cases go through runCases with an image
// from sample() or preparedSample(), so one case's edit never reaches the next. The reload and
// shared-table tests go further: they decode the saved image, compare records, then encode again
// and require identical bytes. Addresses come from the constants below, which tie together three
// places that must agree: a character's 32-byte starting data, an actor's load byte and pointer
// word, and the level-up table that pointer reaches.
constexpr int CHARACTERS_ITEM = 11;

// Character c's starting data.
constexpr size_t startOf(unsigned c) {
  // Characters count from 1, so character 1 lies at 0x7AB00 and character 13 at 0x7AC80; the base
  // itself belongs to no character used here.
  return 0x7AAE0 + 32 * c;
}
// Byte 0 packs two fields: handedness in bits 6-7 and the initial actor in bits 0-4, so 0x41 is
// Left with actor 1. Job follows at +1 and level at +2.
constexpr size_t C1 = startOf(1);
constexpr size_t C13 = startOf(13);
// Bit 7 set means loading is off and the low bits hold a character number counted from 0. So 0x83
// is off with index 3, while 0x00 is on and loads from character 1.
constexpr size_t ACTOR_LOADS = 0x6899;  // + actor
// Each word is little-endian and biased by the starting level: a level's entry is at 0x701FB +
// word + 5 x level. Raising or lowering a starting level therefore changes the word even where the
// table's first byte stays put.
constexpr size_t POINTERS = 0x7B700;    // + 2 (actor - 1)
// Character 1 starts at level 1 and its table is the first one.
constexpr size_t C1_TABLE = 0x7B728;
// Valid for levels 1 to 69, the ones with a five-byte row. Level 10 gives 0x7B728 + 45 = 0x7B755.
constexpr size_t c1Level(unsigned level) {
  return C1_TABLE + 5 * (level - 1);
}
// Eight single bytes follow the 69 rows, so a table that starts at level 1 takes 345 + 8 = 353
// bytes.
constexpr size_t C1_AFTER_SEVENTY = C1_TABLE + 5 * 69;

// The first Enter opens the menu of the character under the pointer and the second takes its first
// line. The two scripts below step down to the second and third lines.
const char* const OPEN_STARTING = "Enter Enter";
const char* const OPEN_LEVELS = "Enter Down Enter";
const char* const OPEN_AFTER_SEVENTY = "Enter Down*2 Enter";

// The casts matter where char is signed: a byte such as 0xB5 would otherwise extend its sign and
// spoil the upper bits of the word.
unsigned wordAt(const std::string& rom, size_t offset) {
  return static_cast<uint8_t>(rom[offset]) | static_cast<uint8_t>(rom[offset + 1]) << 8;
}

// Low byte first, the reverse of wordAt. The high byte is not masked, so the word must fit in 16
// bits.
std::vector<ByteChange> wordBytes(size_t offset, unsigned word) {
  return {{offset, word & 0xFF}, {offset + 1, word >> 8}};
}

// Each case is a name, the keys up to the moment the screen is compared, the keys that leave
// again, the expected screen texts and the expected byte changes. An empty last list demands that
// the save changes nothing.
void runCases(const std::string& rom, const std::vector<RoadEdit>& cases) {
  expectRoadEdits(rom, CHARACTERS_ITEM, cases);
}

// The image is built at the first call and kept for the whole run, so references to it stay valid.
// It is const because the tests share it; a test that needs other contents makes its own copy or a
// prepared image.
const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

// --------------------------------------------------------------- the screen

TEST(CharactersEditor, ShowsTheCharacterUnderThePointer) {
  // Level rows start at screen row 19, so level 10 is on row 28 and level 40, the last of the
  // window, on row 58. After-70 entries stand two abreast, five columns apart: entry 1 at column
  // 66, entry 2 at column 71, each with its amount seven rows below its STR.
  runCases(sample(), {
                         {"character 1",
                          "",
                          "",
                          {{1, 0, ">Character 01"},
                           {1, 15, "Initial Actor: Actor 01"},
                           {2, 15, "Handedness:    Left   "},
                           {3, 15, "Job:           Paladn "},
                           {4, 15, "Level:         1 "},
                           {5, 15, "Max HP:        831 "},
                           {6, 15, "Max MP:        77 "},
                           {7, 15, "STR:           20"},
                           {11, 15, "WIL:           48"},
                           {12, 15, "Experience:    123457"},
                           {13, 15, "TNL:           98718"},
                           {16, 15, "Lv  Stat Bonuses                 MHP  MMP  TNL"},
                           {19, 15, "01: STR            WIS        4   18    2    1098"},
                           {28, 15, "10: STR            WIS       -1   81   11   10701"},
                           {58, 15, "40: STR            WIS        1   35    9  156201"},
                           {16, 66, "After 70"},
                           // Entry 1 holds VIT, entry 2 STR and WIS: the
                           // clear stats are drawn black.
                           {19, 66, "STR", "kkk"},
                           {21, 66, "VIT", "www"},
                           {19, 71, "STR", "www"},
                           {20, 71, "AGI", "kkk"},
                           {26, 66, "  2"},
                           {26, 71, "  3"}},
                          {}},
                         // Character 3 starts at level 10: the levels below
                         // hold nothing.
                         {"character 3",
                          "Down*2",
                          "",
                          {{3, 0, ">Character 03"},
                           {1, 15, "Initial Actor: Actor 03"},
                           {2, 15, "Handedness:    Both   "},
                           {4, 15, "Level:         10"},
                           {19, 15, "01:                           0    0    0       0"}},
                          {}},
                         {"character 13 above level 70",
                          "Down*12",
                          "",
                          {{1, 15, "Initial Actor: Actor 19"},
                           {4, 15, "Level:         99"},
                           {58, 15, "40:                           0    0    0       0"}},
                          {}},
                     });
}

// ------------------------------------------------------------ starting data

TEST(CharactersEditor, StartingRowsAndTheirLimits) {
  // The cases append Down*n to reach row n + 1 of the pane, so the counts depend on the order of
  // the rows on screen.
  const std::string s = OPEN_STARTING;
  // Typed digits are appended to the value already there, then held to the limit: STR 20 followed
  // by 5 reads 205 and becomes 99. That is why cases that want an exact number press Home first.
  // Max HP and max MP are each saved as two equal words, so 9999 (0x270F) writes 0F 27 twice. Job
  // is stored counting from 0, so job 7 is saved as 6.
  runCases(
      sample(),
      {
          {"handedness Neither",
           s + " Down Enter Home Enter",
           "Esc",
           {{2, 15, "Handedness:    Neither"}},
           {{C1, 0x01}}},
          {"handedness Right",
           s + " Down Enter Down Enter",
           "Esc",
           {{2, 15, "Handedness:    Right  "}},
           {{C1, 0x81}}},
          {"handedness Both",
           s + " Down Enter End Enter",
           "Esc",
           {{2, 15, "Handedness:    Both   "}},
           {{C1, 0xC1}}},
          {"handedness Esc",
           s + " Down Enter Home Esc",
           "Esc",
           {{2, 15, "Handedness:    Left   "}},
           {}},
          {"job 7",
           s + " Down*2 Enter Down Enter",
           "Esc",
           {{3, 15, "Job:           Summon "}},
           {{C1 + 1, 6}}},
          {"job 16",
           s + " Down*2 Enter End Enter",
           "Esc",
           {{3, 15, "Job:           Extra 2"}},
           {{C1 + 1, 15}}},
          {"job Esc", s + " Down*2 Enter Home Esc", "Esc", {{3, 15, "Job:           Paladn "}}, {}},
          // The field shows its limit while it runs; Esc keeps the level.
          {"level stops at 99", s + " Down*3 Enter \"150\"", "Esc Esc", {{4, 30, "99"}}, {}},
          {"level starts at 1", s + " Down*3 Enter Home", "Esc Esc", {{4, 30, " 1"}}, {}},
          {"max HP stops at 9999",
           s + " Down*4 Enter Home \"12345\" Enter",
           "Esc",
           {{5, 15, "Max HP:        9999"}},
           {{C1 + 7, 0x0F}, {C1 + 8, 0x27}, {C1 + 9, 0x0F}, {C1 + 10, 0x27}}},
          {"max HP Esc", s + " Down*4 Enter Home Esc", "Esc", {{5, 15, "Max HP:        831 "}}, {}},
          {"max MP stops at 999",
           s + " Down*5 Enter End Enter",
           "Esc",
           {{6, 15, "Max MP:        999"}},
           {{C1 + 11, 0xE7}, {C1 + 12, 0x03}, {C1 + 13, 0xE7}, {C1 + 14, 0x03}}},
          {"STR stops at 99",
           s + " Down*6 Enter \"5\" Enter",
           "Esc",
           {{7, 15, "STR:           99"}},
           {{C1 + 15, 99}}},
          {"AGI down to 0",
           s + " Down*7 Enter Home Enter",
           "Esc",
           {{8, 15, "AGI:           0 "}},
           {{C1 + 16, 0}}},
          {"VIT typed",
           s + " Down*8 Enter Home \"5\" Enter",
           "Esc",
           {{9, 15, "VIT:           5 "}},
           {{C1 + 17, 5}}},
          {"WIS stepped",
           s + " Down*9 Enter Up Up Enter",
           "Esc",
           {{10, 15, "WIS:           43"}},
           {{C1 + 18, 43}}},
          {"WIL Esc", s + " Down*10 Enter Home Esc", "Esc", {{11, 15, "WIL:           48"}}, {}},
          {"experience stops at 16777215",
           s + " Down*11 Enter End Enter",
           "Esc",
           {{12, 15, "Experience:    16777215"}},
           {{C1 + 23, 0xFF}, {C1 + 24, 0xFF}, {C1 + 25, 0xFF}}},
          {"TNL typed",
           s + " Down*12 Enter Home \"5\" Enter",
           "Esc",
           {{13, 15, "TNL:           5       "}},
           {{C1 + 29, 5}, {C1 + 30, 0}, {C1 + 31, 0}}},
      });
}

// The initial actor: another actor loads from the character and takes its
// level-up table (character 1's, the first, at 0x7B728 from level 1).
const unsigned C1_POINTER = 0x7B728 - 5 - 0x701FB;

// A new initial actor touches three places: the character's byte 0, the actor's load byte and the
// actor's pointer. Byte 0 goes from 0x41 to 0x44, which keeps Left in the top bits. Actor 1's own
// pointer is not among the changes, so both actors then reach the same table.
TEST(CharactersEditor, InitialActorAndItsLoadSource) {
  const std::string s = OPEN_STARTING;
  // For the refused actor the box is still up when the screen is compared, so its leaving keys
  // begin with Space to close it. The last case closes it first, to see that the pane still shows
  // actor 1.
  runCases(sample(), {
                         // Actor 4 loaded from shadow slot 4 and shared character 2's
                         // table.
                         {"actor 4",
                          s + " Enter Down*3 Enter",
                          "Esc",
                          {{1, 15, "Initial Actor: Actor 04"}},
                          {{C1, 0x44},
                           {ACTOR_LOADS + 4, 0x00},
                           {POINTERS + 6, C1_POINTER & 0xFF},
                           {POINTERS + 7, C1_POINTER >> 8}}},
                         {"Esc keeps actor 1",
                          s + " Enter Down*3 Esc",
                          "Esc",
                          {{1, 15, "Initial Actor: Actor 01"}},
                          {}},
                         {"actor 2 is character 2's",
                          s + " Enter Down Enter",
                          "Space Esc",
                          {{2, 21, "Actor is another character's initial actor!"}},
                          {}},
                         {"after the refusal",
                          s + " Enter Down Enter Space",
                          "Esc",
                          {{1, 15, "Initial Actor: Actor 01"}},
                          {}},
                     });
}

// After a save that gave character c a new initial actor a, loading the
// file finds c's table through a, which uses it, as does the old initial
// actor; a second save changes nothing. Through either editor.
TEST(CharactersEditor, ReloadAfterTheInitialActorChanged) {
  // One case describes the same kind of change made from either side: a character choosing an
  // actor, or an actor choosing the character it loads from.
  struct Case {
    const char* name;
    std::string keys;  // from the program's start to the editor's list
    unsigned character;
    unsigned actor;
    unsigned oldActor;
  };
  // In both cases actor 4 is the new initial actor. The second script starts from the actors list
  // and uses Home Down*2 to choose character 3.
  const Case cases[] = {
      {"characters editor",
       keysToEditor(CHARACTERS_ITEM) + OPEN_STARTING + " Enter Down*3 Enter Esc", 1, 4, 1},
      {"actors editor", keysToEditor(13) + "Down*3 Enter Down*2 Enter Enter Home Down*2 Enter Esc",
       3, 4, 3},
  };
  // The unedited sample is decoded once and serves as the reference for tables and for the
  // characters that must not change.
  const std::string& rom = sample();
  GameData before;
  loadSample(before);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const RoadResult road = runRoad(rom, k.keys, "Esc");
    // The run reports only the bytes that differ, so the saved file is rebuilt by laying them over
    // the original image.
    std::string saved = rom;
    for (const auto& [offset, value] : road.changes) saved[offset] = static_cast<char>(value);

    GameData gd;
    gd.romImage = saved;
    gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
    decodeTables(gd);
    // The tables must equal those from before the edit. A reload that followed the wrong pointer
    // would still find the new initial actor but give the character another table.
    const CharacterRecord& character = gd.characterTable[k.character];
    EXPECT_EQ(character.initialActor, k.actor);
    EXPECT_EQ(character.levelUps, before.characterTable[k.character].levelUps);
    EXPECT_EQ(character.afterSeventy, before.characterTable[k.character].afterSeventy);
    EXPECT_EQ(gd.actorTable[k.actor].progressionSlot, k.character);
    EXPECT_EQ(gd.actorTable[k.actor].loadEnabled, 255);
    // The load index counts characters from 0 while progressionSlot counts from 1, so character 3
    // is index 2 and slot 3.
    EXPECT_EQ(gd.actorTable[k.actor].loadIndex, k.character - 1);
    // The old initial actor's pointer was left alone, so it must still resolve to this character's
    // table and not to a slot of its own.
    EXPECT_EQ(gd.actorTable[k.oldActor].progressionSlot, k.character);
    // Actor 4 used character 2's table before the first case, so taking it away must leave
    // character 2's record whole.
    for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
      if (c == k.character) continue;
      EXPECT_EQ(gd.characterTable[c], before.characterTable[c]) << c;
    }
    // Saving what was just loaded must give back the same image byte for byte; a difference would
    // mean that decoding and encoding disagree about who owns a table.
    encodeTables(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    EXPECT_EQ(gd.romImage, saved);
  }
}

// Leaving the starting data makes the initial actor load from the
// character, whether anything changed or not.
TEST(CharactersEditor, LeavingTheStartingDataRewritesTheLoadSource) {
  // The prepared actor 1 has loading off and points at index 3, so the rewrite is visible in both
  // parts of its byte.
  const std::string rom = preparedSample([](GameData& gd) {
    gd.actorTable[1].loadEnabled = 0;
    gd.actorTable[1].loadIndex = 3;
  });
  // Checks the starting point first: if the preparation stored anything else, the expected change
  // to 0x00 would prove little.
  ASSERT_EQ(static_cast<uint8_t>(rom[ACTOR_LOADS + 1]), 0x83);
  // Only Esc is pressed inside the pane, yet the byte goes from 0x83 to 0x00: loading on, from
  // character 1.
  runCases(rom, {{"unchanged", OPEN_STARTING, "Esc", {}, {{ACTOR_LOADS + 1, 0x00}}}});
}

// An initial-actor byte that names no actor shows nothing; Esc keeps it,
// and leaving writes no actor.
TEST(CharactersEditor, InitialActorThatNamesNoActor) {
  // 25 fits the five-bit field, so it survives the save, although no actor has that number.
  const std::string rom =
      preparedSample([](GameData& gd) { gd.characterTable[2].initialActor = 25; });
  // The top three bits of this byte are carried over in the last case below, so choosing an actor
  // may not disturb the handedness kept beside it.
  const size_t c2 = startOf(2);
  ASSERT_EQ(static_cast<uint8_t>(rom[c2]) & 31, 25);
  // Actor 20's pointer, at +38, must become a copy of actor 2's, at +2, which is the word that
  // leads to character 2's table. The expected bytes are read from the prepared image, so they
  // follow the sample's layout.
  runCases(rom, {
                    {"shown empty", "Down", "", {{1, 15, "Initial Actor:         "}}, {}},
                    {"Esc keeps it", "Down Enter Enter Enter Esc", "Esc", {}, {}},
                    // The chooser opens at actor 20, which loads from
                    // character 2 from then on.
                    {"Enter takes actor 20",
                     "Down Enter Enter Enter Enter",
                     "Esc",
                     {{1, 15, "Initial Actor: Actor 20"}},
                     {{c2, (static_cast<uint8_t>(rom[c2]) & 0xE0u) | 20u},
                      {ACTOR_LOADS + 20, 0x01},
                      wordBytes(POINTERS + 38, wordAt(rom, POINTERS + 2))[0],
                      wordBytes(POINTERS + 38, wordAt(rom, POINTERS + 2))[1]}},
                });
}

// Character 13 starts at 99, past the last level: its table is the eight
// after-70 bytes, found through actor 19's pointer.
TEST(CharactersEditor, StartingLevelMovesTheTable) {
  const std::string& rom = sample();
  // Actor 19 is the 19th pointer, hence 2 x 18 = 36.
  const unsigned word = wordAt(rom, POINTERS + 36);
  // With the level at 99 there are no rows, so this address is both the start of the table and the
  // first after-70 byte.
  const size_t table = 0x701FB + word + 5 * 99;
  // The table's first byte stays where it is while the level drops by 30, so the word has to grow
  // by 5 x 30 = 150 to keep pointing there.
  std::vector<ByteChange> lowered = {{C13 + 2, 69}};
  for (ByteChange b : wordBytes(POINTERS + 36, word + 5 * 99 - 5 * 69)) lowered.push_back(b);
  // Level 69, edited below the starting level, goes in front of the
  // after-70 bytes.
  const uint8_t entry69[5] = {0, 77, 0, 0, 0};
  // One row is inserted at the old start and the eight after-70 bytes move up by five. They are
  // read from the original image, since the save overwrites their old place.
  for (size_t i = 0; i < 5; ++i) lowered.push_back({table + i, entry69[i]});
  for (size_t i = 0; i < 8; ++i) lowered.push_back({table + 5 + i, uint8_t(rom[table + i])});

  // Level 70 has no five-byte row either, so the table's contents and place stay the same. Only
  // the level byte and the pointer change, the latter by 5 x 29 = 145.
  std::vector<ByteChange> seventy = {{C13 + 2, 70}};
  for (ByteChange b : wordBytes(POINTERS + 36, word + 5 * 99 - 5 * 70)) seventy.push_back(b);
  // PgDn takes 10 off the level: three of them lead from 99 to 69, and Up then gives 70. In the
  // level 69 case the row is edited before the level is lowered, which shows that the editor holds
  // rows below the starting level in memory although a save leaves them out.
  runCases(rom, {
                    {"level 70",
                     "Down*12 Enter Enter Down*3 Enter PgDn*3 Up Enter",
                     "Esc",
                     {{4, 15, "Level:         70"}},
                     seventy},
                    {"level 69 is saved once the level is lowered",
                     "Down*12 Enter Down Enter End Enter Esc Esc Home \"77\" Enter Esc Esc Esc "
                     "Enter Up Enter Down*3 Enter PgDn*3 Enter",
                     "Esc",
                     {{4, 15, "Level:         69"},
                      {58, 15, "69:                           0   77    0       0"}},
                     lowered},
                    {"a level below the start alone is not saved",
                     "Down*12 Enter Down Enter End Enter Esc Esc Home \"77\" Enter Esc Esc",
                     "Esc",
                     {{58, 15, "69:                           0   77    0       0"}},
                     {}},
                });
}

// The tables of all characters share 0x7B728 to 0x7C8FF. With characters 1
// to 12 at level 1 (12 x 353 bytes), character 13 can go down to level 6
// (328 bytes) but not to 5 (333).
TEST(CharactersEditor, LevelThatOverflowsTheTablesIsRefused) {
  // Level 1 gives twelve characters the longest table, 353 bytes each, so character 13's share of
  // the space is known exactly.
  const std::string rom = preparedSample([](GameData& gd) {
    for (unsigned c = 1; c <= 12; ++c) gd.characterTable[c].level = 1;
  });
  GameData gd;
  gd.romImage = rom;
  gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(gd);
  // The capacity is 4568 bytes and twelve tables take 4236, which leaves 332. Level 6 needs 64
  // rows and eight bytes, 328, so 4 remain; level 5 needs 333 and is one byte too long. Both sides
  // of the limit are pinned before the keys rely on it.
  ASSERT_EQ(levelUpDataSizeAt(gd, 13, 6), LEVEL_UP_DATA_CAPACITY - 4);
  ASSERT_GT(levelUpDataSizeAt(gd, 13, 5), LEVEL_UP_DATA_CAPACITY);

  const unsigned word = wordAt(rom, POINTERS + 36);
  const size_t table = 0x701FB + word + 5 * 99;
  // Levels 6 to 69 hold nothing for this character, so 64 zero rows, 320 bytes, open up in front
  // of the after-70 bytes. The pointer word grows by 5 x 93 = 465 because the table's start stays
  // in place.
  std::vector<ByteChange> six = {{C13 + 2, 6}};
  for (ByteChange b : wordBytes(POINTERS + 36, word + 5 * 99 - 5 * 6)) six.push_back(b);
  for (size_t i = 0; i < 5 * 64; ++i) six.push_back({table + i, 0});
  for (size_t i = 0; i < 8; ++i) six.push_back({table + 5 * 64 + i, uint8_t(rom[table + i])});

  // From 99, Backspace leaves 9.
  const std::string open = "Down*12 Enter Enter Down*3 Enter Backspace ";
  // Down lowers the number by one, so four presses from 9 give 5 and three give 6. The second case
  // closes the box and finds 99 again: a refused level is dropped, not held at the nearest one
  // that fits.
  runCases(
      rom,
      {
          {"level 5", open + "Down*4 Enter", "Space Esc", {{2, 21, "Level up data overflow!"}}, {}},
          {"level 5, then the pane",
           open + "Down*4 Enter Space",
           "Esc",
           {{4, 15, "Level:         99"}},
           {}},
          {"level 6", open + "Down*3 Enter", "Esc", {{4, 15, "Level:         6 "}}, six},
      });
}

// ---------------------------------------------------------------- level ups

// Level 50 of character 1 lies below the window's first 40 rows: the list
// scrolls, and its row is drawn on screen row 58. Sample bytes: VIT, amount
// 7 (-1), HP 105, MP 19, TNL 243501 (0x3B72D).
TEST(CharactersEditor, TheFiveLevelStepsOnAScrolledRow) {
  // Opening a row runs five steps in order: stats, amount, HP, MP, TNL. Enter or Esc in a number
  // field moves on to the next step, and Esc there drops that field's edit alone. The stats step
  // is different: Enter flips the stat under the cursor and Esc goes on with the flips kept.
  const std::string open = std::string(OPEN_LEVELS) + " Down*49 Enter ";
  const size_t e = c1Level(50);
  // The expected bytes below depend on these two. 0x27 is VIT (0x20) with amount code 7, shown as
  // -1. 0x73 holds MP 19 in its low five bits and the top three bits of TNL, 3, above them.
  ASSERT_EQ(static_cast<uint8_t>(sample()[e]), 0x27);
  ASSERT_EQ(static_cast<uint8_t>(sample()[e + 2]), 0x73);
  auto row = [](const char* text) { return ScreenText{58, 15, text}; };
  // MP and TNL share a byte, so each must keep the other's bits. MP 31 turns 0x73 into 0x7F,
  // leaving the 3 on top, and TNL 524287 turns it into 0xF3, leaving MP 19. A change marked true
  // lists the bits that flip: clearing VIT flips 0x20, while amount 0 writes the whole byte as
  // 0x20.
  runCases(sample(), {
                         {"all Esc",
                          open + "Esc*5",
                          "Esc",
                          {row("50:           VIT            -1  105   19  243501")},
                          {}},
                         {"STR set",
                          open + "Enter Esc Esc*4",
                          "Esc",
                          {row("50: STR       VIT            -1  105   19  243501")},
                          {{e, 0x80, true}}},
                         {"VIT cleared",
                          open + "Right Right Enter Esc Esc*4",
                          "Esc",
                          {row("50:                          -1  105   19  243501")},
                          {{e, 0x20, true}}},
                         {"amount 0",
                          open + "Esc Home Enter Esc*3",
                          "Esc",
                          {row("50:           VIT             0  105   19  243501")},
                          {{e, 0x20}}},
                         {"amount Esc",
                          open + "Esc Home Esc Esc*3",
                          "Esc",
                          {row("50:           VIT            -1  105   19  243501")},
                          {}},
                         {"HP typed",
                          open + "Esc Esc Home \"99\" Enter Esc Esc",
                          "Esc",
                          {row("50:           VIT            -1   99   19  243501")},
                          {{e + 1, 99}}},
                         {"HP Esc",
                          open + "Esc Esc Home \"99\" Esc Esc Esc",
                          "Esc",
                          {row("50:           VIT            -1  105   19  243501")},
                          {}},
                         {"MP stops at 31",
                          open + "Esc*3 \"9\" Enter Esc",
                          "Esc",
                          {row("50:           VIT            -1  105   31  243501")},
                          {{e + 2, 0x7F}}},
                         {"TNL stops at 524287",
                          open + "Esc*4 Home \"524288\" Enter",
                          "Esc",
                          {row("50:           VIT            -1  105   19  524287")},
                          {{e + 2, 0xF3}, {e + 3, 0xFF}, {e + 4, 0xFF}}},
                         {"TNL Esc",
                          open + "Esc*4 Home Esc",
                          "Esc",
                          {row("50:           VIT            -1  105   19  243501")},
                          {}},
                     });
}

// The step's fields stand over the row's values while they run.
TEST(CharactersEditor, LevelFieldsOpenOverTheirColumns) {
  // The screen is compared in the middle of a step, so the leaving keys must pass the remaining
  // steps and then the list: six Esc from the stats, two from TNL. Each Esc also drops the value
  // on show, which is why no byte changes. Up from -1 shows 6, since -1 is the last entry of the
  // amount list.
  const std::string open = std::string(OPEN_LEVELS) + " Down*49 Enter ";
  runCases(sample(), {
                         {"stat names",
                          open,
                          "Esc*6",
                          {{58, 19, "STR  AGI  VIT  WIS  WIL", "kkk..kkk..yyy..kkk..kkk"}},
                          {}},
                         {"amount", open + "Esc Up", "Esc*5", {{58, 44, " 6"}}, {}},
                         {"HP", open + "Esc Esc End", "Esc*4", {{58, 48, "255"}}, {}},
                         {"MP", open + "Esc*3 Home", "Esc*3", {{58, 54, " 0"}}, {}},
                         {"TNL", open + "Esc*4 End", "Esc*2", {{58, 58, "524287"}}, {}},
                     });
}

// ----------------------------------------------------------------- after 70

// Entry 3 of character 1 holds AGI and WIL and amount 4 (0x4C).
TEST(CharactersEditor, AfterSeventyEntry) {
  // Entry n is byte n - 1 of the eight. Its layout matches the first byte of a level row: five
  // stat bits from STR at 0x80 down to WIL at 0x08, then the amount in the low three bits.
  const size_t e3 = C1_AFTER_SEVENTY + 2;
  ASSERT_EQ(static_cast<uint8_t>(sample()[e3]), 0x4C);
  // The entry list is two wide, so a single Down goes from entry 1 to entry 3.
  const std::string open = std::string(OPEN_AFTER_SEVENTY) + " Down Enter ";
  // Setting STR with amount 3 gives 0x80 + 0x48 + 3 = 0xCB. In the second case the cleared AGI is
  // kept while the amount's Esc restores 4, giving 0x0C.
  runCases(sample(),
           {
               {"STR set, amount 3",
                open + "Enter Esc Up Enter Esc",
                "",
                {{29, 66, "STR", "www"}, {36, 66, "  3"}},
                {{e3, 0xCB}}},
               {"AGI cleared, amount Esc",
                open + "Down Enter Esc Up Esc Esc",
                "",
                {{30, 66, "AGI", "kkk"}, {36, 66, "  4"}},
                {{e3, 0x0C}}},
               {"amount -1", open + "Esc End Enter Esc", "", {{36, 66, " -1"}}, {{e3, 0x4F}}},
               // The entry numbers stand inside the window.
               {"the entry list",
                std::string(OPEN_AFTER_SEVENTY),
                "Esc",
                {{19, 76, "1  2"}, {22, 76, "7  8"}},
                {}},
               {"entry 8",
                std::string(OPEN_AFTER_SEVENTY) + " End Enter Enter Esc Esc Esc",
                "",
                {},
                {{C1_AFTER_SEVENTY + 7, 0x80, true}}},
           });
}

// ------------------------------------------------------- a shared table

// What a reload of a character gives back: the rows below its starting
// level are not part of its table.
CharacterRecord asReloaded(CharacterRecord character) {
  // Rows are indexed by level, so a start at level 30 clears indexes 0 to 29. The bound is needed
  // because a level can be as high as 99, past the end of the array; such a character loses every
  // row.
  for (unsigned level = 0; level < std::min<unsigned>(character.level, LEVEL_UP_LEVELS); ++level) {
    character.levelUps[level] = {};
  }
  return character;
}

// A damaged image where character 1 (level 30) takes character 2's actor
// 2 (level 5), so that both read character 2's table; character 3's
// initial actor names no actor. Each edit either survives a save and a
// reload as the editors left it, or is refused with its box and changes
// nothing; the next save keeps every byte.
TEST(CharactersEditor, EveryEditOnASharedTableSurvivesOrIsRefused) {
  // Both characters name actor 2, so one pointer serves two starting levels. The table must then
  // begin at the lower of them, and the character that starts there is the one the reload records
  // in the actor's progressionSlot.
  const std::string rom = preparedSample([](GameData& gd) {
    gd.characterTable[1].initialActor = 2;
    gd.characterTable[1].level = 30;
    gd.characterTable[3].initialActor = 25;
  });
  GameData sampleData;
  loadSample(sampleData);
  // Some checks below capture this reference, so sampleData has to outlive the loop over the
  // cases.
  const CharacterRecord& owner = sampleData.characterTable[2];
  using Check = std::function<void(const GameData&)>;
  // The check looks at the reloaded data, not at what the editor left in memory. For a refused
  // edit it is nullptr, which makes an empty function that the loop skips.
  struct Case {
    const char* name;
    void (*edit)(GameData&);
    std::string keys;
    std::string leave;
    const char* refusal;  // the box, or nullptr
    Check check;
  };
  const std::string owned = " Enter Down*2 Enter Down*2 Enter";  // actor 4's levelups
  const Case cases[] = {
      {"a sharer's level row", editCharacters,
       "Enter Down Enter Down*39 Enter Esc Esc Home \"200\" Enter Esc Esc", "Esc Esc", nullptr,
       [](const GameData& gd) { EXPECT_EQ(gd.characterTable[2].levelUps[40].maxHpGain, 200); }},
      {"the owner's level row", editCharacters,
       "Down Enter Down Enter Down*39 Enter Esc Esc Home \"200\" Enter Esc Esc", "Esc Esc", nullptr,
       [](const GameData& gd) { EXPECT_EQ(gd.characterTable[1].levelUps[40].maxHpGain, 200); }},
      {"a sharer's after 70", editCharacters, "Enter Down*2 Enter Enter Enter Esc Esc Esc", "Esc",
       nullptr,
       [&](const GameData& gd) {
         // The keys flip STR of entry 1 through character 1, and the flip has to show in character
         // 2's copy of the table.
         EXPECT_NE(gd.characterTable[2].afterSeventy[1].statFlags[1],
                   owner.afterSeventy[1].statFlags[1]);
       }},
      {"a sharer's starting data", editCharacters, "Enter Enter Esc", "Esc", nullptr,
       [](const GameData& gd) {
         // Character 1 becomes the source actor 2 loads from, but its level 30 is above character
         // 2's level 5, so the table stays claimed by character 2.
         EXPECT_EQ(gd.actorTable[2].loadIndex, 0);
         EXPECT_EQ(gd.actorTable[2].progressionSlot, 2);
       }},
      // The claim moves to character 1, whose table keeps character 2's
      // entries.
      {"a sharer's level below the owner's", editCharacters,
       "Enter Enter Down*3 Enter Backspace Enter Esc", "Esc", nullptr,
       [&](const GameData& gd) {
         // Backspace turns 30 into 3, now the lower of the two levels, so the table begins at
         // character 1's start.
         EXPECT_EQ(gd.actorTable[2].progressionSlot, 1);
         EXPECT_EQ(gd.characterTable[2], asReloaded(owner));
       }},
      {"the owner's level above a sharer's", editCharacters,
       "Down Enter Enter Down*3 Enter \"0\" Enter Esc", "Esc", nullptr,
       [](const GameData& gd) {
         // Typing 0 after 5 makes 50, which is above character 1's 30, so the lower start is now
         // character 1's.
         EXPECT_EQ(gd.characterTable[2].level, 50);
         EXPECT_EQ(gd.actorTable[2].progressionSlot, 1);
       }},
      {"the owner leaves for actor 1", editCharacters, "Down Enter Enter Enter Home Enter Esc",
       "Esc", nullptr,
       [](const GameData& gd) {
         // Once character 2 uses actor 1, actor 2 is named by character 1 alone, and each actor
         // leads to its own character's table.
         EXPECT_EQ(gd.actorTable[1].progressionSlot, 2);
         EXPECT_EQ(gd.actorTable[2].progressionSlot, 1);
       }},
      {"level ups without an initial actor", editCharacters, "Down*2 Enter Down Enter", "Space Esc",
       "Character has no initial actor!", nullptr},
      {"after 70 without an initial actor", editCharacters, "Down*2 Enter Down*2 Enter",
       "Space Esc", "Character has no initial actor!", nullptr},
      {"actor 2 loads from the sharer", editActors, "Down Enter Down*2 Enter Enter Home Enter Esc",
       "Esc", nullptr,
       [](const GameData& gd) {
         // Changing the load source from the actors editor must not move the claim either: slot 2
         // remains while the load index becomes 0.
         EXPECT_EQ(gd.actorTable[2].loadIndex, 0);
         EXPECT_EQ(gd.actorTable[2].progressionSlot, 2);
       }},
      {"levelups of the sharer", editActors, "Down*3" + owned + " Home Enter", "Space Esc Esc",
       "Character uses another character's levelups!", nullptr},
      {"levelups without an initial actor", editActors, "Down*3" + owned + " Home Down*2 Enter",
       "Space Esc Esc", "Character has no initial actor!", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new GameData is decoded from the damaged image for each case, so no edit carries over.
    auto gd = std::make_unique<GameData>();
    gd->romImage = rom;
    gd->startDirectory = ROMWRIGHT_SOURCE_DIR;
    decodeTables(*gd);
    const EditorRun run = runEditor(*gd, c.edit, c.keys, c.leave);
    if (c.refusal != nullptr) {
      EXPECT_EQ(cellsAt(run.screen, 2, 21, std::string(c.refusal).size()), c.refusal);
      EXPECT_TRUE(run.changes.empty());
    } else {
      // An accepted edit has to change some byte; otherwise keys that missed their target would
      // pass unnoticed.
      EXPECT_FALSE(run.changes.empty());
    }
    std::unique_ptr<GameData> reloaded = reloadImage(*gd);
    for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
      // The edited record is trimmed before the comparison because the editor keeps rows below the
      // starting level that the file does not store.
      EXPECT_EQ(reloaded->characterTable[n], asReloaded(gd->characterTable[n])) << n;
    }
    // An actor that uses a character's table comes back with it; the slots
    // of the other pointers are numbered anew at each load.
    for (unsigned a = 1; a <= ACTOR_COUNT; ++a) {
      ActorRecord actor = gd->actorTable[a];
      // A slot above the character count belongs to no character and has no fixed number, so the
      // reloaded one is copied in before comparing. The actor's other fields are still compared as
      // they stand.
      if (actor.progressionSlot > CHARACTER_COUNT) {
        actor.progressionSlot = reloaded->actorTable[a].progressionSlot;
      }
      EXPECT_EQ(reloaded->actorTable[a], actor) << a;
    }
    if (c.check) c.check(*reloaded);
    const std::string saved = gd->romImage;
    // The image is copied before this because the second save must reproduce it. Comparing inside
    // EXPECT_TRUE keeps a failure from printing two whole images.
    encodeTables(*reloaded);
    EXPECT_EQ(reloaded->saveFailed, 0);
    EXPECT_TRUE(reloaded->romImage == saved);
  }
}

// ---------------------------------------------------------------- acceptance

TEST(CharactersEditor, AcceptanceLevelTenMaxHp) {
  // Down*9 leads from level 1 to level 10, two Esc pass the stats and the amount, and 200 is typed
  // into the HP step. The last two Esc pass MP and TNL with their values kept.
  const RoadResult road = runRoad(sample(),
                                  keysToEditor(CHARACTERS_ITEM) + OPEN_LEVELS +
                                      " Down*9 Enter Esc Esc Home \"200\" Enter Esc Esc",
                                  "Esc Esc");
  EXPECT_EQ(road.shownExit, 2);
  EXPECT_EQ(cellsAt(road.screen, 28, 15, 49), "10: STR            WIS       -1  200   11   10701");
  EXPECT_EQ(road.savedExit, 2);
  // The address is written out instead of taken from c1Level, so a mistake in that helper cannot
  // hide here: 0x7B728 + 5 x 9 + 1 = 0x7B756. The byte goes from 0x51 (81) to 0xC8 (200), matching
  // the row on screen.
  EXPECT_EQ(static_cast<uint8_t>(sample()[0x7B756]), 0x51);
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{{0x7B756, 0xC8}}));
}

}  // namespace
