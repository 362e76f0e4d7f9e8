/*
 * Decodes the monster tables, the AI tables and their helper tables from the ROM image into gd at
 * load, and encodes them back at save. Tables with entries of one size go straight to their place
 * by a number that counts from 1. Stat blocks, AI lines, condition sets and scripts vary in length
 * and lie packed, so their save measures or encodes everything first and writes only what fits.
 * The load records two ends for this, gd.statBlockEnd and gd.aiScriptBank2End, so readMonsters and
 * readMonsterAi must run before the matching writers. A misfit goes to reportSaveError, while the
 * other tables are still written.
 */
#include "rom/monsters.h"

#include <algorithm>
#include <iterator>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

// Presence bits of the stat block's byte 9.
constexpr uint8_t HAS_ADDS_BIT = 0x80;
// From 0x80 down to 0x04 the bits stand in the order in which the optional parts follow the fixed
// bytes. Bits 0 and 1 are not read, and encodeStatBlock writes them as 0.
constexpr uint8_t HAS_RESISTANCES_BIT = 0x40;
constexpr uint8_t HAS_WEAKNESSES_BIT = 0x20;
constexpr uint8_t HAS_SPELL_POWER_BIT = 0x10;
constexpr uint8_t HAS_RACES_BIT = 0x08;
constexpr uint8_t HAS_REACTION_BIT = 0x04;
// Bytes 0 to 9 are in every block, so the optional parts begin at offset 10. statBlockSize counts
// the same 10 as a plain number, and both must change together.
constexpr size_t STAT_BLOCK_FIXED_SIZE = 10;

// Flags 1..8 from one byte; flags 9..24 cleared.
void unpackFlagByte(MonsterFlags& flags, uint8_t b) {
  unpackFlagBytes(flags, b, 0, 0);
}

// Monster numbers count from 1 and each pointer is a two-byte word: monster 3's word lies 4 bytes
// into the table.
size_t statBlockPointerOffset(int a) {
  return STAT_BLOCK_POINTER_OFFSET + 2 * static_cast<size_t>(a - 1);
}

// Only records the failure and returns. The caller must itself leave out the write that does not
// fit.
void reportOverflow(GameData& gd, const char* message) {
  reportSaveError(gd, toGameText(gd, message));
}

// Reads one script from pos, at most up to end; pos ends past its end byte.
AiScript readAiScript(const GameData& gd, size_t& pos, size_t end) {
  AiScript script;
  // The actions are counted first, so that the script is made once.
  size_t actions = 0;
  // Must stop exactly where the reading loop below stops. An action whose operand would lie at or
  // past end is not counted: the bytes 5, 232, 7, 255 give two actions, but 5, 232 at the region's
  // end give one.
  for (size_t p = pos; p < end; ++actions) {
    const uint8_t b = readRomByte(gd, p++);
    if (b == AI_END || (aiActionHasOperand(b) && p++ >= end)) break;
  }
  script.reserve(actions);
  while (pos < end) {
    uint8_t b = readRomByte(gd, pos++);
    if (b == AI_END) break;
    AiAction action{b, 0};
    if (aiActionHasOperand(b)) {
      if (pos >= end) break;  // the region ends inside the action
      action.operand = readRomByte(gd, pos++);
    }
    script.push_back(action);
  }
  return script;
}

}  // namespace

// ---------------------------------------------------------------- records

void unpackFlagBytes(MonsterFlags& flags, uint8_t b0, uint8_t b1, uint8_t b2) {
  const uint8_t bytes[3] = {b0, b1, b2};
  // Flag k is bit (k - 1) % 8 of byte (k - 1) / 8, lowest bit first: flag 10 is bit 1 of b1.
  // Element 0 is not touched.
  for (int k = 1; k <= 24; ++k) flags[k] = flagByte((bytes[(k - 1) / 8] >> ((k - 1) % 8)) & 1);
}

uint8_t packFlagByte(const MonsterFlags& flags, int index) {
  // Each bit without a branch: the flags follow no pattern a branch could
  // learn.
  unsigned b = 0;
  // The reverse of unpackFlagBytes for one of its bytes: index 1 packs flags 9 to 16, flag 9 into
  // bit 0. Any value other than 0 counts as set.
  for (int bit = 0; bit < 8; ++bit) b |= unsigned{flags[8 * index + bit + 1] != 0} << bit;
  return static_cast<uint8_t>(b);
}

// Takes the name, gold, experience and graphics from tables indexed by a, then follows a's pointer
// word to its stat block. An optional part whose presence bit is clear keeps the value the record
// held before; only its has flag says whether the value counts.
void readMonster(const GameData& gd, MonsterRecord& record, int a) {
  const size_t i = static_cast<size_t>(a - 1);
  record.name =
      readRomBytes(gd, MONSTER_NAME_OFFSET + MONSTER_NAME_LENGTH * i, MONSTER_NAME_LENGTH);
  record.gold = readRomWord(gd, MONSTER_GOLD_OFFSET + 2 * i);
  record.exp = readRomWord(gd, MONSTER_EXP_OFFSET + 2 * i);
  const size_t graphics = MONSTER_GRAPHICS_OFFSET + 4 * i;
  record.size = readRomByte(gd, graphics);
  record.palette = readRomByte(gd, graphics + 1);
  record.graphicsPointer = readRomWord(gd, graphics + 2);

  size_t p = STAT_BLOCK_BASE + readRomWord(gd, statBlockPointerOffset(a));
  const uint8_t b0 = readRomByte(gd, p);
  record.boss = flagByte(b0 & 0x80);
  record.level = b0 & 0x7F;
  record.hp = readRomWord(gd, p + 1);
  record.attackGroup = readRomByte(gd, p + 3);
  record.defenseGroup = readRomByte(gd, p + 4);
  record.magicDefenseGroup = readRomByte(gd, p + 5);
  record.speedGroup = readRomByte(gd, p + 6);
  const uint8_t b7 = readRomByte(gd, p + 7);
  // The low six bits are the index and the top two the rate: 0xC5 gives index 5 and rate 3.
  record.dropIndex = b7 & 0x3F;
  record.dropRate = b7 >> 6;
  record.ai = readRomByte(gd, p + 8);
  const uint8_t presence = readRomByte(gd, p + 9);
  record.hasAdds = flagByte(presence & HAS_ADDS_BIT);
  record.hasResistances = flagByte(presence & HAS_RESISTANCES_BIT);
  record.hasWeaknesses = flagByte(presence & HAS_WEAKNESSES_BIT);
  record.hasSpellPower = flagByte(presence & HAS_SPELL_POWER_BIT);
  record.hasRaces = flagByte(presence & HAS_RACES_BIT);
  record.hasReaction = flagByte(presence & HAS_REACTION_BIT);
  // From here p moves only over parts that are present, so the order of these tests is the block's
  // layout. It must match the order in encodeStatBlock, or every part after the first difference
  // is read from the wrong byte.
  p += STAT_BLOCK_FIXED_SIZE;
  if (record.hasAdds) {
    unpackFlagBytes(record.adds, readRomByte(gd, p), readRomByte(gd, p + 1),
                    readRomByte(gd, p + 2));
    p += 3;
  }
  if (record.hasResistances) {
    unpackFlagBytes(record.resistances, readRomByte(gd, p), readRomByte(gd, p + 1),
                    readRomByte(gd, p + 2));
    p += 3;
  }
  // Weaknesses and races take one byte each, against three for adds and resistances; their flags 9
  // to 24 are cleared.
  if (record.hasWeaknesses) unpackFlagByte(record.weaknesses, readRomByte(gd, p++));
  if (record.hasSpellPower) record.spellPower = readRomByte(gd, p++);
  if (record.hasRaces) unpackFlagByte(record.races, readRomByte(gd, p++));
  if (record.hasReaction) record.reactionAi = readRomByte(gd, p++);
}

// Writes only the tables with a fixed place for each monster and touches neither the stat block
// nor its pointer. That lets writeMonsters call it even when the stat blocks do not fit.
void writeMonsterFields(GameData& gd, const MonsterRecord& record, int a) {
  const size_t i = static_cast<size_t>(a - 1);
  std::string name = record.name.substr(0, MONSTER_NAME_LENGTH);
  // The name always fills its whole width: a longer one is cut above so that it cannot run into
  // the next monster's name, and a shorter one gets zero bytes so that no old letters remain
  // behind it.
  name.resize(MONSTER_NAME_LENGTH, '\0');
  writeRomBytes(gd, MONSTER_NAME_OFFSET + MONSTER_NAME_LENGTH * i, name);
  const size_t graphics = MONSTER_GRAPHICS_OFFSET + 4 * i;
  writeRomByte(gd, graphics, record.size);
  writeRomByte(gd, graphics + 1, record.palette);
  // Only the low 16 bits of the pointer, gold and experience are stored: 65536 would be written as
  // 0.
  writeRomWord(gd, graphics + 2, record.graphicsPointer & 0xFFFF);
  writeRomWord(gd, MONSTER_GOLD_OFFSET + 2 * i, record.gold & 0xFFFF);
  writeRomWord(gd, MONSTER_EXP_OFFSET + 2 * i, record.exp & 0xFFFF);
}

namespace {

// 1 when the flag is set, else 0.
size_t flagCount(uint8_t flag) {
  return flag != 0 ? 1 : 0;
}

}  // namespace

// Must agree with the length of encodeStatBlock, since statBlocksFit decides by this size alone.
// It ranges from 10 to 20: a block with adds and a reaction takes 10 + 3 + 1 = 14 bytes.
size_t statBlockSize(const MonsterRecord& record) {
  return 10 + 3 * flagCount(record.hasAdds) + 3 * flagCount(record.hasResistances) +
         flagCount(record.hasWeaknesses) + flagCount(record.hasSpellPower) +
         flagCount(record.hasRaces) + flagCount(record.hasReaction);
}

std::string encodeStatBlock(const MonsterRecord& record) {
  // Put together in place: each optional byte is written and kept only
  // when its flag is set, so that no branch guesses at the flags.
  char block[20];
  // The 20 bytes are the largest block: 10 fixed, 3 for adds, 3 for resistances and 4 single ones.
  // Even with every part kept, the last put writes index 19.
  size_t size = 0;
  // With kept 0 the byte is written but size stays, so the next put overwrites it, or the returned
  // length leaves it out.
  auto put = [&](unsigned b, size_t kept = 1) {
    block[size] = static_cast<char>(b & 0xFF);
    size += kept;
  };
  put((record.level & 0x7F) | (record.boss ? 0x80 : 0));
  put(record.hp & 0xFF);
  put((record.hp >> 8) & 0xFF);
  put(record.attackGroup);
  put(record.defenseGroup);
  put(record.magicDefenseGroup);
  put(record.speedGroup);
  // Both values are masked to their own bits, so an index above 63 cannot spill into the rate.
  put((record.dropIndex & 0x3F) | ((record.dropRate & 3) << 6));
  put(record.ai);
  put((record.hasAdds ? HAS_ADDS_BIT : 0) | (record.hasResistances ? HAS_RESISTANCES_BIT : 0) |
      (record.hasWeaknesses ? HAS_WEAKNESSES_BIT : 0) |
      (record.hasSpellPower ? HAS_SPELL_POWER_BIT : 0) | (record.hasRaces ? HAS_RACES_BIT : 0) |
      (record.hasReaction ? HAS_REACTION_BIT : 0));
  for (int i = 0; i < 3; ++i) put(packFlagByte(record.adds, i), flagCount(record.hasAdds));
  for (int i = 0; i < 3; ++i) {
    put(packFlagByte(record.resistances, i), flagCount(record.hasResistances));
  }
  put(packFlagByte(record.weaknesses, 0), flagCount(record.hasWeaknesses));
  put(record.spellPower, flagCount(record.hasSpellPower));
  put(packFlagByte(record.races, 0), flagCount(record.hasRaces));
  put(record.reactionAi, flagCount(record.hasReaction));
  return std::string(block, size);
}

// Each call finds its start in the pointer word that the call for a - 1 has just set, so after a
// change of size the monsters must be written in rising order to the last one. Monster 1's own
// pointer is never changed here, which keeps the packed blocks anchored where they were loaded.
void writeMonster(GameData& gd, const MonsterRecord& record, int a) {
  writeMonsterFields(gd, record, a);
  const size_t start = STAT_BLOCK_BASE + readRomWord(gd, statBlockPointerOffset(a));
  const std::string block = encodeStatBlock(record);
  writeRomBytes(gd, start, block);
  // The last monster has no successor, and a further word would land past the end of the pointer
  // table. For the others, a block at offset 0x100 with 14 bytes gives the next pointer 0x10E.
  if (a < MONSTER_COUNT) {
    writeRomWord(gd, statBlockPointerOffset(a + 1),
                 (start + block.size() - STAT_BLOCK_BASE) & 0xFFFF);
  }
}

// Entries count from 1 and take four bytes each, one for each rarity, so entry 2 begins 4 bytes
// into the table.
void readItemDrop(const GameData& gd, ItemDrop& entry, int e) {
  const size_t p = ITEM_DROP_OFFSET + 4 * static_cast<size_t>(e - 1);
  entry.common = readRomByte(gd, p);
  entry.uncommon = readRomByte(gd, p + 1);
  entry.rare = readRomByte(gd, p + 2);
  entry.mythic = readRomByte(gd, p + 3);
}

void writeItemDrop(GameData& gd, const ItemDrop& entry, int e) {
  const size_t p = ITEM_DROP_OFFSET + 4 * static_cast<size_t>(e - 1);
  writeRomByte(gd, p, entry.common);
  writeRomByte(gd, p + 1, entry.uncommon);
  writeRomByte(gd, p + 2, entry.rare);
  writeRomByte(gd, p + 3, entry.mythic);
}

void readMonsterStatGroup(const GameData& gd, MonsterStatGroup& entry, int e) {
  const size_t p = STAT_GROUP_OFFSET + 3 * static_cast<size_t>(e - 1);
  entry.multiplier = readRomByte(gd, p);
  entry.percent = readRomByte(gd, p + 1);
  entry.base = readRomByte(gd, p + 2);
}

void writeMonsterStatGroup(GameData& gd, const MonsterStatGroup& entry, int e) {
  const size_t p = STAT_GROUP_OFFSET + 3 * static_cast<size_t>(e - 1);
  writeRomByte(gd, p, entry.multiplier);
  writeRomByte(gd, p + 1, entry.percent);
  writeRomByte(gd, p + 2, entry.base);
}

void readMonsterSpeedGroup(const GameData& gd, MonsterSpeedGroup& entry, int e) {
  const size_t p = SPEED_GROUP_OFFSET + 2 * static_cast<size_t>(e - 1);
  entry.lower = readRomByte(gd, p);
  entry.upper = readRomByte(gd, p + 1);
}

void writeMonsterSpeedGroup(GameData& gd, const MonsterSpeedGroup& entry, int e) {
  const size_t p = SPEED_GROUP_OFFSET + 2 * static_cast<size_t>(e - 1);
  writeRomByte(gd, p, entry.lower);
  writeRomByte(gd, p + 1, entry.upper);
}

void readMonsterSpecialSize(const GameData& gd, MonsterSpecialSize& entry, int e) {
  const size_t p = SPECIAL_SIZE_OFFSET + 5 * static_cast<size_t>(e - 1);
  const uint8_t b0 = readRomByte(gd, p);
  const uint8_t b1 = readRomByte(gd, p + 1);
  // The low half of byte 0 is the position and the high half the amount: 0x35 gives 5 and 3.
  entry.xPosition = b0 & 0x0F;
  entry.mysteryAmount = b0 >> 4;
  entry.sizeTable = b1 & 0x3F;
  entry.mysteryBit1 = flagByte(b1 & 0x40);
  entry.mysteryBit2 = flagByte(b1 & 0x80);
  entry.palette = readRomByte(gd, p + 2);
  entry.mysteryByte = readRomByte(gd, p + 3);
  entry.arrangement = readRomByte(gd, p + 4);
}

void writeMonsterSpecialSize(GameData& gd, const MonsterSpecialSize& entry, int e) {
  const size_t p = SPECIAL_SIZE_OFFSET + 5 * static_cast<size_t>(e - 1);
  // Each value is masked before it is joined, so one that is too large loses its high bits and
  // does not change its neighbour.
  writeRomByte(gd, p, (entry.xPosition & 0x0F) | ((entry.mysteryAmount & 0x0F) << 4));
  writeRomByte(
      gd, p + 1,
      (entry.sizeTable & 0x3F) | (entry.mysteryBit1 ? 0x40 : 0) | (entry.mysteryBit2 ? 0x80 : 0));
  writeRomByte(gd, p + 2, entry.palette);
  writeRomByte(gd, p + 3, entry.mysteryByte);
  writeRomByte(gd, p + 4, entry.arrangement);
}

// Turns a colour word with five bits a channel, red lowest, into opaque ARGB. Each channel is
// multiplied by 8, so the brightest is 248, not 255: 0x001F becomes 0xFFF80000. Bit 15 has no
// effect.
uint32_t monsterPaletteColour(unsigned word) {
  const uint32_t red = (word & 0x1F) << 3;
  const uint32_t green = ((word >> 5) & 0x1F) << 3;
  const uint32_t blue = ((word >> 10) & 0x1F) << 3;
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// ------------------------------------------------------------ AI actions

uint8_t aiActionHasOperand(uint8_t action) {
  // The flag is 255 or 0. The script reader and encodeAiScripts both ask here whether a second
  // byte follows, so changing the range moves the start of every later action in a script.
  return action >= 232 && action <= 249 ? 255 : 0;
}

// Sorts the action byte into ranges by their upper ends, so the order of the tests matters: 225
// lies inside the range of kind 4 and must be caught before it. From 232 on each action is a kind
// of its own, 232 being 6 and 254 being 28.
uint8_t aiActionKind(uint8_t action) {
  if (action <= 48) return 1;
  if (action <= 94) return 2;
  if (action <= 191) return 3;
  if (action == 225) return 5;
  if (action <= 231) return 4;
  return static_cast<uint8_t>(action - 226);
}

// The reverse of aiActionKind, with value counted from the start of the kind's range. The value
// must stay inside that range to keep its kind: kind 2 with 45 gives 94, but with 46 it gives 95,
// which reads as kind 3. Kinds 1 to 5 leave the operand as it was, and a kind of 0 or above 28
// changes nothing.
void encodeAiAction(AiAction& action, uint8_t kind, uint8_t value) {
  switch (kind) {
    case 1:
      action.action = value;
      break;
    case 2:
      action.action = static_cast<uint8_t>(value + 49);
      break;
    case 3:
      action.action = static_cast<uint8_t>(value + 95);
      break;
    case 4:
      action.action = static_cast<uint8_t>((value + 192) % 256);
      break;
    case 5:
      action.action = 225;
      break;
    default:
      // These kinds give the actions 232 to 254. For 250 to 254 the value is stored in the
      // operand, but encodeAiScripts does not write it, as those actions have no operand byte.
      if (kind >= 6 && kind <= 28) {
        action.action = static_cast<uint8_t>(kind + 226);
        action.operand = value;
      }
      break;
  }
}

// The stored byte counts from 0 and the scripts from 1, so byte 0 names script 1, or the first
// script of bank 2 when the bank flag is set. A number past AI_SCRIPT_LIMIT gives 0, for no
// script.
int aiScriptNumber(uint8_t scriptByte, uint8_t scriptBank2) {
  const int number = scriptByte + 1 + (scriptBank2 ? AI_SCRIPT_BANK_SIZE : 0);
  return number <= AI_SCRIPT_LIMIT ? number : 0;
}

// ------------------------------------------------------------ load steps

void readItemDrops(GameData& gd) {
  for (int e = 1; e <= DROP_ENTRY_COUNT; ++e) readItemDrop(gd, gd.itemDrops[e], e);
}

void readMonsterStatGroups(GameData& gd) {
  for (int e = 1; e <= STAT_GROUP_COUNT; ++e) readMonsterStatGroup(gd, gd.monsterStatGroups[e], e);
}

void readMonsterSpeedGroups(GameData& gd) {
  for (int e = 1; e <= SPEED_GROUP_COUNT; ++e) {
    readMonsterSpeedGroup(gd, gd.monsterSpeedGroups[e], e);
  }
}

void readMonsterSpecialSizes(GameData& gd) {
  for (int e = 1; e <= SPECIAL_SIZE_COUNT; ++e) {
    readMonsterSpecialSize(gd, gd.monsterSpecialSizes[e], e);
  }
}

void readMonsters(GameData& gd) {
  // The room is the extent of the blocks as loaded, from monster 1's block,
  // but never past the next table: a block outside that limit, or running
  // over it, is damaged. It is read as it is but widens nothing.
  const size_t first = STAT_BLOCK_BASE + readRomWord(gd, statBlockPointerOffset(1));
  // When monster 1's block starts inside another table, the limit equals first. No block then
  // widens the end, and statBlocksFit refuses every later save of the blocks.
  const size_t limit = statBlockRoomLimit(first);
  size_t end = first;
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    MonsterRecord& record = gd.monsterTable[a];
    // Must come before statBlockSize, which takes the length from the presence flags just read.
    readMonster(gd, record, a);
    const size_t start = STAT_BLOCK_BASE + readRomWord(gd, statBlockPointerOffset(a));
    const size_t blockEnd = start + statBlockSize(record);
    if (start >= first && blockEnd <= limit) end = std::max(end, blockEnd);
  }
  // The upper bound for the save: statBlocksFit lets the packed blocks reach this end but not pass
  // it, so one block can grow only by as much as others shrink or as gaps between them allow.
  gd.statBlockEnd = end;
}

void readMonsterPalettes(GameData& gd) {
  // A palette is eight colour words, 16 bytes, so palette 2 begins 16 bytes into the table.
  for (int p = 1; p <= MONSTER_PALETTE_COUNT; ++p) {
    for (int j = 0; j < 8; ++j) {
      const size_t offset = MONSTER_PALETTE_OFFSET + 16 * static_cast<size_t>(p - 1) + 2 * j;
      gd.monsterPalettes[p][j] = monsterPaletteColour(readRomWord(gd, offset));
    }
  }
}

void readMonsterAi(GameData& gd) {
  // AI lines: pairs of (set byte, script byte) up to an end byte, or up to
  // a pair whose script byte is 255.
  size_t pos = AI_LINES_OFFSET;
  // No pointers lead to the lists: pos carries on from one AI to the next, so they must be read in
  // order from the first.
  for (int a = 1; a <= AI_COUNT; ++a) {
    std::string& sets = gd.aiLineSets[a];
    std::string& scripts = gd.aiLineScripts[a];
    sets.clear();
    scripts.clear();
    // The pairs are counted first, so that each string is made once.
    size_t pairs = 0;
    // Stops at the same byte as the reading loop. A pair with script byte 255 still counts as a
    // line: 3, 10, 4, 255 are two pairs, and the next AI begins right after them.
    for (size_t p = pos; p + 1 < AI_CONDITION_SET_OFFSET; p += 2) {
      if (readRomByte(gd, p) == AI_END) break;
      ++pairs;
      if (readRomByte(gd, p + 1) == AI_END) break;
    }
    sets.reserve(pairs);
    scripts.reserve(pairs);
    while (pos < AI_CONDITION_SET_OFFSET) {
      const uint8_t set = readRomByte(gd, pos++);
      // Drops a set byte left alone at the region's end, so both strings keep the same length.
      if (set == AI_END || pos >= AI_CONDITION_SET_OFFSET) break;
      const uint8_t script = readRomByte(gd, pos++);
      sets += static_cast<char>(set);
      scripts += static_cast<char>(script);
      // Tested only after the byte is stored, so the closing 255 stays in scripts as the last
      // line's script. encodeAiLines relies on that to avoid writing a second end byte.
      if (script == AI_END) break;
    }
  }

  pos = AI_SCRIPT_BANK1_OFFSET;
  // The scripts are numbered only by their place, each starting where the one before ended. One
  // lost end byte would shift all later scripts of the bank.
  for (int s = 1; s <= AI_SCRIPT_BANK_SIZE; ++s) {
    gd.aiScripts[s] = readAiScript(gd, pos, AI_SCRIPT_BANK1_END);
  }
  pos = AI_SCRIPT_BANK2_OFFSET;
  for (int s = AI_SCRIPT_BANK_SIZE + 1; s <= AI_SCRIPT_LIMIT; ++s) {
    gd.aiScripts[s] = readAiScript(gd, pos, AI_SCRIPT_BANK2_READ_END);
  }
  // Just past the last byte read for bank 2. aiRegionExtent uses it as the end of the room for the
  // save.
  gd.aiScriptBank2End = pos;

  pos = AI_CONDITION_SET_OFFSET;
  for (int s = 1; s <= AI_CONDITION_SET_COUNT; ++s) {
    // Up to its end byte, or to the conditions; found at once where the
    // image holds them all, else byte by byte (bytes past the image's end
    // read as 0).
    std::string& set = gd.aiConditionSets[s];
    // The min keeps the unsigned difference from wrapping; a pos already at the conditions gives a
    // room of 0 and an empty set.
    const size_t room = AI_CONDITION_OFFSET - std::min(pos, AI_CONDITION_OFFSET);
    const std::string_view rest = romSpan(gd, pos, room);
    if (rest.size() == room) {
      // A failed find gives the largest size_t value, which min turns into the whole rest.
      const size_t length = std::min(rest.find(static_cast<char>(AI_END)), rest.size());
      set.assign(rest.substr(0, length));
      // Steps over the end byte only when one was found; otherwise pos stops exactly at the
      // conditions.
      pos += length < rest.size() ? length + 1 : length;
      continue;
    }
    set.clear();
    while (pos < AI_CONDITION_OFFSET) {
      const uint8_t c = readRomByte(gd, pos++);
      if (c == AI_END) break;
      set += static_cast<char>(c);
    }
  }

  // The conditions have a fixed size and place, so they are read by number and do not depend on
  // where pos ended.
  for (int c = 1; c <= AI_CONDITION_COUNT; ++c) {
    const size_t p = AI_CONDITION_OFFSET + 4 * static_cast<size_t>(c - 1);
    AiCondition& condition = gd.aiConditions[c];
    condition.kind = readRomByte(gd, p);
    condition.unit = readRomByte(gd, p + 1);
    condition.param = readRomByte(gd, p + 2);
    condition.value = readRomByte(gd, p + 3);
  }

  for (int t = 1; t <= LOW_HP_THRESHOLD_COUNT; ++t) {
    gd.lowHpThresholds[t] =
        readRomWord(gd, LOW_HP_THRESHOLD_OFFSET + 2 * static_cast<size_t>(t - 1));
  }
}

// ------------------------------------------------------------ save steps

void writeMonsterStatGroups(GameData& gd) {
  for (int e = 1; e <= STAT_GROUP_COUNT; ++e) writeMonsterStatGroup(gd, gd.monsterStatGroups[e], e);
}

void writeMonsterSpeedGroups(GameData& gd) {
  for (int e = 1; e <= SPEED_GROUP_COUNT; ++e) {
    writeMonsterSpeedGroup(gd, gd.monsterSpeedGroups[e], e);
  }
}

void writeMonsterSpecialSizes(GameData& gd) {
  for (int e = 1; e <= SPECIAL_SIZE_COUNT; ++e) {
    writeMonsterSpecialSize(gd, gd.monsterSpecialSizes[e], e);
  }
}

void writeItemDrops(GameData& gd) {
  for (int e = 1; e <= DROP_ENTRY_COUNT; ++e) writeItemDrop(gd, gd.itemDrops[e], e);
}

const char* const STAT_BLOCK_OVERFLOW_MESSAGE = "Stat blocks overflow!";

namespace {

// A half-open range: a start equal to end already lies outside the table.
struct TableExtent {
  size_t start;
  size_t end;  // just past the table
};

// Every table a writer writes within reach of the stat-block pointer words
// (STAT_BLOCK_BASE + 0 to 0xFFFF, and a block of up to 20 bytes there), in
// ROM order; the stat blocks themselves lie between them.
constexpr TableExtent TABLES_NEAR_STAT_BLOCKS[] = {
    {FORMATION_OFFSET + 8, FORMATION_OFFSET + 8 * (FORMATION_COUNT + 1)},
    {MONSTER_NAME_OFFSET, MONSTER_NAME_OFFSET + (MONSTER_NAME_LENGTH * MONSTER_COUNT)},
    {ITEM_DROP_OFFSET, ITEM_DROP_OFFSET + 4 * DROP_ENTRY_COUNT},
    {MONSTER_GOLD_OFFSET, MONSTER_GOLD_OFFSET + 2 * MONSTER_COUNT},
    {MONSTER_EXP_OFFSET, MONSTER_EXP_OFFSET + 2 * MONSTER_COUNT},
    {STAT_GROUP_OFFSET, STAT_GROUP_OFFSET + 3 * STAT_GROUP_COUNT},
    {SPEED_GROUP_OFFSET, SPEED_GROUP_OFFSET + 2 * SPEED_GROUP_COUNT},
    {STAT_BLOCK_POINTER_OFFSET, STAT_BLOCK_POINTER_OFFSET + 2 * MONSTER_COUNT},
    {AI_SCRIPT_BANK2_OFFSET, AI_SCRIPT_BANK2_READ_END},
    {ENCOUNTER_RATE_BASE + 1, ENCOUNTER_RATE_BASE + 1 + MAP_COUNT},
    {ENCOUNTER_AREA_OFFSET + 1, ENCOUNTER_AREA_OFFSET + 1 + ENCOUNTER_AREA_COUNT},
    {ENCOUNTER_GROUP_OFFSET + ENCOUNTER_GROUP_SLOTS + 1,
     ENCOUNTER_GROUP_OFFSET + (ENCOUNTER_GROUP_SLOTS * (ENCOUNTER_GROUP_COUNT + 1)) + 1},
    // The thresholds, AI lines, condition sets, conditions and scripts
    // 1..256 lie back to back.
    {LOW_HP_THRESHOLD_OFFSET, AI_SCRIPT_BANK1_END},
    {BATTLE_MESSAGES_REGION.table, BATTLE_MESSAGES_REGION.limit},
    {WEAPON_NAME_BASE, WEAPON_NAME_BASE + (ITEM_NAME_WIDTH * (WEAPON_COUNT + 1))},
};

// Evaluated while compiling. Neighbours may touch, but may not overlap or stand out of order, so a
// table added at the wrong place in the list stops the build.
constexpr bool inRomOrder() {
  for (size_t i = 0; i + 1 < std::size(TABLES_NEAR_STAT_BLOCKS); ++i) {
    const TableExtent& table = TABLES_NEAR_STAT_BLOCKS[i];
    if (table.start >= table.end || table.end > TABLES_NEAR_STAT_BLOCKS[i + 1].start) return false;
  }
  return true;
}
static_assert(inRomOrder(), "statBlockRoomLimit takes the first table behind a start");

// The second script bank is read no further than the next table.
static_assert(AI_SCRIPT_BANK2_READ_END == ENCOUNTER_RATE_BASE + 1);

}  // namespace

// Since the list is in ROM order, the first table not yet passed is the nearest one. With tables
// at 100 to 200 and 300 to 400, a start of 220 may run to 300, while 350 gets 350, which means no
// room. A start behind the last table has no known limit and gets no room either.
size_t statBlockRoomLimit(size_t start) {
  for (const TableExtent& table : TABLES_NEAR_STAT_BLOCKS) {
    if (start < table.start) return table.start;
    if (start < table.end) return start;  // inside the table: no room
  }
  return start;
}

// Adds up sizes from gd.monsterTable and writes nothing, so it can be asked before any byte of the
// image changes.
bool statBlocksFit(const GameData& gd) {
  // The blocks packed from monster 1's block must end by statBlockEnd and
  // before the next table, and every later block's start must fit its
  // pointer word.
  const size_t first = STAT_BLOCK_BASE + readRomWord(gd, statBlockPointerOffset(1));
  size_t end = first;
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    end += statBlockSize(gd.monsterTable[a]);
    // The end of block a is the start of block a + 1 and must fit a 16-bit pointer. The last block
    // has no successor, so its end is not held to this.
    if (a < MONSTER_COUNT && end - STAT_BLOCK_BASE > 0xFFFF) return false;
  }
  return end <= std::min(gd.statBlockEnd, statBlockRoomLimit(first));
}

void writeMonsters(GameData& gd) {
  // Checked before the first write, because writeMonster moves pointers and blocks as it goes and
  // could not be undone halfway. On a misfit the old blocks and pointers stay together as they
  // were, while names, gold, experience and graphics are still written.
  if (!statBlocksFit(gd)) {
    for (int a = 1; a <= MONSTER_COUNT; ++a) writeMonsterFields(gd, gd.monsterTable[a], a);
    reportOverflow(gd, STAT_BLOCK_OVERFLOW_MESSAGE);
    return;
  }
  // Rising order is needed, as each call sets the pointer that the next one reads.
  for (int a = 1; a <= MONSTER_COUNT; ++a) writeMonster(gd, gd.monsterTable[a], a);
}

std::string encodeAiLines(const GameData& gd) {
  std::string bytes;
  for (int a = 1; a <= AI_COUNT; ++a) {
    const std::string& sets = gd.aiLineSets[a];
    const std::string& scripts = gd.aiLineScripts[a];
    // A line needs both bytes, so the shorter string decides and surplus bytes of the longer one
    // are left out.
    const size_t lines = std::min(sets.size(), scripts.size());
    for (size_t j = 0; j < lines; ++j) {
      bytes += sets[j];
      bytes += scripts[j];
    }
    // A last script byte of 255 is the list's end byte as well.
    if (lines == 0 || static_cast<uint8_t>(scripts[lines - 1]) != AI_END) {
      // An AI without lines takes just this byte, which keeps its place in the count. The lines
      // (3, 10) and (4, 255) take four bytes and need none here.
      bytes += static_cast<char>(AI_END);
    }
  }
  return bytes;
}

// Gives the number of the first AI with script byte 255 before its last line, or 0 when there is
// none. Writing j + 1 < lines leaves out the last line, where 255 is allowed, and also holds for
// an empty list, where lines - 1 would wrap.
int aiWithInnerEndByte(const GameData& gd) {
  for (int a = 1; a <= AI_COUNT; ++a) {
    const size_t lines = std::min(gd.aiLineSets[a].size(), gd.aiLineScripts[a].size());
    for (size_t j = 0; j + 1 < lines; ++j) {
      if (static_cast<uint8_t>(gd.aiLineScripts[a][j]) == AI_END) return a;
    }
  }
  return 0;
}

// Every set gets its end byte, even an empty one, because the load tells sets apart by counting
// end bytes. For the same reason a set must not contain 255 itself.
std::string encodeAiConditionSets(const GameData& gd) {
  std::string bytes;
  for (int s = 1; s <= AI_CONDITION_SET_COUNT; ++s) {
    bytes += gd.aiConditionSets[s];
    bytes += static_cast<char>(AI_END);
  }
  return bytes;
}

// Joins scripts first to last, both included. An empty script still takes one end byte, or the
// scripts behind it would move down a number at the next load.
std::string encodeAiScripts(const GameData& gd, int first, int last) {
  std::string bytes;
  for (int s = first; s <= last; ++s) {
    for (const AiAction& action : gd.aiScripts[s]) {
      bytes += static_cast<char>(action.action);
      if (aiActionHasOperand(action.action)) bytes += static_cast<char>(action.operand);
    }
    bytes += static_cast<char>(AI_END);
  }
  return bytes;
}

namespace {

struct AiRegionExtent {
  size_t start;
  size_t end;
};

AiRegionExtent aiRegionExtent(const GameData& gd, AiRegion region) {
  switch (region) {
    case AiRegion::LINES:
      return {AI_LINES_OFFSET, AI_CONDITION_SET_OFFSET};
    case AiRegion::CONDITION_SETS:
      return {AI_CONDITION_SET_OFFSET, AI_CONDITION_OFFSET};
    case AiRegion::SCRIPT_BANK1:
      return {AI_SCRIPT_BANK1_OFFSET, AI_SCRIPT_BANK1_END};
    case AiRegion::SCRIPT_BANK2:
      // Bank 2 leaves the switch and is handled by the return below it, so the function returns a
      // value on every path.
      break;
  }
  // Never past the next table, whatever end was recorded.
  return {AI_SCRIPT_BANK2_OFFSET, std::min(gd.aiScriptBank2End, AI_SCRIPT_BANK2_READ_END)};
}

std::string encodeAiRegion(const GameData& gd, AiRegion region) {
  switch (region) {
    case AiRegion::LINES:
      return encodeAiLines(gd);
    case AiRegion::CONDITION_SETS:
      return encodeAiConditionSets(gd);
    case AiRegion::SCRIPT_BANK1:
      return encodeAiScripts(gd, 1, AI_SCRIPT_BANK_SIZE);
    case AiRegion::SCRIPT_BANK2:
      break;
  }
  return encodeAiScripts(gd, AI_SCRIPT_BANK_SIZE + 1, AI_SCRIPT_LIMIT);
}

bool fitsExtent(const AiRegionExtent& extent, const std::string& bytes) {
  // The first test comes before the subtraction because a recorded end below the start would wrap
  // to a huge room. Bytes that fill the region exactly still fit.
  return extent.start <= extent.end && bytes.size() <= extent.end - extent.start;
}

// Writes a region when it fits; otherwise reports it and leaves its bytes
// as they were.
void writeAiRegion(GameData& gd, AiRegion region) {
  const AiRegionExtent extent = aiRegionExtent(gd, region);
  // The whole region is encoded before anything is written, so a misfit costs no byte of the
  // image. A shorter result leaves old bytes behind it, which the load does not reach because it
  // reads a fixed number of lists.
  const std::string bytes = encodeAiRegion(gd, region);
  if (!fitsExtent(extent, bytes)) {
    reportOverflow(gd, aiRegionOverflowMessage(region));
    return;
  }
  writeRomBytes(gd, extent.start, bytes);
}

}  // namespace

AiRegion aiScriptRegion(int s) {
  return s <= AI_SCRIPT_BANK_SIZE ? AiRegion::SCRIPT_BANK1 : AiRegion::SCRIPT_BANK2;
}

// Makes the same check as writeAiRegion without writing or reporting. It encodes the region afresh
// on each call.
bool aiRegionFits(const GameData& gd, AiRegion region) {
  return fitsExtent(aiRegionExtent(gd, region), encodeAiRegion(gd, region));
}

const char* aiRegionOverflowMessage(AiRegion region) {
  switch (region) {
    case AiRegion::LINES:
      return "AI lists overflow!";
    case AiRegion::CONDITION_SETS:
      return "Condition sets overflow!";
    case AiRegion::SCRIPT_BANK1:
      return "Script bank 1 overflow!";
    case AiRegion::SCRIPT_BANK2:
      break;
  }
  return "Script bank 2 overflow!";
}

// Each region is checked and written by itself, so one that overflows does not keep the others
// from the image. The report still fails the save as a whole.
void writeMonsterAi(GameData& gd) {
  if (aiWithInnerEndByte(gd) != 0) {
    // Such a line would end its AI at the next load and shift every later
    // AI by the rest of its lines.
    reportOverflow(gd, "AI script 256 not on last line!");
  } else {
    writeAiRegion(gd, AiRegion::LINES);
  }
  writeAiRegion(gd, AiRegion::SCRIPT_BANK1);
  writeAiRegion(gd, AiRegion::SCRIPT_BANK2);
  writeAiRegion(gd, AiRegion::CONDITION_SETS);
  // Conditions and thresholds have fixed sizes and places, so they need no check for room and are
  // written even after a region was refused.
  for (int c = 1; c <= AI_CONDITION_COUNT; ++c) {
    const size_t p = AI_CONDITION_OFFSET + 4 * static_cast<size_t>(c - 1);
    const AiCondition& condition = gd.aiConditions[c];
    writeRomByte(gd, p, condition.kind);
    writeRomByte(gd, p + 1, condition.unit);
    writeRomByte(gd, p + 2, condition.param);
    writeRomByte(gd, p + 3, condition.value);
  }
  for (int t = 1; t <= LOW_HP_THRESHOLD_COUNT; ++t) {
    writeRomWord(gd, LOW_HP_THRESHOLD_OFFSET + 2 * static_cast<size_t>(t - 1),
                 gd.lowHpThresholds[t] & 0xFFFF);
  }
}
