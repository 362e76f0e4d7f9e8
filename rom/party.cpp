/*
 * Moves jobs, names, characters, commands, actors and level-up tables between the bytes of the
 * game image and the records in GameData, one read and one write function for each kind. Records
 * are numbered from 1, and 0 stands for none. Characters that start as the same actor share one
 * level-up table, and claimerOf picks the character whose record stands for it, at load, during
 * edits and at save alike. The character records have to be loaded before
 * readActorProgressionPointers gives each actor a table slot, and writeCharacterProgression turns
 * those slots back into pointers after packing the tables anew.
 */
#include "rom/party.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

// The spell sets a job's links can name.
constexpr unsigned LINKED_SPELL_SETS = 13;

// Records hold a flag as 255 or 0. Most writers here test for nonzero, but writeRuleInstruction
// compares with exactly 255, so a rule value of 1 counts as off there.
uint8_t flagOf(bool on) {
  return on ? 255 : 0;
}

// byte k of the field is character k of the name, or 0 past its end.
void writeName(GameData& gd, size_t offset, const std::string& name, unsigned width) {
  // Exactly width bytes are written: a longer name is cut, and a shorter one overwrites what an
  // earlier, longer name left behind. With a width of 6, a four-letter name is followed by two 0
  // bytes.
  for (unsigned k = 0; k < width; ++k) {
    writeRomByte(gd, offset + k, k < name.size() ? static_cast<uint8_t>(name[k]) : 0);
  }
}

// ------------------------------------------------------------- commands

// A parameter slot kept as one byte of the game code. A rule byte is
// followed by a three-byte instruction that its value selects; a copy is a
// second place the game keeps the same value.
struct ParameterByte {
  // The command and slot together say which element of that command's parameters array the byte at
  // offset fills.
  uint8_t command;
  uint8_t slot;
  uint32_t offset;
  bool rule = false;
  // 0 means there is no second place. The copy is written together with the byte at offset but is
  // not read back, so the byte at offset decides the value at load.
  uint32_t copy = 0;
};

// readCommand, writeCommand and commandKeepsSlot all walk this table, so a new row is loaded,
// saved and reported without further code. Its command must also be listed in
// commandHasParameters, which is a separate list.
const ParameterByte PARAMETER_BYTES[] = {
    {1, 33, 0x1C864},        {1, 34, 0x1C873},
    {1, 35, 0x1C882},        {1, 36, 0x1C891},
    {1, 37, 0x1C8A6},        {1, 38, 0x1C8B9},
    {1, 39, 0x1CA43},        {1, 40, 0x1CA46},
    {8, 1, 0x1EC26},         {8, 2, 0x1EC2E},
    {8, 3, 0x1EC36},         {8, 4, 0x1EC3E},
    {8, 5, 0x1EC46},         {8, 6, 0x1EC4E},
    {8, 7, 0x1EC56},         {8, 8, 0x1EC5E},
    {8, 19, 0x1EC62, true},  {9, 1, 0x1EB1D},
    {9, 2, 0x1EB2A},         {9, 3, 0x1EB37},
    {9, 4, 0x1EB40},         {9, 5, 0x1EB0D},
    {9, 33, 0x1EB01},        {9, 34, 0x1EB04},
    {9, 19, 0x1EB18, true},  {9, 20, 0x1EB25, true},
    {9, 21, 0x1EB32, true},  {9, 22, 0x1EB3B, true},
    {9, 23, 0x1EB08, true},  {10, 33, 0x1AD57, false, 0x1A608},
    {11, 24, 0x1E4E8},       {11, 25, 0x1E532},
    {11, 26, 0x1E53D},       {11, 19, 0x1E4F9, true},
    {12, 10, 0x1EA56},       {12, 1, 0x1EA64},
    {12, 19, 0x1EA5D, true}, {14, 19, 0x1EA1E, true},
    {16, 1, 0x1E897},        {16, 19, 0x1E8A5, true},
    {17, 1, 0x1E793},        {17, 2, 0x1E797},
    {17, 3, 0x1E77C},        {17, 10, 0x1E783},
    {17, 11, 0x1E78F},       {17, 33, 0x1E774},
    {17, 34, 0x1E778},       {17, 19, 0x1E6DC, true},
    {17, 20, 0x1E787, true}, {18, 33, 0x1ECD1, false, 0x1ECDC},
    {18, 34, 0x1ECD4},       {18, 19, 0x1ECDF, true},
    {19, 33, 0x1ECF3},       {19, 34, 0x1ED0C, false, 0x1ED17},
    {19, 19, 0x1ED22, true}, {20, 29, 0x18F62},
    {20, 30, 0x18F66},       {24, 33, 0x1E3F1},
    {24, 34, 0x1E3F3},       {24, 35, 0x1E3F7},
    {24, 36, 0x1E457},       {24, 19, 0x1E433, true},
    {24, 20, 0x1E43A, true}, {24, 21, 0x1E4CA, true},
    {26, 27, 0x1E5FE},       {26, 19, 0x1E633, true},
};

// By command; 0 for a command without an act stance.
const uint32_t ACT_STANCE_OFFSETS[COMMAND_COUNT + 1] = {
    0,       0,       0x149B3, 0x148D4, 0x148E1, 0x1491A, 0x14A5F, 0x14828, 0x148E1,
    0x148C7, 0x147CB, 0x149B3, 0x149F3, 0x14A8A, 0,       0x1451D, 0,       0,
    0x149AB, 0x149AB, 0x149F3, 0x149AB, 0,       0x1434C, 0x149F3, 0x148E1, 0x149AB,
};
// Command 7 alone has a second and a third act stance.
constexpr unsigned MULTI_STANCE_COMMAND = 7;
// These two bytes lie outside ACT_STANCE_OFFSETS, so setCommandActStance does not reach them;
// readCommand and writeCommand handle them on their own for the one command that has them.
constexpr size_t SECOND_ACT_STANCE_OFFSET = 0x14833;
constexpr size_t THIRD_ACT_STANCE_OFFSET = 0x146CD;

// Command 8 keeps slots 10 to 17 as running sums, eight bytes apart.
constexpr unsigned SUMMED_COMMAND = 8;
constexpr unsigned FIRST_SUMMED_SLOT = 10;
constexpr unsigned SUMMED_SLOT_COUNT = 8;
// The sums are interleaved with slots 1 to 8 of the same command: the first sum is at 0x1EC22 and
// slot 1 at 0x1EC26, the next sum at 0x1EC2A and slot 2 at 0x1EC2E.
constexpr size_t SUMMED_SLOTS_OFFSET = 0x1EC22;
// Command 20's slot 31 is an on/off byte.
constexpr unsigned SWITCH_COMMAND = 20;
constexpr unsigned SWITCH_SLOT = 31;
constexpr size_t SWITCH_OFFSET = 0x38D5D;
// Command 26's slot 28 is a pair of bytes: 12, 8 on and 1, 0 off.
constexpr unsigned PAIR_COMMAND = 26;
constexpr unsigned PAIR_SLOT = 28;
constexpr size_t PAIR_FIRST_OFFSET = 0x1E616;
constexpr size_t PAIR_SECOND_OFFSET = 0x1E624;

// The instruction after a rule byte: three no-operations for 255, else a
// store to the absolute address 0x34CA.
void writeRuleInstruction(GameData& gd, size_t offset, uint8_t value) {
  // Both choices are three bytes long, so the code after them stays in place. The store has its
  // address low byte first: 0xCA, 0x34 is 0x34CA.
  static const uint8_t SKIP[3] = {0xEA, 0xEA, 0xEA};
  static const uint8_t STORE[3] = {0x8D, 0xCA, 0x34};
  const uint8_t* bytes = value == 255 ? SKIP : STORE;
  for (int k = 0; k < 3; ++k) writeRomByte(gd, offset + 1 + k, bytes[k]);
}

// ---------------------------------------------------------- level-up tables

void readLevelUpEntry(const GameData& gd, size_t q, LevelUpEntry& entry) {
  uint8_t b0 = readRomByte(gd, q);
  uint8_t b2 = readRomByte(gd, q + 2);
  // The first byte holds the bonus in bits 0 to 2 and flags 1 to 5 in bits 7 down to 3. For
  // example 0xA2 is a bonus of 2 with flags 1 and 3 set.
  entry.bonusAmount = b0 & 7;
  for (unsigned i = 1; i <= 5; ++i) entry.statFlags[i] = flagOf(b0 & (1u << (8 - i)));
  entry.maxHpGain = readRomByte(gd, q + 1);
  entry.maxMpGain = b2 & 31;
  // The experience has 19 bits: its top three share a byte with the MP gain and the other 16 are a
  // word of their own. With a third byte of 0x2A and a word of 0x86A0, the MP gain is 10 and the
  // experience 65536 + 34464 = 100000.
  entry.experienceToNext = static_cast<int32_t>(((b2 >> 5) << 16) | readRomWord(gd, q + 3));
}

// The exact reverse of readLevelUpEntry. Each value is cut to its field, so a bonus of 9 is stored
// as 1 and an MP gain of 33 as 1.
void writeLevelUpEntry(GameData& gd, size_t q, const LevelUpEntry& entry) {
  unsigned b0 = entry.bonusAmount & 7;
  for (unsigned i = 1; i <= 5; ++i) {
    if (entry.statFlags[i] != 0) b0 |= 1u << (8 - i);
  }
  // The mask keeps the shifted part below within three bits, so that it fits above the MP gain.
  // The largest experience the entry can hold is 524287.
  unsigned experience = static_cast<unsigned>(entry.experienceToNext) & 0x7FFFF;
  writeRomByte(gd, q, b0);
  writeRomByte(gd, q + 1, entry.maxHpGain);
  writeRomByte(gd, q + 2, (entry.maxMpGain & 31) | ((experience >> 16) << 5));
  writeRomWord(gd, q + 3, experience & 0xFFFF);
}

// An entry of this kind is a single byte, laid out like the first byte of a level-up entry; it has
// no HP, MP or experience part.
void readAfterSeventyEntry(const GameData& gd, size_t q, AfterSeventyEntry& entry) {
  uint8_t b = readRomByte(gd, q);
  entry.bonusAmount = b & 7;
  for (unsigned i = 1; i <= 5; ++i) entry.statFlags[i] = flagOf(b & (1u << (8 - i)));
}

void writeAfterSeventyEntry(GameData& gd, size_t q, const AfterSeventyEntry& entry) {
  unsigned b = entry.bonusAmount & 7;
  for (unsigned i = 1; i <= 5; ++i) {
    if (entry.statFlags[i] != 0) b |= 1u << (8 - i);
  }
  writeRomByte(gd, q, b);
}

// The level is capped so that a character starting at LEVEL_UP_LEVELS or above gets no level-up
// entries, and its table is just the after-70 bytes.
unsigned firstTableLevel(const CharacterRecord& character) {
  return std::min<unsigned>(character.level, LEVEL_UP_LEVELS);
}

// Five bytes for each level from the starting level up to the last, then the after-70 bytes. The
// cap keeps the subtraction from going below zero. It must match what writeCharacterProgression
// writes, because the capacity check relies on it.
size_t levelUpTableSize(uint8_t level) {
  return 5 * (LEVEL_UP_LEVELS - std::min<unsigned>(level, LEVEL_UP_LEVELS)) + AFTER_SEVENTY_COUNT;
}

// Pointers are two bytes each and actor 1 has the first, so the actor must be at least 1. Callers
// pass the number through actorNumberOf or loop from 1.
size_t progressionPointerOffset(unsigned actor) {
  return PROGRESSION_POINTERS_OFFSET + 2 * (actor - 1);
}

// What decides which character's table an initial actor's pointer leads
// to: each character's initial actor and starting level.
struct TableClaim {
  uint8_t initialActor = 0;
  uint8_t level = 0;
};
using TableClaims = std::array<TableClaim, CHARACTER_COUNT + 1>;

// Taken from the image because readCharacter needs the claims of all characters while later
// records are not loaded yet. The mask of 31 must agree with the one readCharacter applies to the
// same byte.
TableClaims claimsInImage(const GameData& gd) {
  TableClaims claims{};
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    const size_t base = CHARACTER_DATA_OFFSET + 32 * c;
    claims[c] = {static_cast<uint8_t>(readRomByte(gd, base) & 31), readRomByte(gd, base + 2)};
  }
  return claims;
}

// Taken from the loaded records, so it reflects edits to starting levels and initial actors that
// the image does not hold yet.
TableClaims claimsInTables(const GameData& gd) {
  TableClaims claims{};
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    claims[c] = {gd.characterTable[c].initialActor, gd.characterTable[c].level};
  }
  return claims;
}

// Characters that name one initial actor share the one table its pointer
// leads to. The one with the lowest starting level (the first of them on a
// tie) claims it: every other sharer's entries, from its own level on, lie
// inside that table. 0 when the actor is no character's initial actor.
unsigned claimerOf(const TableClaims& claims, unsigned actor) {
  if (actorNumberOf(actor) == 0) return 0;
  unsigned claimer = 0;
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    if (claims[c].initialActor != actor) continue;
    // The strict comparison leaves a tie with the earlier character. With starting levels 10, 5
    // and 5 for characters 1, 2 and 3, character 2 claims the table.
    if (claimer == 0 || claims[c].level < claims[claimer].level) claimer = c;
  }
  return claimer;
}

}  // namespace

// ------------------------------------------------------------ record numbers

unsigned actorNumberOf(unsigned value) {
  // Turns a stored value into a record number, with 0 for one that names no actor. Callers test
  // for 0 before indexing or computing a pointer position.
  return value >= 1 && value <= ACTOR_COUNT ? value : 0;
}

unsigned commandNumberOfSlot(unsigned slot) {
  return slot < COMMAND_COUNT ? slot + 1 : 0;
}

unsigned spellSetNumberOfLink(unsigned link) {
  // Links count from 0 and sets from 1: link 12 gives set 13, and link 13 or above gives 0.
  return link < LINKED_SPELL_SETS ? link + 1 : 0;
}

unsigned jobNumberOfIndex(unsigned zeroBasedJob) {
  return zeroBasedJob < JOB_COUNT ? zeroBasedJob + 1 : 0;
}

// The exception lets a caller ask whether some other character already uses the actor. Since
// characters start at 1, passing 0 leaves nobody out.
unsigned characterOfInitialActor(const GameData& gd, unsigned actor, unsigned except) {
  if (actorNumberOf(actor) == 0) return 0;
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    if (c != except && gd.characterTable[c].initialActor == actor) return c;
  }
  return 0;
}

unsigned levelUpTableOwner(const GameData& gd, unsigned c) {
  if (c < 1 || c > CHARACTER_COUNT) return 0;
  // The answer follows the current records, so it can change as soon as a starting level or
  // initial actor is edited.
  return claimerOf(claimsInTables(gd), gd.characterTable[c].initialActor);
}

namespace {

// Every character other than c whose initial actor is the actor.
template <typename Visit>
void forOtherSharers(GameData& gd, unsigned actor, unsigned c, Visit visit) {
  if (actorNumberOf(actor) == 0) return;
  for (unsigned s = 1; s <= CHARACTER_COUNT; ++s) {
    if (s != c && gd.characterTable[s].initialActor == actor) visit(gd.characterTable[s]);
  }
}

}  // namespace

// Call this after editing one entry of character c. Sharers read the same table in the game image,
// so their records must show the same entry, or the edit would be lost when another sharer's table
// is the one pointed at.
void shareLevelUpEntry(GameData& gd, unsigned c, unsigned level) {
  if (c < 1 || c > CHARACTER_COUNT || level >= LEVEL_UP_LEVELS) return;
  const CharacterRecord& edited = gd.characterTable[c];
  // Entries below the character's own starting level are not part of its table, so they are not
  // passed on.
  if (level < edited.level) return;
  const LevelUpEntry entry = edited.levelUps[level];
  forOtherSharers(gd, edited.initialActor, c, [&](CharacterRecord& sharer) {
    // A sharer gets the entry just when its own table reaches down to that level. When level 15 is
    // edited, a sharer starting at 5 takes the entry and one starting at 20 does not.
    if (sharer.level <= level) sharer.levelUps[level] = entry;
  });
}

// The after-70 bytes close the table whatever the starting level, so here every sharer takes them
// without a level test.
void shareAfterSeventy(GameData& gd, unsigned c) {
  if (c < 1 || c > CHARACTER_COUNT) return;
  const CharacterRecord& edited = gd.characterTable[c];
  const auto entries = edited.afterSeventy;
  forOtherSharers(gd, edited.initialActor, c,
                  [&](CharacterRecord& sharer) { sharer.afterSeventy = entries; });
}

// Takes a full copy of the table c uses, to be handed to keepSharedLevelUps after an edit to a
// starting level or initial actor. It has to be taken before the edit, since the edit can change
// who claims the table. Without a claimer the result keeps its default values.
SharedLevelUps sharedLevelUpsOf(const GameData& gd, unsigned c) {
  SharedLevelUps shared;
  const unsigned owner = levelUpTableOwner(gd, c);
  if (owner == 0) return shared;
  const CharacterRecord& table = gd.characterTable[owner];
  shared.actor = table.initialActor;
  shared.from = table.level;
  shared.levelUps = table.levelUps;
  shared.afterSeventy = table.afterSeventy;
  return shared;
}

void keepSharedLevelUps(GameData& gd, const SharedLevelUps& before) {
  // The claimer is looked up again because the edit may have moved the old one to another actor or
  // raised its level above another sharer's. If nobody starts as this actor any more, there is
  // nothing left to carry over.
  const unsigned owner = claimerOf(claimsInTables(gd), before.actor);
  if (owner == 0) return;
  CharacterRecord& table = gd.characterTable[owner];
  // Entries below before.from were not part of the shared table, so the new claimer keeps its own
  // there. If the claimer goes from level 10 to 5, levels 5 to 9 come from its own record and
  // levels 10 and up from the copy.
  for (unsigned level = std::max(table.level, before.from); level < LEVEL_UP_LEVELS; ++level) {
    table.levelUps[level] = before.levelUps[level];
  }
  table.afterSeventy = before.afterSeventy;
  forOtherSharers(gd, before.actor, owner, [&table](CharacterRecord& sharer) {
    // Runs after the claimer's record is complete, so each sharer receives the merged entries,
    // starting from its own level.
    for (unsigned level = sharer.level; level < LEVEL_UP_LEVELS; ++level) {
      sharer.levelUps[level] = table.levelUps[level];
    }
    sharer.afterSeventy = table.afterSeventy;
  });
  // The actor, and every actor that used a sharer's table, uses the owner's:
  // no other sharer's table is pointed at.
  gd.actorTable[before.actor].progressionSlot = static_cast<uint8_t>(owner);
  for (unsigned a = 1; a <= ACTOR_COUNT; ++a) {
    uint8_t& slot = gd.actorTable[a].progressionSlot;
    // Slots above CHARACTER_COUNT stand for pointers that belong to no character, so the range is
    // tested before the slot is used as an index into characterTable.
    if (slot >= 1 && slot <= CHARACTER_COUNT &&
        gd.characterTable[slot].initialActor == before.actor) {
      slot = static_cast<uint8_t>(owner);
    }
  }
}

std::string jobName(const GameData& gd, unsigned job) {
  return job >= 1 && job <= JOB_COUNT ? gd.jobTable[job].name : std::string();
}

std::string commandName(const GameData& gd, unsigned command) {
  return command >= 1 && command <= COMMAND_COUNT ? gd.commandTable[command].name : std::string();
}

// --------------------------------------------------------------------- jobs

void readJob(const GameData& gd, JobRecord& job, unsigned n) {
  if (n < 1 || n > JOB_COUNT) return;
  if (n <= NAMED_JOB_COUNT) {
    job.name = readRomBytes(gd, JOB_NAMES_OFFSET + JOB_NAME_WIDTH * n, JOB_NAME_WIDTH);
  } else {
    // Jobs past the named ones have no name in the image, so they get a made-up one, numbered from
    // 1. writeJob returns before the name for these jobs, so it is not stored.
    job.name = toGameText(gd, "Extra " + std::to_string(n - NAMED_JOB_COUNT));
  }
  size_t combat = JOB_COMBAT_SETS_OFFSET + 3 * n;
  job.whiteCombatSet = readRomByte(gd, combat);
  job.blackCombatSet = readRomByte(gd, combat + 1);
  job.callCombatSet = readRomByte(gd, combat + 2);
  // The menu sets exist for the named jobs; for the others the three menu fields stay as they
  // were. writeJob stops at the same point.
  if (n > NAMED_JOB_COUNT) return;
  size_t menu = JOB_MENU_SETS_OFFSET + 3 * n;
  job.whiteMenuSet = readRomByte(gd, menu);
  job.blackMenuSet = readRomByte(gd, menu + 1);
  job.callMenuSet = readRomByte(gd, menu + 2);
}

void writeJob(GameData& gd, const JobRecord& job, unsigned n) {
  if (n < 1 || n > JOB_COUNT) return;
  size_t combat = JOB_COMBAT_SETS_OFFSET + 3 * n;
  writeRomByte(gd, combat, job.whiteCombatSet);
  writeRomByte(gd, combat + 1, job.blackCombatSet);
  writeRomByte(gd, combat + 2, job.callCombatSet);
  if (n > NAMED_JOB_COUNT) return;
  writeName(gd, JOB_NAMES_OFFSET + JOB_NAME_WIDTH * n, job.name, JOB_NAME_WIDTH);
  size_t menu = JOB_MENU_SETS_OFFSET + 3 * n;
  writeRomByte(gd, menu, job.whiteMenuSet);
  writeRomByte(gd, menu + 1, job.blackMenuSet);
  writeRomByte(gd, menu + 2, job.callMenuSet);
}

void readJobs(GameData& gd) {
  for (unsigned n = 1; n <= JOB_COUNT; ++n) readJob(gd, gd.jobTable[n], n);
}

void writeJobs(GameData& gd) {
  for (unsigned n = 1; n <= JOB_COUNT; ++n) writeJob(gd, gd.jobTable[n], n);
}

// ---------------------------------------------------------- character names

void readCharacterNames(GameData& gd) {
  // readRomBytes results are appended, so name n is entry n just as long as the list starts empty.
  // Without the clear, a second load would add its names behind the old ones, and
  // writeCharacterNames would store the old ones.
  listClear(gd.characterNames);
  for (unsigned n = 1; n <= CHARACTER_NAME_COUNT; ++n) {
    listAppend(
        gd.characterNames,
        readRomBytes(gd, CHARACTER_NAMES_OFFSET + CHARACTER_NAME_WIDTH * n, CHARACTER_NAME_WIDTH));
  }
}

void writeCharacterNames(GameData& gd) {
  for (unsigned n = 1; n <= CHARACTER_NAME_COUNT; ++n) {
    writeName(gd, CHARACTER_NAMES_OFFSET + CHARACTER_NAME_WIDTH * n, listGet(gd.characterNames, n),
              CHARACTER_NAME_WIDTH);
  }
}

// --------------------------------------------------------------- characters

void readCharacter(const GameData& gd, CharacterRecord& character, unsigned n) {
  if (n < 1 || n > CHARACTER_COUNT) return;
  size_t base = CHARACTER_DATA_OFFSET + 32 * n;
  uint8_t b0 = readRomByte(gd, base);
  character.initialActor = b0 & 31;
  character.leftHanded = flagOf(b0 & 64);
  character.rightHanded = flagOf(b0 & 128);
  character.job = readRomByte(gd, base + 1) & 15;
  character.level = readRomByte(gd, base + 2);
  // The record is 32 bytes and holds HP at 7 and 9 and MP at 11 and 13. The second of each pair is
  // what is read, and writeCharacter then stores it in both.
  character.hp = static_cast<int32_t>(readRomWord(gd, base + 9));
  character.mp = static_cast<int32_t>(readRomWord(gd, base + 13));
  for (unsigned i = 1; i <= 5; ++i) character.stats[i] = readRomByte(gd, base + 14 + i);
  character.experience = static_cast<int32_t>(readRomLong(gd, base + 23));
  character.experienceToNext = static_cast<int32_t>(readRomLong(gd, base + 29));

  // Cleared first so that a second load leaves nothing from the previous one: levels below the
  // starting level, and the whole table of a character without an actor, stay blank.
  character.levelUps = {};
  character.afterSeventy = {};
  // The table is found through the initial actor's pointer; a byte that
  // names no actor leaves the character without one.
  unsigned actor = actorNumberOf(character.initialActor);
  if (actor == 0) return;
  // The entry of level L lies at table + 5L. Characters sharing an initial
  // actor read the claimer's table: its entries from their own level on
  // (no sharer starts below the claimer, and no read starts before its
  // first entry), and its after-70 bytes whatever their level above 69.
  const TableClaims claims = claimsInImage(gd);
  // The claimer is not 0 here, because character n itself names this actor in the same image
  // bytes.
  const unsigned claimerLevel = claims[claimerOf(claims, actor)].level;
  const size_t table = LEVEL_UP_POINTER_BASE + readRomWord(gd, progressionPointerOffset(actor));
  for (unsigned level = std::max<unsigned>(character.level, claimerLevel); level < LEVEL_UP_LEVELS;
       ++level) {
    readLevelUpEntry(gd, table + 5 * size_t{level}, character.levelUps[level]);
  }
  // The after-70 bytes follow the last level-up entry. If the claimer starts above
  // LEVEL_UP_LEVELS, the table has no such entries and its pointer is set back by 5 bytes for each
  // starting level, so the bytes are found at five times the claimer's level instead.
  size_t q = table + 5 * size_t{std::max<unsigned>(claimerLevel, LEVEL_UP_LEVELS)};
  for (unsigned i = 1; i <= AFTER_SEVENTY_COUNT; ++i, ++q) {
    readAfterSeventyEntry(gd, q, character.afterSeventy[i]);
  }
}

// Stores the 32-byte record alone. The level-up entries go out through writeCharacterProgression,
// because their position depends on the tables of the characters before this one.
void writeCharacter(GameData& gd, const CharacterRecord& character, unsigned n) {
  if (n < 1 || n > CHARACTER_COUNT) return;
  size_t base = CHARACTER_DATA_OFFSET + 32 * n;
  writeRomByte(gd, base,
               (character.initialActor & 31) | (character.leftHanded != 0 ? 64 : 0) |
                   (character.rightHanded != 0 ? 128 : 0));
  writeRomByte(gd, base + 1, character.job & 15);
  writeRomByte(gd, base + 2, character.level);
  // Current and maximum HP and MP are written equal.
  unsigned hp = static_cast<unsigned>(character.hp) & 0xFFFF;
  unsigned mp = static_cast<unsigned>(character.mp) & 0xFFFF;
  writeRomWord(gd, base + 7, hp);
  writeRomWord(gd, base + 9, hp);
  writeRomWord(gd, base + 11, mp);
  writeRomWord(gd, base + 13, mp);
  for (unsigned i = 1; i <= 5; ++i) writeRomByte(gd, base + 14 + i, character.stats[i]);
  writeRomLong(gd, base + 23, static_cast<unsigned>(character.experience) & 0xFFFFFF);
  writeRomLong(gd, base + 29, static_cast<unsigned>(character.experienceToNext) & 0xFFFFFF);
}

void readCharacters(GameData& gd) {
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) readCharacter(gd, gd.characterTable[n], n);
}

void writeCharacters(GameData& gd) {
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) writeCharacter(gd, gd.characterTable[n], n);
}

// ----------------------------------------------------------------- commands

uint8_t commandHasParameters(unsigned n) {
  switch (n) {
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 14:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 24:
    case 26:
      return 255;
    default:
      return 0;
  }
}

// Tells whether a parameter slot has a place in the image. For a slot where this is false,
// writeCommand ignores the value.
bool commandKeepsSlot(unsigned n, unsigned slot) {
  for (const ParameterByte& p : PARAMETER_BYTES) {
    if (p.command == n && p.slot == slot) return true;
  }
  return (n == SUMMED_COMMAND && slot >= FIRST_SUMMED_SLOT &&
          slot < FIRST_SUMMED_SLOT + SUMMED_SLOT_COUNT) ||
         (n == SWITCH_COMMAND && slot == SWITCH_SLOT) || (n == PAIR_COMMAND && slot == PAIR_SLOT);
}

// Several commands can give the same offset: 4, 8 and 25 share one byte. A result of 0 means the
// command has no such byte, so callers test it before reading or writing.
size_t commandActStanceOffset(unsigned n) {
  return n >= 1 && n <= COMMAND_COUNT ? ACT_STANCE_OFFSETS[n] : 0;
}

void readCommand(const GameData& gd, CommandRecord& command, unsigned n) {
  if (n < 1 || n > COMMAND_COUNT) return;
  command.name =
      readRomBytes(gd, COMMAND_NAMES_OFFSET + COMMAND_NAME_WIDTH * n, COMMAND_NAME_WIDTH);
  command.kindByte = readRomByte(gd, COMMAND_KINDS_OFFSET + n);
  command.target = (command.kindByte >> 4) & 7;
  command.delay = readRomByte(gd, COMMAND_DELAYS_OFFSET + n);
  command.disablePersistent = readRomByte(gd, COMMAND_MASKS_OFFSET + 2 * n);
  command.disableTemporary = readRomByte(gd, COMMAND_MASKS_OFFSET + 2 * n + 1);
  command.waitStance = readRomByte(gd, COMMAND_WAIT_STANCES_OFFSET + n);
  // All three start out as NO_STANCE, so a command without the matching byte shows that rather
  // than a value from an earlier load.
  command.actStance = command.secondActStance = command.thirdActStance = NO_STANCE;
  if (size_t offset = commandActStanceOffset(n)) command.actStance = readRomByte(gd, offset);
  if (n == MULTI_STANCE_COMMAND) {
    command.secondActStance = readRomByte(gd, SECOND_ACT_STANCE_OFFSET);
    command.thirdActStance = readRomByte(gd, THIRD_ACT_STANCE_OFFSET);
  }

  command.parameters = {};
  for (const ParameterByte& p : PARAMETER_BYTES) {
    if (p.command == n) command.parameters[p.slot] = readRomByte(gd, p.offset);
  }
  if (n == SUMMED_COMMAND) {
    uint8_t sum = 0;
    for (unsigned i = 0; i < SUMMED_SLOT_COUNT; ++i) {
      uint8_t running = readRomByte(gd, SUMMED_SLOTS_OFFSET + 8 * i);
      // Each slot is the difference between neighbouring sums, taken modulo 256. Stored bytes 10,
      // 30 and 35 give slots 10, 20 and 5; stored bytes 200 and 44 give 200 and 100, since the sum
      // 300 wrapped to 44.
      command.parameters[FIRST_SUMMED_SLOT + i] = static_cast<uint8_t>(running - sum);
      sum = running;
    }
  }
  if (n == SWITCH_COMMAND) {
    command.parameters[SWITCH_SLOT] = flagOf(readRomByte(gd, SWITCH_OFFSET) != 0);
  }
  if (n == PAIR_COMMAND) {
    // Off is the exact pair 1, 0. Any other pair reads as on, and writeCommand then stores it as
    // 12, 8.
    bool off = readRomByte(gd, PAIR_FIRST_OFFSET) == 1 && readRomByte(gd, PAIR_SECOND_OFFSET) == 0;
    command.parameters[PAIR_SLOT] = flagOf(!off);
  }
}

void writeCommand(GameData& gd, CommandRecord& command, unsigned n) {
  if (n < 1 || n > COMMAND_COUNT) return;
  writeName(gd, COMMAND_NAMES_OFFSET + COMMAND_NAME_WIDTH * n, command.name, COMMAND_NAME_WIDTH);
  // The target goes into bits 4 to 6 and the other bits keep the values they were loaded with. A
  // kind byte of 0xB5 with target 2 becomes 0xA5. The record is updated too, so kindByte and
  // target agree after a save.
  command.kindByte = static_cast<uint8_t>(((command.target & 7) << 4) | (command.kindByte & 0x8F));
  writeRomByte(gd, COMMAND_KINDS_OFFSET + n, command.kindByte);
  writeRomByte(gd, COMMAND_DELAYS_OFFSET + n, command.delay);
  writeRomByte(gd, COMMAND_MASKS_OFFSET + 2 * n, command.disablePersistent);
  writeRomByte(gd, COMMAND_MASKS_OFFSET + 2 * n + 1, command.disableTemporary);
  writeRomByte(gd, COMMAND_WAIT_STANCES_OFFSET + n, command.waitStance);
  if (size_t offset = commandActStanceOffset(n)) writeRomByte(gd, offset, command.actStance);
  if (n == MULTI_STANCE_COMMAND) {
    writeRomByte(gd, SECOND_ACT_STANCE_OFFSET, command.secondActStance);
    writeRomByte(gd, THIRD_ACT_STANCE_OFFSET, command.thirdActStance);
  }

  for (const ParameterByte& p : PARAMETER_BYTES) {
    if (p.command != n) continue;
    uint8_t value = command.parameters[p.slot];
    writeRomByte(gd, p.offset, value);
    if (p.copy != 0) writeRomByte(gd, p.copy, value);
    if (p.rule) writeRuleInstruction(gd, p.offset, value);
  }
  if (n == SUMMED_COMMAND) {
    unsigned sum = 0;
    for (unsigned i = 0; i < SUMMED_SLOT_COUNT; ++i) {
      // Changing one slot alters its own sum and all later ones, so the whole run is rewritten
      // each time.
      sum += command.parameters[FIRST_SUMMED_SLOT + i];
      writeRomByte(gd, SUMMED_SLOTS_OFFSET + 8 * i, sum);
    }
  }
  if (n == SWITCH_COMMAND) {
    writeRomByte(gd, SWITCH_OFFSET, command.parameters[SWITCH_SLOT] != 0 ? 1 : 0);
  }
  if (n == PAIR_COMMAND) {
    bool on = command.parameters[PAIR_SLOT] != 0;
    writeRomByte(gd, PAIR_FIRST_OFFSET, on ? 12 : 1);
    writeRomByte(gd, PAIR_SECOND_OFFSET, on ? 8 : 0);
  }
}

// Changes the act stance in the record of every command that shares the byte, so that the records
// agree. For a command without a byte, its own record changes and writeCommand stores nothing for
// it.
void setCommandActStance(GameData& gd, unsigned n, uint8_t value) {
  if (n < 1 || n > COMMAND_COUNT) return;
  gd.commandTable[n].actStance = value;
  size_t offset = commandActStanceOffset(n);
  if (offset == 0) return;
  for (unsigned m = 1; m <= COMMAND_COUNT; ++m) {
    if (commandActStanceOffset(m) == offset) gd.commandTable[m].actStance = value;
  }
}

void readCommands(GameData& gd) {
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) readCommand(gd, gd.commandTable[n], n);
}

void writeCommands(GameData& gd) {
  // Commands that share an act-stance byte all read the byte's value at
  // load; a record that differs from the byte holds an edit, which goes to
  // every sharer (the last edited sharer wins), so that a later sharer's
  // write cannot undo it.
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) {
    size_t offset = commandActStanceOffset(n);
    if (offset == 0) continue;
    uint8_t stored = readRomByte(gd, offset);
    uint8_t value = stored;
    for (unsigned m = 1; m <= COMMAND_COUNT; ++m) {
      // If the stored byte is 5 and command 8 holds 9 while 4 and 25 still hold 5, all three
      // become 9. When the loop comes to the next sharer the records already agree, so the result
      // does not change.
      if (commandActStanceOffset(m) == offset && gd.commandTable[m].actStance != stored) {
        value = gd.commandTable[m].actStance;
      }
    }
    setCommandActStance(gd, n, value);
  }
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) writeCommand(gd, gd.commandTable[n], n);
}

// ------------------------------------------------------------------- actors

void readActor(const GameData& gd, ActorRecord& actor, unsigned n) {
  if (n < 1 || n > ACTOR_COUNT) return;
  actor.nameIndex = readRomByte(gd, ACTOR_NAME_INDEX_OFFSET + n);
  uint8_t load = readRomByte(gd, ACTOR_LOAD_OFFSET + n);
  actor.loadIndex = load & 0x7F;
  // A set top bit means disabled, so the flag is the reverse of the bit: 0x85 is index 5, not
  // enabled.
  actor.loadEnabled = flagOf((load & 0x80) == 0);
  uint8_t save = readRomByte(gd, ACTOR_SAVE_OFFSET + n);
  actor.saveEnabled = flagOf((save & 0x80) == 0);
  // With the top bit set there is no slot, and the rest of the byte is dropped; writeActor stores
  // plain 0x80 for such an actor.
  actor.saveSlot = (save & 0x80) == 0 ? save : 0;
  for (unsigned i = 1; i <= 5; ++i)
    actor.commands[i] = readRomByte(gd, ACTOR_COMMANDS_OFFSET + 5 * n + i);
  size_t equipment = ACTOR_EQUIPMENT_OFFSET + 7 * n;
  actor.headItem = readRomByte(gd, equipment + 1);
  actor.bodyItem = readRomByte(gd, equipment + 2);
  actor.armsItem = readRomByte(gd, equipment + 3);
  actor.firstHandItem = readRomByte(gd, equipment + 4);
  actor.firstHandQuantity = readRomByte(gd, equipment + 5);
  actor.secondHandItem = readRomByte(gd, equipment + 6);
  actor.secondHandQuantity = readRomByte(gd, equipment + 7);
}

void writeActor(GameData& gd, const ActorRecord& actor, unsigned n) {
  if (n < 1 || n > ACTOR_COUNT) return;
  writeRomByte(gd, ACTOR_NAME_INDEX_OFFSET + n, actor.nameIndex);
  // The game image keeps the name index in two tables. Loading uses the first, and saving sets
  // both to the same value.
  writeRomByte(gd, ACTOR_NAME_INDEX_COPY_OFFSET + n, actor.nameIndex);
  writeRomByte(gd, ACTOR_LOAD_OFFSET + n,
               (actor.loadIndex & 0x7F) | (actor.loadEnabled != 0 ? 0 : 0x80));
  writeRomByte(gd, ACTOR_SAVE_OFFSET + n, actor.saveEnabled != 0 ? actor.saveSlot & 0x7F : 0x80);
  for (unsigned i = 1; i <= 5; ++i)
    writeRomByte(gd, ACTOR_COMMANDS_OFFSET + 5 * n + i, actor.commands[i]);
  size_t equipment = ACTOR_EQUIPMENT_OFFSET + 7 * n;
  writeRomByte(gd, equipment + 1, actor.headItem);
  writeRomByte(gd, equipment + 2, actor.bodyItem);
  writeRomByte(gd, equipment + 3, actor.armsItem);
  writeRomByte(gd, equipment + 4, actor.firstHandItem);
  writeRomByte(gd, equipment + 5, actor.firstHandQuantity);
  writeRomByte(gd, equipment + 6, actor.secondHandItem);
  writeRomByte(gd, equipment + 7, actor.secondHandQuantity);
}

void readActors(GameData& gd) {
  for (unsigned n = 1; n <= ACTOR_COUNT; ++n) readActor(gd, gd.actorTable[n], n);
}

void writeActors(GameData& gd) {
  for (unsigned n = 1; n <= ACTOR_COUNT; ++n) writeActor(gd, gd.actorTable[n], n);
}

// -------------------------------------------------------------- progression

void readActorProgressionPointers(GameData& gd) {
  // Slot c belongs to the pointer of the initial actor that character c
  // claims (a pointer goes to the first character that uses it); every
  // other distinct pointer gets the next slot from 14 on, in the order the
  // actors show it.
  std::vector<int32_t>& slots = gd.progressionPointers;
  // Slot 0 is a filler so that slots line up with character numbers. A pointer read from a word is
  // not negative, so -1 marks an empty slot and matches no search.
  slots.assign(CHARACTER_COUNT + 1, -1);
  auto slotOf = [&slots](int32_t pointer) -> size_t {
    // The search starts at slot 1, which leaves 0 free to mean that the pointer has no slot yet.
    auto found = std::find(slots.begin() + 1, slots.end(), pointer);
    return found == slots.end() ? 0 : static_cast<size_t>(found - slots.begin());
  };
  const TableClaims claims = claimsInTables(gd);
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    unsigned actor = actorNumberOf(gd.characterTable[c].initialActor);
    if (actor == 0 || claimerOf(claims, actor) != c) continue;
    int32_t pointer = static_cast<int32_t>(readRomWord(gd, progressionPointerOffset(actor)));
    // If two characters claim different actors whose pointers are equal, the first keeps the
    // pointer and the second character's slot stays at -1.
    if (slotOf(pointer) == 0) slots[c] = pointer;
  }
  for (unsigned a = 1; a <= ACTOR_COUNT; ++a) {
    int32_t pointer = static_cast<int32_t>(readRomWord(gd, progressionPointerOffset(a)));
    size_t slot = slotOf(pointer);
    if (slot == 0) {
      slots.push_back(pointer);
      slot = slots.size() - 1;
    }
    gd.actorTable[a].progressionSlot = static_cast<uint8_t>(slot);
  }
}

// Counts a table for every character, sharers included, because writeCharacterProgression packs
// one for each even when no actor points to it.
size_t levelUpDataSize(const GameData& gd) {
  size_t size = 0;
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c)
    size += levelUpTableSize(gd.characterTable[c].level);
  return size;
}

// Gives the total as if character n started at the given level, so a change can be checked against
// the capacity before it is made. Lowering a starting level by one costs five bytes, as long as it
// is within LEVEL_UP_LEVELS. The old size is part of the sum, so subtracting it first cannot go
// below zero.
size_t levelUpDataSizeAt(const GameData& gd, unsigned n, uint8_t level) {
  size_t size = levelUpDataSize(gd);
  if (n < 1 || n > CHARACTER_COUNT) return size;
  return size - levelUpTableSize(gd.characterTable[n].level) + levelUpTableSize(level);
}

void writeCharacterProgression(GameData& gd) {
  // Without this check the tables would run into the learned-spell lists
  // written earlier in the same save.
  if (levelUpDataSize(gd) > LEVEL_UP_DATA_CAPACITY) {
    // Nothing has been changed at this point, so on overflow the tables, pointers and actor slots
    // all stay as they were.
    reportSaveError(gd, toGameText(gd, "Level up data overflow!"));
    return;
  }
  std::array<unsigned, CHARACTER_COUNT + 1> pointers{};
  size_t p = LEVEL_UP_TABLES_OFFSET;
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    const CharacterRecord& character = gd.characterTable[c];
    // The pointer is set back by the entries the table leaves out, so that the entry of level L is
    // at pointer + 5L from the base. For a character starting at level 10 it lies 50 bytes before
    // the first packed entry, and adding 5 * 10 leads to that entry. readCharacter relies on this.
    pointers[c] = static_cast<unsigned>(p - 5 * size_t{character.level} - LEVEL_UP_POINTER_BASE);
    for (unsigned level = firstTableLevel(character); level < LEVEL_UP_LEVELS; ++level, p += 5) {
      writeLevelUpEntry(gd, p, character.levelUps[level]);
    }
    for (unsigned i = 1; i <= AFTER_SEVENTY_COUNT; ++i, ++p) {
      writeAfterSeventyEntry(gd, p, character.afterSeventy[i]);
    }
  }

  // A character's table is found through its initial actor's pointer, so
  // that actor uses the table of the character claiming it.
  const TableClaims claims = claimsInTables(gd);
  // This has to come before the pointers are written below, since they are chosen by
  // progressionSlot. It also overrides any other slot set for a claimed actor.
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    unsigned actor = actorNumberOf(gd.characterTable[c].initialActor);
    if (actor != 0 && claimerOf(claims, actor) == c)
      gd.actorTable[actor].progressionSlot = static_cast<uint8_t>(c);
  }
  // Slots without a packed table keep the pointer the load found for them;
  // an actor whose slot has none keeps its word.
  for (unsigned a = 1; a <= ACTOR_COUNT; ++a) {
    unsigned slot = gd.actorTable[a].progressionSlot;
    if (slot >= 1 && slot <= CHARACTER_COUNT) {
      writeRomWord(gd, progressionPointerOffset(a), pointers[slot]);
    } else if (slot < gd.progressionPointers.size() && gd.progressionPointers[slot] >= 0) {
      writeRomWord(gd, progressionPointerOffset(a),
                   static_cast<unsigned>(gd.progressionPointers[slot]));
    }
  }
}

// ---------------------------------------------------------- kinds, job change

void readSpellKindNames(GameData& gd) {
  gd.whiteKindName = readRomBytes(gd, WHITE_KIND_NAME_OFFSET, WHITE_KIND_NAME_WIDTH);
  gd.blackKindName = readRomBytes(gd, BLACK_KIND_NAME_OFFSET, BLACK_KIND_NAME_WIDTH);
  gd.callKindName = readRomBytes(gd, CALL_KIND_NAME_OFFSET, CALL_KIND_NAME_WIDTH);
  gd.specialSetName = readRomBytes(gd, SPECIAL_SET_NAME_OFFSET, SPECIAL_SET_NAME_WIDTH);
  gd.specialSetActor = readRomByte(gd, SPECIAL_SET_ACTOR_OFFSET);
}

// Each name has its own fixed width, and writeName cuts or pads it to that, so the bytes next to
// it are left alone.
void writeSpellKindNames(GameData& gd) {
  writeName(gd, WHITE_KIND_NAME_OFFSET, gd.whiteKindName, WHITE_KIND_NAME_WIDTH);
  writeName(gd, BLACK_KIND_NAME_OFFSET, gd.blackKindName, BLACK_KIND_NAME_WIDTH);
  writeName(gd, CALL_KIND_NAME_OFFSET, gd.callKindName, CALL_KIND_NAME_WIDTH);
  writeName(gd, SPECIAL_SET_NAME_OFFSET, gd.specialSetName, SPECIAL_SET_NAME_WIDTH);
  writeRomByte(gd, SPECIAL_SET_ACTOR_OFFSET, gd.specialSetActor);
}

void readJobChangeBytes(GameData& gd) {
  gd.jobChangeActor = readRomByte(gd, JOB_CHANGE_ACTOR_OFFSET);
  gd.jobChangeJob = readRomByte(gd, JOB_CHANGE_JOB_OFFSET);
}

void writeJobChangeBytes(GameData& gd) {
  writeRomByte(gd, JOB_CHANGE_ACTOR_OFFSET, gd.jobChangeActor);
  writeRomByte(gd, JOB_CHANGE_JOB_OFFSET, gd.jobChangeJob);
}
