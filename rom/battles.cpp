/*
 * Moves battle data between the ROM image and the tables of GameData, with a reader and a writer
 * that mirror each other for each kind of record. Tables count from 1 while most numbers stored in
 * the image count from 0, hence the many steps of one. Two kinds of data need an order: formations
 * are decoded before the fanfare and no-rewards lists are laid over them, and autobattle scripts
 * form a chain in which writing one sets the pointer of the next. The script-bank marks on
 * monsters are derived from the loaded areas, groups and formations, so those must be in memory
 * first.
 */
#include "rom/battles.h"

#include "core/containers.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

constexpr int MAX_MONSTER_TYPE = MONSTER_COUNT - 1;
// Map groups start at group 17; a map's group number is 0..79.
constexpr int MAP_GROUP_FIRST = 17;
// The limit keeps the table index in range: 79 + 17 is 96, the last encounter group.
constexpr int MAP_GROUP_NUMBER_LIMIT = 79;
// A map-group slot byte of the marked areas names a formation of the second
// bank: slot byte + 257.
constexpr int SECOND_BANK_FORMATION = 257;
constexpr int AUTOBATTLE_SCRIPT_TEXT_WIDTH = 14;

// Formations count from 1, so the first record lies 8 bytes past the constant, at 0x70200.
size_t formationOffset(int f) {
  return FORMATION_OFFSET + 8 * static_cast<size_t>(f);
}

// Unlike formationOffset, the constant here is the position of autobattle 1's own word, so n is
// reduced by one.
size_t autobattlePointerOffset(int n) {
  return AUTOBATTLE_POINTER_OFFSET + 2 * static_cast<size_t>(n - 1);
}

// One script from pos: two-byte actions up to an end byte, at most up to
// the script region's end. A 255 in argument position belongs to its action.
std::string readAutobattleScript(const GameData& gd, size_t& pos) {
  std::string script;
  // The position is the caller's and ends up behind the end byte, which is where a second script
  // starts. Bytes 00 FF FF give one action, kind 0 with argument 255, and then the end.
  while (pos < AUTOBATTLE_SCRIPT_END) {
    const uint8_t kind = readRomByte(gd, pos++);
    // A kind byte without room for its argument is dropped, so a script read here has an even
    // length.
    if (kind == 0xFF || pos >= AUTOBATTLE_SCRIPT_END) break;
    script += static_cast<char>(kind);
    script += static_cast<char>(readRomByte(gd, pos++));
  }
  return script;
}

// The bytes autobattle n takes in the script region.
size_t autobattleScriptBytes(const AutobattleRecord& record, int n) {
  // The added one is the end byte, which the record does not hold but the image does.
  size_t bytes = record.scripts[1].size() + 1;
  if (autobattleHasSecondScript(n)) bytes += record.scripts[2].size() + 1;
  return bytes;
}

}  // namespace

// ---------------------------------------------------------------- formations

void readFormation(const GameData& gd, FormationRecord& record, int f) {
  const size_t p = formationOffset(f);
  const uint8_t b0 = readRomByte(gd, p);
  record.mysteryFlag1 = flagByte(b0 & 0x01);
  record.mysteryFlag2 = flagByte(b0 & 0x02);
  record.mysteryFlag3 = flagByte(b0 & 0x04);
  record.backAttack = flagByte(b0 & 0x08);
  record.bossDeath = flagByte(b0 & 0x10);
  // The egg bits run against the slot numbers: bit 5 is slot 3 and bit 7 is slot 1.
  record.inEgg[3] = flagByte(b0 & 0x20);
  record.inEgg[2] = flagByte(b0 & 0x40);
  record.inEgg[1] = flagByte(b0 & 0x80);
  for (int slot = 1; slot <= 3; ++slot) record.monsterType[slot] = readRomByte(gd, p + slot);
  const uint8_t b4 = readRomByte(gd, p + 4);
  // Four two-bit fields, slot 1 in the highest. A byte of 0x6D gives counts 1, 2 and 3 for slots 1
  // to 3 and an amount of 1.
  record.mysteryAmount = b4 & 3;
  record.monsterCount[1] = (b4 >> 6) & 3;
  record.monsterCount[2] = (b4 >> 4) & 3;
  record.monsterCount[3] = (b4 >> 2) & 3;
  record.arrangement = readRomByte(gd, p + 5);
  const uint8_t b6 = readRomByte(gd, p + 6);
  record.preventFlee = flagByte(b6 & 0x01);
  record.preventLosing = flagByte(b6 & 0x02);
  // Two bits hold only 0 to 3. The value 4, no change with fanfare, comes from the fanfare list in
  // readFormations.
  record.battleMusic = (b6 >> 2) & 3;
  record.versusPlayer = flagByte(b6 & 0x10);
  record.autoBattle = flagByte(b6 & 0x20);
  record.floating = flagByte(b6 & 0x40);
  record.transparent = flagByte(b6 & 0x80);
  record.mysteryByte = readRomByte(gd, p + 7);
  // The eight bytes say nothing about rewards. This is the default that readFormations clears for
  // formations on the no-rewards list, so reading a single formation alone loses that setting.
  record.givesRewards = 255;
}

void writeFormation(GameData& gd, const FormationRecord& record, int f) {
  const size_t p = formationOffset(f);
  writeRomByte(gd, p,
               (record.mysteryFlag1 ? 0x01 : 0) | (record.mysteryFlag2 ? 0x02 : 0) |
                   (record.mysteryFlag3 ? 0x04 : 0) | (record.backAttack ? 0x08 : 0) |
                   (record.bossDeath ? 0x10 : 0) | (record.inEgg[3] ? 0x20 : 0) |
                   (record.inEgg[2] ? 0x40 : 0) | (record.inEgg[1] ? 0x80 : 0));
  for (int slot = 1; slot <= 3; ++slot) writeRomByte(gd, p + slot, record.monsterType[slot]);
  writeRomByte(gd, p + 4,
               (record.mysteryAmount & 3) | ((record.monsterCount[3] & 3) << 2) |
                   ((record.monsterCount[2] & 3) << 4) | ((record.monsterCount[1] & 3) << 6));
  writeRomByte(gd, p + 5, record.arrangement);
  // The fanfare variant is 4 and does not fit the two bits: masking would turn it into 0, another
  // music. It is stored as 3, and writeFormations records the difference in the fanfare list.
  const unsigned music =
      record.battleMusic == MUSIC_NO_CHANGE_FANFARE ? MUSIC_NO_CHANGE : record.battleMusic & 3;
  writeRomByte(gd, p + 6,
               (record.preventFlee ? 0x01 : 0) | (record.preventLosing ? 0x02 : 0) | (music << 2) |
                   (record.versusPlayer ? 0x10 : 0) | (record.autoBattle ? 0x20 : 0) |
                   (record.floating ? 0x40 : 0) | (record.transparent ? 0x80 : 0));
  writeRomByte(gd, p + 7, record.mysteryByte);
}

std::string formationSummaryText(const GameData& gd, const FormationRecord& record) {
  std::string text;
  for (int slot = 1; slot <= 3; ++slot) {
    const uint8_t type = record.monsterType[slot];
    // A type past the last monster has no entry in the monster table, so the slot is left out.
    if (type > MAX_MONSTER_TYPE) continue;
    if (slot != 1) text += toGameText(gd, ", ");
    text += toGameText(gd, std::to_string(record.monsterCount[slot]) + " ");
    text += gd.monsterTable[type + 1].name;
  }
  return text;
}

void readFormations(GameData& gd) {
  // This loop must come first, because readFormation overwrites both fields that the lists below
  // adjust.
  for (int f = 1; f <= FORMATION_COUNT; ++f) readFormation(gd, gd.formationTable[f], f);
  for (int i = 0; i < FANFARE_LIST_COUNT; ++i) {
    const unsigned entry = readRomWord(gd, FANFARE_LIST_OFFSET + 2 * static_cast<size_t>(i));
    // List entries are formation numbers less one. The filler 0x0200 is 512, equal to
    // FORMATION_COUNT, so unused entries are skipped here.
    if (entry >= FORMATION_COUNT) continue;
    FormationRecord& record = gd.formationTable[entry + 1];
    // Only music 3 becomes 4. A listed formation with other music keeps it, and the next save does
    // not list it.
    if (record.battleMusic == MUSIC_NO_CHANGE) record.battleMusic = MUSIC_NO_CHANGE_FANFARE;
  }
  for (int i = 0; i < NO_REWARDS_LIST_COUNT; ++i) {
    const unsigned entry = readRomWord(gd, NO_REWARDS_LIST_OFFSET + 2 * static_cast<size_t>(i));
    if (entry >= FORMATION_COUNT) continue;
    gd.formationTable[entry + 1].givesRewards = 0;
  }
}

// Both lists are built anew from the records in ascending formation order, so the order they had
// in the image is not kept. The two counters are the next free entries, and their limits keep the
// writes inside the 6 and 12 words.
void writeFormations(GameData& gd) {
  int fanfares = 0;
  int noRewards = 0;
  for (int f = 1; f <= FORMATION_COUNT; ++f) {
    const FormationRecord& record = gd.formationTable[f];
    writeFormation(gd, record, f);
    if (record.battleMusic == MUSIC_NO_CHANGE_FANFARE && fanfares < FANFARE_LIST_COUNT) {
      writeRomWord(gd, FANFARE_LIST_OFFSET + 2 * static_cast<size_t>(fanfares++), f - 1);
    }
    if (record.givesRewards == 0 && noRewards < NO_REWARDS_LIST_COUNT) {
      writeRomWord(gd, NO_REWARDS_LIST_OFFSET + 2 * static_cast<size_t>(noRewards++), f - 1);
    }
  }
  // The rest of each list is overwritten with the filler; otherwise old entries would still apply
  // at the next load.
  for (; fanfares < FANFARE_LIST_COUNT; ++fanfares) {
    writeRomWord(gd, FANFARE_LIST_OFFSET + 2 * static_cast<size_t>(fanfares), FORMATION_LIST_NONE);
  }
  for (; noRewards < NO_REWARDS_LIST_COUNT; ++noRewards) {
    writeRomWord(gd, NO_REWARDS_LIST_OFFSET + 2 * static_cast<size_t>(noRewards),
                 FORMATION_LIST_NONE);
  }
}

void buildFormationLabels(GameData& gd) {
  listClear(gd.formationLabels);
  appendNumberedNames(gd, gd.formationLabels, "Formation ", 1, FORMATION_COUNT, 3, ' ');
}

// ---------------------------------------------------------------- encounters

void readEncounterGroups(GameData& gd) {
  for (int g = 1; g <= ENCOUNTER_GROUP_COUNT; ++g) {
    for (int k = 1; k <= ENCOUNTER_GROUP_SLOTS; ++k) {
      // Group and slot both count from 1, so group 1, slot 1 lies 9 bytes past the constant, at
      // 0x74996.
      gd.encounterGroups[g][k] = readRomByte(gd, ENCOUNTER_GROUP_OFFSET + 8 * g + k);
    }
  }
}

void readEncounterAreaGroups(GameData& gd) {
  for (int p = 1; p <= ENCOUNTER_AREA_COUNT; ++p) {
    gd.encounterAreaGroups[p] = readRomByte(gd, ENCOUNTER_AREA_OFFSET + p);
  }
}

void writeEncounters(GameData& gd) {
  for (int g = 1; g <= ENCOUNTER_GROUP_COUNT; ++g) {
    for (int k = 1; k <= ENCOUNTER_GROUP_SLOTS; ++k) {
      writeRomByte(gd, ENCOUNTER_GROUP_OFFSET + 8 * g + k, gd.encounterGroups[g][k]);
    }
  }
  for (int p = 1; p <= ENCOUNTER_AREA_COUNT; ++p) {
    writeRomByte(gd, ENCOUNTER_AREA_OFFSET + p, gd.encounterAreaGroups[p]);
  }
}

// Follows an area to its group, the group's eight slots to formations, and those to their
// monsters. An area byte of 0 leads to group 17, and a slot byte of 5 there to formation 262. The
// largest slot byte, 255, gives 512, the last formation, so that index needs no check.
void markGroupMonsters(GameData& gd, int area) {
  if (area < 1 || area > ENCOUNTER_AREA_COUNT) return;
  const uint8_t v = gd.encounterAreaGroups[area];
  // A larger number would index past the last encounter group.
  if (v > MAP_GROUP_NUMBER_LIMIT) return;
  const auto& group = gd.encounterGroups[v + MAP_GROUP_FIRST];
  for (int k = 1; k <= ENCOUNTER_GROUP_SLOTS; ++k) {
    const FormationRecord& formation = gd.formationTable[group[k] + SECOND_BANK_FORMATION];
    for (int slot = 1; slot <= 3; ++slot) {
      const uint8_t type = formation.monsterType[slot];
      if (type <= MAX_MONSTER_TYPE) gd.monsterTable[type + 1].scriptBank2 = 255;
    }
  }
}

// Clears the marks of all monsters before setting any, so a monster taken out of these areas loses
// its mark when this runs again.
void markEncounterMonsters(GameData& gd) {
  for (int a = 1; a <= MONSTER_COUNT; ++a) gd.monsterTable[a].scriptBank2 = 0;
  // The areas of maps 347..349, 360..370, 372..376, 378, 379 and 381.
  struct AreaRange {
    int first, last;
  };
  // Each area number here is the map number plus 84, so map 347 is area 431 and map 381 is area
  // 465.
  static constexpr AreaRange AREAS[] = {{431, 433}, {444, 454}, {456, 460}, {462, 463}, {465, 465}};
  for (const AreaRange& range : AREAS) {
    for (int area = range.first; area <= range.last; ++area) markGroupMonsters(gd, area);
  }
}

// ---------------------------------------------------------------- autobattles

bool autobattleHasSecondScript(int n) {
  // Reading, writing and measuring all ask here. If they disagreed, the scripts after autobattle 7
  // would be looked for in the wrong place.
  return n == 7 || n == 8;
}

void readAutobattle(const GameData& gd, AutobattleRecord& record, int n) {
  record.formation = readRomWord(gd, AUTOBATTLE_FORMATION_OFFSET + 2 * static_cast<size_t>(n - 1));
  // Pointer words count from the script base: 0xFE2D names 0xA002D, the first position behind the
  // pointer words.
  size_t pos = AUTOBATTLE_SCRIPT_BASE + readRomWord(gd, autobattlePointerOffset(n));
  record.scripts[1] = readAutobattleScript(gd, pos);
  // Cleared even where there is no second script, since the record may still hold an earlier one.
  record.scripts[2].clear();
  if (autobattleHasSecondScript(n)) record.scripts[2] = readAutobattleScript(gd, pos);
}

void writeAutobattle(GameData& gd, const AutobattleRecord& record, int n) {
  writeRomWord(gd, AUTOBATTLE_FORMATION_OFFSET + 2 * static_cast<size_t>(n - 1),
               record.formation & 0xFFFF);
  // For every autobattle but the first, this word was set by the call for the one before it.
  size_t pos = AUTOBATTLE_SCRIPT_BASE + readRomWord(gd, autobattlePointerOffset(n));
  const int scripts = autobattleHasSecondScript(n) ? 2 : 1;
  for (int s = 1; s <= scripts; ++s) {
    writeRomBytes(gd, pos, record.scripts[s] + '\xFF');
    pos += record.scripts[s].size() + 1;
  }
  // Autobattle 8 has no successor: a ninth pointer word would fall on 0xA002D, where the scripts
  // begin.
  if (n < AUTOBATTLE_COUNT) {
    writeRomWord(gd, autobattlePointerOffset(n + 1), (pos - AUTOBATTLE_SCRIPT_BASE) & 0xFFFF);
  }
}

bool autobattleScriptsFit(const GameData& gd, size_t start) {
  // An earlier start would let the scripts overwrite the pointer words or the data in front of
  // them.
  if (start < AUTOBATTLE_SCRIPT_FIRST) return false;
  size_t pos = start;
  for (int n = 1; n <= AUTOBATTLE_COUNT; ++n) {
    // The position is the one just behind the last end byte. From 0xA002D at most 58 bytes fit;
    // ten of them are end bytes, which leaves 48 bytes or 24 actions for all autobattles together.
    pos += autobattleScriptBytes(gd.autobattleTable[n], n);
    if (n < AUTOBATTLE_COUNT && pos >= AUTOBATTLE_SCRIPT_INNER_END) return false;
  }
  return pos < AUTOBATTLE_SCRIPT_END;
}

void readAutobattles(GameData& gd) {
  for (int n = 1; n <= AUTOBATTLE_COUNT; ++n) readAutobattle(gd, gd.autobattleTable[n], n);
}

void writeAutobattles(GameData& gd) {
  // The first pointer word is read but never rewritten, so the scripts stay where the image puts
  // them. All are measured before any is written, as a chain stopped halfway would leave pointers
  // and scripts that do not match.
  const size_t start = AUTOBATTLE_SCRIPT_BASE + readRomWord(gd, autobattlePointerOffset(1));
  if (autobattleScriptsFit(gd, start)) {
    for (int n = 1; n <= AUTOBATTLE_COUNT; ++n) writeAutobattle(gd, gd.autobattleTable[n], n);
    return;
  }
  // The formation words have fixed places and do not depend on the script lengths, so they are
  // written even when the scripts do not fit.
  for (int n = 1; n <= AUTOBATTLE_COUNT; ++n) {
    writeRomWord(gd, AUTOBATTLE_FORMATION_OFFSET + 2 * static_cast<size_t>(n - 1),
                 gd.autobattleTable[n].formation & 0xFFFF);
  }
  // The message is shown once per save; a save that has already failed
  // stays failed.
  if (gd.saveFailed != 255) reportSaveError(gd, toGameText(gd, "Autobattle script overflow"));
}

std::string autobattleActionText(const GameData& gd, const AutobattleRecord& record, int action,
                                 int script) {
  // A byte beyond the script reads as 255, which names no kind.
  auto byteAt = [&](int position) -> uint8_t {
    // Positions count from 1; an action of 0 or less gives a position below 1 and is caught here,
    // before the subtraction could wrap.
    if (script < 1 || script > 2 || position < 1) return 0xFF;
    const std::string& bytes = record.scripts[script];
    const size_t i = static_cast<size_t>(position - 1);
    return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0xFF;
  };
  // Action 2 takes positions 3 and 4, which are string indexes 2 and 3.
  const uint8_t kind = byteAt(2 * action - 1);
  const uint8_t argument = byteAt(2 * action);
  std::string text;
  if (kind == 0) {
    text = toGameText(gd, "Cast ");
    text += spellName(gd, argument);
  } else if (kind == 1) {
    text = toGameText(gd, "Use  ");
    text += listGet(gd.itemNames, argument + 1u);
  } else if (kind >= 192 && kind <= 217) {
    // Kinds 192 to 217 are commands 1 to 26 of the table.
    text = gd.commandTable[kind - 191].name;
  } else {
    text = toGameText(gd, "Unknown");
  }
  return padText(text, AUTOBATTLE_SCRIPT_TEXT_WIDTH, 0, toGameText(gd, " "));
}

// ---------------------------------------------------------------- solobattles

void readSolobattle(const GameData& gd, SolobattleRecord& record, int n) {
  // Solobattles count from 1 and are not reduced, so the constants lie one entry before the first:
  // actor 1 is at 0x6709 and formation word 1 at 0x6716.
  record.actor = readRomByte(gd, SOLOBATTLE_ACTOR_OFFSET + n);
  record.formation = readRomWord(gd, SOLOBATTLE_FORMATION_OFFSET + 2 * static_cast<size_t>(n));
}

void writeSolobattle(GameData& gd, const SolobattleRecord& record, int n) {
  writeRomByte(gd, SOLOBATTLE_ACTOR_OFFSET + n, record.actor);
  writeRomWord(gd, SOLOBATTLE_FORMATION_OFFSET + 2 * static_cast<size_t>(n),
               record.formation & 0xFFFF);
}

void readSolobattles(GameData& gd) {
  for (int n = 1; n <= SOLOBATTLE_COUNT; ++n) readSolobattle(gd, gd.solobattleTable[n], n);
}

void writeSolobattles(GameData& gd) {
  for (int n = 1; n <= SOLOBATTLE_COUNT; ++n) writeSolobattle(gd, gd.solobattleTable[n], n);
}

void readNonSoloActor(GameData& gd) {
  gd.nonSoloActor = readRomByte(gd, NON_SOLO_ACTOR_OFFSET);
}

void writeNonSoloActor(GameData& gd) {
  // The image holds this number twice. Loading reads only the first place, so both are written to
  // keep them equal.
  writeRomByte(gd, NON_SOLO_ACTOR_OFFSET, gd.nonSoloActor);
  writeRomByte(gd, NON_SOLO_ACTOR_COPY_OFFSET, gd.nonSoloActor);
}
