/*
 * Runs a modal editor over the autobattles in GameData, with a list at the left and the selected
 * record's formation and scripts beside it. showPanes rebuilds those panes from the table before
 * each key of the list, and Enter leads through a menu to the formation picker or to editScript. A
 * script is a string of two-byte actions, kind then argument, counted from 1. Script edits go
 * straight into autobattleTable, so leaving a script keeps them. initAutobattlesEditor has to run
 * before the first showPanes.
 */
#include "editors/battle/autobattles_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "editors/battle/battle_forms.h"
#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/items.h"
#include "ui/list_menu.h"
#include "ui/platform/platform.h"
#include "ui/screen_area.h"

namespace {

constexpr int32_t MENU_Y = 10;
constexpr int32_t PANES_X = 14;
constexpr int32_t SELECTOR_Y = 3;
constexpr int32_t VIEW_Y = 6;
// Slot 0 is a filler, so that script numbers 1 and 2 index the array directly.
constexpr std::array<int32_t, 3> VIEW_X = {0, 14, 30};  // views 1 and 2
constexpr size_t ACTION_WIDTH = 14;
constexpr uint32_t ITEM_ENTRIES = 256;

constexpr uint8_t KIND_SPELL = 0;
constexpr uint8_t KIND_ITEM = 1;
// Command c is stored as kind 191 + c, so command 1 is 192.
constexpr uint8_t KIND_FIRST_COMMAND = 192;

// The values are item positions in ed.kinds and must follow the order of its texts in
// initAutobattlesEditor; MenuEntry depends on the order of ed.menu in the same way.
enum KindEntry : uint32_t { ENTRY_SPELL = 1, ENTRY_ITEM, ENTRY_COMMAND };
enum MenuEntry : uint32_t { MENU_FORMATION = 1, MENU_SCRIPT };

struct AutobattlesEditor {
  ListMenu list;
  ListMenu menu;
  ListMenu formationPicker;  // items 1..512, and one more for a word past them
  ListMenu selector;
  std::array<ListMenu, 3> views;  // views 1 and 2
  StringList kinds;
  StringList spells;
  StringList items;
  StringList commands;
};

void addText(const GameData& gd, ListMenu& menu, const std::string& ascii) {
  addMenuItem(gd, menu, toGameText(gd, ascii), COLOUR_WHITE);
}

int scriptCount(int n) {
  return autobattleHasSecondScript(n) ? 2 : 1;
}

// An odd last byte is not counted as an action: 7 bytes give 3.
size_t actionCount(const std::string& script) {
  return script.size() / 2;
}

// Points the picker at the autobattle's formation; a word past the table
// shows its number in an item of its own.
void selectFormation(const GameData& gd, ListMenu& picker, uint32_t word) {
  // Drops the extra item left by an earlier record first, so the picker never holds more than one.
  if (listCount(picker.items) > FORMATION_COUNT) removeMenuItem(gd, picker, FORMATION_COUNT + 1);
  if (word < FORMATION_COUNT) {
    selectMenuItem(gd, picker, word + 1);
    return;
  }
  addText(gd, picker, "Formation " + std::to_string(word + 1) + ": ");
  selectMenuItem(gd, picker, FORMATION_COUNT + 1);
}

// Refills a view from the script's bytes and keeps the pointer's position. The last item is the
// end marker, so an empty script still has one item to select and a place to insert at.
void rebuildView(const GameData& gd, ListMenu& view, const AutobattleRecord& record, int script) {
  const uint32_t selected = view.selected;
  freeListMenu(gd, view);
  const size_t count = actionCount(record.scripts[script]);
  for (size_t p = 1; p <= count; ++p) {
    addMenuItem(gd, view, autobattleActionText(gd, record, static_cast<int>(p), script),
                COLOUR_WHITE);
  }
  addText(gd, view, padText("-- END --", ACTION_WIDTH, 0, " "));
  // After a delete or a change to a shorter script the old position may be past the end; position
  // 6 in a script of 3 actions becomes 4, the end marker.
  selectMenuItem(gd, view, std::clamp<uint32_t>(selected, 1, listCount(view.items)));
}

// Rebuilds and draws the panes of autobattle n: the formation picker, the
// script selector and the views. The panes go first, so that a narrower
// one (or an autobattle with one script) leaves nothing of the last.
void showPanes(const GameData& gd, AutobattlesEditor& ed, int n) {
  const AutobattleRecord& record = gd.autobattleTable[n];
  blankToWindowEdges(PANES_X, 0);
  selectFormation(gd, ed.formationPicker, record.formation);
  const uint32_t selected = ed.selector.selected;
  freeListMenu(gd, ed.selector);
  ed.selector.columns = static_cast<uint8_t>(scriptCount(n));
  for (int s = 1; s <= scriptCount(n); ++s) addText(gd, ed.selector, "Script " + std::to_string(s));
  // Moving from an autobattle with two scripts to one with a single script pulls a selection of 2
  // back to 1.
  ed.selector.selected = std::min<uint32_t>(selected, listCount(ed.selector.items));
  for (int s = 1; s <= scriptCount(n); ++s) {
    rebuildView(gd, ed.views[s], record, s);
    drawListMenu(gd, ed.views[s]);
  }
  drawListMenu(gd, ed.formationPicker);
  drawListMenu(gd, ed.selector);
}

// Kinds 2 to 191 also count as commands here; editAction raises them to 192 once the command entry
// is confirmed.
uint32_t kindEntry(uint8_t kind) {
  if (kind == KIND_SPELL) return ENTRY_SPELL;
  if (kind == KIND_ITEM) return ENTRY_ITEM;
  return ENTRY_COMMAND;
}

// Action p takes bytes 2p - 2 and 2p - 1, so action 3 is bytes 4 and 5. A p outside the script is
// ignored, which lets editAction run on the end marker without writing.
void storeAction(std::string& script, size_t p, uint8_t kind, uint8_t argument) {
  if (p < 1 || p > actionCount(script)) return;
  script[2 * p - 2] = static_cast<char>(kind);
  script[2 * p - 1] = static_cast<char>(argument);
}

// Enter on action p of a script (on "-- END --" when p is past its
// actions): the kind, then its picker. The kind step's byte rules stand
// even when the picker is left with Esc; "-- END --" changes nothing.
void editAction(const GameData& gd, const AutobattlesEditor& ed, std::string& script, int32_t x,
                int32_t y, size_t p) {
  uint8_t kind = KIND_FIRST_COMMAND;
  uint8_t argument = 0;
  if (p >= 1 && p <= actionCount(script)) {
    kind = static_cast<uint8_t>(script[2 * p - 2]);
    argument = static_cast<uint8_t>(script[2 * p - 1]);
  }
  const std::optional<uint32_t> entry = chooseEntry(gd, x, y, ed.kinds, kindEntry(kind));
  if (!entry) return;
  switch (*entry) {
    case ENTRY_SPELL:
      kind = KIND_SPELL;
      if (argument > SPELL_COUNT) argument = 1;
      break;
    case ENTRY_ITEM:
      kind = KIND_ITEM;
      break;
    default:
      // Confirming the command entry clears the argument even if the action already was a command.
      // An item action 1, 7 becomes 192, 0, and Esc in the next picker leaves it so.
      argument = 0;
      kind = std::max(kind, KIND_FIRST_COMMAND);
      break;
  }
  storeAction(script, p, kind, argument);

  const int32_t pickerX = x + 2;
  const int32_t pickerY = y + 2;
  if (*entry == ENTRY_SPELL) {
    const std::optional<uint32_t> spell = chooseEntry(gd, pickerX, pickerY, ed.spells, argument);
    if (spell) argument = static_cast<uint8_t>(*spell);
  } else if (*entry == ENTRY_ITEM) {
    // Item ids start at 0 and list entries at 1: id 255 preselects entry 256 and is stored as 255
    // again. Spell arguments equal their entry number and need no shift.
    const std::optional<uint32_t> item = chooseEntry(gd, pickerX, pickerY, ed.items, argument + 1u);
    if (item) argument = static_cast<uint8_t>(*item - 1);
  } else {
    // kind is at least 192 here, so the subtraction cannot wrap. The cap affects just the
    // preselection; a higher kind byte stays as it is after Esc.
    const std::optional<uint32_t> command = chooseEntry(
        gd, pickerX, pickerY, ed.commands, std::min<uint32_t>(kind - 191u, COMMAND_COUNT));
    if (command) kind = static_cast<uint8_t>(191 + *command);
  }
  storeAction(script, p, kind, argument);
}

// Edits script s of autobattle n in place until handleMenuKey reports an end. Each pass redraws
// from the changed bytes, and rebuildView holds the selection at 1 or more, so p - 1 below does
// not wrap.
void editScript(GameData& gd, AutobattlesEditor& ed, int n, int s) {
  ListMenu& view = ed.views[s];
  std::string& script = gd.autobattleTable[n].scripts[s];
  view.selected = 1;
  view.top = 1;
  for (;;) {
    showPanes(gd, ed, n);
    drawMenuPointer(gd, view);
    const KeyCode key = readKey();
    const size_t p = view.selected;
    if (key == KEY_INSERT) {
      const size_t at = std::min(p, actionCount(script) + 1);
      // The new action goes before the selected one, or at the end on the marker: with 3 actions
      // and p = 4 the offset is 6. The braces make a string of these two bytes; parentheses would
      // mean a count and a fill character.
      script.insert(2 * (at - 1), std::string{static_cast<char>(KIND_FIRST_COMMAND), '\0'});
    } else if (key == KEY_DELETE) {
      if (p <= actionCount(script)) script.erase(2 * (p - 1), 2);
    } else if (key == KEY_ENTER) {
      editAction(gd, ed, script, view.x, view.y + static_cast<int32_t>(p) - 1, p);
    } else if (handleMenuKey(gd, view, key) != 0) {
      return;
    }
  }
}

void initSpinner(const GameData& gd, ListMenu& menu, int32_t x, int32_t y) {
  initListMenu(gd, menu, x, y);
  menu.visibleItems = 1;
}

void initAutobattlesEditor(const GameData& gd, AutobattlesEditor& ed) {
  initListMenu(gd, ed.list, 0, 0);
  for (int n = 1; n <= AUTOBATTLE_COUNT; ++n)
    addText(gd, ed.list, "Autobattle " + std::to_string(n));
  initListMenu(gd, ed.menu, 0, MENU_Y);
  addText(gd, ed.menu, "Edit formation");
  addText(gd, ed.menu, "Edit script");
  initSpinner(gd, ed.formationPicker, PANES_X, 0);
  for (int f = 1; f <= FORMATION_COUNT; ++f) {
    addMenuItem(gd, ed.formationPicker, formationLine(gd, f, ": "), COLOUR_WHITE);
  }
  initListMenu(gd, ed.selector, PANES_X, SELECTOR_Y);
  for (int s = 1; s <= 2; ++s) initListMenu(gd, ed.views[s], VIEW_X[s], VIEW_Y);
  for (const char* kind : {"Cast a spell", "Use an item", "Use a command"}) {
    listAppend(ed.kinds, toGameText(gd, kind));
  }
  for (uint32_t s = 1; s <= SPELL_COUNT; ++s) listAppend(ed.spells, spellName(gd, s));
  // Every item id: an argument of 255 survives a reload, since the
  // actions are read two bytes at a time.
  for (uint32_t i = 1; i <= ITEM_ENTRIES; ++i) listAppend(ed.items, listGet(gd.itemNames, i));
  for (uint32_t c = 1; c <= COMMAND_COUNT; ++c) listAppend(ed.commands, gd.commandTable[c].name);
}

}  // namespace

void editAutobattles(GameData& gd) {
  AutobattlesEditor ed;
  initAutobattlesEditor(gd, ed);
  clearWindow();
  for (;;) {
    // n is used as an index into autobattleTable, whose records are counted from 1 here.
    const int n = static_cast<int>(std::clamp<uint32_t>(ed.list.selected, 1, AUTOBATTLE_COUNT));
    showPanes(gd, ed, n);
    if (stepListMenu(gd, ed.list) == 0) continue;
    if (ed.list.result != 0) break;
    runListMenu(gd, ed.menu);
    if (ed.menu.result != 0) continue;
    AutobattleRecord& record = gd.autobattleTable[n];
    if (ed.menu.selected == MENU_FORMATION) {
      runListMenu(gd, ed.formationPicker);
      // Choosing the extra item of a word past the table leaves the record's word untouched. After
      // Esc the next showPanes points the picker back at the stored formation.
      if (ed.formationPicker.result == 0 && ed.formationPicker.selected <= FORMATION_COUNT) {
        record.formation = ed.formationPicker.selected - 1;
      }
    } else {
      runListMenu(gd, ed.selector);
      if (ed.selector.result == 0) editScript(gd, ed, n, static_cast<int>(ed.selector.selected));
    }
  }
  for (ListMenu* menu :
       {&ed.list, &ed.menu, &ed.formationPicker, &ed.selector, &ed.views[1], &ed.views[2]}) {
    freeListMenu(gd, *menu);
  }
}
