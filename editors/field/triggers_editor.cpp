/*
 * Edits the triggers of a map directly in gd.mapTable. editTriggers steps through the maps,
 * runTriggerList handles the chosen map's triggers (insert, delete, swap, edit), and editTrigger
 * opens the command menu on one of them. Field edits go through view.trigger, a pointer into the
 * map's vector, so they take effect at once, and the pointer must be set again after an insert or
 * a delete. showTrigger rebuilds the view from the record and has to run after a change, once
 * view.trigger and view.map are set.
 */
#include "editors/field/triggers_editor.h"

#include <algorithm>
#include <array>

#include "editors/field/map_list.h"
#include "editors/forms.h"
#include "rom/event_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/screen_area.h"
#include "ui/text_fields.h"

namespace {

constexpr uint8_t VIEW_X = 12, VIEW_Y = 10;
constexpr int32_t TRIGGER_LIST_X = 0, TRIGGER_LIST_Y = 10;

constexpr uint8_t Y_MAX = 127;
constexpr uint8_t DEST_X_MAX = 63;
constexpr uint32_t TRAP_BATTLES = 64;
// Trap battle b stands for formation 449 + b, so the 64 values offered cover formations 449 to
// 512.
constexpr int FIRST_TRAP_FORMATION = 449;
constexpr uint32_t BYTE_VALUES = 256;

// A teleport's destination byte can never be 0xFE or 0xFF (the kinds of
// the other triggers), so maps 255 and 256 are not offered from either half.
constexpr int LOWER_DESTINATIONS = 254;  // maps 1..254
constexpr int UPPER_FIRST_MAP = FIRST_HALF_MAP_COUNT + 1;
constexpr uint32_t UPPER_HALF_DESTINATIONS = MAP_COUNT - FIRST_HALF_MAP_COUNT;  // 257..384
constexpr uint8_t UPPER_LOW_FIRST_BYTE = 251;  // maps 252..254 on an upper map
constexpr uint32_t UPPER_LOW_DESTINATIONS = 3;
constexpr int32_t UPPER_LOW_ENTRY_SHIFT = 122;  // entry 129 stores byte 251

// These values and those of TypeEntry are 1-based menu entries, so they must keep the order in
// which initTriggerView adds the texts.
enum Command : uint32_t { COMMAND_LOCATION = 1, COMMAND_TYPE, COMMAND_PARAMETERS };
enum TypeEntry : uint32_t { TYPE_TELEPORT = 1, TYPE_TREASURE, TYPE_EVENT };

constexpr std::array<const char*, 3> COMMAND_TEXTS = {"Edit location", "Edit type",
                                                      "Edit parameters"};

std::string numberText(const GameData& gd, uint32_t n, size_t width, uint8_t front) {
  return toGameText(gd, padText(std::to_string(n), width, front, " "));
}

std::string line(const GameData& gd, const char* label, const std::string& value) {
  return toGameText(gd, label) + value;
}

std::string mapName(const GameData& gd, int map) {
  if (map < 1) return toGameText(gd, "UNKNOWN");
  return listGet(gd.mapLabels, static_cast<uint32_t>(map));
}

std::string battleText(const GameData& gd, uint8_t trapBattle) {
  const int f = FIRST_TRAP_FORMATION + trapBattle;
  // Keeps a stored byte whose formation would lie past the table from indexing formationTable;
  // such a battle shows as an empty text.
  if (f > FORMATION_COUNT) return "";
  return listGet(gd.formationLabels, static_cast<uint32_t>(f)) + toGameText(gd, " - ") +
         formationSummaryText(gd, gd.formationTable[f]);
}

// ------------------------------------------------------------ destinations

// The map picker of a trigger's half: entry p and the byte it stores.
StringList destinationEntries(const GameData& gd, bool upper) {
  StringList list;
  if (!upper) {
    for (int m = 1; m <= LOWER_DESTINATIONS; ++m) listAppend(list, mapName(gd, m));
    return list;
  }
  // Entries 1 to 128 are maps 257 to 384 and store bytes 0 to 127. The three lower maps must
  // follow them, because both conversion functions count on entry 129 being map 252.
  for (uint32_t k = 0; k < UPPER_HALF_DESTINATIONS; ++k) {
    listAppend(list, mapName(gd, UPPER_FIRST_MAP + static_cast<int>(k)));
  }
  for (uint32_t k = 0; k < UPPER_LOW_DESTINATIONS; ++k) {
    listAppend(list, mapName(gd, UPPER_LOW_FIRST_BYTE + 1 + static_cast<int>(k)));
  }
  return list;
}

// Finds the picker entry of a stored byte. On an upper map byte 5 gives entry 6, and byte 253
// gives 253 - 122 = 131, the last one. Bytes 128 to 250 name no map there and land on entries 6 to
// 128, so the picker still opens inside its list.
uint32_t destinationEntryOfByte(uint8_t destMap, bool upper) {
  if (!upper || destMap < UPPER_HALF_DESTINATIONS) return uint32_t{destMap} + 1;
  return static_cast<uint32_t>(std::max<int32_t>(destMap - UPPER_LOW_ENTRY_SHIFT, 1));
}

// The entry must be at least 1, since 0 would wrap to byte 255. On an upper map entry 128 gives
// byte 127, and entry 130 gives 130 + 122 = 252, which is map 253.
uint8_t destinationByteOfEntry(uint32_t entry, bool upper) {
  if (!upper || entry <= UPPER_HALF_DESTINATIONS) return static_cast<uint8_t>(entry - 1);
  return static_cast<uint8_t>(entry + UPPER_LOW_ENTRY_SHIFT);
}

// ---------------------------------------------------------------- the view

void fillTeleportLines(const GameData& gd, TriggerView& view, const TriggerRecord& t) {
  ListMenu& pane = view.parameterList;
  const std::string to = padWithGameSpaces(gd, mapName(gd, destinationMap(view.map, t.destMap)),
                                           listLongest(gd.mapLabels));
  // editTeleport switches on the position of these four lines and opens its fields 8 cells in, the
  // width of the labels, so order and label width must change in both places.
  addMenuItem(gd, pane, line(gd, "To:     ", to), COLOUR_WHITE);
  addMenuItem(gd, pane, line(gd, "X:      ", numberText(gd, t.destX, 0, 0)), COLOUR_WHITE);
  addMenuItem(gd, pane, line(gd, "Y:      ", numberText(gd, t.destY, 0, 0)), COLOUR_WHITE);
  addMenuItem(gd, pane, line(gd, "Facing: ", toGameText(gd, directionName(t.facing))),
              COLOUR_WHITE);
}

// isItem decides how the contents byte is read: as a 0-based item id, whose name is entry id + 1
// of the list, or as a value that priceText turns into a price. editTreasure relies on the line
// order and the 10-cell labels.
void fillTreasureLines(const GameData& gd, TriggerView& view, const TriggerRecord& t) {
  ListMenu& pane = view.parameterList;
  const std::string contents = t.isItem != 0 ? listGet(gd.itemNames, uint32_t{t.contents} + 1)
                                             : toGameText(gd, priceText(t.contents));
  addMenuItem(gd, pane,
              line(gd, "Type:     ", toGameText(gd, t.isItem != 0 ? "Item" : "Gold     ")),
              COLOUR_WHITE);
  addMenuItem(gd, pane, line(gd, "Contents: ", contents), COLOUR_WHITE);
  addMenuItem(gd, pane, line(gd, "Trapped:  ", toGameText(gd, yesNoText(t.trapped))), COLOUR_WHITE);
  addMenuItem(gd, pane, line(gd, "Battle:   ", battleText(gd, t.trapBattle)), COLOUR_WHITE);
}

// Makes the pane a one-line spinner in which entry n is event call n. Showing a trigger can write
// to its record here, which is why the record is not const. view.map must already be right, as the
// call view is given it.
void fillEventCallLines(GameData& gd, TriggerView& view, TriggerRecord& t) {
  ListMenu& pane = view.parameterList;
  pane.visibleItems = 1;
  const uint32_t calls = eventCallCount(gd);
  for (uint32_t n = 1; n <= calls; ++n) {
    addMenuItem(gd, pane, line(gd, "Event call: ", numberText(gd, n, 0, 0)), COLOUR_WHITE);
  }
  // A new trigger names call 1 once shown; with no calls it stays 0.
  if (t.eventCall == 0 && calls > 0) t.eventCall = 1;
  selectMenuItem(gd, pane, t.eventCall);
  setEventCallViewTarget(view.eventCallView, eventCallAt(gd, t.eventCall), view.map);
}

}  // namespace

// The byte is read by the half the trigger's map lies in: byte 3 leads to map 4 from map 10, but
// to map 260 from map 300. From an upper map, 251 and above reach lower maps (251 is map 252).
int destinationMap(int map, uint8_t destMap) {
  if (map <= FIRST_HALF_MAP_COUNT) return destMap + 1;
  if (destMap < UPPER_HALF_DESTINATIONS) return UPPER_FIRST_MAP + destMap;
  if (destMap >= UPPER_LOW_FIRST_BYTE) return destMap + 1;
  return 0;
}

void initTriggerView(const GameData& gd, TriggerView& view, uint8_t x, uint8_t y) {
  view.x = x;
  view.y = y;
  initListMenu(gd, view.locationList, x, y);
  initListMenu(gd, view.typeList, x, y + 4);
  view.typeList.visibleItems = 1;
  for (const char* text : {"Type: Teleport", "Type: Treasure", "Type: Event"}) {
    addMenuItem(gd, view.typeList, toGameText(gd, text), COLOUR_WHITE);
  }
  initListMenu(gd, view.parameterList, x, y + 7);
  initEventCallView(gd, view.eventCallView, x, static_cast<uint8_t>(y + 10));
  size_t longest = 0;
  for (const char* text : COMMAND_TEXTS) longest = std::max(longest, toGameText(gd, text).size());
  initListMenu(gd, view.commandMenu, 78 - static_cast<int32_t>(longest), y);
  for (const char* text : COMMAND_TEXTS) {
    addMenuItem(gd, view.commandMenu, toGameText(gd, text), COLOUR_WHITE);
  }
}

// isTeleport is tested before isTreasure, and a record with neither set is an event trigger.
// editTrigger tests in the same order, so the pane shown is the one edited.
void showTrigger(GameData& gd, TriggerView& view) {
  if (view.trigger == nullptr) return;
  TriggerRecord& t = *view.trigger;
  // This list is not blanked below, so the fixed width of three digits is what lets a 7 cover an
  // earlier 100.
  setMenuItem(gd, view.locationList, 1, line(gd, "X: ", numberText(gd, t.x, 3, 255)), COLOUR_WHITE);
  setMenuItem(gd, view.locationList, 2, line(gd, "Y: ", numberText(gd, t.y, 3, 255)), COLOUR_WHITE);
  // The parameter lines and the event call below them go; a type change can
  // leave a shorter pane or no call.
  blankToWindowEdges(view.x, view.parameterList.y);
  freeListMenu(gd, view.parameterList);
  // An event trigger leaves the pane at one visible item with the pointer on its call's number.
  // Without this reset the lines of a teleport or treasure shown next would inherit both.
  view.parameterList.visibleItems = 0;
  view.parameterList.top = 1;
  view.parameterList.selected = 1;
  if (t.isTeleport != 0) {
    selectMenuItem(gd, view.typeList, TYPE_TELEPORT);
    fillTeleportLines(gd, view, t);
  } else if (t.isTreasure != 0) {
    selectMenuItem(gd, view.typeList, TYPE_TREASURE);
    fillTreasureLines(gd, view, t);
  } else {
    selectMenuItem(gd, view.typeList, TYPE_EVENT);
    fillEventCallLines(gd, view, t);
    drawEventCallView(gd, view.eventCallView);
  }
  drawListMenu(gd, view.locationList);
  drawListMenu(gd, view.typeList);
  drawListMenu(gd, view.parameterList);
}

namespace {

// Shows the trigger again with the pane's pointer where it was.
void showKeeping(GameData& gd, TriggerView& view, ListMenu& pane) {
  const uint32_t selected = pane.selected;
  showTrigger(gd, view);
  pane.selected = std::clamp<uint32_t>(selected, 1, std::max<uint32_t>(listCount(pane.items), 1));
}

void editLocation(GameData& gd, TriggerView& view) {
  TriggerRecord& t = *view.trigger;
  for (;;) {
    runListMenu(gd, view.locationList);
    if (view.locationList.result != 0) return;
    const uint8_t x = view.x + 3;
    const auto row = static_cast<uint8_t>(view.locationList.y);
    if (view.locationList.selected == 1) {
      t.x = enterNumber(gd, x, row, t.x, 255);
    } else {
      // A Y the game does not use starts the field at its last value.
      t.y = enterNumber(gd, x, row + 1, t.y, Y_MAX);
    }
    showKeeping(gd, view, view.locationList);
  }
}

// Takes one choice and returns to the command menu. Both flags are written together, so at most
// one of them is set afterwards; an event trigger has both at 0.
void editType(GameData& gd, TriggerView& view) {
  TriggerRecord& t = *view.trigger;
  runListMenu(gd, view.typeList);
  if (view.typeList.result != 0) return;
  // The fields of every kind stay in the record, so going back shows the
  // old kind's values again.
  t.isTeleport = view.typeList.selected == TYPE_TELEPORT ? 0xFF : 0;
  t.isTreasure = view.typeList.selected == TYPE_TREASURE ? 0xFF : 0;
  showTrigger(gd, view);
}

void editTeleport(GameData& gd, TriggerView& view) {
  TriggerRecord& t = *view.trigger;
  const bool upper = view.upperMap != 0;
  const StringList destinations = destinationEntries(gd, upper);
  ListMenu& pane = view.parameterList;
  for (;;) {
    runListMenu(gd, pane);
    if (pane.result != 0) return;
    switch (pane.selected) {
      case 1: {
        ListMenu picker;
        initListMenu(gd, picker, view.x + 8, view.y + 7);
        picker.visibleItems = 1;
        for (const std::string& item : destinations.items) {
          addMenuItem(gd, picker, item, COLOUR_WHITE);
        }
        // A byte that names no map starts the picker inside its list; only
        // Enter changes the destination.
        selectMenuItem(gd, picker, destinationEntryOfByte(t.destMap, upper));
        runListMenu(gd, picker);
        if (picker.result == 0) t.destMap = destinationByteOfEntry(picker.selected, upper);
        freeListMenu(gd, picker);
        break;
      }
      case 2:
        t.destX = enterNumber(gd, view.x + 8, view.y + 8, t.destX, DEST_X_MAX);
        break;
      case 3:
        t.destY = enterNumber(gd, view.x + 8, view.y + 9, t.destY, 255);
        break;
      case 4:
        // Entries count from 1 and facings from 0. After Esc pickListEntry hands back the entry it
        // was given, so a stored facing of 7 goes in as 8 and comes out as 7 again.
        t.facing = static_cast<uint8_t>(
            pickListEntry(gd, view.x + 8, view.y + 10, facingNames(gd), t.facing + 1u, 4) - 1);
        break;
      default:
        break;
    }
    showKeeping(gd, view, pane);
  }
}

void editTreasure(GameData& gd, TriggerView& view) {
  TriggerRecord& t = *view.trigger;
  ListMenu& pane = view.parameterList;
  for (;;) {
    runListMenu(gd, pane);
    if (pane.result != 0) return;
    switch (pane.selected) {
      case 1:
        t.isItem = t.isItem != 0 ? 0 : 0xFF;
        break;
      case 2: {
        StringList entries;
        if (t.isItem != 0) {
          entries = gd.itemNames;
        } else {
          for (uint32_t v = 0; v < BYTE_VALUES; ++v) {
            listAppend(entries, toGameText(gd, priceText(static_cast<uint8_t>(v))));
          }
        }
        t.contents = static_cast<uint8_t>(
            pickListEntry(gd, view.x + 10, view.y + 8, entries, t.contents + 1u, BYTE_VALUES) - 1);
        break;
      }
      case 3:
        t.trapped = t.trapped != 0 ? 0 : 0xFF;
        break;
      case 4: {
        StringList battles;
        for (uint32_t b = 0; b < TRAP_BATTLES; ++b) {
          listAppend(battles, battleText(gd, static_cast<uint8_t>(b)));
        }
        // Esc keeps a battle beyond the 64 offered: 80 goes in as 81, the picker opens on entry
        // 64, and Esc gives 81 - 1 = 80.
        t.trapBattle = static_cast<uint8_t>(
            pickListEntry(gd, view.x + 10, view.y + 10, battles, t.trapBattle + 1u, TRAP_BATTLES) -
            1);
        break;
      }
      default:
        break;
    }
    showKeeping(gd, view, pane);
  }
}

// Moving the spinner previews each event call; Enter picks the one under
// it and opens it. Returns whether it was opened.
bool chooseEventCall(GameData& gd, TriggerView& view) {
  TriggerRecord& t = *view.trigger;
  if (eventCallCount(gd) == 0) return false;
  ListMenu& spinner = view.parameterList;
  EventCallView& calls = view.eventCallView;
  // The call under the pointer is drawn before the wait for a key, and stepListMenu gives 255 once
  // Enter or Esc ends the spinner. The preview moves the call view and leaves the record alone.
  // Blanking comes first because the previous call may have taken more lines.
  do {
    blankToWindowEdges(calls.x, calls.y);
    setEventCallViewTarget(calls, eventCallAt(gd, spinner.selected), view.map);
    drawEventCallView(gd, calls);
  } while (stepListMenu(gd, spinner) != 255);
  drawListMenu(gd, spinner);
  // After Esc the record still names the old call, so showing the trigger again takes the preview
  // back.
  if (spinner.result != 0) {
    showTrigger(gd, view);
    return false;
  }
  t.eventCall = static_cast<uint8_t>(spinner.selected);
  setEventCallViewTarget(calls, eventCallAt(gd, t.eventCall), view.map);
  editEventCall(gd, calls);
  return true;
}

}  // namespace

void editTrigger(GameData& gd, TriggerView& view) {
  if (view.trigger == nullptr) return;
  for (;;) {
    runListMenu(gd, view.commandMenu);
    if (view.commandMenu.result != 0) return;
    switch (view.commandMenu.selected) {
      case COMMAND_LOCATION:
        editLocation(gd, view);
        break;
      case COMMAND_TYPE:
        editType(gd, view);
        break;
      case COMMAND_PARAMETERS:
        if (view.trigger->isTeleport != 0) {
          editTeleport(gd, view);
        } else if (view.trigger->isTreasure != 0) {
          editTreasure(gd, view);
        } else if (chooseEventCall(gd, view)) {
          return;
        }
        break;
      default:
        break;
    }
  }
}

// -------------------------------------------------------------- the editor

namespace {

struct TriggersEditor {
  ListMenu mapList;
  ListMenu triggerList;
  TriggerView view;
};

// The pointer stays on its row number, or moves up when that row is gone: deleting trigger 5 of 5
// selects trigger 4. The mark is dropped because the numbers behind an inserted or deleted trigger
// shift.
void rebuildTriggerList(const GameData& gd, TriggersEditor& ed, int m) {
  ListMenu& list = ed.triggerList;
  const uint32_t selected = list.selected;
  freeListMenu(gd, list);
  list.mark = 0;
  const size_t count = gd.mapTable[m].triggers.size();
  for (size_t i = 1; i <= count; ++i) {
    addMenuItem(gd, list, toGameText(gd, "Trigger " + padText(std::to_string(i), 2, 0, " ")),
                COLOUR_WHITE);
  }
  // This entry also keeps the list count at 1; with an empty list the clamp below would get an
  // upper end under its lower one.
  if (count == 0) addMenuItem(gd, list, toGameText(gd, "-- None --"), COLOUR_WHITE);
  list.selected = std::clamp<uint32_t>(selected, 1, listCount(list.items));
}

void runTriggerList(GameData& gd, TriggersEditor& ed, int m) {
  std::vector<TriggerRecord>& triggers = gd.mapTable[m].triggers;
  ListMenu& list = ed.triggerList;
  for (;;) {
    blankToWindowEdges(VIEW_X, VIEW_Y);
    const bool has = !triggers.empty();
    if (has) {
      // Taken anew on every turn, since inserting may move the vector's storage, and deleting or
      // swapping changes which record stands at the position.
      ed.view.trigger = &triggers[std::min<size_t>(list.selected, triggers.size()) - 1];
      ed.view.map = m;
      ed.view.upperMap = m > FIRST_HALF_MAP_COUNT ? 0xFF : 0;
      showTrigger(gd, ed.view);
    }
    drawListMenu(gd, list);
    drawMenuPointer(gd, list);
    const KeyCode key = readKey();
    if (key == KEY_DELETE) {
      if (has && list.selected <= triggers.size()) {
        triggers.erase(triggers.begin() + (list.selected - 1));
        // triggerCount is the total that Insert checks against MAX_TRIGGERS, so it has to follow
        // each erase and insert.
        --gd.triggerCount;
        rebuildTriggerList(gd, ed, m);
        blankToWindowEdges(0, TRIGGER_LIST_Y);
      }
      continue;
    }
    if (key == KEY_INSERT) {
      if (gd.triggerCount < MAX_TRIGGERS) {
        // The new trigger takes the selected position: with trigger 3 selected it goes in at index
        // 2, and the old one becomes trigger 4.
        const size_t at = has ? std::min<size_t>(list.selected - 1, triggers.size()) : 0;
        triggers.insert(triggers.begin() + static_cast<std::ptrdiff_t>(at), TriggerRecord{});
        ++gd.triggerCount;
        rebuildTriggerList(gd, ed, m);
        drawListMenu(gd, list);
      }
      continue;
    }
    if (handleMenuKey(gd, list, key) == 0) {
      if (!has) list.mark = 0;  // "-- None --" is no trigger to swap
      continue;
    }
    if (list.result != 0) return;
    if (!has) continue;
    // Enter with a mark set swaps the two triggers instead of opening the editor, and on the
    // marked one it just drops the mark. The list texts are plain numbers, so a swap needs no
    // rebuild.
    if (list.mark != 0) {
      const uint32_t marked = list.mark;
      list.mark = 0;
      if (marked <= triggers.size() && marked != list.selected) {
        std::swap(triggers[marked - 1], triggers[list.selected - 1]);
      }
      continue;
    }
    editTrigger(gd, ed.view);
  }
}

}  // namespace

void editTriggers(GameData& gd) {
  TriggersEditor ed;
  initMapList(gd, ed.mapList);
  initListMenu(gd, ed.triggerList, TRIGGER_LIST_X, TRIGGER_LIST_Y);
  ed.triggerList.markable = 255;
  initTriggerView(gd, ed.view, VIEW_X, VIEW_Y);
  clearWindow();
  for (;;) {
    const int m = static_cast<int>(std::clamp<uint32_t>(ed.mapList.selected, 1, MAP_COUNT));
    ed.triggerList.selected = 1;
    rebuildTriggerList(gd, ed, m);
    blankToWindowEdges(0, TRIGGER_LIST_Y);
    drawListMenu(gd, ed.triggerList);
    if (stepListMenu(gd, ed.mapList) == 0) continue;
    if (ed.mapList.result != 0) break;
    runTriggerList(gd, ed, m);
  }
  // Inserting, deleting and changing a type can each alter how many treasures a map has; one
  // recount after the last edit covers them.
  recountTreasureBases(gd);
  for (ListMenu* menu : {&ed.mapList, &ed.triggerList, &ed.view.locationList, &ed.view.typeList,
                         &ed.view.parameterList, &ed.view.commandMenu}) {
    freeListMenu(gd, *menu);
  }
}
