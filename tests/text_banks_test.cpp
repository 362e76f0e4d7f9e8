// The text lists: the string reader with its operand rule and length bound,
// the pointer tables, bank 2's spans, the description index, every capacity
// check with its message, texts that cannot be stored, and the sample's
// lists through a load and a save.
#include "rom/text_banks.h"

#include <gtest/gtest.h>

#include <memory>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/distinct_font.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/draw.h"

namespace {

// Where the game keeps each list (pointer table, pointer base, first byte
// the packer writes, limit), written out here as the game has them.
constexpr TextRegion BANK1_AT{0x80200, 0x80600, 0x80600, 0x881FF};
constexpr TextRegion BANK2_AT{0x88200, 0x88500, 0x88500, 0x901FB};
constexpr size_t BANK2_END_WORD_AT = 0x901FE;
constexpr TextRegion BANK3_AT{0x9A700, 0x9A900, 0x9A900, 0x9D3FF};
constexpr TextRegion BATTLE_MESSAGES_AT{0x77400, 0x68200, 0x77574, 0x781FF};
constexpr TextRegion BATTLE_ALERTS_AT{0x7B200, 0x70200, 0x7B276, 0x7B5FF};
constexpr TextRegion STATUS_NAMES_AT{0x7B600, 0x70200, 0x7B640, 0x7B6FF};
constexpr TextRegion MAP_TITLES_AT{0, 0, 0xA9820, 0xA9E7F};
// The description index, then the descriptions from 0x70200 + the word at
// 0xA9CF.
constexpr TextRegion DESCRIPTIONS_AT{0, 0x70200, 0x7B000, 0x7B1FF};
constexpr size_t DESCRIPTIONS_START_WORD_AT = 0xA9CF;
constexpr unsigned MAPS = 384;

// Whether a recorded save error is the message.
::testing::AssertionResult showsSaveError(const GameData& gd, const std::string& recorded,
                                          const std::string& message) {
  if (recorded == toGameText(gd, message)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the save error is not \"" << message << "\"";
}

// The sample ROM in a file, and the tables decoded from it, with the test
// font so that an error box can be read.
struct LoadedSample {
  TempDir dir;
  std::string path = dir.file("sample.smc");
  std::string fileBytes = buildSampleRom(false);
  std::unique_ptr<GameData> data = std::make_unique<GameData>();
  GameData& gd = *data;
  LoadedSample() {
    writeFile(path, fileBytes);
    gd.startDirectory = dir.path;
    EXPECT_EQ(readRomFile(gd, path), RomFileStatus::Ok);
    decodeTables(gd);
    useDistinctFont(gd);
  }
};

// A blank image with the test font.
struct BlankData {
  std::unique_ptr<GameData> data = zeroImageData();
  GameData& gd = *data;
  BlankData() { useDistinctFont(gd); }
};

// The text lists of a saved file.
std::unique_ptr<GameData> decodedFile(const std::string& path) {
  auto gd = std::make_unique<GameData>();
  EXPECT_EQ(readRomFile(*gd, path), RomFileStatus::Ok);
  decodeTables(*gd);
  return gd;
}

// Entries 1 to count of plain letters whose stored bytes (each text and its
// 0x00) come to `total`.
void fillToTotal(StringList& list, unsigned count, size_t total) {
  listClear(list);
  for (unsigned i = 1; i <= count; ++i) {
    size_t stored = total / count + (i <= total % count ? 1 : 0);
    listSet(list, i, std::string(stored - 1, static_cast<char>(0x42 + i % 20)));
  }
}

// Every bank-2 message, map after map.
StringList allBank2Messages(const GameData& gd) {
  StringList all;
  for (unsigned m = 1; m <= MAPS; ++m) listAppendAll(all, gd.mapTable[m].messages);
  return all;
}

size_t descriptionIndexSize(const GameData& gd) {
  const FeatureValues& f = gd.featureValues;
  return f.descriptionEnd > f.descriptionStart ? f.descriptionEnd - f.descriptionStart : 0;
}

// ------------------------------------------------------------ the reader

TEST(TextBanksReader, StopsAtZeroCapacityAndImageEnd) {
  struct Case {
    const char* what;
    std::string stored;
    bool operands;
    size_t maxLength;
    std::string text;
    size_t next;  // the position after the read, from the first byte
  };
  const Case cases[] = {
      {"plain", byteString({0x42, 0x43, 0, 0x44}), true, 100, byteString({0x42, 0x43}), 3},
      {"song operand 0x00", byteString({0x42, 3, 0, 0, 0x44}), true, 100, byteString({0x42, 3, 0}),
       4},
      {"name operand 0x00 mid-text", byteString({4, 0, 0x45, 0}), true, 100,
       byteString({4, 0, 0x45}), 4},
      {"operand of 3 is 4", byteString({3, 4, 0, 0x46}), true, 100, byteString({3, 4}), 3},
      {"wait takes no operand", byteString({5, 0, 0x42, 0}), true, 100, byteString({5}), 2},
      {"3 is a glyph without operands", byteString({3, 0x42, 0, 0x43}), false, 100,
       byteString({3, 0x42}), 3},
      {"3 then 0x00 ends without operands", byteString({3, 0, 0x42, 0}), false, 100,
       byteString({3}), 2},
      {"empty", byteString({0, 0x42}), true, 100, "", 1},
      {"cut at the capacity", byteString({0x42, 0x43, 0x44, 0x45, 0}), true, 3,
       byteString({0x42, 0x43, 0x44}), 3},
      {"code at the capacity keeps no operand", byteString({0x42, 3, 0x47, 0}), true, 2,
       byteString({0x42, 3}), 2},
  };
  auto gd = zeroImageData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeRomBytes(*gd, 0x1000, c.stored);
    size_t position = 0x1000;
    EXPECT_EQ(readStoredText(*gd, position, c.maxLength, c.operands), c.text);
    EXPECT_EQ(position, 0x1000 + c.next);
  }

  // A text that runs to the image's end stops there.
  gd->romImage.replace(ROM_IMAGE_SIZE - 3, 3, "xyz");
  size_t position = ROM_IMAGE_SIZE - 3;
  EXPECT_EQ(readStoredText(*gd, position, 1000, true), "xyz");
}

TEST(TextBanksReader, StoredSizeAndStorability) {
  struct Case {
    std::string text;
    bool operands;
    size_t size;
    bool storable;
  };
  const Case cases[] = {
      {"", true, 1, true},
      {byteString({0x42, 0x43}), true, 3, true},
      {byteString({0x42, 3, 0}), true, 4, true},         // an operand 0x00 is part of the text
      {byteString({4, 0, 0x42}), true, 4, true},         //
      {byteString({0x42, 0, 0x43}), true, 4, false},     // a 0x00 that would end the text
      {byteString({5, 0}), true, 3, false},              // a wait has no operand
      {byteString({3, 0}), false, 3, false},             // no operands in titles, descriptions
      {byteString({0x42, 3}), true, 4, true},            // the missing operand is written as 0x00
      {byteString({4, 3}), true, 3, true},               // the 3 is an operand
      {byteString({4, 3, 0x42, 4}), true, 6, true},      //
      {byteString({0x42, 3}), false, 3, true},           //
      {byteString({3, 0x42, 0, 0x43}), true, 5, false},  // the 0x00 after the operand
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text) + (c.operands ? " operands" : ""));
    EXPECT_EQ(storedTextSize(c.text, c.operands), c.size);
    EXPECT_EQ(isStorableText(c.text, c.operands), c.storable);
  }
}

// ----------------------------------------------------------- the layouts

TEST(TextBanksLayout, PointerListsReadThroughTheirTables) {
  struct Case {
    const char* what;
    StringList GameData::*list;
    const TextRegion* region;
    unsigned count;
  };
  const Case cases[] = {
      {"bank 1", &GameData::textBank1, &BANK1_AT, 512},
      {"bank 3", &GameData::textBank3, &BANK3_AT, 256},
      {"battle messages", &GameData::battleMessages, &BATTLE_MESSAGES_AT, 186},
      {"battle alerts", &GameData::battleAlerts, &BATTLE_ALERTS_AT, 59},
      {"status names", &GameData::statusNames, &STATUS_NAMES_AT, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = zeroImageData();
    GameData& gd = *data;
    // Entry 1 and the last entry share one text; entry 2 ends on a name
    // code whose operand is 0x00.
    size_t text = c.region->first + 5;
    writeRomBytes(gd, text, byteString({0x42, 0x43, 0, 0x44, 4, 0, 0}));
    writeRomWord(gd, c.region->table, static_cast<unsigned>(text - c.region->base));
    writeRomWord(gd, c.region->table + 2, static_cast<unsigned>(text + 3 - c.region->base));
    writeRomWord(gd, c.region->table + 2 * (c.count - 1),
                 static_cast<unsigned>(text - c.region->base));
    readTextBanks(gd);
    const StringList& list = gd.*c.list;
    ASSERT_EQ(listCount(list), c.count);
    EXPECT_EQ(listGet(list, 1), byteString({0x42, 0x43}));
    EXPECT_EQ(listGet(list, 2), byteString({0x44, 4, 0}));
    EXPECT_EQ(listGet(list, c.count), byteString({0x42, 0x43}));

    // Packed back: every text behind the previous one, the name code and
    // its operand followed by the terminator.
    packTextBanks(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    EXPECT_EQ(readRomWord(gd, c.region->table), c.region->first - c.region->base);
    EXPECT_EQ(readRomWord(gd, c.region->table + 2), c.region->first + 3 - c.region->base);
    EXPECT_EQ(readRomBytes(gd, c.region->first, 7), byteString({0x42, 0x43, 0, 0x44, 4, 0, 0}));
  }
}

TEST(TextBanksLayout, MapTitlesAreSequentialWithDefaultsAfterThem) {
  auto data = zeroImageData();
  GameData& gd = *data;
  useDistinctFont(gd);
  // Title 1 holds a 3 followed by a letter, title 2 is empty.
  writeRomBytes(gd, MAP_TITLES_AT.first, byteString({3, 0x42, 0, 0, 0x43, 0x44, 0}));
  readTextBanks(gd);
  ASSERT_EQ(listCount(gd.mapTitles), 256u);
  EXPECT_EQ(listGet(gd.mapTitles, 1), byteString({3, 0x42}));
  EXPECT_EQ(listGet(gd.mapTitles, 2), "");
  EXPECT_EQ(listGet(gd.mapTitles, 3), byteString({0x43, 0x44}));
  EXPECT_EQ(listGet(gd.mapTitles, 4), "");
  EXPECT_EQ(listGet(gd.mapTitles, 122), toGameText(gd, "MAP 122"));
  EXPECT_EQ(listGet(gd.mapTitles, 130), toGameText(gd, "MAP 130"));
  EXPECT_EQ(listGet(gd.mapTitles, 256), toGameText(gd, "MAP 256"));

  // The defaults are never written: the last stored title ends the region's
  // writes.
  listSet(gd.mapTitles, 121, "last");
  listSet(gd.mapTitles, 130, "renamed");
  packTextBanks(gd);
  size_t end = MAP_TITLES_AT.first;
  for (unsigned n = 1; n <= 121; ++n) {
    end += listGet(gd.mapTitles, n).size() + 1;
  }
  EXPECT_EQ(readRomBytes(gd, end - 5, 5), std::string("last\0", 5));
  EXPECT_EQ(gd.romImage.find("renamed"), std::string::npos);
}

// Bank 2: a map's messages run from its pointer to the next map's, the last
// map's to the end word.
TEST(TextBanksBank2, SpansAndEndWord) {
  const TextRegion& r = BANK2_AT;
  auto data = zeroImageData();
  GameData& gd = *data;
  // Map 1 from 0 to 6, maps 2 to 383 empty at 6, map 384 from 6 to 9.
  writeRomBytes(gd, r.base, byteString({0x42, 0x43, 0, 3, 0, 0, 0x44, 0, 0}));
  for (unsigned m = 2; m <= MAPS; ++m) writeRomWord(gd, r.table + 2 * (m - 1), 6);
  writeRomWord(gd, BANK2_END_WORD_AT, 9);
  readTextBanks(gd);
  EXPECT_EQ(gd.mapTable[1].messages.items,
            (std::vector<std::string>{byteString({0x42, 0x43}), byteString({3, 0})}));
  for (unsigned m = 2; m < MAPS; ++m) {
    ASSERT_EQ(listCount(gd.mapTable[m].messages), 0u) << m;
  }
  EXPECT_EQ(gd.mapTable[MAPS].messages.items, (std::vector<std::string>{byteString({0x44}), ""}));

  // 0xFFFF ends the last map's messages at the bank's limit (map 383 now
  // runs over the zero bytes up to map 384's start).
  writeRomWord(gd, r.table + 2 * (MAPS - 1), static_cast<unsigned>(r.limit - 4 - r.base));
  writeRomBytes(gd, r.limit - 4, byteString({0x45, 0, 0x46, 0, 0x47, 0}));
  writeRomWord(gd, BANK2_END_WORD_AT, 0xFFFF);
  readTextBanks(gd);
  EXPECT_EQ(gd.mapTable[MAPS].messages.items,
            (std::vector<std::string>{byteString({0x45}), byteString({0x46})}));

  // Packed back: the maps one after another, pointers relative to the base
  // and the end word after the last map.
  for (unsigned m = 2; m <= MAPS; ++m) listClear(gd.mapTable[m].messages);
  listAppend(gd.mapTable[200].messages, byteString({0x48, 4}));  // its operand is added
  packTextBanks(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, r.table), 0u);
  EXPECT_EQ(readRomWord(gd, r.table + 2 * 199), 6u);
  EXPECT_EQ(readRomWord(gd, r.table + 2 * 200), 10u);
  EXPECT_EQ(readRomWord(gd, r.table + 2 * (MAPS - 1)), 10u);
  EXPECT_EQ(readRomWord(gd, BANK2_END_WORD_AT), 10u);
  EXPECT_EQ(readRomBytes(gd, r.base, 10), byteString({0x42, 0x43, 0, 3, 0, 0, 0x48, 4, 0, 0}));
  readTextBanks(gd);
  EXPECT_EQ(gd.mapTable[200].messages.items, (std::vector<std::string>{byteString({0x48, 4, 0})}));
  EXPECT_EQ(listCount(gd.mapTable[MAPS].messages), 0u);
}

TEST(TextBanksBank2, EveryMapEmptyWritesZeroPointers) {
  const TextRegion& r = BANK2_AT;
  auto data = zeroImageData();
  GameData& gd = *data;
  gd.romImage.replace(r.table, 2 * MAPS, std::string(2 * MAPS, '\x33'));
  writeRomWord(gd, BANK2_END_WORD_AT, 0x3333);
  packTextBanks(gd);
  EXPECT_EQ(gd.romImage.substr(r.table, 2 * MAPS), std::string(2 * MAPS, '\0'));
  EXPECT_EQ(readRomWord(gd, BANK2_END_WORD_AT), 0u);
  readTextBanks(gd);
  EXPECT_EQ(listCount(allBank2Messages(gd)), 0u);
}

// Crafted spans: ends are clamped to the bank, and maps whose spans overlap
// read no more than the bank could ever hold.
TEST(TextBanksBank2, CraftedSpansStayWithinTheBank) {
  const TextRegion& r = BANK2_AT;
  const size_t bankBytes = r.limit - r.first;
  struct Case {
    const char* what;
    unsigned oddPointer;  // the pointer of maps 1, 3, 5, ...
    unsigned evenPointer;
    unsigned endWord;
    size_t firstMapMessages;
    size_t allMessages;
  };
  // Every byte of the bank is 0x00, so a span gives one empty message per
  // byte.
  const Case cases[] = {
      // Maps 1, 3, ... start 10 bytes before the limit and end at it; the
      // others start past the bank.
      {"spans to 0xFFFF end at the limit", static_cast<unsigned>(bankBytes - 10), 0xFFFF, 0xFFFF,
       10, 10 * MAPS / 2},
      // Maps 1, 3, ... each span the whole bank; the first takes all it holds.
      {"overlapping spans over the whole bank", 0, 0x7FFF, 0, bankBytes, bankBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = zeroImageData();
    GameData& gd = *data;
    for (unsigned m = 1; m <= MAPS; ++m) {
      writeRomWord(gd, r.table + 2 * (m - 1), m % 2 ? c.oddPointer : c.evenPointer);
    }
    writeRomWord(gd, BANK2_END_WORD_AT, c.endWord);
    readTextBanks(gd);
    EXPECT_EQ(listCount(gd.mapTable[1].messages), c.firstMapMessages);
    EXPECT_EQ(listCount(allBank2Messages(gd)), c.allMessages);
  }
}

TEST(TextBanksBank2, FailingMapLeavesItsPointerAndTheEndWord) {
  const TextRegion& r = BANK2_AT;
  BlankData blank;
  GameData& gd = blank.gd;
  writeRomWord(gd, r.table + 2 * 1, 0x1234);
  writeRomWord(gd, r.table + 2 * 2, 0x2345);
  writeRomWord(gd, BANK2_END_WORD_AT, 0x3456);
  size_t bankBytes = r.limit - r.first;
  fillToTotal(gd.mapTable[1].messages, 3, bankBytes - 4);
  fillToTotal(gd.mapTable[2].messages, 2, 5);
  std::string before = gd.romImage;
  packTextBanks(gd);
  EXPECT_EQ(gd.saveFailed, 255);
  ASSERT_EQ(gd.saveErrors.size(), 1u);
  EXPECT_TRUE(showsSaveError(gd, gd.saveErrors[0], "Bank 2 overflow!"));
  EXPECT_EQ(readRomWord(gd, r.table), 0u);
  EXPECT_EQ(readRomWord(gd, r.table + 2 * 1), 0x1234u);
  EXPECT_EQ(readRomWord(gd, r.table + 2 * 2), 0x2345u);
  EXPECT_EQ(readRomWord(gd, BANK2_END_WORD_AT), 0x3456u);
  EXPECT_EQ(gd.romImage.substr(r.limit - 4, 4), before.substr(r.limit - 4, 4));
}

// -------------------------------------------------- the description index

// The description the test gives item id; none for the ids without a
// record and for one tool.
uint8_t expectedDescription(unsigned id) {
  if (id == NO_WEAPON_ID || id == NO_ARMOR_ID || id == TOOL_ID_BASE + 5) return NO_DESCRIPTION;
  return static_cast<uint8_t>((id * 7) % ITEM_DESCRIPTION_COUNT);
}

TEST(TextBanksDescriptions, IndexIsWrittenByPosition) {
  struct Case {
    const char* what;
    uint8_t start;
    uint8_t end;
  };
  const Case cases[] = {
      {"weapons to armors over id 96", 90, 110},
      {"from id 0", 0, 4},
      {"medicines and tools", 200, 230},
      {"empty", 150, 150},
      {"reversed", 160, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto data = zeroImageData();
    GameData& gd = *data;
    gd.featureValues.descriptionStart = c.start;
    gd.featureValues.descriptionEnd = c.end;
    for (unsigned id = 0; id < ITEM_ID_COUNT; ++id) {
      if (id == NO_WEAPON_ID || id == NO_ARMOR_ID) continue;
      uint8_t d = expectedDescription(id);
      if (id <= WEAPON_COUNT)
        gd.weaponTable[id].description = d;
      else if (id <= MEDICINE_ID_BASE)
        gd.armorTable[id - ARMOR_ID_BASE].description = d;
      else if (id <= TOOL_ID_BASE)
        gd.medicineTable[id - MEDICINE_ID_BASE].description = d;
      else
        gd.toolTable[id - TOOL_ID_BASE].description = d;
    }
    listSet(gd.itemDescriptions, 1, "first");
    packTextBanks(gd);
    EXPECT_EQ(gd.saveFailed, 0);

    size_t index = c.end > c.start ? c.end - c.start : 0;
    for (unsigned id = c.start; id < c.end; ++id) {
      EXPECT_EQ(readRomByte(gd, DESCRIPTIONS_AT.first + id - c.start), expectedDescription(id))
          << id;
    }
    EXPECT_EQ(readRomWord(gd, DESCRIPTIONS_START_WORD_AT), 0xAE00 + index);
    EXPECT_EQ(readRomBytes(gd, DESCRIPTIONS_AT.first + index, 6), std::string("first\0", 6));

    // The item readers find every description where it was written.
    auto reread = std::make_unique<GameData>();
    reread->romImage = gd.romImage;
    reread->featureValues = gd.featureValues;
    readWeapons(*reread);
    readArmors(*reread);
    readMedicines(*reread);
    readTools(*reread);
    readTextBanks(*reread);
    for (unsigned id = 1; id < ITEM_ID_COUNT; ++id) {
      if (id == NO_ARMOR_ID) continue;
      uint8_t expected = id >= c.start && id < c.end ? expectedDescription(id) : NO_DESCRIPTION;
      ASSERT_EQ(itemDescriptionOf(*reread, id), expected) << id;
    }
    EXPECT_EQ(listGet(reread->itemDescriptions, 1), "first");
  }
}

// ------------------------------------------------------ capacity checks

// A list of the save: its message, how to fill it with texts whose stored
// bytes come to a total, all its texts in order, and its capacity.
struct CapacityCase {
  const char* message;
  void (*fill)(GameData& gd, size_t total);
  StringList (*texts)(const GameData& gd);
  size_t (*capacity)(const GameData& gd);
  size_t lastByte;  // the limit: the last terminator of an exact fit is the byte before
};

template <StringList GameData::*list, unsigned count>
void fillList(GameData& gd, size_t total) {
  fillToTotal(gd.*list, count, total);
}

template <StringList GameData::*list, unsigned count>
StringList listTexts(const GameData& gd) {
  return listSlice(gd.*list, 1, count);
}

template <const TextRegion& region>
size_t regionCapacity(const GameData&) {
  return region.limit - region.first;
}

void fillBank2(GameData& gd, size_t total) {
  // One message per map, and the map after the last pointer table entry
  // empty: all of it counts toward one total.
  StringList all;
  fillToTotal(all, MAPS, total);
  for (unsigned m = 1; m <= MAPS; ++m) {
    listClear(gd.mapTable[m].messages);
    listAppend(gd.mapTable[m].messages, listGet(all, m));
  }
}

size_t descriptionCapacity(const GameData& gd) {
  return DESCRIPTIONS_AT.limit - DESCRIPTIONS_AT.first - descriptionIndexSize(gd);
}

const CapacityCase CAPACITY_CASES[] = {
    {"Bank 1 overflow!", fillList<&GameData::textBank1, TEXT_BANK1_COUNT>,
     listTexts<&GameData::textBank1, TEXT_BANK1_COUNT>, regionCapacity<BANK1_AT>, BANK1_AT.limit},
    {"Bank 2 overflow!", fillBank2, allBank2Messages, regionCapacity<BANK2_AT>, BANK2_AT.limit},
    {"Bank 3 overflow!", fillList<&GameData::textBank3, TEXT_BANK3_COUNT>,
     listTexts<&GameData::textBank3, TEXT_BANK3_COUNT>, regionCapacity<BANK3_AT>, BANK3_AT.limit},
    {"Battle messages overflow!", fillList<&GameData::battleMessages, BATTLE_MESSAGE_COUNT>,
     listTexts<&GameData::battleMessages, BATTLE_MESSAGE_COUNT>, regionCapacity<BATTLE_MESSAGES_AT>,
     BATTLE_MESSAGES_AT.limit},
    {"Battle alerts overflow!", fillList<&GameData::battleAlerts, BATTLE_ALERT_COUNT>,
     listTexts<&GameData::battleAlerts, BATTLE_ALERT_COUNT>, regionCapacity<BATTLE_ALERTS_AT>,
     BATTLE_ALERTS_AT.limit},
    {"Status names overflow!", fillList<&GameData::statusNames, STATUS_NAME_COUNT>,
     listTexts<&GameData::statusNames, STATUS_NAME_COUNT>, regionCapacity<STATUS_NAMES_AT>,
     STATUS_NAMES_AT.limit},
    {"Map labels overflow!", fillList<&GameData::mapTitles, STORED_MAP_TITLE_COUNT>,
     listTexts<&GameData::mapTitles, STORED_MAP_TITLE_COUNT>, regionCapacity<MAP_TITLES_AT>,
     MAP_TITLES_AT.limit},
    {"Item descriptions overflow!", fillList<&GameData::itemDescriptions, ITEM_DESCRIPTION_COUNT>,
     listTexts<&GameData::itemDescriptions, ITEM_DESCRIPTION_COUNT>, descriptionCapacity,
     DESCRIPTIONS_AT.limit},
};

TEST(TextBanksCapacity, ExactFitSavesAndOneByteOverLeavesTheFile) {
  for (const CapacityCase& c : CAPACITY_CASES) {
    for (size_t over : {0, 1}) {
      SCOPED_TRACE(std::string(c.message) + (over ? " one byte over" : " exact fit"));
      LoadedSample sample;
      GameData& gd = sample.gd;
      c.fill(gd, c.capacity(gd) + over);
      saveRom(gd, sample.path);
      if (over == 0) {
        EXPECT_EQ(gd.saveFailed, 0);
        EXPECT_TRUE(gd.saveErrors.empty());
        auto reloaded = decodedFile(sample.path);
        EXPECT_EQ(c.texts(*reloaded).items, c.texts(gd).items);
        // The last text's last letter, then its terminator just below the
        // limit.
        EXPECT_NE(readRomByte(*reloaded, c.lastByte - 2), 0);
        EXPECT_EQ(readRomByte(*reloaded, c.lastByte - 1), 0);
      } else {
        EXPECT_EQ(gd.saveFailed, 255);
        EXPECT_EQ(readFile(sample.path), sample.fileBytes);
        ASSERT_EQ(gd.saveErrors.size(), 1u);
        EXPECT_TRUE(showsSaveError(gd, gd.saveErrors[0], c.message));
      }
    }
  }
}

TEST(TextBanksCapacity, FailingTextKeepsItsPointerAndTheRestStays) {
  const TextRegion& r = BANK1_AT;
  BlankData blank;
  GameData& gd = blank.gd;
  gd.romImage.replace(r.table, 2 * TEXT_BANK1_COUNT, std::string(2 * TEXT_BANK1_COUNT, '\x77'));
  gd.romImage.replace(r.limit - 9, 9, std::string(9, '\x66'));
  // Ten texts that fill the bank but for nine bytes; the eleventh needs ten.
  size_t capacity = r.limit - r.first;
  fillToTotal(gd.textBank1, 10, capacity - 9);
  listSet(gd.textBank1, 11, std::string(9, 'x'));
  listSet(gd.textBank1, 12, "y");
  std::string before = gd.romImage;
  packTextBanks(gd);
  EXPECT_EQ(gd.saveFailed, 255);
  ASSERT_EQ(gd.saveErrors.size(), 1u);  // once, though text 12 would not fit either
  EXPECT_EQ(readRomWord(gd, r.table + 2 * 10), capacity - 9);
  EXPECT_EQ(readRomWord(gd, r.table + 2 * 11), 0x7777u);
  EXPECT_EQ(gd.romImage.substr(r.limit - 9, 9), before.substr(r.limit - 9, 9));
  // The lists after the failing one are packed all the same.
  EXPECT_EQ(readRomWord(gd, BANK3_AT.table + 2), 1u);
}

// ---------------------------------------------------- texts not storable

TEST(TextBanksZeroBytes, TextWithZeroByteIsRefusedNamingItsList) {
  struct Case {
    const char* message;
    StringList& (*list)(GameData& gd);
    size_t first;
  };
  const Case cases[] = {
      {"Zero byte in bank 1!", [](GameData& gd) -> StringList& { return gd.textBank1; },
       BANK1_AT.first},
      {"Zero byte in bank 2!", [](GameData& gd) -> StringList& { return gd.mapTable[1].messages; },
       BANK2_AT.first},
      {"Zero byte in bank 3!", [](GameData& gd) -> StringList& { return gd.textBank3; },
       BANK3_AT.first},
      {"Zero byte in battle messages!",
       [](GameData& gd) -> StringList& { return gd.battleMessages; }, BATTLE_MESSAGES_AT.first},
      {"Zero byte in battle alerts!", [](GameData& gd) -> StringList& { return gd.battleAlerts; },
       BATTLE_ALERTS_AT.first},
      {"Zero byte in status names!", [](GameData& gd) -> StringList& { return gd.statusNames; },
       STATUS_NAMES_AT.first},
      {"Zero byte in map labels!", [](GameData& gd) -> StringList& { return gd.mapTitles; },
       MAP_TITLES_AT.first},
      {"Zero byte in item descriptions!",
       [](GameData& gd) -> StringList& { return gd.itemDescriptions; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LoadedSample sample;
    GameData& gd = sample.gd;
    StringList& list = c.list(gd);
    listSet(list, 1, byteString({0x42, 0x43}));
    listSet(list, 2, byteString({0x44, 0, 0x45}));
    saveRom(gd, sample.path);
    EXPECT_EQ(gd.saveFailed, 255);
    EXPECT_EQ(readFile(sample.path), sample.fileBytes);
    ASSERT_EQ(gd.saveErrors.size(), 1u);
    EXPECT_TRUE(showsSaveError(gd, gd.saveErrors[0], c.message));
    // The text before it is written; of the refused one nothing is (bank 2
    // refuses its whole map).
    size_t first = c.first ? c.first : DESCRIPTIONS_AT.first + descriptionIndexSize(gd);
    if (&list == &gd.mapTable[1].messages) {
      EXPECT_NE(readRomBytes(gd, first, 3), byteString({0x42, 0x43, 0}));
    } else {
      EXPECT_EQ(readRomBytes(gd, first, 3), byteString({0x42, 0x43, 0}));
      EXPECT_NE(readRomBytes(gd, first + 3, 3), byteString({0x44, 0, 0x45}));
    }
  }
}

TEST(TextBanksZeroBytes, OperandZeroAndTrailingCodeStoreAndReadBack) {
  auto data = zeroImageData();
  GameData& gd = *data;
  listSet(gd.textBank1, 1, byteString({0x42, 3, 0}));  // operand 0x00 at the end
  listSet(gd.textBank1, 2, byteString({4, 0, 0x43}));  // operand 0x00 inside
  listSet(gd.textBank1, 3, byteString({0x44, 3}));     // a code without its operand
  listSet(gd.textBank1, 4, byteString({0x45}));
  packTextBanks(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomBytes(gd, BANK1_AT.first, 15),
            byteString({0x42, 3, 0, 0, 4, 0, 0x43, 0, 0x44, 3, 0, 0, 0x45, 0, 0}));
  readTextBanks(gd);
  EXPECT_EQ(listGet(gd.textBank1, 1), byteString({0x42, 3, 0}));
  EXPECT_EQ(listGet(gd.textBank1, 2), byteString({4, 0, 0x43}));
  // The code gets the operand it is written with, and the next text stays
  // its own.
  EXPECT_EQ(listGet(gd.textBank1, 3), byteString({0x44, 3, 0}));
  EXPECT_EQ(listGet(gd.textBank1, 4), byteString({0x45}));
}

// ------------------------------------------------------------ the sample

TEST(TextBanksSample, DecodedSampleHoldsTheFilledLists) {
  DecodedSample sample = decodeSample();
  const GameData& built = *sample.built;
  const GameData& gd = *sample.decoded;
  struct Case {
    const char* what;
    StringList (*texts)(const GameData& gd);
    unsigned count;
  };
  const Case cases[] = {
      {"bank 1", listTexts<&GameData::textBank1, TEXT_BANK1_COUNT>, 512},
      {"bank 2", allBank2Messages, 0},
      {"bank 3", listTexts<&GameData::textBank3, TEXT_BANK3_COUNT>, 256},
      {"battle messages", listTexts<&GameData::battleMessages, BATTLE_MESSAGE_COUNT>, 186},
      {"battle alerts", listTexts<&GameData::battleAlerts, BATTLE_ALERT_COUNT>, 59},
      {"status names", listTexts<&GameData::statusNames, STATUS_NAME_COUNT>, 32},
      // The default titles follow the character map the load reads.
      {"map titles", listTexts<&GameData::mapTitles, STORED_MAP_TITLE_COUNT>, 121},
      {"item descriptions", listTexts<&GameData::itemDescriptions, ITEM_DESCRIPTION_COUNT>, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringList texts = c.texts(gd);
    EXPECT_EQ(texts.items, c.texts(built).items);
    if (c.count != 0) {
      EXPECT_EQ(listCount(texts), c.count);
    }
    EXPECT_GT(listLongest(texts), 2u);
  }
  for (unsigned m = 1; m <= MAPS; ++m) {
    ASSERT_EQ(gd.mapTable[m].messages.items, built.mapTable[m].messages.items) << m;
  }
  EXPECT_EQ(listCount(gd.mapTable[40].messages), 0u);
  EXPECT_EQ(listGet(gd.mapTable[1].messages, 2), "");
  EXPECT_EQ(listCount(gd.mapTitles), 256u);
  EXPECT_EQ(listGet(gd.mapTitles, 130), toGameText(gd, "MAP 130"));
  // The sample carries the codes it is meant to: an operand 0x00 at a
  // message's end, pair codes of both ranges, breaks and waits.
  const std::string& third = listGet(gd.textBank1, 3);
  EXPECT_EQ(third.substr(third.size() - 2), byteString({3, 0}));
  std::string all;
  for (unsigned i = 1; i <= TEXT_BANK1_COUNT; ++i) all += listGet(gd.textBank1, i);
  for (int code : {0x01, 0x09, 0x03, 0x04, 0x05, 0x8A, 0xBF, 0xCA, 0xFE}) {
    EXPECT_NE(all.find(static_cast<char>(code)), std::string::npos) << code;
  }
}

}  // namespace
