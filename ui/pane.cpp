/*
 * Redraws a menu, first blanking its old cells if the new frame moved or shrank.
 */
#include "ui/pane.h"

#include "ui/screen_area.h"

void drawPane(const GameData& gd, ListMenu& menu, PaneArea& area) {
  const int64_t columns = int64_t{measureMenuWidth(gd, menu)} + 2;
  const int64_t rows = int64_t{countMenuRows(gd, menu)} + 2;
  if (area.columns > 0 &&
      (area.x != menu.x || area.y != menu.y || area.columns > columns || area.rows > rows)) {
    // Blanking has to come before the draw, or it would wipe the new menu.
    hidePane(area);
  }
  drawListMenu(gd, menu);
  area = PaneArea{menu.x, menu.y, columns, rows};
}

void hidePane(PaneArea& area) {
  if (area.columns > 0) blankScreenCells(area.x, area.y, area.columns, area.rows);
  area = PaneArea{};
}
