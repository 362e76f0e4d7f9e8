// The list and menu widget: a framed box of game-text items in their own
// colour kinds, laid out row by row in one or more columns, with a pointer at
// the selected item, an optional second pointer at a marked item, optional
// item numbers and an optional scrolling window. It runs modally
// (runListMenu) or key by key from an editor's own loop (stepListMenu or
// drawListMenu, drawMenuPointer, readKey and handleMenuKey).
//
// A menu never passes the window's right edge: when its items ask for more
// cells than the window leaves right of its column, its frame ends on the
// last column and each item is cut there, with "<" and ">" in its first and
// last cell where the text goes on. In a menu of one column, Left and Right
// then scroll the items sideways, so that every text can be read whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/containers.h"
#include "ui/draw.h"
#include "ui/platform/platform.h"

struct GameData;

struct ListMenu {
  int32_t x = 0;       // text column of the frame's top-left cell
  int32_t y = 0;       // text row of the frame's top-left cell
  StringList items;    // game text
  StringList colours;  // the colour kind of each item as decimal text
  uint8_t result = 0;  // 0 after Enter, 255 after Esc
  uint32_t selected = 1;
  // 0: no window, every row shown; N: a window of ceil(N / columns) rows;
  // 1: a one-line spinner.
  uint32_t visibleItems = 0;
  uint32_t top = 1;  // first list row shown
  uint8_t columns = 1;
  uint8_t numbered = 0;  // 255: each item is drawn behind its number
  uint8_t markable = 0;  // 255: Shift+Enter marks the selected item
  uint32_t mark = 0;     // 0: none
  // The first cell of each item's text that is shown when the items are cut
  // at the window's edge (0: from the start); Left and Right move it.
  uint32_t shift = 0;
  // The screen area saved under the menu while it runs; it never reaches
  // past the window's last column or row.
  std::optional<Image> background;
};

void initListMenu(const GameData& gd, ListMenu& menu, int32_t x, int32_t y);
void addMenuItem(const GameData& gd, ListMenu& menu, const std::string& text, ColourKind kind);
// An empty text keeps item i's text and a negative kind its colour; a
// position past the end grows both lists.
void setMenuItem(const GameData& gd, ListMenu& menu, uint32_t i, const std::string& text, int kind);
// Selects item i (the last one when i is past the end) and scrolls the
// window to it; nothing when i is 0 or the menu is empty.
void selectMenuItem(const GameData& gd, ListMenu& menu, uint32_t i);
// Removes item i (0: the selected one); the selection is cut to the count
// and stays at least 1.
void removeMenuItem(const GameData& gd, ListMenu& menu, uint32_t i);
void freeListMenu(const GameData& gd, ListMenu& menu);

// The rows of the frame: ceil(v / columns) with v the window size, or the
// count without a window, taken modulo 256.
uint8_t countMenuRows(const GameData& gd, const ListMenu& menu);
// The frame's inner width in cells: what the items ask for, at most what
// the window leaves right of the menu's column.
uint8_t measureMenuWidth(const GameData& gd, const ListMenu& menu);
// The inner width the menu would have at the window's left edge: what the
// items ask for, at most the window's 78 inner cells. For placing a menu
// where it is seen whole.
uint8_t measureMenuFullWidth(const GameData& gd, const ListMenu& menu);
// The cell of the pointer of the selected item (forMark 0) or of the marked
// item (forMark 255).
int32_t getMenuPointerColumn(const GameData& gd, const ListMenu& menu, uint8_t forMark);
int32_t getMenuPointerRow(const GameData& gd, const ListMenu& menu, uint8_t forMark);

// Composes the frame and the window's rows off-screen and puts them on the
// screen in one piece.
void drawListMenu(const GameData& gd, ListMenu& menu);
void drawMenuPointer(const GameData& gd, const ListMenu& menu);
void saveMenuBackground(const GameData& gd, ListMenu& menu);
void restoreMenuBackground(const GameData& gd, const ListMenu& menu);
// Puts the saved background back and discards it, or blanks the menu's area
// when none is saved.
void eraseListMenu(const GameData& gd, ListMenu& menu);

// Applies one key; returns 255 when Enter or Esc ended the menu, else 0.
// In a menu of one column whose items are cut at the window's edge, Right
// and Left scroll the shown items by half their width, no further than the
// end of the longest one shown.
uint8_t handleMenuKey(const GameData& gd, ListMenu& menu, KeyCode key);
// Draws the menu and its pointer, reads one key and applies it.
uint8_t stepListMenu(const GameData& gd, ListMenu& menu);
// Runs the menu modally until Enter or Esc, restoring the screen under it.
void runListMenu(const GameData& gd, ListMenu& menu);

// A one-line chooser over the list at (x, y), starting at position current;
// returns the chosen position, or current after Esc.
uint32_t pickFromList(const GameData& gd, int32_t x, int32_t y, const StringList& list,
                      uint32_t current);
