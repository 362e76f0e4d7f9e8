// The flag grid: labels by kind word, eight flags per column, toggling with
// Enter and the colour kinds of set and clear flags.
#include "ui/flag_grid.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rom/game_text.h"
#include "tests/widget_test_support.h"

namespace {

// Gives the tests label lists whose texts carry their own number, so S9 on the screen or in a menu
// tells at once which flag it belongs to.
class FlagGridTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Forty labels make five groups of eight: 1 to 8 for element, then persistent, temporary,
    // system and hidden status, the last being 33 to 40.
    for (int k = 1; k <= 40; ++k) listAppend(elementStatus, label("S", k));
    for (int k = 1; k <= 8; ++k) listAppend(races, label("R", k));
  }

  std::string label(const std::string& letter, int k) const {
    return text(letter + std::to_string(k));
  }

  // Only sets the grid up; saving the background, drawing and running are left to each test.
  FlagGrid grid(const std::string& kind, uint8_t x = 2, uint8_t y = 3) const {
    FlagGrid g;
    initFlagGrid(gd, g, x, y, flagGridLabels(elementStatus, races, kind));
    return g;
  }

  StringList elementStatus;
  StringList races;
};

// Kind words have to match exactly, so a capital letter or a plural gives an empty list. The word
// status covers the first three groups, labels 1 to 24, and therefore includes the element labels.
TEST_F(FlagGridTest, KindWordsChooseTheLabels) {
  struct Case {
    const char* kind;
    const char* letter;
    int first;
    int count;
  };
  const Case cases[] = {
      {"element", "S", 1, 8},
      {"status", "S", 1, 24},
      {"persistent status", "S", 9, 8},
      {"temporary status", "S", 17, 8},
      {"system status", "S", 25, 8},
      {"hidden status", "S", 33, 8},
      {"race", "R", 1, 8},
      {"Element", "", 0, 0},
      {"races", "", 0, 0},
      {"", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StringList labels = flagGridLabels(elementStatus, races, c.kind);
    // A wrong count ends the test before the loop asks for labels the list may not have.
    ASSERT_EQ(listCount(labels), static_cast<uint32_t>(c.count));
    for (int k = 1; k <= c.count; ++k) {
      // Label k of the result is label first + k - 1 of the source: for persistent status, k = 1
      // gives S9.
      EXPECT_EQ(listGet(labels, k), label(c.letter, c.first + k - 1));
    }
  }
}

// Flags count down the columns while menu items count along the rows. With three columns, flag 16
// is in the last row of column 2, so it is item 7 * 3 + 2 = 23. The two mapping functions must
// undo each other, or Enter would toggle a flag other than the one under the pointer.
TEST_F(FlagGridTest, EightFlagsRunDownEachColumn) {
  FlagGrid status = grid("status");
  EXPECT_EQ(status.menu.columns, 3);
  EXPECT_EQ(countMenuRows(gd, status.menu), 8);
  struct Cell {
    uint32_t flag;
    uint32_t item;
  };
  for (Cell c :
       {Cell{1, 1}, Cell{2, 4}, Cell{8, 22}, Cell{9, 2}, Cell{16, 23}, Cell{17, 3}, Cell{24, 24}}) {
    SCOPED_TRACE(c.flag);
    EXPECT_EQ(mapFlagToGridCell(gd, status, c.flag), c.item);
    EXPECT_EQ(listGet(status.menu.items, c.item), label("S", c.flag));
    // mapGridCellToFlag takes its cell from the menu's selection, so it is set before the call.
    status.menu.selected = c.item;
    EXPECT_EQ(mapGridCellToFlag(gd, status), c.flag);
  }

  FlagGrid element = grid("element");
  EXPECT_EQ(element.menu.columns, 1);
  for (uint32_t k = 1; k <= 8; ++k) {
    EXPECT_EQ(mapFlagToGridCell(gd, element, k), k);
    element.menu.selected = k;
    EXPECT_EQ(mapGridCellToFlag(gd, element), k);
  }
}

TEST_F(FlagGridTest, ShowsSetFlagsYellowAndClearFlagsBlack) {
  FlagGrid status = grid("status", 2, 3);
  // One flag in each column, so a mistake in the column step would show.
  for (uint32_t k : {1u, 9u, 24u}) setGridFlag(gd, status, k, 255);
  drawFlagGrid(gd, status);
  // Labels of up to three cells: columns of 5 cells from (3, 4).
  EXPECT_TRUE(showsFrame(gd, 2, 3, 13, 8));
  for (uint32_t k = 1; k <= 24; ++k) {
    SCOPED_TRACE(k);
    // Flag 9 starts the second column at 3 + 5 = 8, and flag 24 ends the third at column 13, row
    // 11.
    int column = 3 + 5 * static_cast<int>((k - 1) / 8);
    int row = 4 + static_cast<int>((k - 1) % 8);
    bool set = k == 1 || k == 9 || k == 24;
    EXPECT_EQ(status.flags[k], set ? 255 : 0);
    // 14 is the colour of a set flag and 0 that of a clear one.
    EXPECT_TRUE(showsText(gd, column, row, label("S", k), set ? 14 : 0));
  }
  setGridFlag(gd, status, 9, 0);
  // Setting a flag does not count as drawing it; the screen is checked after a new draw.
  drawFlagGrid(gd, status);
  EXPECT_TRUE(showsText(gd, 8, 4, label("S", 9), 0));
}

TEST_F(FlagGridTest, EnterTogglesTheFlagUnderThePointer) {
  struct Case {
    const char* name;
    const char* kind;
    std::vector<uint32_t> setBefore;
    const char* keys;
    std::vector<uint32_t> setAfter;
  };
  // In the case with several flags, Enter clears flag 1, Down leads to item 4, which is flag 2,
  // and two Rights lead to item 6, which is flag 18. That leaves 2 and 18 set.
  const Case cases[] = {
      {"Esc right away changes nothing", "status", {3, 20}, "Esc", {3, 20}},
      {"item 2 is flag 9", "status", {}, "Right Enter Esc", {9}},
      {"a second Enter clears it again", "status", {}, "Right Enter Enter Esc", {}},
      {"Enter on a set flag clears it", "status", {17}, "Right Right Enter Esc", {}},
      {"several flags", "status", {1}, "Enter Down Enter Right Right Enter Esc", {2, 18}},
      {"one column: item k is flag k", "element", {}, "Down Down Enter Esc", {3}},
      {"races", "race", {8}, "End Enter Home Enter Esc", {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlagGrid g = grid(c.kind);
    for (uint32_t k : c.setBefore) setGridFlag(gd, g, k, 255);
    // A pattern under the grid makes any cell that is not put back visible in the comparison after
    // the run.
    paintWindowPattern();
    const Image before = windowImage();
    RecordingBackend& keys = useKeys(c.keys);
    runFlagGrid(gd, g);
    // Every key was used, so the grid stayed open until the final Esc.
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(windowImage().pixels, before.pixels);
    uint32_t count = listCount(g.labels);
    for (uint32_t k = 1; k <= count; ++k) {
      bool set = std::find(c.setAfter.begin(), c.setAfter.end(), k) != c.setAfter.end();
      EXPECT_EQ(g.flags[k], set ? 255 : 0) << "flag " << k;
      uint32_t item = mapFlagToGridCell(gd, g, k);
      // The menu keeps its colours as text, in item order and not in flag order, so the flag has
      // to be mapped before the lookup.
      EXPECT_EQ(listGet(g.menu.colours, item), set ? "14" : "0") << "flag " << k;
      EXPECT_EQ(listGet(g.menu.items, item), listGet(g.labels, k)) << "flag " << k;
    }
  }
}

TEST_F(FlagGridTest, TheToggledLabelChangesColourOnTheScreen) {
  FlagGrid g = grid("element", 4, 4);
  RecordingBackend& keys = useKeys("Down Enter Enter Esc");
  runFlagGrid(gd, g);
  // One screen is kept for each key, taken before that key acts: index 1 is after Down, 2 after
  // the first Enter and 3 after the second.
  ASSERT_EQ(keys.screens.size(), 4u);
  // The grid's corner is at (4, 4), so labels start at column 5 and flag 2 is on row 6.
  EXPECT_TRUE(showsText(gd, 5, 6, label("S", 2), 0, &keys.screens[1]));
  EXPECT_TRUE(showsText(gd, 5, 6, label("S", 2), 14, &keys.screens[2]));
  // The pointer stays on the same item.
  EXPECT_TRUE(showsGlyph(gd, 4, 6, GLYPH_POINTER, 15, &keys.screens[2]));
  EXPECT_TRUE(showsText(gd, 5, 6, label("S", 2), 0, &keys.screens[3]));
}

TEST_F(FlagGridTest, ResetAndErase) {
  paintWindowPattern();
  const Image before = windowImage();
  FlagGrid g = grid("status", 10, 10);
  setGridFlag(gd, g, 5, 255);
  // Has to come before the first draw, because erasing puts back what was saved here.
  saveMenuBackground(gd, g.menu);
  drawFlagGrid(gd, g);
  eraseFlagGrid(gd, g);
  EXPECT_EQ(windowImage().pixels, before.pixels);

  // Empties the flags, both lists and the positions, so nothing of the old grid is left for the
  // next one.
  resetFlagGrid(gd, g);
  EXPECT_EQ(g.flags[5], 0);
  EXPECT_EQ(listCount(g.labels), 0u);
  EXPECT_EQ(listCount(g.menu.items), 0u);
  EXPECT_EQ(g.menu.x, 0);
  EXPECT_EQ(g.x, 0);
  EXPECT_EQ(g.y, 0);
}

TEST_F(FlagGridTest, NoFlagOutsideTheGridIsWritten) {
  // A grid without labels (whose columns would be 0) neither divides by zero
  // nor toggles anything.
  FlagGrid empty = grid("unknown");
  EXPECT_EQ(listCount(empty.labels), 0u);
  useKeys("Enter Down Enter Esc");
  runFlagGrid(gd, empty);
  // Flags count from 1, so 0 stands for no flag.
  EXPECT_EQ(mapGridCellToFlag(gd, empty), 0u);
  for (uint8_t flag : empty.flags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(listCount(empty.menu.colours), 0u);

  // A pointer past the last item and flag numbers past the labels.
  FlagGrid status = grid("status");
  // The grid has 24 items. Enter on item 30 must neither set a flag nor lengthen the menu's lists.
  status.menu.selected = 30;
  useKeys("Enter Esc");
  runFlagGrid(gd, status);
  // Flag numbers on either side of 1 to 24 are ignored. The loop below goes over the whole array,
  // entry 0 included.
  setGridFlag(gd, status, 0, 255);
  setGridFlag(gd, status, 25, 255);
  for (uint8_t flag : status.flags) EXPECT_EQ(flag, 0);
  EXPECT_EQ(listCount(status.menu.items), 24u);
  EXPECT_EQ(listCount(status.menu.colours), 24u);

  // More than 24 labels: only 24 flags.
  StringList many;
  for (int k = 1; k <= 30; ++k) listAppend(many, label("M", k));
  FlagGrid big;
  // The labels are cut to 24, which at eight to a column gives the three columns expected below.
  initFlagGrid(gd, big, 0, 0, many);
  EXPECT_EQ(listCount(big.labels), 24u);
  EXPECT_EQ(big.menu.columns, 3);
}

}  // namespace

TEST(FlagGridLabels, KindWordTakesTheLoadedLabels) {
  GameData gd;
  // Entry 9 is the first persistent status, so it turns up as label 1 of that grid.
  listSet(gd.elementStatusLabels, 9, "Poison");
  listSet(gd.raceLabels, 2, "Bird");
  FlagGrid grid;
  initFlagGrid(gd, grid, 0, 0, std::string("persistent status"));
  EXPECT_EQ(listGet(grid.labels, 1), "Poison");
  // Set up again without a reset in between: the race labels must replace the earlier ones and not
  // follow them.
  initFlagGrid(gd, grid, 0, 0, std::string("race"));
  EXPECT_EQ(listGet(grid.labels, 2), "Bird");
}
