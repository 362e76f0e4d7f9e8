#include "editors/items/sub_forms.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"

namespace {

uint8_t invertedFlag(uint8_t flag) {
  return flag != 0 ? 0 : FLAG_SET;
}

ColourKind flagColour(uint8_t flag) {
  return flag != 0 ? COLOUR_YELLOW : COLOUR_BLACK;
}

// The flags of grid `number`, or none for a number outside the table.
template <typename Data>
auto* elementFlagsOf(Data& gd, uint32_t number) {
  // Data may be const or not, and the pointer follows it: drawing gets read-only flags and editing
  // gets writable ones. Numbers are also rows here, from 1 up.
  return number >= 1 && number <= ELEMENT_GRID_COUNT ? &gd.elementGrids[number].flags : nullptr;
}

// Chart number c is row c + 1.
template <typename Data>
auto* equipFlagsOf(Data& gd, uint32_t number) {
  // Chart 0 is a real chart, in row 1, and the last number, EQUIP_CHART_COUNT - 1, is in row
  // EQUIP_CHART_COUNT.
  return number < EQUIP_CHART_COUNT ? &gd.equipCharts[number + 1].jobFlags : nullptr;
}

// Draws an index form: a one-line box as wide as the flag menu under it,
// holding "Index: " and the number right-aligned in `digits` characters, and
// the flag menu with item k yellow when flag k is set (every item black when
// the number shows no flags).
template <size_t N>
void drawIndexForm(const GameData& gd, uint8_t x, uint8_t y, ListMenu& flagMenu, uint8_t number,
                   size_t digits, const std::array<uint8_t, N>* flags) {
  drawFrame(gd, x, y, measureMenuWidth(gd, flagMenu), 1);
  const std::string text = "Index: " + padText(std::to_string(number), digits, 255, " ");
  drawText(gd, toGameText(gd, text), x + 1, y + 1, COLOUR_WHITE);
  for (uint32_t k = 1; k < N; ++k) {
    setMenuItem(gd, flagMenu, k, "", flagColour(flags != nullptr ? (*flags)[k] : 0));
  }
  drawListMenu(gd, flagMenu);
}

// Runs an index form: Up and Down step the number within [lowest, highest],
// Tab runs the flag menu again and again (each Enter inverts, in the shared
// table, the flag of the item under its pointer), Enter ends keeping the
// number and Esc ends with the number the form started with. A stored
// number outside the range is shown and kept as it is: Up or Down moves it
// to the nearest end of the range, and until then Tab does nothing, since
// such a number names no flags that the form offers. flagsOf gives the
// flags of the number shown.
template <typename Draw, typename FlagsOf>
void runIndexForm(const GameData& gd, uint8_t x, uint8_t y, uint8_t& number, uint8_t lowest,
                  uint8_t highest, ListMenu& flagMenu, Draw draw, FlagsOf flagsOf) {
  const uint8_t remembered = number;
  highest = std::max(lowest, highest);
  for (;;) {
    draw();
    drawGlyph(gd, GLYPH_POINTER, x, y + 1, COLOUR_WHITE);
    const bool offered = number >= lowest && number <= highest;
    switch (readKey()) {
      // A step from outside the range lands on its nearest end; at the
      // ends it changes nothing.
      case KEY_UP:
        if (offered && number < highest)
          ++number;
        else
          number = std::clamp(number, lowest, highest);
        break;
      case KEY_DOWN:
        if (offered && number > lowest)
          --number;
        else
          number = std::clamp(number, lowest, highest);
        break;
      case KEY_TAB:
        if (!offered) break;
        for (;;) {
          runListMenu(gd, flagMenu);
          if (flagMenu.result != 0) break;
          auto* flags = flagsOf();
          const uint32_t k = flagMenu.selected;
          if (flags != nullptr && k >= 1 && k < flags->size())
            (*flags)[k] = invertedFlag((*flags)[k]);
          draw();
        }
        break;
      case KEY_ENTER:
        return;
      case KEY_ESC:
        number = remembered;
        return;
      default:
        break;
    }
  }
}

// Runs a menu of flags until Esc; each Enter inverts the flag of the item
// under the pointer and redraws.
template <size_t N, typename Draw>
void runFlagMenu(const GameData& gd, ListMenu& menu, std::array<uint8_t, N>& flags, Draw draw) {
  for (;;) {
    runListMenu(gd, menu);
    if (menu.result != 0) return;
    // Guards the array: slot 0 is unused and N - 1 is the last flag.
    if (menu.selected >= 1 && menu.selected < N) {
      flags[menu.selected] = invertedFlag(flags[menu.selected]);
    }
    draw();
  }
}

}  // namespace

// ------------------------------------------------------------ element grid

void initElementGridForm(const GameData& gd, ElementGridForm& form, uint8_t x, uint8_t y) {
  form.x = x;
  form.y = y;
  // Grid 0 is outside the table, so the form draws every item black until a number is loaded.
  form.gridNumber = 0;
  // A caller may narrow these two limits after this call; editElementGridForm reads them at each
  // run.
  form.lowestGrid = 1;
  form.highestGrid = ELEMENT_GRID_COUNT;
  // The index box fills rows y to y + 2, one text line and its frame, so the flags start right
  // below it.
  initListMenu(gd, form.flagMenu, x, y + 3);
  form.flagMenu.columns = 3;
  // Row by row, so that item k stands for flag k of the grid: the columns
  // hold the elements, the persistent and the temporary statuses.
  for (uint32_t row = 1; row <= 8; ++row) {
    for (uint32_t column = 0; column < 3; ++column) {
      // The labels are listed column by column but the items are added row by row: row 2 takes
      // labels 2, 10 and 18 as items 4, 5 and 6.
      addMenuItem(gd, form.flagMenu, listGet(gd.elementStatusLabels, 8 * column + row),
                  COLOUR_BLACK);
    }
  }
}

void drawElementGridForm(const GameData& gd, ElementGridForm& form) {
  drawIndexForm(gd, form.x, form.y, form.flagMenu, form.gridNumber, 3,
                elementFlagsOf(gd, form.gridNumber));
}

void editElementGridForm(GameData& gd, ElementGridForm& form) {
  // Only grids that the load reads and the save writes are offered.
  const uint8_t lowest = std::max<uint8_t>(form.lowestGrid, 1);
  // Narrower limits are respected; only limits wider than the table are pulled in.
  const uint8_t highest = std::min<uint8_t>(form.highestGrid, ELEMENT_GRID_COUNT);
  // Both lambdas read form.gridNumber afresh, and runIndexForm steps that same variable by
  // reference, so the picture and the flags follow each key.
  runIndexForm(
      gd, form.x, form.y, form.gridNumber, lowest, highest, form.flagMenu,
      [&] { drawElementGridForm(gd, form); }, [&] { return elementFlagsOf(gd, form.gridNumber); });
}

// ------------------------------------------------------------- equip chart

void initEquipChartForm(const GameData& gd, EquipChartForm& form, uint8_t x, uint8_t y) {
  form.x = x;
  form.y = y;
  // Unlike grid 0, this is a valid number, so the first chart's flags are shown from the start.
  form.chartNumber = 0;
  initListMenu(gd, form.flagMenu, x, y + 3);
  form.flagMenu.columns = 2;
  for (uint32_t job = 1; job <= JOB_FLAG_COUNT; ++job) {
    addMenuItem(gd, form.flagMenu, gd.jobTable[job].name, COLOUR_BLACK);
  }
}

void drawEquipChartForm(const GameData& gd, EquipChartForm& form) {
  drawIndexForm(gd, form.x, form.y, form.flagMenu, form.chartNumber, 2,
                equipFlagsOf(gd, form.chartNumber));
}

void editEquipChartForm(GameData& gd, EquipChartForm& form) {
  // Charts count from 0, so the highest number is one below the count.
  runIndexForm(
      gd, form.x, form.y, form.chartNumber, 0, EQUIP_CHART_COUNT - 1, form.flagMenu,
      [&] { drawEquipChartForm(gd, form); }, [&] { return equipFlagsOf(gd, form.chartNumber); });
}

// -------------------------------------------------------------- stat bonus

namespace {

struct StatBonusPair {
  const char* bonus;
  const char* penalty;
};

// Indexed by the selector, and every text is three characters to fill the frame in
// drawStatBonusForm. Selector 5, for instance, gives " 10" to a flagged stat and "-10" to the
// others.
constexpr StatBonusPair STAT_BONUS_PAIRS[STAT_BONUS_PAIR_COUNT] = {
    {"  3", "  0"}, {"  5", "  0"}, {" 10", "  0"}, {" 15", "  0"},
    {"  5", "- 5"}, {" 10", "-10"}, {" 15", "-15"}, {"  5", "-10"},
};

}  // namespace

// A selector past the table gives an empty text, here and for the penalty, instead of reading
// beyond the array.
std::string statBonusText(uint8_t selector) {
  return selector < STAT_BONUS_PAIR_COUNT ? STAT_BONUS_PAIRS[selector].bonus : "";
}

std::string statPenaltyText(uint8_t selector) {
  return selector < STAT_BONUS_PAIR_COUNT ? STAT_BONUS_PAIRS[selector].penalty : "";
}

void initStatBonusForm(const GameData& gd, StatBonusForm& form, uint8_t x, uint8_t y) {
  form.x = x;
  form.y = y;
  form.statFlags.fill(0);
  form.selector = 0;
  initListMenu(gd, form.statMenu, x, y);
  addStatNameItems(gd, form.statMenu, COLOUR_WHITE);
  initListMenu(gd, form.selectorMenu, x, y + 7);
  form.selectorMenu.visibleItems = 1;
  // Selector s becomes item s + 1, which editStatBonusForm reverses.
  for (uint8_t s = 0; s < STAT_BONUS_PAIR_COUNT; ++s) {
    // Every bonus text begins with a space, which is dropped to shorten the line: selector 5 reads
    // "10 / -10".
    const std::string pair = statBonusText(s).substr(1) + " / " + statPenaltyText(s);
    addMenuItem(gd, form.selectorMenu, toGameText(gd, pair), COLOUR_WHITE);
  }
}

void drawStatBonusForm(const GameData& gd, StatBonusForm& form) {
  drawFrame(gd, form.x + 5, form.y, 3, STAT_COUNT);
  for (uint8_t i = 1; i <= STAT_COUNT; ++i) {
    // One selector serves all the stats; the flag decides only which half of the pair a stat gets.
    const bool bonus = form.statFlags[i] != 0;
    drawText(gd,
             toGameText(gd, bonus ? statBonusText(form.selector) : statPenaltyText(form.selector)),
             form.x + 6, form.y + i, bonus ? COLOUR_GREEN : COLOUR_LIGHT_RED);
  }
  // A selector past the table puts the chooser on the last pair without changing form.selector.
  selectMenuItem(gd, form.selectorMenu,
                 std::min<uint32_t>(form.selector, STAT_BONUS_PAIR_COUNT - 1) + 1);
  drawListMenu(gd, form.selectorMenu);
  drawListMenu(gd, form.statMenu);
}

// Runs in two steps, first the pair and then the stats that receive the bonus. Esc in the first
// step keeps the selector and still goes on to the second.
void editStatBonusForm(const GameData& gd, StatBonusForm& form) {
  selectMenuItem(gd, form.selectorMenu,
                 std::min<uint32_t>(form.selector, STAT_BONUS_PAIR_COUNT - 1) + 1);
  runListMenu(gd, form.selectorMenu);
  if (form.selectorMenu.result == 0) {
    form.selector = static_cast<uint8_t>(form.selectorMenu.selected - 1);
  }
  // Shows the new amounts before the flag menu starts, as that menu redraws them only after an
  // Enter.
  drawStatBonusForm(gd, form);
  runFlagMenu(gd, form.statMenu, form.statFlags, [&] { drawStatBonusForm(gd, form); });
}

// --------------------------------------------------------------- race flags

void initEightFlagForm(const GameData& gd, RaceFlagsForm& form, uint8_t x, uint8_t y,
                       const StringList& labels) {
  // The labels are a parameter so that the same form can show another set of eight flags.
  form.x = x;
  form.y = y;
  form.flags.fill(0);
  initListMenu(gd, form.flagMenu, x, y);
  for (uint32_t i = 1; i <= RACE_FLAG_COUNT; ++i) {
    addMenuItem(gd, form.flagMenu, listGet(labels, i), COLOUR_BLACK);
  }
}

void initRaceFlagsForm(const GameData& gd, RaceFlagsForm& form, uint8_t x, uint8_t y) {
  initEightFlagForm(gd, form, x, y, gd.raceLabels);
}

void drawRaceFlagsForm(const GameData& gd, RaceFlagsForm& form) {
  for (uint32_t i = 1; i <= RACE_FLAG_COUNT; ++i) {
    // The colours are set again from the flags before each drawing, so changing form.flags is
    // enough to update the picture.
    setMenuItem(gd, form.flagMenu, i, "", flagColour(form.flags[i]));
  }
  drawListMenu(gd, form.flagMenu);
}

void editRaceFlagsForm(const GameData& gd, RaceFlagsForm& form) {
  runFlagMenu(gd, form.flagMenu, form.flags, [&] { drawRaceFlagsForm(gd, form); });
}

// ------------------------------------------------------------------ helpers

void addStatNameItems(const GameData& gd, ListMenu& menu, ColourKind kind) {
  // Item i is stat i, matching the index of statFlags in the stat bonus form.
  for (uint8_t i = 1; i <= STAT_COUNT; ++i) {
    addMenuItem(gd, menu, toGameText(gd, statName(i)), kind);
  }
}

bool itemDescriptionStored(const GameData& gd, uint32_t id) {
  // The start belongs to the range and the end does not: for a range of 10 to 20, id 10 passes and
  // id 20 fails.
  return id >= gd.featureValues.descriptionStart && id < gd.featureValues.descriptionEnd;
}

// ------------------------------------------- pieces of the item editors

namespace {

constexpr size_t PRICE_WIDTH = 6;
constexpr size_t DESCRIPTION_WIDTH = 19;

// The price chooser's entries: entry e is the price of code 256 - e.
StringList priceEntries(const GameData& gd) {
  // Entry 1 is therefore code 255 and entry 256 is code 0, so the cast always gets a value that
  // fits a byte.
  StringList entries;
  for (uint32_t e = 1; e <= BYTE_VALUES; ++e) {
    listAppend(entries, toGameText(gd, priceText(static_cast<uint8_t>(BYTE_VALUES - e))));
  }
  return entries;
}

// Whether the description is an entry of itemDescriptions (255, none, is
// never one).
bool isDescriptionEntry(const GameData& gd, uint8_t description) {
  // With 40 descriptions, values 0 to 39 pass and 40 does not.
  return uint32_t{description} + 1 <= listCount(gd.itemDescriptions);
}

}  // namespace

uint32_t entryOfValue(uint8_t value) {
  // Widened before adding, so 255 becomes 256 and not 0.
  return uint32_t{value} + 1;
}

uint8_t valueOfEntry(uint32_t entry) {
  // Takes entries 1 to 256. An entry of 0 would become 255, so the "nothing chosen" result of
  // chooseListEntry must not be passed in.
  return static_cast<uint8_t>(entry - 1);
}

void editItemName(const GameData& gd, uint8_t x, uint8_t y, std::string& name) {
  name = enterName(gd, x, y, name, ITEM_NAME_WIDTH);
}

std::string itemPriceText(const GameData& gd, uint8_t price) {
  return toGameText(gd, padText(priceText(price), PRICE_WIDTH, 0, " "));
}

void chooseItemPrice(const GameData& gd, int32_t x, int32_t y, uint8_t& price) {
  const uint32_t entry =
      pickListEntry(gd, x, y, priceEntries(gd), BYTE_VALUES - price, BYTE_VALUES);
  // The same subtraction both ways: price 255 is entry 1, and Esc returns the starting entry,
  // which gives the old price back.
  price = static_cast<uint8_t>(BYTE_VALUES - entry);
}

std::string itemDescriptionText(const GameData& gd, uint8_t description) {
  const std::string text = isDescriptionEntry(gd, description)
                               ? listGet(gd.itemDescriptions, description + 1)
                               : toGameText(gd, "N/A");
  return padWithGameSpaces(gd, text, DESCRIPTION_WIDTH);
}

void chooseItemDescription(const GameData& gd, int32_t x, int32_t y, bool stored,
                           uint8_t& description) {
  // An item without a stored description, or whose value is not an entry, is left alone, so "none"
  // cannot be replaced by a text here.
  if (!stored || !isDescriptionEntry(gd, description)) return;
  // Offering at most NO_DESCRIPTION entries, 255, makes 254 the highest value that can be chosen
  // and keeps the "none" value out of the picker.
  const uint32_t entry =
      pickListEntry(gd, x, y, gd.itemDescriptions, entryOfValue(description), NO_DESCRIPTION);
  description = valueOfEntry(entry);
}

void initSpellChooser(const GameData& gd, ListMenu& chooser) {
  initListMenu(gd, chooser, 0, 0);
  chooser.visibleItems = 1;
  // Item k shows spell k - 1, the same value-plus-one rule that runValueChooser applies.
  for (uint32_t k = 1; k <= SPELL_COUNT; ++k) {
    addMenuItem(gd, chooser, spellName(gd, k - 1), COLOUR_WHITE);
  }
}

std::optional<uint32_t> runChooserFrom(const GameData& gd, ListMenu& chooser, int32_t x, int32_t y,
                                       uint32_t start) {
  // The menu is placed at each run, so one chooser built beforehand can serve several lines or
  // forms.
  chooser.x = x;
  chooser.y = y;
  selectMenuItem(gd, chooser, start);
  runListMenu(gd, chooser);
  if (chooser.result != 0) return std::nullopt;
  return chooser.selected;
}

void runValueChooser(const GameData& gd, ListMenu& chooser, int32_t x, int32_t y, uint8_t& value) {
  // An empty result, after Esc, leaves the value as it was.
  if (auto entry = runChooserFrom(gd, chooser, x, y, entryOfValue(value))) {
    value = valueOfEntry(*entry);
  }
}

void initFormMenu(const GameData& gd, ListMenu& menu, std::initializer_list<const char*> texts) {
  size_t longest = 0;
  // The length is measured on the converted text, which is what gets drawn.
  for (const char* text : texts) longest = std::max(longest, toGameText(gd, text).size());
  // The column depends on the longest text, so the menu keeps to the right side: a longest text of
  // 11 puts it at column 67.
  initListMenu(gd, menu, 78 - static_cast<int32_t>(longest), 0);
  for (const char* text : texts) addMenuItem(gd, menu, toGameText(gd, text), COLOUR_WHITE);
}

// Two numbers for one item: id counts from 0 across all items and gives entry id + 1 of itemNames,
// while n is its entry in the editor's own list.
void storeItemName(GameData& gd, ListMenu& list, uint32_t n, uint32_t id, const std::string& name) {
  listSet(gd.itemNames, id + 1, name);
  listSet(list.items, n, name);
}

uint32_t takeListMark(ListMenu& list) {
  const uint32_t marked = list.mark;
  // Reading the mark uses it up, so one mark leads to one exchange at most.
  list.mark = 0;
  return marked;
}

// Exchanges the names only; the descriptions passed in must be those of the records now standing
// at idA and idB.
void exchangeItemEntries(GameData& gd, uint32_t idA, uint8_t& descriptionA, uint32_t idB,
                         uint8_t& descriptionB) {
  listSwap(gd.itemNames, idA + 1, idB + 1);
  // Whether a description is stored depends on the id, not on the item moved there, so a record
  // that lands on an id without one has its description set to none.
  if (!itemDescriptionStored(gd, idA)) descriptionA = NO_DESCRIPTION;
  if (!itemDescriptionStored(gd, idB)) descriptionB = NO_DESCRIPTION;
}
