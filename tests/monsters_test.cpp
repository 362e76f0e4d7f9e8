// Monster records and stat blocks, the small monster records, the palettes
// and the AI data: decoding from hand-written bytes, packing, the region
// limits, and loads of images that hold no valid data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"

namespace {

// Every flag number that is on.
std::vector<int> flagsOn(const MonsterFlags& flags) {
  std::vector<int> on;
  // Flags count from 1, as the stat block's three flag bytes hold 3 * 8 = 24 of them. Slot 0 is
  // skipped, so the result can be compared with plain flag numbers.
  for (int k = 1; k <= 24; ++k) {
    if (flags[k]) on.push_back(k);
  }
  return on;
}

// Monster 1 is read from bytes that set as many fields as possible to distinct values, so a
// swapped field or a wrong byte order shows. Encoding the same record afterwards checks that the
// writer and the size measure agree with the reader.
TEST(Monster, DecodesEveryPartOfItsStatBlock) {
  auto gd = zeroImageData();
  // Pointer words are offsets from STAT_BLOCK_BASE, so monster 1's block lies 0x40 bytes behind
  // the base.
  writeRomWord(*gd, STAT_BLOCK_POINTER_OFFSET, 0x0040);
  // Ten fixed bytes come first: boss and level, HP low byte first, four groups, drop, AI and the
  // presence byte. The optional parts follow in the order of the presence bits from bit 7 down and
  // take 3, 3, 1, 1, 1 and 1 bytes, so a block with all six is 20 bytes long. Within flag bytes
  // the lowest bit is the lowest flag: 0x80 in the second adds byte is flag 8 + 8 = 16.
  const std::string block = byteString({0xFF, 0x34, 0x12, 5, 6, 7, 8, 0xFF, 9,
                                        0xFF,              // all six parts, bits 0-1 set too
                                        0x01, 0x80, 0x00,  // adds 1 and 16
                                        0x00, 0x00, 0x81,  // resistances 17 and 24
                                        0x05,              // weaknesses 1 and 3
                                        0x2A,              // spell power
                                        0x80,              // race 8
                                        0x11});            // reaction AI
  writeRomBytes(*gd, STAT_BLOCK_BASE + 0x40, block);
  // Names are eight raw bytes. The 0xFF padding stays in the string, as the check on the name
  // shows.
  writeRomBytes(*gd, MONSTER_NAME_OFFSET, "GOBLIN\xFF\xFF");
  writeRomWord(*gd, MONSTER_GOLD_OFFSET, 0xBEEF);
  writeRomWord(*gd, MONSTER_EXP_OFFSET, 0x1234);
  // Size, palette, then the graphics pointer with its low byte first: 0x78, 0x56 reads as 0x5678.
  writeRomBytes(*gd, MONSTER_GRAPHICS_OFFSET, byteString({0x85, 0x21, 0x78, 0x56}));

  MonsterRecord m;
  // Weaknesses and races take one byte in the block and so cover flags 1 to 8. Flags 12 and 20 lie
  // beyond that byte and would stay on if the read set bits without clearing the whole list first.
  m.weaknesses[12] = 255;  // cleared by the read
  m.races[20] = 255;
  readMonster(*gd, m, 1);
  EXPECT_EQ(m.name, "GOBLIN\xFF\xFF");
  EXPECT_EQ(m.gold, 0xBEEFu);
  EXPECT_EQ(m.exp, 0x1234u);
  EXPECT_EQ(m.size, 0x85);
  EXPECT_EQ(m.palette, 0x21);
  EXPECT_EQ(m.graphicsPointer, 0x5678u);
  // Byte 0 is 0xFF: bit 7 is the boss flag, held in memory as 255, and the low seven bits give
  // level 127.
  EXPECT_EQ(m.boss, 255);
  EXPECT_EQ(m.level, 127);
  EXPECT_EQ(m.hp, 0x1234u);
  EXPECT_EQ(m.attackGroup, 5);
  EXPECT_EQ(m.defenseGroup, 6);
  EXPECT_EQ(m.magicDefenseGroup, 7);
  EXPECT_EQ(m.speedGroup, 8);
  // The drop byte 0xFF splits into the top two bits, rate 3, and the low six bits, index 63.
  EXPECT_EQ(m.dropRate, 3);
  EXPECT_EQ(m.dropIndex, 63);
  EXPECT_EQ(m.ai, 9);
  for (uint8_t flag :
       {m.hasAdds, m.hasResistances, m.hasWeaknesses, m.hasSpellPower, m.hasRaces, m.hasReaction}) {
    EXPECT_EQ(flag, 255);
  }
  EXPECT_EQ(flagsOn(m.adds), (std::vector<int>{1, 16}));
  EXPECT_EQ(flagsOn(m.resistances), (std::vector<int>{17, 24}));
  EXPECT_EQ(flagsOn(m.weaknesses), (std::vector<int>{1, 3}));
  EXPECT_EQ(m.spellPower, 0x2A);
  EXPECT_EQ(flagsOn(m.races), (std::vector<int>{8}));
  EXPECT_EQ(m.reactionAi, 0x11);

  // Written back, the block is the same but for the ignored presence bits.
  std::string expected = block;
  // The encoder builds the presence byte from the six has-flags, which fill bits 7 to 2. Bits 0
  // and 1 have no field in the record, so 0xFF comes back as 0xFC.
  expected[9] = static_cast<char>(0xFC);
  EXPECT_EQ(encodeStatBlock(m), expected);
  EXPECT_EQ(statBlockSize(m), expected.size());
}

TEST(Monster, AbsentPartsKeepTheirValuesAndTakeNoBytes) {
  auto gd = zeroImageData();
  // The image is zeroed, so monster 1's pointer word is 0 and its block starts right at the base.
  writeRomBytes(*gd, STAT_BLOCK_BASE, byteString({1, 2, 0, 3, 4, 5, 6, 7, 8, 0x50, 0x2A, 0x33}));
  MonsterRecord m;
  // A value the block does not carry. It must survive the read, since the presence byte has no
  // reaction bit.
  m.reactionAi = 99;
  readMonster(*gd, m, 1);
  // 0x50: resistances (bit 6) and spell power (bit 4).
  EXPECT_EQ(m.hasResistances, 255);
  EXPECT_EQ(m.hasSpellPower, 255);
  EXPECT_EQ(m.hasAdds, 0);
  EXPECT_EQ(m.hasReaction, 0);
  EXPECT_EQ(m.reactionAi, 99);
  // 0x2A has bits 1, 3 and 5 on, giving flags 2, 4 and 6. 0x33 in the second byte has bits 0, 1, 4
  // and 5 on, giving 9, 10, 13 and 14. The third byte is a zero of the image.
  EXPECT_EQ(flagsOn(m.resistances), (std::vector<int>{2, 4, 6, 9, 10, 13, 14}));
  EXPECT_EQ(m.spellPower, 0);  // the byte after the resistances: 0 here
  // Ten fixed bytes, three for the resistances and one for the spell power. The kept reaction AI
  // of 99 adds nothing, because its flag is off.
  EXPECT_EQ(encodeStatBlock(m).size(), 14u);
  EXPECT_EQ(statBlockSize(m), 14u);
}

TEST(Monster, FirstBytesPackTheirFieldsMasked) {
  struct Case {
    uint8_t boss, level, dropRate, dropIndex;
    uint32_t hp;
    uint8_t byte0, byte7;
    unsigned hpWord;
  };
  // The last row shows the cuts: level 200 & 127 = 72 = 0x48, rate 7 & 3 = 3 and index 100 & 63 =
  // 36 pack to 0xC0 | 0x24 = 0xE4, and HP 0x12345 keeps its low 16 bits, 0x2345. Without the masks
  // a level of 200 would turn on the boss bit.
  const Case cases[] = {
      {255, 127, 3, 63, 1, 0xFF, 0xFF, 1},
      {0, 127, 0, 0, 0xFFFF, 0x7F, 0x00, 0xFFFF},
      {255, 0, 1, 2, 0x10000, 0x80, 0x42, 0},
      {0, 200, 7, 100, 0x12345, 0x48, 0xE4, 0x2345},  // every field cut to its bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.level));
    MonsterRecord m;
    m.boss = c.boss;
    m.level = c.level;
    m.dropRate = c.dropRate;
    m.dropIndex = c.dropIndex;
    m.hp = c.hp;
    std::string block = encodeStatBlock(m);
    // No optional part is on in these records, so ten bytes are the smallest block. The size is
    // asserted first because the checks below index into the string.
    ASSERT_EQ(block.size(), 10u);
    EXPECT_EQ(statBlockSize(m), 10u);
    EXPECT_EQ(uint8_t(block[0]), c.byte0);
    EXPECT_EQ(uint8_t(block[7]), c.byte7);
    EXPECT_EQ(uint8_t(block[1]) | uint8_t(block[2]) << 8, c.hpWord);
  }
}

// Three monsters of 10, 20 and 12 bytes, the others of 10.
void fillChain(GameData& gd) {
  // With all six parts on, this block has the full 20 bytes. The flags chosen for weaknesses and
  // races stay within 1 to 8, as higher ones would be lost in their single byte.
  MonsterRecord& m2 = gd.monsterTable[2];
  m2.hasAdds = m2.hasResistances = m2.hasWeaknesses = 255;
  m2.hasSpellPower = m2.hasRaces = m2.hasReaction = 255;
  m2.adds[3] = m2.resistances[24] = m2.weaknesses[8] = m2.races[1] = 255;
  m2.spellPower = 40;
  m2.reactionAi = 3;
  MonsterRecord& m3 = gd.monsterTable[3];
  // Two one-byte parts make this block 12 bytes long.
  m3.hasWeaknesses = m3.hasReaction = 255;
  m3.weaknesses[2] = 255;
  m3.reactionAi = 7;
  // HP differs from monster to monster, 1001 for the first, so a block found at a wrong place can
  // be told from the right one. Names are set to the full eight bytes so that they compare equal
  // after a round trip.
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    gd.monsterTable[a].hp = 1000 + a;
    gd.monsterTable[a].name = std::string(8, static_cast<char>(0x42 + a % 26));
  }
}

// The writer keeps monster 1's pointer as the start of the chain and derives the others from the
// block sizes. Reading the result into a fresh GameData then proves that pointers and blocks
// belong together.
TEST(Monster, StatBlocksPackBehindEachOtherFromTheFirstBlock) {
  auto gd = zeroImageData();
  fillChain(*gd);
  writeRomWord(*gd, STAT_BLOCK_POINTER_OFFSET, 0x0100);
  writeRomWord(*gd, STAT_BLOCK_POINTER_OFFSET + 2, 0x5000);  // wherever it was before
  // The load normally measures this end. Here nothing was loaded, so it is set by hand, and wide
  // enough for the whole chain.
  gd->statBlockEnd = STAT_BLOCK_BASE + 0x10000;
  writeMonsters(*gd);
  EXPECT_EQ(gd->saveFailed, 0);
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_POINTER_OFFSET), 0x0100u);
  // Running sum of the sizes: 0x0100 + 10 = 0x010A, then + 20 = 0x011E, then + 12 = 0x012A.
  // Monster 224 follows after the 220 ten-byte blocks of monsters 4 to 223.
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_POINTER_OFFSET + 2), 0x010Au);
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_POINTER_OFFSET + 4), 0x011Eu);
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_POINTER_OFFSET + 6), 0x012Au);
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_POINTER_OFFSET + 2 * 223), 0x012Au + 220 * 10);
  // HP is the word at byte 1 of a block, behind the boss and level byte.
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_BASE + 0x0100 + 1), 1001u);
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_BASE + 0x010A + 1), 1002u);
  EXPECT_EQ(readRomWord(*gd, STAT_BLOCK_BASE + 0x011E + 1), 1003u);

  // Just the image is handed over, so whatever compares equal below has come out of the bytes.
  auto back = std::make_unique<GameData>();
  back->romImage = gd->romImage;
  readMonsters(*back);
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    EXPECT_TRUE(back->monsterTable[a] == gd->monsterTable[a]) << a;
  }
  // The load sets the end directly behind the last block: 0x0100 plus 2252 bytes is 0x09CC from
  // the base.
  EXPECT_EQ(back->statBlockEnd, STAT_BLOCK_BASE + 0x0100 + 10 + 20 + 12 + 221 * 10);
}

TEST(Monster, StatBlocksMayNotPassTheirExtentOrTheirPointerWords) {
  const size_t start = STAT_BLOCK_BASE + 0x0100;
  const size_t total = 10 + 20 + 12 + 221 * 10;
  struct Case {
    const char* name;
    unsigned firstPointer;
    size_t end;
    bool fits;
  };
  // With 2252 bytes in all, a chain from 0xF800 puts monster 224 at 63488 + 2242 = 65730, too
  // large for a 16-bit word. One from 0x7800 would end at 0x80CC, behind the start of the
  // formations, although the recorded end allows it.
  const Case cases[] = {
      {"exact fit", 0x0100, start + total, true},
      {"one byte over", 0x0100, start + total - 1, false},
      {"pointer words past 16 bits", 0xF800, STAT_BLOCK_BASE + 0x20000, false},
      // However far the recorded end, the blocks stop at the formations.
      {"past the next table", 0x7800, STAT_BLOCK_BASE + 0x10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = zeroImageData();
    fillChain(*gd);
    gd->monsterTable[1].name = "ABCDEFGH";
    writeRomWord(*gd, STAT_BLOCK_POINTER_OFFSET, c.firstPointer);
    const size_t first = STAT_BLOCK_BASE + c.firstPointer;
    // 0xEE marks the room, so an untouched room can be told from one that was written with zeros.
    writeRomBytes(*gd, first, std::string(total, '\xEE'));
    gd->statBlockEnd = c.end;
    const std::string before = gd->romImage;
    EXPECT_EQ(statBlocksFit(*gd), c.fits);  // the editors' measure is the save's
    writeMonsters(*gd);
    // The name is saved in every case: refusing the stat blocks does not stop the other monster
    // tables from being written.
    EXPECT_EQ(readRomBytes(*gd, MONSTER_NAME_OFFSET, 8), "ABCDEFGH");
    if (c.fits) {
      EXPECT_EQ(gd->saveFailed, 0);
      EXPECT_TRUE(gd->saveErrors.empty());
      // Monster 224 has no optional parts, so its last byte is a presence byte of 0. Finding it in
      // place of 0xEE shows that the chain reached the last byte of the room.
      EXPECT_EQ(readRomByte(*gd, first + total - 1), 0);
    } else {
      EXPECT_EQ(gd->saveFailed, 255);
      EXPECT_EQ(gd->saveErrors.size(), 1u);  // one message
      EXPECT_EQ(readRomBytes(*gd, first, total), before.substr(first, total));
      // The pointer words must stay as well. New pointers over old blocks would send each later
      // monster to wrong bytes.
      EXPECT_EQ(readRomBytes(*gd, STAT_BLOCK_POINTER_OFFSET, 2 * MONSTER_COUNT),
                before.substr(STAT_BLOCK_POINTER_OFFSET, 2 * MONSTER_COUNT));
    }
  }
}

// The room the load measures when one pointer word is damaged: a block that
// starts before monster 1's or past the next table, or runs over it, is read
// as it is but widens nothing; monster 1's own block in such a place leaves
// no room at all.
TEST(Monster, DamagedBlocksDoNotWidenTheRoom) {
  const size_t first = STAT_BLOCK_BASE + 0x0100;
  const size_t packedEnd = first + 10 + 20 + 12 + 221 * 10;
  struct Case {
    const char* name;
    int monster;  // 0: none damaged
    unsigned pointer;
    size_t end;
    bool fits;
  };
  // Monster 112 at 0x7000 lies wholly before the formations, so it moves the end out to 0x700A. At
  // 0x7FF8 its ten bytes would reach 0x8002, over the formations' start, so it is left out and
  // monster 224 still sets the end. When monster 1 itself lies badly, the end equals its own
  // start, which is a room of zero bytes.
  const Case cases[] = {
      {"as packed", 0, 0, packedEnd, true},
      {"a middle block far out in the room", 112, 0x7000, STAT_BLOCK_BASE + 0x7000 + 10, true},
      {"a middle block over the formations' start", 112, 0x7FF8, packedEnd, true},
      {"a middle block in script bank 1", 112, 0xF000, packedEnd, true},
      // The room then ends behind monster 223's block, 10 bytes short.
      {"the last block over the weapon names' start", 224, 0xFFFF, packedEnd - 10, false},
      {"monster 1's block over the formations' start", 1, 0x7FFF, STAT_BLOCK_BASE + 0x7FFF, false},
      {"monster 1's block inside the gold table", 1, 0xA000, STAT_BLOCK_BASE + 0xA000, false},
  };
  auto packed = zeroImageData();
  fillChain(*packed);
  writeRomWord(*packed, STAT_BLOCK_POINTER_OFFSET, first - STAT_BLOCK_BASE);
  // Wide enough for the packing save. The cases below do not take this value over, as they copy
  // the image alone and measure again.
  packed->statBlockEnd = STAT_BLOCK_BASE + 0x10000;
  writeMonsters(*packed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = std::make_unique<GameData>();
    gd->romImage = packed->romImage;
    if (c.monster != 0) {
      // Pointer words are two bytes each and monsters count from 1.
      writeRomWord(*gd, STAT_BLOCK_POINTER_OFFSET + 2 * (c.monster - 1), c.pointer);
    }
    readMonsters(*gd);
    EXPECT_EQ(gd->statBlockEnd, c.end);
    // Damaged block or not, the records still need 2252 bytes, as a block read from zeros has ten
    // bytes like the one it replaces. The measured room therefore decides whether they fit.
    EXPECT_EQ(statBlocksFit(*gd), c.fits);
  }
}

// What every step of a save of the sample writes near the stat blocks:
// nothing in the stat blocks' room but the monsters' own writer, nothing in
// the second script bank's room but the AI writer, and nothing in reach of a
// stat-block pointer outside the tables the room limit knows. Written bytes
// show as those that a step makes the same in two images that differed
// there before.
TEST(Monster, NoOtherWriterWritesInTheRoomsOrOutsideTheKnownTables) {
  DecodedSample sample = decodeSample();
  GameData& gd = *sample.decoded;
  const size_t reachStart = STAT_BLOCK_BASE;
  // The highest pointer word is 0xFFFF and the longest block has 20 bytes, so no stat block can
  // reach further than this.
  const size_t reachEnd = STAT_BLOCK_BASE + 0xFFFF + 20;
  const size_t first = STAT_BLOCK_BASE + readRomWord(gd, STAT_BLOCK_POINTER_OFFSET);
  const size_t blocksEnd = gd.statBlockEnd;
  // The sample needs spare room between its last block and the limit. Otherwise no byte would be
  // left there to show a stray write.
  ASSERT_LT(blocksEnd, statBlockRoomLimit(first));
  auto a = std::make_unique<GameData>(gd);
  auto b = std::make_unique<GameData>(gd);
  for (size_t i = reachStart; i < reachEnd; ++i) {
    // Monster 1's pointer word stays the same in both images because the save takes it as the
    // start of the blocks. Inverted, it would send the second image's blocks somewhere else.
    if (i != STAT_BLOCK_POINTER_OFFSET && i != STAT_BLOCK_POINTER_OFFSET + 1) {
      b->romImage[i] = static_cast<char>(~b->romImage[i]);
    }
  }
  size_t written = 0;
  for (const SaveStep& step : saveSteps()) {
    // Taken anew before each step. A byte that an earlier step wrote is already equal in both
    // images, so it counts for the first step that wrote it.
    std::vector<bool> differed(reachEnd - reachStart);
    for (size_t i = reachStart; i < reachEnd; ++i) {
      differed[i - reachStart] = a->romImage[i] != b->romImage[i];
    }
    // Both copies hold the same decoded tables, so a byte that the step sets from them becomes
    // equal, while an untouched byte stays inverted.
    step.work(*a);
    step.work(*b);
    for (size_t i = reachStart; i < reachEnd; ++i) {
      if (!differed[i - reachStart] || a->romImage[i] != b->romImage[i]) continue;
      ++written;
      if (i >= first && i < statBlockRoomLimit(first)) {
        EXPECT_TRUE(step.work == writeMonsters && i < blocksEnd) << std::hex << i;
      } else if (i >= AI_SCRIPT_BANK2_OFFSET && i < AI_SCRIPT_BANK2_READ_END) {
        EXPECT_TRUE(step.work == writeMonsterAi) << std::hex << i;
      } else {
        // A limit equal to the offset itself means no room for a stat block there, which is how
        // the limit function answers inside a table it knows.
        EXPECT_EQ(statBlockRoomLimit(i), i) << std::hex << i << " lies in no known table";
      }
    }
  }
  EXPECT_EQ(a->saveFailed, 0);
  EXPECT_EQ(b->saveFailed, 0);
  // Guards against a run in which the comparison finds no writes and every check above passes for
  // lack of work.
  EXPECT_GT(written, 10000u);  // the formations alone take 4096 bytes
}

TEST(MonsterRecords, SmallRecordsAndPalettes) {
  auto gd = zeroImageData();
  // Records count from 1. With two bytes each, speed group 2 starts at byte 2.
  writeRomBytes(*gd, SPEED_GROUP_OFFSET + 2, byteString({5, 9}));
  MonsterSpeedGroup speed;
  readMonsterSpeedGroup(*gd, speed, 2);
  EXPECT_EQ(speed.lower, 5);
  EXPECT_EQ(speed.upper, 9);

  // Special sizes take five bytes. 0xA7 holds the amount 10 in its high nibble and the position 7
  // in its low one. 0xC5 has mysteryBit2 in bit 7, mysteryBit1 in bit 6 and the size table 5 below
  // them.
  writeRomBytes(*gd, SPECIAL_SIZE_OFFSET + 5, byteString({0xA7, 0xC5, 1, 2, 3}));
  MonsterSpecialSize size;
  readMonsterSpecialSize(*gd, size, 2);
  EXPECT_EQ(size.xPosition, 7);
  EXPECT_EQ(size.mysteryAmount, 10);
  EXPECT_EQ(size.sizeTable, 5);
  EXPECT_EQ(size.mysteryBit1, 255);
  EXPECT_EQ(size.mysteryBit2, 255);
  EXPECT_EQ(size.palette, 1);
  EXPECT_EQ(size.mysteryByte, 2);
  EXPECT_EQ(size.arrangement, 3);
  size.mysteryBit1 = 0;
  size.xPosition = 0x1F;  // cut to its nibble
  writeMonsterSpecialSize(*gd, size, 3);
  // The position 0x1F keeps 0x0F and leaves the amount's nibble alone, giving 0xAF. Turning
  // mysteryBit1 off clears bit 6, so 0xC5 becomes 0x85.
  EXPECT_EQ(readRomBytes(*gd, SPECIAL_SIZE_OFFSET + 10, 5), byteString({0xAF, 0x85, 1, 2, 3}));

  writeMonsterSpeedGroup(*gd, speed, 4);
  EXPECT_EQ(readRomBytes(*gd, SPEED_GROUP_OFFSET + 6, 2), byteString({5, 9}));

  ItemDrop drop{1, 2, 3, 255};
  writeItemDrop(*gd, drop, 64);
  // Drop 64 starts at 63 * 4 = 252.
  EXPECT_EQ(readRomBytes(*gd, ITEM_DROP_OFFSET + 252, 4), byteString({1, 2, 3, 255}));
  MonsterStatGroup group{4, 99, 200};
  writeMonsterStatGroup(*gd, group, 224);
  EXPECT_EQ(readRomBytes(*gd, STAT_GROUP_OFFSET + 3 * 223, 3), byteString({4, 99, 200}));

  // A palette is eight words of 16 bytes in all, so this is the last colour of palette 234.
  writeRomWord(*gd, MONSTER_PALETTE_OFFSET + 16 * 233 + 14, 0x7FFF);
  writeRomWord(*gd, MONSTER_PALETTE_OFFSET, 0x001F);
  writeRomWord(*gd, MONSTER_PALETTE_OFFSET + 2, 0x83E0);  // bit 15 is no colour
  readMonsterPalettes(*gd);
  // Colours have five bits each with red lowest, and are shifted up by three: 31 becomes 0xF8. The
  // top byte of the result is 0xFF even for the zero word, which gives opaque black.
  EXPECT_EQ(gd->monsterPalettes[234][7], 0xFFF8F8F8u);
  EXPECT_EQ(gd->monsterPalettes[1][0], 0xFFF80000u);
  EXPECT_EQ(gd->monsterPalettes[1][1], 0xFF00F800u);
  EXPECT_EQ(gd->monsterPalettes[1][2], 0xFF000000u);
}

TEST(AiAction, KindsOperandsAndEncoding) {
  // The pairs sit on both sides of the kind borders: 48 to 49, 94 to 95 and 191 to 192. 0xE1
  // stands out of the kind 4 range as kind 5. From 0xE8 on the listed kinds are the action minus
  // 226, so 0xF9 = 249 gives 23.
  const std::pair<uint8_t, uint8_t> kinds[] = {
      {0, 1},    {48, 1},   {49, 2},   {94, 2},   {95, 3},    {191, 3},   {192, 4},  {0xE0, 4},
      {0xE1, 5}, {0xE2, 4}, {0xE7, 4}, {0xE8, 6}, {0xF9, 23}, {0xFA, 24}, {0xFE, 28}};
  for (auto [action, kind] : kinds) EXPECT_EQ(aiActionKind(action), kind) << int(action);
  // The operand range starts at 232 and ends at 249. A wrong border here would shift each byte
  // that follows in a script.
  const std::pair<uint8_t, uint8_t> operands[] = {{231, 0}, {232, 255}, {249, 255}, {250, 0}};
  for (auto [action, has] : operands) EXPECT_EQ(aiActionHasOperand(action), has) << int(action);

  struct Case {
    uint8_t kind, value, action, operand;
  };
  // Kinds 1 to 4 add the value to the first action of their range: 49 + 45 = 94, 95 + 96 = 191.
  // The sum is cut to a byte, so 192 + 64 = 256 gives 0. Kind 5 ignores the value. From kind 6 on
  // the action is the kind plus 226 and the value goes to the operand.
  const Case cases[] = {
      {1, 48, 48, 7},   {2, 45, 94, 7},  {3, 96, 191, 7}, {4, 0, 192, 7},
      {4, 33, 0xE1, 7}, {4, 64, 0, 7},   {5, 12, 225, 7}, {6, 0xFF, 232, 0xFF},
      {23, 4, 249, 4},  {24, 9, 250, 9}, {28, 1, 254, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind) * 1000 + c.value);
    // The operand starts at 7, so the rows that expect 7 show that the encoder left it alone.
    AiAction action{0x10, 7};
    encodeAiAction(action, c.kind, c.value);
    EXPECT_EQ(action.action, c.action);
    EXPECT_EQ(action.operand, c.operand);
  }
  AiAction doNothing{0, 0};
  encodeAiAction(doNothing, 4, 33);
  // Encoding and decoding are not exact inverses here: 192 + 33 is 0xE1, which reads back as kind
  // 5 and not as kind 4.
  EXPECT_EQ(aiActionKind(doNothing.action), 5);

  const struct {
    uint8_t byte, bank2;
    int script;
  } numbers[] = {{0, 0, 1}, {255, 0, 256}, {0, 255, 257}, {89, 255, 346}, {90, 255, 0}};
  // Bank 1 gives the byte plus 1, bank 2 the byte plus 257. Byte 89 in bank 2 is 346, the last
  // script, and byte 90 would be 347, so it gives 0 for no script.
  for (auto n : numbers) EXPECT_EQ(aiScriptNumber(n.byte, n.bank2), n.script);
}

TEST(MonsterAi, ReadsLinesSetsConditionsAndBothScriptBanks) {
  auto gd = zeroImageData();
  // An AI is a run of byte pairs, set then script, closed by 0xFF. The end is looked for at a set
  // byte, but a script byte of 0xFF also closes the list, as in AI 3, which is why that value can
  // stand on the last line alone.
  const std::string lines = byteString({1, 2, 3, 4, 0xFF,  // AI 1: two lines
                                        0xFF,              // AI 2: none
                                        5, 0xFF,           // AI 3: its last script byte ends it
                                        6, 7, 0xFF});      // AI 4
  // The four AIs above and 250 empty ones make the 254 AIs of the region.
  writeRomBytes(*gd, AI_LINES_OFFSET, lines + std::string(250, '\xFF'));
  const std::string sets = byteString({0, 5, 0xFF, 0xFF, 0x7F, 0xFF});
  writeRomBytes(*gd, AI_CONDITION_SET_OFFSET, sets + std::string(95, '\xFF'));
  // An action from the operand range takes the next byte with it, whatever that is: 0xE8, 0xFF is
  // one action, while the 0xFF after 0xE1 ends the script. Scripts 1 to 3 and 253 empty ones make
  // 256.
  const std::string bank1 = byteString({0xE8, 0xFF, 0xE1, 0xFF,  // operand 255 is no end byte
                                        0xFF,                    // an empty script
                                        0xF9, 0xFF, 0xFF});
  writeRomBytes(*gd, AI_SCRIPT_BANK1_OFFSET, bank1 + std::string(253, '\xFF'));
  const std::string bank2 = byteString({0x30, 0xF4, 0xFF, 0xFF});
  writeRomBytes(*gd, AI_SCRIPT_BANK2_OFFSET, bank2 + std::string(89, '\xFF'));
  writeRomBytes(*gd, AI_CONDITION_OFFSET + 4 * 127, byteString({12, 23, 1, 9}));
  writeRomWord(*gd, LOW_HP_THRESHOLD_OFFSET + 2 * 23, 0xABCD);

  readMonsterAi(*gd);
  EXPECT_EQ(gd->aiLineSets[1], byteString({1, 3}));
  EXPECT_EQ(gd->aiLineScripts[1], byteString({2, 4}));
  EXPECT_EQ(gd->aiLineSets[2], "");
  EXPECT_EQ(gd->aiLineSets[3], byteString({5}));
  EXPECT_EQ(gd->aiLineScripts[3], byteString({0xFF}));
  EXPECT_EQ(gd->aiLineSets[4], byteString({6}));
  EXPECT_EQ(gd->aiLineScripts[4], byteString({7}));
  EXPECT_EQ(gd->aiConditionSets[1], byteString({0, 5}));
  EXPECT_EQ(gd->aiConditionSets[2], "");
  EXPECT_EQ(gd->aiConditionSets[3], byteString({0x7F}));
  EXPECT_EQ(gd->aiScripts[1], (AiScript{{0xE8, 0xFF}, {0xE1, 0}}));
  EXPECT_EQ(gd->aiScripts[2], AiScript{});
  EXPECT_EQ(gd->aiScripts[3], (AiScript{{0xF9, 0xFF}}));
  EXPECT_EQ(gd->aiScripts[257], (AiScript{{0x30, 0}, {0xF4, 0xFF}}));
  // Four bytes of script 257 and 89 end bytes put the end 93 bytes behind the bank's start. A save
  // later uses this as the room of the bank.
  EXPECT_EQ(gd->aiScriptBank2End, AI_SCRIPT_BANK2_OFFSET + bank2.size() + 89);
  EXPECT_EQ(gd->aiConditions[128], (AiCondition{12, 23, 1, 9}));
  EXPECT_EQ(gd->lowHpThresholds[24], 0xABCDu);

  // Written again, every list comes back byte for byte.
  auto out = zeroImageData();
  *out = *gd;
  // The image is wiped after the copy, so the bytes compared below can come from the decoded
  // tables alone.
  out->romImage.assign(ROM_IMAGE_SIZE, '\0');
  writeMonsterAi(*out);
  EXPECT_EQ(out->saveFailed, 0);
  EXPECT_EQ(readRomBytes(*out, AI_LINES_OFFSET, lines.size() + 250),
            lines + std::string(250, '\xFF'));
  EXPECT_EQ(readRomBytes(*out, AI_CONDITION_SET_OFFSET, 101), sets + std::string(95, '\xFF'));
  EXPECT_EQ(readRomBytes(*out, AI_SCRIPT_BANK1_OFFSET, 261), bank1 + std::string(253, '\xFF'));
  EXPECT_EQ(readRomBytes(*out, AI_SCRIPT_BANK2_OFFSET, 93), bank2 + std::string(89, '\xFF'));
  EXPECT_EQ(readRomBytes(*out, AI_CONDITION_OFFSET + 4 * 127, 4), byteString({12, 23, 1, 9}));
  EXPECT_EQ(readRomWord(*out, LOW_HP_THRESHOLD_OFFSET + 2 * 23), 0xABCDu);
}

TEST(MonsterAi, InnerLineWithScript256IsRefused) {
  auto gd = zeroImageData();
  // Room for the 90 end bytes of an empty second bank. With no room set, that bank would raise an
  // error of its own and spoil the count of one message.
  gd->aiScriptBank2End = AI_SCRIPT_BANK2_OFFSET + 90;
  gd->aiLineSets[5] = byteString({0, 1});
  // Script byte 0xFF on the first of two lines would end AI 5 there, and its second line would
  // then be read as the start of AI 6.
  gd->aiLineScripts[5] = byteString({0xFF, 1});
  gd->aiConditionSets[1] = byteString({4});
  writeMonsterAi(*gd);
  // The check returns the number of the AI concerned, and 0 when there is none.
  EXPECT_EQ(aiWithInnerEndByte(*gd), 5);
  EXPECT_EQ(gd->saveFailed, 255);
  EXPECT_EQ(gd->saveErrors.size(), 1u);
  // The region is left whole: the empty AIs 1 to 4, which could have been written, are missing as
  // well.
  EXPECT_EQ(readRomBytes(*gd, AI_LINES_OFFSET, 16), std::string(16, '\0'));
  EXPECT_EQ(readRomBytes(*gd, AI_CONDITION_SET_OFFSET, 2), byteString({4, 0xFF}));  // still written

  gd->aiLineScripts[5] = byteString({1, 0xFF});  // on the last line it is the end byte
  EXPECT_EQ(aiWithInnerEndByte(*gd), 0);
  // Reset by hand, as writeMonsterAi is called directly and the flag from the refused save would
  // still be on.
  gd->saveFailed = 0;
  writeMonsterAi(*gd);
  EXPECT_EQ(gd->saveFailed, 0);
  // Four end bytes for AIs 1 to 4, then the pairs 0, 1 and 1, 0xFF of AI 5 with no further end
  // byte, then the end byte of AI 6.
  EXPECT_EQ(readRomBytes(*gd, AI_LINES_OFFSET, 9),
            byteString({0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 1, 0xFF, 0xFF}));
}

// Each case fills one region to its last byte, then asks for one byte more. The other regions stay
// small enough to fit, so the single message must come from the region under test.
TEST(MonsterAi, EachRegionFitsExactlyAndRefusesOneByteMore) {
  const size_t bank2Room = 200;
  struct Case {
    const char* name;
    size_t start, room;
    std::function<void(GameData&, bool over)> grow;
  };
  const Case cases[] = {
      {"AI lines", AI_LINES_OFFSET, AI_CONDITION_SET_OFFSET - AI_LINES_OFFSET,
       [](GameData& gd, bool over) {
         // 254 end bytes and 617 lines of two bytes make 1488.
         gd.aiLineSets[1] = std::string(617, '\x01');
         gd.aiLineScripts[1] = std::string(617, '\x02');
         if (over) {  // a line whose script byte 255 is also the end byte: one byte more
           // AI 2 grows from one end byte to the two bytes 3, 0xFF, the smallest step a line list
           // can take.
           gd.aiLineSets[2] = byteString({3});
           gd.aiLineScripts[2] = byteString({0xFF});
         }
       }},
      {"condition sets", AI_CONDITION_SET_OFFSET, AI_CONDITION_OFFSET - AI_CONDITION_SET_OFFSET,
       [](GameData& gd, bool over) {
         // 158 set bytes and one end byte for each of the 98 sets make 256.
         gd.aiConditionSets[1] = std::string(over ? 159 : 158, '\x05');
       }},
      {"scripts 1 to 256", AI_SCRIPT_BANK1_OFFSET, AI_SCRIPT_BANK1_END - AI_SCRIPT_BANK1_OFFSET,
       [](GameData& gd, bool over) {
         // 0xE1 has no operand and takes one byte, so 2048 actions and 256 end bytes fill the 2304
         // bytes.
         gd.aiScripts[1] = AiScript(over ? 2049 : 2048, AiAction{0xE1, 0});
       }},
      {"scripts 257 to 346", AI_SCRIPT_BANK2_OFFSET, bank2Room,
       [](GameData& gd, bool over) {
         // 90 end bytes and 55 actions of two bytes make 200.
         gd.aiScripts[300] = AiScript(55, AiAction{0xF1, 0x10});
         // Goes into the last script, so the overflow shows at the very end of the bank.
         if (over) gd.aiScripts[346].push_back(AiAction{0xE1, 0});
       }},
  };
  for (const Case& c : cases) {
    for (bool over : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (over ? ": one byte over" : ": exact fit"));
      auto gd = zeroImageData();
      gd->aiScriptBank2End = AI_SCRIPT_BANK2_OFFSET + bank2Room;
      c.grow(*gd, over);
      // Marked after the tables are grown and before the save, to show which bytes the save
      // reached.
      writeRomBytes(*gd, c.start, std::string(c.room, '\xEE'));
      writeMonsterAi(*gd);
      if (!over) {
        EXPECT_EQ(gd->saveFailed, 0);
        EXPECT_TRUE(gd->saveErrors.empty());
        EXPECT_EQ(readRomByte(*gd, c.start + c.room - 1), 0xFF);  // its last end byte
      } else {
        EXPECT_EQ(gd->saveFailed, 255);
        EXPECT_EQ(gd->saveErrors.size(), 1u);
        // A refused region keeps all of its bytes. A partly written list would leave the lists
        // behind it misread.
        EXPECT_EQ(readRomBytes(*gd, c.start, c.room), std::string(c.room, '\xEE'));
      }
    }
  }
}

// However far its end was recorded, the second script bank ends where the
// encounter rates begin.
TEST(MonsterAi, SecondScriptBankStopsAtTheEncounterRates) {
  const size_t room = AI_SCRIPT_BANK2_READ_END - AI_SCRIPT_BANK2_OFFSET;
  for (bool over : {false, true}) {
    SCOPED_TRACE(over ? "one byte over" : "exact fit");
    auto gd = zeroImageData();
    // The recorded end lies 0x100 bytes too far on purpose, so the limit at the encounter rates is
    // what has to hold.
    gd->aiScriptBank2End = AI_SCRIPT_BANK2_READ_END + 0x100;
    // 90 end bytes, the rest one-byte actions.
    gd->aiScripts[257] = AiScript(room - 90 + (over ? 1 : 0), AiAction{0xE1, 0});
    writeRomBytes(*gd, AI_SCRIPT_BANK2_READ_END, std::string(0x100, '\xEE'));
    writeMonsterAi(*gd);
    // The measure for one region and the save itself must give the same answer, or a list could be
    // accepted while editing and refused on saving.
    EXPECT_EQ(aiRegionFits(*gd, AiRegion::SCRIPT_BANK2), !over);
    EXPECT_EQ(gd->saveFailed, over ? 255 : 0);
    // Checked in both cases: an exact fit must not spill its last end byte, and a refused save
    // must not write at all.
    EXPECT_EQ(readRomBytes(*gd, AI_SCRIPT_BANK2_READ_END, 0x100), std::string(0x100, '\xEE'));
  }
}

// A whole image of one byte value through the load and the save.
TEST(MonsterAi, ImagesOfOneByteLoadBoundedAndFailTheSave) {
  for (char fill : {'\0', '\xFF'}) {
    SCOPED_TRACE(int(uint8_t(fill)));
    installEnterBackend();
    TempDir dir;
    const std::string rom(ROM_DATA_SIZE, fill);
    writeFile(dir.file("rom.smc"), rom);
    auto gd = std::make_unique<GameData>();
    gd->startDirectory = dir.path;
    ASSERT_EQ(readRomFile(*gd, dir.file("rom.smc")), RomFileStatus::Ok);
    decodeTables(*gd);
    if (fill == '\0') {
      // Every list runs to its region's end and stops there.
      EXPECT_EQ(gd->aiLineSets[1].size(), (AI_CONDITION_SET_OFFSET - AI_LINES_OFFSET) / 2);
      EXPECT_EQ(gd->aiLineSets[2].size(), 0u);
      EXPECT_EQ(gd->aiConditionSets[1].size(), 256u);
      EXPECT_EQ(gd->aiScripts[1].size(), AI_SCRIPT_BANK1_END - AI_SCRIPT_BANK1_OFFSET);
      EXPECT_EQ(gd->aiScripts[257].size(), AI_SCRIPT_BANK2_READ_END - AI_SCRIPT_BANK2_OFFSET);
      EXPECT_EQ(gd->aiScriptBank2End, AI_SCRIPT_BANK2_READ_END);
      // All pointer words are 0, so the 224 monsters share one ten-byte block at the base.
      EXPECT_EQ(gd->statBlockEnd, STAT_BLOCK_BASE + 10);
    } else {
      // Here each list meets an end byte at once. The second bank then uses one byte for each of
      // its 90 scripts.
      EXPECT_EQ(gd->aiLineSets[1].size(), 0u);
      EXPECT_EQ(gd->aiScripts[346].size(), 0u);
      EXPECT_EQ(gd->aiScriptBank2End, AI_SCRIPT_BANK2_OFFSET + 90);
      // Monster 1's block runs over the weapon names' start: no room.
      EXPECT_EQ(gd->statBlockEnd, STAT_BLOCK_BASE + 0xFFFF);
      EXPECT_EQ(gd->autobattleTable[1].scripts[1], "");
    }
    saveRom(*gd, dir.file("rom.smc"));
    EXPECT_EQ(gd->saveFailed, 255);  // 224 blocks cannot share one block's room
    // The failed save must leave the file whole, including the tables that would have fitted.
    EXPECT_EQ(readFile(dir.file("rom.smc")), rom);
  }
}

// The sample with damaged pointers, saved through the program. Either the
// save shows the region's overflow, then "Save failed", and the file keeps
// every byte; or it says "Data saved", changes nothing outside the room of
// the damaged region (so never the formations or the AI data), and a second
// save changes nothing more.
TEST(DamagedRegions, SavesNeverWriteOverAnotherTable) {
  const char* const STAT_BLOCKS = "Stat blocks overflow!";
  // Image offset of the pointer word of monster a. One past the last monster gives the end of the
  // pointer table.
  auto pointer = [](int a) { return STAT_BLOCK_POINTER_OFFSET + 2 * size_t(a - 1); };
  using Range = std::pair<size_t, size_t>;
  // A stat-block save may change two places, the blocks and their pointer words. The ends are
  // exclusive.
  const std::vector<Range> statBlockRoom = {{STAT_BLOCK_BASE, FORMATION_OFFSET + 8},
                                            {pointer(1), pointer(MONSTER_COUNT + 1)}};
  struct Case {
    const char* name;
    std::vector<std::pair<size_t, unsigned>> words;  // image offset, word
    Range doNothing;  // bytes set to 0xE1, an action that is never an end byte
    std::string message;
    std::vector<Range> room;
  };
  const Case cases[] = {
      {"monster 1's block over the formations' start, the last block past the battle messages",
       {{pointer(1), 0x7FFF}, {pointer(224), 0xFFFF}},
       {},
       STAT_BLOCKS,
       statBlockRoom},
      {"monster 1's block inside the gold table, a middle block in script bank 1",
       {{pointer(1), 0xA000}, {pointer(112), 0xF000}},
       {},
       STAT_BLOCKS,
       statBlockRoom},
      {"a middle block far out in the room",
       {{pointer(112), 0x7000}},
       {},
       STAT_BLOCKS,
       statBlockRoom},
      {"a middle block over the formations' start",
       {{pointer(112), 0x7FF8}},
       {},
       STAT_BLOCKS,
       statBlockRoom},
      {"the last block past the battle messages",
       {{pointer(224), 0xFFFF}},
       {},
       STAT_BLOCKS,
       statBlockRoom},
      // The load reads scripts 257 to 346 up to the encounter rates.
      {"the second script bank without end bytes",
       {},
       {AI_SCRIPT_BANK2_OFFSET, AI_SCRIPT_BANK2_READ_END},
       "Script bank 2 overflow!",
       {{AI_SCRIPT_BANK2_OFFSET, AI_SCRIPT_BANK2_READ_END}}},
  };
  const std::string sample = buildSampleRom(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rom = sample;
    for (auto [offset, word] : c.words) {
      rom[offset] = static_cast<char>(word & 0xFF);
      rom[offset + 1] = static_cast<char>(word >> 8);
    }
    // A case without such a range has 0 for both ends, which fills nothing.
    std::fill(rom.begin() + c.doNothing.first, rom.begin() + c.doNothing.second, '\xE1');
    DemoDir demo(rom);
    // The keys choose the save in the program's menu. The screen left at the end tells which of
    // the two outcomes this case took.
    DriveResult run = runDrive(demo.dir.path, "Down*2 Enter Enter");
    std::vector<std::string> screen = splitLines(run.screen);
    ASSERT_GT(screen.size(), 2u);
    if (screen[2].find(c.message) != std::string::npos) {
      // Run again from the start with one Enter more, which goes past the overflow message to the
      // final one. The first run must not have changed the file, or the comparison below would
      // fail.
      run = runDrive(demo.dir.path, "Down*2 Enter Enter Enter");
      EXPECT_EQ(splitLines(run.screen)[2].substr(20, 13), "|Save failed|");
      EXPECT_EQ(readFile(demo.romPath()), rom);
      continue;
    }
    ASSERT_EQ(screen[2].substr(20, 12), "|Data saved|");
    const std::string once = readFile(demo.romPath());
    ASSERT_EQ(once.size(), rom.size());
    for (size_t i = 0; i < rom.size(); ++i) {
      if (once[i] == rom[i]) continue;
      bool inRoom = false;
      // The stat blocks have two ranges, so a changed byte is accepted if either of them holds it.
      for (auto [start, end] : c.room) inRoom = inRoom || (i >= start && i < end);
      ASSERT_TRUE(inRoom) << "byte " << std::hex << i << " changed outside the room";
    }
    // The second run loads what the first one wrote. Equal files show that the load measures a
    // saved image so that packing it again gives the same bytes.
    run = runDrive(demo.dir.path, "Down*2 Enter Enter");
    EXPECT_EQ(splitLines(run.screen)[2].substr(20, 12), "|Data saved|");
    EXPECT_EQ(readFile(demo.romPath()), once);
  }
}

TEST(SampleMonsters, DecodeToWhatTheFillerPutThere) {
  DecodedSample sample = decodeSample();
  GameData* built = sample.built.get();
  GameData* gd = sample.decoded.get();
  markEncounterMonsters(*built);

  std::set<int> partCombinations;
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    SCOPED_TRACE(a);
    EXPECT_TRUE(gd->monsterTable[a] == built->monsterTable[a]);
    const MonsterRecord& m = gd->monsterTable[a];
    // The has-flags are 0 or 255, so each mask leaves its own bit and the sum is a number from 0
    // to 63. All 64 must occur for the sample to cover each mix of optional parts.
    partCombinations.insert((m.hasAdds & 32) | (m.hasResistances & 16) | (m.hasWeaknesses & 8) |
                            (m.hasSpellPower & 4) | (m.hasRaces & 2) | (m.hasReaction & 1));
  }
  EXPECT_EQ(partCombinations.size(), 64u);
  EXPECT_EQ(gd->itemDrops, built->itemDrops);
  EXPECT_EQ(gd->monsterStatGroups, built->monsterStatGroups);
  EXPECT_EQ(gd->monsterSpeedGroups, built->monsterSpeedGroups);
  EXPECT_EQ(gd->monsterSpecialSizes, built->monsterSpecialSizes);
  EXPECT_EQ(gd->aiLineSets, built->aiLineSets);
  EXPECT_EQ(gd->aiLineScripts, built->aiLineScripts);
  EXPECT_EQ(gd->aiConditionSets, built->aiConditionSets);
  EXPECT_EQ(gd->aiConditions, built->aiConditions);
  EXPECT_EQ(gd->aiScripts, built->aiScripts);
  EXPECT_EQ(gd->lowHpThresholds, built->lowHpThresholds);
  EXPECT_NE(gd->monsterPalettes[100][3], 0u);

  // The sample holds long AIs, AIs ending with script 256, and both banks.
  size_t longest = 0;
  int endingWith256 = 0;
  for (int a = 1; a <= AI_COUNT; ++a) {
    longest = std::max(longest, gd->aiLineSets[a].size());
    // The cast is needed because char may be signed, and 0xFF would then compare as -1 with the
    // end byte.
    if (!gd->aiLineScripts[a].empty() && uint8_t(gd->aiLineScripts[a].back()) == AI_END) {
      ++endingWith256;
    }
  }
  EXPECT_GE(longest, 10u);
  EXPECT_GT(endingWith256, 0);
  // Script 300 lies in the second bank, which starts at 257.
  EXPECT_GE(gd->aiScripts[300].size(), 30u);
  int bank2Monsters = 0;
  for (int a = 1; a <= MONSTER_COUNT; ++a) bank2Monsters += gd->monsterTable[a].scriptBank2 != 0;
  EXPECT_GT(bank2Monsters, 0);
}

// Every number of the sample AI names something that exists, as the AI
// editor would leave it: the scripts of each monster's own bank, thresholds,
// stat groups and command records, and condition bytes laid out per kind.
TEST(SampleMonsters, AiNamesOnlyWhatExists) {
  DecodedSample sample = decodeSample();
  const GameData* gd = sample.decoded.get();
  int bank2Lines = 0;
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    const MonsterRecord& m = gd->monsterTable[a];
    // AI bytes in a record count from 0, the AI tables from 1. The reaction AI is added when its
    // flag is on, since the value means nothing otherwise.
    std::vector<int> ais = {m.ai + 1};
    if (m.hasReaction) ais.push_back(m.reactionAi + 1);
    for (int ai : ais) {
      SCOPED_TRACE(testing::Message() << "monster " << a << " AI " << ai);
      // Asserted, as the number is used as an index right below.
      ASSERT_LE(ai, AI_COUNT);
      for (unsigned char set : gd->aiLineSets[ai]) EXPECT_LT(int(set), AI_CONDITION_SET_COUNT);
      for (unsigned char script : gd->aiLineScripts[ai]) {
        // The same script byte names different scripts in the two banks, so the monster's own bank
        // has to be passed. In bank 2 a byte above 89 gives 0.
        EXPECT_NE(aiScriptNumber(script, m.scriptBank2), 0) << int(script);
        bank2Lines += m.scriptBank2 != 0;
      }
    }
  }
  // Without a line from a bank 2 monster the loop would have tested the first bank alone.
  EXPECT_GT(bank2Lines, 0);

  for (int c = 1; c <= AI_CONDITION_COUNT; ++c) {
    SCOPED_TRACE(testing::Message() << "condition " << c);
    const AiCondition& k = gd->aiConditions[c];
    ASSERT_LE(k.kind, 12);
    switch (k.kind) {
      case 0:
        EXPECT_LE(k.param, 3);
        break;
      case 1:
        EXPECT_EQ(k.param, 0);
        EXPECT_LT(k.value, LOW_HP_THRESHOLD_COUNT);
        break;
      case 2:
      case 5:
        EXPECT_EQ(k.unit, 0);
        EXPECT_LE(k.param, 1);
        break;
      case 3:
      case 4:
        EXPECT_EQ(k.param, 0);
        EXPECT_EQ(k.value, 0);
        break;
      case 6:
      case 9:
      case 10:
      case 11:
        // These kinds use none of the other three bytes, so the whole record must be zero behind
        // the kind.
        EXPECT_EQ(k, (AiCondition{k.kind, 0, 0, 0}));
        break;
      default:
        break;
    }
  }

  for (int s = 1; s <= AI_SCRIPT_LIMIT; ++s) {
    for (const AiAction& action : gd->aiScripts[s]) {
      SCOPED_TRACE(testing::Message() << "script " << s << " action " << int(action.action));
      if (aiActionKind(action.action) == 4) {
        // Action 192 is command 1, so the highest action allowed is 191 plus the number of
        // commands.
        EXPECT_LE(action.action - 191, COMMAND_COUNT);
      }
      // For these three actions the operand is a stat group counted from 0, so it must stay below
      // the count.
      if (action.action >= 233 && action.action <= 235) {
        EXPECT_LT(action.operand, STAT_GROUP_COUNT);
      }
    }
  }
}

}  // namespace
