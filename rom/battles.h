// Battles: formations with the fanfare and no-rewards lists, the formation
// labels, encounter groups and areas, autobattles, solobattles, the actor
// left out of solobattles, and the rule that decides which monsters take
// their AI scripts from the second script bank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct GameData;

constexpr int FORMATION_COUNT = 512;
constexpr int FANFARE_LIST_COUNT = 6;
constexpr int NO_REWARDS_LIST_COUNT = 12;
constexpr int ENCOUNTER_AREA_COUNT = 468;
constexpr int ENCOUNTER_GROUP_COUNT = 96;
constexpr int ENCOUNTER_GROUP_SLOTS = 8;
constexpr int AUTOBATTLE_COUNT = 8;
constexpr int SOLOBATTLE_COUNT = 11;
constexpr uint8_t EMPTY_MONSTER_SLOT = 255;

// ROM positions (image offsets).
constexpr size_t FORMATION_OFFSET = 0x701F8;  // + 8 x formation
constexpr size_t FANFARE_LIST_OFFSET = 0xA0069;
constexpr size_t NO_REWARDS_LIST_OFFSET = 0x9FF00;
constexpr unsigned FORMATION_LIST_NONE = 0x0200;
constexpr size_t ENCOUNTER_AREA_OFFSET = 0x74741;   // + area
constexpr size_t ENCOUNTER_GROUP_OFFSET = 0x7498D;  // + 8 x group + slot
constexpr size_t AUTOBATTLE_FORMATION_OFFSET = 0xA000D;
constexpr size_t AUTOBATTLE_POINTER_OFFSET = 0xA001D;
constexpr size_t AUTOBATTLE_SCRIPT_BASE = 0x90200;
// The scripts lie behind the autobattle pointer words; every table in front
// of those belongs to other data.
constexpr size_t AUTOBATTLE_SCRIPT_FIRST = 0xA002D;
// After autobattles 1..7 the scripts end before this position, after
// autobattle 8 before AUTOBATTLE_SCRIPT_END.
constexpr size_t AUTOBATTLE_SCRIPT_INNER_END = 0xA0065;
constexpr size_t AUTOBATTLE_SCRIPT_END = 0xA0068;
constexpr size_t SOLOBATTLE_ACTOR_OFFSET = 0x6708;      // + solobattle
constexpr size_t SOLOBATTLE_FORMATION_OFFSET = 0x6714;  // + 2 x solobattle
constexpr size_t NON_SOLO_ACTOR_OFFSET = 0x6611;
constexpr size_t NON_SOLO_ACTOR_COPY_OFFSET = 0x6654;

// battleMusic values.
constexpr uint8_t MUSIC_NO_CHANGE = 3;
constexpr uint8_t MUSIC_NO_CHANGE_FANFARE = 4;

struct FormationRecord {
  uint8_t mysteryFlag1 = 0;
  uint8_t mysteryFlag2 = 0;
  uint8_t mysteryFlag3 = 0;
  uint8_t backAttack = 0;
  uint8_t bossDeath = 0;
  std::array<uint8_t, 4> inEgg{};         // slots 1..3
  std::array<uint8_t, 4> monsterType{};   // slots 1..3: monster number - 1, 255 empty
  uint8_t mysteryAmount = 0;              // 0..3
  std::array<uint8_t, 4> monsterCount{};  // slots 1..3, 0..3
  uint8_t arrangement = 0;
  uint8_t preventFlee = 0;
  uint8_t preventLosing = 0;
  uint8_t battleMusic = 0;  // 0..4
  uint8_t versusPlayer = 0;
  uint8_t autoBattle = 0;
  uint8_t floating = 0;
  uint8_t transparent = 0;
  uint8_t mysteryByte = 0;
  uint8_t givesRewards = 0;

  bool operator==(const FormationRecord&) const = default;
};

struct AutobattleRecord {
  uint32_t formation = 0;  // formation number - 1
  // Scripts 1 and 2 (slot 0 unused): two-byte actions [kind, argument]; the
  // second script is used by autobattles 7 and 8 only.
  std::array<std::string, 3> scripts;

  bool operator==(const AutobattleRecord&) const = default;
};

struct SolobattleRecord {
  uint8_t actor = 0;       // actor number 1..20
  uint32_t formation = 0;  // formation number - 1

  bool operator==(const SolobattleRecord&) const = default;
};

void readFormation(const GameData& gd, FormationRecord& record, int f);
void writeFormation(GameData& gd, const FormationRecord& record, int f);
// The monster slots as game text: "3 Name, 1 Name".
std::string formationSummaryText(const GameData& gd, const FormationRecord& record);

// Whether autobattle n has a second script.
bool autobattleHasSecondScript(int n);
void readAutobattle(const GameData& gd, AutobattleRecord& record, int n);
// Writes the formation word, the scripts at the position the pointer word of
// autobattle n names, and (for n < 8) the next autobattle's pointer word.
// Autobattles must be written in ascending order.
void writeAutobattle(GameData& gd, const AutobattleRecord& record, int n);
void readSolobattle(const GameData& gd, SolobattleRecord& record, int n);
void writeSolobattle(GameData& gd, const SolobattleRecord& record, int n);
// Action `action` (1-based) of script `script` (1 or 2), 14 columns of game
// text.
std::string autobattleActionText(const GameData& gd, const AutobattleRecord& record, int action,
                                 int script);

// The script-bank rule: marks the monsters of the second-bank formations of
// an area's map group.
void markGroupMonsters(GameData& gd, int area);
void markEncounterMonsters(GameData& gd);

// ------------------------------------------------------------ load steps

// The formations, then the fanfare list and the no-rewards list.
void readFormations(GameData& gd);
// Script actions are read two bytes at a time, so an argument of 255 stays
// inside its script; reading stops at the script region's end.
void readAutobattles(GameData& gd);
void readSolobattles(GameData& gd);
void readNonSoloActor(GameData& gd);
void buildFormationLabels(GameData& gd);
void readEncounterGroups(GameData& gd);
void readEncounterAreaGroups(GameData& gd);

// ------------------------------------------------------------ save steps

// The formations, rebuilding the fanfare and no-rewards lists on the way.
void writeFormations(GameData& gd);
// The scripts are measured first; when they would leave their room, "Autobattle
// script overflow" is shown (unless the save has already failed), no script
// or pointer word is written, and the save fails.
void writeAutobattles(GameData& gd);
void writeSolobattles(GameData& gd);
void writeNonSoloActor(GameData& gd);
// The encounter groups, then the area bytes.
void writeEncounters(GameData& gd);

// Whether scripts starting at `start` fit their room, the end positions
// checked after each autobattle.
bool autobattleScriptsFit(const GameData& gd, size_t start);
