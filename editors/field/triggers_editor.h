// The triggers editor: the 384 maps, the triggers of the chosen map, and a
// view of the selected trigger with its location, type and parameters; for
// an event trigger the view also shows its event call and opens the event
// call editor on it. Triggers are inserted and deleted within the total the
// trigger region holds, and swapped on their map. Leaving the editor
// recounts every map's treasure base.
#pragma once

#include <cstdint>

#include "editors/field/event_call_view.h"
#include "ui/list_menu.h"

struct GameData;
struct TriggerRecord;

struct TriggerView {
  uint8_t x = 0;  // the text cell of the view
  uint8_t y = 0;
  uint8_t upperMap = 0;  // 0xFF when the trigger's map is above 256
  TriggerRecord* trigger = nullptr;
  int32_t map = 0;              // the trigger's map, 1 to 384
  ListMenu locationList;        // "X: " and "Y: " at (x, y)
  ListMenu typeList;            // the type spinner at (x, y + 4)
  ListMenu parameterList;       // the lines of the trigger's type at (x, y + 7)
  EventCallView eventCallView;  // at (x, y + 10)
  ListMenu commandMenu;         // at the window's right edge, row y
};

void initTriggerView(const GameData& gd, TriggerView& view, uint8_t x, uint8_t y);
// Fills and draws the panes from the trigger; an event trigger that names
// no event call is given call 1 (when there is one), and its call is drawn.
void showTrigger(GameData& gd, TriggerView& view);
// The command menu and its edits, until Esc there or an edited event call.
void editTrigger(GameData& gd, TriggerView& view);

// The map a teleport's destination byte names, from a trigger on `map`: 0
// for a byte that names none.
int destinationMap(int map, uint8_t destMap);

void editTriggers(GameData& gd);
