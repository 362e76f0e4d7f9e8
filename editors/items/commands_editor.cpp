#include "editors/items/commands_editor.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "editors/items/command_parameters.h"
#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/labels.h"
#include "ui/draw.h"
#include "ui/flag_grid.h"
#include "ui/list_menu.h"
#include "ui/screen_area.h"
#include "ui/text_fields.h"

namespace {

// Rows of the panes; their column is L + 2, L the longest command name.
constexpr int32_t RANGES_Y = 0;
constexpr int32_t INFO_Y = 5;
constexpr int32_t PARAMETERS_Y = 14;
// The information values start 13 cells into their items, and every editor
// of the pane opens with its value on that cell of its item's row.
constexpr int32_t INFO_VALUE_COLUMN = 13;

constexpr uint32_t INFO_ITEMS = 7;
constexpr uint32_t STANCE_INFO_ITEMS = 9;  // command 7's second and third act stance
constexpr uint32_t MULTI_STANCE_COMMAND = 7;
constexpr uint32_t STANCE_COUNT = 16;
// The target is three bits of the kind byte: a longer label list must not
// offer more.
constexpr uint32_t TARGET_COUNT = 8;
// The ranges choose among item ids 0 ("No weapon") to 95.
constexpr uint32_t RANGE_ITEM_ENTRIES = 96;
constexpr uint8_t DELAY_MAX = 254;
constexpr uint32_t STATUS_FLAGS = 8;

enum MenuChoice : uint32_t {
  MENU_RANGES = 1,
  MENU_INFORMATION,
  MENU_PARAMETERS,
};

// One item of the ranges pane. An item entry is itemNames entry byte +
// shift; the byte is stored back as the entry chosen - shift.
struct RangeItem {
  enum Kind : uint8_t { COMMAND, FIXED, ITEM } kind;
  uint8_t WeaponCommandRanges::*byte;
  int32_t shift;
  const char* suffix;
  int32_t column;  // of the picker, from the pane's column
  int32_t row;     // from the pane's row
};

using W = WeaponCommandRanges;
const RangeItem RANGE_ITEMS[] = {
    {RangeItem::COMMAND, &W::firstRangeCommand, 1, "", 0, 0},
    {RangeItem::FIXED, nullptr, 0, "No weapon to", 0, 0},
    {RangeItem::ITEM, &W::firstRangeEnd, -1, "", 28, 0},
    {RangeItem::COMMAND, &W::secondRangeCommand, 1, "", 0, 1},
    {RangeItem::ITEM, &W::secondRangeStart, 1, " to", 14, 1},
    {RangeItem::ITEM, &W::secondRangeEnd, 0, "", 28, 1},
    {RangeItem::COMMAND, &W::thirdRangeCommand, 1, "", 0, 2},
    {RangeItem::ITEM, &W::thirdRangeStart, 1, " to", 14, 2},
    {RangeItem::ITEM, &W::thirdRangeEnd, -1, "", 28, 2},
};

struct CommandsEditor {
  int32_t paneX = 0;  // L + 2
  ListMenu commandList;
  ListMenu menu;
  ListMenu rangesPane;
  ListMenu infoPane;
  TextField nameField;
  ListMenu stanceSpinner;  // stances 1 to 16, moved to the row it edits
  CommandParameterForm parameters;
};

bool isCommandNumber(uint32_t c) {
  return c >= 1 && c <= COMMAND_COUNT;
}

// An item's text and colour; unlike setMenuItem, an empty text empties it.
void setItemText(const GameData& gd, ListMenu& menu, uint32_t i, const std::string& text) {
  listSet(menu.items, i, text);
  setMenuItem(gd, menu, i, "", COLOUR_WHITE);
}

std::string stanceText(const GameData& gd, uint8_t stance) {
  return stance >= 1 && stance <= STANCE_COUNT ? listGet(gd.stanceLabels, stance) : std::string();
}

std::string paddedStanceText(const GameData& gd, uint8_t stance) {
  return padWithGameSpaces(gd, stanceText(gd, stance),
                           listLongest(listSlice(gd.stanceLabels, 1, STANCE_COUNT)));
}

StringList commandNames(const GameData& gd) {
  StringList names;
  for (uint32_t c = 1; c <= COMMAND_COUNT; ++c) listAppend(names, gd.commandTable[c].name);
  return names;
}

// --------------------------------------------------------------- the ranges

// The entry of itemNames that an item byte shows; 0 when it shows none.
uint32_t rangeEntryOf(const RangeItem& item, uint8_t byte) {
  const int32_t entry = int32_t{byte} + item.shift;
  return entry >= 1 && entry <= static_cast<int32_t>(BYTE_VALUES) ? static_cast<uint32_t>(entry)
                                                                  : 0;
}

void setRangeItems(const GameData& gd, CommandsEditor& ed) {
  uint32_t i = 1;
  for (const RangeItem& item : RANGE_ITEMS) {
    std::string text;
    if (item.kind == RangeItem::FIXED) {
      text = toGameText(gd, item.suffix);
    } else {
      const uint8_t byte = gd.weaponCommandRanges.*item.byte;
      text = item.kind == RangeItem::COMMAND
                 ? commandName(gd, byte + 1u)
                 : listGet(gd.itemNames, rangeEntryOf(item, byte)) + toGameText(gd, item.suffix);
    }
    setItemText(gd, ed.rangesPane, i++, text);
  }
}

void editRangeItem(GameData& gd, CommandsEditor& ed, const RangeItem& item) {
  if (item.kind == RangeItem::FIXED) return;
  uint8_t& byte = gd.weaponCommandRanges.*item.byte;
  const int32_t x = ed.paneX + item.column;
  const int32_t y = RANGES_Y + item.row;
  // A byte that names no entry the picker offers starts it on the nearest
  // one; only a choice changes the byte.
  const uint32_t current = item.kind == RangeItem::COMMAND ? byte + 1u : rangeEntryOf(item, byte);
  const uint32_t chosen = item.kind == RangeItem::COMMAND
                              ? pickListEntry(gd, x, y, commandNames(gd), current, COMMAND_COUNT)
                              : pickListEntry(gd, x, y, gd.itemNames, current, RANGE_ITEM_ENTRIES);
  if (chosen != current) byte = static_cast<uint8_t>(static_cast<int32_t>(chosen) - item.shift);
}

void editRanges(GameData& gd, CommandsEditor& ed) {
  for (;;) {
    runListMenu(gd, ed.rangesPane);
    if (ed.rangesPane.result != 0) return;
    const uint32_t i = ed.rangesPane.selected;
    if (i >= 1 && i <= std::size(RANGE_ITEMS)) editRangeItem(gd, ed, RANGE_ITEMS[i - 1]);
    setRangeItems(gd, ed);
    drawListMenu(gd, ed.rangesPane);
  }
}

// ---------------------------------------------------------- the information

void setInfoItems(const GameData& gd, CommandsEditor& ed, uint32_t c) {
  const CommandRecord& command = gd.commandTable[c];
  ListMenu& pane = ed.infoPane;
  const std::string target = padWithGameSpaces(gd, listGet(gd.targetLabels, command.target + 1u),
                                               listLongest(gd.targetLabels));
  const std::string actStance = command.actStance == NO_STANCE
                                    ? toGameText(gd, "N/A")
                                    : paddedStanceText(gd, command.actStance);
  setItemText(gd, pane, 1, formLine(gd, "Name:        ", command.name));
  setItemText(gd, pane, 2, formLine(gd, "Target:      ", target));
  setItemText(gd, pane, 3, formLine(gd, "Delay index: ", numberText(gd, command.delay, 3)));
  setItemText(
      gd, pane, 4,
      formLine(gd, "Disable if:  ", flagSetText(gd, command.disablePersistent, "persistent")));
  setItemText(
      gd, pane, 5,
      formLine(gd, "        or:  ", flagSetText(gd, command.disableTemporary, "temporary")));
  setItemText(gd, pane, 6, formLine(gd, "Wait stance: ", stanceText(gd, command.waitStance)));
  setItemText(gd, pane, 7, formLine(gd, "Act stance:  ", actStance));
  if (c == MULTI_STANCE_COMMAND) {
    setItemText(gd, pane, 8,
                formLine(gd, "     second: ", paddedStanceText(gd, command.secondActStance)));
    setItemText(gd, pane, 9,
                formLine(gd, "      third: ", paddedStanceText(gd, command.thirdActStance)));
  }
  while (listCount(pane.items) > (c == MULTI_STANCE_COMMAND ? STANCE_INFO_ITEMS : INFO_ITEMS)) {
    removeMenuItem(gd, pane, listCount(pane.items));
  }
}

// The status grid of one group over a mask (bit k is flag k + 1), run until
// Esc; the mask of the flags set when it ends.
uint8_t runStatusGrid(const GameData& gd, int32_t x, int32_t y, const char* kind, uint8_t mask) {
  FlagGrid grid;
  initFlagGrid(gd, grid, static_cast<uint8_t>(x), static_cast<uint8_t>(y), std::string(kind));
  for (uint32_t k = 0; k < STATUS_FLAGS; ++k) {
    if ((mask >> k) & 1) setGridFlag(gd, grid, k + 1, FLAG_SET);
  }
  runFlagGrid(gd, grid);
  uint8_t result = 0;
  for (uint32_t k = 0; k < STATUS_FLAGS; ++k) {
    if (grid.flags[k + 1] != 0) result = static_cast<uint8_t>(result | (1u << k));
  }
  freeListMenu(gd, grid.menu);
  return result;
}

// The stance spinner on an information row from stance `stance` (a stance
// it does not offer leaves it on the nearest or the last shown); the stance
// chosen with Enter.
std::optional<uint8_t> chooseStance(const GameData& gd, CommandsEditor& ed, int32_t y,
                                    uint8_t stance) {
  auto entry = runChooserFrom(gd, ed.stanceSpinner, ed.paneX + INFO_VALUE_COLUMN, y, stance);
  if (!entry) return std::nullopt;
  return static_cast<uint8_t>(*entry);
}

void redrawCommand(GameData& gd, CommandsEditor& ed, uint32_t c);

void editInformation(GameData& gd, CommandsEditor& ed, uint32_t c) {
  CommandRecord& command = gd.commandTable[c];
  for (;;) {
    runListMenu(gd, ed.infoPane);
    if (ed.infoPane.result != 0) return;
    const uint32_t item = ed.infoPane.selected;
    const int32_t x = ed.paneX + INFO_VALUE_COLUMN;
    const int32_t y = INFO_Y + static_cast<int32_t>(item) - 1;
    switch (item) {
      case 1:
        runTextField(gd, ed.nameField);
        command.name = padWithGameSpaces(gd, ed.nameField.buffer, COMMAND_NAME_WIDTH);
        listSet(ed.commandList.items, c, ed.nameField.buffer);
        break;
      case 2:
        command.target = static_cast<uint8_t>(
            pickListEntry(gd, x, y, gd.targetLabels, command.target + 1u, TARGET_COUNT) - 1);
        break;
      case 3:
        command.delay = enterNumber(gd, static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                    command.delay, DELAY_MAX);
        break;
      case 4:
        command.disablePersistent =
            runStatusGrid(gd, x, y, "persistent status", command.disablePersistent);
        break;
      case 5:
        command.disableTemporary =
            runStatusGrid(gd, x, y, "temporary status", command.disableTemporary);
        break;
      case 6:
        if (auto stance = chooseStance(gd, ed, y, command.waitStance)) command.waitStance = *stance;
        break;
      case 7:
        // A command without an act stance has none to set; one that shares
        // its byte with others sets theirs too.
        if (command.actStance == NO_STANCE) break;
        if (auto stance = chooseStance(gd, ed, y, command.actStance)) {
          setCommandActStance(gd, c, *stance);
        }
        break;
      case 8:
        if (c != MULTI_STANCE_COMMAND) break;
        if (auto stance = chooseStance(gd, ed, y, command.secondActStance)) {
          command.secondActStance = *stance;
        }
        break;
      case 9:
        if (c != MULTI_STANCE_COMMAND) break;
        if (auto stance = chooseStance(gd, ed, y, command.thirdActStance)) {
          command.thirdActStance = *stance;
        }
        break;
      default:
        break;
    }
    redrawCommand(gd, ed, c);
  }
}

// --------------------------------------------------------------- the editor

// Shows command c: the information pane and the parameter form (on a black
// area from the form's top-left cell to the window's bottom-right corner),
// and the ranges.
void redrawCommand(GameData& gd, CommandsEditor& ed, uint32_t c) {
  if (!isCommandNumber(c)) return;
  eraseListMenu(gd, ed.infoPane);
  blankScreenCells(ed.paneX, PARAMETERS_Y, SCREEN_COLUMNS - ed.paneX, SCREEN_ROWS - PARAMETERS_Y);
  if (commandHasParameters(c) != 0) {
    setParameterFormCommand(ed.parameters, static_cast<uint8_t>(c));
    drawCommandParameters(gd, ed.parameters);
  }
  setTextFieldText(gd, ed.nameField, gd.commandTable[c].name);
  setInfoItems(gd, ed, c);
  drawListMenu(gd, ed.infoPane);
  setRangeItems(gd, ed);
  drawListMenu(gd, ed.rangesPane);
}

void initCommandsEditor(const GameData& gd, CommandsEditor& ed) {
  initRecordList(gd, ed.commandList, gd.commandTable, COMMAND_COUNT, 0, 0);
  ed.paneX = static_cast<int32_t>(listLongest(ed.commandList.items)) + 2;
  initFormMenu(gd, ed.menu, {"Ranges", "Information", "Parameters"});
  initListMenu(gd, ed.rangesPane, ed.paneX, RANGES_Y);
  ed.rangesPane.columns = 3;
  initListMenu(gd, ed.infoPane, ed.paneX, INFO_Y);
  initTextField(gd, ed.nameField, static_cast<uint8_t>(ed.paneX + INFO_VALUE_COLUMN),
                static_cast<uint8_t>(INFO_Y), COMMAND_NAME_WIDTH);
  initListMenu(gd, ed.stanceSpinner, ed.paneX + INFO_VALUE_COLUMN, INFO_Y);
  ed.stanceSpinner.visibleItems = 1;
  for (uint32_t s = 1; s <= STANCE_COUNT; ++s) {
    addMenuItem(gd, ed.stanceSpinner, listGet(gd.stanceLabels, s), COLOUR_WHITE);
  }
  initCommandParameterForm(gd, ed.parameters, static_cast<uint8_t>(ed.paneX),
                           static_cast<uint8_t>(PARAMETERS_Y));
}

void freeCommandsEditor(const GameData& gd, CommandsEditor& ed) {
  for (ListMenu* menu :
       {&ed.commandList, &ed.menu, &ed.rangesPane, &ed.infoPane, &ed.stanceSpinner}) {
    freeListMenu(gd, *menu);
  }
  freeCommandParameterForm(gd, ed.parameters);
}

}  // namespace

void editCommands(GameData& gd) {
  CommandsEditor ed;
  initCommandsEditor(gd, ed);
  clearWindow();
  for (;;) {
    const uint8_t result =
        runRecordList(gd, ed.commandList, [&](uint32_t c) { redrawCommand(gd, ed, c); });
    if (result != 0) break;
    const uint32_t c = ed.commandList.selected;
    if (!isCommandNumber(c)) continue;
    if (commandHasParameters(c) != 0) {
      setMenuItem(gd, ed.menu, MENU_PARAMETERS, toGameText(gd, "Parameters"), COLOUR_WHITE);
    } else {
      removeMenuItem(gd, ed.menu, MENU_PARAMETERS);
    }
    runListMenu(gd, ed.menu);
    if (ed.menu.result != 0) continue;
    switch (ed.menu.selected) {
      case MENU_RANGES:
        editRanges(gd, ed);
        break;
      case MENU_INFORMATION:
        editInformation(gd, ed, c);
        break;
      case MENU_PARAMETERS:
        editCommandParameters(gd, ed.parameters);
        break;
      default:
        break;
    }
  }
  freeCommandsEditor(gd, ed);
}
