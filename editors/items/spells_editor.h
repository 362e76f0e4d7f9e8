// The spells editor: the list of the 191 spells, the swap of two spells,
// the name box and three forms of the spell under the pointer (its effect
// data, its animation and its element set).
//
// The effect data form is also the "Effect" form of the medicines editor,
// which loads it from and stores it into a medicine's ten effect fields.
#pragma once

#include <cstdint>
#include <string>

#include "editors/items/sub_forms.h"
#include "ui/list_menu.h"

struct GameData;

// The ten effect fields that spells and medicines share.
struct SpellDataForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the ten lines at (x, y)
  uint8_t delay = 0;
  uint8_t target = 0;
  uint8_t power = 0;
  uint8_t hit = 0;
  uint8_t effect = 0;
  uint8_t mpCost = 0;
  uint8_t reflects = 0;  // the four flags: 0 or 255
  uint8_t hitsBoss = 0;
  uint8_t impact = 0;
  uint8_t damage = 0;
};

// A spell's animation. The two entries are the stored value + 1, its entry
// in the label list, so a stored 255 is entry 256.
struct SpellAnimationForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the five lines at (x, y)
  uint32_t paletteEntry = 1;
  uint8_t sprites = 0;
  uint8_t sequence = 0;
  uint8_t effectAnimation = 0;
  uint32_t soundEntry = 1;
};

void initSpellDataForm(const GameData& gd, SpellDataForm& form, uint8_t x, uint8_t y);
// The ten values from a spell or a medicine, and back into it.
void loadSpellDataForm(SpellDataForm& form, const SpellRecord& spell);
void loadSpellDataForm(SpellDataForm& form, const MedicineRecord& medicine);
void storeSpellDataForm(const SpellDataForm& form, SpellRecord& spell);
void storeSpellDataForm(const SpellDataForm& form, MedicineRecord& medicine);
void drawSpellDataForm(const GameData& gd, SpellDataForm& form);
// The effect and target choosers offer only what their bits hold (effects
// 0 to 127, targets 0 to 7), whatever a label file adds.
void editSpellDataForm(const GameData& gd, SpellDataForm& form);

void initSpellAnimationForm(const GameData& gd, SpellAnimationForm& form, uint8_t x, uint8_t y);
void loadSpellAnimationForm(SpellAnimationForm& form, const SpellRecord& spell);
void drawSpellAnimationForm(const GameData& gd, SpellAnimationForm& form);
void editSpellAnimationForm(const GameData& gd, SpellAnimationForm& form);

// A spell name fitted to the width of spell n's place: cut to 6 letters, or
// padded with game spaces to 8.
std::string fitSpellName(const GameData& gd, const std::string& name, uint32_t n);

// Exchanges spells a and b whole; each name is fitted to its new place.
void swapSpells(GameData& gd, uint32_t a, uint32_t b);

// The editor of the main menu's "Edit Spells": runs until Esc on the list.
void editSpells(GameData& gd);
