// The features editor through the whole program on the sample ROM: keys
// from the start, the grid while the program waits, and the bytes a save
// then changed in the file; and in-process over tables a ROM may hold but
// the sample does not (values outside the choosers, stray descriptions).
#include "editors/items/features_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

constexpr int FEATURES_ITEM = 2;

// Screen rows and text columns of the grid: row k of the table stands on
// screen row 3 + k, its From cell at column 16 and its To cell at 27.
constexpr int FROM = 16;
constexpr int TO = 27;
// Rows count from 1, so the first feature is on screen row 4 and row 6 on screen row 9.
constexpr int rowOf(int k) {
  return 3 + k;
}

// Keys from the grid's first cell onto the From or To cell of row k.
std::string toCell(int k, bool to) {
  // Row 1 needs no Down, so its keys stay empty; row 6 gives "Down*5".
  std::string keys = k > 1 ? "Down*" + std::to_string(k - 1) : "";
  // The space goes in only after other keys: row 1 gives "Right", row 5 gives "Down*4 Right".
  if (to) keys += keys.empty() ? "Right" : " Right";
  return keys;
}

// Built on first use and then shared, so the returned reference stays valid for the whole run.
const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

std::string text(const GameData& gd, const std::string& ascii) {
  return toGameText(gd, ascii);
}

// One trip through the running program, paired with the table edit that should give the same file.
// Keys and edit state the same change twice, so a case needs both adjusted when a cell's meaning
// changes.
struct RoadCase {
  const char* name;
  std::string keys;  // from the grid
  std::vector<ScreenText> screen;
  // A plain function pointer, so the lambdas in the table cannot capture anything and work from
  // the GameData they are handed.
  void (*change)(GameData&);  // the same edit made to the tables
};

// An exclusive To cell shows the item before the next range's start. Bow starts at 74 in the
// sample, so the row above ends at 73. Two entries down in Bow From stores 76, and the cell above
// then shows 75. One entry down in that To cell stores 75 and shows 74. An inclusive end such as
// armsEnd is shown as stored.
std::vector<RoadCase> roadCases() {
  return {
      {"Bow From moves both cells of the boundary",
       toCell(6, false) + " Enter Down*2 Enter",
       {{rowOf(6), FROM, "Bow 76   "}, {rowOf(5), TO, "Bow 75   "}},
       [](GameData& gd) { gd.featureValues.bowStart = 76; }},
      {"an exclusive To cell stores the chosen entry itself",
       toCell(5, true) + " Enter Down Enter",
       {{rowOf(5), TO, "Bow 74   "}, {rowOf(6), FROM, "Bow 75   "}},
       [](GameData& gd) { gd.featureValues.bowStart = 75; }},
      {"Esc in the item chooser keeps the value",
       toCell(6, false) + " Enter Down*2 Esc",
       {{rowOf(6), FROM, "Bow 74   "}, {rowOf(5), TO, "Great 73 "}},
       [](GameData&) {}},
      {"an inclusive To cell reaches item 255",
       toCell(11, true) + " Enter End Enter",
       {{rowOf(11), TO, "Tool 34  "}},
       [](GameData& gd) { gd.featureValues.armsEnd = 255; }},
      // Every item the range holds without a description gets description
      // 0, every item outside it none (checked one by one further down).
      {"an exclusive To cell stops at entry 255",
       toCell(12, true) + " Enter End Enter",
       {{rowOf(12), TO, "Tool 33  "}},
       [](GameData& gd) {
         // The end is exclusive, so 255 leaves item 254, Tool 33, as the last one in the range.
         // The inclusive arms end above does reach item 255, Tool 34.
         gd.featureValues.descriptionEnd = 255;
         // Has to come after the new end is set, because it works from the range held in the
         // tables at that moment.
         resetItemDescriptions(gd);
       }},
      {"Descriptions From lowered",
       toCell(12, false) + " Enter Up*10 Enter",
       {{rowOf(12), FROM, "Potion 5 "}},
       [](GameData& gd) {
         // The sample's range starts at item 190, Potion 15; ten entries up is 180, Potion 5.
         gd.featureValues.descriptionStart = 180;
         resetItemDescriptions(gd);
       }},
      {"Descriptions From raised",
       toCell(12, false) + " Enter Down*5 Enter",
       {{rowOf(12), FROM, "Potion 20"}},
       [](GameData& gd) {
         // 190 + 5 = 195, Potion 20, so items 190 to 194 drop out of the range and lose their
         // descriptions.
         gd.featureValues.descriptionStart = 195;
         resetItemDescriptions(gd);
       }},
      {"Esc on a description cell still gives the items of the range one",
       toCell(12, true) + " Enter Down Esc",
       {{rowOf(12), TO, "Tool 8   "}},
       [](GameData& gd) { resetItemDescriptions(gd); }},
      {"a spell cell",
       toCell(1, true) + " Enter Down Enter",
       {{rowOf(1), TO, "Sp41     "}},
       [](GameData& gd) { gd.featureValues.whiteEnd = 41; }},
      {"Esc in the spell chooser keeps the value",
       toCell(2, false) + " Enter Down*3 Esc",
       {{rowOf(2), FROM, "Sp71     "}},
       [](GameData&) {}},
      {"six-letter boundary lowered pads the names it leaves",
       toCell(4, true) + " Enter Up*2 Enter",
       {{rowOf(4), TO, "Sp98     "}},
       [](GameData& gd) {
         // Going from 100 to 98 takes spells 99 and 100 out of the six-letter names, and each gets
         // two spaces of game text at its end.
         gd.sixLetterSpellCount = 98;
         for (uint32_t n : {99, 100}) gd.spellTable[n].name += text(gd, "  ");
       }},
      {"six-letter boundary raised cuts the names it takes in",
       toCell(4, true) + " Enter Down*2 Enter",
       {{rowOf(4), TO, "Spell1   "}},
       [](GameData& gd) {
         gd.sixLetterSpellCount = 102;
         // Spells 101 and 102 now count as six-letter names. Spell102 is cut to Spell1, which is
         // why the To cell shows that text.
         for (uint32_t n : {101, 102}) gd.spellTable[n].name.resize(6);
       }},
      {"the fixed cells open nothing",
       "Enter " + toCell(13, true) + " Enter",
       {{rowOf(1), FROM, "The start"}, {rowOf(13), TO, "The end  "}},
       [](GameData&) {}},
  };
}

// Each road ends on the grid, where Esc leaves the editor.
TEST(FeaturesEditor, RoadsThroughTheProgramReachTheFile) {
  std::vector<RoadEdit> roads;
  // The keys back and the byte list stay empty: the road already stands on the grid, and the
  // expected bytes come from the change function.
  for (const RoadCase& c : roadCases())
    roads.push_back({c.name, c.keys, "", c.screen, {}, c.change});
  expectRoadEdits(FEATURES_ITEM, roads);
}

TEST(FeaturesEditor, ShowsEveryFeatureRow) {
  const RoadResult road = runRoad(sample(), keysToEditor(FEATURES_ITEM), "Esc");
  const std::vector<std::string> expected = {
      "+-----------------------------------+", "|Feature        From       To       |",
      "+-----------------------------------+", "+-------------++--------------------+",
      "|White        |>The start  Sp40     |", "|Summon       ||Sp71       Sp86     |",
      "|Out-of-battle||Sp3        Sp28     |", "|Six-letter   ||The start  Sp100    |",
      "|Two handed   ||Great 58   Great 73 |", "|Bow          ||Bow 74     Bow 83   |",
      "|Arrow        ||Arrow 84   Arrow 95 |", "|Shield       ||Shield 1   Shield 15|",
      "|Head         ||Helm 16    Helm 34  |", "|Body         ||Mail 35    Mail 55  |",
      "|Arms         ||Glove 56   Glove 79 |", "|Descriptions ||Potion 15  Tool 8   |",
      "|Key item     ||Tool 19    The end  |", "+-------------+|Tool 11    Tool 15  |",
      "               +--------------------+",
  };
  // The index is the screen row, so White at index 4 is where rowOf(1) puts it. Each comparison is
  // as long as the expected text, which leaves the cells to its right unchecked.
  for (size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(cellsAt(road.screen, static_cast<int>(row), 0, expected[row].size()), expected[row])
        << "row " << row;
  }
}

// The choosers open over their cell.
TEST(FeaturesEditor, ChoosersOpenOverTheirCell) {
  // The chooser's frame stands one column left of the cell and one row above it, so the selected
  // entry covers the cell's own text.
  const RoadResult item = runRoad(sample(), keysToEditor(FEATURES_ITEM) + "Down*5 Enter", "Esc");
  EXPECT_EQ(cellsAt(item.screen, rowOf(6) - 1, 15, 11), "+---------+");
  EXPECT_EQ(cellsAt(item.screen, rowOf(6), 15, 11), ">Bow 74   |");
  // The same holds for a To cell, with the frame at 26 and the text at 27. The spell chooser is
  // one cell narrower than the item chooser.
  const RoadResult spell = runRoad(sample(), keysToEditor(FEATURES_ITEM) + "Right Enter", "Esc");
  EXPECT_EQ(cellsAt(spell.screen, rowOf(1) - 1, 26, 10), "+--------+");
  EXPECT_EQ(cellsAt(spell.screen, rowOf(1), 26, 10), ">Sp40    |");
}

TEST(FeaturesEditor, AcceptanceBowStartMovesToSeventySix) {
  const RoadResult road =
      runRoad(sample(), keysToEditor(FEATURES_ITEM) + "Down*5 Enter Down*2 Enter", "Esc");
  EXPECT_EQ(road.savedExit, 2);
  std::map<size_t, uint8_t> expected;
  // These places hold the bow start itself: 74 is 0x4A and 76 is 0x4C. The old byte is checked
  // first, so a changed sample shows up here and not as a puzzling difference in the map below.
  for (size_t offset : {0xC1BE, 0xC27B, 0xC297, 0x19128, 0x19142}) {
    EXPECT_EQ(static_cast<uint8_t>(sample()[offset]), 0x4A);
    expected[offset] = 0x4C;
  }
  // These hold the start minus one, the last item before the bows: 73 becomes 75.
  for (size_t offset : {0xC22C, 0xC23B, 0xC246}) {
    EXPECT_EQ(static_cast<uint8_t>(sample()[offset]), 0x49);
    expected[offset] = 0x4B;
  }
  // Two bytes apart from the range values change too, each losing just its top bit. The cast is
  // needed because 0x9A in a signed char would compare as -102.
  EXPECT_EQ(static_cast<uint8_t>(sample()[0x79556]), 0x9A);
  EXPECT_EQ(static_cast<uint8_t>(sample()[0x7955E]), 0x87);
  expected[0x79556] = 0x1A;
  expected[0x7955E] = 0x07;
  // Comparing whole maps also fails on a byte that changed without being listed.
  EXPECT_EQ(road.changes, expected);
}

// ------------------------------------------ values the sample does not hold

struct PreparedCase {
  const char* name;
  // Writes straight into the loaded tables before the editor starts, which gets values in that the
  // choosers cannot give.
  void (*prepare)(GameData&);
  std::string keys;  // from the grid, read at their last key
  std::vector<ScreenText> screen;
  // Looks at the same tables once the editor has been left.
  void (*check)(const GameData&);
};

// A chooser opened on a value it does not offer starts on the nearest entry, 191 for spell 255 and
// 1 for an exclusive end of 0. Enter stores that entry, while Esc has to leave the odd value
// alone, so both keys are tried.
std::vector<PreparedCase> preparedCases() {
  return {
      // A "+ 1" place holding 0 reads 255: no spell to show.
      {"a spell value past the chooser shows no name; Esc keeps it",
       [](GameData& gd) { gd.featureValues.whiteEnd = 255; },
       "Right Enter Esc",
       {{rowOf(1), TO, "         "}},
       [](const GameData& gd) { EXPECT_EQ(gd.featureValues.whiteEnd, 255); }},
      {"a spell value past the chooser starts it on the nearest spell",
       [](GameData& gd) { gd.featureValues.whiteEnd = 255; },
       "Right Enter Enter",
       {{rowOf(1), TO, "Spell191 "}},
       [](const GameData& gd) { EXPECT_EQ(gd.featureValues.whiteEnd, 191); }},
      {"an exclusive end of 0 shows nothing; Esc keeps it",
       [](GameData& gd) { gd.featureValues.headStart = 0; },
       toCell(8, true) + " Enter Esc",
       {{rowOf(8), TO, "         "}},
       [](const GameData& gd) { EXPECT_EQ(gd.featureValues.headStart, 0); }},
      {"an exclusive end of 0 starts its chooser at entry 1",
       [](GameData& gd) { gd.featureValues.headStart = 0; },
       toCell(8, true) + " Enter Enter",
       {},
       [](const GameData& gd) { EXPECT_EQ(gd.featureValues.headStart, 1); }},
      {"Esc on a description cell: every item is set by the range",
       [](GameData& gd) {
         // The sample's range runs from item 190 to 229, as its end of 230 is exclusive. These
         // edits put a stray, a kept and a missing description around that range.
         gd.weaponTable[1].description = 5;                  // outside the range
         gd.medicineTable[20].description = 3;               // inside, kept
         gd.medicineTable[21].description = NO_DESCRIPTION;  // inside
         gd.toolTable[9].description = NO_DESCRIPTION;       // id 230: just outside
       },
       toCell(12, false) + " Enter Down Esc",
       {{rowOf(12), FROM, "Potion 15"}},
       [](const GameData& gd) {
         // Esc gave up the Down, so the start stays, yet the descriptions below were still brought
         // in line with the range.
         EXPECT_EQ(gd.featureValues.descriptionStart, 190);
         EXPECT_EQ(gd.weaponTable[1].description, NO_DESCRIPTION);
         EXPECT_EQ(gd.medicineTable[20].description, 3);
         // An item in the range without a description gets number 0, while item 20 above keeps its
         // 3.
         EXPECT_EQ(gd.medicineTable[21].description, 0);
         EXPECT_EQ(gd.toolTable[9].description, NO_DESCRIPTION);
         // The last item inside the range. It must have some description; which number it has does
         // not matter here.
         EXPECT_EQ(gd.toolTable[8].description == NO_DESCRIPTION, false);  // id 229
       }},
  };
}

TEST(FeaturesEditor, ValuesTheChoosersDoNotOffer) {
  for (const PreparedCase& c : preparedCases()) {
    SCOPED_TRACE(c.name);
    // Fresh tables for each case, since both prepare and the editor change them.
    GameData gd;
    loadSample(gd);
    c.prepare(gd);
    const EditorRun run = runEditor(gd, editFeatures, c.keys, "Esc");
    // An empty screen ends the whole test here, before its cells are looked at.
    ASSERT_FALSE(run.screen.empty());
    expectCells(run.screen, run.colours, c.screen);
    c.check(gd);
  }
}

}  // namespace
