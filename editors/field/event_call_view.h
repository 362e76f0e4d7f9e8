// The event call view: a case script (an event call of a map trigger, or
// the speech of an NPC) shown as three stacked panes, the cases ("call"),
// the map messages it names ("data") and the conditions of one case
// ("condition"), and the modal editor over them. The triggers and NPCs
// editors each hold one view and point it at the script under their
// pointer; every edit goes into that script at once, so an event call
// changed through one trigger shows in every trigger that names it.
#pragma once

#include <cstdint>

#include "ui/list_menu.h"

struct GameData;
struct EventCallRecord;

// A case script names at most this many bank-2 messages.
constexpr uint32_t MAX_CALL_MESSAGES = 3;

struct EventCallView {
  uint8_t x = 0;  // the top-left frame corner of the case pane
  uint8_t y = 0;
  EventCallRecord* script = nullptr;  // null: no script, the panes show empty
  // The map whose bank-2 messages the script's message numbers name.
  int32_t map = 0;
  ListMenu caseList;       // "call", at (x, y)
  ListMenu conditionList;  // "condition", below the message pane
  ListMenu messageList;    // "data", below the case pane
  // 255: the script may lose its last case and message (an NPC's speech
  // may say nothing); 0 for an event call, which an empty script would
  // shift out of its place in the list at the next load.
  uint8_t mayBeEmpty = 0;
};

void initEventCallView(const GameData& gd, EventCallView& view, uint8_t x, uint8_t y);
void setEventCallViewTarget(EventCallView& view, EventCallRecord* script, int32_t map);
// Rebuilds the case pane (its selection stays) and the message pane (its
// selection back to 1) and draws both.
void drawEventCallView(const GameData& gd, EventCallView& view);
// Places the condition pane below the other two and fills it with the
// conditions of case caseNumber (its selection stays).
void buildConditionList(const GameData& gd, EventCallView& view, uint32_t caseNumber);
// Takes the three panes off the screen.
void eraseEventCallView(const GameData& gd, EventCallView& view);
// The modal editor over the three panes, until Esc. Tab moves between them;
// Enter, Insert and Delete edit the pane with the pointer. Changes that the
// game could not read back as they stand are refused with a message.
void editEventCall(GameData& gd, EventCallView& view);
