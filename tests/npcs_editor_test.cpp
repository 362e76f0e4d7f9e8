// The NPCs editor, driven through the program on the sample ROM: each road
// opens "Edit NPCs", makes its edit, and checks the screen, the save's own
// box and the bytes the saved file changed, which must be exactly those a
// save makes after the same edit done straight in the tables.
#include "editors/field/npcs_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/triggers.h"
#include "tests/editor_test_support.h"
#include "tests/field_road_support.h"

namespace {

constexpr int NPCS_ITEM = 17;

// Map 1 places NPC 140 (X 31, sprite 60) and NPC 107. The keys open the
// placement form of its first placement.
const char* const PLACEMENT_1 = "Enter Enter";
// Map 300 (an upper map) places 12 NPCs, the first NPC 329 (byte 73).
const char* const MAP_300 = "End Up*84 Enter";

PlacementEntry& placement(GameData& gd, int m, size_t i) {
  return gd.npcPlacements[m].entries[i - 1];
}

std::string onPlacement1(const std::string& keys) {
  return std::string(PLACEMENT_1) + " " + keys;
}

void runRoads(const std::vector<FieldRoadCase>& cases) {
  runFieldRoads(NPCS_ITEM, cases);
}

TEST(NpcsEditor, AcceptancePlacementX) {
  const FieldRoad road = runFieldRoad(NPCS_ITEM, onPlacement1("Enter Home \"3\" Enter"), "Esc*3");
  EXPECT_EQ(cellsAt(road.screen, 11, 15, 13), "X:          3");
  EXPECT_EQ(saveBoxText(road.savedScreen), "Data saved");
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{{0x98501, 0x43}}));
}

TEST(NpcsEditor, PlacementForm) {
  runRoads({
      {"Y stops at 31",
       onPlacement1("Down Enter \"99\" Enter"),
       "Esc*3",
       {{12, 15, "Y:          31 "}},
       [](GameData& gd) { placement(gd, 1, 1).y = 31; }},
      {"speed stops at 3",
       onPlacement1("Down*2 Enter End Enter"),
       "Esc*3",
       {{13, 15, "Speed:      3  "}},
       [](GameData& gd) { placement(gd, 1, 1).speed = 3; }},
      {"palette",
       onPlacement1("Down*3 Enter \"2\" Enter"),
       "Esc*3",
       {{14, 15, "Palette:    2  "}},
       [](GameData& gd) { placement(gd, 1, 1).palette = 2; }},
      {"the number field left with Esc",
       onPlacement1("Enter Home Esc"),
       "Esc*3",
       {{11, 15, "X:          31 "}},
       nullptr},
      {"walks toggled",
       onPlacement1("Down*4 Enter"),
       "Esc*3",
       {{15, 15, "Walks:      YES"}},
       [](GameData& gd) { placement(gd, 1, 1).walks = 0xFF; }},
      {"intangible toggled",
       onPlacement1("Down*5 Enter"),
       "Esc*3",
       {{16, 15, "Intangible: NO "}},
       [](GameData& gd) { placement(gd, 1, 1).intangible = 0; }},
      {"turns toggled twice",
       onPlacement1("Down*6 Enter Enter"),
       "Esc*3",
       {{17, 15, "Turns:      YES"}},
       nullptr},
      {"marches toggled",
       onPlacement1("Down*7 Enter"),
       "Esc*3",
       {{18, 15, "Marches:    YES"}},
       [](GameData& gd) { placement(gd, 1, 1).marches = 0xFF; }},
      {"facing",
       onPlacement1("Down*8 Enter Down Enter"),
       "Esc*3",
       {{19, 15, "Facing:     Down "}},
       [](GameData& gd) { placement(gd, 1, 1).facing = 2; }},
  });
}

TEST(NpcsEditor, NpcPickerAndForm) {
  const std::string picker = onPlacement1("Down*9 Enter");
  runRoads({
      {"browsing shows the NPC under the picker",
       picker + " Down",
       "Esc*5",
       {{20, 27, "NPC 142"}, {23, 15, "Sprite:  Sprite 97 "}, {24, 15, "Visible: NO "}},
       nullptr},
      {"Esc shows the placement's own NPC again",
       picker + " Down Esc",
       "Esc*4",
       {{20, 15, "NPC:        NPC 141"}, {23, 15, "Sprite:  Sprite 60 "}, {24, 15, "Visible: YES"}},
       nullptr},
      {"Enter names the browsed NPC",
       picker + " Down Enter",
       "Esc*4",
       {{20, 15, "NPC:        NPC 142"}, {23, 15, "Sprite:  Sprite 97 "}},
       [](GameData& gd) { placement(gd, 1, 1).npc = 141; }},
      {"the lower half's first NPC is NPC 1",
       picker + " Home Enter",
       "Esc*4",
       {{20, 15, "NPC:        NPC 2  "}},
       [](GameData& gd) { placement(gd, 1, 1).npc = 1; }},
      {"an upper map offers NPCs up to 510",
       MAP_300 + std::string(" Enter Down*9 Enter End Enter"),
       "Esc*4",
       {{20, 15, "NPC:        NPC 511"}},
       [](GameData& gd) { placement(gd, 300, 1).npc = 254; }},
      {"an upper map's first NPC is NPC 257",
       MAP_300 + std::string(" Enter Down*9 Enter Home Enter"),
       "Esc*4",
       {{20, 15, "NPC:        NPC 258"}},
       [](GameData& gd) { placement(gd, 300, 1).npc = 1; }},
      {"sprite chosen",
       picker + " Enter Enter Down Enter",
       "Esc*4",
       {{23, 15, "Sprite:  Sprite 61 "}},
       [](GameData& gd) { gd.npcTable[140].sprite = 61; }},
      {"visibility toggled",
       picker + " Enter Down Enter",
       "Esc*4",
       {{24, 15, "Visible: NO "}},
       [](GameData& gd) { gd.npcTable[140].visible = 0; }},
  });
}

TEST(NpcsEditor, PlacementList) {
  runRoads({
      {"Insert appends",
       "Enter Insert",
       "Esc Esc",
       {{11, 1, "Placement  1"}, {13, 1, "Placement  3"}, {14, 0, "+"}},
       [](GameData& gd) {
         PlacementEntry p;
         p.npc = 1;
         gd.npcPlacements[1].entries.push_back(p);
       }},
      {"Insert on an empty map replaces the placeholder",
       "Down Enter Insert",
       "Esc Esc",
       {{11, 1, "Placement  1"}, {12, 0, "+"}, {20, 15, "NPC:        NPC 2  "}},
       [](GameData& gd) {
         PlacementEntry p;
         p.npc = 1;
         gd.npcPlacements[2].entries.push_back(p);
       }},
      {"an upper map's new placement names NPC 257",
       "End Up*126 Enter Insert",
       "Esc Esc",
       {{11, 1, "Placement  1"}, {20, 15, "NPC:        NPC 258"}},
       [](GameData& gd) {
         PlacementEntry p;
         p.npc = 1;
         p.upperBank = 0xFF;
         gd.npcPlacements[258].entries.push_back(p);
       }},
      {"Insert does nothing on a map with 12",
       MAP_300 + std::string(" Insert"),
       "Esc Esc",
       {{22, 1, "Placement 12"}, {23, 0, "+"}},
       nullptr},
      {"Delete of the first makes the second first",
       "Enter Delete",
       "Esc Esc",
       {{11, 1, "Placement  1"}, {12, 0, "+"}, {20, 15, "NPC:        NPC 108"}},
       [](GameData& gd) {
         auto& entries = gd.npcPlacements[1].entries;
         entries.erase(entries.begin());
       }},
      {"Delete of the only placement brings the placeholder back",
       "Down*24 Enter Delete",
       "Esc Esc",
       {{11, 1, "-- EMPTY -- "}},
       [](GameData& gd) { gd.npcPlacements[25].entries.clear(); }},
      {"Delete, then Insert gives the map a placement again",
       "Down*24 Enter Delete Insert",
       "Esc Esc",
       {{11, 1, "Placement  1"}},
       [](GameData& gd) {
         PlacementEntry p;
         p.npc = 1;
         gd.npcPlacements[25].entries = {p};
       }},
  });
}

// NPC 47, without speech, stands on maps 19 (second) and 22 (first).
TEST(NpcsEditor, SpeechOfAnNpcOnTwoMaps) {
  const std::string speech = "Down*18 Enter Down Enter Down*9 Enter Enter Down*2 Enter";
  runRoads({
      {"edited on one map, shown on the other",
       speech + " Enter Down Enter Esc Esc Esc Esc Down*3 Enter",
       "Esc Esc",
       {{28, 15, "Event 001"}, {31, 15, "-- No messages --"}},
       [](GameData& gd) {
         NpcScriptEntry entry;
         entry.event = 1;
         gd.npcTable[47].speech.cases = {entry};
       }},
  });
}

// NPC 69 speaks on map 10, which has no bank-2 messages; NPC 9 (placed
// sixth on map 34) says only messages.
TEST(NpcsEditor, SpeechRefusalsAndEmptySpeech) {
  runRoads({
      {"no message on a map without messages",
       "Down*9 Enter Down Enter Down*9 Enter Enter Down*2 Enter Tab Insert",
       "Space Esc*5",
       {},
       nullptr,
       "This map has no messages!"},
      {"an NPC's speech may lose its last message",
       "Down*33 Enter Down*5 Enter Down*9 Enter Enter Down*2 Enter Tab Delete",
       "Esc*5",
       {},
       [](GameData& gd) { gd.npcTable[9].speech.messages.erase(0, 1); }},
  });
}

// NPC 511 (byte 255 on an upper map) is past the picker's NPCs: it starts
// on NPC 510, and only Enter changes the placement.
TEST(NpcsEditor, NpcPastThePickerStartsInsideIt) {
  for (const bool enter : {false, true}) {
    SCOPED_TRACE(enter);
    auto gd = std::make_unique<GameData>();
    loadSample(*gd);
    placement(*gd, 300, 1).npc = 255;
    const EditorRun run = runEditor(*gd, editNpcs, MAP_300 + std::string(" Enter Down*9 Enter"),
                                    enter ? "Enter Esc*4" : "Esc Esc*4");
    EXPECT_EQ(cellsAt(run.screen, 20, 27, 7), "NPC 511");  // the label of NPC 510
    EXPECT_EQ(placement(*gd, 300, 1).npc, enter ? 254 : 255);
  }
}

// Placements on maps 3 to 256 until all lists take `target` bytes: a
// map's first entry takes 5, any other 4.
void fillPlacementsTo(GameData& gd, size_t target) {
  PlacementEntry p;
  p.npc = 1;
  for (int m = 3; m <= 256 && npcPlacementsSize(gd) < target; ++m) {
    auto& entries = gd.npcPlacements[m].entries;
    while (entries.size() < MAX_PLACEMENTS_PER_MAP) {
      const size_t left = target - npcPlacementsSize(gd);
      // A map's first entry changes what is left modulo 4.
      if (left == 0 || (entries.empty() && left % 4 == 0)) break;
      entries.push_back(p);
    }
  }
  ASSERT_EQ(npcPlacementsSize(gd), target);
}

TEST(NpcsEditor, InsertKeepsThePlacementListsBelowTheirLimit) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  fillPlacementsTo(*gd, PLACEMENT_BYTES_LIMIT - 5);
  // Map 2 has no placement: a first one needs 5 bytes and would reach the
  // limit. Map 1 takes one more (4 bytes), and then no other.
  const EditorRun run =
      runEditor(*gd, editNpcs, "Down Enter Insert", "Esc Up Enter Insert Insert Esc Esc");
  EXPECT_EQ(cellsAt(run.screen, 11, 1, 12), "-- EMPTY -- ");
  EXPECT_EQ(gd->npcPlacements[2].entries.size(), 0u);
  EXPECT_EQ(gd->npcPlacements[1].entries.size(), 3u);
  EXPECT_EQ(npcPlacementsSize(*gd), PLACEMENT_BYTES_LIMIT - 1);
}

}  // namespace
