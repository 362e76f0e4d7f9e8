/*
 * Edits the spell sets: a list of sets with two panels beside it, one for a set's starting spells
 * and one for the spells learned at a level. Each panel holds a pointer to the chosen record and
 * changes it in place, so there is no separate store step. Menu items are rebuilt from the record
 * on every draw and are only a view of it. Learned spells live in two parallel lists, levels and
 * spells, which have to change together and are sorted by level after an addition or edit. The
 * main loop points both panels at the set under the list's pointer.
 */
#include "editors/items/spell_sets_editor.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/screen_area.h"

namespace {

constexpr uint32_t PANEL_ROWS = 24;
// The 24 entry rows plus the box's two borders.
constexpr uint8_t ACTION_ROW = 26;  // below the panel's box
constexpr uint8_t STARTING_BOX_WIDTH = 6;
// Four cells for the level text "NN: " and six for the spell name.
constexpr uint8_t LEARNED_BOX_WIDTH = 10;
constexpr uint8_t LEVEL_MIN = 2;
constexpr uint8_t LEVEL_MAX = 99;
// The learned entry's name starts behind "NN: ".
constexpr uint8_t LEARNED_NAME_OFFSET = 4;

// Numbered in the order in which initPanelMenus adds the items, so a selection can be compared
// with these directly.
enum Action : uint32_t { ACTION_ADD = 1, ACTION_EDIT, ACTION_DELETE, ACTION_CLEAR };

// Set lists hold each number as a one-character string. The cast to an unsigned byte keeps values
// from 128 up from turning negative where char is signed.
uint8_t byteAt(const StringList& list, uint32_t i) {
  const std::string item = listGet(list, i);
  return item.empty() ? 0 : static_cast<uint8_t>(item[0]);
}

// Built by length, so the value 0 still gives a string of one character and not an empty one.
std::string byteItem(uint8_t value) {
  return std::string(1, static_cast<char>(value));
}

void initPanelMenus(const GameData& gd, ListMenu& spellMenu, ListMenu& actionMenu,
                    ListMenu& chooser, uint8_t x, uint8_t y, uint8_t chooserX) {
  initListMenu(gd, spellMenu, x, y);
  spellMenu.visibleItems = PANEL_ROWS;
  initListMenu(gd, actionMenu, x, y + ACTION_ROW);
  for (const char* text : {"Add", "Edit", "Delete", "Clear"}) {
    addMenuItem(gd, actionMenu, toGameText(gd, text), COLOUR_WHITE);
  }
  // The chooser shares the action menu's row and shows one item at a time, so it opens as a small
  // box over that menu.
  initListMenu(gd, chooser, chooserX, y + ACTION_ROW);
  chooser.visibleItems = 1;
  // Item k stands for spell k - 1. Item 1 is therefore spell 0, which the edit loops take as
  // "remove", and a count of 50 gives 51 items.
  for (uint32_t k = 1; k <= uint32_t{gd.sixLetterSpellCount} + 1; ++k) {
    addMenuItem(gd, chooser, spellName(gd, k - 1), COLOUR_WHITE);
  }
}

// The chooser item of a spell; a spell the chooser lacks gives the nearest
// item it offers.
uint32_t chooserItemOf(const ListMenu& chooser, uint8_t spell) {
  // The inner maximum keeps the upper bound at 1 or more, since clamp needs its bounds in order
  // even for an empty chooser. With 51 items, spell 0 gives item 1 and spell 200 gives item 51.
  return std::clamp<uint32_t>(uint32_t{spell} + 1, 1,
                              std::max<uint32_t>(listCount(chooser.items), 1));
}

// Runs the chooser at (x, y), from its last choice or from item `start`;
// gives the chosen item after Enter, 0 after Esc.
uint32_t runChooserAt(const GameData& gd, ListMenu& chooser, int32_t x, int32_t y,
                      uint32_t start = 0) {
  chooser.x = x;
  chooser.y = y;
  // A start of 0 leaves the pointer on the last choice, which lets the user add the same spell
  // repeatedly.
  if (start != 0) selectMenuItem(gd, chooser, start);
  runListMenu(gd, chooser);
  return chooser.result == 0 ? chooser.selected : 0;
}

// Refills a panel's entry menu, keeping its pointer and window.
void fillSpellMenu(const GameData& gd, ListMenu& menu, const std::vector<std::string>& texts) {
  // Items and colours are cleared together, as the two lists run in step with each other.
  listClear(menu.items);
  listClear(menu.colours);
  for (const std::string& text : texts) addMenuItem(gd, menu, text, COLOUR_WHITE);
}

// With no entries the panel is an empty box of its width.
void drawPanelMenu(const GameData& gd, ListMenu& menu, uint8_t emptyWidth) {
  if (listCount(menu.items) > 0) {
    drawListMenu(gd, menu);
    return;
  }
  drawFrame(gd, static_cast<uint8_t>(menu.x), static_cast<uint8_t>(menu.y), emptyWidth, PANEL_ROWS);
  // Blank rows overwrite the entries of a set shown here before; the frame alone would leave them
  // standing.
  const std::string blank = toGameText(gd, std::string(emptyWidth, ' '));
  for (uint32_t row = 1; row <= PANEL_ROWS; ++row) {
    drawText(gd, blank, menu.x + 1, menu.y + static_cast<int>(row), COLOUR_WHITE);
  }
}

// Runs the entry menu once over a set of `count` entries, its pointer
// brought back onto the last entry; gives the entry chosen, 0 after Esc or
// with no entries.
uint32_t chooseEntry(const GameData& gd, ListMenu& menu, uint32_t count) {
  if (count == 0) return 0;
  // The pointer can lie past the end after a move to a shorter set or a removal: on entry 9 of a
  // set that now has 5, it goes to 5.
  if (menu.selected > count) selectMenuItem(gd, menu, count);
  runListMenu(gd, menu);
  return menu.result == 0 && menu.selected >= 1 && menu.selected <= count ? menu.selected : 0;
}

// The screen row of the selected entry: a field or chooser opened over it
// stands one row higher, wherever the window has scrolled.
int32_t frameRowOverEntry(const GameData& gd, const ListMenu& menu) {
  // The box's border takes the first row, so starting one row higher puts its text on the entry
  // itself.
  return getMenuPointerRow(gd, menu, 0) - 1;
}

}  // namespace

// ------------------------------------------------------------ starting spells

void initStartingSpellsPanel(GameData& gd, StartingSpellsPanel& panel, uint8_t x, uint8_t y) {
  // Clears the old state first, then points the panel at set 1, so it has a set from the start.
  panel = StartingSpellsPanel{};
  panel.x = x;
  panel.y = y;
  initPanelMenus(gd, panel.spellMenu, panel.actionMenu, panel.spellChooser, x, y, x);
  selectStartingSpellSet(gd, panel, 1);
}

void selectStartingSpellSet(GameData& gd, StartingSpellsPanel& panel, uint32_t n) {
  // Any other number leaves the panel on the set it had. The pointer leads into the game data,
  // which has to outlive the panel.
  if (n >= 1 && n <= SPELL_SET_COUNT) panel.set = &gd.spellSets[n];
}

void drawStartingSpellsPanel(const GameData& gd, StartingSpellsPanel& panel) {
  if (panel.set == nullptr) return;
  std::vector<std::string> texts;
  const StringList& spells = panel.set->startingSpells;
  for (uint32_t i = 1; i <= listCount(spells); ++i)
    texts.push_back(spellName(gd, byteAt(spells, i)));
  fillSpellMenu(gd, panel.spellMenu, texts);
  drawPanelMenu(gd, panel.spellMenu, STARTING_BOX_WIDTH);
}

void editStartingSpells(GameData& gd, StartingSpellsPanel& panel) {
  if (panel.set == nullptr) return;
  StringList& spells = panel.set->startingSpells;
  const int32_t chooserY = panel.y + ACTION_ROW;
  for (;;) {
    drawStartingSpellsPanel(gd, panel);
    runListMenu(gd, panel.actionMenu);
    if (panel.actionMenu.result != 0) return;
    switch (panel.actionMenu.selected) {
      case ACTION_ADD: {
        const uint32_t item = runChooserAt(gd, panel.spellChooser, panel.x, chooserY);
        // Item 0 is Esc and item 1 is spell 0, so neither adds anything. The fit test and the
        // capacity are both checked before the list grows; if either fails, the pick is dropped.
        if (item > 1 && startingSpellsFit(gd) != 0 && listCount(spells) < SPELL_SET_CAPACITY) {
          listAppend(spells, byteItem(static_cast<uint8_t>(item - 1)));
        }
        break;
      }
      case ACTION_EDIT:
        // Stays in the entry menu, edit after edit, until Esc or until the last entry is gone.
        for (;;) {
          const uint32_t e = chooseEntry(gd, panel.spellMenu, listCount(spells));
          if (e == 0) break;
          const uint32_t item =
              runChooserAt(gd, panel.spellChooser, panel.x, frameRowOverEntry(gd, panel.spellMenu),
                           chooserItemOf(panel.spellChooser, byteAt(spells, e)));
          // Item 1 removes the entry, a higher item replaces it, and 0 after Esc leaves it as it
          // was. Replacing keeps the list's length, so no room is checked here.
          if (item == 1) {
            listRemove(spells, e);
          } else if (item > 1) {
            listSet(spells, e, byteItem(static_cast<uint8_t>(item - 1)));
          }
          // Takes the chooser back from the entry's row to its usual place.
          panel.spellChooser.x = panel.x;
          panel.spellChooser.y = chooserY;
          drawStartingSpellsPanel(gd, panel);
        }
        break;
      case ACTION_DELETE:
        // Each Enter deletes one entry at once, with no question asked, and the loop ends on Esc
        // or on an empty list.
        for (;;) {
          const uint32_t e = chooseEntry(gd, panel.spellMenu, listCount(spells));
          if (e == 0) break;
          listRemove(spells, e);
          removeMenuItem(gd, panel.spellMenu, e);
          drawStartingSpellsPanel(gd, panel);
        }
        break;
      case ACTION_CLEAR:
        listClear(spells);
        break;
      default:
        break;
    }
  }
}

void freeStartingSpellsPanel(const GameData& gd, StartingSpellsPanel& panel) {
  for (ListMenu* menu : {&panel.spellMenu, &panel.actionMenu, &panel.spellChooser}) {
    freeListMenu(gd, *menu);
  }
}

// ------------------------------------------------------------- learned spells

void initLearnedSpellsPanel(GameData& gd, LearnedSpellsPanel& panel, uint8_t x, uint8_t y) {
  panel = LearnedSpellsPanel{};
  panel.x = x;
  panel.y = y;
  // The chooser is shifted by the width of "NN: ", which leaves the level field visible to its
  // left and puts the chooser over the entry's name.
  initPanelMenus(gd, panel.spellMenu, panel.actionMenu, panel.spellChooser, x, y,
                 static_cast<uint8_t>(x + LEARNED_NAME_OFFSET));
  initNumberField(gd, panel.levelField, x, static_cast<uint8_t>(y + ACTION_ROW));
  panel.levelField.min = LEVEL_MIN;
  panel.levelField.max = LEVEL_MAX;
  selectLearnedSpellSet(gd, panel, 1);
}

void selectLearnedSpellSet(GameData& gd, LearnedSpellsPanel& panel, uint32_t n) {
  if (n >= 1 && n <= SPELL_SET_COUNT) panel.set = &gd.spellSets[n];
}

void drawLearnedSpellsPanel(const GameData& gd, LearnedSpellsPanel& panel) {
  if (panel.set == nullptr) return;
  std::vector<std::string> texts;
  const SpellSetRecord& set = *panel.set;
  for (uint32_t i = 1; i <= listCount(set.learnedSpells); ++i) {
    const uint8_t level = byteAt(set.learnedLevels, i);
    // The leading zero keeps levels below 10 two digits wide, so level 7 shows as "07: " and the
    // names line up.
    const std::string digits = (level < 10 ? "0" : "") + std::to_string(level);
    texts.push_back(toGameText(gd, digits + ": ") + spellName(gd, byteAt(set.learnedSpells, i)));
  }
  fillSpellMenu(gd, panel.spellMenu, texts);
  drawPanelMenu(gd, panel.spellMenu, LEARNED_BOX_WIDTH);
}

namespace {

// Runs the level field at its place from `start` (brought into 2..99) and
// leaves it drawn.
void runLevelField(const GameData& gd, NumberField& field, uint8_t start) {
  // A stored level outside the range starts at the nearest end: 0 becomes 2 and 120 becomes 99.
  field.initial = std::clamp(start, LEVEL_MIN, LEVEL_MAX);
  runNumberField(gd, field);
  drawNumberField(gd, field);
}

// Both lists lose the same position; removing from one alone would pair later spells with the
// wrong levels.
void removeLearnedEntry(SpellSetRecord& set, uint32_t e) {
  listRemove(set.learnedLevels, e);
  listRemove(set.learnedSpells, e);
}

}  // namespace

void editLearnedSpells(GameData& gd, LearnedSpellsPanel& panel) {
  if (panel.set == nullptr) return;
  SpellSetRecord& set = *panel.set;
  NumberField& level = panel.levelField;
  const uint8_t homeY = static_cast<uint8_t>(panel.y + ACTION_ROW);
  const uint8_t chooserX = static_cast<uint8_t>(panel.x + LEARNED_NAME_OFFSET);
  for (;;) {
    drawLearnedSpellsPanel(gd, panel);
    runListMenu(gd, panel.actionMenu);
    if (panel.actionMenu.result != 0) return;
    const uint32_t count = listCount(set.learnedSpells);
    switch (panel.actionMenu.selected) {
      case ACTION_ADD: {
        // Starts from the level of the last entry, or from 2 in an empty set.
        runLevelField(gd, level, count > 0 ? byteAt(set.learnedLevels, count) : LEVEL_MIN);
        const uint32_t item = runChooserAt(gd, panel.spellChooser, chooserX, homeY);
        eraseNumberField(gd, level);
        if (item > 1 && learnedSpellsFit(gd) != 0 && count < SPELL_SET_CAPACITY) {
          // Level and spell are appended as a pair before sorting, since the sort reads both lists
          // by the same index.
          listAppend(set.learnedLevels, byteItem(static_cast<uint8_t>(level.value)));
          listAppend(set.learnedSpells, byteItem(static_cast<uint8_t>(item - 1)));
          sortSpellSetByLevel(set);
        }
        break;
      }
      case ACTION_EDIT:
        for (;;) {
          const uint32_t e = chooseEntry(gd, panel.spellMenu, listCount(set.learnedSpells));
          if (e == 0) break;
          const int32_t row = frameRowOverEntry(gd, panel.spellMenu);
          // Kept aside because the field starts from a clamped value, so the true level could not
          // be read back from it.
          const uint8_t oldLevel = byteAt(set.learnedLevels, e);
          level.y = static_cast<uint8_t>(row);
          runLevelField(gd, level, oldLevel);
          const uint32_t item =
              runChooserAt(gd, panel.spellChooser, chooserX, row,
                           chooserItemOf(panel.spellChooser, byteAt(set.learnedSpells, e)));
          // Has to run while the field still stands on the entry's row; moving it home first would
          // erase the wrong place.
          eraseNumberField(gd, level);
          if (item == 1) {
            removeLearnedEntry(set, e);
          } else if (item > 1) {
            // Esc in the level field keeps the entry's level, even one the
            // field cannot show.
            const uint8_t newLevel =
                level.result == 0 ? static_cast<uint8_t>(level.value) : oldLevel;
            listSet(set.learnedLevels, e, byteItem(newLevel));
            listSet(set.learnedSpells, e, byteItem(static_cast<uint8_t>(item - 1)));
            sortSpellSetByLevel(set);
          }
          // The field and the chooser return to the action row, where the next Add expects the
          // field to be.
          level.y = homeY;
          panel.spellChooser.x = chooserX;
          panel.spellChooser.y = homeY;
          drawLearnedSpellsPanel(gd, panel);
        }
        break;
      case ACTION_DELETE:
        for (;;) {
          const uint32_t e = chooseEntry(gd, panel.spellMenu, listCount(set.learnedSpells));
          if (e == 0) break;
          removeLearnedEntry(set, e);
          removeMenuItem(gd, panel.spellMenu, e);
          drawLearnedSpellsPanel(gd, panel);
        }
        break;
      case ACTION_CLEAR:
        // Both lists are emptied, so they stay equally long.
        listClear(set.learnedLevels);
        listClear(set.learnedSpells);
        break;
      default:
        break;
    }
  }
}

void freeLearnedSpellsPanel(const GameData& gd, LearnedSpellsPanel& panel) {
  for (ListMenu* menu : {&panel.spellMenu, &panel.actionMenu, &panel.spellChooser}) {
    freeListMenu(gd, *menu);
  }
}

void sortSpellSetByLevel(SpellSetRecord& set) {
  // Pairing the two lists lets one sort move a level and its spell together.
  std::vector<std::pair<uint8_t, uint8_t>> entries;  // level, spell
  const uint32_t count = listCount(set.learnedSpells);
  for (uint32_t i = 1; i <= count; ++i) {
    entries.emplace_back(byteAt(set.learnedLevels, i), byteAt(set.learnedSpells, i));
  }
  // Compares levels alone and keeps the order of equal ones: levels 5, 3, 5 with spells 1, 2, 3
  // become 3, 5, 5 with spells 2, 1, 3.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  listClear(set.learnedLevels);
  listClear(set.learnedSpells);
  for (const auto& [level, spell] : entries) {
    listAppend(set.learnedLevels, byteItem(level));
    listAppend(set.learnedSpells, byteItem(spell));
  }
}

// ------------------------------------------------------------------ the editor

void editSpellSets(GameData& gd) {
  uint32_t longest = 0;
  ListMenu setList;
  initListMenu(gd, setList, 0, 0);
  for (uint32_t n = 1; n <= SPELL_SET_COUNT; ++n) {
    const std::string label = listGet(gd.spellSetLabels, n);
    longest = std::max<uint32_t>(longest, static_cast<uint32_t>(label.size()));
    addMenuItem(gd, setList, label, COLOUR_WHITE);
  }
  ListMenu menu;
  initFormMenu(gd, menu, {"Starting spells", "Learned spells"});
  StartingSpellsPanel starting;
  LearnedSpellsPanel learned;
  // Labels of any length keep the panels on the screen.
  const uint8_t startingX = static_cast<uint8_t>(std::min<uint32_t>(longest + 2, 60));
  initStartingSpellsPanel(gd, starting, startingX, 0);
  // Eight cells further right clears the starting box, six cells wide with two borders.
  initLearnedSpellsPanel(gd, learned, static_cast<uint8_t>(startingX + 8), 0);

  clearWindow();
  for (;;) {
    // Read anew on each pass, so both panels follow the list's pointer and always work on the same
    // set.
    const uint32_t n = setList.selected;
    selectStartingSpellSet(gd, starting, n);
    selectLearnedSpellSet(gd, learned, n);
    // A narrower panel leaves nothing of the wider one it replaces.
    blankScreenCells(startingX, 0, std::max<int32_t>(menu.x - startingX, 0), ACTION_ROW);
    drawStartingSpellsPanel(gd, starting);
    drawLearnedSpellsPanel(gd, learned);
    // The list has not ended yet, so the next pass redraws the panels for the set now under the
    // pointer.
    if (stepListMenu(gd, setList) != 255) continue;
    if (setList.result != 0) break;
    runListMenu(gd, menu);
    if (menu.result != 0) continue;
    if (menu.selected == 1) editStartingSpells(gd, starting);
    if (menu.selected == 2) editLearnedSpells(gd, learned);
  }
  freeStartingSpellsPanel(gd, starting);
  freeLearnedSpellsPanel(gd, learned);
  freeListMenu(gd, menu);
  freeListMenu(gd, setList);
}
