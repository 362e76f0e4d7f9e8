// The characters editor: the list of the 13 characters and, for the
// character under the pointer, its starting data, its level-up table for
// levels 1 to 69 and its eight bonus entries after level 70.
//
// The starting data and the after-70 entries are edited in copies held by
// their panes and written into the character when the pane is left; the
// level-up table is written value by value. Leaving the starting data also
// makes the character's initial actor load from the character and use its
// level-up table.
#pragma once

#include <array>
#include <cstdint>

#include "rom/party.h"
#include "ui/list_menu.h"

struct GameData;

struct StartingDataPane {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t initialActor = 0;
  uint8_t leftHanded = 0;
  uint8_t rightHanded = 0;
  uint8_t job = 0;
  uint8_t level = 0;
  int32_t hp = 0;
  int32_t mp = 0;
  std::array<uint8_t, 6> stats{};  // 1 to 5
  int32_t experience = 0;
  int32_t experienceToNext = 0;
  ListMenu rows;  // the 13 display rows at (x, y)
};

struct LevelUpPane {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t character = 0;  // whose rows are shown
  ListMenu rows;          // levels 1 to 69 in a window of 40 rows, at (x, y + 3)
};

struct AfterSeventyEntryPane {
  uint8_t x = 0;
  uint8_t y = 0;
  std::array<uint8_t, 6> statFlags{};  // 1 to 5, 0 or 255
  uint8_t bonusAmount = 0;             // 0 to 7
  ListMenu statList;                   // the five stat names at (x, y)
  ListMenu amountList;                 // a spinner of the eight amounts at (x, y + 7)
};

struct AfterSeventyPane {
  uint8_t x = 0;
  uint8_t y = 0;
  std::array<AfterSeventyEntryPane, AFTER_SEVENTY_COUNT + 1> entries{};  // 1 to 8
};

void initStartingDataPane(const GameData& gd, StartingDataPane& pane, uint8_t x, uint8_t y);
// Character c of gd.characterTable.
void loadStartingData(const GameData& gd, StartingDataPane& pane, unsigned c);
void drawStartingDataPane(const GameData& gd, StartingDataPane& pane);
// Runs the rows until Esc. The Initial Actor chooser refuses another
// character's initial actor, and the Level field a lower level whose
// level-up tables would not fit their room.
void editStartingData(const GameData& gd, StartingDataPane& pane, unsigned c);
// Copies the pane into character c; its initial actor then loads from c and
// takes c's level-up table.
void storeStartingData(GameData& gd, const StartingDataPane& pane, unsigned c);

void initLevelUpPane(const GameData& gd, LevelUpPane& pane, uint8_t x, uint8_t y);
void fillLevelUpRows(const GameData& gd, LevelUpPane& pane, unsigned c);
void drawLevelUpPane(const GameData& gd, LevelUpPane& pane);
// Enter on a level runs its five values in turn (stat flags, bonus amount,
// HP, MP, experience to the next level), each written at once.
void editLevelUpTable(GameData& gd, LevelUpPane& pane);

void initAfterSeventyEntryPane(const GameData& gd, AfterSeventyEntryPane& entry, uint8_t x,
                               uint8_t y);
void loadAfterSeventyEntry(AfterSeventyEntryPane& entry, const AfterSeventyEntry& bytes);
void drawAfterSeventyEntry(const GameData& gd, AfterSeventyEntryPane& entry);
void editAfterSeventyEntry(const GameData& gd, AfterSeventyEntryPane& entry);
void initAfterSeventyPane(const GameData& gd, AfterSeventyPane& pane, uint8_t x, uint8_t y);
void loadAfterSeventyData(const GameData& gd, AfterSeventyPane& pane, unsigned c);
void drawAfterSeventyPane(const GameData& gd, AfterSeventyPane& pane);
void editAfterSeventyData(const GameData& gd, AfterSeventyPane& pane);
void storeAfterSeventyData(GameData& gd, const AfterSeventyPane& pane, unsigned c);

// The editor of the main menu's "Edit Characters": runs until Esc on the
// list.
void editCharacters(GameData& gd);
