// The tools editor, driven by key scripts over the loaded sample ROM and
// through the whole program: Enter on the list runs the tool's information
// form at once.
#include "editors/items/tools_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

// Tool 1 of the sample (item id 222, within the description range from
// 190, so its index byte is 0x7B000 + 222 - 190).
constexpr size_t T1_NAME = 0x789CE;
constexpr size_t T1_PRICE = 0x7A72E;
constexpr size_t T1_DESCRIPTION = 0x7B020;

TEST(ToolsEditor, SampleToolOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  EXPECT_EQ(fromGameText(gd, gd.toolTable[1].name), "Tool 1   ");
  EXPECT_EQ(gd.toolTable[1].price, 144);
  EXPECT_EQ(gd.toolTable[1].description, 26);
  EXPECT_EQ(gd.toolTable[9].description, NO_DESCRIPTION);
}

std::vector<FieldCase> fieldCases() {
  return {
      {"name typed",
       "Enter Enter",
       "Backspace*9 \"Rope\" Enter",
       "Esc Esc",
       {{1, 12, "Name:        Rope     "}},
       nameBytes(T1_NAME, "\x53\x6A\x6B\x60\xFF\xFF\xFF\xFF\xFF")},
      {"price one entry down",
       "Enter Down Enter",
       "Down Enter",
       "Esc Esc",
       {{2, 12, "Price:       15000 "}},
       {{T1_PRICE, 143}}},
      {"price then Esc",
       "Enter Down Enter",
       "Down Esc",
       "Esc Esc",
       {{2, 12, "Price:       16000 "}},
       {}},
      {"description one entry on",
       "Enter Down*2 Enter",
       "Down Enter",
       "Esc Esc",
       {},
       {{T1_DESCRIPTION, 27}}},
      {"description then Esc", "Enter Down*2 Enter", "Down Esc", "Esc Esc", {}, {}},
      // Tool 9 (id 230) lies past the range: no description to choose.
      {"no description to choose",
       "Down*8 Enter Down*2 Enter",
       "",
       "Esc Esc",
       {{3, 12, "Description: N/A"}},
       {}},
      {"leaving the form with Esc", "Enter", "Esc", "Esc", {{1, 12, "Name:        Tool 1   "}}, {}},
  };
}

TEST(ToolsEditor, EachFieldShowsItsValueAndSavesOnlyItsBytes) {
  expectFieldCases(editTools, fieldCases());
}

TEST(ToolsEditor, RoadsThroughTheProgramReachTheFile) {
  const std::string rom = buildSampleRom(false);
  const RoadResult road = runRoad(
      rom, keysToEditor(8) + "Enter Enter Backspace*9 \"Rope\" Enter Down Enter Down Enter Esc",
      "Esc");
  EXPECT_EQ(road.shownExit, 2);
  expectCells(
      road.screen, road.colours,
      {{1, 1, "Rope     "}, {1, 12, "Name:        Rope     "}, {2, 12, "Price:       15000 "}});
  EXPECT_EQ(road.savedExit, 2);
  std::vector<ByteChange> bytes = nameBytes(T1_NAME, "\x53\x6A\x6B\x60\xFF\xFF\xFF\xFF\xFF");
  bytes.push_back({T1_PRICE, 143});
  EXPECT_EQ(road.changes, expectedChanges(rom, bytes));
}

}  // namespace
