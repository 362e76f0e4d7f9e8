/*
 * Shows and edits the records of the game's characters: their starting data, their level-up table
 * for levels 1 to 69 and their bonuses after level 70. The main loop reloads and redraws three
 * panes from gd.characterTable at each key on the character list, and a menu then leads into one
 * of the three editors. Starting data and after-70 entries are changed in a pane and written back
 * by a store function once the editor returns, while level-up entries are changed directly in the
 * records. Since characters can share a level-up table, each way of writing also passes through a
 * helper that keeps the sharers in step. A pane must be initialised and then loaded for a
 * character before its editor runs.
 */
#include "editors/items/characters_editor.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"

namespace {

// Equal to ROW_TNL: six rows, five stats, then two more. The lower panes start at line
// STARTING_ROWS + 2, the extra two lines being the list's frame.
constexpr uint32_t STARTING_ROWS = 13;
constexpr uint32_t LEVEL_ROWS = LEVEL_UP_LEVELS - 1;  // levels 1 to 69
// Only 40 of the 69 level rows show at once; the list scrolls, so a level's screen line has to be
// asked of the menu.
constexpr uint32_t LEVEL_WINDOW = 40;
constexpr uint32_t BONUS_AMOUNTS = 8;  // 0 to 6 and 7, shown as -1
constexpr size_t LABEL_WIDTH = 15;     // "Initial Actor: "
constexpr size_t NUMBER_SHOWN = 8;     // the widest value, 16,777,215
constexpr size_t JOB_SHOWN = 7;

constexpr uint32_t LEVEL_MIN = 1, LEVEL_MAX = 99;
constexpr uint32_t HP_MAX = 9999;
constexpr uint32_t MP_MAX = 999;
constexpr uint32_t STAT_MAX = 99;
constexpr uint32_t EXPERIENCE_MAX = 0xFFFFFF;
// 524,287, which still fits the six cells of the last column in a level row.
constexpr uint32_t LEVEL_EXPERIENCE_MAX = 0x7FFFF;
constexpr uint8_t MP_GAIN_MAX = 31;

constexpr const char* LEVEL_HEADER = "Lv  Stat Bonuses                 MHP  MMP  TNL";

// The values are menu item numbers counted from 1, so row k stands at pane.y + k - 1, relative to
// the list's own line. The order here is the order on the screen, and STARTING_ROWS must follow a
// change in their number.
enum StartingRow : uint32_t {
  ROW_INITIAL_ACTOR = 1,
  ROW_HANDEDNESS,
  ROW_JOB,
  ROW_LEVEL,
  ROW_MAX_HP,
  ROW_MAX_MP,
  ROW_FIRST_STAT,
  ROW_LAST_STAT = ROW_FIRST_STAT + STAT_COUNT - 1,
  ROW_EXPERIENCE,
  ROW_TNL,
};

// Must keep the order of MENU_TEXTS, because the menu items are added from that array and their
// numbers are compared with these values.
enum MenuChoice : uint32_t { MENU_STARTING = 1, MENU_LEVEL_UPS, MENU_AFTER_SEVENTY };

constexpr const char* MENU_TEXTS[] = {"Edit starting data", "Edit level up data",
                                      "Edit after 70 data"};

// Indexed by handednessEntry() - 1.
constexpr const char* HANDEDNESS_TEXTS[] = {"Neither", "Left   ", "Right  ", "Both   "};

// Records are indexed from 1; every load, fill and store below uses this test to ignore 0 and
// numbers past the end.
bool isCharacterNumber(unsigned c) {
  return c >= 1 && c <= CHARACTER_COUNT;
}

// On/off fields are written as 0 or 255, but read as set when they are anything other than 0.
uint8_t flagOf(bool on) {
  return on ? 255 : 0;
}

// 1 Neither, 2 Left, 3 Right, 4 Both.
uint32_t handednessEntry(uint8_t left, uint8_t right) {
  // Left counts 1 and right counts 2, on top of a base of 1. Left alone gives 1 + 1 = 2, right
  // alone 1 + 2 = 3, and both 1 + 1 + 2 = 4.
  return 1 + (left != 0 ? 1 : 0) + (right != 0 ? 2 : 0);
}

StringList asciiList(const GameData& gd, std::initializer_list<const char*> texts) {
  StringList list;
  for (const char* text : texts) listAppend(list, toGameText(gd, text));
  return list;
}

StringList jobNames(const GameData& gd) {
  StringList names;
  for (unsigned j = 1; j <= JOB_COUNT; ++j) listAppend(names, jobName(gd, j));
  return names;
}

std::string bonusAmountText(uint8_t amount) {
  // Both forms take two cells, so the columns after the amount in a level row do not shift.
  return amount == 7 ? "-1" : " " + std::to_string(amount & 7);
}

std::string rightAligned(uint32_t number, size_t width) {
  return padText(std::to_string(number), width, 255, " ");
}

// The cells a starting row's value takes: the longest actor label, or the
// widest number.
size_t startingValueWidth(const GameData& gd) {
  return std::max<size_t>({listLongest(gd.actorLabels), NUMBER_SHOWN, JOB_SHOWN});
}

}  // namespace

// ---------------------------------------------------------- starting data

void initStartingDataPane(const GameData& gd, StartingDataPane& pane, uint8_t x, uint8_t y) {
  pane = StartingDataPane{};
  pane.x = x;
  pane.y = y;
  initListMenu(gd, pane.rows, x, y);
}

// Copies the record into the pane, dropping whatever was edited there and not stored. With a
// number out of range the pane keeps its earlier contents.
void loadStartingData(const GameData& gd, StartingDataPane& pane, unsigned c) {
  if (!isCharacterNumber(c)) return;
  const CharacterRecord& character = gd.characterTable[c];
  pane.initialActor = character.initialActor;
  pane.leftHanded = character.leftHanded;
  pane.rightHanded = character.rightHanded;
  pane.job = character.job;
  pane.level = character.level;
  pane.hp = character.hp;
  pane.mp = character.mp;
  pane.stats = character.stats;
  pane.experience = character.experience;
  pane.experienceToNext = character.experienceToNext;
}

void drawStartingDataPane(const GameData& gd, StartingDataPane& pane) {
  // The rows are created here, by setting items 1 to 13, as initStartingDataPane adds none. The
  // pane therefore has to be drawn before its menu is run.
  const size_t width = startingValueWidth(gd);
  auto row = [&](uint32_t k, const std::string& label, const std::string& value) {
    // The label is converted to game text here, whereas the value must already be game text.
    // Padding to the full width makes a short value cover a longer one drawn earlier, as when 9999
    // becomes 5.
    const std::string text = toGameText(gd, padText(label, LABEL_WIDTH, 0, " ")) + value;
    setMenuItem(gd, pane.rows, k, padWithGameSpaces(gd, text, LABEL_WIDTH + width), COLOUR_WHITE);
  };
  auto number = [&](int64_t value) { return toGameText(gd, std::to_string(value)); };
  // actorNumberOf gives 0 for a byte that names no actor, and the row then shows an empty value
  // instead of looking up a label.
  const unsigned actor = actorNumberOf(pane.initialActor);
  row(ROW_INITIAL_ACTOR, "Initial Actor:", actor != 0 ? listGet(gd.actorLabels, actor) : "");
  row(ROW_HANDEDNESS, "Handedness:",
      toGameText(gd, HANDEDNESS_TEXTS[handednessEntry(pane.leftHanded, pane.rightHanded) - 1]));
  row(ROW_JOB, "Job:", jobName(gd, jobNumberOfIndex(pane.job)));
  row(ROW_LEVEL, "Level:", number(pane.level));
  row(ROW_MAX_HP, "Max HP:", number(pane.hp));
  row(ROW_MAX_MP, "Max MP:", number(pane.mp));
  for (uint8_t i = 1; i <= STAT_COUNT; ++i) {
    row(ROW_FIRST_STAT + i - 1, statName(i) + ":", number(pane.stats[i]));
  }
  row(ROW_EXPERIENCE, "Experience:", number(pane.experience));
  row(ROW_TNL, "TNL:", number(pane.experienceToNext));
  drawListMenu(gd, pane.rows);
}

namespace {

// A number field over a 32-bit field of the pane.
int32_t enterPaneNumber(const GameData& gd, const StartingDataPane& pane, uint32_t row,
                        int32_t value, uint32_t min, uint32_t max) {
  // The pane keeps these values signed and the field works unsigned. The limits passed in go no
  // higher than 16,777,215, so a value within them survives the cast back.
  const uint32_t entered =
      enterNumberWithin(gd, pane.x + LABEL_WIDTH, static_cast<uint8_t>(pane.y + row - 1),
                        static_cast<uint32_t>(value), min, max);
  return static_cast<int32_t>(entered);
}

void chooseInitialActor(const GameData& gd, StartingDataPane& pane, unsigned c) {
  const uint32_t chosen = pickListEntry(gd, pane.x + LABEL_WIDTH, pane.y, gd.actorLabels,
                                        pane.initialActor, ACTOR_COUNT);
  // Confirming the present actor returns before the check below, so it raises no message even if
  // another character has the same initial actor.
  if (chosen == pane.initialActor) return;
  // The save gives a character's level-up table to its initial actor; two
  // characters cannot both keep theirs through one actor.
  if (characterOfInitialActor(gd, chosen, c) != 0) {
    showMessageBox(gd, toGameText(gd, "Actor is another character's initial actor!"));
    return;
  }
  pane.initialActor = static_cast<uint8_t>(chosen);
}

void enterLevel(const GameData& gd, StartingDataPane& pane, unsigned c) {
  // The entered level reaches the pane only after the size check, so a refusal leaves the old
  // level standing. Going from 10 to 5 is checked; going from 5 to 10 shortens the table and is
  // accepted at once.
  const uint32_t level = enterNumberWithin(gd, pane.x + LABEL_WIDTH, pane.y + ROW_LEVEL - 1,
                                           pane.level, LEVEL_MIN, LEVEL_MAX);
  // A lower level lengthens the character's table, and the tables of all
  // characters share one room.
  if (level < pane.level &&
      levelUpDataSizeAt(gd, c, static_cast<uint8_t>(level)) > LEVEL_UP_DATA_CAPACITY) {
    showMessageBox(gd, toGameText(gd, "Level up data overflow!"));
    return;
  }
  pane.level = static_cast<uint8_t>(level);
}

}  // namespace

// Changes only the pane; storeStartingData has to be called afterwards to put the result in the
// record. Each pass starts with a full redraw, which also clears away choosers and message boxes
// left by the previous one.
void editStartingData(const GameData& gd, StartingDataPane& pane, unsigned c) {
  const uint8_t valueX = static_cast<uint8_t>(pane.x + LABEL_WIDTH);
  for (;;) {
    drawStartingDataPane(gd, pane);
    runListMenu(gd, pane.rows);
    if (pane.rows.result != 0) return;
    const uint32_t k = pane.rows.selected;
    const uint8_t y = static_cast<uint8_t>(pane.y + k - 1);
    switch (k) {
      case ROW_INITIAL_ACTOR:
        chooseInitialActor(gd, pane, c);
        break;
      case ROW_HANDEDNESS: {
        const StringList texts = asciiList(gd, {"Neither", "Left", "Right", "Both"});
        const uint32_t entry = pickListEntry(gd, valueX, y, texts,
                                             handednessEntry(pane.leftHanded, pane.rightHanded), 4);
        // Entry 4, "Both", appears in both tests, and entry 1 in neither, so the two flags undo
        // exactly what handednessEntry computed.
        pane.leftHanded = flagOf(entry == 2 || entry == 4);
        pane.rightHanded = flagOf(entry == 3 || entry == 4);
        break;
      }
      case ROW_JOB: {
        // The job is stored counting from 0 and the list counts from 1, hence the + 1 going in and
        // the - 1 coming out.
        const uint32_t entry =
            pickListEntry(gd, valueX, y, jobNames(gd), uint32_t{pane.job} + 1, JOB_COUNT);
        pane.job = static_cast<uint8_t>(entry - 1);
        break;
      }
      case ROW_LEVEL:
        enterLevel(gd, pane, c);
        break;
      case ROW_MAX_HP:
        pane.hp = enterPaneNumber(gd, pane, k, pane.hp, 0, HP_MAX);
        break;
      case ROW_MAX_MP:
        pane.mp = enterPaneNumber(gd, pane, k, pane.mp, 0, MP_MAX);
        break;
      case ROW_EXPERIENCE:
        pane.experience = enterPaneNumber(gd, pane, k, pane.experience, 0, EXPERIENCE_MAX);
        break;
      case ROW_TNL:
        pane.experienceToNext =
            enterPaneNumber(gd, pane, k, pane.experienceToNext, 0, EXPERIENCE_MAX);
        break;
      default:
        // The stats cover a range of rows, so they are handled here and not by a case each. Row 9
        // gives 9 - 7 + 1 = 3, the third stat; entry 0 of the array is not used.
        if (k >= ROW_FIRST_STAT && k <= ROW_LAST_STAT) {
          uint8_t& stat = pane.stats[k - ROW_FIRST_STAT + 1];
          stat = static_cast<uint8_t>(enterNumberWithin(gd, valueX, y, stat, 0, STAT_MAX));
        }
        break;
    }
  }
}

// Writes the pane to the record, then settles the shared level-up table, then updates the initial
// actor. The last step asks for the table's owner, which depends on the two before it.
void storeStartingData(GameData& gd, const StartingDataPane& pane, unsigned c) {
  if (!isCharacterNumber(c)) return;
  // A new level or initial actor can hand a shared table to another
  // sharer; the table keeps its entries whichever of them owns it.
  const SharedLevelUps shared = sharedLevelUpsOf(gd, c);
  CharacterRecord& character = gd.characterTable[c];
  character.initialActor = pane.initialActor;
  character.leftHanded = pane.leftHanded;
  character.rightHanded = pane.rightHanded;
  character.job = pane.job;
  character.level = pane.level;
  character.hp = pane.hp;
  character.mp = pane.mp;
  character.stats = pane.stats;
  character.experience = pane.experience;
  character.experienceToNext = pane.experienceToNext;
  // The shared set was taken under the old level and initial actor, so this call has to come after
  // the new ones are in the record.
  keepSharedLevelUps(gd, shared);
  // The initial actor loads from the character and, as the save gives it,
  // uses the level-up table the character reads. A byte that names no
  // actor changes none.
  const unsigned actor = actorNumberOf(pane.initialActor);
  if (actor == 0) return;
  ActorRecord& record = gd.actorTable[actor];
  record.loadEnabled = 255;
  // The load index counts characters from 0, so character 3 is stored as 2. The progression slot
  // below holds the owner's number as it is, and with a shared table the owner may be a character
  // other than c.
  record.loadIndex = static_cast<uint8_t>(c - 1);
  record.progressionSlot = static_cast<uint8_t>(levelUpTableOwner(gd, c));
}

// ---------------------------------------------------------------- level ups

void initLevelUpPane(const GameData& gd, LevelUpPane& pane, uint8_t x, uint8_t y) {
  pane = LevelUpPane{};
  pane.x = x;
  pane.y = y;
  // The three lines above the list hold the header's frame: top edge, header text and bottom edge.
  initListMenu(gd, pane.rows, x, y + 3);
  pane.rows.visibleItems = LEVEL_WINDOW;
}

// Also notes the character in the pane, which is how editLevelUpTable knows whose table to change.
// Setting rows by level number replaces the 69 rows already there when another character is shown.
void fillLevelUpRows(const GameData& gd, LevelUpPane& pane, unsigned c) {
  if (!isCharacterNumber(c)) return;
  pane.character = static_cast<uint8_t>(c);
  const CharacterRecord& character = gd.characterTable[c];
  for (uint32_t level = 1; level <= LEVEL_ROWS; ++level) {
    const LevelUpEntry& entry = character.levelUps[level];
    // The level and ": " take cells 0 to 3, and the stats five cells each from 4 to 28. The amount
    // then starts at 29, the HP gain at 33, the MP gain at 38 and the experience at 43. The
    // editors below place their fields by these offsets, so a change of layout has to be made in
    // both places.
    std::string text = padText(std::to_string(level), 2, 255, "0") + ": ";
    for (uint8_t i = 1; i <= STAT_COUNT; ++i) {
      // A clear flag leaves five blanks, the width of a stat name with its two spaces, which keeps
      // the later columns in place.
      text += entry.statFlags[i] != 0 ? statName(i) + "  " : "     ";
    }
    text += bonusAmountText(entry.bonusAmount) + "  " + rightAligned(entry.maxHpGain, 3) + "  " +
            rightAligned(entry.maxMpGain, 3) + "  " +
            rightAligned(static_cast<uint32_t>(entry.experienceToNext), 6);
    setMenuItem(gd, pane.rows, level, toGameText(gd, text), COLOUR_WHITE);
  }
}

void drawLevelUpPane(const GameData& gd, LevelUpPane& pane) {
  // The frame takes its width from the list, so the rows must have been filled before this is
  // called.
  drawFrame(gd, pane.x, pane.y, measureMenuWidth(gd, pane.rows), 1);
  drawText(gd, toGameText(gd, LEVEL_HEADER), pane.x + 1, pane.y + 1, COLOUR_WHITE);
  drawListMenu(gd, pane.rows);
}

namespace {

// Step 1 of a level: the five stat names over the row's stat columns, each
// Enter inverting the flag under the pointer.
void toggleLevelStats(GameData& gd, LevelUpPane& pane, LevelUpEntry& entry, int32_t row) {
  // A menu of its own, laid in one line over the row by setting as many columns as there are
  // stats; it is freed on leaving the loop.
  ListMenu stats;
  initListMenu(gd, stats, pane.x + 4, row - 1);
  stats.columns = STAT_COUNT;
  addStatNameItems(gd, stats, COLOUR_BLACK);
  for (;;) {
    for (uint32_t i = 1; i <= STAT_COUNT; ++i) {
      setMenuItem(gd, stats, i, "", entry.statFlags[i] != 0 ? COLOUR_YELLOW : COLOUR_BLACK);
    }
    runListMenu(gd, stats);
    if (stats.result != 0) break;
    // The clamp keeps the index within the used entries, 1 to STAT_COUNT, whatever the menu
    // reports as selected.
    uint8_t& flag = entry.statFlags[std::clamp<uint32_t>(stats.selected, 1, STAT_COUNT)];
    flag = flag != 0 ? 0 : 255;
    // The flag has already changed in the record, so refilling the rows is enough to show it in
    // the list behind the menu.
    fillLevelUpRows(gd, pane, pane.character);
    drawLevelUpPane(gd, pane);
  }
  freeListMenu(gd, stats);
}

}  // namespace

// Works on the records themselves, so each field takes effect as soon as it is entered and there
// is no store step. A chosen level is taken through all its fields in turn: stats, amount, HP, MP,
// experience.
void editLevelUpTable(GameData& gd, LevelUpPane& pane) {
  if (!isCharacterNumber(pane.character)) return;
  CharacterRecord& character = gd.characterTable[pane.character];
  // The position less 1 is the stored amount: " 3" is entry 4 and stored as 3, while "-1" is entry
  // 8 and stored as 7.
  const StringList amounts = asciiList(gd, {" 0", " 1", " 2", " 3", " 4", " 5", " 6", "-1"});
  auto redraw = [&] {
    fillLevelUpRows(gd, pane, pane.character);
    drawLevelUpPane(gd, pane);
  };
  for (;;) {
    redraw();
    runListMenu(gd, pane.rows);
    if (pane.rows.result != 0) return;
    const uint32_t level = std::clamp<uint32_t>(pane.rows.selected, 1, LEVEL_ROWS);
    // The list scrolls, so the line on the screen cannot be worked out from the level and is taken
    // from the pointer.
    const int32_t row = getMenuPointerRow(gd, pane.rows, 0);
    const uint8_t fieldY = static_cast<uint8_t>(row - 1);
    LevelUpEntry& entry = character.levelUps[level];

    // Leaving the stat names does not leave the level; it moves on to the amount. The redraws
    // between the steps show the value just entered and remove the last field from the row.
    toggleLevelStats(gd, pane, entry, row);
    redraw();
    const uint32_t amount = pickListEntry(gd, pane.x + 29, row - 1, amounts,
                                          uint32_t{entry.bonusAmount} + 1, BONUS_AMOUNTS);
    entry.bonusAmount = static_cast<uint8_t>(amount - 1);
    redraw();
    entry.maxHpGain = enterNumber(gd, pane.x + 33, fieldY, entry.maxHpGain, 255);
    redraw();
    // One cell right of the column's start at 38, because a gain of at most 31 has two digits,
    // right-aligned in three cells.
    entry.maxMpGain = enterNumber(gd, pane.x + 39, fieldY, entry.maxMpGain, MP_GAIN_MAX);
    redraw();
    entry.experienceToNext = static_cast<int32_t>(
        enterNumberWithin(gd, pane.x + 43, fieldY, static_cast<uint32_t>(entry.experienceToNext), 0,
                          LEVEL_EXPERIENCE_MAX));
    // Characters sharing the initial actor read this entry from one table.
    shareLevelUpEntry(gd, pane.character, level);
  }
}

// ---------------------------------------------------------------- after 70

void initAfterSeventyEntryPane(const GameData& gd, AfterSeventyEntryPane& entry, uint8_t x,
                               uint8_t y) {
  entry = AfterSeventyEntryPane{};
  entry.x = x;
  entry.y = y;
  initListMenu(gd, entry.statList, x, y);
  addStatNameItems(gd, entry.statList, COLOUR_BLACK);
  // The stat list takes seven lines, five names and its frame, so the amount list begins directly
  // below it.
  initListMenu(gd, entry.amountList, x, y + 7);
  // One visible line makes the list work as a spinner: moving the pointer scrolls the next amount
  // into view.
  entry.amountList.visibleItems = 1;
  for (uint8_t amount = 0; amount < BONUS_AMOUNTS; ++amount) {
    addMenuItem(gd, entry.amountList, toGameText(gd, rightAligned(amount, 3)), COLOUR_WHITE);
  }
  // The loop has added the amounts 0 to 7 as items 1 to 8. Item 8, the amount 7, is renamed here,
  // since 7 stands for -1.
  setMenuItem(gd, entry.amountList, BONUS_AMOUNTS, toGameText(gd, " -1"), COLOUR_WHITE);
}

void loadAfterSeventyEntry(AfterSeventyEntryPane& entry, const AfterSeventyEntry& bytes) {
  entry.statFlags = bytes.statFlags;
  // Only the low three bits are the amount, so a byte of 15 is taken as 7 and shown as -1.
  entry.bonusAmount = bytes.bonusAmount & 7;
}

void drawAfterSeventyEntry(const GameData& gd, AfterSeventyEntryPane& entry) {
  for (uint32_t i = 1; i <= STAT_COUNT; ++i) {
    setMenuItem(gd, entry.statList, i, "", entry.statFlags[i] != 0 ? COLOUR_WHITE : COLOUR_BLACK);
  }
  drawListMenu(gd, entry.statList);
  // Item numbers run one ahead of the amounts: 7 selects item 8. The top must be moved along with
  // the selection, or the single visible line could show another amount.
  entry.amountList.selected = (entry.bonusAmount & 7u) + 1;
  entry.amountList.top = entry.amountList.selected;
  drawListMenu(gd, entry.amountList);
}

// Runs in two stages, first the stat names, where Enter inverts a flag until the list is left,
// then the amount. Only the pane's entry changes.
void editAfterSeventyEntry(const GameData& gd, AfterSeventyEntryPane& entry) {
  for (;;) {
    drawAfterSeventyEntry(gd, entry);
    runListMenu(gd, entry.statList);
    if (entry.statList.result != 0) break;
    uint8_t& flag = entry.statFlags[std::clamp<uint32_t>(entry.statList.selected, 1, STAT_COUNT)];
    flag = flag != 0 ? 0 : 255;
  }
  drawAfterSeventyEntry(gd, entry);
  runListMenu(gd, entry.amountList);
  // Leaving the amount list without a choice keeps the old amount, and the redraw below sets the
  // list back to it.
  if (entry.amountList.result == 0) {
    entry.bonusAmount =
        static_cast<uint8_t>(std::clamp<uint32_t>(entry.amountList.selected, 1, BONUS_AMOUNTS) - 1);
  }
  drawAfterSeventyEntry(gd, entry);
}

void initAfterSeventyPane(const GameData& gd, AfterSeventyPane& pane, uint8_t x, uint8_t y) {
  pane.x = x;
  pane.y = y;
  // Entries go in pairs, odd numbers left and even numbers right. A pair is ten lines high, seven
  // for the stats and three for the amount, below the title's three lines. For k = 2, entries 3
  // and 4 stand at y + 13, the second one five cells to the right.
  for (uint32_t k = 1; k <= AFTER_SEVENTY_COUNT / 2; ++k) {
    const uint8_t entryY = static_cast<uint8_t>(y + 10 * (k - 1) + 3);
    initAfterSeventyEntryPane(gd, pane.entries[2 * k - 1], x, entryY);
    initAfterSeventyEntryPane(gd, pane.entries[2 * k], static_cast<uint8_t>(x + 5), entryY);
  }
}

void loadAfterSeventyData(const GameData& gd, AfterSeventyPane& pane, unsigned c) {
  if (!isCharacterNumber(c)) return;
  for (uint32_t k = 1; k <= AFTER_SEVENTY_COUNT; ++k) {
    loadAfterSeventyEntry(pane.entries[k], gd.characterTable[c].afterSeventy[k]);
  }
}

void drawAfterSeventyPane(const GameData& gd, AfterSeventyPane& pane) {
  const std::string title = toGameText(gd, "After 70");
  drawFrame(gd, pane.x, pane.y, static_cast<uint8_t>(title.size()), 1);
  drawText(gd, title, pane.x + 1, pane.y + 1, COLOUR_WHITE);
  for (uint32_t k = 1; k <= AFTER_SEVENTY_COUNT; ++k) drawAfterSeventyEntry(gd, pane.entries[k]);
}

void editAfterSeventyData(const GameData& gd, AfterSeventyPane& pane) {
  // The entry numbers stand right of the entries, as far left as lets both
  // columns show inside the window.
  ListMenu numbers;
  initListMenu(gd, numbers, pane.x + 10, pane.y + 3);
  // Two columns give the numbers the same arrangement as the entries, odd left and even right.
  numbers.columns = 2;
  for (uint32_t k = 1; k <= AFTER_SEVENTY_COUNT; ++k) {
    addMenuItem(gd, numbers, toGameText(gd, std::to_string(k)), COLOUR_WHITE);
  }
  for (;;) {
    // All entries are drawn again on each pass, so the changes of the entry just left are shown
    // before the next number is chosen.
    drawAfterSeventyPane(gd, pane);
    runListMenu(gd, numbers);
    if (numbers.result != 0) break;
    editAfterSeventyEntry(
        gd, pane.entries[std::clamp<uint32_t>(numbers.selected, 1, AFTER_SEVENTY_COUNT)]);
  }
  freeListMenu(gd, numbers);
}

void storeAfterSeventyData(GameData& gd, const AfterSeventyPane& pane, unsigned c) {
  if (!isCharacterNumber(c)) return;
  for (uint32_t k = 1; k <= AFTER_SEVENTY_COUNT; ++k) {
    AfterSeventyEntry& entry = gd.characterTable[c].afterSeventy[k];
    entry.statFlags = pane.entries[k].statFlags;
    entry.bonusAmount = pane.entries[k].bonusAmount;
  }
  // Called once all of c's entries are written, so that what the sharers receive is the complete
  // new set.
  shareAfterSeventy(gd, c);
}

// ---------------------------------------------------------------- the editor

namespace {

// All the state of one run of the editor. The menus inside are set up by initCharactersEditor and
// released by freeCharactersEditor, so a menu added here needs a place in both.
struct CharactersEditor {
  ListMenu characterList;
  ListMenu menu;
  StartingDataPane starting;
  LevelUpPane levelUps;
  AfterSeventyPane afterSeventy;
};

void initCharactersEditor(const GameData& gd, CharactersEditor& ed) {
  initListMenu(gd, ed.characterList, 0, 0);
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    addMenuItem(gd, ed.characterList, listGet(gd.characterLabels, c), COLOUR_WHITE);
  }
  size_t longest = 0;
  for (const char* text : MENU_TEXTS) longest = std::max(longest, toGameText(gd, text).size());
  // Sets the menu against the right edge: with a longest text of 18 cells it starts at column 60,
  // and with two cells of frame it ends at column 79.
  initListMenu(gd, ed.menu, 78 - static_cast<int32_t>(longest), 0);
  for (const char* text : MENU_TEXTS) addMenuItem(gd, ed.menu, toGameText(gd, text), COLOUR_WHITE);

  // Each pane is placed by the width of what stands left of it, so the character list must have
  // its items before this line.
  const uint8_t x = static_cast<uint8_t>(measureMenuWidth(gd, ed.characterList) + 2);
  initStartingDataPane(gd, ed.starting, x, 0);
  initLevelUpPane(gd, ed.levelUps, x, STARTING_ROWS + 2);
  // Filled for character 1 only so that the rows have a width to measure on the next line; the
  // main loop fills them again for the character under the pointer.
  fillLevelUpRows(gd, ed.levelUps, 1);
  const uint8_t afterX = static_cast<uint8_t>(x + measureMenuWidth(gd, ed.levelUps.rows) + 2);
  initAfterSeventyPane(gd, ed.afterSeventy, afterX, STARTING_ROWS + 2);
}

void freeCharactersEditor(const GameData& gd, CharactersEditor& ed) {
  for (ListMenu* menu : {&ed.characterList, &ed.menu, &ed.starting.rows, &ed.levelUps.rows}) {
    freeListMenu(gd, *menu);
  }
  for (AfterSeventyEntryPane& entry : ed.afterSeventy.entries) {
    freeListMenu(gd, entry.statList);
    freeListMenu(gd, entry.amountList);
  }
}

// A character's table is read back through its initial actor only; one
// without an initial actor has none to edit.
bool tableIsKept(const GameData& gd, unsigned c) {
  // An owner of 0 means that no table is kept for the character, and the message is shown before
  // any editing starts.
  if (levelUpTableOwner(gd, c) != 0) return true;
  showMessageBox(gd, toGameText(gd, "Character has no initial actor!"));
  return false;
}

}  // namespace

void editCharacters(GameData& gd) {
  CharactersEditor ed;
  initCharactersEditor(gd, ed);
  clearWindow();
  for (;;) {
    // Every key on the list shows the three panes of the character under
    // the pointer.
    do {
      // The panes are loaded before the key is read, so when the list is left by Enter they
      // already hold the selected character. The editors called below rely on this and do not load
      // again.
      const unsigned c = ed.characterList.selected;
      loadStartingData(gd, ed.starting, c);
      drawStartingDataPane(gd, ed.starting);
      fillLevelUpRows(gd, ed.levelUps, c);
      drawLevelUpPane(gd, ed.levelUps);
      loadAfterSeventyData(gd, ed.afterSeventy, c);
      drawAfterSeventyPane(gd, ed.afterSeventy);
    } while (stepListMenu(gd, ed.characterList) != 255);
    if (ed.characterList.result != 0) break;

    const unsigned c = ed.characterList.selected;
    if (!isCharacterNumber(c)) continue;
    runListMenu(gd, ed.menu);
    // Leaving the menu goes back to the character list, where the panes are loaded afresh from the
    // records.
    if (ed.menu.result != 0) continue;
    switch (ed.menu.selected) {
      case MENU_STARTING:
        editStartingData(gd, ed.starting, c);
        storeStartingData(gd, ed.starting, c);
        break;
      case MENU_LEVEL_UPS:
        // No character number is passed: the pane still carries c from the fill in the loop above.
        if (tableIsKept(gd, c)) editLevelUpTable(gd, ed.levelUps);
        break;
      case MENU_AFTER_SEVENTY:
        if (!tableIsKept(gd, c)) break;
        editAfterSeventyData(gd, ed.afterSeventy);
        storeAfterSeventyData(gd, ed.afterSeventy, c);
        break;
      default:
        break;
    }
  }
  freeCharactersEditor(gd, ed);
}
