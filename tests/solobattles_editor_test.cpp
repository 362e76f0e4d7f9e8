// The solobattles editor, driven through the program on the sample ROM.
// Solobattle 1 of the sample: actor 4, formation word 47 (formation 48);
// the non-solo actor is 14.
#include "editors/battle/solobattles_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rom/battles.h"
#include "rom/game_data.h"
#include "tests/editor_test_support.h"
#include "tests/field_road_support.h"

namespace {

// Position in the main menu counted from 1 at "Save ROM", the count that keysToEditor takes too; a
// menu item added or removed above this one shifts it.
constexpr int SOLOBATTLES_ITEM = 25;

// Pins the sample values that the key scripts below count from. If the sample changes, this fails
// first and explains why "Down" no longer lands on formation 49 or actor 5.
TEST(SolobattlesEditor, SampleSolobattleOneIsWhatTheCasesExpect) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  EXPECT_EQ(gd->solobattleTable[1].actor, 4);
  EXPECT_EQ(gd->solobattleTable[1].formation, 47u);
  EXPECT_EQ(gd->nonSoloActor, 14);
}

TEST(SolobattlesEditor, Rows) {
  // Each case gives its name, the keys that make the edit, the keys that leave the editor, the
  // cells expected on screen and the same edit made directly on the tables, or nullptr where
  // nothing may change. Formations are shown one higher than their stored word, so 49 on screen is
  // word 48 and 512 is word 511, while actor numbers are stored as shown. The last case edits from
  // solobattle 1, then moves down to solobattle 4 to see the same non-solo actor there.
  runFieldRoads(SOLOBATTLES_ITEM, {
                                      {"formation",
                                       "Enter Enter Down Enter",
                                       "Esc Esc",
                                       {{1, 16, "Formation: 49 - "}},
                                       [](GameData& gd) { gd.solobattleTable[1].formation = 48; }},
                                      {"formation picker left with Esc",
                                       "Enter Enter Down Esc",
                                       "Esc Esc",
                                       {{1, 16, "Formation: 48 - "}},
                                       nullptr},
                                      {"the last formation",
                                       "Enter Enter End Enter",
                                       "Esc Esc",
                                       {{1, 16, "Formation: 512 - "}},
                                       [](GameData& gd) { gd.solobattleTable[1].formation = 511; }},
                                      {"actor",
                                       "Enter Down Enter Down Enter",
                                       "Esc Esc",
                                       {{2, 16, "Actor:     Actor 05"}},
                                       [](GameData& gd) { gd.solobattleTable[1].actor = 5; }},
                                      {"actor of another solobattle",
                                       "Down*10 Enter Down Enter Home Enter",
                                       "Esc Esc",
                                       {{2, 16, "Actor:     Actor 01"}},
                                       [](GameData& gd) { gd.solobattleTable[11].actor = 1; }},
                                      {"non-solo, shared by all",
                                       "Enter Down*2 Enter End Enter Esc Down*3",
                                       "Esc",
                                       {{3, 16, "Non-solo:  Actor 20"}},
                                       [](GameData& gd) { gd.nonSoloActor = 20; }},
                                  });
}

TEST(SolobattlesEditor, AcceptanceEncounterAndNonSoloActor) {
  // The encounter's line as the slot is picked.
  const FieldRoad encounter = runFieldRoad(23, "Enter Enter Enter Down Enter", "Esc Esc");
  EXPECT_EQ(cellsAt(encounter.screen, 16, 1, 20), "1: Formation  61 -- ");

  // Item 23 is the encounters editor. Once its slot is changed, two Esc return to the main menu
  // with the pointer still on 23, so Down*2 reaches item 25. There the third row's picker moves
  // one entry on, from actor 14 to 15.
  const std::string keys = keysToEditor(23) +
                           "Enter Enter Enter Down Enter Esc Esc Down*2 Enter "
                           "Enter Down*2 Enter Down Enter";
  const RoadResult road = runRoad(sampleRomFile(), keys, "Esc Esc");
  EXPECT_EQ(cellsAt(road.screen, 3, 16, 19), "Non-solo:  Actor 15");
  EXPECT_EQ(road.savedExit, 2);
  // The complete set of changed bytes, so a stray write fails too. The non-solo actor, 0x0F for
  // 15, is stored at two addresses that must agree; 0x3C is 60, the stored form of formation 61.
  EXPECT_EQ(road.changes,
            (std::map<size_t, uint8_t>{{0x6611, 0x0F}, {0x6654, 0x0F}, {0x7499E, 0x3C}}));
}

// A formation word past the table names no formation: the row shows its
// number and no summary, and the word stays unless a formation is picked.
// An actor byte of 0 shows an empty label.
TEST(SolobattlesEditor, BytesPastTheirPickers) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  gd->solobattleTable[1].formation = 600;
  gd->solobattleTable[1].actor = 0;
  // Opens and leaves both pickers without choosing, which must not pull 600 or 0 into the pickers'
  // range.
  EditorRun run = runEditor(*gd, editSolobattles, "Enter Enter Esc Down Enter Esc", "Esc Esc");
  EXPECT_EQ(cellsAt(run.screen, 1, 16, 20), "Formation: 601 -    ");
  EXPECT_EQ(cellsAt(run.screen, 2, 16, 14), "Actor:        ");
  EXPECT_EQ(gd->solobattleTable[1].formation, 600u);
  EXPECT_EQ(gd->solobattleTable[1].actor, 0);

  // Runs on the same data, so the picker opens with word 600 still set; Home then takes the first
  // entry, shown as 1 and stored as 0.
  run = runEditor(*gd, editSolobattles, "Enter Enter Home Enter", "Esc Esc");
  EXPECT_EQ(cellsAt(run.screen, 1, 16, 15), "Formation: 1 - ");
  EXPECT_EQ(gd->solobattleTable[1].formation, 0u);
}

}  // namespace
