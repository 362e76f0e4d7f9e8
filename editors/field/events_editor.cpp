/*
 * Runs two nested key loops over gd.eventScripts: editEvents walks the list of events and hands
 * the chosen one to editEventScript, which edits its commands in place. Both loops rebuild the
 * lines from the script before they read a key, so the screen follows the data. Edits to a part,
 * other than a full erase, are made on a candidate copy that changePart stores or refuses. A
 * change to the main part must be followed by keepInStep, because the second part lives only while
 * the main part holds a Yes/No command. Marks are plain positions, so edits that move lines clear
 * them.
 */
#include "editors/field/events_editor.h"

#include <algorithm>
#include <utility>

#include "rom/event_text.h"
#include "rom/events.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/screen_area.h"

namespace {

// The lists are stacked, each as high as its rows plus two frame rows. The one-row preview ends
// before row 3 and the four-row event list before 3 + 6 = 9. Within the view, nine main lines take
// 11 rows, and five second lines take 7 more, which puts the form at offset 18.
constexpr uint8_t VIEW_X = 0, VIEW_Y = 9;
constexpr uint8_t EVENT_LIST_X = 0, EVENT_LIST_Y = 3;
constexpr uint32_t EVENT_LIST_ROWS = 4;
constexpr uint32_t MAIN_LINE_ROWS = 9;
constexpr uint32_t SECOND_LINE_ROWS = 5;
constexpr uint8_t SECOND_LINES_OFFSET = 11;
constexpr uint8_t FORM_OFFSET = 18;
// Position in noYesList, counted from 1, so it depends on "No" being added before "Yes".
constexpr uint32_t ANSWER_YES = 2;
// The length of ERASE_QUESTION; the two must change together or the frame no longer fits the text.
constexpr uint8_t ERASE_QUESTION_WIDTH = 33;
constexpr int32_t UPPER_MAP_OFFSET = 256;
constexpr uint8_t LOAD_UPPER_BIT = 0x80;

const char* const ERASE_QUESTION = "Really erase entire event script?";
const char* const COUNT_REFUSAL = "A conditional would govern too many bytes!";
const char* const ROOM_REFUSAL = "The events would not fit their region!";

const std::string END_COMMAND(1, static_cast<char>(COMMAND_END));

// A command is a byte string whose first byte names its kind. An empty string reads as 0, the same
// as the single zero byte that Insert adds.
uint8_t commandByte(const std::string& command) {
  return command.empty() ? 0 : static_cast<uint8_t>(command[0]);
}

bool holdsYesNo(const StringList& part) {
  return std::any_of(part.items.begin(), part.items.end(), [](const std::string& command) {
    return commandByte(command) == COMMAND_YES_NO;
  });
}

// Event numbers count from 1 and index gd.eventScripts directly. A list mark of 0, meaning no
// mark, therefore fails this test too.
bool isEventNumber(uint32_t e) {
  return e >= 1 && e <= EVENT_COUNT;
}

// The box stands over the preview and event lists, which the script editor
// does not redraw: what it covered is put back.
void refuse(const GameData& gd, const char* message) {
  showMessageOver(gd, toGameText(gd, message));
}

// Whether a part may replace another: no conditional count that fitted the
// save's byte count stops fitting.
bool countsStillFit(const GameData& gd, const StringList& before, const StringList& after) {
  // Compares with the state before instead of asking for zero, so a part that already holds an
  // oversized count can still be edited. With one such count before, a candidate with one or none
  // passes and a candidate with two is refused.
  return conditionCountsTooLarge(gd, after) <= conditionCountsTooLarge(gd, before);
}

// Replaces the part with the candidate, or refuses it with a message.
bool changePart(const GameData& gd, StringList& part, const StringList& candidate) {
  if (!countsStillFit(gd, part, candidate)) {
    refuse(gd, COUNT_REFUSAL);
    return false;
  }
  part = candidate;
  return true;
}

void clearLineMarks(EventScriptView& view) {
  view.mainLines.mark = 0;
  view.secondLines.mark = 0;
}

void selectFirstLines(EventScriptView& view) {
  for (ListMenu* lines : {&view.mainLines, &view.secondLines}) {
    lines->selected = 1;
    lines->top = 1;
  }
}

// The context after a command: the map a load takes the party to.
int32_t contextAfter(const std::string& command, int32_t context) {
  // Byte 1 holds the low part of the map number less one, and the top bit of byte 4 adds 256. With
  // byte 1 = 9 and that bit set the result is 9 + 1 + 256 = 266. A command shorter than five bytes
  // leaves the context alone, which also keeps the read of byte 4 in bounds.
  if (commandByte(command) != COMMAND_LOAD_MAP || command.size() < 5) return context;
  int32_t map = static_cast<uint8_t>(command[1]) + 1;
  if ((static_cast<uint8_t>(command[4]) & LOAD_UPPER_BIT) != 0) map += UPPER_MAP_OFFSET;
  return map;
}

// A line's text is made with the context before its command, while contexts keeps the one after
// it. A map load is thus described from the old map, and the lines below it from the new one.
// contexts[i] belongs to line i + 1.
void fillLines(const GameData& gd, const EventScript& event, const StringList& part,
               ListMenu& lines, std::vector<int32_t>& contexts) {
  freeListMenu(gd, lines);
  contexts.clear();
  int32_t context = event.map;
  for (const std::string& command : part.items) {
    addMenuItem(gd, lines, eventCommandText(gd, event, command, context), COLOUR_WHITE);
    context = contextAfter(command, context);
    contexts.push_back(context);
  }
  // A part can shrink between calls, and a mark past its end would name no line.
  if (lines.mark > listCount(lines.items)) lines.mark = 0;
  if (listCount(lines.items) > 0) {
    // After the last of five lines goes, a selection of 5 becomes 4; otherwise the pointer stays
    // where it was.
    selectMenuItem(gd, lines, std::clamp<uint32_t>(lines.selected, 1, listCount(lines.items)));
  } else {
    lines.selected = 1;
    lines.top = 1;
  }
}

// Keeps the second part in step after a change; a part made or dropped
// leaves no line mark behind.
void keepInStep(GameData& gd, EventScriptView& view) {
  EventScript& event = gd.eventScripts[view.event];
  // Read before the call below, which may create or drop the second part. Only a change between
  // none and some resets the second list; an edit within an existing part keeps its selection.
  const bool had = listCount(event.secondPart) > 0;
  keepSecondPartInStep(event);
  if (had != (listCount(event.secondPart) > 0)) {
    clearLineMarks(view);
    view.secondLines.selected = 1;
    view.secondLines.top = 1;
  }
}

// The line editor's answer to Backspace: "Yes" erases the part.
bool confirmErase(const GameData& gd, EventScriptView& view) {
  const CommandForm& form = view.form;
  blankToWindowEdges(form.x, form.y);
  drawFrame(gd, form.x, form.y, ERASE_QUESTION_WIDTH, 1);
  drawText(gd, toGameText(gd, ERASE_QUESTION), form.x + 1, form.y + 1, COLOUR_WHITE);
  // Starts on "No", so a plain Enter erases nothing. Esc leaves a non-zero result and counts as
  // "No" as well.
  view.noYesList.selected = 1;
  runListMenu(gd, view.noYesList);
  return view.noYesList.result == 0 && view.noYesList.selected == ANSWER_YES;
}

}  // namespace

void keepSecondPartInStep(EventScript& event) {
  if (holdsYesNo(event.mainPart)) {
    if (listCount(event.secondPart) == 0) listAppend(event.secondPart, END_COMMAND);
  } else {
    listClear(event.secondPart);
  }
}

void swapEventScripts(GameData& gd, uint32_t a, uint32_t b) {
  if (!isEventNumber(a) || !isEventNumber(b) || a == b) return;
  // Only the scripts move; the names in gd.eventLabels stay with their numbers.
  std::swap(gd.eventScripts[a], gd.eventScripts[b]);
}

std::string appendEventScript(GameData& gd, uint32_t from, uint32_t to) {
  if (!isEventNumber(from) || !isEventNumber(to)) return "";
  // Working on copies leaves gd unchanged until both checks have passed, and lets an event be
  // appended to itself: A, END becomes A, A, END.
  const EventScript copy = gd.eventScripts[from];
  EventScript& target = gd.eventScripts[to];
  EventScript joined = target;
  auto append = [](StringList& part, const StringList& tail) {
    // The old closing END goes first, so that A, END joined with B, END gives A, B, END and the
    // new commands do not stand behind an END.
    if (listCount(part) > 0 && commandByte(part.items.back()) == COMMAND_END) part.items.pop_back();
    for (const std::string& command : tail.items) listAppend(part, command);
  };
  append(joined.mainPart, copy.mainPart);
  if (listCount(copy.secondPart) > 0) append(joined.secondPart, copy.secondPart);
  // Must come before the sizes are summed, since it may add an END to the second part or drop that
  // part altogether.
  keepSecondPartInStep(joined);

  size_t total = 0;
  for (uint32_t e = 1; e <= EVENT_COUNT; ++e) {
    // The region is shared by all events, so the total counts each of them, with the joined script
    // in place of the one it would replace. A total of exactly EVENT_REGION_BYTES still fits.
    total += eventScriptByteLength(e == to ? joined : gd.eventScripts[e]);
  }
  if (total > EVENT_REGION_BYTES) return ROOM_REFUSAL;
  if (!countsStillFit(gd, target.mainPart, joined.mainPart) ||
      !countsStillFit(gd, target.secondPart, joined.secondPart)) {
    return COUNT_REFUSAL;
  }
  // Only the two parts are stored; the target keeps its own map, and so its own starting context.
  target.mainPart = joined.mainPart;
  target.secondPart = joined.secondPart;
  return "";
}

void initEventScriptView(const GameData& gd, EventScriptView& view, uint8_t x, uint8_t y) {
  view.x = x;
  view.y = y;
  initListMenu(gd, view.mainLines, x, y);
  view.mainLines.visibleItems = MAIN_LINE_ROWS;
  view.mainLines.markable = 255;
  initListMenu(gd, view.secondLines, x, y + SECOND_LINES_OFFSET);
  view.secondLines.visibleItems = SECOND_LINE_ROWS;
  view.secondLines.markable = 255;
  initCommandForm(gd, view.form, x, static_cast<uint8_t>(y + FORM_OFFSET));
  // Takes its place from view.form, so initCommandForm has to run first. The three rows above it
  // hold the framed one-line question of confirmErase.
  initListMenu(gd, view.noYesList, view.form.x, view.form.y + 3);
  addMenuItem(gd, view.noYesList, toGameText(gd, "No"), COLOUR_WHITE);
  addMenuItem(gd, view.noYesList, toGameText(gd, "Yes"), COLOUR_WHITE);
  view.event = 1;
}

void freeEventScriptView(const GameData& gd, EventScriptView& view) {
  freeListMenu(gd, view.mainLines);
  freeListMenu(gd, view.secondLines);
  freeListMenu(gd, view.noYesList);
  freeCommandForm(gd, view.form);
}

void loadEventIntoScriptView(const GameData& gd, EventScriptView& view, uint32_t e) {
  if (!isEventNumber(e)) return;
  view.event = e;
  const EventScript& event = gd.eventScripts[e];
  // Both parts start from the event's own map; a map load in the main part does not carry over
  // into the second.
  fillLines(gd, event, event.mainPart, view.mainLines, view.mainContexts);
  fillLines(gd, event, event.secondPart, view.secondLines, view.secondContexts);
  drawSecondPartList(gd, view);
}

void drawSecondPartList(const GameData& gd, EventScriptView& view) {
  drawListMenu(gd, view.mainLines);
  if (isEventNumber(view.event) && listCount(gd.eventScripts[view.event].secondPart) > 0) {
    drawListMenu(gd, view.secondLines);
  } else {
    // This also wipes the form, which stands further down at the same x, so the form has to be
    // drawn after this call.
    blankToWindowEdges(view.secondLines.x, view.secondLines.y);
  }
}

// Each turn of the outer loop is one step on one part. The inner loop takes keys until Enter,
// Insert or Esc ends the step or Tab switches parts; the code after it then swaps two lines, edits
// one, or leaves. The references into the event and the view stay valid throughout, because the
// parts and context lists are refilled in place and never moved.
void editEventScript(GameData& gd, EventScriptView& view) {
  if (!isEventNumber(view.event)) return;
  EventScript& event = gd.eventScripts[view.event];
  bool second = false;
  for (;;) {
    // The last step may have dropped the second part, which would leave nothing to edit there.
    if (second && listCount(event.secondPart) == 0) second = false;
    ListMenu& lines = second ? view.secondLines : view.mainLines;
    StringList& part = second ? event.secondPart : event.mainPart;
    const std::vector<int32_t>& contexts = second ? view.secondContexts : view.mainContexts;

    // The inner loop: one key at a time until Enter or Esc ends the step.
    bool stepEnded = false;
    bool switched = false;
    while (!stepEnded && !switched) {
      loadEventIntoScriptView(gd, view, view.event);
      drawListMenu(gd, lines);
      drawMenuPointer(gd, lines);
      const uint32_t selected = lines.selected;
      const bool onEnd = selected >= listCount(part);
      // The form gets the context after its command, so a map load is shown with the map it leads
      // to. Outside the lines the event's own map serves.
      const int32_t context =
          selected >= 1 && selected <= contexts.size() ? contexts[selected - 1] : event.map;
      loadCommandIntoForm(gd, view.form, listGet(part, selected), context);
      if (onEnd) {
        blankToWindowEdges(view.form.x, view.form.y);
      } else {
        drawCommandForm(gd, view.form);
      }

      const KeyCode key = readKey();
      switch (key) {
        case KEY_TAB:
          if (listCount(event.secondPart) > 0) {
            drawListMenu(gd, lines);
            second = !second;
            switched = true;
          }
          break;
        case KEY_DELETE:
          if (!onEnd) {
            StringList candidate = part;
            listRemove(candidate, selected);
            if (changePart(gd, part, candidate)) {
              clearLineMarks(view);
              // Deleting the last Yes/No command of the main part drops the second part here.
              keepInStep(gd, view);
              if (second && listCount(event.secondPart) == 0) switched = true;
            }
          }
          break;
        case KEY_INSERT: {
          StringList candidate = part;
          listInsert(candidate, std::clamp<uint32_t>(selected, 1, listCount(part) + 1),
                     std::string(1, '\0'));
          if (changePart(gd, part, candidate)) {
            clearLineMarks(view);
            // The step ends without another turn of the inner loop, so lines, contexts and form
            // must be reloaded here or the form would still hold the command that was pushed down.
            // With the marks cleared, the code below edits instead of swapping.
            loadEventIntoScriptView(gd, view, view.event);
            loadCommandIntoForm(gd, view.form, listGet(part, selected),
                                selected <= contexts.size() ? contexts[selected - 1] : event.map);
            lines.result = 0;
            stepEnded = true;
          }
          break;
        }
        case KEY_BACKSPACE:
          if (confirmErase(gd, view)) {
            // Erases only the part with the pointer and needs no count check, as END governs
            // nothing. Erasing the main part takes the second part along through keepInStep.
            listClear(part);
            listAppend(part, END_COMMAND);
            lines.selected = 1;
            lines.top = 1;
            clearLineMarks(view);
            keepInStep(gd, view);
          }
          break;
        default:
          // 255 means that the key ended the menu; lines.result then tells Enter (0) from Esc.
          stepEnded = handleMenuKey(gd, lines, key) == 255;
          break;
      }
    }
    if (switched) continue;

    if (lines.result == 0) {
      const uint32_t selected = lines.selected;
      const uint32_t count = listCount(part);
      if (selected < count) {
        if (lines.mark != 0) {
          // A mark on the END line, or past the part's end, only clears.
          const uint32_t mark = lines.mark;
          lines.mark = 0;
          if (mark < count && mark != selected) {
            StringList candidate = part;
            listSwap(candidate, mark, selected);
            changePart(gd, part, candidate);
          }
        } else {
          // The limit depends on the commands around this line, so it is set anew before the form
          // opens. The form still holds the selected command from its last load, and encodeCommand
          // turns the edited form back into bytes.
          view.form.actionsLimit = largestConditionCount(gd, part, selected);
          editCommandInForm(gd, view.form);
          StringList candidate = part;
          listSet(candidate, selected, encodeCommand(gd, view.form));
          changePart(gd, part, candidate);
        }
      }
    }
    // The edit may have made the first Yes/No command or replaced the last one.
    keepInStep(gd, view);
    if (lines.result != 0) {
      lines.result = 0;
      return;
    }
  }
}

// ------------------------------------------------------------- the editor

namespace {

struct EventsEditor {
  ListMenu previewList;
  ListMenu eventList;
  EventScriptView view;
};

void initEventsEditor(const GameData& gd, EventsEditor& ed) {
  initListMenu(gd, ed.previewList, 0, 0);
  ed.previewList.visibleItems = 1;
  // Item m is map m, so the selection can be stored in event.map as it is.
  for (int32_t m = 1; m <= MAP_COUNT; ++m) {
    addMenuItem(gd, ed.previewList,
                toGameText(gd, "Preview as: ") + listGet(gd.mapLabels, static_cast<uint32_t>(m)),
                COLOUR_WHITE);
  }
  initListMenu(gd, ed.eventList, EVENT_LIST_X, EVENT_LIST_Y);
  ed.eventList.visibleItems = EVENT_LIST_ROWS;
  ed.eventList.markable = 255;
  const std::string space = toGameText(gd, " ");
  // Item e is event e, which lets the list's mark and selection serve as event numbers.
  for (uint32_t e = 1; e <= EVENT_COUNT; ++e) {
    addMenuItem(gd, ed.eventList, padText(listGet(gd.eventLabels, e), EVENT_LINE_WIDTH, 0, space),
                COLOUR_WHITE);
  }
  initEventScriptView(gd, ed.view, VIEW_X, VIEW_Y);
}

void freeEventsEditor(const GameData& gd, EventsEditor& ed) {
  freeListMenu(gd, ed.previewList);
  freeListMenu(gd, ed.eventList);
  freeEventScriptView(gd, ed.view);
}

}  // namespace

void editEvents(GameData& gd) {
  EventsEditor ed;
  initEventsEditor(gd, ed);
  clearWindow();
  for (;;) {
    const uint32_t e = std::clamp<uint32_t>(ed.eventList.selected, 1, EVENT_COUNT);
    EventScript& event = gd.eventScripts[e];
    loadEventIntoScriptView(gd, ed.view, e);
    // The form belongs to the script editor; the list shows none.
    blankToWindowEdges(ed.view.form.x, ed.view.form.y);
    // A map outside the list is shown as the nearest one; event.map itself changes only through
    // Tab.
    selectMenuItem(gd, ed.previewList,
                   static_cast<uint32_t>(std::clamp<int32_t>(event.map, 1, MAP_COUNT)));
    drawListMenu(gd, ed.previewList);
    drawListMenu(gd, ed.eventList);
    drawMenuPointer(gd, ed.eventList);

    const KeyCode key = readKey();
    if (key == KEY_TAB) {
      runListMenu(gd, ed.previewList);
      // Esc in the preview leaves the event's map as it was.
      if (ed.previewList.result == 0) event.map = static_cast<int32_t>(ed.previewList.selected);
      continue;
    }
    if (key == KEY_INSERT) {
      // Appends the marked event to the one under the pointer; without a mark the key does
      // nothing. The mark is used up even when the append is refused.
      if (ed.eventList.mark != 0) {
        const std::string refusal = appendEventScript(gd, ed.eventList.mark, e);
        ed.eventList.mark = 0;
        clearLineMarks(ed.view);
        if (!refusal.empty()) refuse(gd, refusal.c_str());
      }
      continue;
    }
    const uint8_t ended = handleMenuKey(gd, ed.eventList, key);
    // Other keys may have moved to another event, whose script should open at its top. Enter keeps
    // the lines, so reopening the same event returns to the line last used.
    if (key != KEY_ENTER) {
      selectFirstLines(ed.view);
      clearLineMarks(ed.view);
    }
    if (ended != 255) continue;
    if (ed.eventList.result != 0) break;

    const uint32_t selected = ed.eventList.selected;
    // With a mark set, Enter swaps the two events instead of opening the script.
    if (ed.eventList.mark != 0) {
      swapEventScripts(gd, ed.eventList.mark, selected);
      ed.eventList.mark = 0;
      clearLineMarks(ed.view);
      continue;
    }
    drawListMenu(gd, ed.previewList);
    ed.view.event = selected;
    editEventScript(gd, ed.view);
  }
  freeEventsEditor(gd, ed);
}
