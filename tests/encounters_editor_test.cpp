// The encounters editor, driven through the program on the sample ROM. In
// the sample, section n has group number n mod 16 and map area p the number
// 7p mod 80 (area 450 holds 200, which names no group); slot k of group g
// holds (11g + 37k) mod 256.
#include "editors/battle/encounters_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/field_road_support.h"

namespace {

constexpr int ENCOUNTERS_ITEM = 23;
constexpr int SLOT_ROW = 16;  // the text row of slot 1

void runRoads(const std::vector<FieldRoadCase>& cases) {
  runFieldRoads(ENCOUNTERS_ITEM, cases, markEncounterMonsters);
}

TEST(EncountersEditor, SlotLines) {
  const FieldRoad road = runFieldRoad(ENCOUNTERS_ITEM, "", "Esc");
  EXPECT_EQ(cellsAt(road.screen, 1, 1, 22), "Overworld section 1/64");
  EXPECT_EQ(cellsAt(road.screen, 13, 1, 13), "Encounter:  1");
  // Group 2: slot 1 holds 59, formation 60.
  EXPECT_EQ(cellsAt(road.screen, SLOT_ROW, 1, 20), "1: Formation  60 -- ");
  const char* const odds[] = {"43/256 16%", "43/256 16%", "43/256 16%", "43/256 16%",
                              "32/256 12%", "32/256 12%", "16/256  6%", " 4/256  1%"};
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(cellsAt(road.screen, SLOT_ROW + k - 1, 0, 3), "|" + std::to_string(k) + ":");
    EXPECT_EQ(cellsAt(road.screen, SLOT_ROW + k - 1, 57, 10), odds[k - 1]);
  }
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{}));
}

// Moon section 4 and the maps of the upper half take formations 257..512.
TEST(EncountersEditor, FormationBanks) {
  runRoads({
      {"moon section 4, area 84",
       "Down*83",
       "Esc",
       {{SLOT_ROW, 1, "1: Formation 349 -- "}},
       nullptr},
      {"map 256, area 340", "End Up*128", "Esc", {{SLOT_ROW, 1, "1: Formation 117 -- "}}, nullptr},
      {"map 257, area 341", "End Up*127", "Esc", {{SLOT_ROW, 1, "1: Formation 450 -- "}}, nullptr},
      {"a slot of map 257 picked",
       "End Up*127 Enter Enter Enter Down Enter",
       "Esc Esc",
       {{SLOT_ROW, 1, "1: Formation 451 -- "}},
       [](GameData& gd) { gd.encounterGroups[84][1] = 194; }},
      {"the picker left with Esc",
       "End Up*127 Enter Enter Enter Down Esc",
       "Esc Esc",
       {{SLOT_ROW, 1, "1: Formation 450 -- "}},
       nullptr},
  });
}

TEST(EncountersEditor, GroupField) {
  const std::string blank(60, ' ');
  runRoads({
      {"typing 0 hides the slots",
       "Enter Home",
       "Esc Esc Esc",
       {{13, 12, " 0"}, {SLOT_ROW, 0, blank}, {SLOT_ROW + 7, 0, blank}},
       nullptr},
      {"group 0 stored, its slots edited",
       "Enter Home Enter Down*7 Enter Down Enter",
       "Esc Esc",
       {{13, 1, "Encounter:  0"}, {SLOT_ROW + 7, 1, "8: Formation "}},
       [](GameData& gd) {
         gd.encounterAreaGroups[1] = 0;
         gd.encounterGroups[1][8] = static_cast<uint8_t>(gd.encounterGroups[1][8] + 1);
       }},
      {"Esc keeps the old number",
       "Enter Down Esc",
       "Esc Esc",
       {{13, 1, "Encounter:  1"}, {SLOT_ROW, 1, "1: Formation  60 -- "}},
       nullptr},
      {"a section stops at 15",
       "Enter End \"9\" Enter",
       "Esc Esc",
       {{13, 1, "Encounter: 15"}},
       [](GameData& gd) { gd.encounterAreaGroups[1] = 15; }},
      {"a map stops at 79",
       "End Enter End Enter",
       "Esc Esc",
       {{13, 1, "Encounter: 79"}},
       [](GameData& gd) { gd.encounterAreaGroups[468] = 79; }},
      // Area 450 holds 200: no group, no slots; the field opens at 79.
      {"a number past the groups",
       "End Up*18",
       "Esc",
       {{13, 1, "Encounter: 200"}, {SLOT_ROW, 0, blank}},
       nullptr},
      {"Esc puts it back", "End Up*18 Enter Esc", "Esc", {{13, 1, "Encounter: 200"}}, nullptr},
      {"Enter stores the number shown",
       "End Up*18 Enter Enter",
       "Esc Esc",
       {{13, 1, "Encounter: 79"}},
       [](GameData& gd) { gd.encounterAreaGroups[450] = 79; }},
  });
}

bool sameMarks(const GameData& a, const GameData& b) {
  for (int m = 1; m <= MONSTER_COUNT; ++m) {
    if (a.monsterTable[m].scriptBank2 != b.monsterTable[m].scriptBank2) return false;
  }
  return true;
}

// Every group of the sample names formation 257 (one monster type 5)
// everywhere; slot 1 of the group of area 431 (map 347) then gets
// formation 258 (monster type 7). Leaving the editor marks monster 8, and
// the marks are those a reload gives.
TEST(EncountersEditor, LeavingMarksTheSecondBankMonsters) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  for (auto& group : gd->encounterGroups) group.fill(0);
  gd->formationTable[257].monsterType = {0, 5, EMPTY_MONSTER_SLOT, EMPTY_MONSTER_SLOT};
  gd->formationTable[258].monsterType = {0, 7, EMPTY_MONSTER_SLOT, EMPTY_MONSTER_SLOT};
  markEncounterMonsters(*gd);
  ASSERT_EQ(gd->monsterTable[8].scriptBank2, 0);

  runEditor(*gd, editEncounters, "End Up*37 Enter Enter Enter Down Enter Esc", "Esc");
  EXPECT_EQ(gd->encounterGroups[gd->encounterAreaGroups[431] + 17][1], 1);
  EXPECT_NE(gd->monsterTable[6].scriptBank2, 0);
  EXPECT_NE(gd->monsterTable[8].scriptBank2, 0);
  auto reloaded = std::make_unique<GameData>();
  reloaded->romImage = gd->romImage;
  reloaded->startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(*reloaded);
  EXPECT_TRUE(sameMarks(*gd, *reloaded));
}

}  // namespace
