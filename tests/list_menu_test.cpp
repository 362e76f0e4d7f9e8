// The list menu: layout in rows and columns, the window and every key, marks,
// item numbers, the saved background, and the one-line picker, driven with
// scripted keys through the headless backend.
#include "ui/list_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "rom/game_text.h"
#include "tests/widget_test_support.h"
#include "ui/screen_area.h"

namespace {

// Runs each test on a fresh fixture whose base supplies the headless screen, the scripted keys and
// the game data that every menu call takes as gd. Tests build a ListMenu, set its public fields
// directly, then either call the drawing and key functions one by one or let runListMenu work
// through a whole key script. Results are read back from the menu's fields, from cells of the
// window, or from the screens the backend recorded as keys were read.
class ListMenuTest : public WidgetTest {
 protected:
  // A menu at (x, y) with items "I1", "I2", ... in colour kind 15.
  ListMenu numberedItems(int32_t x, int32_t y, uint32_t count) const {
    // The menu is returned as initListMenu leaves it, plus its items: one column, no window, item
    // 1 selected. Tests change columns, visibleItems, top or selected afterwards, which bypasses
    // the clamping that selectMenuItem would do.
    ListMenu menu;
    initListMenu(gd, menu, x, y);
    for (uint32_t k = 1; k <= count; ++k) {
      addMenuItem(gd, menu, text("I" + std::to_string(k)), COLOUR_WHITE);
    }
    return menu;
  }
};

TEST_F(ListMenuTest, InitStartsAtTheFirstItemInOneColumn) {
  ListMenu menu;
  // Fields are filled with leftovers first, so the checks below prove that initListMenu resets a
  // menu already used and does not lean on the defaults of a new one.
  menu.columns = 4;
  menu.mark = 3;
  menu.background = createImage(8, 8, BLACK_COLOUR);
  listAppend(menu.items, "x");
  initListMenu(gd, menu, 7, -2);
  EXPECT_EQ(menu.x, 7);
  EXPECT_EQ(menu.y, -2);
  EXPECT_EQ(listCount(menu.items), 0u);
  EXPECT_EQ(listCount(menu.colours), 0u);
  EXPECT_EQ(menu.selected, 1u);
  EXPECT_EQ(menu.top, 1u);
  EXPECT_EQ(menu.columns, 1);
  EXPECT_EQ(menu.visibleItems, 0u);
  EXPECT_EQ(menu.numbered, 0);
  EXPECT_EQ(menu.markable, 0);
  EXPECT_EQ(menu.mark, 0u);
  EXPECT_FALSE(menu.background.has_value());
}

TEST_F(ListMenuTest, SetMenuItemKeepsWhatItIsNotGivenAndGrowsTheLists) {
  ListMenu menu = numberedItems(0, 0, 2);
  // An empty text keeps the item's text and a colour of -1 keeps its colour, so either can be
  // changed alone. Colours are held as decimal strings in a list parallel to the items.
  setMenuItem(gd, menu, 1, "", COLOUR_YELLOW);
  setMenuItem(gd, menu, 2, text("New"), -1);
  // Setting item 4 of a two-item menu extends both lists to four entries; the skipped item 3 gets
  // an empty text.
  setMenuItem(gd, menu, 4, text("Far"), COLOUR_GREEN);
  EXPECT_EQ(listGet(menu.items, 1), text("I1"));
  EXPECT_EQ(listGet(menu.colours, 1), "14");
  EXPECT_EQ(listGet(menu.items, 2), text("New"));
  EXPECT_EQ(listGet(menu.colours, 2), "15");
  EXPECT_EQ(listCount(menu.items), 4u);
  EXPECT_EQ(listGet(menu.items, 3), "");
  EXPECT_EQ(listGet(menu.colours, 4), "10");
}

TEST_F(ListMenuTest, LaysItemsOutRowByRowInTheirColours) {
  // Three items in two columns: items 1 and 2 in row 1, item 3 in row 2.
  ListMenu menu;
  initListMenu(gd, menu, 2, 3);
  menu.columns = 2;
  addMenuItem(gd, menu, text("AB"), COLOUR_WHITE);
  addMenuItem(gd, menu, text("CDE"), COLOUR_YELLOW);
  addMenuItem(gd, menu, text("F"), COLOUR_GREEN);
  EXPECT_EQ(countMenuRows(gd, menu), 2);
  EXPECT_EQ(measureMenuWidth(gd, menu), 8);  // 2 x (3 + 2) - 2
  drawListMenu(gd, menu);
  EXPECT_TRUE(showsFrame(gd, 2, 3, 8, 2));
  // Each column is as wide as the longest item, here 3 cells, plus a gap of 2. The first item
  // starts one cell inside the frame at column 3, so the second column starts at 3 + 5 = 8.
  EXPECT_TRUE(showsText(gd, 3, 4, text("AB   "), 15));
  EXPECT_TRUE(showsText(gd, 8, 4, text("CDE"), 14));
  EXPECT_TRUE(showsText(gd, 3, 5, text("F    "), 10));
  EXPECT_TRUE(showsText(gd, 8, 5, text("   "), 0));  // no item 4: an empty row cell

  struct Pointer {
    uint32_t selected;
    int column;
    int row;
  };
  // The pointer stands one cell left of its item: on the frame's left edge for the first column
  // (2), in the gap between columns for the second (8 - 1 = 7).
  for (Pointer pointer : {Pointer{1, 2, 4}, Pointer{2, 7, 4}, Pointer{3, 2, 5}}) {
    menu.selected = pointer.selected;
    // The last argument chooses which pointer is asked for: 0 for the selection, 255 for the mark.
    EXPECT_EQ(getMenuPointerColumn(gd, menu, 0), pointer.column);
    EXPECT_EQ(getMenuPointerRow(gd, menu, 0), pointer.row);
    // Drawing the menu again repaints the frame and gap cells, which takes away the pointer left
    // by the previous pass.
    drawListMenu(gd, menu);
    drawMenuPointer(gd, menu);
    EXPECT_TRUE(showsGlyph(gd, pointer.column, pointer.row, GLYPH_POINTER, 15))
        << "item " << pointer.selected;
  }
}

TEST_F(ListMenuTest, PointersOfANumberedMenuInAWindow) {
  // Items "I1" to "I20" in 3 columns behind their numbers: 3 + 2 + 2 = 7
  // cells an item, columns 9 cells apart; a window of 3 rows from list row 3.
  ListMenu menu = numberedItems(4, 1, 20);
  menu.columns = 3;
  menu.numbered = 255;
  // The window is given in items, not rows: 9 items in 3 columns make 3 rows. The top is a list
  // row, so top 3 begins with item 2 x 3 + 1 = 7.
  menu.visibleItems = 9;
  menu.top = 3;
  EXPECT_EQ(measureMenuWidth(gd, menu), 25);  // 3 x (7 + 2) - 2
  struct Pointer {
    uint32_t selected;
    uint32_t mark;
    int column;
    int row;
    int markColumn;
    int markRow;
  };
  // Worked for item 11: it is second in list row 4, so its pointer is at column 4 + 9 = 13 and row
  // 1 + 1 + (4 - 3) = 3. Mark 17 is in list row 6, which would fall on row 5, the frame's bottom
  // edge.
  const Pointer pointers[] = {
      {7, 9, 4, 2, 23, 2},     // list row 3 is the window's first
      {11, 14, 13, 3, 14, 4},  // the mark one cell right of its pointer column
      {15, 17, 22, 4, 14, 5},  // a mark below the window is not drawn
  };
  for (const Pointer& p : pointers) {
    SCOPED_TRACE(p.selected);
    menu.selected = p.selected;
    menu.mark = p.mark;
    EXPECT_EQ(getMenuPointerColumn(gd, menu, 0), p.column);
    EXPECT_EQ(getMenuPointerRow(gd, menu, 0), p.row);
    EXPECT_EQ(getMenuPointerColumn(gd, menu, 255), p.markColumn);
    EXPECT_EQ(getMenuPointerRow(gd, menu, 255), p.markRow);
    clearWindow();
    drawListMenu(gd, menu);
    drawMenuPointer(gd, menu);
    EXPECT_TRUE(showsGlyph(gd, p.column, p.row, GLYPH_POINTER, 15));
    // The window's rows are 2 to 4. Comparing two booleans checks both directions: a mark inside
    // must be drawn and one below must not.
    EXPECT_EQ(readCell(gd, p.markColumn, p.markRow).code == GLYPH_POINTER, p.markRow <= 4);
  }
  drawListMenu(gd, menu);
  EXPECT_TRUE(showsText(gd, 5, 2, text(" 7: I7    8: I8    9: I9"), 15));
  EXPECT_TRUE(showsText(gd, 5, 4, text("13: I13  14: I14  15: I15"), 15));
}

TEST_F(ListMenuTest, TrailingBytes32AreDroppedAndTheRestPaddedWithGameSpaces) {
  ListMenu menu;
  initListMenu(gd, menu, 0, 0);
  // The two raw bytes are appended after text() has converted "AB", so they stay bytes 32 and do
  // not become game spaces. The cell must still show game spaces up to the 4 cells of "CDEF".
  addMenuItem(gd, menu, text("AB") + "\x20\x20", COLOUR_WHITE);
  addMenuItem(gd, menu, text("CDEF"), COLOUR_WHITE);
  drawListMenu(gd, menu);
  EXPECT_TRUE(showsText(gd, 1, 1, text("AB  "), 15));
}

TEST_F(ListMenuTest, ZeroColumnsAreLaidOutAsOne) {
  ListMenu menu = numberedItems(0, 0, 3);
  menu.columns = 0;
  EXPECT_EQ(countMenuRows(gd, menu), 3);
  EXPECT_EQ(measureMenuWidth(gd, menu), 2);
  drawListMenu(gd, menu);
  EXPECT_TRUE(showsFrame(gd, 0, 0, 2, 3));
  EXPECT_TRUE(showsText(gd, 1, 3, text("I3"), 15));
  // In one column Right and Left leave the selection alone, so it goes 1, 2, 2, 3, 3, 2, 1 and, as
  // PgDn without a window goes to the last item, ends on 3.
  for (KeyCode key : {KEY_DOWN, KEY_RIGHT, KEY_END, KEY_LEFT, KEY_UP, KEY_PGUP, KEY_PGDN}) {
    handleMenuKey(gd, menu, key);
  }
  EXPECT_EQ(menu.selected, 3u);
}

TEST_F(ListMenuTest, TheWindowShowsItsRowsAndEmptyRowsPastTheEnd) {
  ListMenu menu = numberedItems(1, 1, 20);
  menu.visibleItems = 5;
  menu.top = 6;
  menu.selected = 7;
  drawListMenu(gd, menu);
  EXPECT_TRUE(showsFrame(gd, 1, 1, 3, 5));
  for (int i = 1; i <= 5; ++i) {
    // Top 6 puts item 6 on the first inner row, 2, and item 10 on row 6.
    EXPECT_TRUE(showsText(gd, 2, 1 + i, text("I" + std::to_string(5 + i)), 15));
  }

  ListMenu shortList = numberedItems(1, 1, 7);
  shortList.visibleItems = 5;
  // Only items 5 to 7 are left for the five rows. The frame keeps its height and the two spare
  // rows are drawn as blanks in colour 0, like a cell without an item.
  shortList.top = 5;
  drawListMenu(gd, shortList);
  EXPECT_TRUE(showsText(gd, 2, 4, text("I7"), 15));
  EXPECT_TRUE(showsText(gd, 2, 5, text("  "), 0));
  EXPECT_TRUE(showsText(gd, 2, 6, text("  "), 0));
}

TEST_F(ListMenuTest, WithoutAWindowTheTopIsAlwaysTheFirstRow) {
  ListMenu menu = numberedItems(0, 0, 4);
  menu.top = 3;
  // Drawing is not read-only: with visibleItems 0 it writes the top back to 1, so a stale top from
  // an earlier window does no harm.
  drawListMenu(gd, menu);
  EXPECT_EQ(menu.top, 1u);
  EXPECT_TRUE(showsText(gd, 1, 1, text("I1"), 15));
}

TEST_F(ListMenuTest, KeysMoveTheSelectionAndTheWindow) {
  // After the name come the item count, columns, window in items, selection and top, then the keys
  // and the selection and top wanted. A top is a row: with 20 items in 2 columns and a window of
  // 6, End goes to row 10 and sets the top to 10 - 3 + 1 = 8. A window of one item pages by 10, so
  // PgDn from 1 gives 11 and PgUp from 25 gives 15.
  const MenuKeyCase cases[] = {
      {"2 columns: Down from item 2 has nothing below", 3, 2, 0, 2, 1, "Down", 2, 1},
      {"2 columns: Right from item 2 is in the last column", 3, 2, 0, 2, 1, "Right", 2, 1},
      {"2 columns: Down from item 1 reaches item 3", 3, 2, 0, 1, 1, "Down", 3, 1},
      {"2 columns: Right from item 3 has no item beside it", 3, 2, 0, 3, 1, "Right", 3, 1},
      {"2 columns: Left from item 3 is in the first column", 3, 2, 0, 3, 1, "Left", 3, 1},
      {"2 columns: Left from item 2", 3, 2, 0, 2, 1, "Left", 1, 1},
      {"2 columns: Up from item 3", 3, 2, 0, 3, 1, "Up", 1, 1},
      {"window: Down from item 5 scrolls", 20, 1, 5, 5, 1, "Down", 6, 2},
      {"window: Up from the top row scrolls", 20, 1, 5, 6, 6, "Up", 5, 5},
      {"window: no wrap at the first item", 20, 1, 5, 1, 1, "Up", 1, 1},
      {"window: no wrap at the last item", 20, 1, 5, 20, 16, "Down", 20, 16},
      {"window: PgDn from top 1", 20, 1, 5, 1, 1, "PgDn", 6, 6},
      {"window: PgDn from top 11", 20, 1, 5, 11, 11, "PgDn", 20, 16},
      {"window: End", 20, 1, 5, 1, 1, "End", 20, 16},
      {"window: PgUp from top 3", 20, 1, 5, 3, 3, "PgUp", 1, 1},
      {"window: PgUp a page", 20, 1, 5, 14, 12, "PgUp", 9, 7},
      {"window: Home", 20, 1, 5, 14, 12, "Home", 1, 1},
      {"window of 2 columns: Down scrolls", 20, 2, 6, 5, 1, "Down", 7, 2},
      {"window of 2 columns: PgDn", 20, 2, 6, 2, 1, "PgDn", 8, 4},
      {"window of 2 columns: End", 20, 2, 6, 1, 1, "End", 20, 8},
      {"spinner: PgDn from item 1", 30, 1, 1, 1, 1, "PgDn", 11, 11},
      {"spinner: PgDn from item 25", 30, 1, 1, 25, 25, "PgDn", 30, 30},
      {"spinner: PgUp from item 5", 30, 1, 1, 5, 5, "PgUp", 1, 1},
      {"spinner: PgUp from item 25", 30, 1, 1, 25, 25, "PgUp", 15, 15},
      {"spinner: Down scrolls by one", 30, 1, 1, 1, 1, "Down Down", 3, 3},
      {"short list, long window: PgDn", 15, 2, 20, 1, 1, "PgDn", 15, 1},
      {"short list, long window: End", 15, 2, 20, 1, 1, "End", 15, 1},
      {"no window: PgDn", 10, 1, 0, 3, 1, "PgDn", 10, 1},
      {"no window: End", 10, 1, 0, 3, 1, "End", 10, 1},
      {"no window: PgUp", 10, 1, 0, 7, 1, "PgUp", 1, 1},
      {"empty with a window: End keeps item 1", 0, 1, 5, 1, 1, "End", 1, 1},
      {"empty with a window: PgDn keeps item 1", 0, 1, 5, 1, 1, "PgDn", 1, 1},
      {"empty: every key keeps item 1", 0, 1, 0, 1, 1, "End PgDn PgUp Down Up Left Right Home End",
       1, 1},
      {"empty in 3 columns: End and PgDn", 0, 3, 6, 1, 1, "End PgDn Left", 1, 1},
      // After removals have left the window past the end of the list.
      {"top past the end: PgUp goes to the first item", 5, 1, 5, 5, 16, "PgUp", 1, 1},
      {"top past the end: PgUp of a long page", 3, 1, 10, 3, 12, "PgUp", 1, 1},
      {"top past the end: End", 5, 1, 5, 5, 16, "End", 5, 1},
      {"top past the end: PgDn", 5, 1, 5, 5, 16, "PgDn", 5, 1},
      {"top 0 reads as the first row", 10, 1, 5, 3, 0, "Up Up", 1, 1},
      {"zero columns: keys as for one column", 5, 0, 0, 1, 1, "Down Right End Left", 5, 1},
      {"zero columns with a window", 20, 0, 5, 1, 1, "PgDn Down", 7, 6},
  };
  for (const MenuKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ListMenu menu = numberedItems(3, 2, c.count);
    menu.columns = c.columns;
    menu.visibleItems = c.visibleItems;
    menu.selected = c.selected;
    menu.top = c.top;
    // The added Enter ends the modal loop. If one of the case's own keys ended it early, keys
    // would be left over and the next check would fail.
    RecordingBackend& keys = useKeys(std::string(c.keys) + " Enter");
    runListMenu(gd, menu);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(menu.result, 0);
    EXPECT_EQ(menu.selected, c.wantSelected);
    EXPECT_EQ(menu.top, c.wantTop);
    // Moving must never add items, which matters most for the empty menus, where item 1 is
    // selected but does not exist.
    EXPECT_EQ(listCount(menu.items), c.count);
  }
}

TEST_F(ListMenuTest, EnterAndEscEndTheMenuOtherKeysDoNot) {
  ListMenu menu = numberedItems(0, 0, 3);
  for (KeyCode key : {KEY_TAB, KEY_INSERT, KEY_DELETE, KEY_BACKSPACE, KeyCode{'a'}}) {
    EXPECT_EQ(handleMenuKey(gd, menu, key), 0) << key;
  }
  // The return value says whether the menu has ended (255) or goes on (0); menu.result says how it
  // ended, 255 for Esc and 0 for Enter. Each ending key overwrites the result of the one before.
  EXPECT_EQ(handleMenuKey(gd, menu, KEY_ESC), 255);
  EXPECT_EQ(menu.result, 255);
  EXPECT_EQ(handleMenuKey(gd, menu, KEY_ENTER), 255);
  EXPECT_EQ(menu.result, 0);

  useKeys("Down Esc");
  runListMenu(gd, menu);
  EXPECT_EQ(menu.result, 255);
  // Esc does not undo the moves: the menu stays on item 2, and a caller that wants the old
  // selection back must keep it, as pickFromList does.
  EXPECT_EQ(menu.selected, 2u);
  // Running the same menu again starts where it ended.
  useKeys("Down Enter");
  runListMenu(gd, menu);
  EXPECT_EQ(menu.selected, 3u);
}

// Random keys, selections and removals on menus of every shape: the
// selection stays an item (or 1 on an empty menu) and the window's top a row
// near the list, never a wrapped-around number.
TEST_F(ListMenuTest, NoKeySequenceWrapsTheCounters) {
  const KeyCode keys[] = {KEY_UP,   KEY_DOWN, KEY_LEFT,  KEY_RIGHT, KEY_HOME, KEY_END,
                          KEY_PGUP, KEY_PGDN, KEY_ENTER, KEY_ESC,   '/'};
  // The seed is fixed, so a failing sequence comes back the same on the next run.
  std::mt19937 random(12345);
  for (uint32_t count : {0u, 1u, 3u, 20u, 300u}) {
    for (uint8_t columns : {0, 1, 2, 3}) {
      for (uint32_t visibleItems : {0u, 1u, 5u, 256u, 300u}) {
        // The column count is widened to int because a uint8_t would be printed as a character.
        SCOPED_TRACE(::testing::Message()
                     << count << " items, " << int{columns} << " columns, window " << visibleItems);
        ListMenu menu = numberedItems(0, 0, count);
        menu.columns = columns;
        menu.visibleItems = visibleItems;
        // Rows are rounded up, with 0 columns counted as 1: 20 items in 3 columns give (20 + 2) /
        // 3 = 7. The count is the one before any removal, so it stays an upper bound while the
        // list shrinks.
        const uint64_t listRows =
            (count + std::max<uint32_t>(columns, 1) - 1) / std::max<uint32_t>(columns, 1);
        for (int step = 0; step < 100; ++step) {
          uint32_t action = random() % 20;
          if (action == 0) {
            removeMenuItem(gd, menu, 0);
          } else if (action == 1) {
            // The range runs from 0, which selects nothing, to count + 4, which is past the end
            // and must be clamped.
            selectMenuItem(gd, menu, random() % (count + 5));
          } else {
            // Enter and Esc are among the keys, but handleMenuKey handles one key without looping,
            // so the return value can be ignored and the same menu driven on.
            handleMenuKey(gd, menu, keys[random() % std::size(keys)]);
          }
          uint32_t now = listCount(menu.items);
          ASSERT_GE(menu.selected, 1u);
          ASSERT_LE(menu.selected, std::max<uint32_t>(now, 1));
          ASSERT_GE(menu.top, 1u);
          // The extra 1 is for a window of 256 items in one column, which has 0 rows and puts the
          // top one row below the selected one. A counter that wrapped below 0 would be in the
          // billions and far over this bound.
          ASSERT_LE(menu.top, std::max<uint64_t>(listRows, 1) + 1);
          // The counters are checked after every step, drawing only on every tenth, so that the
          // drawing code also meets these states.
          if (step % 10 == 0) {
            drawListMenu(gd, menu);
            drawMenuPointer(gd, menu);
          }
        }
      }
    }
  }
}

TEST_F(ListMenuTest, RowsAreTakenModulo256) {
  ListMenu menu = numberedItems(0, 0, 10);
  menu.visibleItems = 256;
  // The row count is kept in 8 bits: 256 rows read as 0 and 300 as 300 - 256 = 44. The wrap
  // applies to rows, not items, so 255 items in 2 columns still give 128.
  EXPECT_EQ(countMenuRows(gd, menu), 0);
  menu.visibleItems = 300;
  EXPECT_EQ(countMenuRows(gd, menu), 44);
  menu.visibleItems = 255;
  menu.columns = 2;
  EXPECT_EQ(countMenuRows(gd, menu), 128);
}

// A menu whose items ask for more cells than the window leaves right of its
// column ends its frame on the last column and cuts each item there, "<"
// and ">" marking text before and after the cells shown; in one column Left
// and Right scroll the items sideways by half their cells, up to the end of
// the longest one in the window.
TEST_F(ListMenuTest, AMenuWiderThanTheWindowIsCutAtItsRightEdge) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";  // 40
  const std::string xs(60, 'x');
  const std::string cutXs = std::string(13, 'x') + ">";
  struct Case {
    const char* name;
    int32_t x;
    uint8_t columns;
    uint8_t numbered;
    uint32_t visibleItems;
    std::vector<std::string> items;  // ASCII; "~" stands for a game space
    uint32_t selected;
    std::string keys;
    // The inner width on the screen, with the frame not counted. At column 60 the frame's right
    // edge is on column 79, which leaves columns 61 to 78, or 18 cells.
    int wantInner;
    // The width in one column without the cut, number included: 40 letters, or 43 with "1: "
    // before them. With several columns it equals the cut width.
    int wantFullInner;
    std::vector<std::string> wantRows;  // from the frame's first inner cell
    uint32_t wantShift;
    uint32_t wantSelected;
  };
  // The step is half the cells that show text: 18 / 2 = 9, or (18 - 3) / 2 = 7 behind a number.
  // The shift stops at the text's length less the cells, 40 - 18 = 22, so Right goes 9, 18, 22 and
  // Left then gives 13. The markers replace a letter: at shift 9 the "<" covers "J" and "K"
  // follows. Five columns share 78 - 4 x 2 = 70 cells, 14 each.
  const Case cases[] = {
      {"cut at the edge", 60, 1, 0, 0, {letters}, 1, "", 18, 40, {"ABCDEFGHIJKLMNOPQ>"}, 0, 1},
      {"Right scrolls half the cells",
       60,
       1,
       0,
       0,
       {letters},
       1,
       "Right",
       18,
       40,
       {"<KLMNOPQRSTUVWXYZ>"},
       9,
       1},
      {"Right stops with the end on the last cell",
       60,
       1,
       0,
       0,
       {letters},
       1,
       "Right*5",
       18,
       40,
       {"<XYZabcdefghijklmn"},
       22,
       1},
      {"Left scrolls back",
       60,
       1,
       0,
       0,
       {letters},
       1,
       "Right*5 Left",
       18,
       40,
       {"<OPQRSTUVWXYZabcd>"},
       13,
       1},
      {"Left stops at the start",
       60,
       1,
       0,
       0,
       {letters},
       1,
       "Right*5 Left*4",
       18,
       40,
       {"ABCDEFGHIJKLMNOPQ>"},
       0,
       1},
      {"every row scrolls, a short one to its marker",
       60,
       1,
       0,
       0,
       {letters, "short"},
       1,
       "Right",
       18,
       40,
       {"<KLMNOPQRSTUVWXYZ>", "<" + std::string(17, ' ')},
       9,
       1},
      {"a spinner scrolls to the end of the item shown",
       60,
       1,
       0,
       1,
       {letters, "abcdefghijklmnopqrstu"},
       2,
       "Right*3",
       18,
       40,
       {"<efghijklmnopqrstu"},
       3,
       2},
      {"a shorter item coming into the window scrolls back",
       60,
       1,
       0,
       1,
       {letters, "abcdefghijklmnopqrstu"},
       1,
       "Right*3 Down",
       18,
       40,
       {"<efghijklmnopqrstu"},
       3,
       2},
      {"numbers stay in front",
       60,
       1,
       255,
       0,
       {letters, "b"},
       1,
       "Right",
       18,
       43,
       {"1: <IJKLMNOPQRSTU>", "2: <" + std::string(14, ' ')},
       7,
       1},
      {"columns: each cell is cut, Right moves the selection",
       0,
       5,
       0,
       0,
       {xs, xs, xs, xs, xs},
       1,
       "Right",
       78,
       78,
       {cutXs + "  " + cutXs + "  " + cutXs + "  " + cutXs + "  " + cutXs},
       0,
       2},
      {"a menu that fits does not scroll",
       0,
       1,
       0,
       0,
       {letters},
       1,
       "Right",
       40,
       40,
       {letters},
       0,
       1},
      {"blanks past the edge are no text to mark",
       60,
       1,
       0,
       0,
       {"ABC" + std::string(30, '~')},
       1,
       "Right",
       18,
       33,
       {"ABC" + std::string(15, ' ')},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearWindow();
    ListMenu menu;
    initListMenu(gd, menu, c.x, 1);
    menu.columns = c.columns;
    menu.numbered = c.numbered;
    menu.visibleItems = c.visibleItems;
    for (std::string item : c.items) {
      std::replace(item.begin(), item.end(), '~', ' ');
      addMenuItem(gd, menu, text(item), COLOUR_WHITE);
    }
    // Selecting through the function also scrolls the window, so a menu of one visible item really
    // shows item 2; setting the field alone would leave the top at 1.
    selectMenuItem(gd, menu, c.selected);
    EXPECT_EQ(measureMenuWidth(gd, menu), c.wantInner);
    EXPECT_EQ(measureMenuFullWidth(gd, menu), c.wantFullInner);
    // An empty script becomes a plain Enter, as a leading blank is not wanted before the first
    // key.
    RecordingBackend& keys = useKeys(c.keys.empty() ? "Enter" : c.keys + " Enter");
    runListMenu(gd, menu);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(menu.shift, c.wantShift);
    EXPECT_EQ(menu.selected, c.wantSelected);
    // The menu as it was shown, without its pointer.
    clearWindow();
    // runListMenu has put the old screen back by now, so the menu is drawn once more from its
    // final state. The shift lives in the menu and survives the run.
    drawListMenu(gd, menu);
    const int rows = static_cast<int>(c.wantRows.size());
    EXPECT_TRUE(showsFrame(gd, c.x, 1, c.wantInner, rows));
    // The frame's right edge is at x + inner + 1 and may not pass the window's last column, for
    // example 60 + 18 + 1 = 79.
    EXPECT_LE(c.x + c.wantInner + 1, SCREEN_COLUMNS - 1);
    for (int r = 0; r < rows; ++r) {
      EXPECT_TRUE(showsText(gd, c.x + 1, 2 + r, text(c.wantRows[r]), 15)) << "row " << r;
    }
  }
}

TEST_F(ListMenuTest, SelectMenuItemClampsAndScrolls) {
  struct Case {
    const char* name;
    uint32_t count;
    uint8_t columns;
    uint32_t visibleItems;
    uint32_t top;
    uint32_t select;
    uint32_t wantSelected;
    uint32_t wantTop;
  };
  // The window scrolls just far enough to show the item: item 10 in 5 rows gives top 10 - 5 + 1 =
  // 6, and item 7 in two columns is in row 4, so 2 rows give top 3. A window of 256 items has 0
  // rows, and the same sum gives 7 - 0 + 1 = 8.
  const Case cases[] = {
      {"past the end selects the last item", 10, 1, 0, 1, 50, 10, 1},
      {"past the end scrolls the window to it", 10, 1, 5, 1, 50, 10, 6},
      {"above the window scrolls up", 20, 1, 5, 6, 3, 3, 3},
      {"inside the window keeps it", 20, 1, 5, 6, 8, 8, 6},
      {"two columns scroll by rows", 20, 2, 4, 1, 7, 7, 3},
      {"0 selects nothing", 10, 1, 5, 2, 0, 4, 2},
      {"an empty menu selects nothing", 0, 1, 5, 1, 3, 4, 1},
      {"a window of no rows still ends", 10, 1, 256, 1, 7, 7, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListMenu menu = numberedItems(0, 0, c.count);
    menu.columns = c.columns;
    menu.visibleItems = c.visibleItems;
    menu.top = c.top;
    // The starting selection of 4 shows where nothing is selected: it must still be 4 afterwards,
    // even on the empty menu, where 4 is no item.
    menu.selected = 4;
    selectMenuItem(gd, menu, c.select);
    EXPECT_EQ(menu.selected, c.wantSelected);
    EXPECT_EQ(menu.top, c.wantTop);
  }
}

TEST_F(ListMenuTest, RemoveMenuItemCutsTheSelection) {
  struct Case {
    const char* name;
    uint32_t count;
    uint32_t selected;
    uint32_t remove;
    std::vector<std::string> wantItems;
    uint32_t wantSelected;
  };
  // Removing item 0 means the selected one. A selection of 50 removes nothing but is still cut
  // back to the last item, 3; on an empty menu it stays 1.
  const Case cases[] = {
      {"the selected last item", 3, 3, 0, {"I1", "I2"}, 2},
      {"the only item", 1, 1, 0, {}, 1},
      {"another item keeps the selection", 4, 2, 3, {"I1", "I2", "I4"}, 2},
      {"past the end removes nothing", 3, 2, 9, {"I1", "I2", "I3"}, 2},
      {"a selection past the end removes nothing", 3, 50, 0, {"I1", "I2", "I3"}, 3},
      {"from an empty menu", 0, 1, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListMenu menu = numberedItems(0, 0, c.count);
    // Each item gets its own number as its colour, so a removal that took the text from one
    // position and the colour from another would show up.
    for (uint32_t k = 1; k <= c.count; ++k) setMenuItem(gd, menu, k, "", static_cast<int>(k));
    menu.visibleItems = 2;
    menu.top = 2;
    menu.selected = c.selected;
    removeMenuItem(gd, menu, c.remove);
    ASSERT_EQ(listCount(menu.items), c.wantItems.size());
    ASSERT_EQ(listCount(menu.colours), c.wantItems.size());
    for (uint32_t k = 1; k <= c.wantItems.size(); ++k) {
      EXPECT_EQ(listGet(menu.items, k), text(c.wantItems[k - 1]));
      // Each item keeps its own colour.
      EXPECT_EQ(listGet(menu.colours, k), c.wantItems[k - 1].substr(1));
    }
    EXPECT_EQ(menu.selected, c.wantSelected);
    // Removing leaves the top alone, even where the list is now shorter than the window's first
    // row. The drawing and key functions have to cope with such a top.
    EXPECT_EQ(menu.top, 2u);
  }
}

TEST_F(ListMenuTest, FreeEmptiesTheLists) {
  ListMenu menu = numberedItems(0, 0, 3);
  freeListMenu(gd, menu);
  EXPECT_EQ(listCount(menu.items), 0u);
  EXPECT_EQ(listCount(menu.colours), 0u);
}

TEST_F(ListMenuTest, ShiftEnterMarksAndASecondPointerShowsTheMark) {
  ListMenu menu = numberedItems(4, 4, 5);
  menu.markable = 255;
  RecordingBackend& keys = useKeys("Down Shift+Enter Down Down Enter");
  runListMenu(gd, menu);
  EXPECT_EQ(keys.keysLeft(), 0u);
  EXPECT_EQ(menu.result, 0);
  EXPECT_EQ(menu.mark, 2u);
  EXPECT_EQ(menu.selected, 4u);
  // At the fourth key the pointer is on item 3 (row 7) and the mark on item
  // 2's first cell (row 6).
  ASSERT_EQ(keys.screens.size(), 5u);
  // The backend records a screen whenever a key is read, before that key acts, so screens[3] shows
  // the menu after three keys.
  const Image& screen = keys.screens[3];
  EXPECT_TRUE(showsGlyph(gd, 4, 7, GLYPH_POINTER, 15, &screen));
  EXPECT_TRUE(showsGlyph(gd, 5, 6, GLYPH_POINTER, 15, &screen));
  // The mark is drawn over the item's first cell, so the "I" of "I2" is hidden and its "2" is
  // still there.
  EXPECT_TRUE(showsText(gd, 6, 6, text("2"), 15, &screen));
  EXPECT_TRUE(showsText(gd, 5, 7, text("I3"), 15, &screen));
  EXPECT_EQ(getMenuPointerColumn(gd, menu, 255), 5);
  EXPECT_EQ(getMenuPointerRow(gd, menu, 255), 6);
}

TEST_F(ListMenuTest, ShiftEnterEndsAMenuThatIsNotMarkable) {
  ListMenu menu = numberedItems(0, 0, 5);
  RecordingBackend& keys = useKeys("Down Shift+Enter");
  runListMenu(gd, menu);
  EXPECT_EQ(keys.keysLeft(), 0u);
  // Without markable, Shift+Enter counts as a plain Enter: it ends the menu with result 0 and sets
  // no mark.
  EXPECT_EQ(menu.result, 0);
  EXPECT_EQ(menu.mark, 0u);
  EXPECT_EQ(menu.selected, 2u);
}

TEST_F(ListMenuTest, TheMarkShowsOnlyInsideTheWindow) {
  struct Case {
    const char* name;
    uint32_t mark;
    uint32_t top;
    bool shown;
  };
  // Five items, a window of two rows at (2, 2): rows 3 and 4.
  const Case cases[] = {
      {"in the window's first row", 3, 3, true},  {"in the window's last row", 4, 3, true},
      {"above the window", 1, 3, false},          {"below the window", 5, 3, false},
      {"past the end of the list", 50, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearWindow();
    ListMenu menu = numberedItems(2, 2, 5);
    menu.visibleItems = 2;
    menu.top = c.top;
    // The selection's pointer goes on the frame's left edge, column 2, so it cannot be mistaken
    // for a mark in column 3.
    menu.selected = c.top;
    menu.mark = c.mark;
    drawMenuPointer(gd, menu);
    int marks = 0;
    // The whole column is searched, so a mark drawn outside the window's rows is counted too and
    // fails the case.
    for (int row = 0; row < SCREEN_ROWS; ++row) {
      if (readCell(gd, 3, row).code == GLYPH_POINTER) ++marks;
    }
    EXPECT_EQ(marks, c.shown ? 1 : 0);
  }
}

TEST_F(ListMenuTest, SlashNumbersTheItemsAndTogglesBack) {
  ListMenu menu;
  initListMenu(gd, menu, 1, 1);
  for (int k = 1; k <= 12; ++k) addMenuItem(gd, menu, text("Item" + std::to_string(k)), 15);
  paintWindowPattern();
  const Image before = windowImage();
  EXPECT_EQ(measureMenuWidth(gd, menu), 6);
  // Three keys give three screens: the plain menu, the numbered one and the plain one again. The
  // quotes in the script stand around a key given as a character.
  RecordingBackend& keys = useKeys("\"/\" \"/\" Enter");
  runListMenu(gd, menu);
  EXPECT_EQ(keys.keysLeft(), 0u);
  EXPECT_EQ(menu.numbered, 0);
  ASSERT_EQ(keys.screens.size(), 3u);

  const Image& plain = keys.screens[0];
  EXPECT_TRUE(showsFrame(gd, 1, 1, 6, 12, &plain));
  EXPECT_TRUE(showsText(gd, 2, 2, text("Item1 "), 15, &plain));

  // Four more cells: " 1: " for items 1 to 9, "10: " for items 10 to 12.
  const Image& numbered = keys.screens[1];
  EXPECT_TRUE(showsFrame(gd, 1, 1, 10, 12, &numbered));
  EXPECT_TRUE(showsText(gd, 2, 2, text(" 1: Item1 "), 15, &numbered));
  EXPECT_TRUE(showsText(gd, 2, 10, text(" 9: Item9 "), 15, &numbered));
  EXPECT_TRUE(showsText(gd, 2, 11, text("10: Item10"), 15, &numbered));
  EXPECT_TRUE(showsText(gd, 2, 13, text("12: Item12"), 15, &numbered));

  // The second "/" puts the narrower menu on the screen as it was.
  EXPECT_EQ(keys.screens[2].pixels, plain.pixels);
  // The numbered menu covered four more columns than the plain one, so the saved background must
  // have been wide enough for both.
  EXPECT_EQ(windowImage().pixels, before.pixels);
}

TEST_F(ListMenuTest, AModalMenuLeavesTheScreenAsItWas) {
  struct Case {
    const char* name;
    int32_t x;
    int32_t y;
    uint32_t count;
    uint32_t visibleItems;
    const char* keys;
  };
  const Case cases[] = {
      {"top left", 0, 0, 6, 0, "Down Enter"},
      {"in the middle, numbered on and off", 10, 5, 12, 0, "Down \"/\" Down \"/\" \"/\" End Esc"},
      {"windowed", 30, 20, 40, 5, "PgDn \"/\" PgDn Enter"},
      {"reaching past the last column and row", 75, 55, 8, 0, "\"/\" Down \"/\" Enter"},
      {"in the last cell", 79, 59, 3, 0, "Down Enter"},
      {"partly left of and above the window", -2, -1, 4, 0, "\"/\" Enter"},
      {"wholly outside the window", 85, 70, 4, 0, "Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A patterned window makes a background put back in the wrong place or only in part visible in
    // the pixel comparison.
    paintWindowPattern();
    const Image before = windowImage();
    ListMenu menu = numberedItems(c.x, c.y, c.count);
    menu.visibleItems = c.visibleItems;
    RecordingBackend& keys = useKeys(c.keys);
    runListMenu(gd, menu);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(windowImage().pixels, before.pixels);
    // The run owns its saved background and drops it at the end, so a later run saves the screen
    // as it is then.
    EXPECT_FALSE(menu.background.has_value());
  }
}

TEST_F(ListMenuTest, TheSavedBackgroundIsClippedToTheWindow) {
  struct Case {
    int32_t x;
    int32_t y;
    int wantWidth;
    int wantHeight;
  };
  // Eight two-cell items: the frame is 4 x 10 cells, the saved area 7 x 10.
  const Case cases[] = {
      {10, 10, 7 * 8, 10 * 8}, {75, 55, 5 * 8, 5 * 8}, {79, 0, 8, 10 * 8}, {80, 60, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at (" << c.x << ", " << c.y << ")");
    ListMenu menu = numberedItems(c.x, c.y, 8);
    saveMenuBackground(gd, menu);
    // A menu wholly outside the window still gets a background, an image of 0 x 0, so having one
    // means "saved" and not "something visible".
    ASSERT_TRUE(menu.background.has_value());
    EXPECT_EQ(menu.background->width, c.wantWidth);
    EXPECT_EQ(menu.background->height, c.wantHeight);
  }
}

TEST_F(ListMenuTest, TheSavedAreaIsWiderThanTheFrameByTheNumbers) {
  struct Case {
    const char* name;
    uint32_t count;
    uint8_t columns;
    uint32_t visibleItems;
    uint8_t numbered;
    int wantColumns;
    int wantRows;
  };
  // Columns are the inner width, the frame's 2 and the digits of the count plus 2 for ": ". The
  // inner width is taken over the whole list: with 12 items in a window of 5, "I10" sets it to 3
  // though it is out of sight, so the frame does not change while scrolling. For 100 items this
  // gives 4 + 2 + 5 = 11.
  const Case cases[] = {
      // Items "I1" to "I12": 3 cells wide, numbers of 2 digits.
      {"12 items", 12, 1, 0, 0, 3 + 2 + 4, 12 + 2},
      {"12 items numbered", 12, 1, 0, 255, 7 + 2 + 4, 12 + 2},
      {"12 items in a window of 5", 12, 1, 5, 0, 3 + 2 + 4, 5 + 2},
      {"12 items in 3 columns", 12, 3, 0, 0, 13 + 2 + 4, 4 + 2},
      {"100 items in a window of 4", 100, 1, 4, 0, 4 + 3 + 4, 4 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paintWindowPattern();
    const Image before = windowImage();
    ListMenu menu = numberedItems(10, 10, c.count);
    menu.columns = c.columns;
    menu.visibleItems = c.visibleItems;
    menu.numbered = c.numbered;
    saveMenuBackground(gd, menu);
    ASSERT_TRUE(menu.background.has_value());
    EXPECT_EQ(menu.background->width, 8 * c.wantColumns);
    EXPECT_EQ(menu.background->height, 8 * c.wantRows);
    // Dropping the saved image sends eraseListMenu down its other path, which blanks the area
    // without restoring anything.
    menu.background.reset();

    // Erasing without a saved area blanks the same cells and no others.
    eraseListMenu(gd, menu);
    // The loops go one cell beyond the area on all four sides, so blanking too much is caught as
    // well as too little. One pixel inside each cell stands for the cell.
    for (int row = 9; row <= 10 + c.wantRows; ++row) {
      for (int column = 9; column <= 10 + c.wantColumns; ++column) {
        bool inside =
            row >= 10 && row < 10 + c.wantRows && column >= 10 && column < 10 + c.wantColumns;
        Colour want = inside ? BLACK_COLOUR : imagePixel(before, 8 * column + 3, 8 * row + 3);
        ASSERT_EQ(imagePixel(windowImage(), 8 * column + 3, 8 * row + 3), want)
            << "cell (" << column << ", " << row << ")";
      }
    }
  }
}

TEST_F(ListMenuTest, EraseRestoresTheBackgroundOrBlanksTheArea) {
  paintWindowPattern();
  const Image before = windowImage();
  ListMenu menu = numberedItems(75, 55, 8);
  saveMenuBackground(gd, menu);
  drawListMenu(gd, menu);
  drawMenuPointer(gd, menu);
  // The first erase restores the pixels and gives up the saved image; that is why the second one
  // below finds none and blanks.
  eraseListMenu(gd, menu);
  EXPECT_FALSE(menu.background.has_value());
  EXPECT_EQ(windowImage().pixels, before.pixels);

  // Without a saved background: the menu's area (to the window's edges) goes
  // black and nothing left of it changes.
  eraseListMenu(gd, menu);
  for (int row = 55; row < 60; ++row) {
    for (int column = 75; column < 80; ++column) {
      EXPECT_EQ(imagePixel(windowImage(), 8 * column + 3, 8 * row + 3), BLACK_COLOUR);
    }
    // This is the last pixel column of cell column 74, directly beside the blanked area.
    EXPECT_EQ(imagePixel(windowImage(), 8 * 74 + 7, 8 * row),
              imagePixel(before, 8 * 74 + 7, 8 * row));
  }
}

TEST_F(ListMenuTest, AnEditorsOwnLoopStepsTheMenu) {
  paintWindowPattern();
  const Image before = windowImage();
  ListMenu menu = numberedItems(5, 5, 4);
  // The order matters: the background must be saved before the first drawing, or the erase at the
  // end would put the menu itself back on the screen.
  saveMenuBackground(gd, menu);
  RecordingBackend& keys = useKeys("Down Tab Down Enter");
  uint32_t tabs = 0;
  while (true) {
    drawListMenu(gd, menu);
    drawMenuPointer(gd, menu);
    KeyCode key = readKey();
    if (key == KEY_TAB) {
      ++tabs;
      // Tab is used up by the loop and never reaches the menu, which is simply drawn again.
      continue;
    }
    if (handleMenuKey(gd, menu, key) == 255) break;
  }
  eraseListMenu(gd, menu);
  EXPECT_EQ(keys.keysLeft(), 0u);
  EXPECT_EQ(tabs, 1u);
  EXPECT_EQ(menu.selected, 3u);
  EXPECT_EQ(windowImage().pixels, before.pixels);

  useKeys("Down");
  // stepListMenu handles a single key and returns what handleMenuKey would, so the caller keeps
  // the loop. The selection goes on from 3 to 4, and Esc leaves it there.
  EXPECT_EQ(stepListMenu(gd, menu), 0);
  useKeys("Esc");
  EXPECT_EQ(stepListMenu(gd, menu), 255);
  EXPECT_EQ(menu.selected, 4u);
}

TEST_F(ListMenuTest, ASelectionOrMarkPastTheEndTouchesNoList) {
  ListMenu menu = numberedItems(2, 2, 5);
  menu.markable = 255;
  // Set directly, the selection escapes the clamp. Shift+Enter then copies 50 into the mark as it
  // stands, and neither that nor reading item 50 while drawing may extend the lists.
  menu.selected = 50;
  RecordingBackend& keys = useKeys("Shift+Enter Right Left Enter");
  runListMenu(gd, menu);
  EXPECT_EQ(keys.keysLeft(), 0u);
  EXPECT_EQ(menu.mark, 50u);
  EXPECT_EQ(listCount(menu.items), 5u);
  EXPECT_EQ(listCount(menu.colours), 5u);

  ListMenu empty;
  initListMenu(gd, empty, 0, 0);
  // A window and numbers on an empty menu make the code ask for rows and item numbers that have no
  // entry behind them.
  empty.visibleItems = 3;
  empty.numbered = 255;
  useKeys("Down End PgDn \"/\" Enter");
  runListMenu(gd, empty);
  EXPECT_EQ(empty.selected, 1u);
  EXPECT_EQ(listCount(empty.items), 0u);
  EXPECT_EQ(listCount(empty.colours), 0u);
}

TEST_F(ListMenuTest, PickFromListReturnsTheChoiceOrCurrentAfterEsc) {
  StringList list;
  for (int k = 1; k <= 10; ++k) listAppend(list, text("Choice" + std::to_string(k)));
  struct Case {
    const char* keys;
    uint32_t current;
    uint32_t want;
  };
  // The picker pages by 10 like any menu with one visible item, so PgDn from choice 4 stops at the
  // last, 10. After Esc the moves are forgotten and the current choice comes back.
  const Case cases[] = {
      {"Down Down Esc", 4, 4}, {"PgDn Down Esc", 4, 4}, {"Down Down Enter", 4, 6},
      {"PgDn Enter", 4, 10},   {"Up*5 Enter", 4, 1},    {"Enter", 7, 7},
      {"End Up Enter", 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    paintWindowPattern();
    const Image before = windowImage();
    RecordingBackend& keys = useKeys(c.keys);
    EXPECT_EQ(pickFromList(gd, 20, 10, list, c.current), c.want);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(windowImage().pixels, before.pixels);
    // A spinner: one row in a frame, the current choice in it.
    ASSERT_FALSE(keys.screens.empty());
    // The frame is 8 cells wide inside for "Choice10", the longest entry, even while a shorter
    // choice is shown.
    EXPECT_TRUE(showsFrame(gd, 20, 10, 8, 1, &keys.screens[0]));
    EXPECT_TRUE(showsText(gd, 21, 11, listGet(list, c.current), 15, &keys.screens[0]));
    EXPECT_TRUE(showsGlyph(gd, 20, 11, GLYPH_POINTER, 15, &keys.screens[0]));
  }
}

}  // namespace
