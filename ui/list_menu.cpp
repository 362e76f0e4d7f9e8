#include "ui/list_menu.h"

#include <algorithm>
#include <limits>
#include <string>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/screen_area.h"

namespace {

// The sizes every operation works from. A menu whose `columns` is 0 is laid
// out as one column, so that nothing divides by zero.
struct MenuLayout {
  uint32_t count = 0;
  uint32_t columns = 1;
  uint32_t rows = 0;      // rows of the frame (the window, or every row)
  uint32_t listRows = 0;  // rows the whole list needs
  uint32_t numberWidth = 1;
  uint32_t prefixWidth = 0;  // the number in front of each item and ": "
  uint32_t itemWidth = 0;    // cells of one menu column, prefix included
  uint32_t innerWidth = 0;   // at most 255
  // The items ask for more cells than the room: each one is cut to
  // itemWidth.
  bool cut = false;
};

// The inner cells a frame at column x has before the window's right edge;
// at least one, so that a menu at the last columns still shows a cell.
int64_t roomRightOf(int32_t x) {
  return std::max<int64_t>(int64_t{SCREEN_COLUMNS} - 2 - x, 1);
}

MenuLayout layoutOf(const ListMenu& menu, int64_t room) {
  MenuLayout layout;
  layout.count = listCount(menu.items);
  layout.columns = std::max<uint32_t>(menu.columns, 1);
  uint32_t v = (menu.visibleItems > 0 ? menu.visibleItems : layout.count) % 256;
  layout.rows = (v + layout.columns - 1) / layout.columns;
  layout.listRows =
      static_cast<uint32_t>((uint64_t{layout.count} + layout.columns - 1) / layout.columns);
  layout.numberWidth = static_cast<uint32_t>(std::to_string(layout.count).size());
  if (menu.numbered != 0) layout.prefixWidth = layout.numberWidth + 2;
  uint64_t itemWidth =
      std::min<uint64_t>(uint64_t{listLongest(menu.items)} + layout.prefixWidth, 0xFFFF);
  uint64_t inner = uint64_t{layout.columns} * (itemWidth + 2) - 2;
  if (inner > static_cast<uint64_t>(room)) {
    layout.cut = true;
    itemWidth = static_cast<uint64_t>(
        std::max<int64_t>((room + 2) / static_cast<int64_t>(layout.columns) - 2, 1));
    inner = uint64_t{layout.columns} * (itemWidth + 2) - 2;
  }
  layout.itemWidth = static_cast<uint32_t>(itemWidth);
  // The inner width is an 8-bit value; a menu too wide for it is as wide as
  // it can be rather than cut to its low byte.
  layout.innerWidth = static_cast<uint32_t>(std::min<uint64_t>(inner, 255));
  return layout;
}

MenuLayout layoutOf(const ListMenu& menu) {
  return layoutOf(menu, roomRightOf(menu.x));
}

// The cells of an item's text that a cut menu shows after the prefix.
uint32_t textRoom(const MenuLayout& layout) {
  return layout.itemWidth > layout.prefixWidth ? layout.itemWidth - layout.prefixWidth : 0;
}

std::string trimmedItem(const ListMenu& menu, uint64_t position) {
  if (position == 0 || position > listCount(menu.items)) return "";
  std::string text = listGet(menu.items, static_cast<uint32_t>(position));
  while (!text.empty() && text.back() == 32) text.pop_back();
  return text;
}

// How far a cut one-column menu can scroll: until the end of the longest
// text in its window is on its last cell.
uint32_t lastShift(const GameData& gd, const ListMenu& menu, const MenuLayout& layout) {
  if (!layout.cut || layout.columns != 1) return 0;
  const uint64_t top = std::max<uint32_t>(menu.top, 1);
  const uint64_t room = textRoom(layout);
  uint64_t last = 0;
  for (uint64_t p = top; p < top + layout.rows && p <= layout.count; ++p) {
    const uint64_t length = inkLength(gd, listItem(menu.items, static_cast<uint32_t>(p)));
    if (length > room) last = std::max(last, length - room);
  }
  return static_cast<uint32_t>(std::min<uint64_t>(last, std::numeric_limits<uint32_t>::max()));
}

// The range test uses the full 64-bit position, as a large one cut to 32 bits could land on a real
// item. Positions without a colour are black, and the cap at 255 makes the final cast lossless.
ColourKind colourOf(const ListMenu& menu, uint64_t position) {
  if (position == 0 || position > listCount(menu.colours)) return COLOUR_BLACK;
  uint32_t kind = 0;
  for (char c : listGet(menu.colours, static_cast<uint32_t>(position))) {
    if (c < '0' || c > '9') break;
    kind = std::min<uint32_t>(kind * 10 + static_cast<uint32_t>(c - '0'), 255);
  }
  return static_cast<ColourKind>(kind);
}

// Clamps instead of wrapping, so a far-off position cannot turn into one on the screen.
int32_t toCell(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool onScreen(int32_t column, int32_t row) {
  return column >= 0 && column < SCREEN_COLUMNS && row >= 0 && row < SCREEN_ROWS;
}

// Left and Right scroll a cut menu by half the cells of its texts, so that
// the text under a marker is seen in the next step.
uint32_t scrollStep(const MenuLayout& layout) {
  return std::max<uint32_t>(textRoom(layout) / 2, 1);
}

// The saved area: the menu's frame and numberWidth + 2 more columns, so that
// turning the numbers on stays inside it.
int64_t backgroundColumns(const MenuLayout& layout) {
  return int64_t{layout.innerWidth} + layout.numberWidth + 4;
}

}  // namespace

// Replaces the whole menu, so items, mark and saved background from an earlier use are dropped.
void initListMenu(const GameData& /*gd*/, ListMenu& menu, int32_t x, int32_t y) {
  menu = ListMenu{};
  menu.x = x;
  menu.y = y;
}

// Appends to both lists, so that one position finds the text and its colour.
void addMenuItem(const GameData& /*gd*/, ListMenu& menu, const std::string& text, ColourKind kind) {
  listAppend(menu.items, text);
  listAppend(menu.colours, std::to_string(kind));
}

// An empty text or a negative kind leaves that half of the item as it was, which lets a caller
// recolour an item without knowing its text.
void setMenuItem(const GameData& /*gd*/, ListMenu& menu, uint32_t i, const std::string& text,
                 int kind) {
  if (!text.empty()) listSet(menu.items, i, text);
  if (kind >= 0) listSet(menu.colours, i, std::to_string(kind));
}

void selectMenuItem(const GameData& /*gd*/, ListMenu& menu, uint32_t i) {
  MenuLayout layout = layoutOf(menu);
  if (i == 0 || layout.count == 0) return;
  menu.selected = std::min(i, layout.count);
  if (menu.visibleItems == 0) return;
  // Scroll up until the selected row is at or below the top, then down until
  // it is inside the window.
  uint32_t selectedRow = (menu.selected - 1) / layout.columns + 1;
  if (menu.top == 0 || menu.top > selectedRow) menu.top = selectedRow;
  // With 4 rows and top 1, selecting row 9 sets top to 9 - 4 + 1 = 6, so the selection becomes the
  // last visible row.
  if (uint64_t{layout.rows} + menu.top - 1 < selectedRow) {
    menu.top = selectedRow - layout.rows + 1;
  }
}

// Position 0 removes the selected item. The selection then stays within the list, or at 1 when the
// list is empty, so that calculations with selected - 1 do not wrap. The top row is left alone and
// may lie past the end until a key or a selection moves it.
void removeMenuItem(const GameData& /*gd*/, ListMenu& menu, uint32_t i) {
  if (i == 0) i = menu.selected;
  listRemove(menu.items, i);
  listRemove(menu.colours, i);
  uint32_t count = listCount(menu.items);
  if (menu.selected > count) menu.selected = count;
  if (menu.selected == 0) menu.selected = 1;
}

void freeListMenu(const GameData& /*gd*/, ListMenu& menu) {
  listClear(menu.items);
  listClear(menu.colours);
}

uint8_t countMenuRows(const GameData& /*gd*/, const ListMenu& menu) {
  return static_cast<uint8_t>(layoutOf(menu).rows);
}

uint8_t measureMenuWidth(const GameData& /*gd*/, const ListMenu& menu) {
  return static_cast<uint8_t>(layoutOf(menu).innerWidth);
}

uint8_t measureMenuFullWidth(const GameData& /*gd*/, const ListMenu& menu) {
  return static_cast<uint8_t>(layoutOf(menu, roomRightOf(0)).innerWidth);
}

// The pointer takes the cell just before the item's text: the frame's left border for the first
// column, the second gap cell for the others. With x 10 and item width 6 in 2 columns, item 4
// gives 10 + 1 * 8 = 18. The mark stands one cell further right, on the first cell of the text.
int32_t getMenuPointerColumn(const GameData& /*gd*/, const ListMenu& menu, uint8_t forMark) {
  MenuLayout layout = layoutOf(menu);
  uint32_t p = std::max<uint32_t>(forMark != 0 ? menu.mark : menu.selected, 1);
  int64_t column = int64_t{menu.x} + int64_t{(p - 1) % layout.columns} * (layout.itemWidth + 2);
  return toCell(forMark != 0 ? column + 1 : column);
}

// The first visible row is y + 1, below the top border. With y 5, 2 columns and top 2, item 7 is
// in list row 4 and gives 5 + 3 - 2 + 2 = 8. The result can lie outside the frame when the item is
// scrolled out of view.
int32_t getMenuPointerRow(const GameData& /*gd*/, const ListMenu& menu, uint8_t forMark) {
  MenuLayout layout = layoutOf(menu);
  uint32_t p = std::max<uint32_t>(forMark != 0 ? menu.mark : menu.selected, 1);
  return toCell(int64_t{menu.y} + (p - 1) / layout.columns - int64_t{menu.top} + 2);
}

void drawListMenu(const GameData& gd, ListMenu& menu) {
  if (menu.visibleItems == 0 || menu.top == 0) menu.top = 1;
  MenuLayout layout = layoutOf(menu);
  // A refill with shorter texts, or a window moved over them, scrolls back.
  menu.shift = std::min(menu.shift, lastShift(gd, menu, layout));
  Image image = createImage(static_cast<int>(8 * layout.innerWidth + 16),
                            static_cast<int>(8 * layout.rows + 16), BLACK_COLOUR);
  drawFrame(gd, 0, 0, static_cast<uint8_t>(layout.innerWidth), static_cast<uint8_t>(layout.rows),
            &image);
  const std::string space = toGameText(gd, " ");
  for (uint32_t i = 1; i <= layout.rows; ++i) {
    for (uint32_t j = 1; j <= layout.columns; ++j) {
      uint64_t p = (uint64_t{menu.top} + i - 2) * layout.columns + j;
      std::string text = trimmedItem(menu, p);
      if (layout.cut) text = cutTextToCells(gd, text, menu.shift, textRoom(layout));
      if (menu.numbered != 0) {
        text =
            toGameText(gd, padText(std::to_string(p), layout.numberWidth, 255, " ") + ": ") + text;
      }
      text = padText(text, layout.itemWidth, 0, space).substr(0, layout.itemWidth);
      if (j < layout.columns) text += space + space;
      drawText(gd, text, static_cast<int>((j - 1) * (layout.itemWidth + 2) + 1),
               static_cast<int>(i), colourOf(menu, p), &image);
    }
  }
  if (menu.x < SCREEN_COLUMNS && menu.y < SCREEN_ROWS && menu.x > -(1 << 24) &&
      menu.y > -(1 << 24)) {
    putImage(nullptr, 8 * menu.x, 8 * menu.y, image, PutMode::Transparent);
  }
}

// Must follow the drawing of the menu, whose image would cover both glyphs.
void drawMenuPointer(const GameData& gd, const ListMenu& menu) {
  int32_t column = getMenuPointerColumn(gd, menu, 0);
  int32_t row = getMenuPointerRow(gd, menu, 0);
  if (onScreen(column, row)) drawGlyph(gd, GLYPH_POINTER, column, row, COLOUR_WHITE);
  if (menu.mark == 0) return;
  int32_t markRow = getMenuPointerRow(gd, menu, 255);
  int64_t rows = countMenuRows(gd, menu);
  // A mark scrolled out of the window would otherwise be drawn over the frame or outside it.
  if (markRow < int64_t{menu.y} + 1 || markRow > int64_t{menu.y} + rows) return;
  int32_t markColumn = getMenuPointerColumn(gd, menu, 255);
  if (onScreen(markColumn, markRow))
    drawGlyph(gd, GLYPH_POINTER, markColumn, markRow, COLOUR_WHITE);
}

// Has to run before the menu is drawn. The position must not change until the restore, which puts
// the cells back at the menu's current x and y.
void saveMenuBackground(const GameData& /*gd*/, ListMenu& menu) {
  MenuLayout layout = layoutOf(menu);
  menu.background =
      saveScreenCells(menu.x, menu.y, backgroundColumns(layout), int64_t{layout.rows} + 2);
}

void restoreMenuBackground(const GameData& /*gd*/, const ListMenu& menu) {
  if (menu.background) restoreScreenCells(menu.x, menu.y, *menu.background);
}

void eraseListMenu(const GameData& gd, ListMenu& menu) {
  if (menu.background) {
    restoreMenuBackground(gd, menu);
    // Forgetting the saved cells stops a later erase from bringing back an outdated picture.
    menu.background.reset();
    return;
  }
  MenuLayout layout = layoutOf(menu);
  blankScreenCells(menu.x, menu.y, std::min<int64_t>(backgroundColumns(layout), SCREEN_COLUMNS),
                   int64_t{layout.rows} + 2);
}

uint8_t handleMenuKey(const GameData& gd, ListMenu& menu, KeyCode key) {
  MenuLayout layout = layoutOf(menu);
  const uint64_t columns = layout.columns;
  const uint64_t rows = layout.rows;
  const uint64_t listRows = layout.listRows;
  const uint32_t count = layout.count;
  // Rows count from 1; a top of 0 reads as the first row.
  if (menu.top == 0) menu.top = 1;
  // PgUp and PgDn move a page, or 10 items on a spinner.
  const uint64_t step = menu.visibleItems == 1 ? 10 : rows;
  // The last row the list needs, as the first row of a window that ends on it.
  auto lastPageTop = [&] {
    return static_cast<uint32_t>(std::max<int64_t>(int64_t(listRows) - int64_t(rows) + 1, 1));
  };
  switch (key) {
    case KEY_ENTER:
      if (menu.markable != 0 && (isKeyDown(SCAN_LEFT_SHIFT) || isKeyDown(SCAN_RIGHT_SHIFT))) {
        menu.mark = menu.selected;
        return 0;
      }
      menu.result = 0;
      return 255;
    case KEY_ESC:
      menu.result = 255;
      return 255;
    case KEY_UP:
      if (menu.selected > columns) {
        menu.selected -= static_cast<uint32_t>(columns);
        if (menu.top > 1 && menu.selected <= (menu.top - 1) * columns) --menu.top;
      }
      break;
    case KEY_DOWN:
      if (menu.selected + columns <= count) {
        menu.selected += static_cast<uint32_t>(columns);
        if (menu.selected > (rows + menu.top - 1) * columns) ++menu.top;
      }
      break;
    case KEY_LEFT:
      if (columns == 1) {
        menu.shift -= std::min(menu.shift, scrollStep(layout));
      } else if (menu.selected > 1 && (menu.selected - 1) % columns != 0) {
        --menu.selected;
      }
      break;
    case KEY_RIGHT:
      if (columns == 1) {
        const uint32_t last = lastShift(gd, menu, layout);
        menu.shift = static_cast<uint32_t>(
            std::min<uint64_t>(uint64_t{std::min(menu.shift, last)} + scrollStep(layout), last));
      } else if (menu.selected >= 1 && (menu.selected - 1) % columns != columns - 1 &&
                 menu.selected < count) {
        ++menu.selected;
      }
      break;
    case KEY_HOME:
      menu.top = 1;
      menu.selected = 1;
      break;
    case KEY_END:
      if (menu.visibleItems > 0 && listRows + menu.top > rows) menu.top = lastPageTop();
      menu.selected = std::max<uint32_t>(count, 1);
      break;
    case KEY_PGUP:
      // A selection that a page would take before the first item (after a
      // removal has left top past the end) goes to the first item instead.
      if (menu.top > step && menu.selected > step * columns) {
        menu.top -= static_cast<uint32_t>(step);
        menu.selected -= static_cast<uint32_t>(step * columns);
      } else {
        menu.top = 1;
        menu.selected = 1;
      }
      break;
    case KEY_PGDN:
      if (listRows < rows) {
        menu.selected = std::max<uint32_t>(count, 1);
      } else if (rows + menu.top + step > listRows) {
        menu.top = lastPageTop();
        menu.selected = std::max<uint32_t>(count, 1);
      } else {
        menu.top += static_cast<uint32_t>(step);
        menu.selected = static_cast<uint32_t>(
            std::min<uint64_t>(menu.selected + step * columns, std::max<uint32_t>(count, 1)));
      }
      break;
    case '/':
      menu.numbered = menu.numbered != 0 ? 0 : 255;
      if (menu.background) {
        restoreMenuBackground(gd, menu);
        saveMenuBackground(gd, menu);
      }
      break;
    default:
      break;
  }
  return 0;
}

uint8_t stepListMenu(const GameData& gd, ListMenu& menu) {
  drawListMenu(gd, menu);
  drawMenuPointer(gd, menu);
  return handleMenuKey(gd, menu, readKey());
}

void runListMenu(const GameData& gd, ListMenu& menu) {
  saveMenuBackground(gd, menu);
  while (stepListMenu(gd, menu) != 255) {
  }
  restoreMenuBackground(gd, menu);
  // After this, erasing the menu blanks its area instead of restoring old cells.
  menu.background.reset();
}

// Shows the list as a spinner with one visible item, on which PgUp and PgDn move by 10. Enter
// returns the new position; Esc returns the one passed in, however far the user has moved.
uint32_t pickFromList(const GameData& gd, int32_t x, int32_t y, const StringList& list,
                      uint32_t current) {
  ListMenu menu;
  initListMenu(gd, menu, x, y);
  menu.visibleItems = 1;
  for (const std::string& item : list.items) addMenuItem(gd, menu, item, COLOUR_WHITE);
  menu.selected = current;
  // The window is a single row, so top has to match the starting item for that item to be the one
  // shown.
  menu.top = current;
  runListMenu(gd, menu);
  return menu.result == 0 ? menu.selected : current;
}
