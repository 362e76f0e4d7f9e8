/*
 * Lets the user walk a list of medicines and edit the one under the pointer through three forms.
 * Moving in the list calls showMedicine, which copies the record into the forms and draws them.
 * Enter opens a menu, and runMedicineForm runs the chosen form and copies its values back into the
 * same record. The forms are thus working copies, and the list must have loaded them for a
 * medicine before that medicine is stored.
 */
#include "editors/items/medicines_editor.h"

#include "editors/items/spells_editor.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"

namespace {

// Where the editor puts its parts (text cells of their top-left corners).
constexpr uint8_t INFO_X = 11, INFO_Y = 0;
// The four information lines and their two borders fill rows 0 to 5, so the effect form starts
// right below.
constexpr uint8_t EFFECT_X = 11, EFFECT_Y = 6;
constexpr uint8_t GRID_X = 11, GRID_Y = 18;
constexpr size_t SPELL_NAME_SHOWN = 8;

enum MenuChoice : uint32_t {
  MENU_INFORMATION = 1,
  MENU_EFFECT,
  MENU_ELEMENT_STATUS,
};

struct MedicinesEditor {
  ListMenu medicineList;
  ListMenu menu;
  MedicineInfoForm info;
  SpellDataForm effect;
  ElementGridForm elements;
};

bool isMedicineNumber(uint32_t n) {
  return n >= 1 && n <= MEDICINE_COUNT;
}

uint32_t medicineId(uint32_t n) {
  return MEDICINE_ID_BASE + n;
}

}  // namespace

void initMedicineInfoForm(const GameData& gd, MedicineInfoForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

void loadMedicineInfoForm(const GameData& gd, MedicineInfoForm& form, uint32_t n) {
  if (!isMedicineNumber(n)) return;
  const MedicineRecord& medicine = gd.medicineTable[n];
  // Fills the fields that the shared item helpers know; the visual spell is copied separately
  // below.
  loadItemInfo(gd, form, medicine, medicineId(n));
  form.visualSpell = medicine.visualSpell;
}

void drawMedicineInfoForm(const GameData& gd, MedicineInfoForm& form) {
  drawFormLines(
      gd, form.lineMenu,
      {
          formLine(gd, "Name:        ", form.name),
          formLine(gd, "Price:       ", itemPriceText(gd, form.price)),
          formLine(gd, "Visual:      ",
                   padWithGameSpaces(gd, spellName(gd, form.visualSpell), SPELL_NAME_SHOWN)),
          formLine(gd, "Description: ", itemDescriptionText(gd, form.description)),
      });
}

void editMedicineInfoForm(const GameData& gd, MedicineInfoForm& form) {
  const uint8_t x = form.x + 13;
  // A visual spell the chooser does not offer (191 and above) starts it on
  // spell 190; only Enter changes it.
  ListMenu spells;
  // Built once for the whole run, so the loop is left by break and not by return, which would skip
  // freeing it.
  initSpellChooser(gd, spells);
  for (;;) {
    drawMedicineInfoForm(gd, form);
    runListMenu(gd, form.lineMenu);
    if (form.lineMenu.result != 0) break;
    switch (form.lineMenu.selected) {
      case 1:
        editItemName(gd, x, form.y, form.name);
        break;
      case 2:
        chooseItemPrice(gd, x, form.y + 1, form.price);
        break;
      case 3:
        runValueChooser(gd, spells, x, form.y + 2, form.visualSpell);
        break;
      case 4:
        chooseItemDescription(gd, x, form.y + 3, form.descriptionStored != 0, form.description);
        break;
      default:
        break;
    }
  }
  freeListMenu(gd, spells);
}

namespace {

void initMedicinesEditor(const GameData& gd, MedicinesEditor& ed) {
  initRecordList(gd, ed.medicineList, gd.medicineTable, MEDICINE_COUNT, 0, 0);
  initFormMenu(gd, ed.menu, {"Information", "Effect", "Element/Status"});
  initMedicineInfoForm(gd, ed.info, INFO_X, INFO_Y);
  initSpellDataForm(gd, ed.effect, EFFECT_X, EFFECT_Y);
  initElementGridForm(gd, ed.elements, GRID_X, GRID_Y);
}

void showMedicine(const GameData& gd, MedicinesEditor& ed, uint32_t n) {
  if (!isMedicineNumber(n)) return;
  const MedicineRecord& medicine = gd.medicineTable[n];
  // The forms are loaded before they are drawn, and stay loaded for runMedicineForm to edit.
  loadMedicineInfoForm(gd, ed.info, n);
  loadSpellDataForm(ed.effect, medicine);
  ed.elements.gridNumber = medicine.elementSet;
  drawMedicineInfoForm(gd, ed.info);
  drawSpellDataForm(gd, ed.effect);
  drawElementGridForm(gd, ed.elements);
}

// Runs the form of a menu choice over medicine n and copies its values
// into the medicine.
void runMedicineForm(GameData& gd, MedicinesEditor& ed, uint32_t choice, uint32_t n) {
  // Indexes without a check, so the caller has to pass a valid n, the one the forms were loaded
  // for; otherwise another medicine's values would be stored here.
  MedicineRecord& medicine = gd.medicineTable[n];
  switch (choice) {
    case MENU_INFORMATION:
      editMedicineInfoForm(gd, ed.info);
      storeItemInfo(gd, ed.medicineList, n, medicineId(n), ed.info, medicine);
      medicine.visualSpell = ed.info.visualSpell;
      break;
    case MENU_EFFECT:
      // The medicine's own effect fields; no spell is touched.
      editSpellDataForm(gd, ed.effect);
      storeSpellDataForm(ed.effect, medicine);
      break;
    case MENU_ELEMENT_STATUS:
      editElementGridForm(gd, ed.elements);
      // The medicine keeps only the number of its grid.
      medicine.elementSet = ed.elements.gridNumber;
      break;
    default:
      break;
  }
}

void freeMedicinesEditor(const GameData& gd, MedicinesEditor& ed) {
  for (ListMenu* menu : {&ed.medicineList, &ed.menu, &ed.info.lineMenu, &ed.effect.lineMenu,
                         &ed.elements.flagMenu}) {
    freeListMenu(gd, *menu);
  }
}

}  // namespace

void editMedicines(GameData& gd) {
  MedicinesEditor ed;
  initMedicinesEditor(gd, ed);
  clearWindow();
  for (;;) {
    // The callback fills the same forms that are edited below. A result other than 0 ends the
    // editor.
    if (runRecordList(gd, ed.medicineList, [&](uint32_t n) { showMedicine(gd, ed, n); }) != 0) {
      break;
    }
    const uint32_t n = ed.medicineList.selected;
    if (!isMedicineNumber(n)) continue;
    runListMenu(gd, ed.menu);
    // Esc in the menu goes back to the list with nothing stored.
    if (ed.menu.result != 0) continue;
    runMedicineForm(gd, ed, ed.menu.selected, n);
  }
  freeMedicinesEditor(gd, ed);
}
