/*
 * Lets the user pick an encounter area, give it another group number and change the formations in
 * that group's slots. setEncounterFormTarget derives the group offset and formation bank from the
 * area, and the fill functions and pickers depend on those two, so it must run whenever the area
 * changes. Numbers pass through two tables: encounterAreaGroups gives the area's number, groupOf
 * turns it into an index of encounterGroups, and each slot byte there is a formation within the
 * bank. Edits are written straight into these tables, and the monsters' marks are recomputed once,
 * on leaving.
 */
#include "editors/battle/encounters_editor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "editors/battle/battle_forms.h"
#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/text_fields.h"

namespace {

constexpr uint8_t LIST_ROWS = 10;
constexpr uint8_t FORM_ROW = 12;
constexpr uint8_t SLOT_ROWS_BELOW = 3;
constexpr uint8_t FIELD_COLUMN = 11;
constexpr int32_t PICKER_COLUMN = 3;
constexpr size_t SECTION_WIDTH = 78;
// The 64 overworld, 16 underground and 4 moon sections; map m is area 84 + m.
constexpr uint32_t SECTION_AREAS = 84;
constexpr uint32_t OVERWORLD_SECTIONS = 64;
constexpr uint32_t UNDERGROUND_SECTIONS = 16;
// Number v means group v + 1 for a section but group v + 17 for a map. The maxima below thus reach
// groups 16 and 96.
constexpr uint32_t MAP_GROUP_OFFSET = 16;
constexpr uint32_t SECTION_GROUP_MAX = 15;
constexpr uint32_t MAP_GROUP_MAX = 79;
constexpr uint32_t BANK_FORMATIONS = 256;
// Area 341 is map 257; from there on maps draw on the second bank of formations.
constexpr uint32_t FIRST_UPPER_MAP_AREA = 341;

// Each kind of section counts from 1: area 70 is underground section 6, area 82 is moon section 2.
std::string areaText(uint32_t area) {
  if (area <= OVERWORLD_SECTIONS) return "Overworld section " + std::to_string(area) + "/64";
  if (area <= OVERWORLD_SECTIONS + UNDERGROUND_SECTIONS) {
    return "Underground section " + std::to_string(area - OVERWORLD_SECTIONS) + "/16";
  }
  return "Moon section " + std::to_string(area - OVERWORLD_SECTIONS - UNDERGROUND_SECTIONS) + "/4";
}

bool isMapArea(const EncounterForm& form) {
  return form.groupOffset != 0;
}

// The group of encounterGroups that number v names for the form's area, or
// 0 when there is none.
uint32_t groupOf(const EncounterForm& form, uint32_t v) {
  // The sum is made in 32 bits, so a byte of 255 does not wrap round to a low group.
  const uint32_t group = v + 1 + form.groupOffset;
  return group <= ENCOUNTER_GROUP_COUNT ? group : 0;
}

std::string rightAligned(const GameData& gd, uint32_t n, size_t width) {
  return toGameText(gd, padText(std::to_string(n), width, 255, " "));
}

// The old lines are erased while the list still holds them, because the refill may leave it empty
// and then nothing is drawn over them.
void showSlots(const GameData& gd, EncounterForm& form, uint32_t v) {
  eraseListMenu(gd, form.slotList);
  fillEncounterSlots(gd, form, v);
  if (listCount(form.slotList.items) > 0) drawListMenu(gd, form.slotList);
}

// Offers only the 256 formations of the area's bank, since the slot byte holds an offset into it.
// In the upper bank byte 0 is formation 257.
void pickSlotFormation(GameData& gd, EncounterForm& form, uint8_t& slot, uint32_t k) {
  StringList formations;
  for (uint32_t p = 1; p <= BANK_FORMATIONS; ++p) {
    listAppend(formations, formationLine(gd, static_cast<int>(form.formationBank + p), " -- "));
  }
  const std::optional<uint32_t> chosen =
      chooseEntry(gd, form.column + PICKER_COLUMN, form.slotList.y + static_cast<int32_t>(k) - 1,
                  formations, slot + 1u);
  if (chosen) slot = static_cast<uint8_t>(*chosen - 1);
}

}  // namespace

void initEncounterForm(const GameData& gd, EncounterForm& form, uint8_t column, uint8_t row) {
  form.column = column;
  form.row = row;
  form.slotOdds = ENCOUNTER_SLOT_ODDS;
  initListMenu(gd, form.headerList, column, row);
  initListMenu(gd, form.slotList, column, row + SLOT_ROWS_BELOW);
}

// Area 65 gets offset 0 and bank 256, area 85 offset 16 and bank 0, area 341 offset 16 and bank
// 256.
void setEncounterFormTarget(EncounterForm& form, uint32_t area) {
  form.areaPosition = std::clamp<uint32_t>(area, 1, ENCOUNTER_AREA_COUNT);
  form.groupOffset = form.areaPosition > SECTION_AREAS ? MAP_GROUP_OFFSET : 0;
  const bool lowerSection = form.areaPosition <= OVERWORLD_SECTIONS;
  const bool lowerMap =
      form.areaPosition > SECTION_AREAS && form.areaPosition < FIRST_UPPER_MAP_AREA;
  form.formationBank = lowerSection || lowerMap ? 0 : BANK_FORMATIONS;
}

void fillEncounterSlots(const GameData& gd, EncounterForm& form, uint32_t v) {
  freeListMenu(gd, form.slotList);
  const uint32_t group = groupOf(form, v);
  if (group == 0) return;
  for (uint32_t k = 1; k <= ENCOUNTER_GROUP_SLOTS; ++k) {
    const int f = static_cast<int>(gd.encounterGroups[group][k] + 1 + form.formationBank);
    const uint32_t odds = form.slotOdds[k];
    const std::string text = toGameText(gd, std::to_string(k) + ": ") +
                             formationLine(gd, f, " -- ") + rightAligned(gd, odds, 2) +
                             toGameText(gd, "/256 ") + rightAligned(gd, odds * 100 / 256, 2) +
                             toGameText(gd, "%");
    addMenuItem(gd, form.slotList, text, COLOUR_WHITE);
  }
}

void fillEncounterForm(const GameData& gd, EncounterForm& form) {
  const uint8_t v = gd.encounterAreaGroups[form.areaPosition];
  setMenuItem(gd, form.headerList, 1, toGameText(gd, "Encounter: ") + rightAligned(gd, v, 2),
              COLOUR_WHITE);
  drawListMenu(gd, form.headerList);
  showSlots(gd, form, v);
}

// Works in two stages, the group number and then the slots. Esc in the number field keeps the old
// number but still goes on to the slots; Esc there ends the edit.
void editEncounter(GameData& gd, EncounterForm& form) {
  uint8_t& v = gd.encounterAreaGroups[form.areaPosition];
  NumberField field;
  initNumberField(gd, field, form.column + FIELD_COLUMN, form.row);
  field.max = isMapArea(form) ? MAP_GROUP_MAX : SECTION_GROUP_MAX;
  // A byte past the range opens the field at its end, and only Enter
  // replaces it.
  field.initial = std::min<uint32_t>(v, field.max);
  field.value = field.initial;
  // The slots follow the number typed; they hide while it is 0.
  while (stepNumberField(gd, field) == 0) {
    if (field.value == 0) {
      eraseListMenu(gd, form.slotList);
    } else {
      showSlots(gd, form, field.value);
    }
  }
  eraseNumberField(gd, field);
  if (field.result == 0) v = static_cast<uint8_t>(field.value);
  // Redraws from the table, which brings back the stored group's slots after a number was typed
  // and dropped, or after 0 hid them.
  fillEncounterForm(gd, form);

  const uint32_t group = groupOf(form, v);
  // A stored byte that names no group has no slots to edit.
  if (group == 0) return;
  for (;;) {
    runListMenu(gd, form.slotList);
    if (form.slotList.result != 0) return;
    const uint32_t k = std::clamp<uint32_t>(form.slotList.selected, 1, ENCOUNTER_GROUP_SLOTS);
    // The group is shared, so the change shows in every area whose number leads to it.
    pickSlotFormation(gd, form, gd.encounterGroups[group][k], k);
    fillEncounterForm(gd, form);
  }
}

void editEncounters(GameData& gd) {
  ListMenu list;
  initListMenu(gd, list, 0, 0);
  list.visibleItems = LIST_ROWS;
  // The order of the items matters: an item's position is passed on as the area number, so the 84
  // sections must come first and the maps follow in order.
  for (uint32_t area = 1; area <= SECTION_AREAS; ++area) {
    addMenuItem(gd, list, toGameText(gd, padText(areaText(area), SECTION_WIDTH, 0, " ")),
                COLOUR_WHITE);
  }
  for (uint32_t m = 1; m <= MAP_COUNT; ++m) {
    addMenuItem(gd, list, listGet(gd.mapLabels, m), COLOUR_WHITE);
  }
  EncounterForm form;
  initEncounterForm(gd, form, 0, FORM_ROW);
  clearWindow();
  for (;;) {
    setEncounterFormTarget(form, list.selected);
    fillEncounterForm(gd, form);
    if (stepListMenu(gd, list) == 0) continue;
    if (list.result != 0) break;
    editEncounter(gd, form);
  }
  markEncounterMonsters(gd);
  for (ListMenu* menu : {&list, &form.headerList, &form.slotList}) freeListMenu(gd, *menu);
}
