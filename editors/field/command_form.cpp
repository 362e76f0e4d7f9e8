/*
 * Turns the bytes of one event command into an on-screen form and back. loadCommandIntoForm splits
 * a command into an opcode and four operand bytes, showCommandInForm sets the widgets from those
 * bytes, drawCommandForm paints the widgets, and editCommandInForm runs them and writes accepted
 * input back to the bytes that encodeCommand joins. The TYPES table gives each command type a
 * kind, and the show, draw and edit switches branch on it. The bytes hold the command's state, so
 * after edits the widgets are set from them again. initCommandForm has to run first, because it
 * builds the menus.
 */
#include "editors/field/command_form.h"

#include <algorithm>
#include <array>

#include "editors/forms.h"
#include "rom/events.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/text_pieces.h"
#include "ui/draw.h"
#include "ui/screen_area.h"

namespace {

constexpr uint8_t FIRST_OPERATION_BYTE = 0xD0;  // type 2; movements lie below
constexpr uint8_t TYPE_BYTE_BASE = 0xCE;        // type n >= 2 is byte 0xCE + n
// Opcode bytes 0xC0 to 0xCF: the high four bits are the subject less 1, so placements 1 to 12 take
// 0x00 to 0xBF and the party the 16 bytes after them.
constexpr uint32_t SUBJECT_YOU = 13;
constexpr uint32_t PLACEMENT_SUBJECTS = 12;
constexpr uint32_t FIRST_STATUS_LABEL = 9;
constexpr uint32_t STATUS_COUNT = 8;
constexpr uint32_t ITEM_COUNT = 256;
constexpr uint32_t SONG_COUNT = 56;
constexpr uint32_t SOUND_COUNT = 127;
constexpr uint32_t FLAG_COUNT = 256;
// The conditional keeps its flag in 7 bits and the state in bit 7.
constexpr uint32_t CONDITION_FLAG_COUNT = 128;
constexpr uint8_t CONDITION_OFF_BIT = 0x80;
constexpr uint32_t VISUAL_EFFECT_COUNT = 256;
constexpr uint32_t MESSAGE_HALF = 256;
// An operand byte reaches 256 entries. On maps from 257 up, formation and NPC bytes count from the
// second half of their lists: byte 5 is position 6 on map 10 and position 262 on map 257.
constexpr uint32_t UPPER_OFFSET = 256;
constexpr int32_t UPPER_HALF_START = 257;
constexpr uint32_t VEHICLE_COUNT = 8;
// Operand 4 of a map load is shared: bit 7 picks the upper half of the maps, bits 5 and 6 are the
// two options, and the low five bits the vehicle. 0xA3 is an upper map, the first option and the
// fourth vehicle, "Hovercraft".
constexpr uint8_t LOAD_UPPER_BIT = 0x80;
constexpr uint8_t LOAD_VEHICLE_BITS = 0x1F;
constexpr uint32_t LOAD_OPTION_FIRST_BIT = 5;
// A long list reaches down to this row.
constexpr uint32_t LONG_LIST_END_ROW = 58;
constexpr int PREVIEW_BOXES = 5;

// What operands a type has and which widgets edit them. showCommandInForm, drawCommandForm and
// editCommandInForm each switch on it without a default, so a new kind needs a case in all three.
enum class Kind {
  None,
  Movement,
  Statuses,
  Number,
  Picker,  // a long list over operand 1
  Spell,
  Actor,
  Times,
  Message,
  Conditional,
  LoadMap,
};

enum class Preview { None, MapBank2, Bank1, Bank3 };

struct TypeInfo {
  const char* label;
  Kind kind;
  ListMenu CommandForm::*picker = nullptr;
  bool upperHalf = false;  // the picker offers both halves; the map's is shown
  Preview preview = Preview::None;
  // The message that operand 0 names: with base 257, operand 2 is message 259.
  uint32_t messageBase = 1;
};

using F = CommandForm;

// Types 1 to 48 by index - 1. Type 46's label depends on the conditional's
// form and is set at init.
const std::array<TypeInfo, COMMAND_TYPE_COUNT> TYPES = {{
    {"Character movement", Kind::Movement},
    {"Toggle screen shake", Kind::None},
    {"Screen flash", Kind::None},
    {"Screen blur and unblur", Kind::None},
    {"Travel to/from moon", Kind::None},
    {"Open item storage screen", Kind::None},
    {"Open a door", Kind::None},
    {"Screen moves up and down one tile", Kind::None},
    {"Toggle running", Kind::None},
    {"Toggle music fade", Kind::None},
    {"Open renaming screen", Kind::None},
    {"Toggle screen fade", Kind::None},
    {"Toggle statuses", Kind::Statuses},
    {"Inn", Kind::Number},
    {"Change character graphic", Kind::Number},
    {"Restore HP", Kind::Number},
    {"Restore MP", Kind::Number},
    {"Add item to inventory", Kind::Picker, &F::itemPicker},
    {"Remove item from inventory", Kind::Picker, &F::itemPicker},
    {"Add spell to spell set", Kind::Spell},
    {"Remove statuses", Kind::Statuses},
    {"Add statuses", Kind::Statuses},
    {"Add 100x Gold", Kind::Number},
    {"Subtract 100x Gold", Kind::Number},
    {"Add actor to party", Kind::Actor},
    {"Remove actor from party", Kind::Actor},
    {"Pause", Kind::Number},
    {"Fade in song", Kind::Picker, &F::songPicker},
    {"Simultaneously do the next actions", Kind::Times},
    {"Fight battle", Kind::Picker, &F::formationPicker, true},
    {"Shop", Kind::Picker, &F::shopPicker},
    {"Show message following event call", Kind::Message, &F::messagePicker},
    {"Show message starting from map pointer", Kind::Message, &F::messagePicker, false,
     Preview::MapBank2},
    {"Show message from lower half of bank 1", Kind::Message, &F::messagePicker, false,
     Preview::Bank1},
    {"Show message from upper half of bank 1", Kind::Message, &F::messagePicker, false,
     Preview::Bank1, MESSAGE_HALF + 1},
    {"Set event flag", Kind::Picker, &F::flagPicker},
    {"Clear event flag", Kind::Picker, &F::flagPicker},
    {"Activate NPC", Kind::Picker, &F::npcPicker, true},
    {"Deactivate NPC", Kind::Picker, &F::npcPicker, true},
    {"Show message from bank 3", Kind::Message, &F::messagePicker, false, Preview::Bank3},
    {"Item selection window", Kind::Picker, &F::itemPicker},
    {"Show message from bank 1 with Yes/No box", Kind::Message, &F::messagePicker, false,
     Preview::Bank1, MESSAGE_HALF + 1},
    {"Toggle screen tint", Kind::Number},
    {"Play song", Kind::Picker, &F::songPicker},
    {"Play sound effect", Kind::Picker, &F::soundPicker},
    {"", Kind::Conditional},
    {"Play visual effect", Kind::Picker, &F::visualEffectPicker},
    {"Load map", Kind::LoadMap},
}};

// The low four bits of a movement opcode pick the action. Values 0 to 7 mean the same for every
// subject; 8 to 15 come from the placement or the party table below.
constexpr std::array<const char*, 8> FIRST_ACTIONS = {"Move up",   "Move right", "Move down",
                                                      "Move left", "Face up",    "Face right",
                                                      "Face down", "Face left"};
constexpr std::array<const char*, 8> PLACEMENT_ACTIONS = {
    "Toggle visibility", "Jump sideways", "Spin",     "Spin-jump",
    "Wave in",           "Wave out",      "Bow head", "Lie down"};
constexpr std::array<const char*, 8> PARTY_ACTIONS = {
    "Become invisible ", "Become visible", "Wave in",        "Wave out",
    "Bow head",          "Lie down",       "Toggle turning", "Toggle spinning"};
constexpr std::array<const char*, VEHICLE_COUNT> VEHICLES = {
    "No vehicle", "Yellow bird",    "Black bird",   "Hovercraft",
    "Airship",    "Second airship", "Moon airship", "Ship"};
constexpr std::array<const char*, 2> LOAD_OPTIONS = {
    "Load map without pixelation transition",
    "For airships, don't use the dust entrance or take-off animations"};

const TypeInfo& typeInfo(uint32_t type) {
  return TYPES[std::clamp<uint32_t>(type, 1, COMMAND_TYPE_COUNT) - 1];
}

uint32_t upperOffset(const CommandForm& form) {
  return form.mapContext >= UPPER_HALF_START ? UPPER_OFFSET : 0;
}

// Decides the form of type 46. With the flag set, operand 1 packs an event flag and its state and
// operand 2 counts actions; otherwise operand 1 is edited as a plain number.
bool hasConditionFlag(const GameData& gd) {
  return gd.eventPatchFlag != 0;
}

void initSpinner(const GameData& gd, ListMenu& menu, int32_t x, int32_t y) {
  initListMenu(gd, menu, x, y);
  menu.visibleItems = 1;
}

// Entries first to last of a label list, each in kind 15.
void addLabels(const GameData& gd, ListMenu& menu, const StringList& labels, uint32_t first,
               uint32_t last) {
  for (uint32_t i = first; i <= last; ++i) addMenuItem(gd, menu, listGet(labels, i), COLOUR_WHITE);
}

void addTexts(const GameData& gd, ListMenu& menu, const char* const* texts, size_t count,
              ColourKind kind) {
  for (size_t i = 0; i < count; ++i) addMenuItem(gd, menu, toGameText(gd, texts[i]), kind);
}

// Selects position p, or the nearest position the menu has.
void showAt(const GameData& gd, ListMenu& menu, uint32_t p) {
  // An empty menu has no position to select, and std::clamp needs its lower bound not above its
  // upper one. A 0 selects the first item, without changing the byte it came from.
  const uint32_t count = listCount(menu.items);
  if (count == 0) return;
  selectMenuItem(gd, menu, std::clamp<uint32_t>(p, 1, count));
}

// Swaps positions 9 to 16 of the action list; the first eight serve both kinds of subject. It has
// to run before the list opens for a different kind of subject.
void setActionTexts(const GameData& gd, CommandForm& form, bool you) {
  const auto& texts = you ? PARTY_ACTIONS : PLACEMENT_ACTIONS;
  for (uint32_t i = 0; i < texts.size(); ++i) {
    setMenuItem(gd, form.actionList, 9 + i, toGameText(gd, texts[i]), -1);
  }
}

// Builds 256 numbered items, such as 257 to 512 for base 257, unless the picker already holds
// them. A rebuild selects the first item, so callers select their position afterwards.
void fillMessagePicker(const GameData& gd, CommandForm& form, uint32_t base) {
  if (form.messageBase == base && listCount(form.messagePicker.items) == MESSAGE_HALF) return;
  form.messageBase = base;
  freeListMenu(gd, form.messagePicker);
  for (uint32_t m = base; m < base + MESSAGE_HALF; ++m) {
    addMenuItem(gd, form.messagePicker, toGameText(gd, "Message ") + gameNumber(gd, m),
                COLOUR_WHITE);
  }
  form.messagePicker.selected = 1;
  form.messagePicker.top = 1;
}

// The message of position p of the picker, as the preview shows it; none
// when the type has no preview or the message does not exist.
const std::string* previewMessage(const GameData& gd, const CommandForm& form, Preview preview,
                                  uint32_t p) {
  const uint32_t number = form.messageBase + p - 1;
  const StringList* list = nullptr;
  switch (preview) {
    case Preview::MapBank2:
      if (form.mapContext >= 1 && form.mapContext <= MAP_COUNT) {
        list = &gd.mapTable[static_cast<size_t>(form.mapContext)].messages;
      }
      break;
    case Preview::Bank1:
      list = &gd.textBank1;
      break;
    case Preview::Bank3:
      list = &gd.textBank3;
      break;
    case Preview::None:
      break;
  }
  if (list == nullptr || number < 1 || number > listCount(*list)) return nullptr;
  return &list->items[number - 1];
}

int32_t previewColumn(const CommandForm& form) {
  return form.x + static_cast<int32_t>(listLongest(form.messagePicker.items)) + 2;
}

void drawPreview(const GameData& gd, const CommandForm& form, Preview preview) {
  const int32_t column = previewColumn(form);
  // Blanked first, so that a shorter message or none leaves no boxes of the last one standing. The
  // area starts three rows down, below the type list.
  blankScreenCells(column, form.y + 3, SCREEN_COLUMNS - column, SCREEN_ROWS - form.y - 3);
  const std::string* message = previewMessage(gd, form, preview, form.messagePicker.selected);
  if (message != nullptr) {
    messageBoxes(gd, column, form.y + 3, *message, PREVIEW_BOXES, 1, nullptr, 0);
  }
}

// Everything from the form's corner to the right and bottom edges of the screen is cleared, so
// whatever else stands in that area has to be drawn again.
void eraseForm(const CommandForm& form) {
  blankScreenCells(form.x, form.y, SCREEN_COLUMNS - form.x, SCREEN_ROWS - form.y);
}

// A number field with a frame right of it that holds its label.
void drawLabelledNumber(const GameData& gd, const NumberField& field, const char* label) {
  drawNumberField(gd, field);
  const std::string text = toGameText(gd, label);
  // Seven columns hold "Actions", the longest label passed in; "X" and "Y" get a frame of one.
  const uint8_t width = text.size() == 1 ? 1 : 7;
  drawFrame(gd, static_cast<uint8_t>(field.x + 5), field.y, width, 1);
  drawText(gd, text, field.x + 6, field.y + 1, COLOUR_WHITE);
}

// 0x25 is subject 3 (2 + 1), and its low bits 5 are action 6, "Face right". It fits movement
// opcodes, whose high digit ends at 0xC.
uint32_t subjectOf(uint8_t opcode) {
  return opcode / 16u + 1;
}

// The NPC box of type 1: the NPC that placement `subject` of the map
// stands for, "-N/A-" when the map has no such placement; for the party
// "You" while editing and no box otherwise.
void drawNpcBox(const GameData& gd, const CommandForm& form, uint32_t subject, bool editing) {
  std::string text;
  if (subject == SUBJECT_YOU) {
    if (!editing) return;
    text = toGameText(gd, "You");
  } else if (form.mapContext >= 1 && form.mapContext <= MAP_COUNT &&
             subject <= gd.npcPlacements[static_cast<size_t>(form.mapContext)].entries.size()) {
    const PlacementEntry& entry =
        gd.npcPlacements[static_cast<size_t>(form.mapContext)].entries[subject - 1];
    text = listGet(gd.npcLabels, placementNpcNumber(entry) + 1);
  } else {
    text = toGameText(gd, "-N/A-");
  }
  const uint32_t width = std::clamp<uint32_t>(listLongest(gd.npcLabels), 5, 255);
  const int32_t column = form.x + static_cast<int32_t>(listLongest(form.subjectList.items)) + 2;
  const int32_t row = form.subjectList.y;
  drawFramedText(gd, column, row, text, width, COLOUR_WHITE);
}

// Item k stands for bit firstBit + k - 1: yellow when it is set, black when clear. With firstBit
// 5, items 1 and 2 show 0x20 and 0x40.
void colourBits(const GameData& gd, ListMenu& menu, uint8_t bits, uint32_t firstBit,
                uint32_t count) {
  for (uint32_t k = 1; k <= count; ++k) {
    const bool set = (bits >> (firstBit + k - 1) & 1) != 0;
    setMenuItem(gd, menu, k, "", set ? COLOUR_YELLOW : COLOUR_BLACK);
  }
}

// The map list runs over both halves from position 1. Byte 16 is position 17, or 273 (16 + 257)
// with bit 7 set. If the labels end before the upper position, the lower one is shown.
uint32_t mapPositionOf(const GameData& gd, uint8_t mapByte, uint8_t options) {
  const uint32_t upper = mapByte + 257u;
  if ((options & LOAD_UPPER_BIT) != 0 && upper <= listCount(gd.mapLabels)) return upper;
  return mapByte + 1u;
}

void colourVehicles(const GameData& gd, CommandForm& form) {
  for (uint32_t k = 1; k <= VEHICLE_COUNT; ++k) {
    setMenuItem(gd, form.vehiclePicker, k, "",
                k == form.vehiclePicker.selected ? COLOUR_WHITE : COLOUR_BLACK);
  }
}

// The spinner as a long list down to the last rows, its current item at the
// top of the window, run modally; a spinner again afterwards. At most
// `offered` of its items are offered. Returns whether it ended with Enter.
bool runLongPicker(const GameData& gd, ListMenu& menu, uint32_t offered = UINT32_MAX) {
  const StringList items = menu.items;
  const StringList colours = menu.colours;
  while (listCount(menu.items) > offered) {
    listRemove(menu.items, listCount(menu.items));
    listRemove(menu.colours, listCount(menu.colours));
  }
  // The menu needs at least one item here, or the bounds of the clamp cross. A selection past the
  // trimmed end moves to the last item offered.
  const uint32_t current = std::clamp<uint32_t>(menu.selected, 1, listCount(menu.items));
  // Row 57 at most leaves a window of one row or more. From row 3 the window is 55 rows high (58 -
  // 3).
  const int32_t row = std::clamp<int32_t>(menu.y, 0, LONG_LIST_END_ROW - 1);
  menu.visibleItems = LONG_LIST_END_ROW - static_cast<uint32_t>(row);
  menu.top = current;
  menu.selected = current;
  selectMenuItem(gd, menu, current);
  runListMenu(gd, menu);
  menu.items = items;
  menu.colours = colours;
  menu.visibleItems = 1;
  menu.top = menu.selected;
  return menu.result == 0;
}

// A list shown with every row while it runs, a spinner again afterwards.
bool runWholeList(const GameData& gd, ListMenu& menu) {
  menu.visibleItems = 0;
  runListMenu(gd, menu);
  menu.visibleItems = 1;
  menu.top = menu.selected;
  return menu.result == 0;
}

// Enter on an item flips its bit (firstBit + position - 1) of the byte and
// its colour, and the list runs again; Esc ends.
void toggleBits(const GameData& gd, ListMenu& menu, uint8_t& bits, uint32_t firstBit) {
  for (;;) {
    // Recoloured before each run, so the flip just made shows. Flips go straight into the byte,
    // and Esc keeps them.
    colourBits(gd, menu, bits, firstBit, listCount(menu.items));
    runListMenu(gd, menu);
    if (menu.result != 0) return;
    bits ^= static_cast<uint8_t>(1u << (firstBit + menu.selected - 1));
  }
}

// Picks a subject, then an action, and builds the opcode once both are accepted; Esc in either
// list leaves it as it was.
void editMovement(const GameData& gd, CommandForm& form) {
  ListMenu& subjects = form.subjectList;
  do {
    drawNpcBox(gd, form, subjects.selected, true);
  } while (stepListMenu(gd, subjects) != 255);
  if (subjects.result != 0) return;
  const bool you = subjects.selected == SUBJECT_YOU;
  setActionTexts(gd, form, you);
  drawListMenu(gd, subjects);
  drawNpcBox(gd, form, subjects.selected, true);
  if (!runWholeList(gd, form.actionList)) return;
  // Subject 3 and action 6 give 2 * 16 + 5 = 0x25. The highest result, subject 13 with action 16,
  // is 0xCF, just below the operations.
  form.opcode = static_cast<uint8_t>((subjects.selected - 1) * 16 + form.actionList.selected - 1);
}

// Both bytes are stored after the second pick, so Esc in the spell set list drops the chosen spell
// too. The spell goes to operand 2 and the set to operand 1, the reverse of the order they are
// picked in.
void editSpell(const GameData& gd, CommandForm& form) {
  if (!runLongPicker(gd, form.spellPicker)) return;
  drawListMenu(gd, form.spellPicker);
  if (!runWholeList(gd, form.spellSetPicker)) return;
  form.operand2 = static_cast<uint8_t>(form.spellPicker.selected - 1);
  form.operand1 = static_cast<uint8_t>(form.spellSetPicker.selected - 1);
}

// With a preview the picker is stepped key by key, since the boxes have to follow the selection;
// without one it runs on its own. The stored byte is the position less 1, as the message base
// follows from the type.
void editMessage(const GameData& gd, CommandForm& form, Preview preview) {
  ListMenu& picker = form.messagePicker;
  if (preview == Preview::None) {
    runListMenu(gd, picker);
  } else {
    do {
      drawPreview(gd, form, preview);
    } while (stepListMenu(gd, picker) != 255);
  }
  if (picker.result == 0) form.operand1 = static_cast<uint8_t>(picker.selected - 1);
}

// Up to three values in turn: the flag, its state and the action count. Esc in the flag list or
// the state list keeps that part of operand 1 and goes on to the next value.
void editConditional(const GameData& gd, CommandForm& form) {
  if (!hasConditionFlag(gd)) {
    form.operand1 = enterNumber(gd, form.numberA.x, form.numberA.y, form.operand1, 255);
    return;
  }
  // Only the flags the command can name are offered.
  if (runLongPicker(gd, form.flagPicker, CONDITION_FLAG_COUNT)) {
    // Bit 7 holds the state and is carried over: flag position 5 on a byte with it set gives 0x84.
    form.operand1 = static_cast<uint8_t>((form.operand1 & CONDITION_OFF_BIT) |
                                         ((form.flagPicker.selected - 1) % CONDITION_FLAG_COUNT));
  }
  drawListMenu(gd, form.flagPicker);
  form.onOffPicker.visibleItems = 2;
  runListMenu(gd, form.onOffPicker);
  form.onOffPicker.visibleItems = 1;
  form.onOffPicker.top = form.onOffPicker.selected;
  if (form.onOffPicker.result == 0) {
    form.operand1 = static_cast<uint8_t>(form.operand1 & ~CONDITION_OFF_BIT);
    if (form.onOffPicker.selected == 2) form.operand1 |= CONDITION_OFF_BIT;
  }
  drawListMenu(gd, form.onOffPicker);
  // The limit is cut to 255 before the cast, which would turn 256 into 0.
  form.operand2 = enterNumber(gd, form.numberB.x, form.numberB.y, form.operand2,
                              static_cast<uint8_t>(std::min<uint32_t>(form.actionsLimit, 255)));
}

// Edits X, Y, the map, the options and the vehicle in that order. Each value is stored as it is
// entered, so Esc in the map list keeps the new coordinates and skips the rest.
void editLoadMap(const GameData& gd, CommandForm& form) {
  form.operand2 = enterNumber(gd, form.numberA.x, form.numberA.y, form.operand2, 255);
  form.numberA.value = form.operand2;
  drawNumberField(gd, form.numberA);
  form.operand3 = enterNumber(gd, form.numberB.x, form.numberB.y, form.operand3, 255);
  form.numberB.value = form.operand3;
  drawNumberField(gd, form.numberB);
  if (!runLongPicker(gd, form.mapPicker)) return;
  const uint32_t position = form.mapPicker.selected;
  // The cast drops the half: position 300 is stored as 43 (299 - 256). Bit 7 of operand 4 keeps
  // what the byte loses, and is cleared first so that a move to a lower map resets it.
  form.operand1 = static_cast<uint8_t>(position - 1);
  form.operand4 = static_cast<uint8_t>(form.operand4 & ~LOAD_UPPER_BIT);
  if (position > FIRST_HALF_MAP_COUNT) form.operand4 |= LOAD_UPPER_BIT;
  drawListMenu(gd, form.mapPicker);
  toggleBits(gd, form.loadOptionPicker, form.operand4, LOAD_OPTION_FIRST_BIT);
  drawListMenu(gd, form.loadOptionPicker);
  // While the list runs each vehicle can be picked, so the black of colourVehicles is lifted;
  // drawCommandForm puts it back.
  for (uint32_t k = 1; k <= VEHICLE_COUNT; ++k) {
    setMenuItem(gd, form.vehiclePicker, k, "", COLOUR_WHITE);
  }
  runListMenu(gd, form.vehiclePicker);
  form.operand4 = static_cast<uint8_t>((form.operand4 & ~LOAD_VEHICLE_BITS) |
                                       ((form.vehiclePicker.selected - 1) & LOAD_VEHICLE_BITS));
}

}  // namespace

// 206 is 0xCE, so 0xD0 is type 2 and 0xFE type 48; 0xFF would be 49 and is cut to 48. Bytes below
// 0xD0 are movements.
uint32_t commandTypeOf(uint8_t opcode) {
  return opcode >= FIRST_OPERATION_BYTE ? std::min<uint32_t>(opcode - 206u, COMMAND_TYPE_COUNT)
                                        : COMMAND_TYPE_MOVEMENT;
}

void initCommandForm(const GameData& gd, CommandForm& form, uint8_t x, uint8_t y) {
  // The old menus are freed before the assignment drops them. It also resets fields such as
  // actionsLimit, which a caller has to set after this call.
  freeCommandForm(gd, form);
  form = CommandForm{};
  form.x = x;
  form.y = y;
  const int32_t px = x;
  const int32_t py = y + 3;

  initSpinner(gd, form.typeList, x, y);
  for (uint32_t t = 1; t <= COMMAND_TYPE_COUNT; ++t) {
    const char* label =
        t == COMMAND_TYPE_CONDITIONAL
            ? (hasConditionFlag(gd) ? "Do the next actions based on flag" : "Crash game")
            : typeInfo(t).label;
    addMenuItem(gd, form.typeList, toGameText(gd, label), COLOUR_WHITE);
  }

  initSpinner(gd, form.subjectList, x, py);
  for (uint32_t p = 1; p <= PLACEMENT_SUBJECTS; ++p) {
    addMenuItem(gd, form.subjectList, toGameText(gd, "Placement ") + gameNumber(gd, p),
                COLOUR_WHITE);
  }
  addMenuItem(gd, form.subjectList, toGameText(gd, "You"), COLOUR_WHITE);
  initSpinner(gd, form.actionList, x, y + 6);
  addTexts(gd, form.actionList, FIRST_ACTIONS.data(), FIRST_ACTIONS.size(), COLOUR_WHITE);
  addTexts(gd, form.actionList, PLACEMENT_ACTIONS.data(), PLACEMENT_ACTIONS.size(), COLOUR_WHITE);

  initNumberField(gd, form.numberA, x, static_cast<uint8_t>(py));
  initNumberField(gd, form.numberB, x, static_cast<uint8_t>(y + 6));

  initListMenu(gd, form.statusPicker, px, py);
  for (uint32_t k = 0; k < STATUS_COUNT; ++k) {
    addMenuItem(gd, form.statusPicker, listGet(gd.elementStatusLabels, FIRST_STATUS_LABEL + k),
                COLOUR_BLACK);
  }
  initSpinner(gd, form.itemPicker, px, py);
  addLabels(gd, form.itemPicker, gd.itemNames, 1, ITEM_COUNT);
  initSpinner(gd, form.spellPicker, px, py);
  for (uint32_t p = 1; p <= SPELL_COUNT; ++p) {
    addMenuItem(gd, form.spellPicker, spellName(gd, p - 1), COLOUR_WHITE);
  }
  // The column depends on the spell names, so the spell picker has to be filled before this one is
  // placed.
  initSpinner(gd, form.spellSetPicker,
              px + static_cast<int32_t>(listLongest(form.spellPicker.items)) + 2, py);
  addLabels(gd, form.spellSetPicker, gd.spellSetLabels, 1, SPELL_SET_COUNT);
  initSpinner(gd, form.actorPicker, px, py);
  addLabels(gd, form.actorPicker, gd.actorLabels, 1, ACTOR_COUNT);
  initSpinner(gd, form.songPicker, px, py);
  addLabels(gd, form.songPicker, gd.songLabels, 1, SONG_COUNT);
  initSpinner(gd, form.soundPicker, px, py);
  addLabels(gd, form.soundPicker, gd.soundEffectLabels, 1, SOUND_COUNT);
  initSpinner(gd, form.formationPicker, px, py);
  for (int f = 1; f <= FORMATION_COUNT; ++f) {
    addMenuItem(gd, form.formationPicker,
                gameNumber(gd, static_cast<uint32_t>(f)) + toGameText(gd, ": ") +
                    formationSummaryText(gd, gd.formationTable[static_cast<size_t>(f)]),
                COLOUR_WHITE);
  }
  initSpinner(gd, form.shopPicker, px, py);
  addLabels(gd, form.shopPicker, gd.shopLabels, 1, SHOP_COUNT);
  initSpinner(gd, form.flagPicker, px, py);
  addLabels(gd, form.flagPicker, gd.flagLabels, 1, FLAG_COUNT);
  initSpinner(gd, form.onOffPicker,
              px + static_cast<int32_t>(listLongest(form.flagPicker.items)) + 2, py);
  addMenuItem(gd, form.onOffPicker, toGameText(gd, "ON "), COLOUR_WHITE);
  addMenuItem(gd, form.onOffPicker, toGameText(gd, "OFF"), COLOUR_WHITE);
  initSpinner(gd, form.npcPicker, px, py);
  addLabels(gd, form.npcPicker, gd.npcLabels, 1, NPC_COUNT);
  initSpinner(gd, form.mapPicker, x, y + 9);
  addLabels(gd, form.mapPicker, gd.mapLabels, 1, MAP_COUNT);
  initListMenu(gd, form.vehiclePicker, x, y + 16);
  addTexts(gd, form.vehiclePicker, VEHICLES.data(), VEHICLES.size(), COLOUR_WHITE);
  initListMenu(gd, form.loadOptionPicker, x, y + 12);
  addTexts(gd, form.loadOptionPicker, LOAD_OPTIONS.data(), LOAD_OPTIONS.size(), COLOUR_BLACK);
  initSpinner(gd, form.messagePicker, px, py);
  // No type has base 0, so the fill below cannot take its early return.
  form.messageBase = 0;
  fillMessagePicker(gd, form, 1);
  initSpinner(gd, form.visualEffectPicker, px, py);
  addLabels(gd, form.visualEffectPicker, gd.visualEffectLabels, 1, VISUAL_EFFECT_COUNT);
}

// The list has to name each menu that initCommandForm sets up; one added there needs an entry
// here.
void freeCommandForm(const GameData& gd, CommandForm& form) {
  for (ListMenu CommandForm::*list :
       {&F::typeList,      &F::subjectList,      &F::actionList,      &F::statusPicker,
        &F::itemPicker,    &F::spellPicker,      &F::spellSetPicker,  &F::actorPicker,
        &F::songPicker,    &F::soundPicker,      &F::formationPicker, &F::shopPicker,
        &F::flagPicker,    &F::onOffPicker,      &F::npcPicker,       &F::mapPicker,
        &F::vehiclePicker, &F::loadOptionPicker, &F::messagePicker,   &F::visualEffectPicker}) {
    freeListMenu(gd, form.*list);
  }
}

void loadCommandIntoForm(const GameData& gd, CommandForm& form, const std::string& command,
                         int32_t mapContext) {
  // Contexts past the last map come down by 256, so that the map lookups and the choice of half
  // use the lowered number.
  form.mapContext =
      mapContext > MAP_COUNT ? mapContext - static_cast<int32_t>(UPPER_OFFSET) : mapContext;
  form.opcode = command.empty() ? 0 : static_cast<uint8_t>(command[0]);
  const unsigned operands = eventOperandCount(gd, form.opcode);
  uint8_t* fields[] = {&form.operand1, &form.operand2, &form.operand3, &form.operand4};
  // Operands the opcode does not take, or that the string is too short to hold, become 0, so
  // nothing stays from the command loaded before.
  for (unsigned k = 1; k <= 4; ++k) {
    *fields[k - 1] =
        k <= operands && k < command.size() ? static_cast<uint8_t>(command[k]) : uint8_t{0};
  }
  showCommandInForm(gd, form);
}

// Sets the widgets from the bytes and leaves the bytes alone, so a value a menu cannot show stays
// in the command until it is edited.
void showCommandInForm(const GameData& gd, CommandForm& form) {
  const uint32_t type = commandTypeOf(form.opcode);
  showAt(gd, form.typeList, type);
  const TypeInfo& info = typeInfo(type);
  const uint32_t upper = upperOffset(form);
  switch (info.kind) {
    case Kind::None:
      break;
    case Kind::Movement:
      showAt(gd, form.subjectList, subjectOf(form.opcode));
      showAt(gd, form.actionList, form.opcode % 16u + 1);
      setActionTexts(gd, form, subjectOf(form.opcode) == SUBJECT_YOU);
      break;
    case Kind::Statuses:
      colourBits(gd, form.statusPicker, form.operand1, 0, STATUS_COUNT);
      break;
    case Kind::Number:
      form.numberA.value = form.operand1;
      break;
    case Kind::Picker:
      showAt(gd, form.*info.picker, form.operand1 + (info.upperHalf ? upper : 0) + 1);
      break;
    case Kind::Spell:
      showAt(gd, form.spellPicker, form.operand2 + 1u);
      showAt(gd, form.spellSetPicker, form.operand1 + 1u);
      break;
    case Kind::Actor:
      // Actors are stored counted from 1, so unlike the other pickers there is no + 1; byte 0
      // shows the first actor.
      showAt(gd, form.actorPicker, form.operand1);
      break;
    case Kind::Times:
      form.numberA.value = form.operand1;
      form.numberB.value = form.operand2;
      break;
    case Kind::Message:
      fillMessagePicker(gd, form, info.messageBase);
      showAt(gd, form.messagePicker, form.operand1 + 1u);
      break;
    case Kind::Conditional:
      if (hasConditionFlag(gd)) {
        showAt(gd, form.flagPicker, (form.operand1 & 0x7Fu) + 1);
        showAt(gd, form.onOffPicker, (form.operand1 & CONDITION_OFF_BIT) != 0 ? 2 : 1);
        form.numberB.value = form.operand2;
      } else {
        form.numberA.value = form.operand1;
      }
      break;
    case Kind::LoadMap:
      form.numberA.value = form.operand2;
      form.numberB.value = form.operand3;
      showAt(gd, form.mapPicker, mapPositionOf(gd, form.operand1, form.operand4));
      colourBits(gd, form.loadOptionPicker, form.operand4, LOAD_OPTION_FIRST_BIT, 2);
      showAt(gd, form.vehiclePicker,
             std::min<uint32_t>(form.operand4 & LOAD_VEHICLE_BITS, VEHICLE_COUNT - 1) + 1);
      break;
  }
}

// Paints the type the type list has selected, not the opcode, so showCommandInForm has to run
// first. The area is erased at the start, as the types use different parts of it.
void drawCommandForm(const GameData& gd, CommandForm& form) {
  eraseForm(form);
  drawListMenu(gd, form.typeList);
  const TypeInfo& info = typeInfo(form.typeList.selected);
  const uint32_t upper = upperOffset(form);
  switch (info.kind) {
    case Kind::None:
      break;
    case Kind::Movement:
      drawListMenu(gd, form.actionList);
      drawListMenu(gd, form.subjectList);
      drawNpcBox(gd, form, form.subjectList.selected, false);
      break;
    case Kind::Statuses:
      drawListMenu(gd, form.statusPicker);
      break;
    case Kind::Number:
      drawNumberField(gd, form.numberA);
      break;
    case Kind::Picker: {
      ListMenu& picker = form.*info.picker;
      // Position 262 reduces to 6 ((262 - 1) % 256 + 1) and becomes 262 again on an upper map; on
      // a lower one it is drawn as 6.
      if (info.upperHalf) {
        // Both halves are in the list; the map's own half is shown.
        showAt(gd, picker, (picker.selected - 1) % UPPER_OFFSET + 1 + upper);
      }
      drawListMenu(gd, picker);
      break;
    }
    case Kind::Spell:
      drawListMenu(gd, form.spellPicker);
      drawListMenu(gd, form.spellSetPicker);
      break;
    case Kind::Actor:
      drawListMenu(gd, form.actorPicker);
      break;
    case Kind::Times:
      drawLabelledNumber(gd, form.numberA, "Times");
      drawLabelledNumber(gd, form.numberB, "Actions");
      break;
    case Kind::Message:
      drawListMenu(gd, form.messagePicker);
      if (info.preview != Preview::None) drawPreview(gd, form, info.preview);
      break;
    case Kind::Conditional:
      if (hasConditionFlag(gd)) {
        drawListMenu(gd, form.flagPicker);
        drawListMenu(gd, form.onOffPicker);
        drawLabelledNumber(gd, form.numberB, "Actions");
      } else {
        drawNumberField(gd, form.numberA);
      }
      break;
    case Kind::LoadMap:
      drawLabelledNumber(gd, form.numberA, "X");
      drawLabelledNumber(gd, form.numberB, "Y");
      drawListMenu(gd, form.mapPicker);
      drawListMenu(gd, form.loadOptionPicker);
      colourVehicles(gd, form);
      drawListMenu(gd, form.vehiclePicker);
      break;
  }
}

// Runs the type list, then the widgets of the chosen type. The form is erased at the end on each
// path, so the caller has to draw it again if it is to stay.
void editCommandInForm(const GameData& gd, CommandForm& form) {
  runListMenu(gd, form.typeList);
  // Esc keeps the opcode; the type list may have moved, so the widgets go back to the bytes.
  if (form.typeList.result != 0) {
    showCommandInForm(gd, form);
    eraseForm(form);
    return;
  }
  const uint32_t type = form.typeList.selected;
  // Type 28 becomes 0xEA (0xCE + 28). The operands carry over to the new type as its starting
  // values.
  if (type >= 2) {
    form.opcode = static_cast<uint8_t>(TYPE_BYTE_BASE + type);
  } else if (form.opcode >= FIRST_OPERATION_BYTE) {
    // A movement keeps its opcode; an operation has none to turn into, so it starts at placement
    // 1, "Move up".
    form.opcode = 0x00;
  }
  showCommandInForm(gd, form);
  drawCommandForm(gd, form);

  const TypeInfo& info = typeInfo(type);
  switch (info.kind) {
    case Kind::None:
      break;
    case Kind::Movement:
      editMovement(gd, form);
      break;
    case Kind::Statuses:
      toggleBits(gd, form.statusPicker, form.operand1, 0);
      break;
    case Kind::Number:
      form.operand1 = enterNumber(gd, form.numberA.x, form.numberA.y, form.operand1, 255);
      break;
    case Kind::Picker:
      if (runLongPicker(gd, form.*info.picker)) {
        form.operand1 = static_cast<uint8_t>((form.*info.picker).selected - 1);
      }
      break;
    case Kind::Spell:
      editSpell(gd, form);
      break;
    case Kind::Actor:
      if (runWholeList(gd, form.actorPicker)) {
        form.operand1 = static_cast<uint8_t>(form.actorPicker.selected);
      }
      break;
    case Kind::Times:
      form.operand1 = enterNumber(gd, form.numberA.x, form.numberA.y, form.operand1, 255);
      form.numberA.value = form.operand1;
      drawNumberField(gd, form.numberA);
      form.operand2 = enterNumber(gd, form.numberB.x, form.numberB.y, form.operand2, 255);
      break;
    case Kind::Message:
      editMessage(gd, form, info.preview);
      break;
    case Kind::Conditional:
      editConditional(gd, form);
      break;
    case Kind::LoadMap:
      editLoadMap(gd, form);
      break;
  }
  // A list left with Esc may stand on another item, so the widgets are set from the bytes once
  // more.
  showCommandInForm(gd, form);
  eraseForm(form);
}

// The reverse of loadCommandIntoForm: the opcode, then as many operands as gd counts for it, at
// most the four the form holds. Bytes left from another type are dropped that way.
std::string encodeCommand(const GameData& gd, const CommandForm& form) {
  const uint8_t operands[] = {form.operand1, form.operand2, form.operand3, form.operand4};
  std::string bytes(1, static_cast<char>(form.opcode));
  for (unsigned k = 0; k < eventOperandCount(gd, form.opcode) && k < 4; ++k) {
    bytes += static_cast<char>(operands[k]);
  }
  return bytes;
}
