/*
 * Lists the battle formations by label and, beside them, shows a form of nineteen rows for
 * whichever one the pointer is on. editFormations steps the list key by key and refills the form
 * before each step; choosing a formation enters editFormation, which runs its own loop over the
 * rows and picks a helper or a number field by row number. Edits land directly in the record in
 * gd.formationTable, so there is no copy to commit or cancel. The three slot rows, the Row values
 * and FLAG_ROWS together cover rows 1 to 19, each row once.
 */
#include "editors/battle/formations_editor.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "editors/battle/battle_forms.h"
#include "editors/forms.h"
#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/items.h"
#include "ui/draw.h"

namespace {

constexpr uint8_t LIST_ROWS = 58;
constexpr uint8_t FORM_COLUMN = 15;
constexpr uint8_t VALUE_COLUMN = 16;  // widgets over a row's value
constexpr uint8_t COUNT_COLUMN = 25;
constexpr uint8_t EGG_COLUMN = 27;
constexpr uint8_t COUNT_MAX = 3;
constexpr size_t MUSIC_WIDTH = 24;
// The picker holds the monsters at entries 1 to MONSTER_COUNT, so the "--none--" line appended
// after them gets this number.
constexpr uint32_t NONE_ENTRY = MONSTER_COUNT + 1;

// Form rows counted from 1. Rows 1 to 3 are the monster slots and are recognised by range; the
// numbers skipped here belong to FLAG_ROWS.
enum Row : uint32_t {
  ROW_ARRANGEMENT = 4,
  ROW_MUSIC,
  ROW_MYSTERY_BYTE = 14,
  ROW_MYSTERY_AMOUNT,
  ROW_REWARDS = 19,
};

// A name's position is the value kept in battleMusic, so reordering the names would change what
// existing records mean.
constexpr std::array<const char*, 5> MUSIC_NAMES = {
    "Regular", "Boss", "Fiend", "No change / no fanfare", "No change / play fanfare"};

// Ties a yes/no row to its byte in the record through a member pointer, so drawing and toggling
// share one path and a new flag needs only a table line and a free row.
struct FlagRow {
  uint32_t row;
  const char* label;
  uint8_t FormationRecord::*flag;
};

// Each label is 16 characters wide, which puts the yes/no text at VALUE_COLUMN.
constexpr FlagRow FLAG_ROWS[] = {
    {6, "Floating:       ", &FormationRecord::floating},
    {7, "Prevent Flee:   ", &FormationRecord::preventFlee},
    {8, "Boss Death:     ", &FormationRecord::bossDeath},
    {9, "Prevent Losing: ", &FormationRecord::preventLosing},
    {10, "Versus Player:  ", &FormationRecord::versusPlayer},
    {11, "Auto Battle:    ", &FormationRecord::autoBattle},
    {12, "Back Attack:    ", &FormationRecord::backAttack},
    {13, "Transparent:    ", &FormationRecord::transparent},
    {16, "Mystery Flag 1: ", &FormationRecord::mysteryFlag1},
    {17, "Mystery Flag 2: ", &FormationRecord::mysteryFlag2},
    {18, "Mystery Flag 3: ", &FormationRecord::mysteryFlag3},
    {ROW_REWARDS, "Gives rewards:  ", &FormationRecord::givesRewards},
};

// Null means the row is not a flag; editFormation relies on that to ignore such a row.
const FlagRow* flagRow(uint32_t row) {
  for (const FlagRow& flag : FLAG_ROWS) {
    if (flag.row == row) return &flag;
  }
  return nullptr;
}

bool isFormationNumber(uint32_t f) {
  return f >= 1 && f <= FORMATION_COUNT;
}

// The widths must agree with the columns the widgets open at: 16 characters of label, then 9 for
// name and space, put the count at COUNT_COLUMN (16 + 9 = 25), and the egg words start one space
// after the one-digit count, at EGG_COLUMN (27). The blanks for an empty slot and for "not in an
// egg" keep the row's length the same.
std::string slotRow(const GameData& gd, const FormationRecord& record, int slot) {
  const uint8_t type = record.monsterType[slot];
  std::string text = toGameText(gd, "Monster Type " + std::to_string(slot) + ": ");
  text += type >= MONSTER_COUNT ? toGameText(gd, std::string(9, ' '))
                                : monsterTypeName(gd, type) + toGameText(gd, " ");
  text += toGameText(gd, std::to_string(record.monsterCount[slot]));
  text += toGameText(gd, record.inEgg[slot] != 0 ? " in an egg" : std::string(10, ' '));
  return text;
}

// A stored value past the five names gives an empty text instead of reading beyond the array.
std::string musicName(uint8_t music) {
  return music < MUSIC_NAMES.size() ? MUSIC_NAMES[music] : "";
}

// How many formations other than f have a field of the value that only a
// list of the ROM can hold.
template <typename Test>
int countOthers(const GameData& gd, uint32_t f, Test test) {
  int count = 0;
  // Skipping f leaves the number of list places taken by the rest, which the callers compare with
  // the list's capacity.
  for (uint32_t g = 1; g <= FORMATION_COUNT; ++g) {
    if (g != f && test(gd.formationTable[g])) ++count;
  }
  return count;
}

// Type t stands at entry t + 1, because list entries count from 1; editSlot converts in both
// directions.
StringList monsterEntries(const GameData& gd) {
  StringList entries;
  for (int t = 0; t < MONSTER_COUNT; ++t) {
    listAppend(entries, monsterTypeName(gd, static_cast<uint8_t>(t)));
  }
  listAppend(entries, toGameText(gd, "--none--"));
  return entries;
}

StringList textEntries(const GameData& gd, std::initializer_list<const char*> texts) {
  StringList entries;
  for (const char* text : texts) listAppend(entries, toGameText(gd, text));
  return entries;
}

// The slot's chain: the monster, then (unless Esc left the picker) the
// count and the egg state.
void editSlot(GameData& gd, FormationForm& form, FormationRecord& record, int slot) {
  const int32_t y = form.row + slot - 1;
  const uint8_t type = record.monsterType[slot];
  // Type 0 opens the picker at entry 1 and type 5 at entry 6; any type from MONSTER_COUNT up opens
  // it at "--none--".
  const std::optional<uint32_t> monster =
      chooseEntry(gd, form.column + VALUE_COLUMN, y, monsterEntries(gd),
                  type >= MONSTER_COUNT ? NONE_ENTRY : type + 1u);
  if (!monster) return;
  record.monsterType[slot] =
      *monster == NONE_ENTRY ? EMPTY_MONSTER_SLOT : static_cast<uint8_t>(*monster - 1);
  // Redrawn between the steps so that the count field opens over a row that already shows the new
  // monster.
  fillFormationForm(gd, form);

  record.monsterCount[slot] = enterNumber(gd, form.column + COUNT_COLUMN, static_cast<uint8_t>(y),
                                          record.monsterCount[slot], COUNT_MAX);
  fillFormationForm(gd, form);

  const uint32_t egg =
      pickListEntry(gd, form.column + EGG_COLUMN, y, textEntries(gd, {"normal", "in an egg"}),
                    record.inEgg[slot] != 0 ? 2 : 1, 2);
  // Entry 2 is stored as 255 and any other result as 0; slotRow treats every nonzero byte as in an
  // egg.
  record.inEgg[slot] = egg == 2 ? 255 : 0;
}

void editMusic(GameData& gd, const FormationForm& form, FormationRecord& record) {
  StringList names;
  for (const char* name : MUSIC_NAMES) listAppend(names, toGameText(gd, name));
  // battleMusic counts from 0 and the entries from 1. A stored value past the names still opens
  // inside the list, since chooseEntry limits the start.
  const std::optional<uint32_t> music = chooseEntry(
      gd, form.column + VALUE_COLUMN, form.row + ROW_MUSIC - 1, names, record.battleMusic + 1u);
  if (!music) return;
  const auto value = static_cast<uint8_t>(*music - 1);
  // The fanfare list holds six formations; the save would drop a seventh.
  if (value == MUSIC_NO_CHANGE_FANFARE && record.battleMusic != MUSIC_NO_CHANGE_FANFARE &&
      countOthers(gd, form.formationNumber, [](const FormationRecord& r) {
        return r.battleMusic == MUSIC_NO_CHANGE_FANFARE;
      }) >= FANFARE_LIST_COUNT) {
    showMessageBox(gd, toGameText(gd, "Fanfare list full!"));
    return;
  }
  // Choosing the fanfare again for a formation that already has it skips the count and arrives
  // here, because it takes no further place. With six others holding it, a formation without it is
  // turned away above and keeps its old music.
  record.battleMusic = value;
}

void toggleFlag(GameData& gd, const FormationForm& form, FormationRecord& record,
                const FlagRow& row) {
  // The member pointer picks the byte, so one function serves all twelve flags.
  uint8_t& flag = record.*row.flag;
  // The no-rewards list holds twelve formations; the save would drop a
  // thirteenth.
  if (row.row == ROW_REWARDS && flag != 0 &&
      countOthers(gd, form.formationNumber, [](const FormationRecord& r) {
        return r.givesRewards == 0;
      }) >= NO_REWARDS_LIST_COUNT) {
    showMessageBox(gd, toGameText(gd, "No-rewards list full!"));
    return;
  }
  // Any nonzero byte counts as yes and becomes 0; 0 becomes 255. Switching rewards back on is not
  // limited, as it frees a place in the list.
  flag = flag != 0 ? 0 : 255;
}

}  // namespace

void initFormationForm(const GameData& gd, FormationForm& form, uint8_t column, uint8_t row) {
  form.column = column;
  form.row = row;
  form.formationNumber = 1;
  initListMenu(gd, form.rows, column, row);
}

// Out-of-range numbers are pulled to the nearest end: 0 becomes 1 and 600 becomes 512.
void setFormationFormTarget(FormationForm& form, uint32_t formation) {
  form.formationNumber = std::clamp<uint32_t>(formation, 1, FORMATION_COUNT);
}

// Rewrites the whole form from the record each time, so after a change a caller only has to call
// this again.
void fillFormationForm(const GameData& gd, FormationForm& form) {
  if (!isFormationNumber(form.formationNumber)) return;
  const FormationRecord& r = gd.formationTable[form.formationNumber];
  auto set = [&](uint32_t row, const std::string& text) {
    setMenuItem(gd, form.rows, row, text, COLOUR_WHITE);
  };
  for (int slot = 1; slot <= 3; ++slot) set(static_cast<uint32_t>(slot), slotRow(gd, r, slot));
  set(ROW_ARRANGEMENT, toGameText(gd, "Arrangement:    " + std::to_string(r.arrangement)));
  set(ROW_MUSIC,
      toGameText(gd, "Battle Music:   " + padText(musicName(r.battleMusic), MUSIC_WIDTH, 0, " ")));
  set(ROW_MYSTERY_BYTE, toGameText(gd, "Mystery Byte:   " + std::to_string(r.mysteryByte)));
  set(ROW_MYSTERY_AMOUNT, toGameText(gd, "Mystery Amount: " + std::to_string(r.mysteryAmount)));
  for (const FlagRow& flag : FLAG_ROWS) {
    set(flag.row, toGameText(gd, std::string(flag.label) + yesNoText(r.*flag.flag)));
  }
  drawListMenu(gd, form.rows);
}

void editFormation(GameData& gd, FormationForm& form) {
  if (!isFormationNumber(form.formationNumber)) return;
  FormationRecord& record = gd.formationTable[form.formationNumber];
  // Turns a row counted from 1 into a screen row: with form.row 0, row 5 (the music) lies on
  // screen row 4.
  const auto at = [&](uint32_t row) { return static_cast<uint8_t>(form.row + row - 1); };
  const auto valueColumn = static_cast<uint8_t>(form.column + VALUE_COLUMN);
  for (;;) {
    fillFormationForm(gd, form);
    runListMenu(gd, form.rows);
    if (form.rows.result != 0) return;
    const uint32_t row = form.rows.selected;
    if (row >= 1 && row <= 3) {
      editSlot(gd, form, record, static_cast<int>(row));
    } else if (row == ROW_ARRANGEMENT) {
      record.arrangement = enterNumber(gd, valueColumn, at(row), record.arrangement, 255);
    } else if (row == ROW_MUSIC) {
      editMusic(gd, form, record);
    } else if (row == ROW_MYSTERY_BYTE) {
      record.mysteryByte = enterNumber(gd, valueColumn, at(row), record.mysteryByte, 255);
    } else if (row == ROW_MYSTERY_AMOUNT) {
      // The limit of 3 is the one used for the monster counts too.
      record.mysteryAmount = enterNumber(gd, valueColumn, at(row), record.mysteryAmount, COUNT_MAX);
    } else if (const FlagRow* flag = flagRow(row)) {
      toggleFlag(gd, form, record, *flag);
    }
  }
}

void editFormations(GameData& gd) {
  ListMenu list;
  initListMenu(gd, list, 0, 0);
  list.visibleItems = LIST_ROWS;
  for (uint32_t f = 1; f <= FORMATION_COUNT; ++f) {
    // Labels are added in order from 1, so list.selected is the formation number itself.
    addMenuItem(gd, list, listGet(gd.formationLabels, f), COLOUR_WHITE);
  }
  FormationForm form;
  initFormationForm(gd, form, FORM_COLUMN, 0);
  clearWindow();
  for (;;) {
    setFormationFormTarget(form, list.selected);
    fillFormationForm(gd, form);
    // A return of 0 means the list is still running; going round again refills the form for a
    // pointer that may have moved.
    if (stepListMenu(gd, list) == 0) continue;
    if (list.result != 0) break;
    editFormation(gd, form);
  }
  // A new monster in a formation of the second bank changes which monsters
  // take their scripts from there.
  markEncounterMonsters(gd);
  freeListMenu(gd, form.rows);
  freeListMenu(gd, list);
}
