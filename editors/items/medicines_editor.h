// The medicines editor: the list of the 46 medicines and three forms of the
// medicine under the pointer: its information, its effect (the spells
// editor's effect data form over the medicine's own ten fields) and its
// element/status grid. Medicines are not swapped.
//
// Renaming medicine n renames itemNames entry n + 176.
#pragma once

#include <cstdint>
#include <string>

#include "editors/items/sub_forms.h"
#include "ui/list_menu.h"

struct GameData;

struct MedicineInfoForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the four lines at (x, y)
  std::string name;   // game text
  uint8_t price = 0;
  uint8_t visualSpell = 0;
  uint8_t description = NO_DESCRIPTION;
  // 255 when the save stores the medicine's description.
  uint8_t descriptionStored = 0;
};

void initMedicineInfoForm(const GameData& gd, MedicineInfoForm& form, uint8_t x, uint8_t y);
// Medicine n of gd.medicineTable.
void loadMedicineInfoForm(const GameData& gd, MedicineInfoForm& form, uint32_t n);
void drawMedicineInfoForm(const GameData& gd, MedicineInfoForm& form);
// "Visual:" chooses among spells 0 to 190.
void editMedicineInfoForm(const GameData& gd, MedicineInfoForm& form);

// The editor of the main menu's "Edit Medicines": runs until Esc on the
// list.
void editMedicines(GameData& gd);
