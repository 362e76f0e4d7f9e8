/*
 * Fills the shared map list, where item m is map m, and builds the list of facing names.
 */
#include "editors/field/map_list.h"

#include "editors/forms.h"
#include "rom/event_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"

namespace {

constexpr uint32_t MAP_LIST_ROWS = 8;
constexpr size_t MAP_ITEM_WIDTH = 78;

}  // namespace

void initMapList(const GameData& gd, ListMenu& menu) {
  initListMenu(gd, menu, 0, 0);
  menu.visibleItems = MAP_LIST_ROWS;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    addMenuItem(
        gd, menu,
        padWithGameSpaces(gd, listGet(gd.mapLabels, static_cast<uint32_t>(m)), MAP_ITEM_WIDTH),
        COLOUR_WHITE);
  }
}

StringList facingNames(const GameData& gd) {
  StringList list;
  // Lists count from 1, so direction 0 lands in entry 1 and direction 3 in entry 4.
  for (uint8_t d = 0; d < 4; ++d) listAppend(list, toGameText(gd, directionName(d)));
  return list;
}
