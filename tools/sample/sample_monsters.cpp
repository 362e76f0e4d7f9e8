// Sample monsters, AI, formations, encounters, autobattles and solobattles:
// varied, valid content that the writers pack into the image.
#include <string>

#include "rom/game_data.h"
#include "rom/rom_image.h"

void fillSampleMonsters(GameData& gd);
void fillSampleBattles(GameData& gd);

namespace {

// Game text codes.
constexpr uint8_t CODE_UPPER_A = 0x42;
constexpr uint8_t CODE_LOWER_A = 0x5C;
constexpr uint8_t CODE_DIGIT_0 = 0x80;
constexpr uint8_t CODE_SPACE = 0xFF;

// Monster 1's stat block starts here; the blocks may fill up to the end
// given to the writer.
constexpr unsigned SAMPLE_STAT_BLOCK_POINTER = 0x0100;
constexpr size_t SAMPLE_STAT_BLOCK_ROOM = 224 * 20;
constexpr size_t SAMPLE_SCRIPT_BANK2_ROOM = 0x800;

uint8_t byteOf(unsigned value) {
  return static_cast<uint8_t>(value & 0xFF);
}

// A name of 2 to 6 letters and, for every third monster, a digit, padded
// with spaces to 8.
std::string sampleMonsterName(int a) {
  std::string name;
  name += static_cast<char>(CODE_UPPER_A + (a * 7) % 26);
  const int letters = 1 + a % 5;
  for (int i = 0; i < letters; ++i) name += static_cast<char>(CODE_LOWER_A + (a * 3 + i * 11) % 26);
  if (a % 3 == 0) name += static_cast<char>(CODE_DIGIT_0 + a % 10);
  name.resize(8, static_cast<char>(CODE_SPACE));
  return name;
}

// A flag set from the bits of a value: flags 1..count.
void fillFlags(MonsterFlags& flags, unsigned bits, int count) {
  for (int k = 1; k <= count; ++k) flags[k] = ((bits >> ((k - 1) % 24)) & 1) ? 255 : 0;
}

void fillSampleMonster(MonsterRecord& m, int a) {
  m.name = sampleMonsterName(a);
  m.boss = a % 11 == 0 ? 255 : 0;
  m.level = byteOf(a * 37) & 0x7F;
  m.hp = (a * 2741u + 13) & 0xFFFF;
  m.gold = (a * 977u) & 0xFFFF;
  m.exp = (a * 4099u + 7) & 0xFFFF;
  m.attackGroup = byteOf(a * 5 % 224);
  m.defenseGroup = byteOf((a * 7 + 3) % 224);
  m.magicDefenseGroup = byteOf((a * 11 + 1) % 224);
  m.speedGroup = byteOf(a * 3 % 64);
  m.dropRate = byteOf(a % 4);
  m.dropIndex = byteOf(a * 13 % 64);
  m.ai = byteOf((a * 9) % 254);
  // Every combination of the six optional parts occurs.
  const int parts = a % 64;
  m.hasAdds = parts & 32 ? 255 : 0;
  m.hasResistances = parts & 16 ? 255 : 0;
  m.hasWeaknesses = parts & 8 ? 255 : 0;
  m.hasSpellPower = parts & 4 ? 255 : 0;
  m.hasRaces = parts & 2 ? 255 : 0;
  m.hasReaction = parts & 1 ? 255 : 0;
  if (m.hasAdds) fillFlags(m.adds, a * 0x1357u + 0x800001, 24);
  if (m.hasResistances) fillFlags(m.resistances, a * 0x2468u + 0x10000, 24);
  if (m.hasWeaknesses) fillFlags(m.weaknesses, a * 29u, 8);
  if (m.hasSpellPower) m.spellPower = byteOf(a * 17 + 1);
  if (m.hasRaces) fillFlags(m.races, a * 43u + 1, 8);
  if (m.hasReaction) m.reactionAi = byteOf((a * 5 + 2) % 254);
  m.size = a % 4 == 0 ? byteOf(128 + a % 64) : byteOf(a % 16);
  m.palette = byteOf(a % 234);
  m.graphicsPointer = (a * 1543u + 0x200) & 0xFFFF;
}

void fillSampleAiLines(GameData& gd) {
  for (int a = 1; a <= AI_COUNT; ++a) {
    int lines = a % 3;  // short AIs, some with no line at all
    if (a % 50 == 7) lines = 12;
    const bool endsWithScript256 = a % 37 == 5;
    if (endsWithScript256 && lines == 0) lines = 1;
    std::string sets, scripts;
    for (int j = 0; j < lines; ++j) {
      sets += static_cast<char>((a * 3 + j * 7) % AI_CONDITION_SET_COUNT);
      scripts += static_cast<char>((a * 5 + j * 31) % 255);
    }
    if (endsWithScript256) scripts.back() = static_cast<char>(AI_END);
    gd.aiLineSets[a] = sets;
    gd.aiLineScripts[a] = scripts;
  }
}

// Menu commands stop at the last command record; the stat-group actions
// name one of the stat groups.
constexpr uint8_t FIRST_COMMAND_ACTION = 192;
constexpr uint8_t CHANGE_ATTACK_ACTION = 233;
constexpr uint8_t CHANGE_MAGIC_DEFENSE_ACTION = 235;

AiScript sampleScript(int s, int actions) {
  AiScript script;
  for (int i = 0; i < actions; ++i) {
    AiAction action{byteOf((s * 13 + i * 29) % 255), 0};
    if (aiActionKind(action.action) == 4 && action.action >= FIRST_COMMAND_ACTION + COMMAND_COUNT) {
      action.action = byteOf(FIRST_COMMAND_ACTION + action.action % COMMAND_COUNT);
    }
    if (aiActionHasOperand(action.action)) {
      action.operand = (s + i) % 4 == 0 ? 0xFF : byteOf(s + 7 * i);
      if (action.action >= CHANGE_ATTACK_ACTION && action.action <= CHANGE_MAGIC_DEFENSE_ACTION) {
        action.operand %= STAT_GROUP_COUNT;
      }
    }
    script.push_back(action);
  }
  return script;
}

// A condition of each kind with its bytes as the AI editor lays them out.
AiCondition sampleCondition(int c) {
  const uint8_t kind = byteOf(c % 13);
  const uint8_t unit = byteOf(c * 7);
  const uint8_t value = byteOf(c * 19);
  switch (kind) {
    case 0:  // a status group and a mask of its statuses
      return {kind, unit, byteOf(c % 4), value};
    case 1:  // a low-HP threshold
      return {kind, unit, 0, byteOf(c % LOW_HP_THRESHOLD_COUNT)};
    case 2:  // the condition or the reaction flag
    case 5:  // a formation of either half
      return {kind, 0, byteOf(c % 2), value};
    case 3:  // a character or a monster number
    case 4:
      return {kind, unit, 0, 0};
    case 6:
    case 9:
    case 10:
    case 11:
      return {kind, 0, 0, 0};
    default:  // a command with an element mask, or no condition
      return {kind, unit, byteOf(c * 3 + 190), value};
  }
}

void fillSampleAi(GameData& gd) {
  fillSampleAiLines(gd);
  for (int s = 1; s <= AI_CONDITION_SET_COUNT; ++s) {
    std::string set;
    const int conditions = s == 50 ? 0 : 1 + (s % 3 == 0);
    for (int i = 0; i < conditions; ++i)
      set += static_cast<char>((s * 5 + i * 17) % AI_CONDITION_COUNT);
    gd.aiConditionSets[s] = set;
  }
  for (int c = 1; c <= AI_CONDITION_COUNT; ++c) gd.aiConditions[c] = sampleCondition(c);
  for (int s = 1; s <= AI_SCRIPT_LIMIT; ++s) {
    int actions = s <= AI_SCRIPT_BANK_SIZE ? s % 5 : s % 4;
    if (s == 100 || s == 300) actions = 30;
    gd.aiScripts[s] = sampleScript(s, actions);
  }
  // An action with operand 255 and an operand action at a script's end.
  gd.aiScripts[1] = {{0xE8, 0xFF}, {0xE1, 0}, {0xF9, 0x17}};
  gd.aiScripts[AI_SCRIPT_BANK_SIZE + 1] = {{0x30, 0}, {0xF4, 0xFF}};
  for (int t = 1; t <= LOW_HP_THRESHOLD_COUNT; ++t)
    gd.lowHpThresholds[t] = (t * 1000u + 3) & 0xFFFF;
  gd.aiScriptBank2End = AI_SCRIPT_BANK2_OFFSET + SAMPLE_SCRIPT_BANK2_ROOM;
}

void fillSamplePalettes(GameData& gd) {
  // No writer stores the palettes: their bytes go straight into the image.
  for (int p = 1; p <= MONSTER_PALETTE_COUNT; ++p) {
    for (int j = 0; j < 8; ++j) {
      const unsigned word = (p * 0x0421u + j * 0x1CE7u) & 0x7FFF;
      writeRomWord(gd, MONSTER_PALETTE_OFFSET + 16 * static_cast<size_t>(p - 1) + 2 * j, word);
    }
  }
}

void fillSampleFormation(FormationRecord& f, int n) {
  const unsigned bits = n * 0x9E37u;
  f.mysteryFlag1 = bits & 1 ? 255 : 0;
  f.mysteryFlag2 = bits & 2 ? 255 : 0;
  f.mysteryFlag3 = bits & 4 ? 255 : 0;
  f.backAttack = bits & 8 ? 255 : 0;
  f.bossDeath = bits & 16 ? 255 : 0;
  for (int slot = 1; slot <= 3; ++slot) {
    f.inEgg[slot] = (bits >> (4 + slot)) & 1 ? 255 : 0;
    const bool empty = (n + slot) % 4 == 0 && slot != 1;
    f.monsterType[slot] = empty ? EMPTY_MONSTER_SLOT : byteOf((n * 7 + slot * 53) % MONSTER_COUNT);
    f.monsterCount[slot] = byteOf((n + slot) % 4);
  }
  f.mysteryAmount = byteOf(n % 4);
  f.arrangement = byteOf(n * 3);
  f.preventFlee = bits & 0x100 ? 255 : 0;
  f.preventLosing = bits & 0x200 ? 255 : 0;
  f.battleMusic = byteOf(n % 4);
  f.versusPlayer = bits & 0x400 ? 255 : 0;
  f.autoBattle = bits & 0x800 ? 255 : 0;
  f.floating = bits & 0x1000 ? 255 : 0;
  f.transparent = bits & 0x2000 ? 255 : 0;
  f.mysteryByte = byteOf(n * 11 + 5);
  f.givesRewards = 255;
}

void fillSampleAutobattles(GameData& gd) {
  // The scripts fill their room exactly: 58 bytes behind the pointer words.
  const int actionCounts[9][2] = {{0, 0}, {3, 0}, {2, 0}, {0, 0}, {4, 0},
                                  {1, 0}, {2, 0}, {3, 2}, {4, 3}};
  for (int n = 1; n <= AUTOBATTLE_COUNT; ++n) {
    AutobattleRecord& record = gd.autobattleTable[n];
    record.formation = (n * 61u + 300) % FORMATION_COUNT;
    for (int s = 1; s <= 2; ++s) {
      std::string script;
      for (int i = 0; i < actionCounts[n][s - 1]; ++i) {
        switch ((n + i + s) % 3) {
          case 0:  // cast a spell
            script += static_cast<char>(0);
            script += static_cast<char>(1 + (n * 17 + i) % 191);
            break;
          case 1:  // use an item, item 255 included
            script += static_cast<char>(1);
            script += static_cast<char>(i == 1 ? 0xFF : byteOf(n * 40 + i));
            break;
          default:  // a battle command
            script += static_cast<char>(192 + (n + i) % 26);
            script += static_cast<char>(0);
            break;
        }
      }
      record.scripts[s] = script;
    }
  }
  writeRomWord(gd, AUTOBATTLE_POINTER_OFFSET, AUTOBATTLE_SCRIPT_FIRST - AUTOBATTLE_SCRIPT_BASE);
}

// The monsters of the second-bank maps' formations take their scripts from
// scripts 257..346: the AIs they use (their own and their reaction AIs) get
// script bytes that name one of those, which names one of scripts 1..90 for
// every other monster sharing the AI.
void keepBank2LinesInTheirBank(GameData& gd) {
  markEncounterMonsters(gd);
  const uint8_t bank2Scripts = AI_SCRIPT_LIMIT - AI_SCRIPT_BANK_SIZE;
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    const MonsterRecord& m = gd.monsterTable[a];
    if (!m.scriptBank2) continue;
    for (int ai : {m.ai + 1, m.hasReaction ? m.reactionAi + 1 : 0}) {
      if (ai < 1 || ai > AI_COUNT) continue;
      for (char& script : gd.aiLineScripts[ai]) {
        script = static_cast<char>(static_cast<uint8_t>(script) % bank2Scripts);
      }
    }
  }
}

}  // namespace

void fillSampleMonsters(GameData& gd) {
  for (int a = 1; a <= MONSTER_COUNT; ++a) fillSampleMonster(gd.monsterTable[a], a);
  writeRomWord(gd, STAT_BLOCK_POINTER_OFFSET, SAMPLE_STAT_BLOCK_POINTER);
  gd.statBlockEnd = STAT_BLOCK_BASE + SAMPLE_STAT_BLOCK_POINTER + SAMPLE_STAT_BLOCK_ROOM;

  for (int e = 1; e <= DROP_ENTRY_COUNT; ++e) {
    gd.itemDrops[e] = {byteOf(e * 3), byteOf(e * 5 + 96), byteOf(e * 7 + 176), byteOf(255 - e)};
  }
  for (int e = 1; e <= STAT_GROUP_COUNT; ++e) {
    gd.monsterStatGroups[e] = {byteOf(e % 9), byteOf(e * 7 % 100), byteOf(e * 13)};
  }
  for (int e = 1; e <= SPEED_GROUP_COUNT; ++e) {
    gd.monsterSpeedGroups[e].upper = byteOf(e * 2 + 10);
    gd.monsterSpeedGroups[e].lower = byteOf(e);
  }
  for (int e = 1; e <= SPECIAL_SIZE_COUNT; ++e) {
    MonsterSpecialSize& size = gd.monsterSpecialSizes[e];
    size.xPosition = byteOf(e % 16);
    size.mysteryAmount = byteOf(e * 5 % 16);
    size.sizeTable = byteOf(e * 3 % 64);
    size.mysteryBit1 = e % 2 ? 255 : 0;
    size.mysteryBit2 = e % 3 ? 0 : 255;
    size.palette = byteOf(e * 9);
    size.mysteryByte = byteOf(e * 21 + 4);
    size.arrangement = byteOf(e * 2);
  }
  fillSamplePalettes(gd);
  fillSampleAi(gd);
}

void fillSampleBattles(GameData& gd) {
  for (int n = 1; n <= FORMATION_COUNT; ++n) fillSampleFormation(gd.formationTable[n], n);
  // Six formations play the fanfare, twelve give no rewards: both lists are
  // full, and in ascending order as the writer builds them.
  for (int n : {20, 75, 130, 257, 333, 480}) gd.formationTable[n].battleMusic = 4;
  for (int n : {1, 2, 50, 99, 150, 200, 256, 258, 300, 400, 500, 512}) {
    gd.formationTable[n].givesRewards = 0;
  }
  gd.formationTable[9].monsterType[2] = 230;  // counts as an empty slot

  for (int g = 1; g <= ENCOUNTER_GROUP_COUNT; ++g) {
    for (int k = 1; k <= ENCOUNTER_GROUP_SLOTS; ++k) {
      gd.encounterGroups[g][k] = byteOf(g * 11 + k * 37);
    }
  }
  for (int p = 1; p <= ENCOUNTER_AREA_COUNT; ++p) {
    gd.encounterAreaGroups[p] = byteOf(p <= 84 ? p % 16 : (p * 7) % 80);
  }
  gd.encounterAreaGroups[450] = 200;  // names no group

  fillSampleAutobattles(gd);
  for (int n = 1; n <= SOLOBATTLE_COUNT; ++n) {
    gd.solobattleTable[n].actor = byteOf(1 + (n * 3) % 20);
    gd.solobattleTable[n].formation = (n * 45u + 2) % FORMATION_COUNT;
  }
  gd.nonSoloActor = 14;
  keepBank2LinesInTheirBank(gd);
}
