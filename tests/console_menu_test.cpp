// The console menu of the file selector: where and in which colours each
// item is printed, and the keys it knows, driven through the headless
// backend with every print recorded.
#include "ui/console_menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/widget_test_support.h"
#include "ui/platform/headless.h"

namespace {

// One consolePrint call: where it started, the colours it was made in and
// its text.
struct Print {
  int row = 0;
  int column = 0;
  int foreground = 0;
  int background = 0;
  std::string text;
};

// A print call carries text alone, so the recorder follows the cursor and the colours itself and
// stamps them on each Print. Locating and printing are also passed on to the headless backend.
class PrintRecorder : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void consoleLocate(int row, int column) override {
    row_ = row;
    column_ = column;
    HeadlessBackend::consoleLocate(row, column);
  }
  void consoleColours(int foreground, int background) override {
    foreground_ = foreground;
    background_ = background;
  }
  void consolePrint(const std::string& text) override {
    prints.push_back(Print{row_, column_, foreground_, background_, text});
    // Moves the tracked cursor past the text, so a print that follows without a new locate still
    // gets its right column: five characters from column 3 leave it at 8.
    column_ += static_cast<int>(text.size());
    HeadlessBackend::consolePrint(text);
  }
  std::vector<Print> prints;

 private:
  // Starting state for prints made before any locate or colour call: the top left cell, counted
  // from 1, in 7 on 0.
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
};

// Installs the recorder as the backend the menu code talks to and returns it, so a test can read
// its prints and the keys left over. Tests that just draw pass an empty script.
PrintRecorder& useConsoleKeys(const std::string& script) {
  return useScriptedBackend<PrintRecorder>(script);
}

// The item prints of one drawing, without the two-space gaps.
std::vector<Print> itemPrints(const PrintRecorder& recorder) {
  std::vector<Print> items;
  for (const Print& print : recorder.prints) {
    // Gaps are known by their text alone, so a blank item exactly two characters wide would be
    // dropped as well. The drawing tests use items five wide.
    if (print.text != "  ") items.push_back(print);
  }
  return items;
}

// The fields are first given values other than the defaults, and an item is added, so the checks
// show that init resets a used menu and empties both of its lists.
TEST(ConsoleMenu, InitSetsTheDefaults) {
  ConsoleMenu menu;
  menu.selected = 9;
  menu.columns = 3;
  menu.width = 5;
  menu.highlightColour = 2;
  addConsoleMenuItem(menu, "x", 7);
  initConsoleMenu(menu, 4, 6);
  EXPECT_EQ(menu.x, 4);
  EXPECT_EQ(menu.y, 6);
  EXPECT_EQ(listCount(menu.items), 0u);
  EXPECT_EQ(listCount(menu.colours), 0u);
  EXPECT_EQ(menu.highlightColour, 7);
  EXPECT_EQ(menu.selected, 1u);
  EXPECT_EQ(menu.visibleItems, 0u);
  EXPECT_EQ(menu.top, 1u);
  EXPECT_EQ(menu.columns, 1);
  EXPECT_EQ(menu.width, 78);
}

// Prints are compared in drawing order, row by row and left to right. Three items in two columns
// need two rows, which leaves an empty fourth place that is still painted over with spaces.
TEST(ConsoleMenu, DrawsPaddedItemsInTheirColoursAndTheHighlightBar) {
  // Three items in two columns at (3, 2); the longest is 5 characters, so
  // the second column starts at column 3 + 7.
  ConsoleMenu menu;
  initConsoleMenu(menu, 3, 2);
  menu.columns = 2;
  addConsoleMenuItem(menu, "ab   ", 7);
  addConsoleMenuItem(menu, "cde", 2);
  addConsoleMenuItem(menu, "fghij", 4);
  menu.selected = 2;
  PrintRecorder& recorder = useConsoleKeys("");
  drawConsoleMenu(menu, true);
  const std::vector<Print> want = {
      {2, 3, 7, 0, "ab   "},
      {2, 10, 0, 7, "cde  "},  // the highlight: foreground 0 on the highlight colour
      {3, 3, 4, 0, "fghij"},
      {3, 10, 0, 0, "     "},  // no item 4: spaces in colour 0
  };
  std::vector<Print> got = itemPrints(recorder);
  // Stops the test here on a wrong count, since the loop below indexes got by the size of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(got[k].row, want[k].row);
    EXPECT_EQ(got[k].column, want[k].column);
    EXPECT_EQ(got[k].foreground, want[k].foreground);
    EXPECT_EQ(got[k].background, want[k].background);
    EXPECT_EQ(got[k].text, want[k].text);
  }
  // The gap after each first-column item is printed in 7 on 0.
  size_t gaps = 0;
  for (const Print& print : recorder.prints) {
    if (print.text != "  ") continue;
    ++gaps;
    EXPECT_EQ(print.foreground, 7);
    EXPECT_EQ(print.background, 0);
  }
  // One gap for each of the two rows; nothing is printed after the last column.
  EXPECT_EQ(gaps, 2u);

  // Without the highlight the selected item keeps its own colour.
  recorder.prints.clear();
  // Changed before the drawing without highlight, so that drawing also shows that the colour has
  // no effect while the bar is off.
  menu.highlightColour = 3;
  drawConsoleMenu(menu, false);
  got = itemPrints(recorder);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1].foreground, 2);
  EXPECT_EQ(got[1].background, 0);

  // The highlight colour is the field's.
  recorder.prints.clear();
  drawConsoleMenu(menu, true);
  got = itemPrints(recorder);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[1].foreground, 0);
  EXPECT_EQ(got[1].background, 3);
}

// The window of 20 rows starts at item 11 and so ends at item 30, on screen rows 4 to 23. The row
// count is the window's 20, not the list's 30.
TEST(ConsoleMenu, TextIsCutToTheWidthAndTheWindowShowsItsRows) {
  ConsoleMenu menu;
  initConsoleMenu(menu, 1, 4);
  for (int k = 1; k <= 30; ++k) addConsoleMenuItem(menu, "item" + std::to_string(k), 7);
  menu.visibleItems = 20;
  menu.top = 11;
  menu.width = 5;
  PrintRecorder& recorder = useConsoleKeys("");
  drawConsoleMenu(menu, false);
  std::vector<Print> got = itemPrints(recorder);
  ASSERT_EQ(got.size(), 20u);
  EXPECT_EQ(got[0].row, 4);
  EXPECT_EQ(got[0].text, "item1");  // "item11" cut to 5 characters
  EXPECT_EQ(got[19].row, 23);
  EXPECT_EQ(got[19].text, "item3");  // "item30"
  for (const Print& print : got) EXPECT_EQ(print.column, 1);
  EXPECT_EQ(countConsoleMenuRows(menu), 20);
}

// After the name, the numbers are item count, columns, visible rows, selected item and top; after
// the keys come the wanted selection and top. The top is an item number even in several columns:
// 30 items in 2 columns make 15 rows, a window of 10 then starts at row 6, and its first item is
// 11.
TEST(ConsoleMenu, Keys) {
  const MenuKeyCase cases[] = {
      {"Down moves one row", 5, 1, 0, 1, 1, "Down Down", 3, 1},
      {"Down does not wrap", 5, 1, 0, 5, 1, "Down", 5, 1},
      {"Up does not wrap", 5, 1, 0, 1, 1, "Up", 1, 1},
      {"Down scrolls the window by a row", 30, 1, 20, 20, 1, "Down", 21, 2},
      {"Up scrolls the window by a row", 30, 1, 20, 5, 5, "Up", 4, 4},
      {"2 columns: Right and Left inside a row", 5, 2, 0, 1, 1, "Right Right", 2, 1},
      {"2 columns: Left from the first column", 5, 2, 0, 3, 1, "Left", 3, 1},
      {"2 columns: Right has no item beside it", 5, 2, 0, 5, 1, "Right", 5, 1},
      {"2 columns: Down and Up by a row", 5, 2, 0, 2, 1, "Down Down Up", 2, 1},
      {"Home", 30, 1, 20, 25, 6, "Home", 1, 1},
      {"End of a long list puts its last row at the bottom", 30, 1, 20, 1, 1, "End", 30, 11},
      {"End of a short list keeps the list", 5, 1, 20, 1, 1, "End", 5, 1},
      {"End without a window", 5, 1, 0, 1, 1, "End", 5, 1},
      {"End in 2 columns", 30, 2, 10, 1, 1, "End", 30, 11},
      {"End on an empty menu", 0, 1, 20, 1, 1, "End", 1, 1},
      {"PgUp and PgDn are ignored", 30, 1, 20, 15, 3, "PgDn PgUp PgDn", 15, 3},
      {"other keys are ignored", 5, 1, 0, 2, 1, "Tab Insert Delete Backspace \"/\"", 2, 1},
  };
  for (const MenuKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleMenu menu;
    initConsoleMenu(menu, 1, 1);
    for (uint32_t k = 1; k <= c.count; ++k) addConsoleMenuItem(menu, "i" + std::to_string(k), 7);
    // These have to follow initConsoleMenu, which would set them back to its defaults.
    menu.columns = c.columns;
    menu.visibleItems = c.visibleItems;
    menu.selected = c.selected;
    menu.top = c.top;
    // The added Enter ends the run. With no keys left and a result of 0, it is certain that none
    // of the case's own keys closed the menu early.
    PrintRecorder& recorder = useConsoleKeys(std::string(c.keys) + " Enter");
    runConsoleMenu(menu);
    EXPECT_EQ(recorder.keysLeft(), 0u);
    EXPECT_EQ(menu.result, 0);
    EXPECT_EQ(menu.selected, c.wantSelected);
    EXPECT_EQ(menu.top, c.wantTop);
  }
}

// A step returns 0 while the menu goes on and 255 once it has ended, for Enter as well as Esc. The
// result field tells the two apart: 0 for Enter, 255 for Esc. The selection made by Down outlasts
// the later steps.
TEST(ConsoleMenu, EnterAndEscEndTheMenu) {
  ConsoleMenu menu;
  initConsoleMenu(menu, 1, 1);
  for (int k = 1; k <= 3; ++k) addConsoleMenuItem(menu, "i", 7);
  useConsoleKeys("Down");
  EXPECT_EQ(stepConsoleMenu(menu), 0);
  useConsoleKeys("Esc");
  EXPECT_EQ(stepConsoleMenu(menu), 255);
  EXPECT_EQ(menu.result, 255);
  useConsoleKeys("Enter");
  EXPECT_EQ(stepConsoleMenu(menu), 255);
  EXPECT_EQ(menu.result, 0);
  EXPECT_EQ(menu.selected, 2u);
}

TEST(ConsoleMenu, SetSelectAndFreeMirrorTheListMenu) {
  ConsoleMenu menu;
  initConsoleMenu(menu, 1, 1);
  for (int k = 1; k <= 30; ++k) addConsoleMenuItem(menu, "i" + std::to_string(k), 7);
  menu.visibleItems = 10;
  // Past the end, the selection is held at item 30 and the window moves just far enough to show
  // it: 30 - 10 + 1 = 21. Going back to 3, above the window, makes 3 the top. Item 0 does not
  // exist, so that call changes nothing.
  selectConsoleMenuItem(menu, 50);
  EXPECT_EQ(menu.selected, 30u);
  EXPECT_EQ(menu.top, 21u);
  selectConsoleMenuItem(menu, 3);
  EXPECT_EQ(menu.selected, 3u);
  EXPECT_EQ(menu.top, 3u);
  selectConsoleMenuItem(menu, 0);
  EXPECT_EQ(menu.selected, 3u);

  // An empty text keeps the old text and a colour of -1 keeps the old colour, so either can be
  // changed alone. Setting item 32 in a list of 30 extends the list to 32. Colours are kept as
  // decimal text, hence the string comparisons.
  setConsoleMenuItem(menu, 2, "", 4);
  setConsoleMenuItem(menu, 3, "new", -1);
  setConsoleMenuItem(menu, 32, "far", 2);
  EXPECT_EQ(listGet(menu.items, 2), "i2");
  EXPECT_EQ(listGet(menu.colours, 2), "4");
  EXPECT_EQ(listGet(menu.items, 3), "new");
  EXPECT_EQ(listGet(menu.colours, 3), "7");
  EXPECT_EQ(listCount(menu.items), 32u);
  EXPECT_EQ(listGet(menu.colours, 32), "2");

  freeConsoleMenu(menu);
  EXPECT_EQ(listCount(menu.items), 0u);
  EXPECT_EQ(listCount(menu.colours), 0u);
}

}  // namespace
