// A framed grid of up to 24 named on/off flags, eight per column, over a
// ListMenu: a set flag's label is yellow (kind 14), a clear one's black
// (kind 0), and Enter toggles the flag under the pointer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "ui/list_menu.h"

struct GameData;

constexpr uint32_t FLAG_GRID_MAX_FLAGS = 24;
constexpr uint32_t FLAG_GRID_ROWS = 8;

struct FlagGrid {
  // flags[k] for k from 1 to the label count: 0 clear, 255 set; 0 unused.
  std::array<uint8_t, FLAG_GRID_MAX_FLAGS + 1> flags{};
  StringList labels;  // game text; label k names flag k
  ListMenu menu;
  uint8_t x = 0;
  uint8_t y = 0;
};

// The labels of a kind word: "element" (element/status labels 1 to 8),
// "status" (1 to 24), "persistent status" (9 to 16), "temporary status" (17
// to 24), "system status" (25 to 32), "hidden status" (33 to 40) or "race"
// (race labels 1 to 8). Any other word gives no labels.
StringList flagGridLabels(const StringList& elementStatusLabels, const StringList& raceLabels,
                          const std::string& kind);

void resetFlagGrid(const GameData& gd, FlagGrid& grid);
// Resets the grid at (x, y) with the labels (at most 24 are used), every flag
// clear, and lays it out.
void initFlagGrid(const GameData& gd, FlagGrid& grid, uint8_t x, uint8_t y,
                  const StringList& labels);
// The same, labelled from the loaded element/status or race labels by the
// kind word (see flagGridLabels).
void initFlagGrid(const GameData& gd, FlagGrid& grid, uint8_t x, uint8_t y,
                  const std::string& kind);
void layoutFlagGrid(const GameData& gd, FlagGrid& grid);
// The menu item that shows flag k, and the flag under the menu's pointer
// (0 when the pointer stands on no flag).
uint32_t mapFlagToGridCell(const GameData& gd, const FlagGrid& grid, uint32_t k);
uint32_t mapGridCellToFlag(const GameData& gd, const FlagGrid& grid);
void setGridFlag(const GameData& gd, FlagGrid& grid, uint32_t k, uint8_t value);
void drawFlagGrid(const GameData& gd, FlagGrid& grid);
void eraseFlagGrid(const GameData& gd, FlagGrid& grid);
// Runs the grid until Esc; each Enter toggles the flag under the pointer.
void runFlagGrid(const GameData& gd, FlagGrid& grid);
