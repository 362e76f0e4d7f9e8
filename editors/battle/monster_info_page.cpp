/*
 * Shows and edits a monster's name, boss flag, level, HP, experience and gold. Loading copies the
 * values from gd.monsterTable into the page, the rows change that copy, and the write at the end
 * of editMonsterInfo stores them all together, so Esc on the rows keeps the edits. The page has to
 * be initialised first and then loaded with a valid number, because the write goes to the monster
 * it was last loaded from.
 */
#include "editors/battle/monster_pages.h"
#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"

namespace {

constexpr uint8_t LEVEL_MAX = 127;
constexpr uint32_t WORD_MAX = 0xFFFF;
// The column of every row's value, from the page's column.
constexpr uint8_t VALUE_COLUMN = 7;

}  // namespace

void initMonsterInfoPage(const GameData& gd, MonsterInfoPage& page, uint8_t x, uint8_t y) {
  page = MonsterInfoPage{};
  page.x = x;
  page.y = y;
  initListMenu(gd, page.rows, x, y);
}

void loadMonsterInfoPage(const GameData& gd, MonsterInfoPage& page, uint32_t monster) {
  if (!isMonsterNumber(monster)) return;
  const MonsterRecord& m = gd.monsterTable[monster];
  page.monster = monster;
  page.name = m.name;
  page.boss = m.boss;
  page.level = m.level;
  page.hp = m.hp;
  page.exp = m.exp;
  page.gold = m.gold;
  fillMonsterInfoPage(gd, page);
}

void fillMonsterInfoPage(const GameData& gd, MonsterInfoPage& page) {
  // The order of the lines fixes the row numbers used by the switch in editMonsterInfo.
  setFormLines(gd, page.rows,
               {
                   formLine(gd, "Name:  ", page.name),
                   formLine(gd, "Boss:  ", toGameText(gd, yesNoText(page.boss))),
                   formLine(gd, "Level: ", numberText(gd, page.level, 3)),
                   formLine(gd, "HP:    ", numberText(gd, page.hp, 5)),
                   formLine(gd, "Exp:   ", numberText(gd, page.exp, 5)),
                   formLine(gd, "Gold:  ", numberText(gd, page.gold, 5)),
               });
}

void drawMonsterInfoPage(const GameData& gd, MonsterInfoPage& page) {
  drawListMenu(gd, page.rows);
}

void editMonsterInfo(GameData& gd, MonsterInfoPage& page) {
  const uint8_t column = page.x + VALUE_COLUMN;
  for (;;) {
    fillMonsterInfoPage(gd, page);
    drawMonsterInfoPage(gd, page);
    runListMenu(gd, page.rows);
    if (page.rows.result != 0) break;
    // Rows count from 1: HP, row 4, lies at page.y + 3.
    const uint8_t row = static_cast<uint8_t>(page.y + page.rows.selected - 1);
    switch (page.rows.selected) {
      case 1:
        page.name = enterName(gd, column, page.y, page.name, MONSTER_NAME_WIDTH);
        break;
      case 2:
        // Stored as 0 or 255; any nonzero value turns to 0.
        page.boss = page.boss != 0 ? 0 : 255;
        break;
      case 3:
        page.level = enterNumber(gd, column, row, page.level, LEVEL_MAX);
        break;
      case 4:
        page.hp = enterNumberWithin(gd, column, row, page.hp, 0, WORD_MAX);
        break;
      case 5:
        page.exp = enterNumberWithin(gd, column, row, page.exp, 0, WORD_MAX);
        break;
      case 6:
        page.gold = enterNumberWithin(gd, column, row, page.gold, 0, WORD_MAX);
        break;
      default:
        break;
    }
  }
  // The number stays 0 until a load succeeds, and then there is no monster to write to.
  if (!isMonsterNumber(page.monster)) return;
  MonsterRecord& m = gd.monsterTable[page.monster];
  m.name = page.name;
  m.boss = page.boss;
  m.level = page.level;
  m.hp = page.hp;
  m.exp = page.exp;
  m.gold = page.gold;
}
