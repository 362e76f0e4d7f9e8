/*
 * Runs the armor editing screen: a list of armors, five forms beside it and a menu that picks the
 * form to edit. Each step on the list passes through showArmor, which copies the record into the
 * forms and draws them. A menu choice goes to runArmorForm, which runs one form and writes its
 * values back into the record, so the forms are working copies that must be loaded before they are
 * stored. A mark on the list turns the next choice into a swap of two armors instead.
 */
#include "editors/items/armors_editor.h"

#include <utility>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"

namespace {

// Where the editor puts its parts (text cells of their top-left corners).
constexpr uint8_t LIST_ROWS = 58;
constexpr uint8_t INFO_X = 11, INFO_Y = 0;
constexpr uint8_t GRID_X = 11, GRID_Y = 10;
constexpr uint8_t BONUS_X = 11, BONUS_Y = 23;
constexpr uint8_t RACES_X = 21, RACES_Y = 23;
constexpr uint8_t EQUIP_X = 11, EQUIP_Y = 33;

// The armor's magic evade shares its byte with the metallic flag, and its
// element set shares its byte with the class bits.
constexpr uint8_t MAGIC_EVADE_MAX = 127;
// 127 fills bits 0 to 6 and leaves bit 7 to the flag; 63 fills bits 0 to 5 and leaves bits 6 and 7
// to the class bits. A larger value would spill into the neighbour's bits.
constexpr uint8_t ARMOR_GRID_MAX = 63;

// The values count from 1 in the order of the texts given to initFormMenu, since runArmorForm
// switches on the selected menu line. A new line needs its value at the same place here.
enum MenuChoice : uint32_t {
  MENU_INFORMATION = 1,
  MENU_ELEMENT_STATUS,
  MENU_RACES,
  MENU_EQUIP,
  MENU_STAT_BONUSES,
};

struct ArmorsEditor {
  ListMenu armorList;
  ListMenu menu;
  ArmorInfoForm info;
  ElementGridForm elements;
  StatBonusForm statBonuses;
  RaceFlagsForm races;
  EquipChartForm equip;
};

bool isArmorNumber(uint32_t n) {
  return n >= 1 && n <= ARMOR_COUNT;
}

// Adds the base without a range check, so callers test the number with isArmorNumber first.
uint32_t armorId(uint32_t n) {
  return ARMOR_ID_BASE + n;
}

}  // namespace

void initArmorInfoForm(const GameData& gd, ArmorInfoForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

void loadArmorInfoForm(const GameData& gd, ArmorInfoForm& form, uint32_t n) {
  if (!isArmorNumber(n)) return;
  const ArmorRecord& armor = gd.armorTable[n];
  // Fields not copied below, such as the name, price and description, are filled by this shared
  // call.
  loadItemInfo(gd, form, armor, armorId(n));
  form.metallic = armor.metallic;
  form.magicEvade = armor.magicEvade;
  form.defense = armor.defense;
  form.evade = armor.evade;
  form.magicDefense = armor.magicDefense;
  form.classBits = armor.classBits;
}

// Line k stands at row form.y + k - 1, and editArmorInfoForm relies on this order both for its
// cases and for the rows of its input fields. Moving a line here means moving its case there.
void drawArmorInfoForm(const GameData& gd, ArmorInfoForm& form) {
  drawFormLines(gd, form.lineMenu,
                {
                    formLine(gd, "Name:        ", form.name),
                    formLine(gd, "Price:       ", itemPriceText(gd, form.price)),
                    formLine(gd, "Defense:     ", numberText(gd, form.defense, 3)),
                    formLine(gd, "Evade:       ", numberText(gd, form.evade, 3)),
                    formLine(gd, "M.Defense:   ", numberText(gd, form.magicDefense, 3)),
                    formLine(gd, "M.Evade:     ", numberText(gd, form.magicEvade, 3)),
                    formLine(gd, "Metallic:    ", toGameText(gd, yesNoText(form.metallic))),
                    formLine(gd, "Description: ", itemDescriptionText(gd, form.description)),
                });
}

void editArmorInfoForm(const GameData& gd, ArmorInfoForm& form) {
  // The labels are padded to 13 cells, so the inputs open exactly over the values.
  const uint8_t x = form.x + 13;
  for (;;) {
    drawArmorInfoForm(gd, form);
    runListMenu(gd, form.lineMenu);
    if (form.lineMenu.result != 0) return;
    switch (form.lineMenu.selected) {
      case 1:
        editItemName(gd, x, form.y, form.name);
        break;
      case 2:
        chooseItemPrice(gd, x, form.y + 1, form.price);
        break;
      case 3:
        form.defense = enterNumber(gd, x, form.y + 2, form.defense, 255);
        break;
      case 4:
        form.evade = enterNumber(gd, x, form.y + 3, form.evade, 255);
        break;
      case 5:
        form.magicDefense = enterNumber(gd, x, form.y + 4, form.magicDefense, 255);
        break;
      case 6:
        form.magicEvade = enterNumber(gd, x, form.y + 5, form.magicEvade, MAGIC_EVADE_MAX);
        break;
      case 7:
        // No input opens for this line: choosing it flips the flag, and a nonzero value of any
        // size becomes 0.
        form.metallic = form.metallic != 0 ? 0 : FLAG_SET;
        break;
      case 8:
        chooseItemDescription(gd, x, form.y + 7, form.descriptionStored != 0, form.description);
        break;
      default:
        break;
    }
  }
}

// Does nothing for a number out of range or for a equal to b. The records change places first, so
// the two descriptions handed on are those already standing in their new places, where one may
// have to be dropped.
void swapArmors(GameData& gd, uint32_t a, uint32_t b) {
  if (!isArmorNumber(a) || !isArmorNumber(b) || a == b) return;
  std::swap(gd.armorTable[a], gd.armorTable[b]);
  exchangeItemEntries(gd, armorId(a), gd.armorTable[a].description, armorId(b),
                      gd.armorTable[b].description);
}

namespace {

void initArmorsEditor(const GameData& gd, ArmorsEditor& ed) {
  initRecordList(gd, ed.armorList, gd.armorTable, ARMOR_COUNT, LIST_ROWS, 255);
  initFormMenu(gd, ed.menu, {"Information", "Element/status", "Races", "Equip", "Stat Bonuses"});
  initArmorInfoForm(gd, ed.info, INFO_X, INFO_Y);
  initElementGridForm(gd, ed.elements, GRID_X, GRID_Y);
  // The bits above the armor's element set are its class bits.
  ed.elements.highestGrid = ARMOR_GRID_MAX;
  initStatBonusForm(gd, ed.statBonuses, BONUS_X, BONUS_Y);
  initRaceFlagsForm(gd, ed.races, RACES_X, RACES_Y);
  initEquipChartForm(gd, ed.equip, EQUIP_X, EQUIP_Y);
}

// Overwrites whatever the forms held for the armor shown before, so edits must be stored before
// the list runs again. An invalid number leaves the forms and the screen as they were.
void showArmor(const GameData& gd, ArmorsEditor& ed, uint32_t n) {
  if (!isArmorNumber(n)) return;
  const ArmorRecord& armor = gd.armorTable[n];
  loadArmorInfoForm(gd, ed.info, n);
  ed.elements.gridNumber = armor.elementSet;
  ed.equip.chartNumber = armor.equipChart;
  ed.races.flags = armor.races;
  ed.statBonuses.selector = armor.statBonus;
  ed.statBonuses.statFlags = armor.statFlags;
  drawArmorInfoForm(gd, ed.info);
  drawElementGridForm(gd, ed.elements);
  drawStatBonusForm(gd, ed.statBonuses);
  drawRaceFlagsForm(gd, ed.races);
  drawEquipChartForm(gd, ed.equip);
}

// Runs the form of a menu choice over armor n and copies its values into
// the armor.
void runArmorForm(GameData& gd, ArmorsEditor& ed, uint32_t choice, uint32_t n) {
  // The caller has checked n, and the forms must hold armor n's values from showArmor; otherwise
  // another armor's values would be written into it. Storing follows however the form was left, so
  // there is no cancel.
  ArmorRecord& armor = gd.armorTable[n];
  switch (choice) {
    case MENU_INFORMATION:
      editArmorInfoForm(gd, ed.info);
      storeItemInfo(gd, ed.armorList, n, armorId(n), ed.info, armor);
      armor.metallic = ed.info.metallic;
      armor.defense = ed.info.defense;
      armor.evade = ed.info.evade;
      armor.magicDefense = ed.info.magicDefense;
      armor.magicEvade = ed.info.magicEvade;
      // The form has no line for these bits; they return to the record as they were loaded.
      armor.classBits = ed.info.classBits;
      break;
    case MENU_ELEMENT_STATUS:
      editElementGridForm(gd, ed.elements);
      armor.elementSet = ed.elements.gridNumber;
      break;
    case MENU_RACES:
      editRaceFlagsForm(gd, ed.races);
      armor.races = ed.races.flags;
      break;
    case MENU_EQUIP:
      editEquipChartForm(gd, ed.equip);
      armor.equipChart = ed.equip.chartNumber;
      break;
    case MENU_STAT_BONUSES:
      editStatBonusForm(gd, ed.statBonuses);
      armor.statBonus = ed.statBonuses.selector;
      armor.statFlags = ed.statBonuses.statFlags;
      break;
    default:
      break;
  }
}

// Names the menus one by one, so a form added to ArmorsEditor needs its menus added here too.
void freeArmorsEditor(const GameData& gd, ArmorsEditor& ed) {
  for (ListMenu* menu :
       {&ed.armorList, &ed.menu, &ed.info.lineMenu, &ed.elements.flagMenu, &ed.statBonuses.statMenu,
        &ed.statBonuses.selectorMenu, &ed.races.flagMenu, &ed.equip.flagMenu}) {
    freeListMenu(gd, *menu);
  }
}

}  // namespace

void editArmors(GameData& gd) {
  ArmorsEditor ed;
  initArmorsEditor(gd, ed);
  clearWindow();
  for (;;) {
    if (runRecordList(gd, ed.armorList, [&](uint32_t n) { showArmor(gd, ed, n); }) != 0) break;
    const uint32_t n = ed.armorList.selected;
    if (!isArmorNumber(n)) continue;
    // With a mark set, the choice completes a swap: a mark on 3 and a choice of 7 exchange armors
    // 3 and 7. Choosing the marked row itself swaps nothing and opens no menu.
    if (ed.armorList.mark != 0) {
      const uint32_t marked = takeListMark(ed.armorList);
      if (marked != n && isArmorNumber(marked)) {
        swapArmors(gd, marked, n);
        // swapArmors changes the game data alone; the rows on screen are separate texts and have
        // to follow.
        listSwap(ed.armorList.items, marked, n);
      }
      continue;
    }
    runListMenu(gd, ed.menu);
    // Leaving the menu returns to the list with nothing stored.
    if (ed.menu.result != 0) continue;
    runArmorForm(gd, ed, ed.menu.selected, n);
  }
  freeArmorsEditor(gd, ed);
}
