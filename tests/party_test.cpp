// The party tables: byte layouts of characters, commands and actors, the
// level-up tables and their pointers, the capacity check, and the bytes the
// writers derive from others.
#include "rom/party.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/distinct_font.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/draw.h"
#include "ui/platform/headless.h"

namespace {

// The image is zero-filled at the full ROM_IMAGE_SIZE, so a non-zero value a test decodes can only
// come from bytes that test put there. The record tables are left as GameData constructs them;
// nothing is decoded here.
GameData blankGameData() {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

// Bytes go to ascending offsets one at a time, so a later call over the same range replaces the
// earlier bytes. The tests use this to lay out a record in pieces and leave the gaps at the
// image's fill value.
void putBytes(GameData& gd, size_t offset, const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) writeRomByte(gd, offset + i, bytes[i]);
}

std::vector<uint8_t> bytesAt(const GameData& gd, size_t offset, size_t count) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < count; ++i) bytes.push_back(readRomByte(gd, offset + i));
  return bytes;
}

// Every table of the party group, as the load gives it.
void readPartyTables(GameData& gd) {
  // readActorProgressionPointers has to follow readCharacters: it numbers an actor's slot by the
  // character whose initial actor has the same pointer word. Run earlier, it would compare against
  // records that are still empty, and each pointer would look like one that no character uses.
  readJobs(gd);
  readCharacterNames(gd);
  readCommands(gd);
  readActors(gd);
  readCharacters(gd);
  readJobChangeBytes(gd);
  readActorProgressionPointers(gd);
  readSpellKindNames(gd);
}

// Every party writer, in the order of the save.
void writePartyTables(GameData& gd) {
  // The progression writer works from the records in memory, not from what writeCharacters has
  // just put in the image. Starting levels and initial actors must therefore be final in
  // characterTable before this sequence begins.
  writeCommands(gd);
  writeJobs(gd);
  writeCharacters(gd);
  writeActors(gd);
  writeJobChangeBytes(gd);
  writeCharacterNames(gd);
  writeCharacterProgression(gd);
  writeSpellKindNames(gd);
}

// A fresh GameData decoded from the image.
GameData decodedFrom(const std::string& image) {
  // Only the image is carried over, so an edit that was made in the old GameData but never written
  // cannot leak into the result. The round-trip tests depend on that when they compare the
  // reloaded records with the edited ones.
  GameData gd;
  gd.romImage = image;
  readPartyTables(gd);
  return gd;
}

// Records are 32 bytes long and numbered from 1, but nothing is subtracted: CHARACTER_DATA_OFFSET
// is where a record 0 would lie. Character 2 is therefore 64 bytes past it.
size_t characterBase(unsigned n) {
  return CHARACTER_DATA_OFFSET + 32 * n;
}

// The pointer words are 2 bytes each and start with actor 1, so actor 7's word is 12 bytes into
// the table. The actor must be at least 1: with 0 the unsigned subtraction wraps and the offset
// lands far outside the image.
size_t pointerOffset(unsigned actor) {
  return PROGRESSION_POINTERS_OFFSET + 2 * (actor - 1);
}

// The first image offset at which two images of one size differ, in hex.
std::string firstDifference(const std::string& a, const std::string& b) {
  // The three-iterator form of mismatch takes its length from the first string, so b must be at
  // least as long as a. Two equal images give their size in hex, not an empty result; the callers
  // ask for the text only when a comparison has failed.
  auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin());
  std::ostringstream text;
  text << std::hex << (left - a.begin());
  return text.str();
}

// Where the pointer word of actor a says its table's entry of `level` lies.
size_t tableEntryOffset(const GameData& gd, unsigned actor, unsigned level) {
  // A pointer word doesn't name the first stored entry but the place where the entry of level 0
  // would be. A table that starts at level 20 is stored 100 bytes past that place, which is why
  // moving a table and changing its starting level both change the word.
  return LEVEL_UP_POINTER_BASE + readRomWord(gd, pointerOffset(actor)) + 5 * level;
}

// ------------------------------------------------------------- characters

TEST(PartyCharacters, StartingDataAndTableFromHandWrittenBytes) {
  GameData gd = blankGameData();
  // Byte 0 packs three things: 0xA7 is 1010 0111, so bit 7 gives right-handed, bit 6 (clear)
  // left-handed, and the low five bits actor 7. Of the job byte 0x35 only the low four bits count,
  // giving job 5.
  size_t base = characterBase(2);
  // Actor 7, right-handed, bit 5 set; job byte 0x35; level 65.
  putBytes(gd, base, {0xA7, 0x35, 65, 0x77, 0x77, 0x77, 0x77});
  // HP and MP are each stored as two words, and the reader takes the second of each pair (bytes 9
  // and 13). The first words hold 0x1111 and 0x2222, so a reader that took the wrong one would
  // fail the checks below.
  putBytes(gd, base + 7, {0x11, 0x11, 0x39, 0x05, 0x22, 0x22, 0xE7, 0x03});  // hp 1337, mp 999
  // These five bytes become stats[1] to stats[5]; index 0 of the array is unused and stays 0. The
  // two experience values that follow are three bytes each with the low byte first, so 0x56, 0x34,
  // 0x12 reads as 0x123456.
  putBytes(gd, base + 15, {10, 20, 30, 40, 50});
  putBytes(gd, base + 23, {0x56, 0x34, 0x12});
  putBytes(gd, base + 29, {0xEF, 0xCD, 0xAB});
  writeRomWord(gd, pointerOffset(7), 0xB000);
  // The starting level is 65, so the first entry that is read lies 5 * 65 = 325 bytes past the
  // place the pointer word names.
  const size_t table = LEVEL_UP_POINTER_BASE + 0xB000 + 5 * 65;
  // In an entry's first byte, bits 7 to 3 flag the five stats and bits 2 to 0 hold the bonus: 0xA3
  // is 1010 0011, flagging stats 1 and 3 with bonus 3. The second byte is the HP gain. The third
  // splits: 0xB3 is 101 10011, an MP gain of 19 and the value 5, which goes above the word 0xABCD
  // to make 0x5ABCD. Experience thus has 19 bits and tops out at 0x7FFFF, as level 68 shows.
  const std::vector<uint8_t> tableBytes = {
      0xA3, 200,  0xB3, 0xCD, 0xAB,                    // level 65
      0x5F, 1,    0x1F, 0x01, 0x00,                    // level 66
      0x00, 2,    0x00, 0x02, 0x00,                    // level 67
      0xF8, 3,    0xE0, 0xFF, 0xFF,                    // level 68
      0x07, 4,    0x04, 0x04, 0x00,                    // level 69
      0x0F, 0x80, 0x40, 0x20, 0x10, 0x08, 0x01, 0xFF,  // after 70
  };
  putBytes(gd, table, tableBytes);

  CharacterRecord c;
  readCharacter(gd, c, 2);
  EXPECT_EQ(c.initialActor, 7);
  EXPECT_EQ(c.leftHanded, 0);
  EXPECT_EQ(c.rightHanded, 255);
  EXPECT_EQ(c.job, 5);
  EXPECT_EQ(c.level, 65);
  EXPECT_EQ(c.hp, 1337);
  EXPECT_EQ(c.mp, 999);
  EXPECT_EQ(c.stats, (std::array<uint8_t, 6>{0, 10, 20, 30, 40, 50}));
  EXPECT_EQ(c.experience, 0x123456);
  EXPECT_EQ(c.experienceToNext, 0xABCDEF);
  EXPECT_EQ(c.levelUps[64], LevelUpEntry{});  // below the starting level
  const LevelUpEntry& first = c.levelUps[65];
  EXPECT_EQ(first.bonusAmount, 3);
  EXPECT_EQ(first.statFlags, (std::array<uint8_t, 6>{0, 255, 0, 255, 0, 0}));
  EXPECT_EQ(first.maxHpGain, 200);
  EXPECT_EQ(first.maxMpGain, 19);
  EXPECT_EQ(first.experienceToNext, 0x5ABCD);
  EXPECT_EQ(c.levelUps[68].statFlags, (std::array<uint8_t, 6>{0, 255, 255, 255, 255, 255}));
  EXPECT_EQ(c.levelUps[68].experienceToNext, 0x7FFFF);
  EXPECT_EQ(c.levelUps[69].bonusAmount, 7);
  // An after-70 entry is one byte with the same packing as the first byte of a level entry: 0x0F
  // is 0000 1111, so only bit 3 (stat 5) is flagged, with bonus 7.
  EXPECT_EQ(c.afterSeventy[1].bonusAmount, 7);
  EXPECT_EQ(c.afterSeventy[1].statFlags, (std::array<uint8_t, 6>{0, 0, 0, 0, 0, 255}));
  // Entries 2 to 6 hold 0x80, 0x40, 0x20, 0x10 and 0x08, one flag bit each. Entry i must therefore
  // flag stat i - 1 and carry no bonus, which pins the bit order of the flags.
  for (unsigned i = 2; i <= 6; ++i) {
    EXPECT_EQ(c.afterSeventy[i].statFlags[i - 1], 255) << i;
    EXPECT_EQ(c.afterSeventy[i].bonusAmount, 0) << i;
  }

  // The starting data goes back with bit 5 and the job's high bits clear
  // and both HP and MP pairs equal; bytes 3 to 6 stay.
  writeCharacter(gd, c, 2);
  EXPECT_EQ(bytesAt(gd, base, 15),
            (std::vector<uint8_t>{0x87, 0x05, 65, 0x77, 0x77, 0x77, 0x77, 0x39, 0x05, 0x39, 0x05,
                                  0xE7, 0x03, 0xE7, 0x03}));

  // Packed again behind a character whose table is only its 8 after-70
  // bytes, the table's bytes come back unchanged.
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
    // A character at level 70 stores no level entries, only its 8 after-70 bytes. Character 1
    // takes those 8 at the start of the table area, so character 2's table must begin at offset 8.
    gd.characterTable[n] = CharacterRecord{};
    gd.characterTable[n].level = 70;
  }
  gd.characterTable[2] = c;
  gd.actorTable[7].progressionSlot = 2;
  writeCharacterProgression(gd);
  EXPECT_EQ(bytesAt(gd, LEVEL_UP_TABLES_OFFSET + 8, tableBytes.size()), tableBytes);
  // The word is the new place less 5 * 65 = 325, since it names level 0's position. The 0xB000
  // that was put there at the start is replaced.
  EXPECT_EQ(readRomWord(gd, pointerOffset(7)),
            LEVEL_UP_TABLES_OFFSET + 8 - 325 - LEVEL_UP_POINTER_BASE);
}

// From level 70 on there are no level entries to read, yet the after-70 bytes are still found at 5
// times the actual level. For level 72 that is 360 bytes past the pointer, not 350.
TEST(PartyCharacters, LevelSeventyAndAboveReadOnlyTheAfterSeventyBytes) {
  for (uint8_t level : {70, 72, 255}) {
    SCOPED_TRACE(static_cast<int>(level));
    GameData gd = blankGameData();
    putBytes(gd, characterBase(1), {3, 0, level});
    writeRomWord(gd, pointerOffset(3), 0x9000);
    size_t after = LEVEL_UP_POINTER_BASE + 0x9000 + 5 * level;
    // These five bytes fill the place of the entry for level - 1, just before the after-70 bytes.
    // They would show up as non-empty entries if the reader took one entry too many.
    putBytes(gd, after - 5, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    putBytes(gd, after, {1, 2, 3, 4, 5, 6, 7, 0x80});
    CharacterRecord c;
    readCharacter(gd, c, 1);
    for (const LevelUpEntry& entry : c.levelUps) EXPECT_EQ(entry, LevelUpEntry{});
    // The values 1 to 7 fit in the three bonus bits and set no flag, so each entry shows its own
    // index. The eighth byte, 0x80, sets only the flag of stat 1.
    for (unsigned i = 1; i <= 7; ++i) EXPECT_EQ(c.afterSeventy[i].bonusAmount, i);
    EXPECT_EQ(c.afterSeventy[8].statFlags[1], 255);
  }
}

// A byte 0 that names no actor (0 or 21 to 31) finds no table: the pointer
// word it would index lies outside the 20 actors' words.
TEST(PartyCharacters, InitialActorOutsideTheActorsFindsNoTable) {
  for (uint8_t actor : {0, 21, 31}) {
    SCOPED_TRACE(static_cast<int>(actor));
    GameData gd;
    // The fill 0x5A decodes to non-empty entries, with both flags and a bonus, so a table read
    // from any stray place would be noticed. A zero-filled image would hide such a read. Level 1
    // asks for nearly the whole table, and 31 is the largest actor that the five bits can hold.
    gd.romImage.assign(ROM_IMAGE_SIZE, '\x5A');
    putBytes(gd, characterBase(1), {actor, 0, 1});
    CharacterRecord c;
    readCharacter(gd, c, 1);
    EXPECT_EQ(c.initialActor, actor);
    for (const LevelUpEntry& entry : c.levelUps) EXPECT_EQ(entry, LevelUpEntry{});
    for (const AfterSeventyEntry& entry : c.afterSeventy) EXPECT_EQ(entry, AfterSeventyEntry{});
  }
}

// --------------------------------------------------------------- commands

TEST(PartyCommands, CommandNineFromHandWrittenBytes) {
  GameData gd = blankGameData();
  // Names take 5 bytes each and are indexed by the command number itself, so command 9 starts at
  // 45. The two disable masks are interleaved, two bytes per command, which puts this command's
  // pair at 18 and 19.
  putBytes(gd, COMMAND_NAMES_OFFSET + 45, {0x42, 0x43, 0x44, 0x45, 0x46});
  writeRomByte(gd, COMMAND_KINDS_OFFSET + 9, 0xD5);
  writeRomByte(gd, COMMAND_DELAYS_OFFSET + 9, 44);
  writeRomByte(gd, COMMAND_MASKS_OFFSET + 18, 0x81);
  writeRomByte(gd, COMMAND_MASKS_OFFSET + 19, 0x42);
  writeRomByte(gd, COMMAND_WAIT_STANCES_OFFSET + 9, 6);
  writeRomByte(gd, 0x148C7, 0x33);
  // Each pair is a parameter slot and the image offset of its byte. The offsets are scattered and
  // follow no stride, so each one is listed.
  const std::pair<unsigned, size_t> slots[] = {
      {1, 0x1EB1D},  {2, 0x1EB2A},  {3, 0x1EB37},  {4, 0x1EB40},  {5, 0x1EB0D},  {33, 0x1EB01},
      {34, 0x1EB04}, {19, 0x1EB18}, {20, 0x1EB25}, {21, 0x1EB32}, {22, 0x1EB3B}, {23, 0x1EB08}};
  // The value 100 + slot is different for each slot and never 0; the largest is 134, which fits a
  // byte. Slot 20 is then overwritten with 255 so that a rule byte is also seen holding that
  // value.
  for (const auto& [slot, offset] : slots) writeRomByte(gd, offset, 100 + slot);
  writeRomByte(gd, 0x1EB25, 255);

  CommandRecord command;
  readCommand(gd, command, 9);
  EXPECT_EQ(command.name, "\x42\x43\x44\x45\x46");
  EXPECT_EQ(command.kindByte, 0xD5);
  EXPECT_EQ(command.target, 5);
  EXPECT_EQ(command.delay, 44);
  EXPECT_EQ(command.disablePersistent, 0x81);
  EXPECT_EQ(command.disableTemporary, 0x42);
  EXPECT_EQ(command.waitStance, 6);
  EXPECT_EQ(command.actStance, 0x33);
  EXPECT_EQ(command.secondActStance, NO_STANCE);
  EXPECT_EQ(command.thirdActStance, NO_STANCE);
  // All slots are checked, not only the listed ones: an unlisted slot must read as 0, and
  // commandKeepsSlot must deny it. Since no listed byte is 0, expected != 0 also tells whether the
  // slot is listed.
  for (unsigned slot = 0; slot < COMMAND_PARAMETER_SLOTS; ++slot) {
    uint8_t expected = 0;
    for (const auto& [listed, offset] : slots) {
      if (listed == slot) expected = slot == 20 ? 255 : 100 + slot;
    }
    EXPECT_EQ(command.parameters[slot], expected) << slot;
    EXPECT_EQ(commandKeepsSlot(9, slot), expected != 0) << slot;
  }

  // The target goes into bits 4 to 6 and the record keeps the byte written;
  // each rule byte selects its instruction.
  command.target = 2;
  // A rule byte of 255 puts three 0xEA bytes behind it, while 3 puts 0x8D, 0xCA, 0x34. Slot 20
  // goes from 255 to 3 and slot 21 from 121 to 255, so both directions are covered. Slot 19 keeps
  // 119 and still gets its three bytes, though the image held zeros there.
  command.parameters[20] = 3;
  command.parameters[21] = 255;
  writeCommand(gd, command, 9);
  // 0xD5 is 1 101 0101; replacing the middle three bits with 2 gives 1 010 0101, or 0xA5. The
  // other five bits have to survive.
  EXPECT_EQ(command.kindByte, 0xA5);
  EXPECT_EQ(readRomByte(gd, COMMAND_KINDS_OFFSET + 9), 0xA5);
  EXPECT_EQ(bytesAt(gd, 0x1EB25, 4), (std::vector<uint8_t>{3, 0x8D, 0xCA, 0x34}));
  EXPECT_EQ(bytesAt(gd, 0x1EB32, 4), (std::vector<uint8_t>{255, 0xEA, 0xEA, 0xEA}));
  EXPECT_EQ(bytesAt(gd, 0x1EB18, 4), (std::vector<uint8_t>{119, 0x8D, 0xCA, 0x34}));
}

TEST(PartyCommands, RunningSumsOfCommandEight) {
  GameData gd = blankGameData();
  // The image stores running totals modulo 256, and the record holds the single steps. The sixth
  // total is 210 and the seventh step 70, so 280 is stored as 24; the reader recovers 70 from 24 -
  // 210 in byte arithmetic. The next step, 80, gives 104.
  const std::vector<uint8_t> sums = {10, 30, 60, 100, 150, 210, 24, 104};
  for (unsigned i = 0; i < 8; ++i) writeRomByte(gd, 0x1EC22 + 8 * i, sums[i]);
  CommandRecord command;
  readCommand(gd, command, 8);
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(command.parameters[10 + i], 10 * (i + 1)) << i;
  // The totals are cleared first, so the values checked below must come from the writer and cannot
  // be left over from the setup.
  for (unsigned i = 0; i < 8; ++i) writeRomByte(gd, 0x1EC22 + 8 * i, 0);
  writeCommand(gd, command, 8);
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(readRomByte(gd, 0x1EC22 + 8 * i), sums[i]) << i;
}

TEST(PartyCommands, FlagSlotsAndActStances) {
  struct Case {
    unsigned command;
    std::vector<std::pair<size_t, uint8_t>> bytes;
    unsigned slot;
    uint8_t value;
    std::vector<uint8_t> written;  // the bytes back after writing the value
  };
  // Flag slots hold 0 or 255, and the writer stores one fixed form of each. For command 20 any
  // non-zero byte is on: 7 reads as 255 and goes back as 1. For command 26 the pair 1, 0 is off
  // and the others tried are on, so 1, 5 reads as 255 and goes back as 12, 8.
  const Case cases[] = {
      {20, {{0x38D5D, 0}}, 31, 0, {0}},
      {20, {{0x38D5D, 7}}, 31, 255, {1}},
      {26, {{0x1E616, 1}, {0x1E624, 0}}, 28, 0, {1, 0}},
      {26, {{0x1E616, 12}, {0x1E624, 8}}, 28, 255, {12, 8}},
      {26, {{0x1E616, 1}, {0x1E624, 5}}, 28, 255, {12, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "command " << c.command << " byte " << int(c.bytes[0].second));
    GameData gd = blankGameData();
    for (const auto& [offset, value] : c.bytes) writeRomByte(gd, offset, value);
    CommandRecord command;
    readCommand(gd, command, c.command);
    EXPECT_EQ(command.parameters[c.slot], c.value);
    writeCommand(gd, command, c.command);
    for (size_t i = 0; i < c.bytes.size(); ++i) {
      EXPECT_EQ(readRomByte(gd, c.bytes[i].first), c.written[i]);
    }
  }

  // Command 7 is the one that keeps three act stances, each at its own offset. Command 1 keeps
  // none and reports NO_STANCE, yet it does have parameters: the two properties are independent,
  // as the commandHasParameters checks show.
  GameData gd = blankGameData();
  putBytes(gd, 0x14828, {1});
  putBytes(gd, 0x14833, {2});
  putBytes(gd, 0x146CD, {3});
  CommandRecord seven, one;
  readCommand(gd, seven, 7);
  readCommand(gd, one, 1);
  EXPECT_EQ(seven.actStance, 1);
  EXPECT_EQ(seven.secondActStance, 2);
  EXPECT_EQ(seven.thirdActStance, 3);
  EXPECT_EQ(one.actStance, NO_STANCE);
  EXPECT_EQ(commandHasParameters(1), 255);
  EXPECT_EQ(commandHasParameters(2), 0);
  EXPECT_EQ(commandHasParameters(26), 255);
}

// Every command whose act stance shares a byte with others: an edit made in
// its record alone survives the save, and every sharer reads it back.
TEST(PartyCommands, SharedActStanceEditSurvivesTheSave) {
  GameData sample;
  buildSampleData(sample);
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) {
    // An offset of 0 means that the command has no act stance in the image, so there is nothing to
    // edit and the command is skipped.
    size_t offset = commandActStanceOffset(n);
    if (offset == 0) continue;
    SCOPED_TRACE(n);
    GameData gd = decodedFrom(sample.romImage);
    // Adding 1 gives a value that differs from the stored one in every case, since 255 wraps to 0.
    uint8_t edited = static_cast<uint8_t>(gd.commandTable[n].actStance + 1);
    gd.commandTable[n].actStance = edited;
    // The sharers still hold the old stance at this point. Writing each record's own value in turn
    // would let a later sharer put the old byte back, so the save has to find the edited record
    // and bring the others into line, both in the image and in memory.
    writeCommands(gd);
    EXPECT_EQ(readRomByte(gd, offset), edited);
    GameData reloaded = decodedFrom(gd.romImage);
    for (unsigned m = 1; m <= COMMAND_COUNT; ++m) {
      if (commandActStanceOffset(m) != offset) continue;
      EXPECT_EQ(gd.commandTable[m].actStance, edited) << m;
      EXPECT_EQ(reloaded.commandTable[m].actStance, edited) << m;
    }
  }
  GameData gd = decodedFrom(sample.romImage);
  // The setter, unlike a direct edit of a record, updates the sharers at once, with no save in
  // between. Commands 18, 19, 21 and 26 share one byte; command 20 keeps its stance elsewhere and
  // must not change.
  setCommandActStance(gd, 19, 77);
  for (unsigned m : {18u, 19u, 21u, 26u}) EXPECT_EQ(gd.commandTable[m].actStance, 77) << m;
  EXPECT_NE(gd.commandTable[20].actStance, 77);
}

// Every command's places in the game code, as the game keeps them: each
// byte put there decodes to its slot or act stance, and the command written
// into a blank image gives back those bytes, the copies, the instruction
// after each rule byte, and nothing else.
TEST(PartyCommands, EveryInCodeByteLiesAtItsPlace) {
  // One parameter byte in the image. With rule set, the three bytes behind it are chosen by its
  // value; copy is the offset of a second place that must hold the same byte, with 0 meaning there
  // is none.
  struct Slot {
    unsigned slot;
    size_t at;
    bool rule = false;
    size_t copy = 0;
  };
  // One command's expected places. The order within stances and slots matters, because the loop
  // below hands out test values in that order and later takes them back in the same order.
  struct Row {
    unsigned command;
    std::vector<size_t> stances;  // act stance, then the second and the third
    std::vector<Slot> slots;
  };
  // Command 8 has its slots 1 to 8 at a stride of 8 bytes, followed by one rule byte. Its running
  // totals are left out of the row: with a blank image they decode to 0 and are written back as 0.
  std::vector<Slot> eightSlots;
  for (unsigned i = 0; i < 8; ++i) eightSlots.push_back({1 + i, 0x1EC26 + 8 * size_t{i}});
  eightSlots.push_back({19, 0x1EC62, true});
  const Row rows[] = {
      {1,
       {},
       {{33, 0x1C864},
        {34, 0x1C873},
        {35, 0x1C882},
        {36, 0x1C891},
        {37, 0x1C8A6},
        {38, 0x1C8B9},
        {39, 0x1CA43},
        {40, 0x1CA46}}},
      {2, {0x149B3}, {}},
      {3, {0x148D4}, {}},
      {4, {0x148E1}, {}},
      {5, {0x1491A}, {}},
      {6, {0x14A5F}, {}},
      {7, {0x14828, 0x14833, 0x146CD}, {}},
      {8, {0x148E1}, eightSlots},
      {9,
       {0x148C7},
       {{1, 0x1EB1D},
        {2, 0x1EB2A},
        {3, 0x1EB37},
        {4, 0x1EB40},
        {5, 0x1EB0D},
        {33, 0x1EB01},
        {34, 0x1EB04},
        {19, 0x1EB18, true},
        {20, 0x1EB25, true},
        {21, 0x1EB32, true},
        {22, 0x1EB3B, true},
        {23, 0x1EB08, true}}},
      {10, {0x147CB}, {{33, 0x1AD57, false, 0x1A608}}},
      {11, {0x149B3}, {{24, 0x1E4E8}, {25, 0x1E532}, {26, 0x1E53D}, {19, 0x1E4F9, true}}},
      {12, {0x149F3}, {{10, 0x1EA56}, {1, 0x1EA64}, {19, 0x1EA5D, true}}},
      {13, {0x14A8A}, {}},
      {14, {}, {{19, 0x1EA1E, true}}},
      {15, {0x1451D}, {}},
      {16, {}, {{1, 0x1E897}, {19, 0x1E8A5, true}}},
      {17,
       {},
       {{1, 0x1E793},
        {2, 0x1E797},
        {3, 0x1E77C},
        {10, 0x1E783},
        {11, 0x1E78F},
        {33, 0x1E774},
        {34, 0x1E778},
        {19, 0x1E6DC, true},
        {20, 0x1E787, true}}},
      {18, {0x149AB}, {{33, 0x1ECD1, false, 0x1ECDC}, {34, 0x1ECD4}, {19, 0x1ECDF, true}}},
      {19, {0x149AB}, {{33, 0x1ECF3}, {34, 0x1ED0C, false, 0x1ED17}, {19, 0x1ED22, true}}},
      {20, {0x149F3}, {{29, 0x18F62}, {30, 0x18F66}}},
      {21, {0x149AB}, {}},
      {22, {}, {}},
      {23, {0x1434C}, {}},
      {24,
       {0x149F3},
       {{33, 0x1E3F1},
        {34, 0x1E3F3},
        {35, 0x1E3F7},
        {36, 0x1E457},
        {19, 0x1E433, true},
        {20, 0x1E43A, true},
        {21, 0x1E4CA, true}}},
      {25, {0x148E1}, {}},
      {26, {0x149AB}, {{27, 0x1E5FE}, {19, 0x1E633, true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.command);
    GameData from = blankGameData();
    // Values count up from 0x20, so each place of a command holds a different byte and two swapped
    // offsets are noticed. They stay well below 255, so each rule byte here calls for the 0x8D,
    // 0xCA, 0x34 form.
    uint8_t value = 0x20;
    for (size_t at : row.stances) writeRomByte(from, at, value++);
    for (const Slot& s : row.slots) writeRomByte(from, s.at, value++);
    if (row.command == 20) writeRomByte(from, 0x38D5D, 1);  // slot 31 on

    CommandRecord command;
    readCommand(from, command, row.command);
    value = 0x20;
    const uint8_t stances[3] = {command.actStance, command.secondActStance, command.thirdActStance};
    for (size_t k = 0; k < 3; ++k) {
      // The counter moves on only for a stance the row lists, which keeps it in step with the
      // writes above. The positions after the last listed stance must read as NO_STANCE.
      EXPECT_EQ(stances[k], k < row.stances.size() ? value++ : NO_STANCE) << k;
    }
    CommandParameters expected{};
    for (const Slot& s : row.slots) expected[s.slot] = value++;
    if (row.command == 20) expected[31] = 255;
    if (row.command == 26) expected[28] = 255;  // 0 and 0 are not the off pair 1, 0
    EXPECT_EQ(command.parameters, expected);

    GameData to = blankGameData();
    writeCommand(to, command, row.command);
    // The expected image begins as the source image and gains only what the writer derives: the
    // second copies and the three bytes behind each rule byte. Comparing whole images then catches
    // a byte written anywhere else.
    std::string image = from.romImage;
    for (const Slot& s : row.slots) {
      if (s.copy != 0) image[s.copy] = image[s.at];
      if (s.rule) image.replace(s.at + 1, 3, "\x8D\xCA\x34");
    }
    // The blank pair 0, 0 was read as on, and on is stored as 12, 8. These two bytes therefore
    // differ from the source image even though the setting is the same.
    if (row.command == 26) image.replace(0x1E616, 1, "\x0C").replace(0x1E624, 1, "\x08");
    EXPECT_TRUE(to.romImage == image)
        << "first difference at " << firstDifference(to.romImage, image);
  }
}

// The fixed places of the party tables, in the last record of each table
// where its number moves the place: one byte put there alone decodes to the
// field, and writing the tables into a blank image gives it back (with the
// second copies the writers keep).
TEST(PartyLayout, EveryFieldLiesAtItsPlace) {
  using Decode = std::function<int(const GameData&, GameData&)>;
  // Record n read from one image and written into the other.
  auto record = []<typename Record>(Record, auto read, auto write, unsigned n, auto get) -> Decode {
    // The record passes from one image to the other through a single local r, so a byte reaches
    // the target only if the reader decoded it and the writer encoded it. The Record argument of
    // the outer lambda serves only to fix the type; its value is not used.
    return [=](const GameData& from, GameData& to) {
      Record r;
      read(from, r, n);
      write(to, r, n);
      return static_cast<int>(get(r));
    };
  };
  // The job number is a parameter because the last valid record differs by table: names and menu
  // sets end at job 14, while the combat sets go on to job 16.
  auto job = [=](unsigned n, auto get) { return record(JobRecord{}, readJob, writeJob, n, get); };
  auto character = [=](auto get) {
    return record(CharacterRecord{}, readCharacter, writeCharacter, 13, get);
  };
  auto command = [=](auto get) {  // command 22 keeps nothing in the code
    return record(CommandRecord{}, readCommand, writeCommand, 22, get);
  };
  auto actor = [=](auto get) { return record(ActorRecord{}, readActor, writeActor, 20, get); };
  // The names, kind names and job-change bytes, read and written whole.
  auto tables = [](auto get) -> Decode {
    // These readers and writers work on a whole GameData. The copy is decoded from its own image
    // and then given the target image, so what the writers put there can come only from the
    // decoded tables.
    return [=](const GameData& from, GameData& to) {
      GameData gd = from;
      readCharacterNames(gd);
      readSpellKindNames(gd);
      readJobChangeBytes(gd);
      gd.romImage = to.romImage;
      writeCharacterNames(gd);
      writeSpellKindNames(gd);
      writeJobChangeBytes(gd);
      to.romImage = gd.romImage;
      return static_cast<int>(get(gd));
    };
  };
  // The checked at() throws when the text is too short, so a name that lost its trailing bytes
  // fails the test instead of being read past its end.
  auto at = [](const std::string& text, size_t k) { return static_cast<uint8_t>(text.at(k)); };
  // One byte under test: byte goes to place, and expected is what the field then decodes to. The
  // two differ when the byte is only part of a value or shares its place with other bits.
  struct Case {
    const char* field;
    size_t place;
    uint8_t byte;
    int expected;
    Decode decodeEncode;
    std::vector<size_t> copies = {};  // further places the writer puts the byte
  };
  // The offsets are written out as numbers instead of using the header's constants, so a wrong
  // constant cannot cancel itself out by appearing on both sides. Character 13's record starts at
  // 0x7AC80.
  const size_t c13 = 0x7AAE0 + 32 * 13;
  // Single bytes of wider values show the byte order: 0x12 in the high byte of HP gives 0x1200,
  // and 0x56 in the third byte of experience gives 0x560000. Packed fields show their bits: 0x60
  // gives target 6, and 0x80 in the load byte turns loadEnabled off while the index stays 0.
  const Case cases[] = {
      {"job 14 name", 0x7A95D + 7 * 14 + 6, 0x51, 0x51,
       job(14, [&](const JobRecord& j) { return at(j.name, 6); })},
      {"job 16 black combat set", 0x9FFDA + 3 * 16 + 1, 7, 7,
       job(16, [](const JobRecord& j) { return j.blackCombatSet; })},
      {"job 14 call menu set", 0xA819F + 3 * 14 + 2, 9, 9,
       job(14, [](const JobRecord& j) { return j.callMenuSet; })},
      {"initial actor", c13, 0x13, 0x13,
       character([](const CharacterRecord& c) { return c.initialActor; })},
      {"left-handed", c13, 0x40, 255,
       character([](const CharacterRecord& c) { return c.leftHanded; })},
      {"right-handed", c13, 0x80, 255,
       character([](const CharacterRecord& c) { return c.rightHanded; })},
      {"job", c13 + 1, 0x0B, 11, character([](const CharacterRecord& c) { return c.job; })},
      {"level", c13 + 2, 0x63, 0x63, character([](const CharacterRecord& c) { return c.level; })},
      {"hp",
       c13 + 10,
       0x12,
       0x1200,
       character([](const CharacterRecord& c) { return c.hp; }),
       {c13 + 8}},
      {"mp",
       c13 + 13,
       0x34,
       0x34,
       character([](const CharacterRecord& c) { return c.mp; }),
       {c13 + 11}},
      {"WIL", c13 + 19, 0x45, 0x45, character([](const CharacterRecord& c) { return c.stats[5]; })},
      {"experience", c13 + 25, 0x56, 0x560000,
       character([](const CharacterRecord& c) { return c.experience; })},
      {"experience to next", c13 + 29, 0x67, 0x67,
       character([](const CharacterRecord& c) { return c.experienceToNext; })},
      {"command name", 0x7A9C1 + 5 * 22 + 4, 0x52, 0x52,
       command([&](const CommandRecord& c) { return at(c.name, 4); })},
      {"command target", 0x9FFC2 + 22, 0x60, 6,
       command([](const CommandRecord& c) { return c.target; })},
      {"command delay", 0xA0088 + 22, 0x71, 0x71,
       command([](const CommandRecord& c) { return c.delay; })},
      {"persistent mask", 0x9FF17 + 2 * 22, 0x82, 0x82,
       command([](const CommandRecord& c) { return c.disablePersistent; })},
      {"temporary mask", 0x9FF18 + 2 * 22, 0x93, 0x93,
       command([](const CommandRecord& c) { return c.disableTemporary; })},
      {"wait stance", 0xB7E5F + 22, 0x0A, 0x0A,
       command([](const CommandRecord& c) { return c.waitStance; })},
      {"name index",
       0x8656 + 20,
       0x0D,
       0x0D,
       actor([](const ActorRecord& a) { return a.nameIndex; }),
       {0xB7D3E + 20}},
      {"load index", 0x6899 + 20, 0x04, 4, actor([](const ActorRecord& a) { return a.loadIndex; })},
      {"load disabled", 0x6899 + 20, 0x80, 0,
       actor([](const ActorRecord& a) { return a.loadEnabled; })},
      {"save slot", 0x691C + 20, 0x03, 3, actor([](const ActorRecord& a) { return a.saveSlot; })},
      {"command 5", 0x9FF4F + 5 * 20 + 5, 0x19, 0x19,
       actor([](const ActorRecord& a) { return a.commands[5]; })},
      {"head", 0x7ACF8 + 7 * 20 + 1, 0x78, 0x78,
       actor([](const ActorRecord& a) { return a.headItem; })},
      {"body", 0x7ACF8 + 7 * 20 + 2, 0x8C, 0x8C,
       actor([](const ActorRecord& a) { return a.bodyItem; })},
      {"arms", 0x7ACF8 + 7 * 20 + 3, 0xA0, 0xA0,
       actor([](const ActorRecord& a) { return a.armsItem; })},
      {"first hand", 0x7ACF8 + 7 * 20 + 4, 0x0C, 0x0C,
       actor([](const ActorRecord& a) { return a.firstHandItem; })},
      {"first hand quantity", 0x7ACF8 + 7 * 20 + 5, 0x02, 2,
       actor([](const ActorRecord& a) { return a.firstHandQuantity; })},
      {"second hand", 0x7ACF8 + 7 * 20 + 6, 0x62, 0x62,
       actor([](const ActorRecord& a) { return a.secondHandItem; })},
      {"second hand quantity", 0x7ACF8 + 7 * 20 + 7, 0x14, 0x14,
       actor([](const ActorRecord& a) { return a.secondHandQuantity; })},
      {"character name 14", 0x7A90A + 6 * 14 + 5, 0x53, 0x53,
       tables([&](const GameData& gd) { return at(listGet(gd.characterNames, 14), 5); })},
      {"white kind name", 0xB3F2, 0x54, 0x54,
       tables([&](const GameData& gd) { return at(gd.whiteKindName, 4); })},
      {"black kind name", 0xB3F6, 0x55, 0x55,
       tables([&](const GameData& gd) { return at(gd.blackKindName, 0); })},
      {"call kind name", 0xB401, 0x56, 0x56,
       tables([&](const GameData& gd) { return at(gd.callKindName, 3); })},
      {"special set name", 0xB409, 0x57, 0x57,
       tables([&](const GameData& gd) { return at(gd.specialSetName, 4); })},
      {"special set actor", 0xB1B3, 0x0E, 0x0E,
       tables([](const GameData& gd) { return gd.specialSetActor; })},
      {"job change actor", 0x67B8, 0x0F, 0x0F,
       tables([](const GameData& gd) { return gd.jobChangeActor; })},
      {"job change job", 0x67BC, 0x05, 5,
       tables([](const GameData& gd) { return gd.jobChangeJob; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    GameData from = blankGameData();
    writeRomByte(from, c.place, c.byte);
    GameData to = blankGameData();
    EXPECT_EQ(c.decodeEncode(from, to), c.expected);
    // The copies are added to the source image only after decoding. A reader that took its value
    // from a copy would have found 0 there and missed the expected value.
    for (size_t copy : c.copies) writeRomByte(from, copy, c.byte);
    EXPECT_TRUE(to.romImage == from.romImage)
        << "first difference at " << firstDifference(to.romImage, from.romImage);
  }

  // Actor 20's pointer word, and the first packed table right behind the
  // pointers.
  GameData gd = blankGameData();
  // Actor 20 has the last of the 20 pointer words, 38 bytes in. Character 1 is given that actor
  // and level 69, so its table is a single level entry plus the 8 after-70 bytes.
  writeRomWord(gd, 0x7B700 + 2 * 19, 0x1000);
  putBytes(gd, 0x7AAE0 + 32, {20, 0, 69});
  writeRomByte(gd, 0x701FB + 0x1000 + 5 * 69 + 1, 0x2A);  // level 69's max HP gain
  readCharacters(gd);
  EXPECT_EQ(gd.characterTable[1].levelUps[69].maxHpGain, 0x2A);
  readActorProgressionPointers(gd);
  // The save fits: character 1 needs 13 bytes, and the twelve others, at level 0 in the blank
  // image, need 5 * 70 + 8 = 358 each, 4,309 bytes in all. Character 1's table comes first, so its
  // HP gain is the second byte of the area.
  writeCharacterProgression(gd);
  EXPECT_EQ(readRomByte(gd, 0x7B728 + 1), 0x2A);
  EXPECT_EQ(readRomWord(gd, 0x7B700 + 2 * 19), 0x7B728u - 5 * 69 - 0x701FB);
}

// ----------------------------------------------------------------- actors

TEST(PartyActors, ActorsFromHandWrittenBytes) {
  GameData gd = blankGameData();
  writeRomByte(gd, ACTOR_NAME_INDEX_OFFSET + 4, 9);
  // Bit 7 turns loading or saving off. Actor 4 has it set in both bytes, but they are treated
  // differently: the load index 5 under 0x85 is kept, while the save slot 3 under 0x83 reads as 0.
  writeRomByte(gd, ACTOR_LOAD_OFFSET + 4, 0x85);
  writeRomByte(gd, ACTOR_SAVE_OFFSET + 4, 0x83);
  // Commands take 5 bytes per actor and start at offset 1 of the stride, filling commands[1] to
  // commands[5]; commands[0] stays 0. Equipment works the same way with 7 bytes, so actor 4's
  // starts at 28 + 1.
  putBytes(gd, ACTOR_COMMANDS_OFFSET + 20 + 1, {0, 5, 25, 255, 7});
  putBytes(gd, ACTOR_EQUIPMENT_OFFSET + 28 + 1, {120, 140, 160, 12, 1, 90, 20});
  // Actor 5 is the enabled counterpart: with bit 7 clear, both flags read as 255 and the low bits
  // are taken as the index and the slot.
  writeRomByte(gd, ACTOR_LOAD_OFFSET + 5, 0x02);
  writeRomByte(gd, ACTOR_SAVE_OFFSET + 5, 0x03);

  ActorRecord four, five;
  readActor(gd, four, 4);
  readActor(gd, five, 5);
  EXPECT_EQ(four.nameIndex, 9);
  EXPECT_EQ(four.loadEnabled, 0);
  EXPECT_EQ(four.loadIndex, 5);
  EXPECT_EQ(four.saveEnabled, 0);
  EXPECT_EQ(four.saveSlot, 0);
  EXPECT_EQ(four.commands, (std::array<uint8_t, 6>{0, 0, 5, 25, 255, 7}));
  EXPECT_EQ(four.headItem, 120);
  EXPECT_EQ(four.bodyItem, 140);
  EXPECT_EQ(four.armsItem, 160);
  EXPECT_EQ(four.firstHandItem, 12);
  EXPECT_EQ(four.firstHandQuantity, 1);
  EXPECT_EQ(four.secondHandItem, 90);
  EXPECT_EQ(four.secondHandQuantity, 20);
  EXPECT_EQ(five.loadEnabled, 255);
  EXPECT_EQ(five.loadIndex, 2);
  EXPECT_EQ(five.saveEnabled, 255);
  EXPECT_EQ(five.saveSlot, 3);

  writeActor(gd, four, 4);
  writeActor(gd, five, 5);
  EXPECT_EQ(readRomByte(gd, ACTOR_NAME_INDEX_COPY_OFFSET + 4), 9);
  // The load byte comes back whole, with its index, while the save byte goes back as plain 0x80:
  // the slot number of an actor that is not saved is dropped.
  EXPECT_EQ(readRomByte(gd, ACTOR_LOAD_OFFSET + 4), 0x85);
  EXPECT_EQ(readRomByte(gd, ACTOR_SAVE_OFFSET + 4), 0x80);
  EXPECT_EQ(readRomByte(gd, ACTOR_LOAD_OFFSET + 5), 0x02);
  EXPECT_EQ(readRomByte(gd, ACTOR_SAVE_OFFSET + 5), 0x03);
}

// ------------------------------------------------------------------- jobs

TEST(PartyJobs, ExtraJobsHaveOnlyCombatLinks) {
  GameData gd = blankGameData();
  // Each printable ASCII code maps to itself, so game text made through this map compares equal to
  // an ordinary literal such as "Extra 1".
  for (int c = 32; c < 127; ++c) gd.charMap[c] = static_cast<uint8_t>(c);
  // Links take 3 bytes per job, so job 15's start at 45. The 9s are laid where job 15's menu links
  // would be if it had any; whiteMenuSet must nevertheless read as 0.
  putBytes(gd, JOB_COMBAT_SETS_OFFSET + 45, {1, 2, 255});
  putBytes(gd, JOB_MENU_SETS_OFFSET + 45, {9, 9, 9});
  putBytes(gd, JOB_NAMES_OFFSET + 7, {0x42, 0x43, 0, 0, 0, 0, 0x44});
  JobRecord one, fifteen, sixteen;
  readJob(gd, one, 1);
  readJob(gd, fifteen, 15);
  readJob(gd, sixteen, 16);
  // The explicit length keeps the zeros inside the name: all 7 bytes belong to it, including those
  // after the first zero.
  EXPECT_EQ(one.name, std::string("\x42\x43\0\0\0\0\x44", 7));
  EXPECT_EQ(fifteen.name, "Extra 1");
  EXPECT_EQ(sixteen.name, "Extra 2");
  EXPECT_EQ(fifteen.whiteCombatSet, 1);
  EXPECT_EQ(fifteen.blackCombatSet, 2);
  EXPECT_EQ(fifteen.callCombatSet, 255);
  EXPECT_EQ(fifteen.whiteMenuSet, 0);

  // Job 15's name would lie over command 1's; a longer name is cut.
  std::string image = gd.romImage;
  // Neither edit may reach the image, for jobs 15 and 16 have no place for a name or for menu
  // links. The combat links are written, but with the values that were just read, so the image
  // stays equal.
  fifteen.name = "Renamed";
  fifteen.whiteMenuSet = 4;
  writeJob(gd, fifteen, 15);
  EXPECT_EQ(gd.romImage, image);
  one.name = "Longer name";
  writeJob(gd, one, 1);
  // Eight bytes are compared to show that the cut falls after 7: the eighth is the first byte of
  // job 2's name and must still be 0. The shorter name written next is padded with zeros, so
  // nothing of "Longer " is left behind it.
  EXPECT_EQ(readRomBytes(gd, JOB_NAMES_OFFSET + 7, 8), std::string("Longer \0", 8));
  one.name = "AB";
  writeJob(gd, one, 1);
  EXPECT_EQ(readRomBytes(gd, JOB_NAMES_OFFSET + 7, 7), std::string("AB\0\0\0\0\0", 7));
}

// The conversions turn stored values into record numbers that count from 1, with 0 for no record.
// Actor values already count from 1, so 20 stays 20; command, spell set and job values count from
// 0, so command value 25 becomes 26. The first value past each table gives 0, as do the NO_
// markers.
TEST(PartyRecordNumbers, ValuesOutsideTheirTablesNameNoRecord) {
  EXPECT_EQ(actorNumberOf(0), 0u);
  EXPECT_EQ(actorNumberOf(1), 1u);
  EXPECT_EQ(actorNumberOf(20), 20u);
  EXPECT_EQ(actorNumberOf(21), 0u);
  EXPECT_EQ(commandNumberOfSlot(0), 1u);
  EXPECT_EQ(commandNumberOfSlot(25), 26u);
  EXPECT_EQ(commandNumberOfSlot(26), 0u);
  EXPECT_EQ(commandNumberOfSlot(NO_COMMAND), 0u);
  EXPECT_EQ(spellSetNumberOfLink(12), 13u);
  EXPECT_EQ(spellSetNumberOfLink(13), 0u);
  EXPECT_EQ(spellSetNumberOfLink(NO_SPELL_SET), 0u);
  EXPECT_EQ(jobNumberOfIndex(15), 16u);
  EXPECT_EQ(jobNumberOfIndex(16), 0u);
  // The last record of each table is given a name, so the checks show that the name lookups reach
  // it and stop right after it. Number 0, which the conversions above return for a bad value, is
  // accepted too.
  GameData gd;
  gd.jobTable[16].name = "x";
  gd.commandTable[26].name = "y";
  EXPECT_EQ(jobName(gd, 16), "x");
  EXPECT_EQ(jobName(gd, 17), "");
  EXPECT_EQ(jobName(gd, 0), "");
  EXPECT_EQ(commandName(gd, 26), "y");
  EXPECT_EQ(commandName(gd, 27), "");
}

// ------------------------------------------------------------ progression

TEST(PartyProgression, StartingLevelChangeMovesTheLaterTablesAndPointers) {
  GameData sample;
  buildSampleData(sample);
  GameData gd = decodedFrom(sample.romImage);
  const unsigned changed = 5;
  // The arithmetic below relies on this level: going from 20 to 22 drops two 5-byte entries.
  ASSERT_EQ(gd.characterTable[changed].level, 20);
  std::vector<unsigned> pointers(CHARACTER_COUNT + 1);
  std::vector<std::vector<uint8_t>> tables(CHARACTER_COUNT + 1);
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    unsigned actor = gd.characterTable[c].initialActor;
    pointers[c] = readRomWord(gd, pointerOffset(actor));
    size_t start = tableEntryOffset(gd, actor, std::min<unsigned>(gd.characterTable[c].level, 70));
    // Level 20 gives 5 * 50 + 8 = 258 bytes. Levels above 70 are held at 70; otherwise the
    // unsigned subtraction would wrap, and such a table is just its 8 after-70 bytes.
    size_t size = 5 * (70 - std::min<unsigned>(gd.characterTable[c].level, 70)) + 8;
    tables[c] = bytesAt(gd, start, size);
  }

  gd.characterTable[changed].level = 22;  // two entries, 10 bytes, fewer
  writeCharacterProgression(gd);
  ASSERT_EQ(gd.saveFailed, 0);
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    SCOPED_TRACE(c);
    unsigned actor = gd.characterTable[c].initialActor;
    // Tables are packed in character order, so those after the changed one start 10 bytes earlier.
    // The changed table itself begins where it did, but its word drops by 10 too: it is the start
    // less 5 * 22 instead of 5 * 20.
    unsigned expected = c < changed ? pointers[c] : pointers[c] - 10;
    EXPECT_EQ(readRomWord(gd, pointerOffset(actor)), expected);
    // The character's table lies at its new place; the changed one lost
    // its first two entries.
    std::vector<uint8_t> table = tables[c];
    if (c == changed) table.erase(table.begin(), table.begin() + 10);
    size_t start = tableEntryOffset(gd, actor, std::min<unsigned>(gd.characterTable[c].level, 70));
    EXPECT_EQ(bytesAt(gd, start, table.size()), table);
  }
  // Actors sharing a character's table follow it; the two pointers no
  // character uses stay.
  EXPECT_EQ(readRomWord(gd, pointerOffset(9)), readRomWord(gd, pointerOffset(8)));
  EXPECT_EQ(readRomWord(gd, pointerOffset(13)), readRomWord(gd, pointerOffset(12)));
  EXPECT_EQ(readRomWord(gd, pointerOffset(11)), 0x0ABCu);
  EXPECT_EQ(readRomWord(gd, pointerOffset(18)), 0x1234u);

  // The entries below the new starting level are no longer stored.
  writeCharacters(gd);
  GameData reloaded = decodedFrom(gd.romImage);
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    CharacterRecord expected = gd.characterTable[c];
    if (c == changed) expected.levelUps[20] = expected.levelUps[21] = LevelUpEntry{};
    EXPECT_EQ(reloaded.characterTable[c], expected) << c;
  }
}

// Slots follow the characters' initial actors, whatever order the actors'
// words show the pointers in; pointers no character uses come after them.
TEST(PartyProgression, PointersGoToTheCharactersThatUseThem) {
  GameData gd;
  buildSampleData(gd);
  // Characters 1 and 2 swap their initial actors: actor 1's word now shows
  // character 2's table first.
  gd.characterTable[1].initialActor = 2;
  gd.characterTable[2].initialActor = 1;
  gd.actorTable[1].progressionSlot = 2;
  gd.actorTable[2].progressionSlot = 1;
  writeCharacters(gd);
  writeCharacterProgression(gd);
  GameData reloaded = decodedFrom(gd.romImage);
  EXPECT_EQ(reloaded.actorTable[1].progressionSlot, 2);
  EXPECT_EQ(reloaded.actorTable[2].progressionSlot, 1);
  EXPECT_EQ(reloaded.actorTable[20].progressionSlot, 1);  // shares character 1's table
  // Slots past the 13 characters are given to the remaining distinct pointers in actor order:
  // actor 11's pointer is the first, slot 14. Actor 16 holds the same word and so shares the slot,
  // and actor 18's pointer comes next.
  EXPECT_EQ(reloaded.actorTable[11].progressionSlot, 14);
  EXPECT_EQ(reloaded.actorTable[16].progressionSlot, 14);
  EXPECT_EQ(reloaded.actorTable[18].progressionSlot, 15);
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) {
    EXPECT_EQ(reloaded.characterTable[c], gd.characterTable[c]) << c;
  }
  // A second save straight after the reload must change nothing, which shows that the slots read
  // back describe the packed tables exactly.
  std::string image = reloaded.romImage;
  writeCharacterProgression(reloaded);
  EXPECT_EQ(reloaded.romImage, image);
}

// Choosing another initial actor for a character moves its table to that
// actor's pointer, so the table is found again after a reload.
TEST(PartyProgression, NewInitialActorTakesTheCharactersTable) {
  GameData gd;
  buildSampleData(gd);
  GameData edited = decodedFrom(gd.romImage);
  ASSERT_EQ(edited.actorTable[4].progressionSlot, 2);
  edited.characterTable[3].initialActor = 4;
  writeCharacters(edited);
  writeCharacterProgression(edited);
  // The slot still said 2 before the save; it is the progression writer that corrects it from the
  // character's new initial actor. Without that, actor 4's word would go on leading to character
  // 2's table.
  EXPECT_EQ(edited.actorTable[4].progressionSlot, 3);
  GameData reloaded = decodedFrom(edited.romImage);
  EXPECT_EQ(reloaded.characterTable[3], edited.characterTable[3]);
  EXPECT_EQ(reloaded.characterTable[3].levelUps, gd.characterTable[3].levelUps);
  EXPECT_EQ(reloaded.actorTable[4].progressionSlot, 3);
  EXPECT_EQ(reloaded.actorTable[3].progressionSlot, 3);  // still character 3's table
}

// Characters that name one initial actor share the one table its pointer
// leads to. The one with the lowest starting level (the first of them on a
// tie) claims it; the others read it from their own level on and take its
// after-70 bytes, whatever their levels, so no read leaves the claimer's
// table and one save gives the fixed point.
TEST(PartyProgression, CharactersSharingAnInitialActorSaveToAFixedPoint) {
  struct Sharer {
    unsigned character;
    uint8_t level;
  };
  struct Case {
    const char* what;
    uint8_t actor;                // a sample character's initial actor
    std::vector<Sharer> sharers;  // characters given that actor and level
    unsigned claimer;
  };
  // The sample's characters 1, 2, 3, 12 and 13 start at levels 1, 5, 10, 70
  // and 99 with actors 1, 2, 3, 17 and 19.
  const Case cases[] = {
      {"the first above 69, the second lowest", 2, {{1, 184}}, 2},
      {"the first lowest", 2, {{1, 1}}, 1},
      {"equal levels", 2, {{1, 5}}, 1},
      {"both above 69, the first lowest", 17, {{13, 99}}, 12},
      {"both above 69, the second lowest", 19, {{12, 200}}, 13},
      {"below the first's level, the lowest in the middle", 3, {{1, 30}, {2, 5}}, 2},
  };
  GameData sample;
  buildSampleData(sample);
  // These tests go through decodeTables and encodeTables, the load and save of all the tables, and
  // not only the party ones. That shows the fixed point for the whole image.
  auto loaded = [](const std::string& image) {
    auto gd = std::make_unique<GameData>();
    gd->romImage = image;
    decodeTables(*gd);
    return gd;
  };
  auto saved = [&loaded](const std::string& image) {
    std::unique_ptr<GameData> gd = loaded(image);
    encodeTables(*gd);
    EXPECT_EQ(gd->saveFailed, 0);
    return gd->romImage;
  };
  // Every sharer holds the claimer's entries from its own level on, and
  // nothing below them.
  auto expectShared = [](const GameData& gd, const Case& c) {
    const CharacterRecord& claimer = gd.characterTable[c.claimer];
    EXPECT_EQ(gd.actorTable[c.actor].progressionSlot, c.claimer);
    for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
      const CharacterRecord& sharer = gd.characterTable[n];
      if (n == c.claimer || sharer.initialActor != c.actor) continue;
      SCOPED_TRACE(n);
      // In the case with levels 30, 5 and 10 on actor 3, character 2 claims the table. Character 1
      // must then hold its entries from level 30 on and character 3 from level 10 on. A claimer
      // with a higher level than a sharer would leave that sharer reading entries that are not
      // stored.
      ASSERT_GE(sharer.level, claimer.level);
      for (unsigned level = 0; level < LEVEL_UP_LEVELS; ++level) {
        EXPECT_EQ(sharer.levelUps[level],
                  level < sharer.level ? LevelUpEntry{} : claimer.levelUps[level])
            << level;
      }
      EXPECT_EQ(sharer.afterSeventy, claimer.afterSeventy);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string image = sample.romImage;
    for (const Sharer& s : c.sharers) {
      const size_t base = characterBase(s.character);
      // Only the low five bits name the actor, so the upper three, with the handedness flags, are
      // kept. The level goes into byte 2. The edit is made in the image, so the load itself meets
      // the shared actor.
      image[base] = static_cast<char>((image[base] & ~31) | c.actor);
      image[base + 2] = static_cast<char>(s.level);
    }
    std::unique_ptr<GameData> first = loaded(image);
    expectShared(*first, c);

    const std::string once = saved(image);
    const std::string twice = saved(once);
    EXPECT_TRUE(once == twice) << "the second save changes " << firstDifference(once, twice);
    // The claimer keeps the table it had, and the sharers read it again.
    std::unique_ptr<GameData> reloaded = loaded(once);
    expectShared(*reloaded, c);
    // The records are compared across the save for all characters, since packing the sharers'
    // tables could also have damaged those of characters that share nothing.
    for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
      EXPECT_EQ(reloaded->characterTable[n], first->characterTable[n]) << n;
    }
  }
}

TEST(PartyProgression, ManyDistinctPointersAndSlotsWithoutATable) {
  GameData gd = blankGameData();
  for (unsigned a = 1; a <= ACTOR_COUNT; ++a) writeRomWord(gd, pointerOffset(a), 0x100 * a);
  // With this, 19 distinct words remain for the 20 actors. One belongs to character 1, which
  // leaves 18 for the slots after the characters' own.
  writeRomWord(gd, pointerOffset(20), 0x100 * 3);  // actor 20 shares actor 3's pointer
  // At level 70 each character needs just 8 bytes, so the capacity check cannot get in the way of
  // the pointer checks.
  for (unsigned c = 1; c <= CHARACTER_COUNT; ++c) gd.characterTable[c].level = 70;
  gd.characterTable[1].initialActor = 5;
  readActorProgressionPointers(gd);
  // Character 1 has actor 5's pointer; the 18 others get slots 14 to 31 in
  // actor order.
  EXPECT_EQ(gd.actorTable[5].progressionSlot, 1);
  EXPECT_EQ(gd.actorTable[1].progressionSlot, 14);
  EXPECT_EQ(gd.actorTable[4].progressionSlot, 17);
  EXPECT_EQ(gd.actorTable[6].progressionSlot, 18);
  EXPECT_EQ(gd.actorTable[19].progressionSlot, 31);
  EXPECT_EQ(gd.actorTable[20].progressionSlot, gd.actorTable[3].progressionSlot);

  // Slots 0 and 99 lead to no table and no pointer, so the writer must leave those actors' words
  // alone: 0x200 and 0x600 remain. Slot 14 does stand for a pointer, so actor 7's word changes
  // from 0x700 to actor 1's 0x100.
  gd.actorTable[2].progressionSlot = 0;   // a slot of no table and no pointer
  gd.actorTable[6].progressionSlot = 99;  // likewise
  gd.actorTable[7].progressionSlot = 14;  // actor 1's pointer
  writeCharacterProgression(gd);
  ASSERT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, pointerOffset(5)),
            LEVEL_UP_TABLES_OFFSET - 350 - LEVEL_UP_POINTER_BASE);
  EXPECT_EQ(readRomWord(gd, pointerOffset(1)), 0x100u);
  EXPECT_EQ(readRomWord(gd, pointerOffset(2)), 0x200u);
  EXPECT_EQ(readRomWord(gd, pointerOffset(6)), 0x600u);
  EXPECT_EQ(readRomWord(gd, pointerOffset(7)), 0x100u);
  EXPECT_EQ(readRomWord(gd, pointerOffset(20)), 0x300u);
}

// ----------------------------------------------------------- the capacity

TEST(PartyProgression, LevelUpTablesMustEndBeforeTheLearnedSpells) {
  struct Case {
    unsigned atLevelTwo;  // the others start at level 1
    size_t size;
    bool fits;
  };
  // Each table takes 5 bytes per level below 70 and 8 more, so 13 tables
  // come to 104 + 5k bytes: 4,564 is the most that fits the 4,568 bytes
  // from 0x7B728 to 0x7C8FF, and 4,569 ends one byte past them.
  const Case cases[] = {{5, 4564, true}, {4, 4569, false}, {0, 4589, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    GameData sample;
    buildSampleData(sample);
    GameData gd = decodedFrom(sample.romImage);
    useDistinctFont(gd);
    for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
      CharacterRecord& character = gd.characterTable[n];
      character.level = n <= c.atLevelTwo ? 2 : 1;
      // Entries below the starting level are not stored and read back as empty. They are cleared
      // here so that the reloaded records can be equal to these.
      for (unsigned level = 0; level < character.level; ++level) character.levelUps[level] = {};
    }
    ASSERT_EQ(levelUpDataSize(gd), c.size);
    std::string before = gd.romImage;
    // The writer either stores all the tables and pointers or none. On overflow it sets saveFailed
    // to 255, adds one message and leaves the image as it was; when the data fits, the bytes
    // behind the last table stay untouched.
    writeCharacterProgression(gd);
    if (c.fits) {
      EXPECT_EQ(gd.saveFailed, 0);
      EXPECT_TRUE(gd.saveErrors.empty());
      EXPECT_EQ(gd.romImage.substr(LEVEL_UP_TABLES_OFFSET + c.size),
                before.substr(LEVEL_UP_TABLES_OFFSET + c.size));
      writeCharacters(gd);
      GameData reloaded = decodedFrom(gd.romImage);
      for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
        EXPECT_EQ(reloaded.characterTable[n], gd.characterTable[n]) << n;
      }
    } else {
      EXPECT_EQ(gd.saveFailed, 255);
      EXPECT_EQ(gd.romImage, before);  // no table and no pointer
      EXPECT_EQ(gd.saveErrors, std::vector<std::string>{"Level up data overflow!"});
    }
  }
}

TEST(PartyProgression, SaveWithEveryCharacterAtLevelOneLeavesTheFile) {
  TempDir dir;
  std::string bytes = buildSampleRom(false);
  writeFile(dir.file("sample.smc"), bytes);
  GameData gd;
  gd.startDirectory = dir.path;
  ASSERT_EQ(readRomFile(gd, dir.file("sample.smc")), RomFileStatus::Ok);
  decodeTables(gd);
  useDistinctFont(gd);
  // Thirteen tables from level 1 come to 4,589 bytes, 21 more than fit. The failure appears in the
  // middle of a save, and the file, which is saved under its own name, must keep its old bytes in
  // full.
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) gd.characterTable[n].level = 1;
  saveRom(gd, dir.file("sample.smc"));
  EXPECT_EQ(gd.saveFailed, 255);
  EXPECT_EQ(readFile(dir.file("sample.smc")), bytes);
  // After saveRom the message is expected in the game's text encoding, whereas the writer called
  // alone, in the test above, leaves it in plain text.
  EXPECT_EQ(gd.saveErrors, std::vector<std::string>{toGameText(gd, "Level up data overflow!")});
}

// ------------------------------------------------------ derived bytes

// Bytes the writers derive from others (a second copy of a value, the
// instruction after a rule byte, bits written as 0) come back as they
// belong, whatever the image held.
TEST(PartyNormalisation, DerivedBytesAreRewrittenFromTheirSource) {
  GameData sample;
  buildSampleData(sample);
  struct Case {
    const char* what;
    size_t offset;
    // The value is combined by exclusive or, and none of the values is 0, so each case is sure to
    // change its byte whatever the sample holds there.
    uint8_t corrupt;  // xor
  };
  // Each byte is either ignored on reading or read to the same value as before. Command 20's
  // switch, for example, goes from 1 to 7, still reads as on, and is written as 1 again.
  const Case cases[] = {
      {"current HP", characterBase(1) + 7, 0x5A},
      {"current HP high byte", characterBase(1) + 8, 0x01},
      {"current MP", characterBase(4) + 11, 0x33},
      {"starting byte 0 bit 5", characterBase(2), 0x20},
      {"job high bits", characterBase(3) + 1, 0xF0},
      {"actor name copy", ACTOR_NAME_INDEX_COPY_OFFSET + 6, 0x0F},
      {"discarding actor's save byte", ACTOR_SAVE_OFFSET + 3, 0x05},
      {"command 10 copy", 0x1A608, 0x11},
      {"command 18 copy", 0x1ECDC, 0x22},
      {"command 19 copy", 0x1ED17, 0x44},
      {"command 8 rule", 0x1EC63, 0x01},
      {"command 9 rule", 0x1EB27, 0xFF},
      {"command 24 rule", 0x1E4CD, 0x80},
      {"command 26 pair", 0x1E624, 0x03},  // (12, 8) and (12, 11) both read as on
      {"command 20 switch", 0x38D5D, 0x06},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string image = sample.romImage;
    image[c.offset] = static_cast<char>(image[c.offset] ^ c.corrupt);
    GameData gd = decodedFrom(image);
    writePartyTables(gd);
    EXPECT_EQ(readRomByte(gd, c.offset), readRomByte(sample, c.offset));
    // The whole image must match, not just the one byte, so this also shows that writing the party
    // tables back to the sample changes nothing else.
    EXPECT_EQ(gd.romImage, sample.romImage);
  }
}

// ------------------------------------------------------------- the sample

TEST(PartySample, DecodedSampleHoldsTheFilledTables) {
  GameData filled;
  buildSampleData(filled);
  GameData gd = decodedFrom(filled.romImage);
  for (unsigned n = 1; n <= NAMED_JOB_COUNT; ++n)
    EXPECT_EQ(gd.jobTable[n], filled.jobTable[n]) << n;
  // Jobs past the named ones have only their combat links in the image, so comparing the whole
  // records would also test fields that a load cannot restore.
  for (unsigned n = NAMED_JOB_COUNT + 1; n <= JOB_COUNT; ++n) {
    EXPECT_EQ(gd.jobTable[n].whiteCombatSet, filled.jobTable[n].whiteCombatSet);
    EXPECT_EQ(gd.jobTable[n].blackCombatSet, filled.jobTable[n].blackCombatSet);
    EXPECT_EQ(gd.jobTable[n].callCombatSet, filled.jobTable[n].callCombatSet);
  }
  EXPECT_EQ(gd.characterNames.items, filled.characterNames.items);
  EXPECT_EQ(listCount(gd.characterNames), CHARACTER_NAME_COUNT);
  for (unsigned n = 1; n <= CHARACTER_COUNT; ++n) {
    EXPECT_EQ(gd.characterTable[n], filled.characterTable[n]) << n;
  }
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) {
    EXPECT_EQ(gd.commandTable[n], filled.commandTable[n]) << n;
  }
  for (unsigned n = 1; n <= ACTOR_COUNT; ++n)
    EXPECT_EQ(gd.actorTable[n], filled.actorTable[n]) << n;
  EXPECT_EQ(gd.whiteKindName, filled.whiteKindName);
  EXPECT_EQ(gd.blackKindName, filled.blackKindName);
  EXPECT_EQ(gd.callKindName, filled.callKindName);
  EXPECT_EQ(gd.specialSetName, filled.specialSetName);
  EXPECT_EQ(gd.specialSetActor, filled.specialSetActor);
  EXPECT_EQ(gd.jobChangeActor, filled.jobChangeActor);
  EXPECT_EQ(gd.jobChangeJob, filled.jobChangeJob);

  // The filler's content is not the cleared state.
  EXPECT_EQ(gd.characterTable[12].level, 70);
  EXPECT_EQ(gd.commandTable[7].thirdActStance, 9);
  EXPECT_EQ(gd.actorTable[18].progressionSlot, 15);
  EXPECT_EQ(gd.jobChangeJob, 4);
}

// ------------------------------------------------------ arbitrary images

TEST(PartyImages, UniformImagesLoadAndSave) {
  for (char fill : {'\0', '\xFF'}) {
    SCOPED_TRACE(static_cast<int>(static_cast<uint8_t>(fill)));
    GameData gd;
    gd.romImage.assign(ROM_IMAGE_SIZE, fill);
    decodeTables(gd);
    // All the words are equal in a uniform image, so the actors share one pointer. The characters'
    // actor bits read as 0 or 31, neither of which is an actor, so no character claims that
    // pointer and it gets the first slot after the 13 characters.
    for (unsigned a = 1; a <= ACTOR_COUNT; ++a) EXPECT_EQ(gd.actorTable[a].progressionSlot, 14);
    std::string before = gd.romImage;
    encodeTables(gd);
    EXPECT_EQ(gd.romImage.size(), ROM_IMAGE_SIZE);
    if (fill == '\0') {
      // Thirteen level-0 tables do not fit: nothing of them is written.
      EXPECT_EQ(gd.saveFailed, 255);
      EXPECT_EQ(gd.romImage.substr(PROGRESSION_POINTERS_OFFSET, 0x11D8 + 40),
                before.substr(PROGRESSION_POINTERS_OFFSET, 0x11D8 + 40));
    } else {
      // Level 255 leaves 8 after-70 bytes per table; the actors' pointer is
      // no character's and stays.
      for (unsigned a = 1; a <= ACTOR_COUNT; ++a)
        EXPECT_EQ(readRomWord(gd, pointerOffset(a)), 0xFFFFu);
      EXPECT_EQ(readRomByte(gd, LEVEL_UP_TABLES_OFFSET + 13 * 8), 0xFF);
    }
  }
}

}  // namespace
