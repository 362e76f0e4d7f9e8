// A menu drawn as one pane of an editor screen, remembering the cells it
// covered: drawing it narrower, shorter or elsewhere, or hiding it, blanks
// the cells it no longer covers, so that no text of an earlier drawing stays
// beside it.
#pragma once

#include <cstdint>

#include "ui/list_menu.h"

struct GameData;

struct PaneArea {
  int32_t x = 0;
  int32_t y = 0;
  int64_t columns = 0;  // 0: nothing drawn
  int64_t rows = 0;
};

void drawPane(const GameData& gd, ListMenu& menu, PaneArea& area);
// Blanks the cells the pane last covered.
void hidePane(PaneArea& area);
