#include "editors/items/features_editor.h"

#include <array>
#include <string>

#include "editors/items/spells_editor.h"
#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/list_menu.h"

namespace {

constexpr uint8_t GRID_X = 15;
constexpr uint8_t GRID_Y = 3;
constexpr uint8_t FROM_CHOOSER_X = 15;
constexpr uint8_t TO_CHOOSER_X = 26;
constexpr size_t CELL_WIDTH = 9;
constexpr uint32_t FEATURE_ROWS = 14;

enum CellKind : uint8_t {
  CELL_FIXED,     // a text that names no value
  CELL_SPELL,     // spell v
  CELL_ITEM,      // item v: a start, or an end the range holds
  CELL_ITEM_END,  // an end the range does not hold: the item before v
};

struct FeatureCell {
  CellKind kind;
  uint8_t FeatureValues::*field;  // null for the six-letter boundary and fixed cells
  const char* text = "";          // the text of a fixed cell
};

using F = FeatureValues;

// Cell 2k - 1 is the From cell and 2k the To cell of row k.
const std::array<FeatureCell, 2 * FEATURE_ROWS> CELLS = {{
    {CELL_FIXED, nullptr, "The start"}, {CELL_SPELL, &F::whiteEnd},
    {CELL_SPELL, &F::summonStart},      {CELL_SPELL, &F::summonEnd},
    {CELL_SPELL, &F::outOfBattleStart}, {CELL_SPELL, &F::outOfBattleEnd},
    {CELL_FIXED, nullptr, "The start"}, {CELL_SPELL, nullptr},  // sixLetterSpellCount
    {CELL_ITEM, &F::twoHandedStart},    {CELL_ITEM_END, &F::bowStart},
    {CELL_ITEM, &F::bowStart},          {CELL_ITEM_END, &F::arrowStart},
    {CELL_ITEM, &F::arrowStart},        {CELL_ITEM, &F::arrowEnd},
    {CELL_ITEM, &F::shieldStart},       {CELL_ITEM_END, &F::headStart},
    {CELL_ITEM, &F::headStart},         {CELL_ITEM_END, &F::bodyStart},
    {CELL_ITEM, &F::bodyStart},         {CELL_ITEM_END, &F::armsStart},
    {CELL_ITEM, &F::armsStart},         {CELL_ITEM, &F::armsEnd},
    {CELL_ITEM, &F::descriptionStart},  {CELL_ITEM_END, &F::descriptionEnd},
    {CELL_ITEM, &F::keyItemStart},      {CELL_FIXED, nullptr, "The end"},
    {CELL_ITEM, &F::extraRangeStart},   {CELL_ITEM, &F::extraRangeEnd},
}};

constexpr const char* ROW_LABELS[] = {
    "White",  "Summon", "Out-of-battle", "Six-letter", "Two handed",   "Bow",     "Arrow",
    "Shield", "Head",   "Body",          "Arms",       "Descriptions", "Key item"};

uint8_t& cellValue(GameData& gd, const FeatureCell& cell) {
  return cell.field != nullptr ? gd.featureValues.*cell.field : gd.sixLetterSpellCount;
}

bool isDescriptionCell(const FeatureCell& cell) {
  return cell.field == &F::descriptionStart || cell.field == &F::descriptionEnd;
}

// The itemNames entry a cell starts on: item v is entry v + 1, which is 256
// for v = 255; an exclusive end v shows the item before it, entry v.
uint32_t itemEntryOfCell(const FeatureCell& cell, uint8_t value) {
  return cell.kind == CELL_ITEM_END ? value : uint32_t{value} + 1;
}

std::string cellText(GameData& gd, const FeatureCell& cell) {
  switch (cell.kind) {
    case CELL_FIXED:
      return toGameText(gd, cell.text);
    case CELL_SPELL:
      return padWithGameSpaces(gd, spellName(gd, cellValue(gd, cell)), CELL_WIDTH);
    default:
      return padWithGameSpaces(
          gd, listGet(gd.itemNames, itemEntryOfCell(cell, cellValue(gd, cell))), CELL_WIDTH);
  }
}

void drawFeatureFrames(const GameData& gd) {
  drawFrame(gd, 0, 0, 35, 1);
  drawText(gd, toGameText(gd, "Feature        From       To       "), 1, 1, COLOUR_WHITE);
  drawFrame(gd, 0, 3, 13, 13);
  int row = 4;
  for (const char* label : ROW_LABELS) drawText(gd, toGameText(gd, label), 1, row++, COLOUR_WHITE);
}

// Runs the chooser of cell i and stores its choice.
void editFeatureCell(GameData& gd, const StringList& spellNames, uint32_t i) {
  const FeatureCell& cell = CELLS[i - 1];
  const uint32_t row = (i + 1) / 2;
  // Both choosers open over the cell: the frame one cell left of and one
  // row above its text.
  const int32_t x = i % 2 == 1 ? FROM_CHOOSER_X : TO_CHOOSER_X;
  const int32_t y = static_cast<int32_t>(GRID_Y + row - 1);
  uint8_t& value = cellValue(gd, cell);
  if (cell.kind == CELL_SPELL) {
    // A value the chooser lacks (0, 192 and above) starts it on the nearest
    // spell and stays unless the user accepts one.
    const uint32_t chosen = pickListEntry(gd, x, y, spellNames, value, SPELL_COUNT);
    const bool changed = chosen != value;
    value = static_cast<uint8_t>(chosen);
    if (cell.field == nullptr && changed) fitSpellNamesToBoundary(gd);
    return;
  }
  // The entry is a number of 9 bits. An exclusive end stores the entry
  // itself, so its chooser stops at entry 255: entry 256 would store 0.
  const uint32_t start = itemEntryOfCell(cell, value);
  const uint32_t offered = cell.kind == CELL_ITEM_END ? ITEM_ID_COUNT - 1 : ITEM_ID_COUNT;
  const uint32_t chosen = pickListEntry(gd, x, y, gd.itemNames, start, offered);
  if (chosen != start)
    value = static_cast<uint8_t>(cell.kind == CELL_ITEM_END ? chosen : chosen - 1);
  if (isDescriptionCell(cell)) resetItemDescriptions(gd);
}

template <typename Table>
void resetDescriptions(const GameData& gd, Table& table, uint32_t count, uint32_t idBase) {
  for (uint32_t n = 1; n <= count; ++n) {
    uint8_t& description = table[n].description;
    if (!itemDescriptionStored(gd, idBase + n)) {
      description = NO_DESCRIPTION;
    } else if (description == NO_DESCRIPTION) {
      description = 0;
    }
  }
}

}  // namespace

void resetItemDescriptions(GameData& gd) {
  resetDescriptions(gd, gd.weaponTable, WEAPON_COUNT, 0);
  resetDescriptions(gd, gd.armorTable, ARMOR_COUNT, ARMOR_ID_BASE);
  resetDescriptions(gd, gd.medicineTable, MEDICINE_COUNT, MEDICINE_ID_BASE);
  resetDescriptions(gd, gd.toolTable, TOOL_COUNT, TOOL_ID_BASE);
}

void fitSpellNamesToBoundary(GameData& gd) {
  for (uint32_t n = 1; n <= SPELL_COUNT; ++n) {
    gd.spellTable[n].name = fitSpellName(gd, gd.spellTable[n].name, n);
  }
}

void editFeatures(GameData& gd) {
  // The spell chooser keeps the names of the moment the editor opened.
  StringList spellNames;
  for (uint32_t n = 1; n <= SPELL_COUNT; ++n) listAppend(spellNames, spellName(gd, n));

  ListMenu grid;
  initListMenu(gd, grid, GRID_X, GRID_Y);
  grid.columns = 2;
  clearWindow();
  for (;;) {
    drawFeatureFrames(gd);
    for (uint32_t i = 1; i <= CELLS.size(); ++i) {
      setMenuItem(gd, grid, i, cellText(gd, CELLS[i - 1]), COLOUR_WHITE);
    }
    // Drawn first, so that the grid stays on the screen while a chooser
    // runs over it.
    drawListMenu(gd, grid);
    runListMenu(gd, grid);
    if (grid.result != 0) break;
    const uint32_t i = grid.selected;
    if (i >= 1 && i <= CELLS.size() && CELLS[i - 1].kind != CELL_FIXED) {
      editFeatureCell(gd, spellNames, i);
    }
  }
  freeListMenu(gd, grid);
}
