#include "rom/spell_lists.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

std::string oneByte(uint8_t value) {
  return std::string(1, static_cast<char>(value));
}

// The byte of a one-byte item; 0 for a missing or empty one.
uint8_t itemByte(const StringList& list, uint32_t i) {
  const std::string& item = listItem(list, i);
  return item.empty() ? 0 : static_cast<uint8_t>(item[0]);
}

// The bytes a set's starting list takes: its spells and the end mark, which
// a full set of SPELL_SET_CAPACITY spells goes without.
uint32_t startingBytes(const SpellSetRecord& set) {
  return std::min(listCount(set.startingSpells) + 1, SPELL_SET_CAPACITY);
}

void writeStartingSpells(GameData& gd) {
  // Measured first: a set longer than the ROM can hold would lose its last
  // spells, and the region must hold every set.
  uint32_t total = 0;
  bool tooLong = false;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    const SpellSetRecord& set = gd.spellSets[s];
    total += startingBytes(set);
    if (listCount(set.startingSpells) > SPELL_SET_CAPACITY) tooLong = true;
  }
  if (tooLong || total > STARTING_SPELLS_END - STARTING_SPELLS_START + 1) {
    reportSaveError(gd, toGameText(gd, "Starting spells overflow!"));
    return;
  }
  size_t p = STARTING_SPELLS_START;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    const StringList& spells = gd.spellSets[s].startingSpells;
    uint32_t count = listCount(spells);
    for (uint32_t i = 1; i <= count; ++i) writeRomByte(gd, p++, itemByte(spells, i));
    if (count < SPELL_SET_CAPACITY) writeRomByte(gd, p++, SPELL_LIST_END);
  }
}

void writeLearnedSpells(GameData& gd) {
  size_t p = LEARNED_SPELLS_START;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    const SpellSetRecord& set = gd.spellSets[s];
    uint32_t n = listCount(set.learnedSpells);
    // The pairs and the end mark must end before the region's last byte;
    // the sets before stay written.
    if (p + 2 * n + 1 > LEARNED_SPELLS_END) {
      reportSaveError(gd, toGameText(gd, "Learned spells overflow!"));
      return;
    }
    for (uint32_t i = 1; i <= n; ++i) {
      writeRomByte(gd, p++, itemByte(set.learnedLevels, i));
      writeRomByte(gd, p++, itemByte(set.learnedSpells, i));
    }
    writeRomByte(gd, p++, SPELL_LIST_END);
  }
}

}  // namespace

void readSpellLists(GameData& gd) {
  for (SpellSetRecord& set : gd.spellSets) set = SpellSetRecord{};

  size_t p = STARTING_SPELLS_START;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    for (uint32_t i = 0; i < SPELL_SET_CAPACITY; ++i) {
      uint8_t spell = readRomByte(gd, p++);
      if (spell == SPELL_LIST_END) break;
      listAppend(gd.spellSets[s].startingSpells, oneByte(spell));
    }
  }

  // A learned list has no length limit of its own: the region's end stops
  // it, a level without its spell there is dropped, and every later set
  // then finds nothing left to read.
  p = LEARNED_SPELLS_START;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    SpellSetRecord& set = gd.spellSets[s];
    while (p <= LEARNED_SPELLS_END) {
      uint8_t level = readRomByte(gd, p++);
      if (level == SPELL_LIST_END || p > LEARNED_SPELLS_END) break;
      listAppend(set.learnedLevels, oneByte(level));
      listAppend(set.learnedSpells, oneByte(readRomByte(gd, p++)));
    }
  }

  readSpellSetLabels(gd, SPELL_SET_COUNT);
}

void writeSpellLists(GameData& gd) {
  writeStartingSpells(gd);
  writeLearnedSpells(gd);
}

uint8_t startingSpellsFit(const GameData& gd) {
  uint32_t sum = 0;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s)
    sum += listCount(gd.spellSets[s].startingSpells) + 1;
  return sum < STARTING_SPELLS_BUDGET ? 255 : 0;
}

uint8_t learnedSpellsFit(const GameData& gd) {
  uint32_t sum = 0;
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s)
    sum += 2 * listCount(gd.spellSets[s].learnedSpells) + 1;
  return sum < LEARNED_SPELLS_BUDGET ? 255 : 0;
}
