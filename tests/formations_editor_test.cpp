// The formations editor, driven through the program on the sample ROM: each
// road opens "Edit Formations", edits formation 1 (or another), and checks
// the screen and the bytes the saved file changed. Formation 1 of the
// sample: slot 1 two of monster type 60 in an egg, no rewards; the fanfare
// and no-rewards lists are both full.
#include "editors/battle/formations_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/field_road_support.h"

namespace {

// Position in the main menu that leads to this editor.
constexpr int FORMATIONS_ITEM = 22;
// The offset counts in the saved file. Cases write F1 + n for byte n of the record.
constexpr size_t F1 = 0x70200;  // formation 1's eight bytes

// Guards the assumptions of the roads below, so a changed sample fails here with a clear reason.
// Formations 3 and 20 are looked at because the cases for the full lists go there too.
TEST(FormationsEditor, SampleFormationOneIsWhatTheCasesExpect) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  const FormationRecord& f = gd->formationTable[1];
  EXPECT_EQ(f.monsterType[1], 60);
  EXPECT_EQ(f.monsterCount[1], 2);
  EXPECT_EQ(f.inEgg[1], 255);
  EXPECT_EQ(f.arrangement, 3);
  EXPECT_EQ(f.battleMusic, 1);
  EXPECT_EQ(f.mysteryAmount, 1);
  EXPECT_EQ(f.givesRewards, 0);
  // This formation still gives rewards, so turning them off would add it to the full list.
  EXPECT_EQ(gd->formationTable[3].givesRewards, 255);
  // This one holds a place in the full fanfare list, which a later case frees.
  EXPECT_EQ(gd->formationTable[20].battleMusic, MUSIC_NO_CHANGE_FANFARE);
}

TEST(FormationsEditor, AcceptanceArrangement) {
  // Enter opens formation 1 and three Downs reach the arrangement, where 200 is typed over the
  // sample's 3. The two Escs lead to the formation list and then to the main menu.
  const FieldRoad road =
      runFieldRoad(FORMATIONS_ITEM, "Enter Down*3 Enter Home \"200\" Enter", "Esc Esc");
  EXPECT_EQ(cellsAt(road.screen, 4, 16, 19), "Arrangement:    200");
  EXPECT_EQ(saveBoxText(road.savedScreen), "Data saved");
  // 200 is 0xC8, and it belongs in byte 5 of the record. No other byte may change.
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{{0x70205, 0xC8}}));
}

// Each row's field lands in its own bits of formation 1.
TEST(FormationsEditor, RowBits) {
  // An entry marked true gives the bits that flip, and one without it gives the new byte. Music
  // going from 1 to 2 flips both of its bits, hence 0x0C in byte 6. Byte 4 is shared: the count of
  // slot 1 sits in its top two bits, where 2 to 3 flips 0x40, and the mystery amount sits at the
  // bottom, where 1 to 3 flips 0x02. Masks keep such cases independent of the neighbouring fields.
  expectRoadEdits(FORMATIONS_ITEM,
                  {
                      {"floating",
                       "Enter Down*5 Enter",
                       "Esc",
                       {{6, 16, "Floating:       NO "}},
                       {{F1 + 6, 0x40, true}}},
                      {"prevent flee",
                       "Enter Down*6 Enter",
                       "Esc",
                       {{7, 16, "Prevent Flee:   YES"}},
                       {{F1 + 6, 0x01, true}}},
                      {"boss death",
                       "Enter Down*7 Enter",
                       "Esc",
                       {{8, 16, "Boss Death:     NO "}},
                       {{F1, 0x10, true}}},
                      {"prevent losing", "Enter Down*8 Enter", "Esc", {}, {{F1 + 6, 0x02, true}}},
                      {"versus player", "Enter Down*9 Enter", "Esc", {}, {{F1 + 6, 0x10, true}}},
                      {"auto battle", "Enter Down*10 Enter", "Esc", {}, {{F1 + 6, 0x20, true}}},
                      {"back attack",
                       "Enter Down*11 Enter",
                       "Esc",
                       {{12, 16, "Back Attack:    YES"}},
                       {{F1, 0x08, true}}},
                      {"transparent", "Enter Down*12 Enter", "Esc", {}, {{F1 + 6, 0x80, true}}},
                      {"mystery byte",
                       "Enter Down*13 Enter Home \"77\" Enter",
                       "Esc",
                       {{14, 16, "Mystery Byte:   77 "}},
                       {{F1 + 7, 77}}},
                      {"mystery amount",
                       "Enter Down*14 Enter End Enter",
                       "Esc",
                       {{15, 16, "Mystery Amount: 3"}},
                       {{F1 + 4, 0x02, true}}},
                      {"mystery flag 1", "Enter Down*15 Enter", "Esc", {}, {{F1, 0x01, true}}},
                      {"mystery flag 2", "Enter Down*16 Enter", "Esc", {}, {{F1, 0x02, true}}},
                      {"mystery flag 3", "Enter Down*17 Enter", "Esc", {}, {{F1, 0x04, true}}},
                      {"music",
                       "Enter Down*4 Enter Down Enter",
                       "Esc",
                       {{5, 16, "Battle Music:   Fiend "}},
                       {{F1 + 6, 0x0C, true}}},
                      {"music left with Esc",
                       "Enter Down*4 Enter Down Esc",
                       "Esc",
                       {{5, 16, "Battle Music:   Boss "}},
                       {}},
                      // The monster, then its count and egg state.
                      {"a slot's chain",
                       "Enter Enter Down Enter Up Enter Up Enter",
                       "Esc",
                       {{1, 16, "Monster Type 1: "}, {1, 41, "3          "}},
                       {{F1 + 1, 61}, {F1 + 4, 0x40, true}, {F1, 0x80, true}}},
                      {"--none--",
                       "Enter Enter End Enter Esc Esc",
                       "Esc",
                       {{1, 16, "Monster Type 1:          2 in an egg"}},
                       {{F1 + 1, 0xFF}}},
                      {"--none-- preselected next time",
                       "Enter Enter End Enter Esc Esc Enter",
                       "Esc Esc",
                       {{1, 32, "--none--"}},
                       {{F1 + 1, 0xFF}}},
                      {"Esc on the monster leaves count and egg",
                       "Enter Enter Down Esc",
                       "Esc",
                       {{1, 16, "Monster Type 1: Lbm      2 in an egg"}},
                       {}},
                      {"Esc on the count still offers the egg",
                       "Enter Enter Enter Up Esc Up Enter",
                       "Esc",
                       {{1, 41, "2          "}},
                       {{F1, 0x80, true}}},
                  });
}

TEST(FormationsEditor, FullListsRefuse) {
  // A refused choice leaves the row and the tables as they were, so those cases have no edit.
  // Their way back has one Esc more than the others, because the message waits for a key first.
  // Both limits are reached in the sample: the seventh fanfare and the thirteenth formation
  // without rewards are turned away.
  runFieldRoads(FORMATIONS_ITEM,
                {
                    {"a seventh fanfare",
                     "Enter Down*4 Enter End Enter",
                     "Esc Esc Esc",
                     {{5, 16, "Battle Music:   Boss"}},
                     nullptr,
                     "Fanfare list full!"},
                    // The rows keep their pointer from formation to formation.
                    {"a fanfare freed first",
                     "Down*19 Enter Down*4 Enter Home Enter Esc Up*19 Enter Enter End Enter",
                     "Esc Esc",
                     {{5, 16, "Battle Music:   No change / play fanfare"}},
                     [](GameData& gd) {
                       // Formation 20 gives up its place first. With the list one short, formation
                       // 1 can take the fanfare it was refused in the case before, and the list is
                       // full again afterwards.
                       gd.formationTable[20].battleMusic = 0;
                       gd.formationTable[1].battleMusic = MUSIC_NO_CHANGE_FANFARE;
                     }},
                    {"a thirteenth without rewards",
                     "Down*2 Enter Down*18 Enter",
                     "Esc Esc Esc",
                     {{19, 16, "Gives rewards:  YES"}},
                     nullptr,
                     "No-rewards list full!"},
                    {"rewards given",
                     "Enter Down*18 Enter",
                     "Esc Esc",
                     {{19, 16, "Gives rewards:  YES"}},
                     [](GameData& gd) { gd.formationTable[1].givesRewards = 255; }},
                });
}

// A new monster in a formation of a marked group takes its scripts from the
// second bank as soon as the editor is left, as it does after a reload.
TEST(FormationsEditor, LeavingMarksTheSecondBankMonsters) {
  // Runs the editor in this process, since the marks have to be looked at in the tables and not in
  // a saved file.
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  const int area = 431;
  // The formation is found through the area's own group, so the keys below follow the sample's
  // data and hold no fixed formation number.
  const int f = gd->encounterGroups[gd->encounterAreaGroups[area] + 17][1] + 257;
  // Searches for the first monster not yet marked. The loop has no upper limit and relies on the
  // sample having one.
  int monster = 1;
  while (gd->monsterTable[monster].scriptBank2 != 0) ++monster;
  // Counts up from the last formation: if f were three short of FORMATION_COUNT, that would be
  // Up*3. In the chooser Home is type 0, so monster - 1 steps down land on the type of that table
  // entry.
  const std::string keys = "End Up*" + std::to_string(FORMATION_COUNT - f) +
                           " Enter Enter Home Down*" + std::to_string(monster - 1) +
                           " Enter Esc Esc Esc";
  runEditor(*gd, editFormations, keys, "Esc");
  // Types count from 0 and table entries from 1, so entry 61 would be type 60. This also confirms
  // that the keys reached the intended formation and monster.
  EXPECT_EQ(gd->formationTable[f].monsterType[1], monster - 1);
  // The mark was 0 before the run, so leaving the editor must have set it.
  EXPECT_NE(gd->monsterTable[monster].scriptBank2, 0);

  auto reloaded = std::make_unique<GameData>();
  // Nothing is encoded here, so the image must already hold the new monster when runEditor
  // returns. Otherwise the decoded copy would lack its mark and differ below.
  reloaded->romImage = gd->romImage;
  reloaded->startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(*reloaded);
  // Goes through all monsters, so a mark set on one too many is found as well as a missing one.
  for (int m = 1; m <= MONSTER_COUNT; ++m) {
    EXPECT_EQ(gd->monsterTable[m].scriptBank2, reloaded->monsterTable[m].scriptBank2) << m;
  }
}

}  // namespace
