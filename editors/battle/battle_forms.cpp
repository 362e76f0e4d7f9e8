/*
 * Builds the game text that describes formations, with formationLine relying on formationSlotsText
 * and that on monsterTypeName, and runs a temporary one-line menu for picking a list entry.
 */
#include "editors/battle/battle_forms.h"

#include <algorithm>

#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/list_menu.h"

std::string monsterTypeName(const GameData& gd, uint8_t type) {
  if (type >= MONSTER_COUNT) return "";
  // Types count from 0 and the table from 1, so type 0 reads entry 1.
  return gd.monsterTable[type + 1].name;
}

std::string formationSlotsText(const GameData& gd, const FormationRecord& record) {
  std::string text;
  for (int slot = 1; slot <= 3; ++slot) {
    const uint8_t type = record.monsterType[slot];
    if (type >= MONSTER_COUNT) {
      text += toGameText(gd, std::string(12, ' '));
      continue;
    }
    text += toGameText(gd, std::to_string(record.monsterCount[slot]) + " ") +
            monsterTypeName(gd, type) + toGameText(gd, "  ");
  }
  return text;
}

std::string formationLine(const GameData& gd, int f, const char* separator) {
  if (f < 1 || f > FORMATION_COUNT) return "";
  return listGet(gd.formationLabels, static_cast<uint32_t>(f)) + toGameText(gd, separator) +
         formationSlotsText(gd, gd.formationTable[f]);
}

std::optional<uint32_t> chooseEntry(const GameData& gd, int32_t x, int32_t y,
                                    const StringList& list, uint32_t current) {
  const uint32_t count = listCount(list);
  // Leaving here also protects the clamp below, whose upper bound would otherwise be 0, under its
  // lower bound of 1.
  if (count == 0) return std::nullopt;
  ListMenu menu;
  initListMenu(gd, menu, x, y);
  menu.visibleItems = 1;
  for (const std::string& item : list.items) addMenuItem(gd, menu, item, COLOUR_WHITE);
  selectMenuItem(gd, menu, std::clamp<uint32_t>(current, 1, count));
  runListMenu(gd, menu);
  std::optional<uint32_t> chosen;
  // Only a result of 0 counts as a choice; the selection is read before the menu is freed.
  if (menu.result == 0) chosen = menu.selected;
  freeListMenu(gd, menu);
  return chosen;
}
