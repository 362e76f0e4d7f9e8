// Formations with their two lists, the formation texts, encounters, the
// script-bank rule, autobattles with their room, and solobattles.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"

namespace {

// A zero image whose character map takes ASCII as game text.
std::unique_ptr<GameData> zeroImage() {
  auto gd = zeroImageData();
  for (int c = 1; c < 256; ++c) gd->charMap[c] = static_cast<uint8_t>(c);
  return gd;
}

std::string formationBytes(const GameData& gd, int f) {
  // Formations count from 1, so FORMATION_OFFSET lies one record in front of the first: formation
  // 1 starts 8 bytes behind it, and formation 40 starts 320 bytes behind it.
  return readRomBytes(gd, FORMATION_OFFSET + 8 * static_cast<size_t>(f), 8);
}

TEST(Formation, BitsOfEveryField) {
  struct Case {
    const char* name;
    std::string rom;
    std::function<void(const FormationRecord&)> check;
  };
  const Case cases[] = {
      {"slot 3 in an egg, slot 1 not", byteString({0x20, 1, 2, 3, 0, 0, 0, 0}),
       [](const FormationRecord& f) {
         // Bit 5 of byte 0 is the egg flag of slot 3. Flags decode to 0 or 255 rather than to 1,
         // and index 0 of the slot arrays is not used by these checks.
         EXPECT_EQ(f.inEgg[3], 255);
         EXPECT_EQ(f.inEgg[2], 0);
         EXPECT_EQ(f.inEgg[1], 0);
         EXPECT_EQ(f.monsterType[1], 1);
         EXPECT_EQ(f.monsterType[3], 3);
       }},
      {"flags of byte 0", byteString({0x9F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}),
       [](const FormationRecord& f) {
         // The AND gives 255 only if all five flags are 255. They are the low five bits of 0x9F;
         // its top bit is the egg flag of slot 1.
         EXPECT_EQ(f.mysteryFlag1 & f.mysteryFlag2 & f.mysteryFlag3 & f.backAttack & f.bossDeath,
                   255);
         EXPECT_EQ(f.inEgg[1], 255);
         EXPECT_EQ(f.inEgg[3], 0);
       }},
      {"counts and mystery amount", byteString({0, 0, 0, 0, 0xE4, 0x77, 0, 0x99}),
       [](const FormationRecord& f) {
         // Byte 4 holds four two-bit numbers from the top down: 0xE4 is 11 10 01 00, giving counts
         // 3, 2 and 1 and mystery amount 0. The next case reverses them with 0x1B, so a swapped
         // pair of fields can't go unnoticed.
         EXPECT_EQ(f.monsterCount[1], 3);
         EXPECT_EQ(f.monsterCount[2], 2);
         EXPECT_EQ(f.monsterCount[3], 1);
         EXPECT_EQ(f.mysteryAmount, 0);
         EXPECT_EQ(f.arrangement, 0x77);
         EXPECT_EQ(f.mysteryByte, 0x99);
       }},
      {"more counts", byteString({0, 0, 0, 0, 0x1B, 0, 0, 0}),
       [](const FormationRecord& f) {
         EXPECT_EQ(f.monsterCount[1], 0);
         EXPECT_EQ(f.monsterCount[2], 1);
         EXPECT_EQ(f.monsterCount[3], 2);
         EXPECT_EQ(f.mysteryAmount, 3);
       }},
      {"flags of byte 6", byteString({0, 0, 0, 0, 0, 0, 0xF5, 0}),
       [](const FormationRecord& f) {
         // 0xF5 is 1111 0101: bit 0 is preventFlee, bit 1 preventLosing, bits 2-3 the music and
         // bits 4-7 the remaining four flags.
         EXPECT_EQ(f.preventFlee, 255);
         EXPECT_EQ(f.preventLosing, 0);
         EXPECT_EQ(f.battleMusic, 1);
         EXPECT_EQ(f.versusPlayer & f.autoBattle & f.floating & f.transparent, 255);
       }},
      {"music bits 3", byteString({0, 0, 0, 0, 0, 0, 0x0E, 0}),
       [](const FormationRecord& f) {
         EXPECT_EQ(f.battleMusic, 3);
         EXPECT_EQ(f.preventLosing, 255);
         // None of the eight bytes holds this value. It is 255 after readFormation alone, and the
         // no-rewards list, which readFormations applies, can turn it to 0.
         EXPECT_EQ(f.givesRewards, 255);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = zeroImage();
    writeRomBytes(*gd, FORMATION_OFFSET + 8 * 40, c.rom);
    FormationRecord f;
    readFormation(*gd, f, 40);
    c.check(f);
    // Writing to the next record, which is still zero, proves that the compared bytes came from
    // writeFormation and not from the setup.
    writeFormation(*gd, f, 41);
    EXPECT_EQ(formationBytes(*gd, 41), c.rom);
  }
  auto gd = zeroImage();
  FormationRecord f;
  f.battleMusic = 4;      // music bits 3
  f.monsterCount[1] = 7;  // cut to two bits
  writeFormation(*gd, f, 1);
  // The count 7 keeps its low two bits, 3, which land in bits 6-7 as 0xC0. Music 4 has no code of
  // its own and is stored as 3, which in bits 2-3 is 0x0C; what sets it apart from 3 is the
  // fanfare list.
  EXPECT_EQ(formationBytes(*gd, 1), byteString({0, 0, 0, 0, 0xC0, 0, 0x0C, 0}));
  EXPECT_EQ(FORMATION_OFFSET + 8, 0x70200u);
}

std::vector<unsigned> listWords(const GameData& gd, size_t offset, int count) {
  std::vector<unsigned> words;
  for (int i = 0; i < count; ++i) words.push_back(readRomWord(gd, offset + 2 * i));
  return words;
}

TEST(Formation, FanfareAndNoRewardsListsAreRebuiltInOrder) {
  auto gd = zeroImage();
  for (int f : {300, 5}) writeRomByte(*gd, FORMATION_OFFSET + 8 * f + 6, 0x0C);  // music bits 3
  writeRomByte(*gd, FORMATION_OFFSET + 8 * 7 + 6, 0x08);                         // "Fiend"
  // Entries are formation numbers less 1, so 299 and 4 name formations 300 and 5. A listed
  // formation gets music 4 only if its music bits are 3: entry 6 names formation 7, whose bits are
  // 2, and it keeps music 2. The entries 0x0200, 700 and 0xFFFF lie past the last formation and
  // are passed over.
  const unsigned fanfares[] = {299, 4, 0x0200, 6, 700, 0xFFFF};
  for (int i = 0; i < 6; ++i) writeRomWord(*gd, FANFARE_LIST_OFFSET + 2 * i, fanfares[i]);
  // The ten zeros all name formation 1, so this list also covers duplicates. 0x0200 and 600 name
  // no formation.
  const unsigned noRewards[] = {10, 3, 0x0200, 600, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) writeRomWord(*gd, NO_REWARDS_LIST_OFFSET + 2 * i, noRewards[i]);

  readFormations(*gd);
  EXPECT_EQ(gd->formationTable[300].battleMusic, 4);
  EXPECT_EQ(gd->formationTable[5].battleMusic, 4);
  EXPECT_EQ(gd->formationTable[7].battleMusic, 2);
  EXPECT_EQ(gd->formationTable[11].givesRewards, 0);
  EXPECT_EQ(gd->formationTable[4].givesRewards, 0);
  EXPECT_EQ(gd->formationTable[1].givesRewards, 0);  // entry 0, ten times
  EXPECT_EQ(gd->formationTable[2].givesRewards, 255);

  writeFormations(*gd);
  const unsigned N = FORMATION_LIST_NONE;
  // The lists are built anew from the records in formation order and filled up with the empty
  // value. Entry 6 is gone because formation 7 doesn't have music 4, and in the second list the
  // ten zeros have become one.
  EXPECT_EQ(listWords(*gd, FANFARE_LIST_OFFSET, 6), (std::vector<unsigned>{4, 299, N, N, N, N}));
  EXPECT_EQ(listWords(*gd, NO_REWARDS_LIST_OFFSET, 12),
            (std::vector<unsigned>{0, 3, 10, N, N, N, N, N, N, N, N, N}));
  // The record itself still stores music bits 3, so the next load needs the list entry to arrive
  // at 4 again.
  EXPECT_EQ(readRomByte(*gd, FORMATION_OFFSET + 8 * 300 + 6), 0x0C);
}

TEST(Formation, ListsKeepOnlyTheirFirstEntries) {
  auto gd = zeroImage();
  // Setting every record to 255 keeps the no-rewards list empty at first, so the expected twelve
  // empty entries don't depend on the records' starting values.
  for (int f = 1; f <= FORMATION_COUNT; ++f) gd->formationTable[f].givesRewards = 255;
  // Seven formations compete for six entries, in mixed order. Places go by formation number and
  // not by the order of setting: 2, 3, 9, 40, 41 and 77 fit, and 500 is left out.
  for (int f : {9, 2, 500, 40, 41, 3, 77}) gd->formationTable[f].battleMusic = 4;
  writeFormations(*gd);
  EXPECT_EQ(listWords(*gd, FANFARE_LIST_OFFSET, 6), (std::vector<unsigned>{1, 2, 8, 39, 40, 76}));
  EXPECT_EQ(listWords(*gd, NO_REWARDS_LIST_OFFSET, 12),
            std::vector<unsigned>(12, FORMATION_LIST_NONE));
  readFormations(*gd);
  EXPECT_EQ(gd->formationTable[77].battleMusic, 4);
  EXPECT_EQ(gd->formationTable[500].battleMusic, 3);  // the seventh: "No change / no fanfare"

  // Thirteen formations, 10 to 130, compete for twelve entries. The highest finds no place, so
  // after the reload it gives rewards again.
  for (int f = 1; f <= 13; ++f) gd->formationTable[f * 10].givesRewards = 0;
  writeFormations(*gd);
  readFormations(*gd);
  EXPECT_EQ(gd->formationTable[120].givesRewards, 0);
  EXPECT_EQ(gd->formationTable[130].givesRewards, 255);
}

TEST(Formation, LabelsAndSummaries) {
  auto gd = zeroImage();
  buildFormationLabels(*gd);
  EXPECT_EQ(listCount(gd->formationLabels), 512u);
  EXPECT_EQ(listGet(gd->formationLabels, 1), "Formation   1");
  EXPECT_EQ(listGet(gd->formationLabels, 42), "Formation  42");
  EXPECT_EQ(listGet(gd->formationLabels, 512), "Formation 512");

  // The names keep their trailing blanks, and the summary copies them without trimming.
  gd->monsterTable[5].name = "Imp     ";
  gd->monsterTable[10].name = "Bomb    ";
  gd->monsterTable[224].name = "Last    ";
  struct Case {
    std::array<uint8_t, 4> types, counts;
    std::string text;
  };
  // Types count from 0, so type 4 is monsterTable[5]. Type 255 is an empty slot and 230 lies past
  // the last monster; both print nothing, whatever their count. The comma belongs to slots 2 and 3
  // and is written even if slot 1 printed nothing, which is why two of the texts begin with one.
  const Case cases[] = {
      {{0, 4, 9, 255}, {0, 3, 1, 0}, "3 Imp     , 1 Bomb    "},
      {{0, 255, 4, 9}, {0, 1, 2, 3}, ", 2 Imp     , 3 Bomb    "},
      {{0, 230, 255, 223}, {0, 1, 1, 2}, ", 2 Last    "},
      {{0, 255, 255, 255}, {0, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    FormationRecord f;
    f.monsterType = c.types;
    f.monsterCount = c.counts;
    EXPECT_EQ(formationSummaryText(*gd, f), c.text);
  }
}

TEST(Encounters, GroupAndAreaBytes) {
  auto gd = zeroImage();
  // The first and last entries of both tables are set, which fixes the shift from indices counted
  // from 1 to bytes counted from 0: group 96, slot 8 lands at 95 * 8 + 7 behind the table's start.
  gd->encounterGroups[1][1] = 0x11;
  gd->encounterGroups[96][8] = 0x22;
  gd->encounterAreaGroups[1] = 0x33;
  gd->encounterAreaGroups[468] = 0x44;
  writeEncounters(*gd);
  EXPECT_EQ(readRomByte(*gd, 0x74996), 0x11);
  EXPECT_EQ(readRomByte(*gd, 0x74996 + 95 * 8 + 7), 0x22);
  EXPECT_EQ(readRomByte(*gd, 0x74742), 0x33);
  EXPECT_EQ(readRomByte(*gd, 0x74742 + 467), 0x44);
  auto back = zeroImage();
  back->romImage = gd->romImage;
  readEncounterGroups(*back);
  readEncounterAreaGroups(*back);
  EXPECT_EQ(back->encounterGroups, gd->encounterGroups);
  EXPECT_EQ(back->encounterAreaGroups, gd->encounterAreaGroups);
}

TEST(ScriptBank, TracedFromAnAreaThroughItsGroupAndFormation) {
  auto gd = zeroImage();
  // Area 431 (map 347) names map group 5, that is group 22; its slot 3
  // names formation 257 + 40 of the second bank, which holds monster 12.
  gd->encounterAreaGroups[431] = 5;
  // In the second bank a slot value v names formation 257 + v, so 255 reaches the last one, 512.
  // That formation is empty and adds no mark.
  for (int k = 1; k <= 8; ++k) gd->encounterGroups[22][k] = 255;  // formation 512
  // Taken as a first-bank number, 40 would lead to formation 41, where the decoy monster 21 waits.
  gd->encounterGroups[22][3] = 40;
  // Types count from 0, so 11 is monster 12. The other two slots test values that must mark
  // nothing: an empty slot and a type past the last monster.
  gd->formationTable[297].monsterType = {0, 11, 255, 230};
  gd->formationTable[512].monsterType = {0, 255, 255, 255};
  // The other marked areas name group 17, whose slots name formation 257.
  gd->formationTable[257].monsterType = {0, 255, 255, 255};
  // Decoys: formation 41 of the first bank, an area that is not marked, a
  // section group, and a marked area whose group number names no group.
  gd->formationTable[41].monsterType = {0, 20, 20, 20};
  gd->encounterAreaGroups[434] = 6;  // map 350 is not marked
  // Map group 6 is group 23, and value 41 leads to formation 298. If the unmarked area were
  // followed, monster 31 would be marked.
  gd->encounterGroups[23][1] = 41;
  gd->formationTable[298].monsterType = {0, 30, 30, 30};
  gd->encounterGroups[6][1] = 41;  // group 6 is a section group
  gd->encounterAreaGroups[465] = 80;
  // Map group 80 would be group 97, one past the end. The decoy sits in the last group, so a
  // lookup that cut the number to 96 would show up by marking monster 51.
  gd->encounterGroups[97 - 1][1] = 42;
  gd->formationTable[299].monsterType = {0, 50, 50, 50};
  gd->monsterTable[100].scriptBank2 = 255;  // cleared first

  markEncounterMonsters(*gd);
  // Checking all monsters catches the decoys 21, 31 and 51 as well as a mark left over from before
  // the call.
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    EXPECT_EQ(gd->monsterTable[a].scriptBank2, a == 12 ? 255 : 0) << a;
  }
}

// Autobattle scripts start right behind the pointer words.
std::unique_ptr<GameData> autobattleImage() {
  auto gd = zeroImage();
  // The first pointer in the image decides where writeAutobattles starts, and pointers are stored
  // relative to AUTOBATTLE_SCRIPT_BASE. Left at zero, it would put the scripts in front of their
  // room and the write would be refused.
  writeRomWord(*gd, AUTOBATTLE_POINTER_OFFSET, AUTOBATTLE_SCRIPT_FIRST - AUTOBATTLE_SCRIPT_BASE);
  return gd;
}

TEST(Autobattle, ScriptsChainFromTheFirstPointer) {
  auto gd = autobattleImage();
  for (int n = 1; n <= 8; ++n) gd->autobattleTable[n].formation = 0x100 + n;
  gd->autobattleTable[1].scripts[1] = byteString({0, 5, 1, 0xFF});  // item 255
  gd->autobattleTable[3].scripts[1] = "";
  gd->autobattleTable[2].scripts[1] = byteString({192, 0});
  gd->autobattleTable[8].scripts[1] = byteString({1, 0xFF});
  gd->autobattleTable[8].scripts[2] = byteString({205, 0});
  gd->autobattleTable[5].scripts[2] = byteString({9, 9});  // not stored: one script only
  writeAutobattles(*gd);
  EXPECT_EQ(gd->saveFailed, 0);
  // The table's parts follow each other without gaps: eight formation words from 0xA000D, eight
  // pointer words from 0xA001D, then the scripts from 0xA002D.
  EXPECT_EQ(readRomWord(*gd, 0xA000D), 0x101u);
  EXPECT_EQ(readRomWord(*gd, 0xA000D + 14), 0x108u);
  const size_t base = AUTOBATTLE_SCRIPT_BASE;
  // Each script is followed by one end byte, 0xFF. Autobattle 1 takes 4 + 1 bytes and puts the
  // next at 0xA0032; autobattle 2 takes 2 + 1 and leads to 0xA0035; the empty script of autobattle
  // 3 still takes its end byte.
  EXPECT_EQ(readRomWord(*gd, 0xA001D) + base, 0xA002Du);
  EXPECT_EQ(readRomWord(*gd, 0xA001D + 2) + base, 0xA0032u);
  EXPECT_EQ(readRomWord(*gd, 0xA001D + 4) + base, 0xA0035u);
  EXPECT_EQ(readRomWord(*gd, 0xA001D + 6) + base, 0xA0036u);  // behind autobattle 3's end byte
  // The first 0xFF is the argument of item 255 and the second is the end byte, so the end can be
  // told only by stepping through whole actions.
  EXPECT_EQ(readRomBytes(*gd, 0xA002D, 9), byteString({0, 5, 1, 0xFF, 0xFF, 192, 0, 0xFF, 0xFF}));
  // Autobattles 4 to 6 take one end byte each and autobattle 7 takes two, one per script. The
  // bytes read here begin with the second of those, followed by both scripts of autobattle 8.
  EXPECT_EQ(readRomBytes(*gd, 0xA0036 + 4, 7), byteString({0xFF, 1, 0xFF, 0xFF, 205, 0, 0xFF}));

  auto back = autobattleImage();
  back->romImage = gd->romImage;
  readAutobattles(*back);
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(back->autobattleTable[n].formation, 0x100u + n);
    EXPECT_EQ(back->autobattleTable[n].scripts[1], gd->autobattleTable[n].scripts[1]);
  }
  EXPECT_EQ(back->autobattleTable[8].scripts[2], byteString({205, 0}));
  EXPECT_EQ(back->autobattleTable[5].scripts[2], "");
}

TEST(Autobattle, RoomAtExactFitAndOneByteOver) {
  // There are two limits, one for the end of autobattle 7 and one for the end of autobattle 8,
  // each counted as the byte behind the last end byte. In autobattle 1, 47 extra bytes move the
  // first from 0xA0035 to 0xA0064, which fits, and 48 are too many. In the second script of
  // autobattle 8 the same 48 bytes touch only the other limit, moving it from 0xA0037 to 0xA0067,
  // which fits.
  struct Case {
    const char* name;
    unsigned firstPointer;
    int autobattle, script;
    size_t extra;
    bool fits;
  };
  // This is the lowest start allowed. One byte less would lay the first script over the second
  // byte of the last pointer word.
  const unsigned first = AUTOBATTLE_SCRIPT_FIRST - AUTOBATTLE_SCRIPT_BASE;
  // The ten end bytes take 0xA002D..0xA0036; autobattle 7 ends at 0xA0035.
  const Case cases[] = {
      {"autobattle 7 ends at 0xA0064", first, 1, 1, 47, true},
      {"autobattle 7 ends at 0xA0065", first, 1, 1, 48, false},
      {"autobattle 8 ends at 0xA0067", first, 8, 2, 48, true},
      {"autobattle 8 ends at 0xA0068", first, 8, 2, 49, false},
      {"scripts in front of the pointer words", first - 1, 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = autobattleImage();
    writeRomWord(*gd, AUTOBATTLE_POINTER_OFFSET, c.firstPointer);
    gd->autobattleTable[c.autobattle].scripts[c.script] = std::string(c.extra, '\x01');
    gd->autobattleTable[4].formation = 0x1FF;
    // The two fill patterns cover the seven later pointers and the whole script room, so even a
    // partial write before a refusal would change some byte.
    writeRomBytes(*gd, AUTOBATTLE_SCRIPT_FIRST - 1, std::string(0x3C, '\xEE'));
    writeRomBytes(*gd, AUTOBATTLE_POINTER_OFFSET + 2, std::string(14, '\x77'));
    const std::string before = gd->romImage;
    EXPECT_EQ(autobattleScriptsFit(*gd, AUTOBATTLE_SCRIPT_BASE + c.firstPointer), c.fits);
    writeAutobattles(*gd);
    // The formation words don't depend on the script room: autobattle 4's word is written even
    // when the scripts are refused.
    EXPECT_EQ(readRomWord(*gd, AUTOBATTLE_FORMATION_OFFSET + 6), 0x1FFu);
    if (c.fits) {
      EXPECT_EQ(gd->saveFailed, 0);
      EXPECT_TRUE(gd->saveErrors.empty());
    } else {
      EXPECT_EQ(gd->saveFailed, 255);
      EXPECT_EQ(gd->saveErrors.size(), 1u);
      // These 0x4B bytes run from the first pointer word through 0xA0067, so a refused write must
      // leave pointers and scripts alike untouched.
      EXPECT_EQ(readRomBytes(*gd, AUTOBATTLE_POINTER_OFFSET, 0x4B),
                before.substr(AUTOBATTLE_POINTER_OFFSET, 0x4B));
    }
  }
}

TEST(Autobattle, OverflowAfterAnEarlierFailureShowsNothing) {
  auto gd = autobattleImage();
  gd->autobattleTable[1].scripts[1] = std::string(100, '\x01');
  // With the failure flag already set, the overflow adds no message of its own, but the scripts
  // must still stay unwritten, as the zero byte checked at the end shows.
  gd->saveFailed = 255;
  writeAutobattles(*gd);
  EXPECT_TRUE(gd->saveErrors.empty());
  EXPECT_EQ(gd->saveFailed, 255);
  EXPECT_EQ(readRomByte(*gd, AUTOBATTLE_SCRIPT_FIRST), 0);
}

TEST(Autobattle, ActionTexts) {
  auto gd = zeroImage();
  AutobattleRecord record;
  // Kind 230 is neither spell, item nor command. The script holds two actions, so asking for the
  // third tests a position behind its end; actions and scripts both count from 1.
  record.scripts[1] = byteString({230, 0, 0, 0});
  record.scripts[2] = byteString({1, 7});
  EXPECT_EQ(autobattleActionText(*gd, record, 1, 1), "Unknown       ");
  EXPECT_EQ(autobattleActionText(*gd, record, 3, 1), "Unknown       ");  // past the script
  EXPECT_EQ(autobattleActionText(*gd, record, 2, 1).substr(0, 5), "Cast ");
  EXPECT_EQ(autobattleActionText(*gd, record, 1, 2).substr(0, 5), "Use  ");
  // Texts have a fixed width of 14 characters, five for the verb and nine for the name, so a
  // shorter text leaves no remains of a longer one on screen.
  EXPECT_EQ(autobattleActionText(*gd, record, 1, 2).size(), 14u);

  // The names come from the spell, item and command tables.
  gd->spellTable[5].name = "Spark";
  listSet(gd->itemNames, 8, "Tonic");
  gd->commandTable[3].name = "Fight";
  // The argument is used differently by kind: spell 5 is entry 5 of the spell table, item 7 is
  // entry 8 of the name list, and command byte 194 is command 194 - 191 = 3. A spell number
  // without a spell gives the verb followed by blanks.
  record.scripts[1] = byteString({0, 5, 1, 7, 194, 0, 0, 192});
  EXPECT_EQ(autobattleActionText(*gd, record, 1, 1), "Cast Spark    ");
  EXPECT_EQ(autobattleActionText(*gd, record, 2, 1), "Use  Tonic    ");
  EXPECT_EQ(autobattleActionText(*gd, record, 3, 1), "Fight         ");
  EXPECT_EQ(autobattleActionText(*gd, record, 4, 1), "Cast          ");  // no spell 192
}

TEST(Solobattle, ActorFormationAndNonSoloActor) {
  auto gd = zeroImage();
  gd->solobattleTable[1] = {3, 0x1FF};
  gd->solobattleTable[11] = {20, 0x123};
  gd->nonSoloActor = 9;
  writeSolobattles(*gd);
  writeNonSoloActor(*gd);
  // Actors are single bytes from 0x6709 and formations are words from 0x6716, so solobattle 11
  // lies 10 and 20 bytes further on, at 0x6713 and 0x672A.
  EXPECT_EQ(readRomByte(*gd, 0x6709), 3);
  EXPECT_EQ(readRomWord(*gd, 0x6716), 0x1FFu);
  EXPECT_EQ(readRomByte(*gd, 0x6713), 20);
  EXPECT_EQ(readRomWord(*gd, 0x672A), 0x123u);
  // The actor is stored at two places, and a change has to reach both.
  EXPECT_EQ(readRomByte(*gd, 0x6611), 9);
  EXPECT_EQ(readRomByte(*gd, 0x6654), 9);
  auto back = zeroImage();
  back->romImage = gd->romImage;
  readSolobattles(*back);
  readNonSoloActor(*back);
  EXPECT_EQ(back->solobattleTable, gd->solobattleTable);
  EXPECT_EQ(back->nonSoloActor, 9);
}

TEST(SampleBattles, DecodeToWhatTheFillerPutThere) {
  DecodedSample sample = decodeSample();
  const GameData* built = sample.built.get();
  const GameData* gd = sample.decoded.get();
  EXPECT_EQ(gd->formationTable, built->formationTable);
  EXPECT_EQ(gd->encounterGroups, built->encounterGroups);
  EXPECT_EQ(gd->encounterAreaGroups, built->encounterAreaGroups);
  EXPECT_EQ(gd->autobattleTable, built->autobattleTable);
  EXPECT_EQ(gd->solobattleTable, built->solobattleTable);
  EXPECT_EQ(gd->nonSoloActor, built->nonSoloActor);
  EXPECT_EQ(listCount(gd->formationLabels), 512u);
  // Both lists of the sample are full, with 6 and 12 entries, so one more formation of either sort
  // would be dropped by a save.
  int fanfares = 0, noRewards = 0;
  for (int f = 1; f <= FORMATION_COUNT; ++f) {
    fanfares += gd->formationTable[f].battleMusic == 4;
    noRewards += gd->formationTable[f].givesRewards == 0;
  }
  EXPECT_EQ(fanfares, 6);
  EXPECT_EQ(noRewards, 12);
  // The sample's scripts fill their room exactly, and one holds item 255.
  const size_t eighth = AUTOBATTLE_SCRIPT_BASE + readRomWord(*gd, AUTOBATTLE_POINTER_OFFSET + 14);
  const AutobattleRecord& last = gd->autobattleTable[8];
  // The 2 stands for the end bytes of autobattle 8's two scripts, so the left side is the address
  // just behind the last of them.
  EXPECT_EQ(eighth + last.scripts[1].size() + last.scripts[2].size() + 2,
            AUTOBATTLE_SCRIPT_END - 1);
  bool item255 = false;
  for (int n = 1; n <= 8; ++n) {
    const std::string& s = gd->autobattleTable[n].scripts[1];
    // Steps of two look at kind bytes only, so an argument of 1 isn't mistaken for an item. The
    // cast matters where char is signed, since 0xFF would otherwise compare as -1.
    for (size_t i = 0; i + 1 < s.size(); i += 2) item255 |= s[i] == 1 && uint8_t(s[i + 1]) == 255;
  }
  EXPECT_TRUE(item255);
}

TEST(SampleBattles, GrownAutobattleScriptsFailTheSaveAndKeepTheFile) {
  TempDir dir;
  const std::string rom = buildSampleRom(false);
  writeFile(dir.file("sample.smc"), rom);
  auto gd = std::make_unique<GameData>();
  gd->startDirectory = dir.path;
  ASSERT_EQ(readRomFile(*gd, dir.file("sample.smc")), RomFileStatus::Ok);
  decodeTables(*gd);
  // A single byte is enough, because the room is counted in bytes and not in whole actions.
  gd->autobattleTable[8].scripts[2] += '\x01';
  saveRom(*gd, dir.file("sample.smc"));
  EXPECT_EQ(gd->saveFailed, 255);
  EXPECT_EQ(gd->saveErrors.size(), 1u);  // "Autobattle script overflow", once
  // The file is compared whole: a save refused for one table must not write the other tables
  // either.
  EXPECT_EQ(readFile(dir.file("sample.smc")), rom);
}

}  // namespace
