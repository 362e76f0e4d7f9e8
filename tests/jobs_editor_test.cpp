// The jobs editor through the whole program on the sample ROM: keys from
// the start, the screen while the program waits, and the bytes a save then
// changed; and in-process over links that name no set.
#include "editors/items/jobs_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

constexpr int JOBS_ITEM = 10;
constexpr int SPELL_SETS_ITEM = 4;

// Where the sample's layout puts things: the longest job name has 7
// letters, the longest spell set label 13.
constexpr int NAME_COLUMN = 10;
constexpr int COMBAT_COLUMN = 19;
constexpr int MENU_COLUMN = 34;
constexpr int WHITE_ROW = 7;  // black and call follow
constexpr int MENU_X = 58;

constexpr size_t combatSets(unsigned job) {
  return 0x9FFDA + 3 * job;
}
constexpr size_t menuSets(unsigned job) {
  return 0xA819F + 3 * job;
}

// From the job list into the three actions (the menu starts on the first).
const char* const NAME = "Enter Enter";
const char* const LINKS = "Enter Down Enter";
const char* const KIND_NAMES = "Enter Down*2 Enter";

const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

// Job 1 of the sample links white combat to set 2 and white menu to set 3;
// its black and call combat links are none.
std::vector<RoadEdit> roadEdits() {
  const std::string links = LINKS;
  return {
      {"a combat pick sets the kind's menu link too",
       links + " Enter Down*2 Enter",
       "Esc",
       {{WHITE_ROW, COMBAT_COLUMN, "Spell set 004"}, {WHITE_ROW, MENU_COLUMN, "Spell set 004"}},
       {{combatSets(1), 3}, {menuSets(1), 3}}},
      {"-- none -- stores 255 in both",
       links + " Enter Home Enter",
       "Esc",
       {{WHITE_ROW, COMBAT_COLUMN - 1, ">             "},
        {WHITE_ROW, MENU_COLUMN, "             "}},
       {{combatSets(1), 255}, {menuSets(1), 255}}},
      {"a menu pick changes only the menu link",
       links + " Right Enter Down Enter",
       "Esc",
       {{WHITE_ROW, COMBAT_COLUMN, "Spell set 002"}, {WHITE_ROW, MENU_COLUMN, "Spell set 004"}},
       {{menuSets(1), 3}}},
      {"call combat from none",
       links + " Down*2 Enter Down Enter",
       "Esc",
       {{WHITE_ROW + 2, COMBAT_COLUMN, "Spell set 001"},
        {WHITE_ROW + 2, MENU_COLUMN, "Spell set 001"}},
       {{combatSets(1) + 2, 0}, {menuSets(1) + 2, 0}}},
      {"Esc in the chooser keeps the link",
       links + " Enter Down*3 Esc",
       "Esc",
       {{WHITE_ROW, COMBAT_COLUMN, "Spell set 002"}, {WHITE_ROW, MENU_COLUMN, "Spell set 003"}},
       {}},
      {"the chooser opens over the menu link",
       links + " Down Right Enter",
       "Esc Esc",
       {{WHITE_ROW + 1, MENU_COLUMN - 1, ">Spell set 009|"}},
       {}},
      // Jobs 15 and 16 store neither menu links nor names.
      {"an extra job: -N/A- takes no Enter, a combat pick stores the combat link",
       "Down*14 Enter Enter Right Enter Left Enter Down Enter",
       "Esc",
       {{15, 1, "Extra 1"},
        {WHITE_ROW, MENU_COLUMN, "-N/A-        "},
        {WHITE_ROW, COMBAT_COLUMN, "Spell set 004"}},
       {{combatSets(15), 3}}},
      {"an extra job's menu offers no name",
       "Down*15 Enter",
       "Esc",
       {{1, MENU_X + 1, "Edit spell set links"}, {2, MENU_X + 1, "Edit spell set names"}},
       {}},
      {"a name typed shorter is padded to 7",
       "Down " + std::string(NAME) + " Backspace*7 \"Hero\" Enter",
       "",
       {{2, 1, "Hero   "}, {1, NAME_COLUMN, "Hero   "}},
       {},
       [](GameData& gd) { gd.jobTable[2].name = toGameText(gd, "Hero   "); }},
      {"a name left with Esc stays",
       "Down " + std::string(NAME) + " Backspace \"Q\" Esc",
       "",
       {{2, 1, "Monk"}},
       {}},
      {"a kind name",
       std::string(KIND_NAMES) + " Enter Backspace*5 \"Magic\" Enter",
       "",
       {{WHITE_ROW, NAME_COLUMN, "Magic: "}},
       {},
       [](GameData& gd) { gd.whiteKindName = toGameText(gd, "Magic"); }},
      {"the third kind name holds 4 letters",
       std::string(KIND_NAMES) + " Down*2 Enter Backspace*4 \"Spirit\" Enter",
       "",
       {{WHITE_ROW + 2, NAME_COLUMN, "Spir: "}},
       {},
       [](GameData& gd) { gd.callKindName = toGameText(gd, "Spir"); }},
      {"a short kind name is padded",
       std::string(KIND_NAMES) + " Down Enter Backspace*5 \"Rune\" Enter",
       "",
       {{WHITE_ROW + 1, NAME_COLUMN, "Rune : "}},
       {},
       [](GameData& gd) { gd.blackKindName = toGameText(gd, "Rune "); }},
  };
}

TEST(JobsEditor, RoadsThroughTheProgramReachTheFile) {
  expectRoadEdits(JOBS_ITEM, roadEdits());
}

TEST(JobsEditor, ShowsTheJobUnderThePointer) {
  const RoadResult road = runRoad(sample(), keysToEditor(JOBS_ITEM) + "Down", "Esc");
  expectCells(road.screen, road.colours,
              {{2, 0, ">Monk"},
               {17, 0, "+-------+"},
               {1, NAME_COLUMN - 1, "|Monk   |"},
               {4, COMBAT_COLUMN, "Combat"},
               {4, MENU_COLUMN, "Menu"},
               // The kinds' names cover the pane's row labels.
               {WHITE_ROW, NAME_COLUMN - 1, "|White: |"},
               {WHITE_ROW + 1, NAME_COLUMN, "Black: "},
               {WHITE_ROW + 2, NAME_COLUMN, "Call:  |"}});
}

// Both editors in one run, then one save.
TEST(JobsEditor, AcceptanceSpellSetAndJobLinkInOneRun) {
  const std::string keys = keysToEditor(SPELL_SETS_ITEM) +
                           "Enter Enter Down Enter Enter Home Down*5 Enter Esc Esc Esc "
                           "Down*6 Enter Enter Down Enter Enter Down*2 Enter";
  const RoadResult road = runRoad(sample(), keys, "Esc Esc");
  EXPECT_EQ(road.shownExit, 2);
  EXPECT_EQ(cellsAt(road.screen, WHITE_ROW, COMBAT_COLUMN, 13), "Spell set 004");
  EXPECT_EQ(road.savedExit, 2);
  EXPECT_EQ(static_cast<uint8_t>(sample()[0x7CAC0]), 0x2C);
  EXPECT_EQ(static_cast<uint8_t>(sample()[0x9FFDD]), 0x01);
  EXPECT_EQ(static_cast<uint8_t>(sample()[0xA81A2]), 0x02);
  EXPECT_EQ(road.changes,
            (std::map<size_t, uint8_t>{{0x7CAC0, 0x05}, {0x9FFDD, 0x03}, {0xA81A2, 0x03}}));
}

// A stored set field of 13 to 254 names no set.
TEST(JobsEditor, LinksThatNameNoSet) {
  struct Case {
    const char* name;
    std::string keys;
    uint8_t combat;
    uint8_t menu;
  };
  const std::vector<Case> cases = {
      {"Esc keeps it", " Enter Esc", 20, 2},
      {"the chooser starts on the last set", " Enter Enter", 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    gd.jobTable[1].whiteCombatSet = 20;
    const EditorRun run = runEditor(gd, editJobs, LINKS + c.keys, "Esc Esc");
    ASSERT_FALSE(run.screen.empty());
    EXPECT_EQ(gd.jobTable[1].whiteCombatSet, c.combat);
    EXPECT_EQ(gd.jobTable[1].whiteMenuSet, c.menu);
  }
  GameData gd;
  loadSample(gd);
  gd.jobTable[1].whiteCombatSet = 20;
  const EditorRun run = runEditor(gd, editJobs, "", "Esc");
  EXPECT_EQ(cellsAt(run.screen, WHITE_ROW, COMBAT_COLUMN, 13), "             ");
}

}  // namespace
