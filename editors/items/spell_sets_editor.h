// The spell sets editor: the 13 spell sets, and for the set under the
// pointer two panels, its starting spells and the spells it learns with the
// level of each. Each panel has its own "Add", "Edit", "Delete", "Clear"
// menu; every change goes into the set's lists at once, and the learned
// list is kept in ascending level order.
#pragma once

#include <cstdint>

#include "ui/list_menu.h"
#include "ui/text_fields.h"

struct GameData;
struct SpellSetRecord;

// The chooser of both panels offers spell 0 (no spell, an empty name) and
// the six-letter spells, item k being spell k - 1, as they were when the
// editor started; it keeps its last choice.
struct StartingSpellsPanel {
  uint8_t x = 0;
  uint8_t y = 0;
  SpellSetRecord* set = nullptr;
  ListMenu spellMenu;     // the entries at (x, y), a window of 24
  ListMenu actionMenu;    // "Add", "Edit", "Delete", "Clear" at (x, y + 26)
  ListMenu spellChooser;  // one line at (x, y + 26)
};

struct LearnedSpellsPanel {
  uint8_t x = 0;
  uint8_t y = 0;
  SpellSetRecord* set = nullptr;
  ListMenu spellMenu;      // "NN: name" entries at (x, y), a window of 24
  ListMenu actionMenu;     // at (x, y + 26)
  ListMenu spellChooser;   // one line at (x + 4, y + 26)
  NumberField levelField;  // at (x, y + 26), 2 to 99
};

void initStartingSpellsPanel(GameData& gd, StartingSpellsPanel& panel, uint8_t x, uint8_t y);
// Points the panel at set n (1 to 13); any other number is ignored.
void selectStartingSpellSet(GameData& gd, StartingSpellsPanel& panel, uint32_t n);
void drawStartingSpellsPanel(const GameData& gd, StartingSpellsPanel& panel);
// The action menu until Esc. "Add" adds nothing, silently, when the chooser
// ends with Esc or on spell 0, when the set holds 24 starting spells or
// when the lists would pass the editor's budget.
void editStartingSpells(GameData& gd, StartingSpellsPanel& panel);

void initLearnedSpellsPanel(GameData& gd, LearnedSpellsPanel& panel, uint8_t x, uint8_t y);
void selectLearnedSpellSet(GameData& gd, LearnedSpellsPanel& panel, uint32_t n);
void drawLearnedSpellsPanel(const GameData& gd, LearnedSpellsPanel& panel);
// The same actions over level and spell together; the set is regrouped by
// level after every change of an entry.
void editLearnedSpells(GameData& gd, LearnedSpellsPanel& panel);

// A stable regrouping of the learned entries by the whole level byte: entries
// of equal level keep their order, and a level the editor does not store (0,
// or above 99) read from a ROM stays in its place by that order.
void sortSpellSetByLevel(SpellSetRecord& set);

void freeStartingSpellsPanel(const GameData& gd, StartingSpellsPanel& panel);
void freeLearnedSpellsPanel(const GameData& gd, LearnedSpellsPanel& panel);

// The editor of the main menu's "Edit Spell Sets": runs until Esc on the
// set list.
void editSpellSets(GameData& gd);
