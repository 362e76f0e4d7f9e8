#include "editors/battle/ai_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "rom/ai_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/monsters.h"
#include "ui/draw.h"
#include "ui/flag_grid.h"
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

namespace {

constexpr uint32_t THRESHOLD_MAX = 0xFFFF;
constexpr uint32_t FORMATIONS_PER_RANGE = 256;
constexpr uint32_t SONG_ITEMS = 56;
constexpr uint32_t MENU_COMMAND_ITEMS = 39;
constexpr uint32_t TARGET_ITEMS = 42;

constexpr std::array<const char*, 4> STATUS_GROUP_NAMES = {
    "Persistent statuses", "Temporary statuses", "System statuses", "Hidden statuses"};
constexpr std::array<const char*, 4> STATUS_GRID_KINDS = {"persistent status", "temporary status",
                                                          "system status", "hidden status"};

// Where the pickers of a chain stand: each one 2 columns right of and 2 rows
// below the one before; `x`, `y` is where the next one goes.
struct PickerChain {
  int32_t x = 0;
  int32_t y = 0;
  int32_t lastX = 0;
  int32_t lastY = 0;

  void placed(int32_t atX, int32_t atY) {
    lastX = atX;
    lastY = atY;
    x = atX + 2;
    y = atY + 2;
  }
};

// The first cell of a box of `size` cells that starts at `at` and ends on
// the window: nothing past the last column or row.
int32_t fitOnScreen(int32_t at, int64_t size, int32_t cells) {
  return static_cast<int32_t>(std::clamp<int64_t>(at, 0, std::max<int64_t>(cells - size, 0)));
}

// Moves a picker left as far as it takes to be seen whole (up to the
// window's width: what is wider still scrolls sideways).
void placeMenu(const GameData& gd, ListMenu& menu, int32_t x, int32_t y) {
  menu.x = fitOnScreen(x, int64_t{measureMenuFullWidth(gd, menu)} + 2, SCREEN_COLUMNS);
  menu.y = fitOnScreen(y, int64_t{countMenuRows(gd, menu)} + 2, SCREEN_ROWS);
}

// A starting item past the end of the list, or below 1, selects the last
// item; 0 leaves the first one selected.
void selectStart(const GameData& gd, ListMenu& menu, int64_t start) {
  const uint32_t count = listCount(menu.items);
  if (start < 0 || start > int64_t{count}) start = count;
  selectMenuItem(gd, menu, static_cast<uint32_t>(start));
}

// Runs a one-line list at the chain's next place: the chosen item, or none
// after Esc (or for an empty list).
std::optional<uint32_t> pickItem(const GameData& gd, PickerChain& chain, const StringList& items,
                                 int64_t start) {
  ListMenu menu;
  initListMenu(gd, menu, chain.x, chain.y);
  menu.visibleItems = 1;
  for (const std::string& item : items.items) addMenuItem(gd, menu, item, COLOUR_WHITE);
  placeMenu(gd, menu, chain.x, chain.y);
  chain.placed(menu.x, menu.y);
  if (listCount(menu.items) == 0) return std::nullopt;
  selectStart(gd, menu, start);
  runListMenu(gd, menu);
  const std::optional<uint32_t> chosen =
      menu.result == 0 ? std::optional<uint32_t>(menu.selected) : std::nullopt;
  freeListMenu(gd, menu);
  return chosen;
}

// A number field at (x, y), moved onto the window when it would pass its
// edge; Esc gives the starting number back.
uint32_t enterNumberAt(const GameData& gd, int32_t x, int32_t y, uint32_t start, uint32_t min,
                       uint32_t max) {
  const int64_t width = static_cast<int64_t>(std::to_string(max).size()) + 2;
  NumberField field;
  initNumberField(gd, field, static_cast<uint8_t>(fitOnScreen(x, width, SCREEN_COLUMNS)),
                  static_cast<uint8_t>(fitOnScreen(y, 3, SCREEN_ROWS)));
  field.min = min;
  field.max = max;
  field.initial = start;
  runNumberField(gd, field);
  return field.value;
}

uint32_t enterNumber(const GameData& gd, PickerChain& chain, uint32_t start, uint32_t min,
                     uint32_t max) {
  const int64_t width = static_cast<int64_t>(std::to_string(max).size()) + 2;
  chain.placed(fitOnScreen(chain.x, width, SCREEN_COLUMNS), fitOnScreen(chain.y, 3, SCREEN_ROWS));
  return enterNumberAt(gd, chain.lastX, chain.lastY, start, min, max);
}

// Eight flags of a grid kind ("element", "race", "persistent status", ...)
// edited as a bit mask: flag k is bit k - 1.
uint8_t editMask(const GameData& gd, PickerChain& chain, const std::string& kind, uint8_t mask) {
  FlagGrid grid;
  initFlagGrid(gd, grid, 0, 0, kind);
  for (uint32_t k = 1; k <= 8; ++k) setGridFlag(gd, grid, k, (mask >> (k - 1)) & 1 ? 255 : 0);
  grid.x = static_cast<uint8_t>(
      fitOnScreen(chain.x, int64_t{measureMenuFullWidth(gd, grid.menu)} + 2, SCREEN_COLUMNS));
  grid.y = static_cast<uint8_t>(
      fitOnScreen(chain.y, int64_t{countMenuRows(gd, grid.menu)} + 2, SCREEN_ROWS));
  layoutFlagGrid(gd, grid);
  chain.placed(grid.x, grid.y);
  runFlagGrid(gd, grid);
  uint8_t edited = 0;
  for (uint32_t k = 1; k <= 8; ++k) {
    if (grid.flags[k] != 0) edited |= static_cast<uint8_t>(1u << (k - 1));
  }
  freeListMenu(gd, grid.menu);
  return edited;
}

template <size_t N>
StringList textList(const GameData& gd, const std::array<const char*, N>& texts) {
  StringList list;
  for (const char* text : texts) listAppend(list, toGameText(gd, text));
  return list;
}

StringList unitList(const GameData& gd, bool anyUnit) {
  StringList list;
  for (uint32_t u = 0; u <= 255; ++u) {
    const uint8_t unit = static_cast<uint8_t>(u);
    if (u == 0 && anyUnit) {
      listAppend(list, toGameText(gd, "Any unit"));
    } else {
      listAppend(list, aiUnitName(gd, unit));
    }
  }
  return list;
}

StringList thresholdList(const GameData& gd) {
  StringList list;
  for (uint32_t t = 1; t <= LOW_HP_THRESHOLD_COUNT; ++t) {
    listAppend(list, toGameText(gd, std::to_string(gd.lowHpThresholds[t]) + " HP"));
  }
  return list;
}

// Item c + 1 names command code c: a command name or a word for the codes
// the game watches for, else "Command " and the code.
StringList commandCodeList(const GameData& gd) {
  StringList list;
  for (uint32_t c = 0; c <= 255; ++c) {
    const std::optional<std::string> name = aiWatchedCommandName(gd, static_cast<uint8_t>(c));
    listAppend(list, name ? *name : toGameText(gd, "Command " + std::to_string(c)));
  }
  return list;
}

StringList spellList(const GameData& gd, uint32_t first, uint32_t last) {
  StringList list;
  for (uint32_t n = first; n <= last; ++n) listAppend(list, spellName(gd, n));
  return list;
}

StringList menuCommandList(const GameData& gd) {
  StringList list;
  for (uint32_t c = 1; c <= MENU_COMMAND_ITEMS; ++c) {
    listAppend(list, c <= COMMAND_COUNT ? commandName(gd, c) : toGameText(gd, "Unknown"));
  }
  return list;
}

StringList statGroupList(const GameData& gd) {
  StringList list;
  for (uint32_t g = 1; g <= STAT_GROUP_COUNT; ++g) {
    const MonsterStatGroup& group = gd.monsterStatGroups[g];
    listAppend(list,
               toGameText(gd, std::to_string(group.percent) + "% " + std::to_string(group.base) +
                                  " x" + std::to_string(group.multiplier)));
  }
  return list;
}

StringList songList(const GameData& gd) {
  StringList list;
  for (uint32_t s = 1; s <= SONG_ITEMS; ++s) listAppend(list, listGet(gd.songLabels, s));
  return list;
}

// Item t + 1 names target operand t; the two operands that name no actor
// (0 and 21) read "Unknown".
StringList targetList(const GameData& gd) {
  StringList list;
  for (uint32_t t = 0; t < TARGET_ITEMS; ++t) {
    const bool named = t != 0 && t != ACTOR_COUNT + 1;
    listAppend(list, named ? aiTargetName(gd, static_cast<uint8_t>(t)) : toGameText(gd, "Unknown"));
  }
  return list;
}

uint8_t lowByte(uint32_t n) {
  return static_cast<uint8_t>(n);
}

}  // namespace

void editAiConditionParameters(GameData& gd, AiCondition& c, int32_t x, int32_t y) {
  PickerChain chain;
  chain.x = x;
  chain.y = y;
  switch (c.kind) {
    case 0: {
      const auto unit = pickItem(gd, chain, unitList(gd, false), c.unit + 1);
      if (!unit) return;
      const auto group = pickItem(gd, chain, textList(gd, STATUS_GROUP_NAMES), c.param + 1);
      if (!group) return;
      const uint8_t mask = editMask(gd, chain, STATUS_GRID_KINDS[*group - 1], c.value);
      c = {c.kind, lowByte(*unit - 1), lowByte(*group - 1), mask};
      return;
    }
    case 1: {
      const auto unit = pickItem(gd, chain, unitList(gd, false), c.unit + 1);
      if (!unit) return;
      const auto entry = pickItem(gd, chain, thresholdList(gd), c.value + 1);
      if (!entry) return;
      // The shared entry, which every low-HP condition of that number uses.
      gd.lowHpThresholds[*entry] =
          enterNumberAt(gd, chain.lastX, chain.lastY, gd.lowHpThresholds[*entry], 0, THRESHOLD_MAX);
      c = {c.kind, lowByte(*unit - 1), 0, lowByte(*entry - 1)};
      return;
    }
    case 2: {
      const auto flag =
          pickItem(gd, chain, textList(gd, std::array{"Condition flag", "Reaction flag"}),
                   c.param != 0 ? 2 : 1);
      if (!flag) return;
      const uint32_t value = enterNumber(gd, chain, c.value, 0, 255);
      c = {c.kind, 0, lowByte(*flag - 1), lowByte(value)};
      return;
    }
    case 3:
    case 4:
      c = {c.kind, lowByte(enterNumber(gd, chain, c.unit, 0, 255)), 0, 0};
      return;
    case 5: {
      const auto range =
          pickItem(gd, chain, textList(gd, std::array{"Overworld", "Underground/Moon"}),
                   c.param != 0 ? 2 : 1);
      if (!range) return;
      const uint32_t formation = enterNumber(gd, chain, c.value + 1u, 1, FORMATIONS_PER_RANGE);
      c = {c.kind, 0, lowByte(*range - 1), lowByte(formation - 1)};
      return;
    }
    case 6:
    case 9:
    case 10:
    case 11:
      c = {c.kind, 0, 0, 0};
      return;
    case 7:
    case 8: {
      const auto unit = pickItem(gd, chain, unitList(gd, true), c.unit + 1);
      if (!unit) return;
      const auto command = pickItem(gd, chain, commandCodeList(gd), c.param + 1);
      if (!command) return;
      const uint8_t mask = editMask(gd, chain, "element", c.value);
      c = {c.kind, lowByte(*unit - 1), lowByte(*command - 1), mask};
      return;
    }
    default:
      return;  // "no condition" keeps its bytes
  }
}

std::optional<uint8_t> editAiActionArgument(const GameData& gd, const AiAction& action,
                                            uint8_t kind, int32_t x, int32_t y) {
  PickerChain chain;
  chain.x = x;
  chain.y = y;
  const int64_t byte = action.action;
  const uint8_t operand = action.operand;
  // The item chosen from a list, less `less`; none after Esc.
  auto pick = [&](const StringList& items, int64_t start, uint32_t less) -> std::optional<uint8_t> {
    const auto item = pickItem(gd, chain, items, start);
    if (!item) return std::nullopt;
    return lowByte(*item - less);
  };
  switch (kind) {
    case 1:
      return pick(spellList(gd, 1, 48), byte, 0);
    case 2:
      return pick(spellList(gd, 1, 46), byte - 48, 1);
    case 3:
      return pick(spellList(gd, 95, SPELL_COUNT), byte - 94, 1);
    case 4:
      return pick(menuCommandList(gd), byte - 191, 1);
    case 6:
      return editMask(gd, chain, "race", operand);
    case 7:
    case 8:
    case 9:
      return pick(statGroupList(gd), operand + 1, 1);
    case 10:
    case 12:
    case 14:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
      return lowByte(enterNumber(gd, chain, operand, 0, 255));
    case 11:
    case 13:
      return editMask(gd, chain, "element", operand);
    case 15:
    case 16:
      return pick(gd.battleMessages, operand + 1, 1);
    case 17:
      return pick(songList(gd), operand + 1, 1);
    case 23:
      return pick(targetList(gd), operand + 1, 1);
    case 5:
    case 24:
    case 25:
    case 26:
    case 27:
    case 28:
      return 0;
    default:
      return std::nullopt;
  }
}

// ----------------------------------------------------------- the edit loop

namespace {

constexpr uint8_t ACTION_DO_NOTHING = 0xE1;

enum class Focus { INDEX, SET, CONDITION, SCRIPT_INDEX, SCRIPT };

ListMenu& focusedList(AiView& view, Focus focus) {
  switch (focus) {
    case Focus::INDEX:
      return view.aiList;
    case Focus::SET:
      return view.lineList;
    case Focus::CONDITION:
      return view.conditionView;
    case Focus::SCRIPT_INDEX:
      return view.scriptList;
    case Focus::SCRIPT:
      break;
  }
  return view.actionList;
}

// The row of a list's selected item, counted from its first shown row.
int32_t selectedRow(const ListMenu& menu) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{menu.selected} - menu.top, 0,
                                                  std::max<uint32_t>(menu.visibleItems, 1) - 1));
}

// The condition picker: item c is the text of condition c.
void fillConditionPicker(const GameData& gd, ListMenu& picker) {
  freeListMenu(gd, picker);
  for (uint32_t c = 1; c <= AI_CONDITION_COUNT; ++c) {
    addMenuItem(gd, picker, aiConditionText(gd, gd.aiConditions[c]), COLOUR_WHITE);
  }
}

// After an edit that lengthened a region: whether the region still fits
// before the end the save checks. When it does not, the save's message for
// it is shown (the caller undoes the edit).
bool stillFits(const GameData& gd, AiRegion region) {
  if (aiRegionFits(gd, region)) return true;
  showMessageBox(gd, toGameText(gd, aiRegionOverflowMessage(region)));
  return false;
}

bool isLastLine(const GameData& gd, const AiView& view) {
  return selectedLine(gd, view) + 1 == lineCount(gd, view);
}

struct AiEditor {
  GameData& gd;
  AiView& view;
  ListMenu conditionPicker;
};

// ---------------------------------------------------------------- "index"

Focus onIndexKey(AiEditor& e, KeyCode key) {
  if (key == KEY_TAB) return Focus::SET;
  const uint32_t before = e.view.aiList.selected;
  handleMenuKey(e.gd, e.view.aiList, key);
  // Only a move changes the AI, so that a number that names no AI stays
  // as it came.
  if (e.view.aiList.selected != before) e.view.aiNumber = e.view.aiList.selected;
  drawAiView(e.gd, e.view);
  return key == KEY_ENTER ? Focus::SET : Focus::INDEX;
}

// ------------------------------------------------------------------ "set"

// The set number of the selected line, typed in a field on its row; the
// conditions shown follow the number as it changes, and Esc puts the line's
// own byte back.
void editLineSet(AiEditor& e) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  std::string& sets = gd.aiLineSets[view.aiNumber];
  const size_t line = selectedLine(gd, view);
  const uint8_t original = static_cast<uint8_t>(sets[line]);
  const int64_t width = static_cast<int64_t>(std::to_string(SET_NUMBER_MAX).size()) + 2;
  NumberField field;
  initNumberField(gd, field,
                  static_cast<uint8_t>(fitOnScreen(view.lineList.x, width, SCREEN_COLUMNS)),
                  static_cast<uint8_t>(
                      fitOnScreen(view.lineList.y + selectedRow(view.lineList), 3, SCREEN_ROWS)));
  field.min = 1;
  field.max = SET_NUMBER_MAX;
  field.initial = std::min<uint32_t>(original + 1u, SET_NUMBER_MAX);
  field.value = field.initial;
  const Image saved = saveScreenCells(field.x, field.y, width, 3);
  uint32_t shown = field.value;
  while (stepNumberField(gd, field) != 255) {
    if (field.value == shown) continue;
    shown = field.value;
    sets[line] = static_cast<char>(field.value - 1);
    drawAiLines(gd, view);
    drawAiScript(gd, view);
  }
  sets[line] = static_cast<char>(field.result == 0 ? field.value - 1 : original);
  restoreScreenCells(field.x, field.y, saved);
}

Focus onSetKey(AiEditor& e, KeyCode key) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  const size_t lines = lineCount(gd, view);
  switch (key) {
    case KEY_TAB:
      return Focus::CONDITION;
    case KEY_INSERT:
      if (aiExists(view)) {
        const size_t at = lines == 0 ? 0 : selectedLine(gd, view);
        std::string& sets = gd.aiLineSets[view.aiNumber];
        std::string& scripts = gd.aiLineScripts[view.aiNumber];
        sets.resize(lines);
        scripts.resize(lines);
        sets.insert(at, 1, '\0');
        scripts.insert(at, 1, '\0');
        if (!stillFits(gd, AiRegion::LINES)) {
          sets.erase(at, 1);
          scripts.erase(at, 1);
        }
      }
      break;
    case KEY_DELETE:
      // The last line of an AI stays.
      if (lines > 1) {
        const size_t at = selectedLine(gd, view);
        gd.aiLineSets[view.aiNumber].erase(at, 1);
        gd.aiLineScripts[view.aiNumber].erase(at, 1);
      }
      break;
    case KEY_ENTER:
      if (lines > 0) editLineSet(e);
      break;
    default:
      handleMenuKey(gd, view.lineList, key);
      break;
  }
  drawAiView(gd, view);
  return Focus::SET;
}

// ------------------------------------------------------------ "condition"

// Another condition for the selected slot, then its kind and parameters.
void runConditionStep(AiEditor& e) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  ListMenu& picker = e.conditionPicker;
  std::string& conditions = gd.aiConditionSets[selectedSetNumber(gd, view)];
  const size_t slot = selectedSlot(gd, view);
  placeMenu(gd, picker, view.conditionView.x,
            view.conditionView.y + selectedRow(view.conditionView));
  selectMenuItem(gd, picker, static_cast<uint8_t>(conditions[slot]) + 1u);
  runListMenu(gd, picker);
  if (picker.result == 0) {
    const uint32_t chosen = picker.selected;
    conditions[slot] = static_cast<char>(chosen - 1);
    ListMenu& kinds = view.conditionKindList;
    placeMenu(gd, kinds, picker.x + 1, picker.y + 1);
    selectMenuItem(gd, kinds, currentConditionType(gd, view));
    runListMenu(gd, kinds);
    if (kinds.result == 0) {
      AiCondition& condition = gd.aiConditions[chosen];
      condition.kind = static_cast<uint8_t>(kinds.selected - 1);
      editAiConditionParameters(gd, condition, kinds.x + 2, kinds.y + 2);
      // A threshold edit changes the text of other conditions too.
      fillConditionPicker(gd, picker);
    }
  }
  drawAiView(gd, view);
}

Focus onConditionKey(AiEditor& e, KeyCode key) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  const uint32_t set = selectedSetNumber(gd, view);
  std::string* conditions = set != 0 ? &gd.aiConditionSets[set] : nullptr;
  switch (key) {
    case KEY_TAB:
      return Focus::SCRIPT_INDEX;
    case KEY_INSERT:
      if (conditions) {
        conditions->push_back('\0');
        if (!stillFits(gd, AiRegion::CONDITION_SETS)) conditions->pop_back();
      }
      break;
    case KEY_DELETE:
      // The last condition of a set stays.
      if (conditions && conditions->size() > 1 && selectedSlot(gd, view) < conditions->size()) {
        conditions->erase(selectedSlot(gd, view), 1);
      }
      break;
    case KEY_ENTER:
      if (conditions && selectedSlot(gd, view) < conditions->size()) runConditionStep(e);
      break;
    default:
      handleMenuKey(gd, view.conditionView, key);
      return Focus::CONDITION;
  }
  drawAiView(gd, view);
  return Focus::CONDITION;
}

// --------------------------------------------------------- "script index"

// The spinner's number becomes the line's script. Script byte 255 ends an
// AI's line list, so it is taken only on the last line; and a last line
// leaving it needs an end byte, which must fit.
void takeScriptNumber(AiEditor& e, uint32_t before) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  ListMenu& spinner = view.scriptList;
  if (lineCount(gd, view) == 0) {
    selectMenuItem(gd, spinner, before);
    return;
  }
  const bool last = isLastLine(gd, view);
  if (spinner.selected > AI_END && !last) selectMenuItem(gd, spinner, AI_END);
  char& script = gd.aiLineScripts[view.aiNumber][selectedLine(gd, view)];
  const uint8_t old = static_cast<uint8_t>(script);
  script = static_cast<char>(spinner.selected - 1);
  if (last && old == AI_END && static_cast<uint8_t>(script) != AI_END &&
      !stillFits(gd, AiRegion::LINES)) {
    script = static_cast<char>(old);
    drawAiView(gd, view);
  }
  drawAiScript(gd, view);
}

Focus onScriptIndexKey(AiEditor& e, KeyCode key) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  // Bank 2 ends at script 346: a number past it shows no actions to reach.
  const bool beyondBank2 =
      view.scriptBank2 != 0 && view.scriptList.selected + AI_SCRIPT_BANK_SIZE > AI_SCRIPT_LIMIT;
  if (key == KEY_TAB) return beyondBank2 ? Focus::INDEX : Focus::SCRIPT;
  const uint32_t before = view.scriptList.selected;
  handleMenuKey(gd, view.scriptList, key);
  takeScriptNumber(e, before);
  if (key == KEY_ENTER && selectedScriptNumber(gd, view) != 0) return Focus::SCRIPT;
  return Focus::SCRIPT_INDEX;
}

// --------------------------------------------------------------- "script"

// Another kind for the selected action, then its argument.
void runActionStep(AiEditor& e, AiScript& script, size_t i) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  ListMenu& kinds = view.actionKindList;
  placeMenu(gd, kinds, view.x, view.actionList.y + selectedRow(view.actionList));
  selectMenuItem(gd, kinds, aiActionKind(script[i].action));
  runListMenu(gd, kinds);
  if (kinds.result != 0) return;
  const uint8_t kind = static_cast<uint8_t>(kinds.selected);
  const std::optional<uint8_t> value =
      editAiActionArgument(gd, script[i], kind, kinds.x + 2, kinds.y + 2);
  if (!value) {
    drawAiScript(gd, view);
    return;
  }
  const AiAction before = script[i];
  encodeAiAction(script[i], kind, *value);
  // A kind with an operand lengthens the script by its operand byte.
  if (!aiActionHasOperand(before.action) && aiActionHasOperand(script[i].action) &&
      !stillFits(gd, aiScriptRegion(selectedScriptNumber(gd, view)))) {
    script[i] = before;
  }
  drawAiView(gd, view);
}

Focus onScriptKey(AiEditor& e, KeyCode key) {
  GameData& gd = e.gd;
  AiView& view = e.view;
  const int number = selectedScriptNumber(gd, view);
  AiScript* script = number != 0 ? &gd.aiScripts[number] : nullptr;
  // The selected action, or the script's size on "-- END SCRIPT --".
  const size_t i = view.actionList.selected >= 1 ? view.actionList.selected - 1 : 0;
  const bool onAction = script && i < script->size();
  switch (key) {
    case KEY_TAB:
      return Focus::INDEX;
    case KEY_INSERT:
      if (script) {
        const size_t at = std::min(i, script->size());
        script->insert(script->begin() + static_cast<std::ptrdiff_t>(at),
                       AiAction{ACTION_DO_NOTHING, 0});
        if (!stillFits(gd, aiScriptRegion(number))) {
          script->erase(script->begin() + static_cast<std::ptrdiff_t>(at));
        }
      }
      break;
    case KEY_DELETE:
      if (onAction) script->erase(script->begin() + static_cast<std::ptrdiff_t>(i));
      break;
    case KEY_ENTER:
      if (onAction) runActionStep(e, *script, i);
      return Focus::SCRIPT;
    default:
      handleMenuKey(gd, view.actionList, key);
      return Focus::SCRIPT;
  }
  drawAiView(gd, view);
  return Focus::SCRIPT;
}

Focus onKey(AiEditor& e, Focus focus, KeyCode key) {
  switch (focus) {
    case Focus::INDEX:
      return onIndexKey(e, key);
    case Focus::SET:
      return onSetKey(e, key);
    case Focus::CONDITION:
      return onConditionKey(e, key);
    case Focus::SCRIPT_INDEX:
      return onScriptIndexKey(e, key);
    case Focus::SCRIPT:
      break;
  }
  return onScriptKey(e, key);
}

// The lists' results, and their texts scrolled back to the start, so that
// the view shown after the loop reads from the start again.
void resetLists(AiView& view) {
  for (ListMenu* list :
       {&view.aiList, &view.lineList, &view.conditionView, &view.scriptList, &view.actionList}) {
    list->result = 0;
    list->shift = 0;
  }
}

}  // namespace

void editAi(GameData& gd, AiView& view) {
  AiEditor e{gd, view, ListMenu{}};
  initListMenu(gd, e.conditionPicker, 0, 0);
  e.conditionPicker.visibleItems = 1;
  fillConditionPicker(gd, e.conditionPicker);
  resetLists(view);
  drawAiView(gd, view);
  Focus focus = Focus::INDEX;
  while (true) {
    ListMenu& list = focusedList(view, focus);
    drawListMenu(gd, list);
    drawMenuPointer(gd, list);
    const Focus next = onKey(e, focus, readKey());
    // Redrawing the list takes its pointer off.
    drawListMenu(gd, list);
    if (list.result == 255) break;
    focus = next;
  }
  resetLists(view);
  freeListMenu(gd, e.conditionPicker);
}
