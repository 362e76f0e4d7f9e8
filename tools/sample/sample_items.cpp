// Sample content of the item tables, the feature ranges and the spell
// lists. Every field stays inside its bits and every derived bit matches
// what the writers derive, so the decoded sample holds exactly these values.
#include <string>

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

// A fixed pseudo-random sequence, so that the sample is the same each time.
struct SampleDice {
  // The seed must not be zero, because the shifts and XORs in next() would then give zero forever.
  // Each draw moves this state on, so adding, removing or reordering a draw changes every sample
  // value drawn after it.
  uint32_t state = 0x2545F491;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  uint8_t byte() { return static_cast<uint8_t>(next() >> 8); }
  // Gives 0 to n - 1. n must not be zero, and above 256 the result would no longer fit the byte.
  uint8_t below(uint32_t n) { return static_cast<uint8_t>(next() % n); }
  uint8_t flag() { return (next() & 0x100) ? 255 : 0; }
};

// Game text of the sample font: A-Z 0x42-0x5B, a-z 0x5C-0x75, 0-9 0x80-0x89,
// blank 0xFF. The name is cut or padded with blanks to the width.
std::string sampleName(const std::string& ascii, size_t width) {
  // The codes are fixed here, not read from gd.charMap, so they must stay equal to the sample
  // font's letters and digits. "Sp1" becomes 0x54 0x6B 0x81; a space or any punctuation becomes
  // the blank 0xFF.
  std::string name;
  for (char c : ascii) {
    unsigned code = 0xFF;
    if (c >= 'A' && c <= 'Z') code = 0x42 + (c - 'A');
    if (c >= 'a' && c <= 'z') code = 0x5C + (c - 'a');
    if (c >= '0' && c <= '9') code = 0x80 + (c - '0');
    name += static_cast<char>(code);
  }
  name.resize(width, '\xFF');
  return name;
}

template <size_t N>
void rollFlags(SampleDice& dice, std::array<uint8_t, N>& flags) {
  // Entry 0 is left as it is, since the flags are numbered from 1. The array's size sets the
  // number of draws, N - 1.
  for (size_t k = 1; k < N; ++k) flags[k] = dice.flag();
}

// Sets the range limits that the weapon, armor and description fillers read, so it must run before
// them. The limits are item ids, and the description range is half-open: 190 to 229 for the values
// here.
void fillFeatures(GameData& gd) {
  FeatureValues& f = gd.featureValues;
  f.whiteEnd = 40;
  f.summonStart = 71;
  f.summonEnd = 86;
  f.outOfBattleStart = 3;
  f.outOfBattleEnd = 28;
  f.twoHandedStart = 58;
  f.bowStart = 74;
  f.arrowStart = 84;
  f.arrowEnd = 95;
  f.shieldStart = 97;
  f.headStart = 112;
  f.bodyStart = 131;
  f.armsStart = 152;
  f.armsEnd = 175;
  f.descriptionStart = 190;
  f.descriptionEnd = 230;
  f.keyItemStart = 240;
  f.extraRangeStart = 232;
  f.extraRangeEnd = 236;
  gd.weaponCommandRanges = {0, 14, 22, 1 + 2, 2, 57 + 1, 60, 73 + 2};
}

void fillGridsAndCharts(GameData& gd, SampleDice& dice) {
  for (uint32_t n = 1; n <= ELEMENT_GRID_COUNT; ++n) rollFlags(dice, gd.elementGrids[n].flags);
  for (uint32_t n = 1; n <= EQUIP_CHART_COUNT; ++n) rollFlags(dice, gd.equipCharts[n].jobFlags);
}

void fillSpells(GameData& gd, SampleDice& dice) {
  // Set before the loop, which reads it to choose the name form: spell 100 is "Sp100" in the short
  // width, spell 101 is "Spell101" in the long one.
  gd.sixLetterSpellCount = 100;
  for (uint32_t n = 1; n <= SPELL_COUNT; ++n) {
    SpellRecord& s = gd.spellTable[n];
    bool shortName = n <= gd.sixLetterSpellCount;
    s.name = shortName ? sampleName("Sp" + std::to_string(n), SHORT_SPELL_NAME_WIDTH)
                       : sampleName("Spell" + std::to_string(n), LONG_SPELL_NAME_WIDTH);
    s.delay = dice.below(32);
    s.target = dice.below(8);
    s.power = dice.byte();
    s.hit = dice.below(128);
    s.hitsBoss = dice.flag();
    s.effect = dice.below(128);
    s.damage = dice.flag();
    s.elementSet = dice.below(124);
    s.impact = dice.flag();
    s.mpCost = dice.below(100);
    s.reflects = dice.flag();
    s.palette = dice.byte();
    s.sprites = dice.byte();
    s.sequence = dice.byte();
    s.effectAnimation = dice.byte();
    s.sound = dice.byte();
  }
}

// In the description range some items have a description and some none;
// outside it every item has none, as the reader gives.
uint8_t sampleDescription(const GameData& gd, SampleDice& dice, uint32_t id) {
  const FeatureValues& f = gd.featureValues;
  // An id outside the range returns without a draw. Inside it, one draw gives no description in
  // about one case of four, and otherwise a second draw picks 0 to 59. Moving the range therefore
  // also changes the values drawn later.
  if (id < f.descriptionStart || id >= f.descriptionEnd) return NO_DESCRIPTION;
  return dice.below(4) == 0 ? NO_DESCRIPTION : dice.below(60);
}

void fillWeapons(GameData& gd, SampleDice& dice) {
  const FeatureValues& f = gd.featureValues;
  for (uint32_t n = 1; n <= WEAPON_COUNT; ++n) {
    WeaponRecord& w = gd.weaponTable[n];
    // A weapon's number is its item id, so it compares directly with the limits: 1 to 57 are
    // "Blade", 58 to 73 "Great", 74 to 83 "Bow" and from 84 on "Arrow".
    const char* stem = n < f.twoHandedStart ? "Blade"
                       : n < f.bowStart     ? "Great"
                       : n < f.arrowStart   ? "Bow"
                                            : "Arrow";
    w.name = sampleName(stem + std::string(" ") + std::to_string(n), ITEM_NAME_WIDTH);
    w.price = dice.byte();
    w.attack = dice.byte();
    w.hit = dice.below(128);
    w.elementSet = dice.below(124);
    w.equipChart = dice.below(32);
    // About one weapon in four draws a spell, which may still come out as 0; the others get 0. The
    // power below is drawn either way.
    w.castSpell = dice.below(4) == 0 ? dice.below(192) : 0;
    w.castPower = dice.byte();
    w.visualSpell = dice.byte();
    w.palette = dice.byte();
    w.sprite = dice.byte();
    w.swing = dice.byte();
    w.slash = dice.byte();
    rollFlags(dice, w.properties);
    rollFlags(dice, w.statFlags);
    w.statBonus = dice.below(8);
    rollFlags(dice, w.races);
    w.description = sampleDescription(gd, dice, n);
  }
}

void fillArmors(GameData& gd, SampleDice& dice) {
  const FeatureValues& f = gd.featureValues;
  for (uint32_t n = 1; n <= ARMOR_COUNT; ++n) {
    ArmorRecord& a = gd.armorTable[n];
    // The limits are item ids while the table counts from 1, so the stem, the class bits and the
    // description go by id, and the printed number by n. Ids 112 to 130 are "Helm", for example.
    uint32_t id = ARMOR_ID_BASE + n;
    const char* stem = id < f.headStart   ? "Shield"
                       : id < f.bodyStart ? "Helm"
                       : id < f.armsStart ? "Mail"
                                          : "Glove";
    a.name = sampleName(stem + std::string(" ") + std::to_string(n), ITEM_NAME_WIDTH);
    a.price = dice.byte();
    a.metallic = dice.flag();
    a.magicEvade = dice.below(128);
    a.defense = dice.byte();
    a.evade = dice.byte();
    a.magicDefense = dice.byte();
    a.elementSet = dice.below(64);
    rollFlags(dice, a.races);
    a.equipChart = dice.below(32);
    // Follows from the shield range and is not drawn, so it has to change with headStart.
    a.classBits = id < f.headStart ? 2 : 0;
    a.statBonus = dice.below(8);
    rollFlags(dice, a.statFlags);
    a.description = sampleDescription(gd, dice, id);
  }
}

void fillMedicinesAndTools(GameData& gd, SampleDice& dice) {
  for (uint32_t n = 1; n <= MEDICINE_COUNT; ++n) {
    MedicineRecord& m = gd.medicineTable[n];
    m.name = sampleName("Potion " + std::to_string(n), ITEM_NAME_WIDTH);
    m.price = dice.byte();
    m.delay = dice.below(32);
    m.target = dice.below(8);
    m.power = dice.byte();
    m.hitsBoss = dice.flag();
    m.hit = dice.below(128);
    m.impact = dice.flag();
    m.damage = dice.flag();
    m.effect = dice.below(128);
    m.elementSet = dice.below(124);
    m.mpCost = dice.below(128);
    m.reflects = dice.flag();
    m.visualSpell = dice.byte();
    // The description range is in item ids, so the table number is shifted by its base here, and
    // likewise for the tools below.
    m.description = sampleDescription(gd, dice, MEDICINE_ID_BASE + n);
  }
  for (uint32_t n = 1; n <= TOOL_COUNT; ++n) {
    ToolRecord& t = gd.toolTable[n];
    t.name = sampleName("Tool " + std::to_string(n), ITEM_NAME_WIDTH);
    t.price = dice.byte();
    t.description = sampleDescription(gd, dice, TOOL_ID_BASE + n);
  }
}

void fillShops(GameData& gd, SampleDice& dice) {
  for (uint32_t n = 1; n <= SHOP_COUNT; ++n) {
    // Shops fill from the front; the rest of their slots stay empty.
    uint32_t stocked = 1 + dice.below(SHOP_SLOT_COUNT);
    for (uint32_t k = 1; k <= SHOP_SLOT_COUNT; ++k) {
      // Stocked slots hold 1 to 254, so 0 and 255 are not drawn as items; the same item may appear
      // twice in a shop.
      gd.shopTable[n].items[k] = k <= stocked ? 1 + dice.below(254) : EMPTY_SHOP_SLOT;
    }
  }
}

// The description index is written by the text banks' packer from the
// items' description numbers; the sample puts the same bytes there itself.
void writeDescriptionIndex(GameData& gd) {
  // Reads the description numbers back from the four item tables, so it must run after they are
  // filled. It draws nothing, so its place does not affect the random values. Id 190 goes to the
  // first byte of the index and id 229 to the fortieth.
  const FeatureValues& f = gd.featureValues;
  for (uint32_t id = f.descriptionStart; id < f.descriptionEnd; ++id) {
    // Kept for an id that falls in none of the tables below.
    uint8_t d = NO_DESCRIPTION;
    if (id >= 1 && id <= WEAPON_COUNT) d = gd.weaponTable[id].description;
    // The bases are exclusive at the low end because the tables count from 1: ARMOR_ID_BASE + 1 is
    // armor 1.
    if (id > ARMOR_ID_BASE && id <= MEDICINE_ID_BASE)
      d = gd.armorTable[id - ARMOR_ID_BASE].description;
    if (id > MEDICINE_ID_BASE && id <= TOOL_ID_BASE)
      d = gd.medicineTable[id - MEDICINE_ID_BASE].description;
    // This test has no upper limit, so descriptionEnd must not go beyond the id after the last
    // tool.
    if (id > TOOL_ID_BASE) d = gd.toolTable[id - TOOL_ID_BASE].description;
    writeRomByte(gd, DESCRIPTION_INDEX_BASE + id - f.descriptionStart, d);
  }
}

void fillSpellSets(GameData& gd, SampleDice& dice) {
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    SpellSetRecord& set = gd.spellSets[s];
    // Set 1 is full (no end mark in the ROM), set 2 knows nothing at start.
    uint32_t starting = s == 1 ? SPELL_SET_CAPACITY : s == 2 ? 0 : 1 + dice.below(12);
    for (uint32_t i = 0; i < starting; ++i) {
      // Spells are stored as one-byte numbers from 1 to SPELL_COUNT, and a set may draw the same
      // one twice.
      listAppend(set.startingSpells,
                 std::string(1, static_cast<char>(1 + dice.below(SPELL_COUNT))));
    }
    // Set 3 learns nothing, which gives a set with empty learning lists; the others learn 1 to 12
    // spells.
    uint32_t learned = s == 3 ? 0 : 1 + dice.below(12);
    uint32_t level = 2;
    for (uint32_t i = 0; i < learned && level <= 99; ++i) {
      // Levels and spells are parallel lists: entry i of one belongs to entry i of the other, so
      // both are appended in the same pass.
      listAppend(set.learnedLevels, std::string(1, static_cast<char>(level)));
      listAppend(set.learnedSpells, std::string(1, static_cast<char>(1 + dice.below(SPELL_COUNT))));
      // A step of 0 to 7 keeps the levels in rising order and lets several spells share one. With
      // twelve spells the last level is at most 2 + 11 * 7 = 79, so the limit of 99 matters only
      // if the count or the step grows.
      level += dice.below(8);
    }
  }
}

}  // namespace

void fillSampleItemTables(GameData& gd) {
  // One dice serves all the fillers, so their order is part of the sample's content.
  SampleDice dice;
  fillFeatures(gd);
  fillGridsAndCharts(gd, dice);
  fillSpells(gd, dice);
  fillWeapons(gd, dice);
  fillArmors(gd, dice);
  fillMedicinesAndTools(gd, dice);
  fillShops(gd, dice);
  writeDescriptionIndex(gd);
  fillSpellSets(gd, dice);
}
