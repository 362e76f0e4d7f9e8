// The party tables: jobs, characters with their starting data and level-up
// tables, battle commands (with the parameters kept in the game's own code),
// actors, the character names, the spell-set kind names and the job-change
// bytes.
//
// Names are raw game text, copied byte for byte; a name field is written at
// its fixed width, cut when longer and filled with 0 when shorter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GameData;

constexpr unsigned JOB_COUNT = 16;
constexpr unsigned NAMED_JOB_COUNT = 14;  // jobs 15 and 16 have no stored name or menu links
constexpr unsigned CHARACTER_COUNT = 13;
constexpr unsigned CHARACTER_NAME_COUNT = 14;
constexpr unsigned COMMAND_COUNT = 26;
constexpr unsigned ACTOR_COUNT = 20;
constexpr unsigned LEVEL_UP_LEVELS = 70;  // entries for levels 0 to 69
constexpr unsigned AFTER_SEVENTY_COUNT = 8;
constexpr unsigned COMMAND_PARAMETER_SLOTS = 43;  // slots 0 to 42

constexpr unsigned JOB_NAME_WIDTH = 7;
constexpr unsigned CHARACTER_NAME_WIDTH = 6;
constexpr unsigned COMMAND_NAME_WIDTH = 5;
constexpr unsigned WHITE_KIND_NAME_WIDTH = 5;
constexpr unsigned BLACK_KIND_NAME_WIDTH = 5;
constexpr unsigned CALL_KIND_NAME_WIDTH = 4;
constexpr unsigned SPECIAL_SET_NAME_WIDTH = 5;

constexpr size_t JOB_NAMES_OFFSET = 0x7A95D;              // + 7n
constexpr size_t JOB_COMBAT_SETS_OFFSET = 0x9FFDA;        // + 3n
constexpr size_t JOB_MENU_SETS_OFFSET = 0xA819F;          // + 3n
constexpr size_t CHARACTER_NAMES_OFFSET = 0x7A90A;        // + 6n
constexpr size_t CHARACTER_DATA_OFFSET = 0x7AAE0;         // + 32n
constexpr size_t COMMAND_NAMES_OFFSET = 0x7A9C1;          // + 5n
constexpr size_t COMMAND_KINDS_OFFSET = 0x9FFC2;          // + n
constexpr size_t COMMAND_DELAYS_OFFSET = 0xA0088;         // + n
constexpr size_t COMMAND_MASKS_OFFSET = 0x9FF17;          // + 2n persistent, + 2n + 1 temporary
constexpr size_t COMMAND_WAIT_STANCES_OFFSET = 0xB7E5F;   // + n
constexpr size_t ACTOR_NAME_INDEX_OFFSET = 0x8656;        // + n
constexpr size_t ACTOR_NAME_INDEX_COPY_OFFSET = 0xB7D3E;  // + n
constexpr size_t ACTOR_LOAD_OFFSET = 0x6899;              // + n
constexpr size_t ACTOR_SAVE_OFFSET = 0x691C;              // + n
constexpr size_t ACTOR_COMMANDS_OFFSET = 0x9FF4F;         // + 5n + i
constexpr size_t ACTOR_EQUIPMENT_OFFSET = 0x7ACF8;        // + 7n + 1..7
constexpr size_t PROGRESSION_POINTERS_OFFSET = 0x7B700;   // + 2(a - 1)
constexpr size_t LEVEL_UP_TABLES_OFFSET = 0x7B728;        // the first packed table
constexpr size_t LEVEL_UP_TABLES_LAST = 0x7C8FF;          // the byte before the learned-spell lists
constexpr size_t LEVEL_UP_POINTER_BASE = 0x701FB;         // a pointer's table starts here + pointer
constexpr size_t WHITE_KIND_NAME_OFFSET = 0xB3EE;
constexpr size_t BLACK_KIND_NAME_OFFSET = 0xB3F6;
constexpr size_t CALL_KIND_NAME_OFFSET = 0xB3FE;
constexpr size_t SPECIAL_SET_NAME_OFFSET = 0xB405;
constexpr size_t SPECIAL_SET_ACTOR_OFFSET = 0xB1B3;
constexpr size_t JOB_CHANGE_ACTOR_OFFSET = 0x67B8;
constexpr size_t JOB_CHANGE_JOB_OFFSET = 0x67BC;

// A spell set link holds the set's number minus 1 (0 to 12), or this.
constexpr uint8_t NO_SPELL_SET = 255;
// An actor's command slot holds the command's number minus 1, or this.
constexpr uint8_t NO_COMMAND = 255;
constexpr uint8_t NO_STANCE = 255;

struct JobRecord {
  std::string name;  // 7 characters
  uint8_t whiteCombatSet = 0;
  uint8_t blackCombatSet = 0;
  uint8_t callCombatSet = 0;
  uint8_t whiteMenuSet = 0;
  uint8_t blackMenuSet = 0;
  uint8_t callMenuSet = 0;
  bool operator==(const JobRecord&) const = default;
};

struct LevelUpEntry {
  uint8_t bonusAmount = 0;             // 0 to 7 (7 stands for -1)
  std::array<uint8_t, 6> statFlags{};  // 1 to 5: STR, AGI, VIT, WIS, WIL (0/255)
  uint8_t maxHpGain = 0;
  uint8_t maxMpGain = 0;         // 0 to 31
  int32_t experienceToNext = 0;  // 19 bits
  bool operator==(const LevelUpEntry&) const = default;
};

struct AfterSeventyEntry {
  uint8_t bonusAmount = 0;             // 0 to 7
  std::array<uint8_t, 6> statFlags{};  // 1 to 5 (0/255)
  bool operator==(const AfterSeventyEntry&) const = default;
};

struct CharacterRecord {
  uint8_t initialActor = 0;  // actor number, 5 bits
  uint8_t leftHanded = 0;    // 0/255
  uint8_t rightHanded = 0;   // 0/255
  uint8_t job = 0;           // 0-based, 4 bits
  uint8_t level = 0;
  int32_t hp = 0;                  // 16 bits
  int32_t mp = 0;                  // 16 bits
  std::array<uint8_t, 6> stats{};  // 1 to 5: STR, AGI, VIT, WIS, WIL
  int32_t experience = 0;          // 24 bits
  int32_t experienceToNext = 0;    // 24 bits
  // By level 0 to 69; only the entries from the starting level on are kept
  // in the ROM.
  std::array<LevelUpEntry, LEVEL_UP_LEVELS> levelUps{};
  std::array<AfterSeventyEntry, AFTER_SEVENTY_COUNT + 1> afterSeventy{};  // 1 to 8
  bool operator==(const CharacterRecord&) const = default;
};

// The byte slots 0 to 42 of a command's parameters kept in the game code.
using CommandParameters = std::array<uint8_t, COMMAND_PARAMETER_SLOTS>;

struct CommandRecord {
  std::string name;    // 5 characters
  uint8_t target = 0;  // 0 to 7
  uint8_t kindByte = 0;
  uint8_t delay = 0;
  uint8_t disablePersistent = 0;  // status bit masks
  uint8_t disableTemporary = 0;
  uint8_t waitStance = 0;
  uint8_t actStance = 0;  // 255: none
  uint8_t secondActStance = 0;
  uint8_t thirdActStance = 0;
  CommandParameters parameters{};
  bool operator==(const CommandRecord&) const = default;
};

struct ActorRecord {
  uint8_t nameIndex = 0;
  uint8_t loadEnabled = 0;  // 0/255
  uint8_t saveEnabled = 0;  // 0/255
  uint8_t loadIndex = 0;    // 7 bits
  uint8_t saveSlot = 0;
  // The level-up table the actor uses: slot c (1 to 13) is character c's;
  // slots from 14 on stand for pointers that no character's table uses.
  uint8_t progressionSlot = 0;
  std::array<uint8_t, 6> commands{};  // 1 to 5: command number - 1, 255 none
  uint8_t firstHandItem = 0;
  uint8_t secondHandItem = 0;
  uint8_t headItem = 0;
  uint8_t bodyItem = 0;
  uint8_t armsItem = 0;
  uint8_t firstHandQuantity = 0;
  uint8_t secondHandQuantity = 0;
  bool operator==(const ActorRecord&) const = default;
};

// Record numbers named by ROM bytes, checked: each gives the number of the
// record the value names, or 0 when it names none of the table.
unsigned actorNumberOf(unsigned value);            // 1 to 20
unsigned commandNumberOfSlot(unsigned slot);       // slot 0 to 25 names command 1 to 26
unsigned spellSetNumberOfLink(unsigned link);      // link 0 to 12 names set 1 to 13
unsigned jobNumberOfIndex(unsigned zeroBasedJob);  // 0 to 15 names job 1 to 16

// The character of 1 to 13, other than `except`, whose initial actor is
// actor a; 0 when there is none. The save gives a character's level-up
// table to its initial actor, so two characters that share one cannot keep
// two tables: the editors let no two share one.
unsigned characterOfInitialActor(const GameData& gd, unsigned actor, unsigned except);

// The character whose level-up table character c (1 to 13) reads: c
// itself when no other character shares its initial actor, else the sharer
// with the lowest starting level (the first on a tie); 0 when c's initial
// actor names no actor, so that no table of c is read back.
unsigned levelUpTableOwner(const GameData& gd, unsigned c);

// Characters that share an initial actor read one table. After character
// c's entry of `level` changed, every sharer that reads that entry (from
// its own level on) gets it; an entry below c's own level is c's alone.
// After c's after-70 entries changed, every sharer gets them.
void shareLevelUpEntry(GameData& gd, unsigned c, unsigned level);
void shareAfterSeventy(GameData& gd, unsigned c);

// The table the sharers of character c's initial actor read, taken before
// c's initial actor or starting level changes: the owner's entries from
// its level on and its after-70 entries.
struct SharedLevelUps {
  unsigned actor = 0;  // 0: c had no initial actor
  uint8_t from = 0;
  std::array<LevelUpEntry, LEVEL_UP_LEVELS> levelUps{};
  std::array<AfterSeventyEntry, AFTER_SEVENTY_COUNT + 1> afterSeventy{};
};
SharedLevelUps sharedLevelUpsOf(const GameData& gd, unsigned c);
// After the change: the actor's table keeps those entries under whichever
// sharer now owns it (the entries that owner reads below them stay its
// own), every other sharer reads them from its own level on, as a reload
// gives them, and the actor, like every actor that used a sharer's table,
// uses the owner's slot.
void keepSharedLevelUps(GameData& gd, const SharedLevelUps& before);

// The name of job 1 to 16 or command 1 to 26; "" for any other number.
std::string jobName(const GameData& gd, unsigned job);
std::string commandName(const GameData& gd, unsigned command);

// Jobs 1 to 16: the names and menu links only for jobs 1 to 14; jobs 15 and
// 16 are named "Extra 1" and "Extra 2" (game text) and never written.
void readJob(const GameData& gd, JobRecord& job, unsigned n);
void writeJob(GameData& gd, const JobRecord& job, unsigned n);
void readJobs(GameData& gd);
void writeJobs(GameData& gd);

// The 14 entries of characterNames.
void readCharacterNames(GameData& gd);
void writeCharacterNames(GameData& gd);

// Characters 1 to 13. The reader also fills the level-up and after-70
// tables, found through the progression pointer of the initial actor; the
// writer writes the starting data only (writeCharacterProgression writes
// the tables). Characters that share an initial actor share the table of
// the one among them with the lowest starting level (the first of them on
// a tie): each of the others takes that table's entries from its own level
// on and its after-70 bytes, and reads nothing outside it.
void readCharacter(const GameData& gd, CharacterRecord& character, unsigned n);
void writeCharacter(GameData& gd, const CharacterRecord& character, unsigned n);
void readCharacters(GameData& gd);
void writeCharacters(GameData& gd);

// 255 for the commands whose parameters live in the game code, else 0.
uint8_t commandHasParameters(unsigned n);
// Whether command n keeps parameter slot `slot` in the game code; the other
// slots are neither read nor written and stay 0.
bool commandKeepsSlot(unsigned n, unsigned slot);
// Commands 1 to 26, with their act stances and parameters. The writer stores
// the normalised kind byte back into the record.
void readCommand(const GameData& gd, CommandRecord& command, unsigned n);
void writeCommand(GameData& gd, CommandRecord& command, unsigned n);
void readCommands(GameData& gd);
// Before writing, each act-stance byte that several commands share gets one
// value in all their records: an edit made through any of them.
void writeCommands(GameData& gd);
// The image offset of command n's act stance, 0 when it has none.
size_t commandActStanceOffset(unsigned n);
// Sets command n's act stance and that of every command sharing its byte.
void setCommandActStance(GameData& gd, unsigned n, uint8_t value);

void readActor(const GameData& gd, ActorRecord& actor, unsigned n);
void writeActor(GameData& gd, const ActorRecord& actor, unsigned n);
void readActors(GameData& gd);
void writeActors(GameData& gd);

// Sets every actor's progressionSlot from the 20 pointer words and keeps the
// distinct pointers in progressionPointers. Runs after readCharacters.
void readActorProgressionPointers(GameData& gd);
// Bytes the level-up tables of the 13 characters take, packed back to back,
// and what they would take with character n starting at `level`.
size_t levelUpDataSize(const GameData& gd);
size_t levelUpDataSizeAt(const GameData& gd, unsigned n, uint8_t level);
// The room from 0x7B728 to 0x7C8FF.
constexpr size_t LEVEL_UP_DATA_CAPACITY = LEVEL_UP_TABLES_LAST - LEVEL_UP_TABLES_OFFSET + 1;
// Packs the 13 level-up tables from 0x7B728 and writes the 20 pointer
// words. A character's table is found through its initial actor, so that
// actor gets the character's slot first; an actor that several characters
// name gets the slot of the one with the lowest starting level (the first
// on a tie), whose table the others read back. An actor whose slot has no
// packed table gets the pointer the load found for the slot, or keeps its
// word.
// Tables that would end past 0x7C8FF show "Level up data overflow!", write
// nothing and fail the save.
void writeCharacterProgression(GameData& gd);

void readSpellKindNames(GameData& gd);
void writeSpellKindNames(GameData& gd);

void readJobChangeBytes(GameData& gd);
void writeJobChangeBytes(GameData& gd);
