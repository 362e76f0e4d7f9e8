// The text-mode list menu of the file selector, drawn on the console before
// the graphics window exists.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct ConsoleMenu {
  int32_t x = 1;  // console column of the first item (1-based)
  int32_t y = 1;  // console row of the first item row (1-based)
  StringList items;
  StringList colours;  // foreground colour number of each item, as decimal text
  uint8_t highlightColour = 7;
  uint8_t result = 0;  // 0 after Enter, 255 after Esc
  uint32_t selected = 1;
  uint32_t visibleItems = 0;  // 0: every row; N: a window of ceil(N / columns) rows
  uint32_t top = 1;
  uint8_t columns = 1;
  int32_t width = 78;  // an item's text is cut to this many characters
};

void initConsoleMenu(ConsoleMenu& menu, int32_t x, int32_t y);
void addConsoleMenuItem(ConsoleMenu& menu, const std::string& text, int colour);
void setConsoleMenuItem(ConsoleMenu& menu, uint32_t i, const std::string& text, int colour);
void selectConsoleMenuItem(ConsoleMenu& menu, uint32_t i);
void freeConsoleMenu(ConsoleMenu& menu);
uint8_t countConsoleMenuRows(const ConsoleMenu& menu);
void drawConsoleMenu(const ConsoleMenu& menu, bool showHighlight);
// Applies one key; returns 255 when Enter or Esc ended the menu.
uint8_t handleConsoleMenuKey(ConsoleMenu& menu, uint32_t key);
// Draws with the highlight, reads one key and applies it.
uint8_t stepConsoleMenu(ConsoleMenu& menu);
void runConsoleMenu(ConsoleMenu& menu);
