// The shops editor: the list of the 33 shops and, beside it, the eight
// slots of the shop under the pointer. Enter on a shop runs its slot list;
// Enter on a slot opens an item picker over the slot's name, and the slot
// takes the chosen item at once. The last entry of the picker (item id
// 255) empties the slot.
#pragma once

#include <cstdint>
#include <string>

struct GameData;

// The text of slot k of a shop: "Item k: " and the item's name, or nine
// spaces for an empty slot (game text).
std::string shopSlotText(const GameData& gd, uint32_t k, uint8_t item);

// The editor of the main menu's "Edit Shops": runs until Esc on the shop
// list.
void editShops(GameData& gd);
