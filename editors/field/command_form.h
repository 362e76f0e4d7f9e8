// The event command form: one stored event command shown as one of 48
// command types with the pickers, number fields and label boxes of its
// operands, edited there type first and operands after, and encoded back
// into command bytes.
//
// Type 1 covers every movement command (0x00 to 0xCF); type n from 2 to 48
// is the command byte 0xCE + n. A type change keeps the operands, so the new
// type shows them as its own.
#pragma once

#include <cstdint>
#include <string>

#include "ui/list_menu.h"
#include "ui/text_fields.h"

struct GameData;

constexpr uint32_t COMMAND_TYPE_COUNT = 48;
constexpr uint32_t COMMAND_TYPE_MOVEMENT = 1;
constexpr uint32_t COMMAND_TYPE_CONDITIONAL = 46;
constexpr uint32_t COMMAND_TYPE_LOAD_MAP = 48;

struct CommandForm {
  uint8_t x = 0;  // the form's top-left cell
  uint8_t y = 0;
  uint8_t opcode = 0;
  uint8_t operand1 = 0;
  uint8_t operand2 = 0;
  uint8_t operand3 = 0;
  uint8_t operand4 = 0;
  // The map (1 to 384) whose placements, bank-2 messages and half of the
  // NPC and battle numbers the form shows.
  int32_t mapContext = 0;
  // The largest command count the conditional in the form may govern; the
  // events editor sets it from the commands that follow the line.
  uint32_t actionsLimit = 255;

  ListMenu typeList;      // spinner at (x, y)
  ListMenu subjectList;   // "Placement 1" .. "Placement 12", "You"; spinner at (x, y + 3)
  ListMenu actionList;    // the 16 movement actions; spinner at (x, y + 6)
  NumberField numberA;    // at (x, y + 3)
  NumberField numberB;    // at (x, y + 6)
  ListMenu statusPicker;  // the eight persistent statuses, every row, at (x, y + 3)
  ListMenu itemPicker;    // position p: item id p - 1
  ListMenu spellPicker;   // position p: spell p - 1
  ListMenu spellSetPicker;
  ListMenu actorPicker;  // position p: actor p
  ListMenu songPicker;
  ListMenu soundPicker;
  ListMenu formationPicker;  // 512
  ListMenu shopPicker;
  ListMenu flagPicker;        // 256
  ListMenu onOffPicker;       // "ON ", "OFF"
  ListMenu npcPicker;         // 511
  ListMenu mapPicker;         // 384; spinner at (x, y + 9)
  ListMenu vehiclePicker;     // 8, every row, at (x, y + 16)
  ListMenu loadOptionPicker;  // 2, every row, at (x, y + 12)
  // "Message " and its number: 1 to 256, or 257 to 512 for the messages of
  // the upper half of bank 1 (messageBase 257).
  ListMenu messagePicker;
  uint32_t messageBase = 1;
  ListMenu visualEffectPicker;
};

// Builds every list and field at its place; the command starts as 0x00.
void initCommandForm(const GameData& gd, CommandForm& form, uint8_t x, uint8_t y);
void freeCommandForm(const GameData& gd, CommandForm& form);
// Takes the command's bytes (missing operands are 0) and a map context (one
// above 384 is lowered by 256), then shows it.
void loadCommandIntoForm(const GameData& gd, CommandForm& form, const std::string& command,
                         int32_t mapContext);
// Selects the type and sets every picker, field and colour from the command.
// A stored value outside a picker's list selects the nearest entry.
void showCommandInForm(const GameData& gd, CommandForm& form);
// Erases from the form's cell to the right and bottom of the window, then
// draws the form for its type.
void drawCommandForm(const GameData& gd, CommandForm& form);
// The editing dialogue: the type, then the operands of that type. Changes
// only the form's command; Esc on the type list changes nothing, and Esc in
// an operand's picker leaves that operand as it was.
void editCommandInForm(const GameData& gd, CommandForm& form);
// The command byte and as many operands as it takes.
std::string encodeCommand(const GameData& gd, const CommandForm& form);

// The type (1 to 48) of a command byte.
uint32_t commandTypeOf(uint8_t opcode);
