// The parameter form of the battle commands whose parameters the game keeps
// inside its own code (commands 1, 8, 9, 10, 11, 12, 14, 16, 17, 18, 19, 20,
// 24 and 26): one list of labelled rows per command, edited with one-line
// pickers and a number field that all rows share.
//
// Every value goes into the command's parameter slots of gd.commandTable as
// soon as its picker or field closes with Enter; Esc leaves the slot as it
// was, also when the slot holds a value that no picker entry names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/list_menu.h"
#include "ui/text_fields.h"

struct GameData;

constexpr uint32_t PARAMETER_COMMAND_COUNT = 14;
constexpr uint32_t BATTLER_FIELD_COUNT = 128;

struct CommandParameterForm {
  uint8_t x = 0;  // the row lists' frames start here
  uint8_t y = 0;
  uint8_t command = 0;   // the command whose parameters are shown
  ListMenu itemPicker;   // item ids 0 to 255
  ListMenu spellPicker;  // spells 0 to 190
  NumberField numberField;
  ListMenu rarityPicker;      // "Common" to "Mythic"; never moves
  ListMenu multiplierPicker;  // "x0" to "x4" in halves
  ListMenu fieldPicker;       // the 128 fields of the combatant record
  ListMenu alertPicker;       // "-- NONE --", then the 59 battle alerts
  ListMenu actorPicker;       // actors 1 to 20
  // One per command with parameters, in the order of the command numbers.
  std::array<ListMenu, PARAMETER_COMMAND_COUNT> rowLists;
};

// The name (ASCII) of byte v (0 to 127) of the game's in-battle combatant
// record; "" for any other v.
std::string battlerFieldName(uint32_t v);

void initCommandParameterForm(const GameData& gd, CommandParameterForm& form, uint8_t x, uint8_t y);
void setParameterFormCommand(CommandParameterForm& form, uint8_t command);
// Sets the rows of the form's command from its slots and draws them; nothing
// for a command without parameters.
void drawCommandParameters(const GameData& gd, CommandParameterForm& form);
// Runs the rows of the form's command until Esc, each Enter opening the
// editor of the row under the pointer. Command 10 has a single row, whose
// actor picker opens at once, once.
void editCommandParameters(GameData& gd, CommandParameterForm& form);
void freeCommandParameterForm(const GameData& gd, CommandParameterForm& form);
