/*
 * Runs a list menu on the text console, with item texts and their colours in two parallel lists
 * whose positions count from 1 and fill the columns row by row. The run loop repeats one step,
 * which draws the menu, waits for a key and applies it, until the key handler returns 255; the
 * menu's result then tells Enter from Esc. Drawing only reads the menu, while the key handler and
 * the select function move the selection and the top row together to keep the selected item in
 * view.
 */
#include "ui/console_menu.h"

#include <algorithm>

#include "ui/platform/platform.h"

namespace {

// Rounds up, so 7 items in 3 columns need (7 + 2) / 3 = 3 rows. A column count of 0 is taken as 1
// to avoid dividing by zero.
uint32_t listRowsNeeded(const ConsoleMenu& menu) {
  uint32_t columns = std::max<uint32_t>(menu.columns, 1);
  return (listCount(menu.items) + columns - 1) / columns;
}

// Reads the leading digits and gives 0 if there are none. Capping at every digit keeps long
// numbers from overflowing: "300" goes 3, 30, 255.
int colourOf(const ConsoleMenu& menu, uint32_t position) {
  std::string text = listGet(menu.colours, position);
  int colour = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    colour = std::min(colour * 10 + (c - '0'), 255);
  }
  return colour;
}

}  // namespace

void initConsoleMenu(ConsoleMenu& menu, int32_t x, int32_t y) {
  menu = ConsoleMenu{};
  menu.x = x;
  menu.y = y;
}

void addConsoleMenuItem(ConsoleMenu& menu, const std::string& text, int colour) {
  listAppend(menu.items, text);
  listAppend(menu.colours, std::to_string(colour));
}

// An empty text or a negative colour leaves that half of the item unchanged.
void setConsoleMenuItem(ConsoleMenu& menu, uint32_t i, const std::string& text, int colour) {
  if (!text.empty()) listSet(menu.items, i, text);
  if (colour >= 0) listSet(menu.colours, i, std::to_string(colour));
}

// A position past the end selects the last item; 0 or an empty list changes nothing. With 2 rows
// of 3 columns and top 1, selecting item 8 moves top to 2, as the first two rows end at item 6.
void selectConsoleMenuItem(ConsoleMenu& menu, uint32_t i) {
  uint32_t count = listCount(menu.items);
  if (i == 0 || count == 0) return;
  menu.selected = std::min(i, count);
  if (menu.visibleItems == 0) return;
  uint32_t columns = std::max<uint32_t>(menu.columns, 1);
  uint32_t rows = countConsoleMenuRows(menu);
  while (menu.top > 1 && (menu.top - 1) * columns >= menu.selected) --menu.top;
  while ((rows + menu.top - 1) * columns < menu.selected) ++menu.top;
}

void freeConsoleMenu(ConsoleMenu& menu) {
  listClear(menu.items);
  listClear(menu.colours);
}

uint8_t countConsoleMenuRows(const ConsoleMenu& menu) {
  uint32_t v = menu.visibleItems > 0 ? menu.visibleItems : listCount(menu.items);
  v %= 256;
  uint32_t columns = std::max<uint32_t>(menu.columns, 1);
  return static_cast<uint8_t>((v + columns - 1) / columns);
}

void drawConsoleMenu(const ConsoleMenu& menu, bool showHighlight) {
  uint32_t longest = listLongest(menu.items);
  uint32_t rows = countConsoleMenuRows(menu);
  uint32_t columns = std::max<uint32_t>(menu.columns, 1);
  for (uint32_t i = 1; i <= rows; ++i) {
    for (uint32_t j = 1; j <= columns; ++j) {
      // With top 2 and 3 columns, the first cell is (2 + 1 - 2) * 3 + 1 = item 4. The 64-bit
      // product lets the next line recognise a position too large for the list index.
      uint64_t p = static_cast<uint64_t>(menu.top + i - 2) * columns + j;
      std::string text = p <= 0xFFFFFFFFu ? listGet(menu.items, static_cast<uint32_t>(p)) : "";
      while (!text.empty() && text.back() == ' ') text.pop_back();
      // Padding to the longest item of the whole list makes a short text cover a longer one drawn
      // there before scrolling.
      text = padText(text, longest, 0, " ");
      if (menu.width >= 0 && text.size() > static_cast<size_t>(menu.width)) text.resize(menu.width);
      consoleLocate(menu.y + static_cast<int>(i) - 1,
                    menu.x + static_cast<int>((j - 1) * (longest + 2)));
      if (p == menu.selected && showHighlight) {
        consoleColours(0, menu.highlightColour);
      } else {
        consoleColours(colourOf(menu, static_cast<uint32_t>(p)), 0);
      }
      consolePrint(text, false);
      // Restores the plain colours before the gap, so that the highlight ends with its item.
      consoleColours(7, 0);
      if (j < columns) consolePrint("  ", false);
    }
  }
}

uint8_t handleConsoleMenuKey(ConsoleMenu& menu, uint32_t key) {
  uint32_t count = listCount(menu.items);
  uint32_t columns = std::max<uint32_t>(menu.columns, 1);
  uint32_t rows = countConsoleMenuRows(menu);
  switch (key) {
    case KEY_ENTER:
      menu.result = 0;
      return 255;
    case KEY_ESC:
      menu.result = 255;
      return 255;
    case KEY_UP:
      if (menu.selected > columns) {
        menu.selected -= columns;
        if (menu.top > 1 && menu.selected <= (menu.top - 1) * columns) --menu.top;
      }
      break;
    case KEY_DOWN:
      // Moves only if an item lies directly below: with 7 items in 3 columns, Down on item 5 would
      // need item 8 and does nothing.
      if (menu.selected + columns <= count) {
        menu.selected += columns;
        if (menu.selected > (rows + menu.top - 1) * columns) ++menu.top;
      }
      break;
    case KEY_LEFT:
      if ((menu.selected - 1) % columns != 0) --menu.selected;
      break;
    case KEY_RIGHT:
      if ((menu.selected - 1) % columns != columns - 1 && menu.selected < count) ++menu.selected;
      break;
    case KEY_HOME:
      menu.top = 1;
      menu.selected = 1;
      break;
    case KEY_END: {
      uint32_t needed = listRowsNeeded(menu);
      // Scrolls only if the last row lies below the window: 10 rows needed, 4 shown and top 1 give
      // top 7, which shows rows 7 to 10.
      if (menu.visibleItems > 0 && needed > menu.top + rows - 1) {
        menu.top = needed - rows + 1;
      }
      if (count > 0) menu.selected = count;
      break;
    }
    default:
      break;
  }
  return 0;
}

uint8_t stepConsoleMenu(ConsoleMenu& menu) {
  drawConsoleMenu(menu, true);
  return handleConsoleMenuKey(menu, consoleReadKey());
}

void runConsoleMenu(ConsoleMenu& menu) {
  while (stepConsoleMenu(menu) != 255) {
  }
}
