// The weapons editor: the list of the 95 weapons, the swap of two weapons,
// and the eight sub-forms of the weapon under the pointer (information,
// element/status grid, stat bonuses, races, properties, equip chart,
// visuals, casts).
//
// The forms are reloaded from the weapon under the pointer before every
// draw; a form's values go into the weapon when the form returns, whichever
// key ended it. Renaming a weapon also renames its itemNames entry, and a
// swap exchanges the two entries with the records.
#pragma once

#include <cstdint>
#include <string>

#include "editors/items/sub_forms.h"
#include "ui/list_menu.h"

struct GameData;

struct WeaponInfoForm {
  uint8_t x = 0;
  uint8_t y = 0;
  std::string name;  // game text
  uint8_t price = 0;
  uint8_t attack = 0;
  uint8_t hit = 0;
  uint8_t description = NO_DESCRIPTION;
  // 255 when the weapon's item id lies in the description range, so that
  // the save stores its description; the picker is offered only then.
  uint8_t descriptionStored = 0;
  ListMenu lineMenu;  // the five lines at (x, y)
};

// Each entry is the weapon's value + 1, its entry in the label list (256
// for a value of 255).
struct WeaponVisualsForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the four lines at (x, y)
  uint32_t paletteEntry = 1;
  uint32_t spriteEntry = 1;
  uint32_t swingEntry = 1;
  uint32_t slashEntry = 1;
};

struct WeaponCastsForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the three lines at (x, y)
  uint8_t castSpell = 0;
  uint8_t visualSpell = 0;
  uint8_t castPower = 0;
};

// The weapon properties work exactly like the race flags, over the
// weaponPropertyLabels.
using WeaponPropertiesForm = RaceFlagsForm;

void initWeaponInfoForm(const GameData& gd, WeaponInfoForm& form, uint8_t x, uint8_t y);
// Weapon n of gd.weaponTable.
void loadWeaponInfoForm(const GameData& gd, WeaponInfoForm& form, uint32_t n);
void drawWeaponInfoForm(const GameData& gd, WeaponInfoForm& form);
void editWeaponInfoForm(const GameData& gd, WeaponInfoForm& form);

void initWeaponVisualsForm(const GameData& gd, WeaponVisualsForm& form, uint8_t x, uint8_t y);
void loadWeaponVisualsForm(WeaponVisualsForm& form, const WeaponRecord& weapon);
void drawWeaponVisualsForm(const GameData& gd, WeaponVisualsForm& form);
void editWeaponVisualsForm(const GameData& gd, WeaponVisualsForm& form);

void initWeaponCastsForm(const GameData& gd, WeaponCastsForm& form, uint8_t x, uint8_t y);
void loadWeaponCastsForm(WeaponCastsForm& form, const WeaponRecord& weapon);
void drawWeaponCastsForm(const GameData& gd, WeaponCastsForm& form);
void editWeaponCastsForm(const GameData& gd, WeaponCastsForm& form);

void initWeaponPropertiesForm(const GameData& gd, WeaponPropertiesForm& form, uint8_t x, uint8_t y);
void drawWeaponPropertiesForm(const GameData& gd, WeaponPropertiesForm& form);
void editWeaponPropertiesForm(const GameData& gd, WeaponPropertiesForm& form);

// Exchanges weapons a and b whole, with their itemNames entries. A weapon
// whose new place lies outside the description range can keep no
// description there, so it gets none, as a save and reload would give it.
void swapWeapons(GameData& gd, uint32_t a, uint32_t b);

// The editor of the main menu's "Edit Weapons": runs until Esc on the list.
void editWeapons(GameData& gd);
