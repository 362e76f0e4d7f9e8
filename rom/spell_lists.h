// The spell lists of the spell sets: the spells each set knows from the
// start and the spells it learns at given levels. Both kinds of list are
// packed back to back into a fixed region each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/containers.h"

struct GameData;

constexpr uint32_t SPELL_SET_COUNT = 13;
// The most starting spells a set can hold in the ROM, and the most learned
// pairs the editor gives a set.
constexpr uint32_t SPELL_SET_CAPACITY = 24;
// The editor's budgets over all sets (see startingSpellsFit and
// learnedSpellsFit).
constexpr uint32_t STARTING_SPELLS_BUDGET = 319;
constexpr uint32_t LEARNED_SPELLS_BUDGET = 318;

// Both ends inclusive.
constexpr size_t STARTING_SPELLS_START = 0x7CAC0;
constexpr size_t STARTING_SPELLS_END = 0x7CDDF;
constexpr size_t LEARNED_SPELLS_START = 0x7C900;
constexpr size_t LEARNED_SPELLS_END = 0x7CABF;
constexpr uint8_t SPELL_LIST_END = 0xFF;

// Every item is a one-byte string: a spell number or a level. Item i of
// learnedSpells is learned at the level of item i of learnedLevels.
struct SpellSetRecord {
  StringList startingSpells;
  StringList learnedSpells;
  StringList learnedLevels;
};

// Builds spellSets from both regions, then reads the spell set labels. A
// learned list that runs to the end of its region ends there, and the sets
// after it are empty.
void readSpellLists(GameData& gd);
// Packs both regions. An overflow shows "Starting spells overflow!" or
// "Learned spells overflow!" and fails the save.
void writeSpellLists(GameData& gd);
// 255 when one more entry still keeps the lists within the editor's budget.
uint8_t startingSpellsFit(const GameData& gd);
uint8_t learnedSpellsFit(const GameData& gd);
