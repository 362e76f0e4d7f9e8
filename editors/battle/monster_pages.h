// The pages of the monsters editor that show and edit one monster: its
// information, its graphics, its stat and speed groups, and its drops.
//
// Each page is built once at a text cell, loaded from the monster under the
// editor's pointer before every draw, and run from the editor's page menu.
// What reaches the tables when:
// - information: the page's values go into the monster when its loop ends;
// - graphics: pointer, size and palette go into the monster when its loop
//   ends, a special size entry changes at once;
// - stats: the monster's group numbers change when the loop ends, the
//   values of the shared groups at once;
// - drops: everything at once, the shared drop entry included.
#pragma once

#include <cstdint>
#include <string>

#include "rom/monsters.h"
#include "ui/list_menu.h"
#include "ui/pane.h"

struct GameData;

inline bool isMonsterNumber(uint32_t n) {
  return n >= 1 && n <= MONSTER_COUNT;
}

// ---------------------------------------------------------------- information

constexpr uint8_t MONSTER_NAME_WIDTH = 8;

struct MonsterInfoPage {
  uint8_t x = 0;
  uint8_t y = 0;
  uint32_t monster = 0;  // 1..224
  std::string name;      // game text
  uint8_t boss = 0;
  uint8_t level = 0;
  uint32_t hp = 0;
  uint32_t exp = 0;
  uint32_t gold = 0;
  ListMenu rows;  // the six rows at (x, y)
};

void initMonsterInfoPage(const GameData& gd, MonsterInfoPage& page, uint8_t x, uint8_t y);
void loadMonsterInfoPage(const GameData& gd, MonsterInfoPage& page, uint32_t monster);
void fillMonsterInfoPage(const GameData& gd, MonsterInfoPage& page);
void drawMonsterInfoPage(const GameData& gd, MonsterInfoPage& page);
// Enter on a row edits it; Esc ends and writes the page into the monster.
void editMonsterInfo(GameData& gd, MonsterInfoPage& page);

// ------------------------------------------------------------------- graphics

struct MonsterGraphicsPage {
  uint8_t x = 0;
  uint8_t y = 0;
  uint32_t monster = 0;
  uint32_t pointer = 0;  // 0..65535
  uint8_t size = 0;      // 128..191 name special size entry size - 127
  uint8_t palette = 0;
  ListMenu rows;             // pointer, size and palette at (x, y)
  ListMenu templateList;     // the template names, a spinner at (x + 9, y)
  ListMenu sizeList;         // size labels 1..256, a spinner at (x + 9, y + 1)
  ListMenu specialSizeForm;  // the eight rows of a special size at (x + 9, y)
  PaneArea rowsArea;
};

void initMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page, uint8_t x, uint8_t y);
void loadMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page, uint32_t monster);
void fillMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page);
void drawMonsterGraphicsPage(const GameData& gd, MonsterGraphicsPage& page);
void editMonsterGraphics(GameData& gd, MonsterGraphicsPage& page);

// A template's value: the pointer from characters 1 to 5 (low 16 bits) and
// the size from characters 7 on (low 8 bits), each 0 when it does not start
// with digits.
struct GraphicsTemplate {
  uint32_t pointer = 0;
  uint8_t size = 0;
};
GraphicsTemplate readGraphicsTemplate(const std::string& value);

// The 80 x 24 pixel preview of a monster palette (0-based number): a frame
// with the eight colours in its row; a number past the palettes shows black.
Image makePalettePreview(const GameData& gd, uint32_t palette);

// ---------------------------------------------------------------- stats

struct MonsterStatsPage {
  uint8_t x = 0;
  uint8_t y = 0;
  uint32_t monster = 0;
  // Group numbers, the monster's bytes + 1: stat groups 1..224 and speed
  // groups 1..64 exist; a larger number, read from a damaged block, shows
  // blank values and stays as it is unless another group is chosen.
  uint32_t attack = 1;
  uint32_t defense = 1;
  uint32_t magicDefense = 1;
  uint32_t speed = 1;
  ListMenu rows;            // at (x, y)
  ListMenu statGroupList;   // a spinner of the 224 groups at column x + 13
  ListMenu statGroupForm;   // base, multiplier, percent at column x + 17
  ListMenu speedGroupList;  // a spinner of the 64 groups at (x + 13, y + 3)
  ListMenu speedGroupForm;  // lower, upper at (x + 17, y + 3)
};

void initMonsterStatsPage(const GameData& gd, MonsterStatsPage& page, uint8_t x, uint8_t y);
void loadMonsterStatsPage(const GameData& gd, MonsterStatsPage& page, uint32_t monster);
void fillMonsterStatsPage(const GameData& gd, MonsterStatsPage& page);
void drawMonsterStatsPage(const GameData& gd, MonsterStatsPage& page);
void editMonsterStats(GameData& gd, MonsterStatsPage& page);

// ---------------------------------------------------------------- drops

struct MonsterDropsPage {
  uint8_t x = 0;
  uint8_t y = 0;
  uint32_t monster = 0;
  uint8_t rate = 0;   // 0..3
  uint8_t index = 0;  // 0..63, itemDrops entry index + 1
  uint8_t common = 0;
  uint8_t uncommon = 0;
  uint8_t rare = 0;
  uint8_t mythic = 0;
  ListMenu itemList;  // a spinner of the 256 item names at column x + 11
  ListMenu rows;      // at (x, y)
  PaneArea rowsArea;
};

void initMonsterDropsPage(const GameData& gd, MonsterDropsPage& page, uint8_t x, uint8_t y);
void loadMonsterDropsPage(const GameData& gd, MonsterDropsPage& page, uint32_t monster);
void loadDropTableEntry(const GameData& gd, MonsterDropsPage& page);
void fillMonsterDropsPage(const GameData& gd, MonsterDropsPage& page);
void drawMonsterDropsPage(const GameData& gd, MonsterDropsPage& page);
void editMonsterDrops(GameData& gd, MonsterDropsPage& page);

void freeMonsterPages(const GameData& gd, MonsterInfoPage& info, MonsterGraphicsPage& graphics,
                      MonsterStatsPage& stats, MonsterDropsPage& drops);
