/*
 * Runs two pages of the monsters editor: the attack, defense, magic defense and speed groups, and
 * the item drops. A monster stores only indexes into shared tables, so changing the values behind
 * an index changes them for every monster using it. The stats page holds the chosen group numbers
 * until its loop ends but writes group values at once; the drops page writes everything at once.
 * Stored indexes count from 0 and table entries from 1, which explains the + 1 and - 1 throughout.
 * Each page's menus are built by its init function and released together by freeMonsterPages.
 */
#include <algorithm>

#include "editors/battle/monster_pages.h"
#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"

namespace {

constexpr uint32_t ITEM_COUNT = 256;
constexpr uint8_t PERCENT_MAX = 99;
constexpr uint8_t DROP_RATE_MAX = 3;
constexpr uint8_t DROP_INDEX_MAX = DROP_ENTRY_COUNT - 1;
constexpr uint8_t SPEED_ROW = 4;
constexpr uint8_t GROUP_LIST_COLUMN = 13;  // from the page's column
constexpr uint8_t GROUP_FORM_COLUMN = 17;
constexpr uint8_t DROP_VALUE_COLUMN = 11;

// This and leftNumber pad to three characters, so values from 0 to 255 keep the columns in line.
std::string rightNumber(uint32_t number) {
  return padText(std::to_string(number), 3, 255, " ");
}
std::string leftNumber(uint32_t number) {
  return padText(std::to_string(number), 3, 0, " ");
}

// "N: base  xmult  percent%"; a group past the table shows its number only.
std::string statGroupText(const GameData& gd, uint32_t g) {
  std::string text = rightNumber(g) + ": ";
  // A stored byte can name a group up to 256, so the number is tested before it is used as an
  // index. The 20 characters match a full text: 5 for the number and colon, 3 base, 3 up to the x,
  // 3 multiplier, 2 spaces, 3 percent and the sign.
  if (g < 1 || g > STAT_GROUP_COUNT) return toGameText(gd, padText(text, 20, 0, " "));
  const MonsterStatGroup& group = gd.monsterStatGroups[g];
  text += rightNumber(group.base) + "  x" + leftNumber(group.multiplier) + "  " +
          rightNumber(group.percent) + "%";
  return toGameText(gd, text);
}

// "N: lower to  upper"; a group past the table shows its number only.
std::string speedGroupText(const GameData& gd, uint32_t g) {
  std::string text = rightNumber(g) + ": ";
  // As for the stat groups, with 5 + 3 + 5 + 3 = 16 characters.
  if (g < 1 || g > SPEED_GROUP_COUNT) return toGameText(gd, padText(text, 16, 0, " "));
  const MonsterSpeedGroup& group = gd.monsterSpeedGroups[g];
  text += rightNumber(group.lower) + " to  " + rightNumber(group.upper);
  return toGameText(gd, text);
}

// The items are numbered as the cases of editStatGroupRow expect.
void fillStatGroupForm(const GameData& gd, ListMenu& form, const MonsterStatGroup& group) {
  setMenuItem(gd, form, 1, toGameText(gd, " " + rightNumber(group.base)), COLOUR_WHITE);
  setMenuItem(gd, form, 2, toGameText(gd, "x" + leftNumber(group.multiplier)), COLOUR_WHITE);
  setMenuItem(gd, form, 3, toGameText(gd, rightNumber(group.percent) + "%"), COLOUR_WHITE);
}

void fillSpeedGroupForm(const GameData& gd, ListMenu& form, const MonsterSpeedGroup& group) {
  setMenuItem(gd, form, 1, toGameText(gd, " " + rightNumber(group.lower) + " to"), COLOUR_WHITE);
  setMenuItem(gd, form, 2, toGameText(gd, rightNumber(group.upper)), COLOUR_WHITE);
}

// Runs a group spinner from the page's group (a number past the list starts
// at its nearest end); returns whether Enter chose a group, which then
// becomes the page's.
bool chooseGroup(const GameData& gd, ListMenu& list, uint32_t& group) {
  selectMenuItem(gd, list, std::max<uint32_t>(group, 1));
  runListMenu(gd, list);
  // After Esc the group is untouched, so a number past the table survives until another group is
  // really chosen.
  if (list.result != 0) return false;
  group = list.selected;
  return true;
}

// Row r (1..3) of the stats: the stat group of the row, then its values.
void editStatGroupRow(GameData& gd, MonsterStatsPage& page, uint32_t& group, uint8_t r) {
  const uint8_t row = static_cast<uint8_t>(page.y + r - 1);
  // Attack, defense and magic defense share one spinner and one form, so both are moved to the row
  // being edited before they run.
  page.statGroupList.y = row;
  if (!chooseGroup(gd, page.statGroupList, group)) return;
  // The group now comes from the spinner, whose entries are exactly the table's groups, so it can
  // index without a test.
  MonsterStatGroup& values = gd.monsterStatGroups[group];
  page.statGroupForm.y = row;
  for (;;) {
    fillStatGroupForm(gd, page.statGroupForm, values);
    runListMenu(gd, page.statGroupForm);
    if (page.statGroupForm.result != 0) break;
    switch (page.statGroupForm.selected) {
      case 1:
        values.base = enterNumber(gd, page.x + 18, row, values.base, 255);
        // The column follows from the text layout: the group text starts at 13 and its base 5
        // characters later, at 18; the multiplier comes 11 characters in, at 24.
        break;
      case 2:
        values.multiplier = enterNumber(gd, page.x + 24, row, values.multiplier, 255);
        break;
      case 3:
        values.percent = enterNumber(gd, page.x + 30, row, values.percent, PERCENT_MAX);
        break;
      default:
        break;
    }
  }
  // The spinner's texts were made when the page was built, so the changed group's line has to be
  // renewed or the next spin would show the old values.
  setMenuItem(gd, page.statGroupList, group, statGroupText(gd, group), COLOUR_WHITE);
}

// Works like editStatGroupRow, but speed has a single row, so the positions set at init stay
// right.
void editSpeedGroupRow(GameData& gd, MonsterStatsPage& page) {
  const uint8_t row = static_cast<uint8_t>(page.y + SPEED_ROW - 1);
  if (!chooseGroup(gd, page.speedGroupList, page.speed)) return;
  MonsterSpeedGroup& values = gd.monsterSpeedGroups[page.speed];
  for (;;) {
    fillSpeedGroupForm(gd, page.speedGroupForm, values);
    runListMenu(gd, page.speedGroupForm);
    if (page.speedGroupForm.result != 0) break;
    if (page.speedGroupForm.selected == 1) {
      values.lower = enterNumber(gd, page.x + 18, row, values.lower, 255);
    } else if (page.speedGroupForm.selected == 2) {
      values.upper = enterNumber(gd, page.x + 26, row, values.upper, 255);
    }
  }
  // Renews the one spinner line that the edits made stale.
  setMenuItem(gd, page.speedGroupList, page.speed, speedGroupText(gd, page.speed), COLOUR_WHITE);
}

}  // namespace

// ---------------------------------------------------------------- stats

void initMonsterStatsPage(const GameData& gd, MonsterStatsPage& page, uint8_t x, uint8_t y) {
  // Starts from an empty page, dropping any earlier state; menus of a page already in use need to
  // be freed before this.
  page = MonsterStatsPage{};
  page.x = x;
  page.y = y;
  initListMenu(gd, page.rows, x, y);
  initListMenu(gd, page.statGroupList, x + GROUP_LIST_COLUMN, y);
  page.statGroupList.visibleItems = 1;
  for (uint32_t g = 1; g <= STAT_GROUP_COUNT; ++g) {
    // The texts are taken from the tables now, so the groups must be loaded before the page is
    // built.
    addMenuItem(gd, page.statGroupList, statGroupText(gd, g), COLOUR_WHITE);
  }
  initListMenu(gd, page.statGroupForm, x + GROUP_FORM_COLUMN, y);
  // Sets the values side by side on one row instead of below each other.
  page.statGroupForm.columns = 3;
  initListMenu(gd, page.speedGroupList, x + GROUP_LIST_COLUMN, y + SPEED_ROW - 1);
  page.speedGroupList.visibleItems = 1;
  for (uint32_t g = 1; g <= SPEED_GROUP_COUNT; ++g) {
    addMenuItem(gd, page.speedGroupList, speedGroupText(gd, g), COLOUR_WHITE);
  }
  initListMenu(gd, page.speedGroupForm, x + GROUP_FORM_COLUMN, y + SPEED_ROW - 1);
  page.speedGroupForm.columns = 2;
}

void loadMonsterStatsPage(const GameData& gd, MonsterStatsPage& page, uint32_t monster) {
  if (!isMonsterNumber(monster)) return;
  const MonsterRecord& m = gd.monsterTable[monster];
  page.monster = monster;
  // Widened before adding, so byte 255 becomes 256 and does not wrap to 0. Byte 223 names the last
  // group, 224.
  page.attack = uint32_t{m.attackGroup} + 1;
  page.defense = uint32_t{m.defenseGroup} + 1;
  page.magicDefense = uint32_t{m.magicDefenseGroup} + 1;
  page.speed = uint32_t{m.speedGroup} + 1;
  fillMonsterStatsPage(gd, page);
}

void fillMonsterStatsPage(const GameData& gd, MonsterStatsPage& page) {
  setFormLines(gd, page.rows,
               {
                   formLine(gd, "Attack:      ", statGroupText(gd, page.attack)),
                   formLine(gd, "Defense:     ", statGroupText(gd, page.defense)),
                   formLine(gd, "Mg Defense:  ", statGroupText(gd, page.magicDefense)),
                   formLine(gd, "Speed Index: ", speedGroupText(gd, page.speed)),
               });
}

void drawMonsterStatsPage(const GameData& gd, MonsterStatsPage& page) {
  drawListMenu(gd, page.rows);
}

void editMonsterStats(GameData& gd, MonsterStatsPage& page) {
  for (;;) {
    fillMonsterStatsPage(gd, page);
    drawMonsterStatsPage(gd, page);
    runListMenu(gd, page.rows);
    if (page.rows.result != 0) break;
    switch (page.rows.selected) {
      case 1:
        // The page's number is passed by reference, so the helper's choice lands in the right
        // field.
        editStatGroupRow(gd, page, page.attack, 1);
        break;
      case 2:
        editStatGroupRow(gd, page, page.defense, 2);
        break;
      case 3:
        editStatGroupRow(gd, page, page.magicDefense, 3);
        break;
      case SPEED_ROW:
        editSpeedGroupRow(gd, page);
        break;
      default:
        break;
    }
  }
  if (!isMonsterNumber(page.monster)) return;
  MonsterRecord& m = gd.monsterTable[page.monster];
  // Undoes the + 1 of loading. A number past the table that was not changed returns as the same
  // byte: 256 becomes 255 again.
  m.attackGroup = static_cast<uint8_t>(page.attack - 1);
  m.defenseGroup = static_cast<uint8_t>(page.defense - 1);
  m.magicDefenseGroup = static_cast<uint8_t>(page.magicDefense - 1);
  m.speedGroup = static_cast<uint8_t>(page.speed - 1);
}

// ---------------------------------------------------------------- drops

void initMonsterDropsPage(const GameData& gd, MonsterDropsPage& page, uint8_t x, uint8_t y) {
  page = MonsterDropsPage{};
  page.x = x;
  page.y = y;
  initListMenu(gd, page.rows, x, y);
  initListMenu(gd, page.itemList, x + DROP_VALUE_COLUMN, y);
  page.itemList.visibleItems = 1;
  for (uint32_t e = 1; e <= ITEM_COUNT; ++e) {
    // Item id 0 stands at entry 1 and id 255 at entry 256.
    addMenuItem(gd, page.itemList, listGet(gd.itemNames, e), COLOUR_WHITE);
  }
}

void loadMonsterDropsPage(const GameData& gd, MonsterDropsPage& page, uint32_t monster) {
  if (!isMonsterNumber(monster)) return;
  const MonsterRecord& m = gd.monsterTable[monster];
  page.monster = monster;
  // The limits 3 and 63 are all ones in binary, so masking keeps the low bits: a stored rate of 6
  // shows as 2.
  page.rate = m.dropRate & DROP_RATE_MAX;
  page.index = m.dropIndex & DROP_INDEX_MAX;
  // The index has to be set before the entry is read, and the entry read before the rows are
  // formatted.
  loadDropTableEntry(gd, page);
  fillMonsterDropsPage(gd, page);
}

void loadDropTableEntry(const GameData& gd, MonsterDropsPage& page) {
  // Index 0 reads entry 1 and index 63 reads entry 64; the mask keeps any page value within the
  // table.
  const ItemDrop& entry = gd.itemDrops[(page.index & DROP_INDEX_MAX) + 1u];
  page.common = entry.common;
  page.uncommon = entry.uncommon;
  page.rare = entry.rare;
  page.mythic = entry.mythic;
}

void fillMonsterDropsPage(const GameData& gd, MonsterDropsPage& page) {
  auto itemName = [&gd](uint8_t id) { return listGet(gd.itemNames, uint32_t{id} + 1); };
  setFormLines(gd, page.rows,
               {
                   formLine(gd, "Drop Rate: ", numberText(gd, page.rate, 3)),
                   formLine(gd, "Index:     ", numberText(gd, page.index, 3)),
                   formLine(gd, "Common:    ", itemName(page.common)),
                   formLine(gd, "Uncommon:  ", itemName(page.uncommon)),
                   formLine(gd, "Rare:      ", itemName(page.rare)),
                   formLine(gd, "Mythic:    ", itemName(page.mythic)),
               });
}

void drawMonsterDropsPage(const GameData& gd, MonsterDropsPage& page) {
  drawPane(gd, page.rows, page.rowsArea);
}

void editMonsterDrops(GameData& gd, MonsterDropsPage& page) {
  // Tested before the loop, unlike on the stats page, because the edits below go straight into the
  // monster and need a valid record from the start.
  if (!isMonsterNumber(page.monster)) return;
  MonsterRecord& m = gd.monsterTable[page.monster];
  const uint8_t column = page.x + DROP_VALUE_COLUMN;
  for (;;) {
    fillMonsterDropsPage(gd, page);
    drawMonsterDropsPage(gd, page);
    runListMenu(gd, page.rows);
    if (page.rows.result != 0) break;
    const uint32_t r = page.rows.selected;
    if (r == 1) {
      page.rate = enterNumber(gd, column, page.y, page.rate, DROP_RATE_MAX);
      m.dropRate = page.rate;
    } else if (r == 2) {
      page.index = enterNumber(gd, column, page.y + 1, page.index, DROP_INDEX_MAX);
      m.dropIndex = page.index;
      // Another index means another shared entry; without this the four item rows would go on
      // showing the previous one.
      loadDropTableEntry(gd, page);
    } else if (r >= 3 && r <= 6) {
      // Looked up anew each round, since row 2 may have changed the index in between.
      ItemDrop& entry = gd.itemDrops[page.index + 1u];
      // This array and the next must list the fields in the same order as rows 3 to 6, as r - 3
      // selects from both: row 5 gives position 2, the rare item.
      uint8_t ItemDrop::*const fields[] = {&ItemDrop::common, &ItemDrop::uncommon, &ItemDrop::rare,
                                           &ItemDrop::mythic};
      uint8_t MonsterDropsPage::*const shown[] = {
          &MonsterDropsPage::common, &MonsterDropsPage::uncommon, &MonsterDropsPage::rare,
          &MonsterDropsPage::mythic};
      // One spinner serves all four item rows and is moved to the chosen one: row 5 lies at page.y
      // + 4.
      page.itemList.y = page.y + static_cast<int32_t>(r) - 1;
      selectMenuItem(gd, page.itemList, uint32_t{page.*shown[r - 3]} + 1);
      runListMenu(gd, page.itemList);
      if (page.itemList.result == 0) {
        const uint8_t id = static_cast<uint8_t>(page.itemList.selected - 1);
        // The page's copy is what the next redraw shows, so it has to change together with the
        // table entry. Esc in the spinner changes neither.
        page.*shown[r - 3] = id;
        entry.*fields[r - 3] = id;
      }
    }
  }
}

void freeMonsterPages(const GameData& gd, MonsterInfoPage& info, MonsterGraphicsPage& graphics,
                      MonsterStatsPage& stats, MonsterDropsPage& drops) {
  // Names every ListMenu of the four pages; a menu added to a page has to be added here as well.
  for (ListMenu* menu :
       {&info.rows, &graphics.rows, &graphics.templateList, &graphics.sizeList,
        &graphics.specialSizeForm, &stats.rows, &stats.statGroupList, &stats.statGroupForm,
        &stats.speedGroupList, &stats.speedGroupForm, &drops.itemList, &drops.rows}) {
    freeListMenu(gd, *menu);
  }
}
