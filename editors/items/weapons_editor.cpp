/*
 * Edits the weapon table through a list of weapons and eight forms that all show the weapon under
 * the pointer. Before every key on the list the forms are reloaded from the table and redrawn, so
 * they are working copies that hold nothing of their own between weapons. Enter on the list opens
 * the form menu, the chosen form runs, and its values are copied back into the weapon before the
 * list takes over again. With a mark set, Enter exchanges two weapons instead. The forms must be
 * initialised before the first load, and their menus are freed once the list ends.
 */
#include "editors/items/weapons_editor.h"

#include <iterator>
#include <utility>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/text_fields.h"

namespace {

// Where the editor puts its parts (text cells of their top-left corners).
constexpr uint8_t LIST_ROWS = 58;
constexpr uint8_t INFO_X = 11, INFO_Y = 0;
// The grid's flags begin three rows below its origin and fill 24 / 3 = 8 rows, so they cover rows
// 10 to 17 and stay clear of the bonuses at row 20. Check such extents before moving a form.
constexpr uint8_t GRID_X = 11, GRID_Y = 7;
constexpr uint8_t BONUS_X = 11, BONUS_Y = 20;
constexpr uint8_t RACES_X = 21, RACES_Y = 20;
constexpr uint8_t PROPERTIES_X = 30, PROPERTIES_Y = 20;
constexpr uint8_t EQUIP_X = 11, EQUIP_Y = 30;
constexpr uint8_t VISUALS_X = 11, VISUALS_Y = 43;
constexpr uint8_t CASTS_X = 11, CASTS_Y = 49;

// Highest hit value that can be entered. A record may hold more, and such a value stays until
// Enter replaces it.
constexpr uint8_t HIT_MAX = 99;
constexpr size_t SPELL_NAME_SHOWN = 8;

// Values are the item numbers of the form menu, which start at 1, so their order must match the
// texts given to initFormMenu in initWeaponsEditor.
enum MenuChoice : uint32_t {
  MENU_INFORMATION = 1,
  MENU_ELEMENT_STATUS,
  MENU_STAT_BONUSES,
  MENU_RACES,
  MENU_PROPERTIES,
  MENU_EQUIP,
  MENU_VISUALS,
  MENU_CASTS,
};

// The editor's screen state: the weapon list, the menu of sub-forms and one
// instance of every form.
struct WeaponsEditor {
  ListMenu weaponList;
  ListMenu menu;
  WeaponInfoForm info;
  ElementGridForm elements;
  StatBonusForm statBonuses;
  RaceFlagsForm races;
  WeaponPropertiesForm properties;
  EquipChartForm equip;
  WeaponVisualsForm visuals;
  WeaponCastsForm casts;
};

// Weapon numbers start at 1, so 0 is rejected too. The same number serves as table index, list
// item and item id.
bool isWeaponNumber(uint32_t n) {
  return n >= 1 && n <= WEAPON_COUNT;
}

}  // namespace

// --------------------------------------------------------------- information

void initWeaponInfoForm(const GameData& gd, WeaponInfoForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

void loadWeaponInfoForm(const GameData& gd, WeaponInfoForm& form, uint32_t n) {
  // An invalid number leaves the form as it was, still showing the weapon loaded before.
  if (!isWeaponNumber(n)) return;
  const WeaponRecord& weapon = gd.weaponTable[n];
  loadItemInfo(gd, form, weapon, n);
  form.attack = weapon.attack;
  form.hit = weapon.hit;
}

void drawWeaponInfoForm(const GameData& gd, WeaponInfoForm& form) {
  drawFormLines(gd, form.lineMenu,
                {
                    formLine(gd, "Name:        ", form.name),
                    formLine(gd, "Price:       ", itemPriceText(gd, form.price)),
                    formLine(gd, "Attack:      ", numberText(gd, form.attack, 3)),
                    formLine(gd, "Hit:         ", numberText(gd, form.hit, 3)),
                    formLine(gd, "Description: ", itemDescriptionText(gd, form.description)),
                });
}

void editWeaponInfoForm(const GameData& gd, WeaponInfoForm& form) {
  for (;;) {
    // Drawn again on each pass, so that a value just edited appears in its line before the next
    // key.
    drawWeaponInfoForm(gd, form);
    runListMenu(gd, form.lineMenu);
    // The way out after Esc. Edits already made stay in the form, and runWeaponForm stores them.
    if (form.lineMenu.result != 0) return;
    switch (form.lineMenu.selected) {
      case 1:
        editItemName(gd, form.x + 13, form.y, form.name);
        break;
      case 2:
        chooseItemPrice(gd, form.x + 13, form.y + 1, form.price);
        break;
      case 3:
        form.attack = enterNumber(gd, form.x + 13, form.y + 2, form.attack, 255);
        break;
      case 4:
        form.hit = enterNumber(gd, form.x + 13, form.y + 3, form.hit, HIT_MAX);
        break;
      case 5:
        // Only a description the save stores for this weapon can be chosen:
        // its item id must lie in the description range, and a weapon that
        // shows "N/A" cannot get one here.
        chooseItemDescription(gd, form.x + 13, form.y + 4, form.descriptionStored != 0,
                              form.description);
        break;
      default:
        break;
    }
  }
}

// ------------------------------------------------------------------- visuals

namespace {

// One line of the visuals form: its text, the label list in GameData and the form field that holds
// the chosen entry. The member pointers let drawing and editing share one table instead of a case
// per field.
struct VisualsLine {
  const char* label;
  StringList GameData::*labels;
  uint32_t WeaponVisualsForm::*entry;
};

constexpr VisualsLine VISUALS_LINES[] = {
    {"Palette: ", &GameData::paletteLabels, &WeaponVisualsForm::paletteEntry},
    {"Sprite:  ", &GameData::weaponSpriteLabels, &WeaponVisualsForm::spriteEntry},
    {"Swing:   ", &GameData::swingLabels, &WeaponVisualsForm::swingEntry},
    {"Slash:   ", &GameData::slashLabels, &WeaponVisualsForm::slashEntry},
};

}  // namespace

void initWeaponVisualsForm(const GameData& gd, WeaponVisualsForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

// Keeps list entries, not raw bytes: palette 0 becomes entry 1 and palette 255 entry 256. Whoever
// stores the form must convert back with valueOfEntry.
void loadWeaponVisualsForm(WeaponVisualsForm& form, const WeaponRecord& weapon) {
  form.paletteEntry = entryOfValue(weapon.palette);
  form.spriteEntry = entryOfValue(weapon.sprite);
  form.swingEntry = entryOfValue(weapon.swing);
  form.slashEntry = entryOfValue(weapon.slash);
}

void drawWeaponVisualsForm(const GameData& gd, WeaponVisualsForm& form) {
  uint32_t i = 1;
  for (const VisualsLine& line : VISUALS_LINES) {
    const StringList& labels = gd.*line.labels;
    // Padding to the longest label of the list keeps the line's width constant, so a short label
    // covers what a longer one left on the screen.
    const std::string label =
        padWithGameSpaces(gd, listGet(labels, form.*line.entry), listLongest(labels));
    setMenuItem(gd, form.lineMenu, i++, formLine(gd, line.label, label), COLOUR_WHITE);
  }
  drawListMenu(gd, form.lineMenu);
}

void editWeaponVisualsForm(const GameData& gd, WeaponVisualsForm& form) {
  for (;;) {
    drawWeaponVisualsForm(gd, form);
    runListMenu(gd, form.lineMenu);
    if (form.lineMenu.result != 0) return;
    const uint32_t k = form.lineMenu.selected;
    if (k < 1 || k > std::size(VISUALS_LINES)) continue;
    const VisualsLine& line = VISUALS_LINES[k - 1];
    uint32_t& entry = form.*line.entry;
    entry = pickListEntry(gd, form.x + 9, form.y + static_cast<int32_t>(k) - 1, gd.*line.labels,
                          entry, BYTE_VALUES);
  }
}

// --------------------------------------------------------------------- casts

void initWeaponCastsForm(const GameData& gd, WeaponCastsForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

void loadWeaponCastsForm(WeaponCastsForm& form, const WeaponRecord& weapon) {
  form.castSpell = weapon.castSpell;
  form.castPower = weapon.castPower;
  form.visualSpell = weapon.visualSpell;
}

void drawWeaponCastsForm(const GameData& gd, WeaponCastsForm& form) {
  drawFormLines(
      gd, form.lineMenu,
      {
          formLine(gd, "Casts:  ",
                   padWithGameSpaces(gd, spellName(gd, form.castSpell), SPELL_NAME_SHOWN)),
          formLine(gd, "Visual: ",
                   padWithGameSpaces(gd, spellName(gd, form.visualSpell), SPELL_NAME_SHOWN)),
          formLine(gd, "Power:  ", numberText(gd, form.castPower, 3)),
      });
}

void editWeaponCastsForm(const GameData& gd, WeaponCastsForm& form) {
  // A spell the chooser does not offer (191 and above) starts it on spell
  // 190.
  ListMenu chooser;
  // One chooser serves both spell lines and lives for the whole run, so the loop is left by break,
  // not return, to reach the freeListMenu call below.
  initSpellChooser(gd, chooser);
  for (;;) {
    drawWeaponCastsForm(gd, form);
    runListMenu(gd, form.lineMenu);
    if (form.lineMenu.result != 0) break;
    switch (form.lineMenu.selected) {
      case 1:
        // The visual follows the cast spell, whichever key ended the choice.
        runValueChooser(gd, chooser, form.x + 8, form.y, form.castSpell);
        // Esc copies as well: with cast spell 12 and visual 40, opening this line and pressing Esc
        // leaves the visual at 12. To get a different visual, choose it after the cast spell.
        form.visualSpell = form.castSpell;
        break;
      case 2:
        runValueChooser(gd, chooser, form.x + 8, form.y + 1, form.visualSpell);
        break;
      case 3:
        form.castPower = enterNumber(gd, form.x + 8, form.y + 2, form.castPower, 255);
        break;
      default:
        break;
    }
  }
  freeListMenu(gd, chooser);
}

// ---------------------------------------------------------------- properties

void initWeaponPropertiesForm(const GameData& gd, WeaponPropertiesForm& form, uint8_t x,
                              uint8_t y) {
  // Only the labels set this form apart from the race flags; drawing and running it go straight to
  // the race form's functions.
  initEightFlagForm(gd, form, x, y, gd.weaponPropertyLabels);
}

void drawWeaponPropertiesForm(const GameData& gd, WeaponPropertiesForm& form) {
  drawRaceFlagsForm(gd, form);
}

void editWeaponPropertiesForm(const GameData& gd, WeaponPropertiesForm& form) {
  editRaceFlagsForm(gd, form);
}

// ---------------------------------------------------------------- the editor

void swapWeapons(GameData& gd, uint32_t a, uint32_t b) {
  // Equal numbers are turned away along with invalid ones, so the steps below can rely on two
  // distinct records.
  if (!isWeaponNumber(a) || !isWeaponNumber(b) || a == b) return;
  std::swap(gd.weaponTable[a], gd.weaponTable[b]);
  // Must follow the swap, since it takes the descriptions as they stand in their new places. After
  // exchanging 3 and 7, weaponTable[3] holds the former weapon 7 and its description is checked
  // against id 3.
  exchangeItemEntries(gd, a, gd.weaponTable[a].description, b, gd.weaponTable[b].description);
}

namespace {

void initWeaponsEditor(const GameData& gd, WeaponsEditor& ed) {
  // The list is markable (255), which is what lets editWeapons exchange two weapons.
  initRecordList(gd, ed.weaponList, gd.weaponTable, WEAPON_COUNT, LIST_ROWS, 255);

  initFormMenu(gd, ed.menu,
               {"Information", "Element/Status", "Stat Bonuses", "Races", "Properties", "Equip",
                "Visuals", "Casts"});

  initWeaponInfoForm(gd, ed.info, INFO_X, INFO_Y);
  initElementGridForm(gd, ed.elements, GRID_X, GRID_Y);
  initStatBonusForm(gd, ed.statBonuses, BONUS_X, BONUS_Y);
  initRaceFlagsForm(gd, ed.races, RACES_X, RACES_Y);
  initWeaponPropertiesForm(gd, ed.properties, PROPERTIES_X, PROPERTIES_Y);
  initEquipChartForm(gd, ed.equip, EQUIP_X, EQUIP_Y);
  initWeaponVisualsForm(gd, ed.visuals, VISUALS_X, VISUALS_Y);
  initWeaponCastsForm(gd, ed.casts, CASTS_X, CASTS_Y);
}

void loadWeaponForms(const GameData& gd, WeaponsEditor& ed, uint32_t n) {
  if (!isWeaponNumber(n)) return;
  const WeaponRecord& weapon = gd.weaponTable[n];
  loadWeaponInfoForm(gd, ed.info, n);
  loadWeaponVisualsForm(ed.visuals, weapon);
  loadWeaponCastsForm(ed.casts, weapon);
  // Only the numbers of the grid and the chart are loaded; their flags stay in the shared tables,
  // so weapons with the same number show the same flags.
  ed.elements.gridNumber = weapon.elementSet;
  ed.equip.chartNumber = weapon.equipChart;
  ed.statBonuses.selector = weapon.statBonus;
  ed.statBonuses.statFlags = weapon.statFlags;
  ed.races.flags = weapon.races;
  ed.properties.flags = weapon.properties;
}

void drawWeaponForms(const GameData& gd, WeaponsEditor& ed) {
  drawWeaponInfoForm(gd, ed.info);
  drawElementGridForm(gd, ed.elements);
  drawStatBonusForm(gd, ed.statBonuses);
  drawRaceFlagsForm(gd, ed.races);
  drawWeaponPropertiesForm(gd, ed.properties);
  drawEquipChartForm(gd, ed.equip);
  drawWeaponVisualsForm(gd, ed.visuals);
  drawWeaponCastsForm(gd, ed.casts);
}

// Runs the form of a menu choice over weapon n and copies its values into
// the weapon.
void runWeaponForm(GameData& gd, WeaponsEditor& ed, uint32_t choice, uint32_t n) {
  // A reference into the table, so each assignment below changes the game data at once. The values
  // are copied back whichever key ended the form.
  WeaponRecord& weapon = gd.weaponTable[n];
  switch (choice) {
    case MENU_INFORMATION:
      editWeaponInfoForm(gd, ed.info);
      // n is passed twice because a weapon's list item and its item id are the same number.
      storeItemInfo(gd, ed.weaponList, n, n, ed.info, weapon);
      weapon.attack = ed.info.attack;
      weapon.hit = ed.info.hit;
      break;
    case MENU_ELEMENT_STATUS:
      editElementGridForm(gd, ed.elements);
      // Flags toggled during the run are already in gd.elementGrids, so just the number remains to
      // be stored. After Esc it is the old number again.
      weapon.elementSet = ed.elements.gridNumber;
      break;
    case MENU_STAT_BONUSES:
      editStatBonusForm(gd, ed.statBonuses);
      weapon.statBonus = ed.statBonuses.selector;
      weapon.statFlags = ed.statBonuses.statFlags;
      break;
    case MENU_RACES:
      editRaceFlagsForm(gd, ed.races);
      weapon.races = ed.races.flags;
      break;
    case MENU_PROPERTIES:
      editWeaponPropertiesForm(gd, ed.properties);
      weapon.properties = ed.properties.flags;
      break;
    case MENU_EQUIP:
      editEquipChartForm(gd, ed.equip);
      weapon.equipChart = ed.equip.chartNumber;
      break;
    case MENU_VISUALS:
      editWeaponVisualsForm(gd, ed.visuals);
      // Entries run from 1 to 256 and the record keeps bytes, so entry 256 goes back as 255.
      weapon.palette = valueOfEntry(ed.visuals.paletteEntry);
      weapon.sprite = valueOfEntry(ed.visuals.spriteEntry);
      weapon.swing = valueOfEntry(ed.visuals.swingEntry);
      weapon.slash = valueOfEntry(ed.visuals.slashEntry);
      break;
    case MENU_CASTS:
      editWeaponCastsForm(gd, ed.casts);
      weapon.castSpell = ed.casts.castSpell;
      weapon.visualSpell = ed.casts.visualSpell;
      weapon.castPower = ed.casts.castPower;
      break;
    default:
      break;
  }
}

// Has to name every menu the editor initialised, including both menus of the stat bonus form. A
// form added to WeaponsEditor needs its menu added here.
void freeWeaponsEditor(const GameData& gd, WeaponsEditor& ed) {
  for (ListMenu* menu :
       {&ed.weaponList, &ed.menu, &ed.info.lineMenu, &ed.elements.flagMenu,
        &ed.statBonuses.statMenu, &ed.statBonuses.selectorMenu, &ed.races.flagMenu,
        &ed.properties.flagMenu, &ed.equip.flagMenu, &ed.visuals.lineMenu, &ed.casts.lineMenu}) {
    freeListMenu(gd, *menu);
  }
}

}  // namespace

void editWeapons(GameData& gd) {
  WeaponsEditor ed;
  initWeaponsEditor(gd, ed);
  clearWindow();
  for (;;) {
    // Every key on the list redraws every form from the weapon under the
    // pointer.
    const uint8_t result = runRecordList(gd, ed.weaponList, [&](uint32_t n) {
      loadWeaponForms(gd, ed, n);
      drawWeaponForms(gd, ed);
    });
    if (result != 0) break;

    const uint32_t n = ed.weaponList.selected;
    if (!isWeaponNumber(n)) continue;
    // A set mark turns Enter into an exchange, so the form menu does not open on this pass.
    if (ed.weaponList.mark != 0) {
      const uint32_t marked = takeListMark(ed.weaponList);
      // Enter on the marked weapon itself just drops the mark, which takeListMark has already
      // cleared.
      if (marked != n && isWeaponNumber(marked)) {
        swapWeapons(gd, marked, n);
        // The list keeps its own copies of the names, so its items must be exchanged along with
        // the records or the rows would name the wrong weapons.
        listSwap(ed.weaponList.items, marked, n);
      }
      continue;
    }
    runListMenu(gd, ed.menu);
    if (ed.menu.result != 0) continue;
    // One form runs per visit to the menu; control then returns to the list, which reloads every
    // form from the weapon just stored.
    runWeaponForm(gd, ed, ed.menu.selected, n);
  }
  freeWeaponsEditor(gd, ed);
}
