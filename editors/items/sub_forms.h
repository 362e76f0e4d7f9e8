// The small forms that the item editors place on their screens: the
// element/status grid, the equip chart, the stat bonuses and the race flags,
// and the pieces that the item editors' forms share.
//
// Every form is initialised once at a text cell, loaded from the record
// under the editor's pointer before each draw, drawn, and run when the user
// picks it. A run changes only the form, with one exception: the flags of the
// element grids and equip charts live in the shared tables (gd.elementGrids,
// gd.equipCharts), and the two index forms toggle them there at once. The
// editor copies the form's values into its record after every run, whichever
// key ended it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "editors/forms.h"
#include "rom/items.h"
#include "ui/list_menu.h"

struct GameData;

constexpr uint32_t RACE_FLAG_COUNT = 8;
constexpr uint32_t STAT_BONUS_PAIR_COUNT = 8;

// The flags of element grid `gridNumber` of gd.elementGrids. The form offers
// the numbers lowestGrid to highestGrid only: by default every grid that the
// load reads and the save writes (1 to 123); an editor whose record holds
// fewer bits lowers highestGrid to what its field can store.
struct ElementGridForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu flagMenu;  // the 24 element/status labels, 3 columns, at (x, y + 3)
  uint8_t gridNumber = 0;
  uint8_t lowestGrid = 1;
  uint8_t highestGrid = ELEMENT_GRID_COUNT;
};

// The flags of equip chart row chartNumber + 1 of gd.equipCharts.
struct EquipChartForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu flagMenu;        // the 16 job names, 2 columns, at (x, y + 3)
  uint8_t chartNumber = 0;  // 0 to 31
};

// A record's stat bonus: the flagged stats get the bonus of the selected
// pair, the others its penalty.
struct StatBonusForm {
  uint8_t x = 0;
  uint8_t y = 0;
  std::array<uint8_t, STAT_COUNT + 1> statFlags{};  // 1 to 5, 0 or 255; 0 unused
  ListMenu statMenu;                                // the five stat names at (x, y)
  uint8_t selector = 0;                             // 0 to 7
  ListMenu selectorMenu;                            // the eight pairs, a spinner at (x, y + 7)
};

// Eight named flags in one column: the races of a record, or (with other
// labels) a weapon's properties.
struct RaceFlagsForm {
  uint8_t x = 0;
  uint8_t y = 0;
  std::array<uint8_t, RACE_FLAG_COUNT + 1> flags{};  // 1 to 8, 0 or 255; 0 unused
  ListMenu flagMenu;                                 // at (x, y)
};

void initElementGridForm(const GameData& gd, ElementGridForm& form, uint8_t x, uint8_t y);
void drawElementGridForm(const GameData& gd, ElementGridForm& form);
// Up and Down step the number within the offered range, Tab toggles flags of
// the grid shown, Enter keeps the number and Esc puts the old one back. A
// number outside the offered range stays as stored until Up or Down moves
// it to the nearest offered grid; until then Tab does nothing.
void editElementGridForm(GameData& gd, ElementGridForm& form);

void initEquipChartForm(const GameData& gd, EquipChartForm& form, uint8_t x, uint8_t y);
void drawEquipChartForm(const GameData& gd, EquipChartForm& form);
void editEquipChartForm(GameData& gd, EquipChartForm& form);

void initStatBonusForm(const GameData& gd, StatBonusForm& form, uint8_t x, uint8_t y);
void drawStatBonusForm(const GameData& gd, StatBonusForm& form);
// The pair first (Esc keeps it), then the stats until Esc.
void editStatBonusForm(const GameData& gd, StatBonusForm& form);
// The texts of a pair (ASCII); "" for a selector above 7.
std::string statBonusText(uint8_t selector);
std::string statPenaltyText(uint8_t selector);

void initRaceFlagsForm(const GameData& gd, RaceFlagsForm& form, uint8_t x, uint8_t y);
// The same form over labels 1 to 8 of another label list.
void initEightFlagForm(const GameData& gd, RaceFlagsForm& form, uint8_t x, uint8_t y,
                       const StringList& labels);
void drawRaceFlagsForm(const GameData& gd, RaceFlagsForm& form);
// Each Enter toggles the flag under the pointer; Esc ends.
void editRaceFlagsForm(const GameData& gd, RaceFlagsForm& form);

// Adds the five stat names (STR, AGI, VIT, WIS, WIL) as items of a menu.
void addStatNameItems(const GameData& gd, ListMenu& menu, ColourKind kind);

// ------------------------------------------- pieces of the item editors

// Entry v + 1 of a label list names value v, so the entry of 255 is 256.
uint32_t entryOfValue(uint8_t value);
uint8_t valueOfEntry(uint32_t entry);

// Starts a form of lines afresh at (x, y): every value cleared, its line
// menu at the same cell.
template <typename Form>
void initLineForm(const GameData& gd, Form& form, uint8_t x, uint8_t y) {
  form = Form{};
  form.x = x;
  form.y = y;
  initListMenu(gd, form.lineMenu, x, y);
}
// The lines every item information form shares: name, price and
// description, with their editors. The labels are 13 characters wide, so
// each editor opens over the value at column x + 13 of its line.
//
// The name field (9 wide): the result is padded with game spaces to 9, and
// Esc gives back the old name.
void editItemName(const GameData& gd, uint8_t x, uint8_t y, std::string& name);
// The price shown: priceText padded behind to 6 characters, in game text.
std::string itemPriceText(const GameData& gd, uint8_t price);
// The price chooser: entry e is price code 256 - e (entry 1 code 255, entry
// 256 code 0); only Enter changes the price.
void chooseItemPrice(const GameData& gd, int32_t x, int32_t y, uint8_t& price);
// The description shown: its itemDescriptions entry, or "N/A" when there is
// none, padded with game spaces to 19 characters.
std::string itemDescriptionText(const GameData& gd, uint8_t description);
// The description picker, offered only when the save stores a description
// for the item (`stored`) and the line does not show "N/A".
void chooseItemDescription(const GameData& gd, int32_t x, int32_t y, bool stored,
                           uint8_t& description);

// The one-line spell chooser of 191 items, item k being spell k - 1: spells
// 0 (none, an empty name) to 190.
void initSpellChooser(const GameData& gd, ListMenu& chooser);
// Runs a one-line chooser at (x, y) from item `start`: past the last item it
// starts on the last one, and 0 leaves it on the item it showed last.
// Returns the chosen item after Enter and nothing after Esc.
std::optional<uint32_t> runChooserFrom(const GameData& gd, ListMenu& chooser, int32_t x, int32_t y,
                                       uint32_t start);
// Runs a one-line chooser at (x, y) over value, item v + 1 standing for
// value v. A value past the chooser's items starts it on the last one; only
// Enter changes the value.
void runValueChooser(const GameData& gd, ListMenu& chooser, int32_t x, int32_t y, uint8_t& value);

// The record list of an editor at (0, 0): the names of records 1 to count
// of the table, in colour kind 15.
template <typename Table>
void initRecordList(const GameData& gd, ListMenu& list, const Table& table, uint32_t count,
                    uint32_t visibleItems, uint8_t markable) {
  initListMenu(gd, list, 0, 0);
  list.visibleItems = visibleItems;
  list.markable = markable;
  for (uint32_t n = 1; n <= count; ++n) addMenuItem(gd, list, table[n].name, COLOUR_WHITE);
}

// Steps a record list until Enter or Esc ends it, calling show(n) for the
// record n under the pointer before every key; returns the list's result.
template <typename Show>
uint8_t runRecordList(const GameData& gd, ListMenu& list, Show show) {
  do {
    show(list.selected);
  } while (stepListMenu(gd, list) != 255);
  return list.result;
}

// Whether the save stores a description for item id: the id lies in the
// description range of the feature values.
bool itemDescriptionStored(const GameData& gd, uint32_t id);

// A renamed item: its itemNames entry (id + 1) and its item n of the
// editor's record list take the name.
void storeItemName(GameData& gd, ListMenu& list, uint32_t n, uint32_t id, const std::string& name);

// The lines that every item's information form shares, from item n (item
// id `id`) into the form, and back: name, price and description, and
// whether the save stores a description for the item.
template <typename Form, typename Record>
void loadItemInfo(const GameData& gd, Form& form, const Record& item, uint32_t id) {
  form.name = item.name;
  form.price = item.price;
  form.description = item.description;
  form.descriptionStored = itemDescriptionStored(gd, id) ? 255 : 0;
}
// Storing also renames the item in itemNames and in the record list.
template <typename Form, typename Record>
void storeItemInfo(GameData& gd, ListMenu& list, uint32_t n, uint32_t id, const Form& form,
                   Record& item) {
  item.name = form.name;
  item.price = form.price;
  item.description = form.description;
  storeItemName(gd, list, n, id, item.name);
}

// The menu of an editor's forms at (78 - L, 0), L its longest text.
void initFormMenu(const GameData& gd, ListMenu& menu, std::initializer_list<const char*> texts);
// Takes the mark of a record list after Enter: the marked record (0 for
// none), and the mark cleared.
uint32_t takeListMark(ListMenu& list);

// After two items of one table were exchanged (item ids a and b, their
// descriptions as they now stand): exchanges their itemNames entries, and
// drops a description that the new place cannot keep, as a save and reload
// would give it.
void exchangeItemEntries(GameData& gd, uint32_t idA, uint8_t& descriptionA, uint32_t idB,
                         uint8_t& descriptionB);
