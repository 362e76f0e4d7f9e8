// The spell sets editor through the whole program on the sample ROM: keys
// from the start, the panels while the program waits, and the bytes a save
// then changed; and in-process over sets a ROM may hold but the sample does
// not (levels the editor never stores, more than 24 learned entries, lists
// at the editor's budget).
#include "editors/items/spell_sets_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

// Picks the spell sets editor in the program's menu. Both expectRoadEdits and keysToEditor take
// it, so if the menu order changes this number must change too.
constexpr int SPELL_SETS_ITEM = 4;
// The column to the left of these cells holds the box's border or the pointer, so checks that
// include either one start at STARTING_COLUMN - 1. The same holds for the learned panel.
constexpr int STARTING_COLUMN = 16;  // the entries' first cells
constexpr int LEARNED_COLUMN = 24;
// The actions stand one per row below this in menu order: Add 27, Edit 28, Delete 29, Clear 30.
// The case that stops on Delete therefore looks at ACTION_ROW + 2.
constexpr int ACTION_ROW = 27;  // the first action's row

// From the set list: into a panel's action menu, and from there to each
// action (the action menu starts on "Add").
const char* const OPEN_STARTING = "Enter Enter";
const char* const OPEN_LEARNED = "Enter Down Enter";
// The leading space separates each action from the keys it is appended to. The Down counts are
// relative to "Add", so a second action in one script works only while the menu still stands
// there; after an Edit the script must count from "Edit" instead.
const char* const ADD = " Enter";
const char* const EDIT = " Down Enter";
const char* const DELETE = " Down*2 Enter";
const char* const CLEAR = " Down*3 Enter";

// The static local builds the ROM on the first call and hands out the same image afterwards, so
// the tests that share it must not depend on changing it.
const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

// The lists hold levels and spells as strings of one byte. The count-and-character constructor
// keeps a value of 0 as a real one-byte entry, where a conversion from a C string would give an
// empty one.
std::string spellByte(uint8_t spell) {
  return std::string(1, static_cast<char>(spell));
}

// Sets count from 1, as on the screen. The result is a reference, so the list helpers called on it
// change gd itself.
StringList& startingOf(GameData& gd, uint32_t set) {
  return gd.spellSets[set].startingSpells;
}

// Appends a learned entry without regrouping.
void addLearned(GameData& gd, uint32_t set, uint8_t level, uint8_t spell) {
  // Levels and spells are two parallel lists: entry i of one belongs to entry i of the other. Each
  // change has to touch both, or the later spells would pair with the wrong levels.
  listAppend(gd.spellSets[set].learnedLevels, spellByte(level));
  listAppend(gd.spellSets[set].learnedSpells, spellByte(spell));
}

// Overwrites entry i, counted from 1, where it stands. A changed level can leave the list out of
// order until sortSpellSetByLevel runs, which some prepared cases use on purpose.
void setLearned(GameData& gd, uint32_t set, uint32_t i, uint8_t level, uint8_t spell) {
  listSet(gd.spellSets[set].learnedLevels, i, spellByte(level));
  listSet(gd.spellSets[set].learnedSpells, i, spellByte(spell));
}

// Removing from both lists closes the same gap in each, so the entries behind it keep their level.
void removeLearned(GameData& gd, uint32_t set, uint32_t i) {
  listRemove(gd.spellSets[set].learnedLevels, i);
  listRemove(gd.spellSets[set].learnedSpells, i);
}

// One key script with the screen it must show and the same edit made directly on the data. A case
// whose change does nothing expects the save to leave the sets as they were.
struct RoadCase {
  const char* name;
  std::string keys;  // from the set list
  std::string back;  // from there to the set list
  std::vector<ScreenText> screen;
  // A plain function pointer, so the lambdas in the table cannot capture; set numbers and values
  // are written out in each.
  void (*change)(GameData&);
};

// Set 1 of the sample starts with spells 44, 148, ... (24 in all) and
// learns 80 at 2, 44 at 8, 26 at 14, 78 at 21, ... 119 at 52 (11 in all);
// set 2 has no starting spells, set 3 no learned ones. Spells 1 to 100 have
// six-letter names, so the chooser offers spells 0 to 100.
std::vector<RoadCase> roadCases() {
  // Copied into strings because two C string constants cannot be joined with +, while a string
  // followed by constants can.
  const std::string starting = OPEN_STARTING;
  const std::string learned = OPEN_LEARNED;
  return {
      // Starting spells.
      {"Edit replaces a spell",
       starting + EDIT + " Enter Home Down*5 Enter",
       "Esc Esc",
       {{1, STARTING_COLUMN, "Sp5    "}},
       [](GameData& gd) { listSet(startingOf(gd, 1), 1, spellByte(5)); }},
      {"Edit on the first chooser item removes the entry",
       starting + EDIT + " Down Enter Home Enter",
       "Esc Esc",
       {{1, STARTING_COLUMN, "Sp44"}, {2, STARTING_COLUMN, "Sp28"}},
       [](GameData& gd) { listRemove(startingOf(gd, 1), 2); }},
      {"Edit on a spell the chooser lacks starts at the last one; Esc keeps it",
       starting + EDIT + " Down Enter",
       "Esc Esc Esc",
       {{2, STARTING_COLUMN - 1, ">Sp100"}},
       [](GameData&) {}},
      {"Edit opens its chooser over the entry",
       "Down*3 " + starting + EDIT + " Down*2 Enter",
       "Esc Esc Esc",
       {{2, STARTING_COLUMN - 1, "+------+"}, {3, STARTING_COLUMN - 1, ">Sp"}},
       [](GameData&) {}},
      {"Add on an empty set",
       "Down " + starting + ADD + " Down*3 Enter",
       "Esc",
       {{1, STARTING_COLUMN, "Sp3"}},
       [](GameData& gd) { listAppend(startingOf(gd, 2), spellByte(3)); }},
      {"Add starts at the chooser's last choice",
       "Down " + starting + ADD + " Down*3 Enter" + ADD + " Down Enter",
       "Esc",
       {{1, STARTING_COLUMN, "Sp3"}, {2, STARTING_COLUMN, "Sp4"}},
       [](GameData& gd) {
         // The first Add starts on spell 0, so three Downs reach 3. The second starts on 3 and one
         // Down reaches 4; without the remembered choice it would store 1.
         listAppend(startingOf(gd, 2), spellByte(3));
         listAppend(startingOf(gd, 2), spellByte(4));
       }},
      {"Add of spell 0 or with Esc adds nothing",
       "Down " + starting + ADD + " Enter" + ADD + " Down Esc",
       "Esc",
       {{1, STARTING_COLUMN, "      "}},
       [](GameData&) {}},
      {"Add to a set of 24 adds nothing",
       starting + ADD + " Down*3 Enter",
       "Esc",
       {{24, STARTING_COLUMN, "Spell1"}},
       [](GameData&) {}},
      {"Edit and Delete on an empty set end at once",
       "Down " + starting + EDIT + " Down Enter",  // the menu stays on Edit
       "Esc",
       {{ACTION_ROW + 2, STARTING_COLUMN - 1, ">Delete"}},
       [](GameData&) {}},
      {"Delete",
       "Down*3 " + starting + DELETE + " Enter Enter",
       "Esc Esc",
       {{1, STARTING_COLUMN, "Sp41"}},
       [](GameData& gd) {
         // The picker stays open after a deletion, so the two Enters delete twice at the top.
         // Entry 1 is removed again here because the former second entry has moved up into its
         // place.
         listRemove(startingOf(gd, 4), 1);
         listRemove(startingOf(gd, 4), 1);
       }},
      {"Clear",
       "Down*4 " + starting + CLEAR,
       "Esc",
       {{1, STARTING_COLUMN, "      "}},
       [](GameData& gd) { listClear(startingOf(gd, 5)); }},

      // Learned spells.
      {"Add: the level starts at the last entry's",
       learned + ADD + " Enter Down*5 Enter",
       "Esc",
       {{12, LEARNED_COLUMN, "52: Sp5"}},
       [](GameData& gd) { addLearned(gd, 1, 52, 5); }},
      {"Add on an empty set starts the level at 2",
       "Down*2 " + learned + ADD + " Enter Down*5 Enter",
       "Esc",
       {{1, LEARNED_COLUMN, "02: Sp5"}},
       [](GameData& gd) { addLearned(gd, 3, 2, 5); }},
      {"Add puts the entry behind those of its level",
       learned + ADD + " Home PgUp Up*2 Enter Down*30 Enter",
       "Esc",
       {{3, LEARNED_COLUMN, "14: Sp26"},
        {4, LEARNED_COLUMN, "14: Sp30"},
        {5, LEARNED_COLUMN, "21: Sp78"}},
       [](GameData& gd) {
         // Home sets the level to 2, PgUp adds 10 and two Ups make 14. The entry is appended as
         // number 12, and the stable sort then moves it to 4, behind the existing level 14 entry
         // at 3.
         addLearned(gd, 1, 14, 30);
         sortSpellSetByLevel(gd.spellSets[1]);
       }},
      {"the level stops at 99",
       learned + ADD + " \"999\" Enter Down Enter",
       "Esc",
       {{12, LEARNED_COLUMN, "99: Sp1"}},
       [](GameData& gd) { addLearned(gd, 1, 99, 1); }},
      {"Add with Esc in the chooser adds nothing",
       learned + ADD + " Enter Down Esc",
       "Esc",
       {{12, LEARNED_COLUMN, "          "}},
       [](GameData&) {}},
      {"Edit moves an entry to its new level",
       learned + EDIT + " Down Enter PgUp*4 Up*2 Enter Enter",
       "Esc Esc",
       {{2, LEARNED_COLUMN, "14: Sp26"}, {10, LEARNED_COLUMN, "50: Sp44"}},
       [](GameData& gd) {
         // Entry 2 goes from level 8 to 50 by four PgUps and two Ups. The sort then puts it at 10,
         // between the entries at 46 and 52, while the old entries 3 to 10 move up by one.
         setLearned(gd, 1, 2, 50, 44);
         sortSpellSetByLevel(gd.spellSets[1]);
       }},
      {"Edit: Esc in the chooser keeps the entry, whatever the level showed",
       learned + EDIT + " Down Enter PgUp Enter Esc",
       "Esc Esc",
       {{2, LEARNED_COLUMN, "08: Sp44"}},
       [](GameData&) {}},
      {"Edit: the first chooser item removes the entry",
       learned + EDIT + " Enter Enter Home Enter",
       "Esc Esc",
       {{1, LEARNED_COLUMN, "08: Sp44"}},
       [](GameData& gd) { removeLearned(gd, 1, 1); }},
      {"Edit opens the level field and the chooser over the entry",
       learned + EDIT + " Down*2 Enter Enter",
       "Esc Esc Esc",
       {{2, LEARNED_COLUMN - 1, "+--++------+"}, {3, LEARNED_COLUMN - 1, "|14|>Sp26  |"}},
       [](GameData&) {}},
      {"Delete",
       learned + DELETE + " End Enter",
       "Esc Esc",
       {{10, LEARNED_COLUMN, "46: Sp81"}, {11, LEARNED_COLUMN, "          "}},
       [](GameData& gd) { removeLearned(gd, 1, 11); }},
      {"Clear",
       learned + CLEAR,
       "Esc",
       {{1, LEARNED_COLUMN, "          "}},
       [](GameData& gd) {
         // Both lists are emptied together, since levels left behind would pair with spells added
         // later.
         listClear(gd.spellSets[1].learnedLevels);
         listClear(gd.spellSets[1].learnedSpells);
       }},
  };
}

TEST(SpellSetsEditor, RoadsThroughTheProgramReachTheFile) {
  std::vector<RoadEdit> roads;
  // The empty braces stand where other tests list changed bytes by hand; here the expected edit is
  // described by change instead.
  for (const RoadCase& c : roadCases())
    roads.push_back({c.name, c.keys, c.back, c.screen, {}, c.change});
  expectRoadEdits(SPELL_SETS_ITEM, roads);
}

TEST(SpellSetsEditor, ShowsTheSetUnderThePointer) {
  // The pointer starts on set 1, so two Downs reach set 3, which has starting spells but no
  // learned ones. Both panels must follow the pointer without Enter.
  const RoadResult road = runRoad(sample(), keysToEditor(SPELL_SETS_ITEM) + "Down*2", "Esc");
  expectCells(road.screen, road.colours,
              {{0, 0, "+-------------+"},
               {3, 0, ">Spell set 003|"},
               {1, STARTING_COLUMN - 1, "|Sp"},
               // An empty learned list is an empty box of 10 x 24.
               {0, LEARNED_COLUMN - 1, "+----------+"},
               {24, LEARNED_COLUMN - 1, "|          |"},
               {25, LEARNED_COLUMN - 1, "+----------+"}});
  // The opposite case: set 2 has an empty starting box beside a filled learned one.
  const RoadResult empty = runRoad(sample(), keysToEditor(SPELL_SETS_ITEM) + "Down", "Esc");
  expectCells(empty.screen, empty.colours,
              {{0, STARTING_COLUMN - 1, "+------+"},
               {1, STARTING_COLUMN - 1, "|      |"},
               {25, STARTING_COLUMN - 1, "+------+"},
               {1, LEARNED_COLUMN - 1, "|02: "}});
}

// ------------------------------------------------------------- regrouping

TEST(SpellSetsEditor, RegroupingIsStableOnTheWholeLevelByte) {
  SpellSetRecord set;
  // The spells are numbered in input order, so they show whether equal levels keep their order: 2
  // before 6 at level 5, and 4 before 7 at level 20.
  const std::vector<std::pair<uint8_t, uint8_t>> entries = {
      {33, 1}, {5, 2}, {120, 3}, {20, 4}, {0, 5}, {5, 6}, {20, 7}, {255, 8}, {12, 9}};
  for (const auto& [level, spell] : entries) {
    listAppend(set.learnedLevels, spellByte(level));
    listAppend(set.learnedSpells, spellByte(spell));
  }
  sortSpellSetByLevel(set);
  // Level 255 must come last. Compared as a signed char it would be -1 and sort ahead of 0, which
  // is why the input holds a level above 127.
  const std::vector<std::pair<uint8_t, uint8_t>> expected = {
      {0, 5}, {5, 2}, {5, 6}, {12, 9}, {20, 4}, {20, 7}, {33, 1}, {120, 3}, {255, 8}};
  // Stops the test on a wrong count, before the loop reads entries that may not exist.
  ASSERT_EQ(listCount(set.learnedSpells), expected.size());
  for (uint32_t i = 1; i <= expected.size(); ++i) {
    // The list counts from 1 and the vector from 0. The cast is needed because char may be signed,
    // and 255 would then compare as -1.
    EXPECT_EQ(static_cast<uint8_t>(listGet(set.learnedLevels, i)[0]), expected[i - 1].first);
    EXPECT_EQ(static_cast<uint8_t>(listGet(set.learnedSpells, i)[0]), expected[i - 1].second);
  }
}

// ------------------------------------------ sets the sample does not hold

struct PreparedCase {
  // Unlike a RoadCase, this runs in-process on data changed beforehand, and its result is checked
  // in memory rather than in a saved file.
  const char* name;
  void (*prepare)(GameData&);
  // The split between keys and leave decides what the screen check sees, so keys must end while
  // the state of interest is still displayed.
  std::string keys;  // from the set list; the screen is read after them
  std::string leave;
  std::vector<ScreenText> screen;
  void (*check)(GameData&);  // the sets after the run
};

// Set 3 with 30 learned entries: levels 2 to 31, spell 1 at each.
void thirtyLearned(GameData& gd) {
  // Entry i gets level i + 1, so a row's level tells which entry it is: entry 28 shows 29. With 24
  // rows and the pointer sent to entry 30, the window starts at entry 7, which puts entry 28 on
  // row 22.
  for (uint8_t level = 2; level <= 31; ++level) addLearned(gd, 3, level, 1);
}

// Entries count from 1, and entry i must exist, since the first byte is read without a check. The
// unsigned result keeps levels above 127 comparable with plain numbers.
uint8_t levelOf(GameData& gd, uint32_t set, uint32_t i) {
  return static_cast<uint8_t>(listGet(gd.spellSets[set].learnedLevels, i)[0]);
}

// Every set but set 2 full, set 2 with `count` starting spells.
void fillStartingSpells(GameData& gd, uint32_t count) {
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    // The loop below only appends, so a set that already holds more than wanted is not shortened.
    // Set 2 is empty in the sample and therefore ends with exactly count entries. With 17 the
    // total is 300 + 18 = 318 and one more entry fits; with 18 it is 319 and none does.
    const uint32_t wanted = s == 2 ? count : SPELL_SET_CAPACITY;
    while (listCount(startingOf(gd, s)) < wanted) listAppend(startingOf(gd, s), spellByte(1));
  }
}

std::vector<PreparedCase> preparedCases() {
  const std::string learned = OPEN_LEARNED;
  return {
      {"a level above 99 shows; Esc in the level field keeps it",
       [](GameData& gd) { setLearned(gd, 1, 1, 120, 5); },
       learned + EDIT + " Enter Down Esc Down Enter",
       "Esc Esc Esc",
       {{11, LEARNED_COLUMN, "120: Sp6"}},
       [](GameData& gd) {
         // Esc in the level field goes on to the chooser rather than ending the edit, so the spell
         // changes from 5 to 6 while the level stays 120. Regrouping then moves the entry from 1
         // to 11, behind level 52.
         EXPECT_EQ(levelOf(gd, 1, 11), 120);
         EXPECT_EQ(listGet(gd.spellSets[1].learnedSpells, 11), spellByte(6));
       }},
      {"the level field starts within 2..99: Enter stores 99",
       [](GameData& gd) { setLearned(gd, 1, 1, 120, 5); },
       learned + EDIT + " Enter Enter Enter",
       "Esc Esc Esc",
       {{11, LEARNED_COLUMN, "99: Sp5"}},
       [](GameData& gd) { EXPECT_EQ(levelOf(gd, 1, 11), 99); }},
      {"Add after a last level of 0 starts at 2",
       [](GameData& gd) { addLearned(gd, 3, 0, 7); },
       "Down*2 " + learned + ADD + " Enter Down Enter",
       "Esc Esc",
       {{1, LEARNED_COLUMN, "00: Sp7"}, {2, LEARNED_COLUMN, "02: Sp1"}},
       [](GameData& gd) { EXPECT_EQ(levelOf(gd, 3, 2), 2); }},
      // Entry 28 of 30 stands on screen row 22 once the window scrolled.
      {"Edit on a scrolled panel opens over the entry's row",
       thirtyLearned,
       "Down*2 " + learned + EDIT + " End Up*2 Enter Enter",
       "Esc Esc Esc Esc",
       {{21, LEARNED_COLUMN - 1, "+--++------+"}, {22, LEARNED_COLUMN - 1, "|29|>Sp1   |"}},
       [](GameData&) {}},
      {"Add stops at 24 learned entries",
       thirtyLearned,
       "Down*2 " + learned + ADD + " Enter Down Enter",
       "Esc Esc",
       {},
       [](GameData& gd) { EXPECT_EQ(listCount(gd.spellSets[3].learnedSpells), 30u); }},
      // Every other set full (12 x 25) and set 2 at 18 (19): 319, no room.
      {"Add stops at the starting budget",
       [](GameData& gd) { fillStartingSpells(gd, 18); },
       "Down " + std::string(OPEN_STARTING) + ADD + " Down Enter",
       "Esc Esc",
       {{19, STARTING_COLUMN, "      "}},
       [](GameData& gd) { EXPECT_EQ(listCount(startingOf(gd, 2)), 18u); }},
      {"one entry below the budget Add still adds",
       [](GameData& gd) { fillStartingSpells(gd, 17); },
       "Down " + std::string(OPEN_STARTING) + ADD + " Down*2 Enter",
       "Esc Esc",
       {{18, STARTING_COLUMN, "Sp2"}},
       [](GameData& gd) { EXPECT_EQ(listCount(startingOf(gd, 2)), 18u); }},
  };
}

TEST(SpellSetsEditor, SetsTheSampleDoesNotHold) {
  for (const PreparedCase& c : preparedCases()) {
    // Adds the case's name to failures reported inside expectCells and check, which would
    // otherwise not tell which case ran.
    SCOPED_TRACE(c.name);
    // Fresh data for each case, because both prepare and the editor change it in place.
    GameData gd;
    loadSample(gd);
    // Must come after loading, which supplies the sets it alters, and before the run, so that the
    // editor opens on the altered sets.
    c.prepare(gd);
    const EditorRun run = runEditor(gd, editSpellSets, c.keys, c.leave);
    // Without a captured screen the cell checks have nothing to read. A failure here ends the
    // whole test, so later cases do not run.
    ASSERT_FALSE(run.screen.empty());
    expectCells(run.screen, run.colours, c.screen);
    c.check(gd);
  }
}

}  // namespace
