// The sample party tables: jobs, character names, characters with their
// level-up tables, commands with their in-code parameters, actors, the
// spell-set kind names and the job-change bytes.
//
// The tables follow the ROM's invariants, so that the writers produce an
// image that loads back to the same tables: each character's initial actor
// uses the character's own level-up table, every act stance that several
// commands share holds one value, and the two flag slots hold 0 or 255.
#include <string>

#include "rom/game_data.h"
#include "rom/party.h"

namespace {

// Game text of an ASCII name (letters, digits, spaces), padded with the game
// space to the field's width.
std::string sampleName(const std::string& ascii, size_t width) {
  std::string text;
  for (char ch : ascii) {
    uint8_t code = 0xFF;
    if (ch >= 'A' && ch <= 'Z') code = static_cast<uint8_t>(0x42 + (ch - 'A'));
    if (ch >= 'a' && ch <= 'z') code = static_cast<uint8_t>(0x5C + (ch - 'a'));
    if (ch >= '0' && ch <= '9') code = static_cast<uint8_t>(0x80 + (ch - '0'));
    text += static_cast<char>(code);
  }
  text.resize(width, static_cast<char>(0xFF));
  return text;
}

uint8_t sampleFlag(unsigned seed) {
  return seed % 3 == 0 ? 255 : 0;
}

// A spell set link: a set (0 to 12) or none.
uint8_t sampleSetLink(unsigned seed) {
  return seed % 5 == 4 ? NO_SPELL_SET : static_cast<uint8_t>(seed % 13);
}

void fillJobs(GameData& gd) {
  const char* names[NAMED_JOB_COUNT + 1] = {"",        "Knight", "Monk",   "Sage",   "Bard",
                                            "Ninja",   "Paladn", "Summon", "Thief",  "Dragoon",
                                            "Chemist", "Engnr",  "Archer", "Mage 2", "Lord"};
  for (unsigned n = 1; n <= JOB_COUNT; ++n) {
    JobRecord& job = gd.jobTable[n];
    job.whiteCombatSet = sampleSetLink(n);
    job.blackCombatSet = sampleSetLink(n * 3 + 1);
    job.callCombatSet = sampleSetLink(n * 7 + 2);
    if (n > NAMED_JOB_COUNT) continue;  // the extra jobs keep only their combat links
    job.name = sampleName(names[n], JOB_NAME_WIDTH);
    job.whiteMenuSet = sampleSetLink(n * 2);
    job.blackMenuSet = sampleSetLink(n * 5 + 3);
    job.callMenuSet = sampleSetLink(n * 11);
  }
}

void fillCharacterNames(GameData& gd) {
  const char* names[CHARACTER_NAME_COUNT] = {"Aldo",  "Bryn", "Cyra",  "Dax",  "Elwin",
                                             "Fenna", "Gus",  "Hale",  "Iris", "Jory",
                                             "Kel 2", "Lume", "Mirov", "Nox"};
  for (unsigned n = 1; n <= CHARACTER_NAME_COUNT; ++n) {
    listSet(gd.characterNames, n, sampleName(names[n - 1], CHARACTER_NAME_WIDTH));
  }
}

// Character c's initial actor and starting level; the levels include one at
// 70 and one above, whose tables hold only the after-70 bytes.
constexpr uint8_t INITIAL_ACTORS[CHARACTER_COUNT + 1] = {0, 1,  2,  3,  5,  6,  7,
                                                         8, 10, 12, 14, 15, 17, 19};
constexpr uint8_t LEVELS[CHARACTER_COUNT + 1] = {0,  1,  5,  10, 3,  20, 25,
                                                 30, 15, 40, 45, 65, 70, 99};

void fillCharacters(GameData& gd) {
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    CharacterRecord& character = gd.characterTable[c];
    character.initialActor = INITIAL_ACTORS[c];
    character.leftHanded = c % 4 == 1 || c % 4 == 3 ? 255 : 0;
    character.rightHanded = c % 4 >= 2 ? 255 : 0;
    character.job = static_cast<uint8_t>((c * 5) % JOB_COUNT);
    character.level = LEVELS[c];
    character.hp = static_cast<int32_t>(100 + c * 731 % 9900);
    character.mp = static_cast<int32_t>(c * 77 % 1000);
    for (unsigned i = 1; i <= 5; ++i)
      character.stats[i] = static_cast<uint8_t>((c * 13 + i * 7) % 100);
    character.experience = static_cast<int32_t>((c * 123457u) & 0xFFFFFF);
    character.experienceToNext = static_cast<int32_t>((c * 98713u + 5) & 0xFFFFFF);
    // Only the entries from the starting level on are stored.
    for (unsigned level = character.level; level < LEVEL_UP_LEVELS; ++level) {
      LevelUpEntry& entry = character.levelUps[level];
      entry.bonusAmount = static_cast<uint8_t>((level * 3 + c) % 8);
      for (unsigned i = 1; i <= 5; ++i) entry.statFlags[i] = sampleFlag(level + i + c);
      entry.maxHpGain = static_cast<uint8_t>((level * 7 + c * 11) % 256);
      entry.maxMpGain = static_cast<uint8_t>((level + c) % 32);
      entry.experienceToNext = static_cast<int32_t>((level * level * 97 + c * 1001) % 0x80000);
    }
    for (unsigned i = 1; i <= AFTER_SEVENTY_COUNT; ++i) {
      AfterSeventyEntry& entry = character.afterSeventy[i];
      entry.bonusAmount = static_cast<uint8_t>((i + c) % 8);
      for (unsigned k = 1; k <= 5; ++k) entry.statFlags[k] = sampleFlag(i * 2 + k + c);
    }
  }
}

void fillCommands(GameData& gd) {
  const char* names[COMMAND_COUNT] = {"Fight", "Item",  "Magic", "Jump",  "Sing", "Pray",  "Aim",
                                      "Kick",  "Focus", "Steal", "Cover", "Dart", "Hide",  "Bluff",
                                      "Salve", "Twin",  "Recal", "Boost", "Cry",  "Regen", "Peep",
                                      "Flee",  "Charm", "Heal",  "Dodge", "Show"};
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) {
    CommandRecord& command = gd.commandTable[n];
    command.name = sampleName(names[n - 1], COMMAND_NAME_WIDTH);
    command.target = static_cast<uint8_t>(n % 8);
    command.kindByte =
        static_cast<uint8_t>((command.target << 4) | (n % 16) | (n % 3 == 0 ? 0x80 : 0));
    command.delay = static_cast<uint8_t>(n * 9 % 256);
    command.disablePersistent = static_cast<uint8_t>(1u << (n % 8));
    command.disableTemporary = static_cast<uint8_t>(n * 37 % 256);
    command.waitStance = static_cast<uint8_t>(n % 12);
    command.actStance = command.secondActStance = command.thirdActStance = NO_STANCE;
    // Commands sharing a stance byte get the same value from its offset.
    if (size_t offset = commandActStanceOffset(n))
      command.actStance = static_cast<uint8_t>(offset % 23);
    if (n == 7) {
      command.secondActStance = 4;
      command.thirdActStance = 9;
    }
    for (unsigned slot = 0; slot < COMMAND_PARAMETER_SLOTS; ++slot) {
      if (!commandKeepsSlot(n, slot)) continue;
      // Every fourth value is 255, so that both instructions of a rule show.
      command.parameters[slot] =
          (n + slot) % 4 == 0 ? 255 : static_cast<uint8_t>(n * 17 + slot * 29);
    }
  }
  gd.commandTable[8].parameters[16] = 200;  // the running sums pass 256
  gd.commandTable[20].parameters[31] = 255;
  gd.commandTable[26].parameters[28] = 255;
}

// Actors that are no character's initial actor share a character's table or
// use one of two pointers that no character's table uses (slots 14 and 15).
constexpr uint16_t UNUSED_POINTERS[2] = {0x0ABC, 0x1234};

void fillActors(GameData& gd) {
  gd.progressionPointers.assign(CHARACTER_NAME_COUNT, -1);
  gd.progressionPointers.push_back(UNUSED_POINTERS[0]);  // slot 14
  gd.progressionPointers.push_back(UNUSED_POINTERS[1]);  // slot 15
  const uint8_t otherSlots[ACTOR_COUNT + 1] = {0,  0, 0, 0, 2, 0,  0, 0,  0, 7, 0,
                                               14, 0, 9, 0, 0, 14, 0, 15, 0, 1};
  for (unsigned a = 1; a <= ACTOR_COUNT; ++a) {
    ActorRecord& actor = gd.actorTable[a];
    actor.nameIndex = static_cast<uint8_t>(a % CHARACTER_NAME_COUNT);
    actor.progressionSlot = otherSlots[a];
    actor.loadEnabled = 0;
    actor.loadIndex = static_cast<uint8_t>(a % 5);
    for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
      if (INITIAL_ACTORS[c] != a) continue;
      actor.progressionSlot = static_cast<uint8_t>(c);
      actor.loadEnabled = 255;
      actor.loadIndex = static_cast<uint8_t>(c - 1);
    }
    actor.saveEnabled = a % 3 == 0 ? 0 : 255;
    actor.saveSlot = actor.saveEnabled != 0 ? static_cast<uint8_t>(a % 5) : 0;
    for (unsigned i = 1; i <= 5; ++i) {
      actor.commands[i] =
          (a + i) % 6 == 0 ? NO_COMMAND : static_cast<uint8_t>((a * 3 + i) % COMMAND_COUNT);
    }
    actor.firstHandItem = static_cast<uint8_t>(1 + a * 4 % 95);
    actor.firstHandQuantity = a % 4 == 0 ? 20 : 1;
    actor.secondHandItem = a % 2 == 0 ? 0 : static_cast<uint8_t>(97 + a);
    actor.secondHandQuantity = actor.secondHandItem == 0 ? 0 : 1;
    actor.headItem = static_cast<uint8_t>(120 + a);
    actor.bodyItem = static_cast<uint8_t>(140 + a);
    actor.armsItem = a % 5 == 0 ? 0 : static_cast<uint8_t>(160 + a % 15);
  }
}

}  // namespace

void fillSamplePartyTables(GameData& gd) {
  fillJobs(gd);
  fillCharacterNames(gd);
  fillCharacters(gd);
  fillCommands(gd);
  fillActors(gd);
  gd.whiteKindName = sampleName("White", WHITE_KIND_NAME_WIDTH);
  gd.blackKindName = sampleName("Black", BLACK_KIND_NAME_WIDTH);
  gd.callKindName = sampleName("Call", CALL_KIND_NAME_WIDTH);
  gd.specialSetName = sampleName("Ninjt", SPECIAL_SET_NAME_WIDTH);
  gd.specialSetActor = 12;
  gd.jobChangeActor = 9;
  gd.jobChangeJob = 4;
}
