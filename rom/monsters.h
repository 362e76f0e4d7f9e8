// Monsters and their battle AI: the monster records with their packed stat
// blocks, the small shared records (drops, stat groups, speed groups,
// special sizes), the monster palettes, and the AI lines, condition sets,
// conditions, thresholds and scripts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct GameData;

constexpr int MONSTER_COUNT = 224;
constexpr int DROP_ENTRY_COUNT = 64;
constexpr int STAT_GROUP_COUNT = 224;
constexpr int SPEED_GROUP_COUNT = 64;
constexpr int SPECIAL_SIZE_COUNT = 64;
constexpr int MONSTER_PALETTE_COUNT = 234;
constexpr int AI_COUNT = 254;
constexpr int AI_CONDITION_SET_COUNT = 98;
constexpr int AI_CONDITION_COUNT = 128;
constexpr int AI_SCRIPT_LIMIT = 346;
constexpr int AI_SCRIPT_BANK_SIZE = 256;
constexpr int LOW_HP_THRESHOLD_COUNT = 24;
constexpr uint8_t AI_END = 0xFF;

// ROM positions (image offsets).
constexpr size_t MONSTER_NAME_OFFSET = 0x71A00;
constexpr size_t MONSTER_NAME_LENGTH = 8;
constexpr size_t MONSTER_GOLD_OFFSET = 0x72200;
constexpr size_t MONSTER_EXP_OFFSET = 0x723C0;
constexpr size_t MONSTER_GRAPHICS_OFFSET = 0x7CC00;
constexpr size_t STAT_BLOCK_POINTER_OFFSET = 0x728A0;
constexpr size_t STAT_BLOCK_BASE = 0x68200;
constexpr size_t ITEM_DROP_OFFSET = 0x72100;
constexpr size_t STAT_GROUP_OFFSET = 0x72580;
constexpr size_t SPEED_GROUP_OFFSET = 0x72820;
constexpr size_t SPECIAL_SIZE_OFFSET = 0x7D000;
constexpr size_t MONSTER_PALETTE_OFFSET = 0xE7000;
constexpr size_t LOW_HP_THRESHOLD_OFFSET = 0x76200;
constexpr size_t AI_LINES_OFFSET = 0x76230;
constexpr size_t AI_CONDITION_SET_OFFSET = 0x76800;
constexpr size_t AI_CONDITION_OFFSET = 0x76900;
constexpr size_t AI_SCRIPT_BANK1_OFFSET = 0x76B00;
// The battle-message pointer table follows the first script bank.
constexpr size_t AI_SCRIPT_BANK1_END = 0x77400;
constexpr size_t AI_SCRIPT_BANK2_OFFSET = 0x738C0;
// Reading the second script bank stops at the map encounter rates at the
// latest; how far it really reaches is recorded at load (aiScriptBank2End).
constexpr size_t AI_SCRIPT_BANK2_READ_END = 0x74542;

// An on/off flag as it is held in memory: 255 on, 0 off.
inline uint8_t flagByte(bool on) {
  return on ? 255 : 0;
}

// 24 on/off flags, numbered 1 to 24 (slot 0 unused), each 0 or 255.
using MonsterFlags = std::array<uint8_t, 25>;

struct MonsterRecord {
  std::string name;  // 8 bytes of game text
  uint8_t boss = 0;
  uint8_t level = 0;  // 0..127
  uint32_t hp = 0;
  uint32_t gold = 0;
  uint32_t exp = 0;
  uint8_t attackGroup = 0;  // monsterStatGroups entry - 1
  uint8_t defenseGroup = 0;
  uint8_t magicDefenseGroup = 0;
  uint8_t speedGroup = 0;   // monsterSpeedGroups entry - 1
  uint8_t dropRate = 0;     // 0..3
  uint8_t dropIndex = 0;    // itemDrops entry - 1, 0..63
  uint8_t ai = 0;           // AI number - 1
  uint8_t scriptBank2 = 0;  // derived by markEncounterMonsters, never stored
  uint8_t hasAdds = 0;
  uint8_t hasResistances = 0;
  uint8_t hasWeaknesses = 0;
  uint8_t hasSpellPower = 0;
  uint8_t hasRaces = 0;
  uint8_t hasReaction = 0;
  MonsterFlags adds{};
  MonsterFlags resistances{};
  MonsterFlags weaknesses{};  // flags 1..8 used
  uint8_t spellPower = 0;
  MonsterFlags races{};    // flags 1..8 used
  uint8_t reactionAi = 0;  // reaction AI number - 1
  uint8_t size = 0;        // 128..191 select special size size - 127
  uint8_t palette = 0;     // 0..233
  uint32_t graphicsPointer = 0;

  bool operator==(const MonsterRecord&) const = default;
};

struct ItemDrop {
  uint8_t common = 0;
  uint8_t uncommon = 0;
  uint8_t rare = 0;
  uint8_t mythic = 0;

  bool operator==(const ItemDrop&) const = default;
};

struct MonsterStatGroup {
  uint8_t multiplier = 0;
  uint8_t percent = 0;  // 0..99
  uint8_t base = 0;

  bool operator==(const MonsterStatGroup&) const = default;
};

struct MonsterSpeedGroup {
  uint8_t upper = 0;
  uint8_t lower = 0;

  bool operator==(const MonsterSpeedGroup&) const = default;
};

struct MonsterSpecialSize {
  uint8_t xPosition = 0;      // 0..15
  uint8_t mysteryAmount = 0;  // 0..15
  uint8_t sizeTable = 0;      // 0..63
  uint8_t mysteryBit1 = 0;
  uint8_t mysteryBit2 = 0;
  uint8_t palette = 0;
  uint8_t mysteryByte = 0;
  uint8_t arrangement = 0;

  bool operator==(const MonsterSpecialSize&) const = default;
};

// Colours 0..7, each 0xFFRRGGBB.
using MonsterPalette = std::array<uint32_t, 8>;

struct AiAction {
  uint8_t action = 0;   // 0..254
  uint8_t operand = 0;  // stored only for actions 232..249

  bool operator==(const AiAction&) const = default;
};

struct AiCondition {
  uint8_t kind = 0;
  uint8_t unit = 0;
  uint8_t param = 0;
  uint8_t value = 0;

  bool operator==(const AiCondition&) const = default;
};

using AiScript = std::vector<AiAction>;

// ---------------------------------------------------------------- records

void unpackFlagBytes(MonsterFlags& flags, uint8_t b0, uint8_t b1, uint8_t b2);
// Byte `index` (0..2) of the flags packed eight to a byte, flag 1 in bit 0.
uint8_t packFlagByte(const MonsterFlags& flags, int index);

void readMonster(const GameData& gd, MonsterRecord& record, int a);
// The monster's fields outside its stat block: name, gold, exp, graphics.
void writeMonsterFields(GameData& gd, const MonsterRecord& record, int a);
// The stat block as it is packed: 10 bytes and the present optional parts.
std::string encodeStatBlock(const MonsterRecord& record);
// Its length, counted from the flags alone.
size_t statBlockSize(const MonsterRecord& record);
// Writes monster a, its stat block at the position its pointer word names,
// and (for a < 224) the next monster's pointer word just behind the block.
// Monsters must be written in ascending order.
void writeMonster(GameData& gd, const MonsterRecord& record, int a);

void readItemDrop(const GameData& gd, ItemDrop& entry, int e);
void writeItemDrop(GameData& gd, const ItemDrop& entry, int e);
void readMonsterStatGroup(const GameData& gd, MonsterStatGroup& entry, int e);
void writeMonsterStatGroup(GameData& gd, const MonsterStatGroup& entry, int e);
void readMonsterSpeedGroup(const GameData& gd, MonsterSpeedGroup& entry, int e);
void writeMonsterSpeedGroup(GameData& gd, const MonsterSpeedGroup& entry, int e);
void readMonsterSpecialSize(const GameData& gd, MonsterSpecialSize& entry, int e);
void writeMonsterSpecialSize(GameData& gd, const MonsterSpecialSize& entry, int e);

// A 15-bit colour word as 0xFFRRGGBB.
uint32_t monsterPaletteColour(unsigned word);

// ------------------------------------------------------------ AI actions

// 255 for the actions that carry an operand (232..249), else 0.
uint8_t aiActionHasOperand(uint8_t action);
// The kind 1..28 of an action byte.
uint8_t aiActionKind(uint8_t action);
// Rewrites the action for a kind and a 0-based value.
void encodeAiAction(AiAction& action, uint8_t kind, uint8_t value);
// The script a line's script byte names for a monster of that bank: 1..346,
// or 0 when the number names no script.
int aiScriptNumber(uint8_t scriptByte, uint8_t scriptBank2);

// ------------------------------------------------------------ load steps

void readItemDrops(GameData& gd);
void readMonsterStatGroups(GameData& gd);
void readMonsterSpeedGroups(GameData& gd);
void readMonsterSpecialSizes(GameData& gd);
// Also records where the stat blocks end (statBlockEnd): at the farthest end
// of a block that starts no earlier than monster 1's block and ends by
// statBlockRoomLimit of it. Any other block is read as it is but does not
// widen the room.
void readMonsters(GameData& gd);
void readMonsterPalettes(GameData& gd);
// Every list stops at its region's end; records where the second script
// bank ends (aiScriptBank2End).
void readMonsterAi(GameData& gd);

// ------------------------------------------------------------ save steps

void writeMonsterStatGroups(GameData& gd);
void writeMonsterSpeedGroups(GameData& gd);
void writeMonsterSpecialSizes(GameData& gd);
void writeItemDrops(GameData& gd);
// The farthest the stat blocks packed from `start` (an image offset) may
// reach: the start of the next table any writer writes, or `start` itself
// when it lies inside such a table.
size_t statBlockRoomLimit(size_t start);
// Whether the stat blocks of every monster, packed back to back from
// monster 1's block, end by statBlockEnd and by statBlockRoomLimit of that
// block, and each start fits its pointer word. False for tables never
// loaded (statBlockEnd 0).
bool statBlocksFit(const GameData& gd);
extern const char* const STAT_BLOCK_OVERFLOW_MESSAGE;
// The stat blocks are measured first (statBlocksFit): when they do not fit,
// STAT_BLOCK_OVERFLOW_MESSAGE is shown, no block or pointer is written, and
// the save fails.
void writeMonsters(GameData& gd);
// Each variable region is measured before it is written and on overflow
// shows its message, keeps its old bytes and fails the save: the AI lines
// (before 0x76800), the condition sets (before 0x76900), scripts 1..256
// (before 0x77400) and scripts 257..346 (up to aiScriptBank2End, and never
// past AI_SCRIPT_BANK2_READ_END). An AI line with script byte 255 that is
// not its AI's last line is refused the same way.
void writeMonsterAi(GameData& gd);

// The byte strings of the variable regions, as written.
std::string encodeAiLines(const GameData& gd);
std::string encodeAiConditionSets(const GameData& gd);
std::string encodeAiScripts(const GameData& gd, int first, int last);

// The variable regions of the AI data: each is packed from a fixed start and
// must end by the end the save checks.
enum class AiRegion { LINES, CONDITION_SETS, SCRIPT_BANK1, SCRIPT_BANK2 };
// The region that holds script s (1..256 the first bank, else the second).
AiRegion aiScriptRegion(int s);
// Whether the region's bytes, as the save would write them, fit before its
// end.
bool aiRegionFits(const GameData& gd, AiRegion region);
// The save's message for a region that does not fit ("AI lists overflow!").
const char* aiRegionOverflowMessage(AiRegion region);
// The first AI (1..254) with a script byte 255 on a line other than its
// last, or 0 when there is none.
int aiWithInnerEndByte(const GameData& gd);
