/*
 * Shows one event call as three stacked panes, its cases with their events, its messages and the
 * conditions of one case, and runs the dialogue that edits them. The view points at the caller's
 * record, so accepted edits land there at once. Inserts and condition edits are tried on a copy
 * that acceptChange must pass, while deletions and picks of an event or message number write to
 * the record directly. drawEventCallView rebuilds the first two panes from the record, and
 * buildConditionList must follow it because the third pane's row depends on their heights. The
 * view has to be initialised and given its target before editEventCall runs.
 */
#include "editors/field/event_call_view.h"

#include <algorithm>

#include "editors/field/map_list.h"
#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/screen_area.h"
#include "ui/text_fields.h"

namespace {

// The message preview's column, and the most boxes it shows.
constexpr int PREVIEW_COLUMN = 52;
// Passed to messageBoxes as its limit, so a long message shows no more than its first five boxes.
constexpr int PREVIEW_BOXES = 5;
// Message numbers 254 and 255 read back as case bytes.
constexpr uint32_t MESSAGE_NUMBER_LIMIT = 254;
// OFF flags 254 and 255 read back as case bytes.
constexpr uint8_t FIRST_UNSTORABLE_OFF_FLAG = 0xFE;

// Tab moves through the panes in this order and from Condition back to Call.
enum class Focus { Call, Data, Condition };

// Counts list rows, not record entries: an empty pane still holds one placeholder row, so it
// counts as 1 once built.
uint32_t paneRows(const ListMenu& menu) {
  return listCount(menu.items);
}

// Reads the height of the case list as last built, so that list must be rebuilt before this is
// asked. With y = 4 and 3 cases the message pane starts at row 4 + 3 + 2 = 9.
int32_t messagePaneY(const EventCallView& view) {
  return view.y + static_cast<int32_t>(paneRows(view.caseList)) + 2;
}

// Needs both lists above to be current. Continuing with the message pane at row 9 and 2 messages,
// the conditions start at row 9 + 2 + 2 = 13.
int32_t conditionPaneY(const EventCallView& view) {
  return messagePaneY(view) + static_cast<int32_t>(paneRows(view.messageList)) + 2;
}

uint32_t longestFlagLabel(const GameData& gd) {
  return listLongest(gd.flagLabels);
}

// Event 0 stands for no event and has no label of its own, while labels count from 1, so event e
// is entry e. Padding to the longest event label makes a short label cover a longer one drawn
// there before.
std::string caseItemText(const GameData& gd, const NpcScriptEntry& entry) {
  const std::string label =
      entry.event == 0 ? toGameText(gd, "-- No Event --") : listGet(gd.eventLabels, entry.event);
  return padWithGameSpaces(gd, label, listLongest(gd.eventLabels));
}

// The stored byte counts from 0 and the label from 1: byte 0 reads as message 1.
std::string messageItemText(const GameData& gd, uint8_t message) {
  return toGameText(gd, "Message " + padText(std::to_string(message + 1), 2, 255, " "));
}

// Labels count from 1, so flag 0 is entry 1. The flag is widened before the 1 is added, and flag
// 255 reaches entry 256. Both endings are five characters long, which keeps the rows equally wide.
std::string conditionItemText(const GameData& gd, uint8_t flag, bool on) {
  return padWithGameSpaces(gd, listGet(gd.flagLabels, uint32_t{flag} + 1), longestFlagLabel(gd)) +
         toGameText(gd, on ? ": ON " : ": OFF");
}

// The bank-2 messages of the view's map.
const StringList* mapMessages(const GameData& gd, const EventCallView& view) {
  // Null stands for a map outside 1 to MAP_COUNT. offeredMessages turns it into 0, which makes the
  // message edits refuse, and previewMessage shows nothing.
  if (view.map < 1 || view.map > static_cast<int32_t>(MAP_COUNT)) return nullptr;
  return &gd.mapTable[view.map].messages;
}

// How many message numbers the view's map offers: below its bank-2 count
// and below the two case bytes.
uint32_t offeredMessages(const GameData& gd, const EventCallView& view) {
  const StringList* messages = mapMessages(gd, view);
  // With 300 messages on the map 254 are offered, numbers 0 to 253; with 10, numbers 0 to 9.
  return messages == nullptr ? 0 : std::min(listCount(*messages), MESSAGE_NUMBER_LIMIT);
}

void blankPreview(const EventCallView& view) {
  const int32_t row = messagePaneY(view);
  blankToWindowEdges(PREVIEW_COLUMN, row);
}

// The number counts from 0, as in the record. The old preview is blanked first, so a shorter
// message leaves no boxes of a longer one, and a number past the map's messages leaves the area
// empty.
void previewMessage(const GameData& gd, const EventCallView& view, uint32_t number) {
  blankPreview(view);
  const StringList* messages = mapMessages(gd, view);
  if (messages == nullptr || number >= listCount(*messages)) return;
  messageBoxes(gd, PREVIEW_COLUMN, messagePaneY(view), listGet(*messages, number + 1),
               PREVIEW_BOXES, 1, nullptr, 0);
}

// A refusal: the box shows until a key, over the map list, which comes back.
void refuse(const GameData& gd, const char* text) {
  showMessageOver(gd, toGameText(gd, text));
}

// Whether the script may take the changed form. A script may not become one
// the game reads back otherwise, nor grow past what the game holds.
bool acceptChange(const GameData& gd, const EventCallRecord& now, const EventCallRecord& changed) {
  switch (caseScriptFault(changed)) {
    case CaseScriptFault::None:
      return true;
    case CaseScriptFault::TooLong:
      // A record that is already too long can still be changed as long as it does not grow: 260
      // bytes to 258 passes, 260 to 261 is refused.
      if (serializeNpcScript(changed).size() <= serializeNpcScript(now).size()) return true;
      refuse(gd, "A script holds at most 254 bytes!");
      return false;
    case CaseScriptFault::Unreadable:
      refuse(gd, "The game would not read that back!");
      return false;
  }
  return false;
}

// The pickers and the state of one run of the editor.
struct EventCallEditor {
  Focus focus = Focus::Call;
  uint32_t currentCase = 0;  // the case the condition pane edits (from 1), 0 none
  ListMenu eventPicker;
  ListMenu flagPicker;
  ListMenu onOffPicker;
};

// Positions count from 1 and stored values from 0. "-- No Event --" at position 1 puts event e at
// position e + 1, and flag f likewise stands at f + 1. The row given here is provisional, as each
// picker is moved to the edited row before it runs.
void initPickers(const GameData& gd, const EventCallView& view, EventCallEditor& ed) {
  initListMenu(gd, ed.eventPicker, view.x, view.y);
  ed.eventPicker.visibleItems = 1;
  addMenuItem(gd, ed.eventPicker, toGameText(gd, "-- No Event --"), COLOUR_WHITE);
  for (uint32_t e = 1; e <= EVENT_COUNT; ++e) {
    addMenuItem(gd, ed.eventPicker, listGet(gd.eventLabels, e), COLOUR_WHITE);
  }
  initListMenu(gd, ed.flagPicker, view.x, view.y);
  ed.flagPicker.visibleItems = 1;
  for (uint32_t f = 1; f <= 256; ++f) {
    addMenuItem(gd, ed.flagPicker, listGet(gd.flagLabels, f), COLOUR_WHITE);
  }
  // Starts two cells after the padded flag label, past the ": " of a condition row, so ON or OFF
  // is picked in the place where the row shows it.
  initListMenu(gd, ed.onOffPicker, view.x + static_cast<int32_t>(longestFlagLabel(gd)) + 2, view.y);
  ed.onOffPicker.visibleItems = 1;
  addMenuItem(gd, ed.onOffPicker, toGameText(gd, "ON "), COLOUR_WHITE);
  addMenuItem(gd, ed.onOffPicker, toGameText(gd, "OFF"), COLOUR_WHITE);
}

// Cases count from 1 here, and 0 or a number past the end gives null. The pointer goes straight
// into the record's vector, so it must not be used after the cases are inserted, erased or
// assigned.
NpcScriptEntry* caseAt(EventCallView& view, uint32_t n) {
  if (view.script == nullptr || n < 1 || n > view.script->cases.size()) return nullptr;
  return &view.script->cases[n - 1];
}

// The condition pane again for the current case, where the panes now stand.
void redrawConditions(const GameData& gd, EventCallView& view, const EventCallEditor& ed) {
  // The erase has to come before the rebuild, since buildConditionList moves the list to its new
  // row and the old rows could no longer be found.
  eraseListMenu(gd, view.conditionList);
  buildConditionList(gd, view, ed.currentCase);
  if (caseAt(view, ed.currentCase) != nullptr) drawListMenu(gd, view.conditionList);
}

// ------------------------------------------------------------------ "call"

void editCaseEvent(GameData& gd, EventCallView& view, EventCallEditor& ed) {
  // Enter on an empty call first adds an empty case, which stays even if the event picker is then
  // cancelled.
  EventCallRecord& script = *view.script;
  if (script.cases.empty()) {
    EventCallRecord changed = script;
    changed.cases.emplace_back();
    if (!acceptChange(gd, script, changed)) return;
    // The panes are erased while their lists still hold the old rows and positions;
    // drawEventCallView replaces both.
    eraseEventCallView(gd, view);
    script = changed;
    view.caseList.selected = 1;
    drawEventCallView(gd, view);
  }
  const uint32_t n =
      std::clamp<uint32_t>(view.caseList.selected, 1, static_cast<uint32_t>(script.cases.size()));
  ed.currentCase = n;
  // Taken only after the possible assignment above, which can move the cases in memory.
  NpcScriptEntry& entry = script.cases[n - 1];
  ed.eventPicker.x = view.x;
  ed.eventPicker.y = view.caseList.y + static_cast<int32_t>(n) - 1;
  // An event past the picker's list starts it at its last entry.
  selectMenuItem(gd, ed.eventPicker, uint32_t{entry.event} + 1);
  runListMenu(gd, ed.eventPicker);
  // Position 1 gives event 0, no event, and position 8 gives event 7. A cancelled picker leaves
  // the stored event alone, even one outside the picker's list.
  if (ed.eventPicker.result == 0) entry.event = static_cast<uint8_t>(ed.eventPicker.selected - 1);
  drawEventCallView(gd, view);
}

void deleteCase(const GameData& gd, EventCallView& view) {
  EventCallRecord& script = *view.script;
  if (script.cases.empty()) return;
  eraseEventCallView(gd, view);
  // The number may end up one past the end after the erase; drawEventCallView clamps it, so
  // deleting case 4 of 4 selects case 3.
  const uint32_t n = view.caseList.selected;
  if (script.cases.size() >= 2) {
    if (n >= 1 && n <= script.cases.size()) script.cases.erase(script.cases.begin() + (n - 1));
  } else {
    // The last case stays, emptied: a script keeps a case once it has one.
    script.cases[0] = NpcScriptEntry{};
  }
  drawEventCallView(gd, view);
}

void insertCase(const GameData& gd, EventCallView& view) {
  EventCallRecord& script = *view.script;
  EventCallRecord changed = script;
  // The new case goes in front of the selected one, which then moves down: with case 3 selected it
  // is inserted at index 2 and becomes case 3. On an empty call the selected row is the
  // placeholder and the index is 0.
  const size_t at = std::min<size_t>(view.caseList.selected - 1, changed.cases.size());
  changed.cases.insert(changed.cases.begin() + static_cast<std::ptrdiff_t>(at), NpcScriptEntry{});
  if (!acceptChange(gd, script, changed)) return;
  eraseEventCallView(gd, view);
  script = changed;
  drawEventCallView(gd, view);
}

void stepCallPane(GameData& gd, EventCallView& view, EventCallEditor& ed, bool& done) {
  eraseEventCallView(gd, view);
  if (!view.script->cases.empty()) {
    // While this pane has the focus the conditions follow the selected case, not currentCase, so
    // they are rebuilt on each pass.
    buildConditionList(gd, view, view.caseList.selected);
    drawListMenu(gd, view.conditionList);
  }
  drawListMenu(gd, view.messageList);
  drawListMenu(gd, view.caseList);
  drawMenuPointer(gd, view.caseList);
  const KeyCode key = readKey();
  switch (key) {
    case KEY_TAB:
      drawListMenu(gd, view.caseList);
      // Fixes the case that the other two panes work with. Deletions and inserts in this pane can
      // leave the earlier value out of date, but Tab is the way to the other panes and sets it
      // anew.
      ed.currentCase = view.script->cases.empty() ? 0 : view.caseList.selected;
      ed.focus = Focus::Data;
      break;
    case KEY_ENTER:
      editCaseEvent(gd, view, ed);
      break;
    case KEY_DELETE:
      deleteCase(gd, view);
      break;
    case KEY_INSERT:
      insertCase(gd, view);
      break;
    default:
      // Other keys belong to the list. A key it handles that leaves a nonzero result ends the
      // whole dialogue, not just this pane.
      if (handleMenuKey(gd, view.caseList, key) != 0 && view.caseList.result != 0) done = true;
      break;
  }
}

// ------------------------------------------------------------------ "data"

void editMessageNumber(GameData& gd, EventCallView& view) {
  std::string& messages = view.script->messages;
  const uint32_t n = view.messageList.selected;
  // True for the placeholder row, where the selection is 1 and there are 0 messages.
  if (n < 1 || n > messages.size()) return;
  const uint32_t offered = offeredMessages(gd, view);
  if (offered == 0) {
    refuse(gd, "This map has no messages!");
    return;
  }
  NumberField field;
  // The offset of 8 skips "Message ", which puts the field over the number in the selected row.
  initNumberField(gd, field, static_cast<uint8_t>(view.messageList.x + 8),
                  static_cast<uint8_t>(view.messageList.y + static_cast<int32_t>(n) - 1));
  field.min = 0;
  // Cannot wrap below 0, because an offer of 0 has already returned.
  field.max = offered - 1;
  // A number past the map's messages starts the field at its last one.
  field.initial = std::min<uint32_t>(static_cast<uint8_t>(messages[n - 1]), field.max);
  field.value = field.initial;
  // Each pass redraws the list and previews the number now in the field, so the boxes follow the
  // value as it is stepped. A return of 255 ends the entry.
  do {
    eraseNumberField(gd, field);
    drawListMenu(gd, view.messageList);
    previewMessage(gd, view, field.value);
  } while (stepNumberField(gd, field) != 255);
  if (field.result != 0) return;
  messages[n - 1] = static_cast<char>(field.value);
  // One byte replaced another, so the pane keeps its height and rewriting this single row is
  // enough.
  setMenuItem(gd, view.messageList, n, messageItemText(gd, static_cast<uint8_t>(field.value)),
              COLOUR_WHITE);
}

void insertMessage(GameData& gd, EventCallView& view, const EventCallEditor& ed) {
  EventCallRecord& script = *view.script;
  // A full call ignores the key without a message box.
  if (script.messages.size() >= MAX_CALL_MESSAGES) return;
  if (offeredMessages(gd, view) == 0) {
    refuse(gd, "This map has no messages!");
    return;
  }
  EventCallRecord changed = script;
  // The new message joins the end as number 0, the map's first, which exists because the offer was
  // checked above.
  changed.messages.push_back('\0');
  if (!acceptChange(gd, script, changed)) return;
  eraseEventCallView(gd, view);
  script = changed;
  drawEventCallView(gd, view);
  // One more message row pushes the condition pane down, and drawEventCallView does not touch that
  // pane.
  redrawConditions(gd, view, ed);
}

void deleteMessage(GameData& gd, EventCallView& view, const EventCallEditor& ed) {
  EventCallRecord& script = *view.script;
  const uint32_t n = view.messageList.selected;
  if (n < 1 || n > script.messages.size()) return;
  // Without cases, the last message is all that the call holds, so it may go only when the view
  // allows an empty call. With one case present the same deletion passes.
  if (view.mayBeEmpty == 0 && script.cases.empty() && script.messages.size() == 1) {
    refuse(gd, "An event call needs a case or a message!");
    return;
  }
  eraseEventCallView(gd, view);
  script.messages.erase(n - 1, 1);
  drawEventCallView(gd, view);
  redrawConditions(gd, view, ed);
}

void stepDataPane(GameData& gd, EventCallView& view, EventCallEditor& ed, bool& done) {
  eraseListMenu(gd, view.messageList);
  eraseListMenu(gd, view.conditionList);
  // Fails for the placeholder row, which has no byte to preview.
  if (view.messageList.selected <= view.script->messages.size()) {
    previewMessage(gd, view,
                   static_cast<uint8_t>(view.script->messages[view.messageList.selected - 1]));
  } else {
    blankPreview(view);
  }
  drawListMenu(gd, view.messageList);
  drawMenuPointer(gd, view.messageList);
  if (caseAt(view, ed.currentCase) != nullptr) drawListMenu(gd, view.conditionList);
  const KeyCode key = readKey();
  switch (key) {
    case KEY_TAB:
      blankPreview(view);
      drawListMenu(gd, view.messageList);
      ed.focus = Focus::Condition;
      break;
    case KEY_ENTER:
      editMessageNumber(gd, view);
      break;
    case KEY_INSERT:
      insertMessage(gd, view, ed);
      break;
    case KEY_DELETE:
      deleteMessage(gd, view, ed);
      break;
    default:
      if (handleMenuKey(gd, view.messageList, key) != 0 && view.messageList.result != 0) {
        done = true;
      }
      break;
  }
}

// ------------------------------------------------------------- "condition"

void editCondition(GameData& gd, EventCallView& view, EventCallEditor& ed) {
  EventCallRecord& script = *view.script;
  NpcScriptEntry* entry = caseAt(view, ed.currentCase);
  if (entry == nullptr) return;
  // The rows list the ON flags first and the OFF flags after them. With 2 ON and 3 OFF, row 4 is
  // index 4 - 2 - 1 = 1 of flagsOff.
  const uint32_t i = view.conditionList.selected;
  const uint32_t on = static_cast<uint32_t>(entry->flagsOn.size());
  const uint32_t conditions = on + static_cast<uint32_t>(entry->flagsOff.size());
  // False on the "-- Always --" row. The picker then starts at flag 0, and the choice is added
  // without replacing anything.
  const bool isCondition = i >= 1 && i <= conditions;
  uint8_t flag = 0;
  if (isCondition) {
    flag = static_cast<uint8_t>(i <= on ? entry->flagsOn[i - 1] : entry->flagsOff[i - on - 1]);
  }
  const int32_t row = view.conditionList.y + static_cast<int32_t>(i) - 1;
  ed.flagPicker.x = view.x;
  ed.flagPicker.y = row;
  selectMenuItem(gd, ed.flagPicker, uint32_t{flag} + 1);
  runListMenu(gd, ed.flagPicker);
  if (ed.flagPicker.result != 0) return;
  // Keeps the chosen flag on screen while ON or OFF is asked beside it.
  drawListMenu(gd, ed.flagPicker);
  ed.onOffPicker.y = row;
  runListMenu(gd, ed.onOffPicker);
  if (ed.onOffPicker.result != 0) return;
  const uint8_t chosen = static_cast<uint8_t>(ed.flagPicker.selected - 1);
  const bool chosenOn = ed.onOffPicker.selected == 1;
  // Refused here by the flag chosen, before any copy is made; the same two flags are accepted as
  // ON.
  if (!chosenOn && chosen >= FIRST_UNSTORABLE_OFF_FLAG) {
    refuse(gd, "Flags 254 and 255 cannot be OFF!");
    return;
  }
  // The old condition goes, and the edited one joins the end of its list.
  EventCallRecord changed = script;
  // Refers to the case in the copy, so a refusal below leaves the record as it was.
  NpcScriptEntry& edited = changed.cases[ed.currentCase - 1];
  if (isCondition) {
    if (i <= on) {
      edited.flagsOn.erase(i - 1, 1);
    } else {
      edited.flagsOff.erase(i - on - 1, 1);
    }
  }
  (chosenOn ? edited.flagsOn : edited.flagsOff).push_back(static_cast<char>(chosen));
  if (!acceptChange(gd, script, changed)) return;
  script = changed;
  // Looks the case up again by number, as the assignment may have left the entry pointer stale.
  redrawConditions(gd, view, ed);
}

void deleteCondition(const GameData& gd, EventCallView& view, const EventCallEditor& ed) {
  NpcScriptEntry* entry = caseAt(view, ed.currentCase);
  if (entry == nullptr) return;
  const uint32_t i = view.conditionList.selected;
  const uint32_t on = static_cast<uint32_t>(entry->flagsOn.size());
  if (i < 1 || i > on + entry->flagsOff.size()) return;  // "-- Always -- "
  if (i <= on) {
    entry->flagsOn.erase(i - 1, 1);
  } else {
    entry->flagsOff.erase(i - on - 1, 1);
  }
  redrawConditions(gd, view, ed);
}

void insertCondition(const GameData& gd, EventCallView& view, const EventCallEditor& ed) {
  if (caseAt(view, ed.currentCase) == nullptr) return;
  EventCallRecord& script = *view.script;
  EventCallRecord changed = script;
  // A new condition is flag 0 OFF, added as the last row; Enter on that row then sets the real
  // flag. On a case without conditions it takes the place of the placeholder.
  changed.cases[ed.currentCase - 1].flagsOff.push_back('\0');
  if (!acceptChange(gd, script, changed)) return;
  script = changed;
  redrawConditions(gd, view, ed);
}

void stepConditionPane(GameData& gd, EventCallView& view, EventCallEditor& ed, bool& done) {
  // A call made of messages alone has no current case. Nothing is drawn then, and the edit, delete
  // and insert keys do nothing, but Tab and the list's own keys still work.
  const bool hasCase = caseAt(view, ed.currentCase) != nullptr;
  if (hasCase) {
    drawListMenu(gd, view.conditionList);
    drawMenuPointer(gd, view.conditionList);
  }
  const KeyCode key = readKey();
  switch (key) {
    case KEY_TAB:
      if (hasCase) drawListMenu(gd, view.conditionList);
      ed.focus = Focus::Call;
      break;
    case KEY_ENTER:
      editCondition(gd, view, ed);
      break;
    case KEY_DELETE:
      deleteCondition(gd, view, ed);
      break;
    case KEY_INSERT:
      insertCondition(gd, view, ed);
      break;
    default:
      if (handleMenuKey(gd, view.conditionList, key) != 0 && view.conditionList.result != 0) {
        done = true;
      }
      break;
  }
}

}  // namespace

// Resets the whole view, its target included, so setEventCallViewTarget has to be called
// afterwards.
void initEventCallView(const GameData& gd, EventCallView& view, uint8_t x, uint8_t y) {
  view = EventCallView{};
  view.x = x;
  view.y = y;
  initListMenu(gd, view.caseList, x, y);
  initListMenu(gd, view.messageList, x, y);
  initListMenu(gd, view.conditionList, x, y);
}

// Keeps the pointer and no copy: the record must outlive its use here, and edits change it
// directly. The map decides which messages can be chosen and previewed.
void setEventCallViewTarget(EventCallView& view, EventCallRecord* script, int32_t map) {
  view.script = script;
  view.map = map;
}

// Rebuilds the case and message lists from the record, with placeholders when there is no record
// or a part is empty. The selected case is kept within the new range, while the message selection
// returns to 1. Callers that show conditions must rebuild those afterwards.
void drawEventCallView(const GameData& gd, EventCallView& view) {
  const uint32_t selected = view.caseList.selected;
  freeListMenu(gd, view.caseList);
  if (view.script == nullptr || view.script->cases.empty()) {
    addMenuItem(gd, view.caseList, toGameText(gd, "-- EMPTY --"), COLOUR_WHITE);
  } else {
    for (const NpcScriptEntry& entry : view.script->cases) {
      addMenuItem(gd, view.caseList, caseItemText(gd, entry), COLOUR_WHITE);
    }
  }
  view.caseList.selected = std::clamp<uint32_t>(selected, 1, paneRows(view.caseList));

  freeListMenu(gd, view.messageList);
  view.messageList.x = view.x;
  // Valid only now that the case list has its new rows.
  view.messageList.y = messagePaneY(view);
  view.messageList.selected = 1;
  if (view.script == nullptr || view.script->messages.empty()) {
    addMenuItem(gd, view.messageList, toGameText(gd, "-- No messages --"), COLOUR_WHITE);
  } else {
    for (char message : view.script->messages) {
      addMenuItem(gd, view.messageList, messageItemText(gd, static_cast<uint8_t>(message)),
                  COLOUR_WHITE);
    }
  }
  drawListMenu(gd, view.caseList);
  drawListMenu(gd, view.messageList);
}

// Rebuilds without drawing, and places the list under the message pane as it now stands. An
// unknown case number gives the same single placeholder as a case without conditions.
void buildConditionList(const GameData& gd, EventCallView& view, uint32_t caseNumber) {
  view.conditionList.x = view.x;
  view.conditionList.y = conditionPaneY(view);
  const uint32_t selected = view.conditionList.selected;
  freeListMenu(gd, view.conditionList);
  const NpcScriptEntry* entry = caseAt(view, caseNumber);
  if (entry != nullptr) {
    for (char flag : entry->flagsOn) {
      addMenuItem(gd, view.conditionList, conditionItemText(gd, static_cast<uint8_t>(flag), true),
                  COLOUR_WHITE);
    }
    for (char flag : entry->flagsOff) {
      addMenuItem(gd, view.conditionList, conditionItemText(gd, static_cast<uint8_t>(flag), false),
                  COLOUR_WHITE);
    }
  }
  if (paneRows(view.conditionList) == 0) {
    // The 5 extra cells match ": ON " and ": OFF", so the placeholder is as wide as the condition
    // rows it replaces.
    addMenuItem(gd, view.conditionList,
                padWithGameSpaces(gd, toGameText(gd, "-- Always -- "), longestFlagLabel(gd) + 5),
                COLOUR_WHITE);
  }
  view.conditionList.selected = std::clamp<uint32_t>(selected, 1, paneRows(view.conditionList));
}

// Works from the lists as last built, so it must run before a rebuild changes their rows or
// positions.
void eraseEventCallView(const GameData& gd, EventCallView& view) {
  eraseListMenu(gd, view.caseList);
  eraseListMenu(gd, view.messageList);
  eraseListMenu(gd, view.conditionList);
}

// Does nothing without a target. Each pass of the loop lets the focused pane draw itself and
// handle one key, and any pane can end the dialogue. The edits are already in the record by then,
// so leaving discards nothing.
void editEventCall(GameData& gd, EventCallView& view) {
  if (view.script == nullptr) return;
  EventCallEditor ed;
  initPickers(gd, view, ed);
  view.caseList.selected = 1;
  view.conditionList.selected = 1;
  drawEventCallView(gd, view);
  bool done = false;
  while (!done) {
    switch (ed.focus) {
      case Focus::Call:
        stepCallPane(gd, view, ed, done);
        break;
      case Focus::Data:
        stepDataPane(gd, view, ed, done);
        break;
      case Focus::Condition:
        stepConditionPane(gd, view, ed, done);
        break;
    }
  }
  // Removes the preview, which is still showing when the dialogue ends from the message pane; the
  // panes themselves stay on screen.
  blankPreview(view);
  freeListMenu(gd, ed.eventPicker);
  freeListMenu(gd, ed.flagPicker);
  freeListMenu(gd, ed.onOffPicker);
}
