#include "editors/battle/ai_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "rom/ai_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/monsters.h"
#include "ui/draw.h"
#include "ui/screen_area.h"
#include "ui/text_fields.h"

namespace {

constexpr uint32_t LINE_ROWS = 5;
constexpr uint32_t ACTION_ROWS = 10;
constexpr uint32_t SCRIPT_SPINNER_ITEMS = 256;
constexpr uint32_t SET_NUMBER_MAX = AI_CONDITION_SET_COUNT;

constexpr std::array<const char*, 13> CONDITION_KIND_NAMES = {
    "unit has status",
    "unit has low HP",
    "flag index",
    "character is defeated",
    "monster is defeated",
    "formation index",
    "all monsters are same type",
    "unit uses command _07",
    "unit uses command _08",
    "unknown",
    "takes damage",
    "only monster left",
    "no condition",
};

constexpr std::array<const char*, 28> ACTION_KIND_NAMES = {
    "Cast a single-targeted spell",
    "Cast a group-targeted spell",
    "Use a monster technique",
    "Use a menu command",
    "Do nothing",
    "Change race",
    "Change attack",
    "Change defense",
    "Change magic defense",
    "Modify speed",
    "Set resistances",
    "Set spell power",
    "Set weakness",
    "Set sprite",
    "Show message",
    "Next action, show message",
    "Change music",
    "Set condition flag",
    "Set reaction",
    "Unknown _F6",
    "Darken screen",
    "Debug display",
    "Target",
    "Unknown _FA",
    "Chain into",
    "End chain",
    "Start a chain",
    "Wait",
};

void addText(const GameData& gd, ListMenu& menu, const std::string& ascii) {
  addMenuItem(gd, menu, toGameText(gd, ascii), COLOUR_WHITE);
}

// Empties a list after taking it off the screen at the size it had, so that
// a shorter refill leaves nothing of the old one behind.
void clearShownList(const GameData& gd, ListMenu& menu) {
  eraseListMenu(gd, menu);
  freeListMenu(gd, menu);
}

// Keeps the selection on an item (1 when the list is empty) and the window
// over it.
void clampSelection(const GameData& gd, ListMenu& menu) {
  const uint32_t count = listCount(menu.items);
  if (count == 0) {
    menu.selected = 1;
    menu.top = 1;
    return;
  }
  selectMenuItem(gd, menu, std::clamp<uint32_t>(menu.selected, 1, count));
}

// ------------------------------------------------------------ the AI shown

bool aiExists(const AiView& view) {
  return view.aiNumber >= 1 && view.aiNumber <= AI_COUNT;
}

size_t lineCount(const GameData& gd, const AiView& view) {
  if (!aiExists(view)) return 0;
  return std::min(gd.aiLineSets[view.aiNumber].size(), gd.aiLineScripts[view.aiNumber].size());
}

// The 0-based position of the selected line; only meaningful when the AI
// has lines.
size_t selectedLine(const GameData& gd, const AiView& view) {
  const size_t count = lineCount(gd, view);
  const size_t line = view.lineList.selected >= 1 ? view.lineList.selected - 1 : 0;
  return count == 0 ? 0 : std::min(line, count - 1);
}

uint8_t lineSetByte(const GameData& gd, const AiView& view) {
  return static_cast<uint8_t>(gd.aiLineSets[view.aiNumber][selectedLine(gd, view)]);
}

uint8_t lineScriptByte(const GameData& gd, const AiView& view) {
  return static_cast<uint8_t>(gd.aiLineScripts[view.aiNumber][selectedLine(gd, view)]);
}

// The condition set of the selected line (1..98), or 0 when there is no
// line or its set byte names no set.
uint32_t selectedSetNumber(const GameData& gd, const AiView& view) {
  if (lineCount(gd, view) == 0) return 0;
  const uint32_t set = lineSetByte(gd, view) + 1u;
  return set <= AI_CONDITION_SET_COUNT ? set : 0;
}

// The script of the selected line (1..346), or 0 when there is no line or
// its script byte names no script.
int selectedScriptNumber(const GameData& gd, const AiView& view) {
  if (lineCount(gd, view) == 0) return 0;
  return aiScriptNumber(lineScriptByte(gd, view), view.scriptBank2);
}

// The 0-based slot of the set under the condition view's pointer, or the
// set's size when the set shows nothing there.
size_t selectedSlot(const GameData& gd, const AiView& view) {
  const uint32_t set = selectedSetNumber(gd, view);
  if (set == 0) return 0;
  const size_t size = gd.aiConditionSets[set].size();
  const size_t slot = view.conditionView.selected >= 1 ? view.conditionView.selected - 1 : 0;
  return std::min(slot, size);
}

// The text of condition byte c: empty for a byte that names no condition.
std::string conditionByteText(const GameData& gd, uint8_t c) {
  if (c + 1u > AI_CONDITION_COUNT) return "";
  return aiConditionText(gd, gd.aiConditions[c + 1u]);
}

// The AI spinner's items are "Index: 1" to "Index: 254"; a view pointed at
// a number that names no AI shows that number in one more item, which goes
// again as soon as the spinner leaves it.
void selectAiNumber(const GameData& gd, AiView& view) {
  if (listCount(view.aiList.items) > AI_COUNT) removeMenuItem(gd, view.aiList, AI_COUNT + 1);
  if (aiExists(view)) {
    selectMenuItem(gd, view.aiList, view.aiNumber);
    return;
  }
  const uint32_t shown = view.aiNumber == 0 ? AI_COUNT + 2 : view.aiNumber;
  addText(gd, view.aiList, "Index: " + std::to_string(shown));
  selectMenuItem(gd, view.aiList, AI_COUNT + 1);
}

void initSpinner(const GameData& gd, ListMenu& menu, int32_t x, int32_t y) {
  initListMenu(gd, menu, x, y);
  menu.visibleItems = 1;
}

}  // namespace

// --------------------------------------------------------------- the view

void initAiView(const GameData& gd, AiView& view, uint8_t x, uint8_t y) {
  view = AiView{};
  view.x = x;
  view.y = y;
  initSpinner(gd, view.aiList, x, y);
  for (uint32_t a = 1; a <= AI_COUNT; ++a) addText(gd, view.aiList, "Index: " + std::to_string(a));
  initListMenu(gd, view.conditionView, x + 4, y + 3);
  view.conditionView.visibleItems = LINE_ROWS;
  initListMenu(gd, view.lineList, x, y + 3);
  view.lineList.visibleItems = LINE_ROWS;
  initSpinner(gd, view.scriptList, x, y + 10);
  for (uint32_t s = 1; s <= SCRIPT_SPINNER_ITEMS; ++s) {
    addText(gd, view.scriptList, "Script: " + std::to_string(s));
  }
  initListMenu(gd, view.actionList, x, y + 13);
  view.actionList.visibleItems = ACTION_ROWS;
  initSpinner(gd, view.conditionKindList, x, y);
  for (const char* name : CONDITION_KIND_NAMES) addText(gd, view.conditionKindList, name);
  initSpinner(gd, view.actionKindList, x, y);
  for (const char* name : ACTION_KIND_NAMES) addText(gd, view.actionKindList, name);
}

void setAiViewTarget(const GameData& /*gd*/, AiView& view, uint32_t aiNumber, uint8_t scriptBank2) {
  view.aiNumber = aiNumber & 0xFF;
  view.scriptBank2 = scriptBank2 != 0 ? 255 : 0;
}

void drawAiView(const GameData& gd, AiView& view) {
  selectAiNumber(gd, view);
  drawListMenu(gd, view.aiList);
  drawAiLines(gd, view);
  drawAiScript(gd, view);
}

void eraseAiView(const GameData& gd, AiView& view) {
  eraseListMenu(gd, view.aiList);
  eraseListMenu(gd, view.lineList);
  eraseListMenu(gd, view.conditionView);
  eraseListMenu(gd, view.scriptList);
  eraseListMenu(gd, view.actionList);
}

void drawAiLines(const GameData& gd, AiView& view) {
  clearShownList(gd, view.conditionView);
  clearShownList(gd, view.lineList);
  const size_t lines = lineCount(gd, view);
  for (size_t j = 0; j < lines; ++j) {
    const uint32_t set = static_cast<uint8_t>(gd.aiLineSets[view.aiNumber][j]) + 1u;
    addText(gd, view.lineList, padText(std::to_string(set), 2, 255, " "));
  }
  clampSelection(gd, view.lineList);
  const uint32_t set = selectedSetNumber(gd, view);
  if (set != 0) {
    bool first = true;
    for (char c : gd.aiConditionSets[set]) {
      addMenuItem(
          gd, view.conditionView,
          toGameText(gd, first ? "IF " : " AND ") + conditionByteText(gd, static_cast<uint8_t>(c)),
          COLOUR_WHITE);
      first = false;
    }
  }
  drawListMenu(gd, view.lineList);
  clampSelection(gd, view.conditionView);
  drawListMenu(gd, view.conditionView);
  drawListMenu(gd, view.scriptList);
}

void drawAiScript(const GameData& gd, AiView& view) {
  clearShownList(gd, view.actionList);
  if (lineCount(gd, view) > 0) {
    selectMenuItem(gd, view.scriptList, lineScriptByte(gd, view) + 1u);
    const int script = selectedScriptNumber(gd, view);
    if (script == 0) {
      addText(gd, view.actionList, "-- DOES NOT EXIST --");
    } else {
      for (const AiAction& action : gd.aiScripts[script]) {
        addMenuItem(gd, view.actionList, aiActionText(gd, action), COLOUR_WHITE);
      }
      addText(gd, view.actionList, "-- END SCRIPT --");
    }
  }
  clampSelection(gd, view.actionList);
  drawListMenu(gd, view.actionList);
  drawListMenu(gd, view.scriptList);
}

uint32_t currentConditionType(const GameData& gd, const AiView& view) {
  const uint32_t set = selectedSetNumber(gd, view);
  if (set == 0) return 0;
  const std::string& conditions = gd.aiConditionSets[set];
  const size_t slot = selectedSlot(gd, view);
  if (slot >= conditions.size()) return 0;
  const uint32_t c = static_cast<uint8_t>(conditions[slot]) + 1u;
  if (c > AI_CONDITION_COUNT) return 0;
  return std::min<uint32_t>(gd.aiConditions[c].kind + 1u, CONDITION_KIND_NAMES.size());
}

// ------------------------------------------------------------- the pickers

void editAiConditionParameters(GameData& /*gd*/, AiCondition& /*condition*/, int32_t /*x*/,
                               int32_t /*y*/) {}

std::optional<uint8_t> editAiActionArgument(const GameData& /*gd*/, const AiAction& /*action*/,
                                            uint8_t /*kind*/, int32_t /*x*/, int32_t /*y*/) {
  return std::nullopt;
}

// ----------------------------------------------------------- the edit loop

void editAi(GameData& gd, AiView& view) {
  drawAiView(gd, view);
  while (true) {
    drawListMenu(gd, view.aiList);
    drawMenuPointer(gd, view.aiList);
    const uint32_t before = view.aiList.selected;
    handleMenuKey(gd, view.aiList, readKey());
    if (view.aiList.selected != before) view.aiNumber = view.aiList.selected;
    drawAiView(gd, view);
    if (view.aiList.result == 255) break;
  }
  view.aiList.result = 0;
}
