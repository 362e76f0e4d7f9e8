#include "editors/items/shops_editor.h"

#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/list_menu.h"

namespace {

bool isShopNumber(uint32_t n) {
  return n >= 1 && n <= SHOP_COUNT;
}

// Slot k of shop n: the eight items of the slot list.
void showShopSlots(const GameData& gd, ListMenu& slotList, uint32_t n) {
  if (!isShopNumber(n)) return;
  for (uint32_t k = 1; k <= SHOP_SLOT_COUNT; ++k) {
    setMenuItem(gd, slotList, k, shopSlotText(gd, k, gd.shopTable[n].items[k]), COLOUR_WHITE);
  }
  drawListMenu(gd, slotList);
}

// Runs the slot list of shop n until Esc; each Enter picks an item for the
// slot under the pointer and stores it at once.
void editShopSlots(GameData& gd, ListMenu& slotList, uint32_t n) {
  for (;;) {
    showShopSlots(gd, slotList, n);
    runListMenu(gd, slotList);
    if (slotList.result != 0) return;
    const uint32_t k = slotList.selected;
    if (k < 1 || k > SHOP_SLOT_COUNT) continue;
    uint8_t& item = gd.shopTable[n].items[k];
    // The picker's one line covers the slot's item name. Entry id + 1 names
    // item id, so an empty slot (255) starts on the last entry.
    const uint32_t entry = pickListEntry(gd, slotList.x + 8, static_cast<int32_t>(k) - 1,
                                         gd.itemNames, entryOfValue(item), ITEM_ID_COUNT);
    item = valueOfEntry(entry);
  }
}

}  // namespace

std::string shopSlotText(const GameData& gd, uint32_t k, uint8_t item) {
  const std::string label = toGameText(gd, "Item " + std::to_string(k) + ": ");
  if (item == EMPTY_SHOP_SLOT) return label + toGameText(gd, std::string(ITEM_NAME_WIDTH, ' '));
  return label + listGet(gd.itemNames, entryOfValue(item));
}

void editShops(GameData& gd) {
  ListMenu shopList;
  initListMenu(gd, shopList, 0, 0);
  for (uint32_t n = 1; n <= SHOP_COUNT; ++n) {
    addMenuItem(gd, shopList, listGet(gd.shopLabels, n), COLOUR_WHITE);
  }
  ListMenu slotList;
  initListMenu(gd, slotList, static_cast<int32_t>(listLongest(shopList.items)) + 2, 0);
  clearWindow();
  const auto show = [&](uint32_t n) { showShopSlots(gd, slotList, n); };
  while (runRecordList(gd, shopList, show) == 0) {
    if (isShopNumber(shopList.selected)) editShopSlots(gd, slotList, shopList.selected);
  }
  freeListMenu(gd, shopList);
  freeListMenu(gd, slotList);
}
