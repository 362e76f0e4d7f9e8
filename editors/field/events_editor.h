// The events editor ("Edit Events"): the 254 event scripts by name, the
// script of the event under the pointer as one line per command with the
// command form below it, the swap and the append of whole events, the map
// that gives an event its context ("Preview as"), and the script editor,
// which inserts, deletes, swaps, erases and edits the commands of both parts
// of an event.
//
// Every change goes straight into gd.eventScripts. A change the save could
// not store as it stands is refused with a message: an append that would
// take the events past their region, and any change that would give a
// conditional command more bytes to govern than its count can hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editors/field/command_form.h"
#include "ui/list_menu.h"

struct GameData;
struct EventScript;

struct EventScriptView {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu mainLines;    // at (x, y), 9 rows, markable
  ListMenu secondLines;  // at (x, y + 11), 5 rows, markable
  CommandForm form;      // at (x, y + 18)
  ListMenu noYesList;    // "No", "Yes" at (form.x, form.y + 3)
  uint32_t event = 1;
  // Per line of each part, the map context after it: the event's map, and
  // after a map load the map it loads (up to 512).
  std::vector<int32_t> mainContexts;
  std::vector<int32_t> secondContexts;
};

void initEventScriptView(const GameData& gd, EventScriptView& view, uint8_t x, uint8_t y);
void freeEventScriptView(const GameData& gd, EventScriptView& view);
// Rebuilds the lines of event e (selections, windows and marks stay, within
// the new counts) and draws them.
void loadEventIntoScriptView(const GameData& gd, EventScriptView& view, uint32_t e);
// Draws the main lines, and the second part's lines when it has commands;
// otherwise erases from the second part's cell on.
void drawSecondPartList(const GameData& gd, EventScriptView& view);
// The script editor over the view's event; returns on Esc.
void editEventScript(GameData& gd, EventScriptView& view);

// A second part exactly when the main part holds a Yes/No message: an empty
// one becomes END alone, and one the main part no longer needs is dropped.
void keepSecondPartInStep(EventScript& event);
// Exchanges events a and b whole (both parts and the map).
void swapEventScripts(GameData& gd, uint32_t a, uint32_t b);
// Appends the commands of event `from` to event `to`, part by part. Returns
// the refusal (ASCII) and changes nothing when the events would not fit
// their region or a conditional count would not fit; "" when done.
std::string appendEventScript(GameData& gd, uint32_t from, uint32_t to);

// The editor of the main menu's "Edit Events": runs until Esc on the event
// list.
void editEvents(GameData& gd);
