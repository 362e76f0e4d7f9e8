/*
 * Keeps a set of on/off flags and shows them as coloured labels in a list menu. Flags are numbered
 * down the columns while menu items run along the rows, so two mapping functions convert between
 * the orders. Initialising resets the grid, copies the labels and then lays out the menu items
 * from them. The flag array holds the values and the menu only their colours, so each change of a
 * flag must also recolour its item.
 */
#include "ui/flag_grid.h"

#include <algorithm>

#include "rom/game_data.h"
#include "ui/draw.h"

namespace {

// The cap keeps each flag number inside the array, whose last index is 24.
uint32_t flagCount(const FlagGrid& grid) {
  return std::min(listCount(grid.labels), FLAG_GRID_MAX_FLAGS);
}

// Columns of eight flags; a grid without labels is laid out as one column.
uint32_t gridColumns(const FlagGrid& grid) {
  // Rounds up, so 9 labels take (9 + 7) / 8 = 2 columns.
  return std::max<uint32_t>((flagCount(grid) + FLAG_GRID_ROWS - 1) / FLAG_GRID_ROWS, 1);
}

ColourKind flagColour(uint8_t value) {
  return value != 0 ? COLOUR_YELLOW : COLOUR_BLACK;
}

}  // namespace

StringList flagGridLabels(const StringList& elementStatusLabels, const StringList& raceLabels,
                          const std::string& kind) {
  struct KindRange {
    const char* kind;
    bool races;
    uint32_t first;
    uint32_t last;
  };
  // The ranges may overlap: "status" joins the element, persistent and temporary ranges into one
  // grid of 24, the largest that fits.
  static constexpr KindRange KINDS[] = {
      {"element", false, 1, 8},
      {"status", false, 1, 24},
      {"persistent status", false, 9, 16},
      {"temporary status", false, 17, 24},
      {"system status", false, 25, 32},
      {"hidden status", false, 33, 40},
      {"race", true, 1, 8},
  };
  StringList labels;
  for (const KindRange& range : KINDS) {
    if (kind != range.kind) continue;
    const StringList& source = range.races ? raceLabels : elementStatusLabels;
    for (uint32_t k = range.first; k <= range.last; ++k) listAppend(labels, listGet(source, k));
  }
  return labels;
}

void resetFlagGrid(const GameData& gd, FlagGrid& grid) {
  grid.flags.fill(0);
  listClear(grid.labels);
  initListMenu(gd, grid.menu, 0, 0);
  grid.x = 0;
  grid.y = 0;
}

void initFlagGrid(const GameData& gd, FlagGrid& grid, uint8_t x, uint8_t y,
                  const std::string& kind) {
  initFlagGrid(gd, grid, x, y, flagGridLabels(gd.elementStatusLabels, gd.raceLabels, kind));
}

void initFlagGrid(const GameData& gd, FlagGrid& grid, uint8_t x, uint8_t y,
                  const StringList& labels) {
  // The labels passed in must not be the grid's own list, because this reset empties it before the
  // copy below.
  resetFlagGrid(gd, grid);
  grid.x = x;
  grid.y = y;
  for (uint32_t k = 1; k <= std::min(listCount(labels), FLAG_GRID_MAX_FLAGS); ++k) {
    listAppend(grid.labels, listGet(labels, k));
  }
  layoutFlagGrid(gd, grid);
}

void layoutFlagGrid(const GameData& gd, FlagGrid& grid) {
  grid.menu.x = grid.x;
  grid.menu.y = grid.y;
  grid.menu.visibleItems = 0;
  grid.menu.columns = static_cast<uint8_t>(gridColumns(grid));
  // Cells are not filled in order: with 9 labels in 2 columns, flag 2 goes to cell 3 long before
  // flag 9 goes to cell 2. Setting an item past the current end therefore has to work.
  for (uint32_t k = 1; k <= flagCount(grid); ++k) {
    setMenuItem(gd, grid.menu, mapFlagToGridCell(gd, grid, k), listGet(grid.labels, k),
                flagColour(grid.flags[k]));
  }
}

// With 20 labels in 3 columns, flag 10 is second in the second column: (9 % 8) * 3 + 9 / 8 + 1 =
// cell 5.
uint32_t mapFlagToGridCell(const GameData& /*gd*/, const FlagGrid& grid, uint32_t k) {
  if (k == 0) return 0;
  return ((k - 1) % FLAG_GRID_ROWS) * gridColumns(grid) + (k - 1) / FLAG_GRID_ROWS + 1;
}

// Reverses the mapping: in 3 columns, cell 5 gives (4 % 3) * 8 + 4 / 3 + 1 = flag 10. With 20
// labels, cell 15 gives 21, which is past the end and becomes 0.
uint32_t mapGridCellToFlag(const GameData& /*gd*/, const FlagGrid& grid) {
  uint32_t s = grid.menu.selected;
  uint32_t columns = std::max<uint32_t>(grid.menu.columns, 1);
  if (s == 0) return 0;
  uint32_t k = ((s - 1) % columns) * FLAG_GRID_ROWS + (s - 1) / columns + 1;
  return k <= flagCount(grid) ? k : 0;
}

// Changes the stored flag and its item's colour but draws nothing; a number outside the labels is
// ignored.
void setGridFlag(const GameData& gd, FlagGrid& grid, uint32_t k, uint8_t value) {
  if (k == 0 || k > flagCount(grid)) return;
  grid.flags[k] = value;
  setMenuItem(gd, grid.menu, mapFlagToGridCell(gd, grid, k), listGet(grid.labels, k),
              flagColour(value));
}

void drawFlagGrid(const GameData& gd, FlagGrid& grid) {
  drawListMenu(gd, grid.menu);
}

void eraseFlagGrid(const GameData& gd, FlagGrid& grid) {
  eraseListMenu(gd, grid.menu);
}

void runFlagGrid(const GameData& gd, FlagGrid& grid) {
  while (true) {
    // Each Enter ends a whole menu run. The next pass starts a new one, which redraws with the
    // changed colour and keeps the pointer where it was.
    runListMenu(gd, grid.menu);
    if (grid.menu.result != 0) return;
    // The pointer may stand on a cell that shows no flag (a selection set
    // past the items); such an Enter toggles nothing.
    uint32_t k = mapGridCellToFlag(gd, grid);
    if (k == 0) continue;
    grid.flags[k] = grid.flags[k] == 0 ? 255 : 0;
    // The empty text keeps the label, so only the colour changes.
    setMenuItem(gd, grid.menu, grid.menu.selected, "", flagColour(grid.flags[k]));
  }
}
