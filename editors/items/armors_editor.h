// The armors editor: the list of the 79 armors, the swap of two armors, and
// five forms of the armor under the pointer (information, element/status
// grid, races, equip chart, stat bonuses).
//
// Renaming armor n renames itemNames entry n + 97, and a swap exchanges the
// two entries with the records.
#pragma once

#include <cstdint>
#include <string>

#include "editors/items/sub_forms.h"
#include "ui/list_menu.h"

struct GameData;

struct ArmorInfoForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the eight lines at (x, y)
  std::string name;   // game text
  uint8_t price = 0;
  uint8_t metallic = 0;  // 0 or 255
  uint8_t magicEvade = 0;
  uint8_t defense = 0;
  uint8_t evade = 0;
  uint8_t magicDefense = 0;
  uint8_t description = NO_DESCRIPTION;
  uint8_t classBits = 0;  // carried through unchanged
  // 255 when the save stores the armor's description; the picker is
  // offered only then.
  uint8_t descriptionStored = 0;
};

void initArmorInfoForm(const GameData& gd, ArmorInfoForm& form, uint8_t x, uint8_t y);
// Armor n of gd.armorTable.
void loadArmorInfoForm(const GameData& gd, ArmorInfoForm& form, uint32_t n);
void drawArmorInfoForm(const GameData& gd, ArmorInfoForm& form);
// "M.Evade:" stops at 127: bit 7 of its byte is the metallic flag.
void editArmorInfoForm(const GameData& gd, ArmorInfoForm& form);

// Exchanges armors a and b whole, with their itemNames entries; an armor
// whose new place keeps no description gets none.
void swapArmors(GameData& gd, uint32_t a, uint32_t b);

// The editor of the main menu's "Edit Armors": runs until Esc on the list.
void editArmors(GameData& gd);
