#include "editors/battle/monsters_editor.h"

#include <algorithm>
#include <array>

#include "editors/battle/ai_editor.h"
#include "editors/battle/monster_pages.h"
#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/flag_grid.h"
#include "ui/list_menu.h"
#include "ui/pane.h"

namespace {

constexpr uint32_t LIST_ROWS = 58;
constexpr uint32_t STATUS_FLAGS = 24;
constexpr uint32_t ELEMENT_FLAGS = 8;
constexpr int32_t GRID_SPACING = 10;  // rows from one grid to the next
constexpr int32_t SPELL_POWER_VALUE_COLUMN = 13;
constexpr uint8_t AI_VIEW_X = 46;
constexpr uint8_t AI_VIEW_Y = 0;
constexpr uint8_t REACTION_VIEW_Y = 30;

enum PageChoice : uint32_t {
  PAGE_INFORMATION = 1,
  PAGE_GRAPHICS,
  PAGE_AI,
  PAGE_STATS,
  PAGE_DROPS,
  PAGE_EXTRAS,
};

constexpr std::array<const char*, 6> PAGE_TEXTS = {
    "Edit Information", "Edit Graphics", "Edit AI", "Edit Stats", "Edit Drops", "Edit Extras",
};

enum ExtraRow : uint32_t {
  EXTRA_ADDS = 1,
  EXTRA_RESISTANCES,
  EXTRA_WEAKNESSES,
  EXTRA_SPELL_POWER,
  EXTRA_RACES,
  EXTRA_REACTION,
};

struct ExtraPart {
  const char* label;
  uint8_t MonsterRecord::*present;
};

constexpr std::array<ExtraPart, 6> EXTRA_PARTS = {{
    {"Adds", &MonsterRecord::hasAdds},
    {"Resistances", &MonsterRecord::hasResistances},
    {"Weaknesses", &MonsterRecord::hasWeaknesses},
    {"Spell Power", &MonsterRecord::hasSpellPower},
    {"Races", &MonsterRecord::hasRaces},
    {"Reaction", &MonsterRecord::hasReaction},
}};

// A flag grid of the extras with the area it covers on the screen and the
// monster's flags it shows.
struct ExtraGrid {
  FlagGrid grid;
  PaneArea area;
  uint32_t flagCount = 0;
  MonsterFlags MonsterRecord::*flags = nullptr;
  uint8_t MonsterRecord::*present = nullptr;
};

struct MonstersEditor {
  ListMenu monsterList;
  ListMenu pageMenu;
  MonsterInfoPage info;
  MonsterGraphicsPage graphics;
  MonsterStatsPage stats;
  MonsterDropsPage drops;
  ListMenu extrasList;
  // Adds, resistances, weaknesses and races, in the order of their rows.
  std::array<ExtraGrid, 4> grids;
  ListMenu spellPowerLine;
  PaneArea spellPowerArea;
  AiView aiView;
  AiView reactionView;
};

ExtraGrid* gridOfRow(MonstersEditor& ed, uint32_t row) {
  switch (row) {
    case EXTRA_ADDS:
      return &ed.grids[0];
    case EXTRA_RESISTANCES:
      return &ed.grids[1];
    case EXTRA_WEAKNESSES:
      return &ed.grids[2];
    case EXTRA_RACES:
      return &ed.grids[3];
    default:
      return nullptr;
  }
}

void initExtraGrid(const GameData& gd, ExtraGrid& extra, int32_t x, int32_t y, const char* kind,
                   uint32_t flagCount, MonsterFlags MonsterRecord::*flags,
                   uint8_t MonsterRecord::*present) {
  initFlagGrid(gd, extra.grid, static_cast<uint8_t>(x), static_cast<uint8_t>(y), kind);
  extra.flagCount = flagCount;
  extra.flags = flags;
  extra.present = present;
}

void initMonstersEditor(const GameData& gd, MonstersEditor& ed) {
  initListMenu(gd, ed.monsterList, 0, 0);
  ed.monsterList.visibleItems = LIST_ROWS;
  for (uint32_t n = 1; n <= MONSTER_COUNT; ++n) {
    addMenuItem(gd, ed.monsterList, gd.monsterTable[n].name, COLOUR_WHITE);
  }
  // The pages stand right of the list: its longest name and its frame.
  const int32_t left = static_cast<int32_t>(
      std::min<uint32_t>(listLongest(ed.monsterList.items), MONSTER_NAME_WIDTH) + 2);
  const auto cell = [](int32_t v) { return static_cast<uint8_t>(v); };

  initListMenu(gd, ed.pageMenu, left + 17, 0);
  for (const char* text : PAGE_TEXTS) {
    addMenuItem(gd, ed.pageMenu, toGameText(gd, text), COLOUR_WHITE);
  }
  initMonsterInfoPage(gd, ed.info, cell(left), 0);
  initMonsterGraphicsPage(gd, ed.graphics, cell(left), 8);
  initMonsterStatsPage(gd, ed.stats, cell(left), 13);
  initMonsterDropsPage(gd, ed.drops, cell(left), 19);

  initListMenu(gd, ed.extrasList, left + 22, 19);
  for (const ExtraPart& part : EXTRA_PARTS) {
    addMenuItem(gd, ed.extrasList, toGameText(gd, part.label), COLOUR_BLACK);
  }

  const int32_t addsRow = 27;
  const int32_t resistancesRow = addsRow + GRID_SPACING;
  const int32_t weaknessesRow = resistancesRow + GRID_SPACING;
  initExtraGrid(gd, ed.grids[0], left, addsRow, "status", STATUS_FLAGS, &MonsterRecord::adds,
                &MonsterRecord::hasAdds);
  initExtraGrid(gd, ed.grids[1], left, resistancesRow, "status", STATUS_FLAGS,
                &MonsterRecord::resistances, &MonsterRecord::hasResistances);
  initExtraGrid(gd, ed.grids[2], left, weaknessesRow, "element", ELEMENT_FLAGS,
                &MonsterRecord::weaknesses, &MonsterRecord::hasWeaknesses);
  // The races stand right of the weaknesses, past their longest label.
  const int32_t racesColumn = left + static_cast<int32_t>(listLongest(ed.grids[2].grid.labels)) + 2;
  initExtraGrid(gd, ed.grids[3], racesColumn, weaknessesRow, "race", ELEMENT_FLAGS,
                &MonsterRecord::races, &MonsterRecord::hasRaces);

  initListMenu(gd, ed.spellPowerLine, left, weaknessesRow + GRID_SPACING);
  addMenuItem(gd, ed.spellPowerLine, "", COLOUR_WHITE);

  initAiView(gd, ed.aiView, AI_VIEW_X, AI_VIEW_Y);
  initAiView(gd, ed.reactionView, AI_VIEW_X, REACTION_VIEW_Y);
}

void freeMonstersEditor(const GameData& gd, MonstersEditor& ed) {
  freeMonsterPages(gd, ed.info, ed.graphics, ed.stats, ed.drops);
  for (ListMenu* menu : {&ed.monsterList, &ed.pageMenu, &ed.extrasList, &ed.spellPowerLine}) {
    freeListMenu(gd, *menu);
  }
  for (ExtraGrid& extra : ed.grids) freeListMenu(gd, extra.grid.menu);
  for (AiView* view : {&ed.aiView, &ed.reactionView}) {
    for (ListMenu* menu : {&view->aiList, &view->conditionView, &view->lineList, &view->scriptList,
                           &view->actionList, &view->conditionKindList, &view->actionKindList}) {
      freeListMenu(gd, *menu);
    }
  }
}

// The extras rows in the colours of the monster's presence flags, and
// every grid, the spell power line and the reaction AI shown for the flags
// that are on and hidden for the others. Everything hidden is blanked before
// anything is drawn, since the panes stand close beside each other.
void showExtras(const GameData& gd, MonstersEditor& ed, uint32_t m) {
  const MonsterRecord& monster = gd.monsterTable[m];
  for (uint32_t i = 0; i < EXTRA_PARTS.size(); ++i) {
    const bool on = monster.*EXTRA_PARTS[i].present != 0;
    setMenuItem(gd, ed.extrasList, i + 1, "", on ? COLOUR_YELLOW : COLOUR_BLACK);
  }
  drawListMenu(gd, ed.extrasList);

  for (ExtraGrid& extra : ed.grids) {
    if (monster.*extra.present == 0) hidePane(extra.area);
  }
  if (monster.hasSpellPower == 0) hidePane(ed.spellPowerArea);
  if (monster.hasReaction == 0) eraseAiView(gd, ed.reactionView);
  for (ExtraGrid& extra : ed.grids) {
    if (monster.*extra.present == 0) continue;
    const MonsterFlags& flags = monster.*extra.flags;
    for (uint32_t k = 1; k <= extra.flagCount; ++k) setGridFlag(gd, extra.grid, k, flags[k]);
    drawPane(gd, extra.grid.menu, extra.area);
  }
  if (monster.hasSpellPower != 0) {
    setMenuItem(gd, ed.spellPowerLine, 1,
                formLine(gd, "Spell Power: ", numberText(gd, monster.spellPower, 3)), -1);
    drawPane(gd, ed.spellPowerLine, ed.spellPowerArea);
  }
  if (monster.hasReaction != 0) {
    setAiViewTarget(gd, ed.reactionView, uint32_t{monster.reactionAi} + 1, monster.scriptBank2);
    drawAiView(gd, ed.reactionView);
  }
}

// Every page of monster m, as a preview.
void showMonster(const GameData& gd, MonstersEditor& ed, uint32_t m) {
  if (!isMonsterNumber(m)) return;
  loadMonsterInfoPage(gd, ed.info, m);
  drawMonsterInfoPage(gd, ed.info);
  loadMonsterGraphicsPage(gd, ed.graphics, m);
  drawMonsterGraphicsPage(gd, ed.graphics);
  loadMonsterStatsPage(gd, ed.stats, m);
  drawMonsterStatsPage(gd, ed.stats);
  loadMonsterDropsPage(gd, ed.drops, m);
  drawMonsterDropsPage(gd, ed.drops);
  const MonsterRecord& monster = gd.monsterTable[m];
  setAiViewTarget(gd, ed.aiView, uint32_t{monster.ai} + 1, monster.scriptBank2);
  drawAiView(gd, ed.aiView);
  showExtras(gd, ed, m);
}

// Enter on an extras row: a part turns off at once; it turns on only when
// the stat blocks, packed with it, still fit their room.
void togglePart(GameData& gd, MonstersEditor& ed, uint32_t m, uint32_t row) {
  if (row < 1 || row > EXTRA_PARTS.size()) return;
  uint8_t& present = gd.monsterTable[m].*EXTRA_PARTS[row - 1].present;
  if (present != 0) {
    present = 0;
    return;
  }
  present = 255;
  if (statBlocksFit(gd)) return;
  present = 0;
  showMessageBox(gd, toGameText(gd, STAT_BLOCK_OVERFLOW_MESSAGE));
  showMonster(gd, ed, m);
}

// Edits the AI the view shows; the AI byte takes the view's number only
// when the user moved the AI spinner, so that an AI byte the spinner cannot
// show (254, 255) stays as it is.
void editAiOf(GameData& gd, AiView& view, uint8_t& aiByte) {
  const uint32_t shown = view.aiNumber;
  editAi(gd, view);
  if (view.aiNumber != shown) aiByte = static_cast<uint8_t>(view.aiNumber - 1);
}

// Tab on an extras row: the part's data, when the part is present.
void editPartData(GameData& gd, MonstersEditor& ed, uint32_t m, uint32_t row) {
  MonsterRecord& monster = gd.monsterTable[m];
  if (row < 1 || row > EXTRA_PARTS.size() || monster.*EXTRA_PARTS[row - 1].present == 0) return;
  if (ExtraGrid* extra = gridOfRow(ed, row)) {
    runFlagGrid(gd, extra->grid);
    MonsterFlags& flags = monster.*extra->flags;
    for (uint32_t k = 1; k <= extra->flagCount; ++k) flags[k] = extra->grid.flags[k];
  } else if (row == EXTRA_REACTION) {
    editAiOf(gd, ed.reactionView, monster.reactionAi);
  } else if (row == EXTRA_SPELL_POWER) {
    monster.spellPower =
        enterNumber(gd, static_cast<uint8_t>(ed.spellPowerLine.x + SPELL_POWER_VALUE_COLUMN),
                    static_cast<uint8_t>(ed.spellPowerLine.y), monster.spellPower, 255);
  }
}

void editExtras(GameData& gd, MonstersEditor& ed, uint32_t m) {
  for (;;) {
    showExtras(gd, ed, m);
    drawMenuPointer(gd, ed.extrasList);
    const KeyCode key = readKey();
    if (key == KEY_TAB) {
      editPartData(gd, ed, m, ed.extrasList.selected);
      continue;
    }
    if (handleMenuKey(gd, ed.extrasList, key) == 0) continue;
    if (ed.extrasList.result != 0) break;
    togglePart(gd, ed, m, ed.extrasList.selected);
  }
}

void runPage(GameData& gd, MonstersEditor& ed, uint32_t choice, uint32_t m) {
  switch (choice) {
    case PAGE_INFORMATION:
      editMonsterInfo(gd, ed.info);
      listSet(ed.monsterList.items, m, gd.monsterTable[m].name);
      break;
    case PAGE_GRAPHICS:
      editMonsterGraphics(gd, ed.graphics);
      break;
    case PAGE_AI:
      editAiOf(gd, ed.aiView, gd.monsterTable[m].ai);
      break;
    case PAGE_STATS:
      editMonsterStats(gd, ed.stats);
      break;
    case PAGE_DROPS:
      editMonsterDrops(gd, ed.drops);
      break;
    case PAGE_EXTRAS:
      editExtras(gd, ed, m);
      break;
    default:
      break;
  }
}

}  // namespace

void editMonsters(GameData& gd) {
  MonstersEditor ed;
  initMonstersEditor(gd, ed);
  clearWindow();
  for (;;) {
    // Every key on the list redraws every page from the monster under the
    // pointer.
    do {
      showMonster(gd, ed, ed.monsterList.selected);
    } while (stepListMenu(gd, ed.monsterList) != 255);
    if (ed.monsterList.result != 0) break;
    const uint32_t m = ed.monsterList.selected;
    if (!isMonsterNumber(m)) continue;
    runListMenu(gd, ed.pageMenu);
    if (ed.pageMenu.result != 0) continue;
    runPage(gd, ed, ed.pageMenu.selected, m);
  }
  freeMonstersEditor(gd, ed);
}
