// The text lists: the string reader with its operand rule and length bound,
// the pointer tables, every capacity check with its message, texts that
// cannot be stored, and the sample's lists through a load and a save.
#include "rom/text_banks.h"

#include <gtest/gtest.h>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/save_error_capture.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += static_cast<char>(v);
  return text;
}

GameData blankGameData() {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

// The sample ROM in a file, and the tables decoded from it.
struct LoadedSample {
  TempDir dir;
  std::string path = dir.file("sample.smc");
  std::string fileBytes = buildSampleRom(false);
  GameData gd;
  LoadedSample() {
    writeFile(path, fileBytes);
    gd.startDirectory = dir.path;
    EXPECT_EQ(readRomFile(gd, path), RomFileStatus::Ok);
    decodeTables(gd, false);
  }
};

GameData decodedFile(const std::string& path) {
  GameData gd;
  EXPECT_EQ(readRomFile(gd, path), RomFileStatus::Ok);
  readTextBanks(gd);
  return gd;
}

// Entries 1 to count of plain letters whose stored bytes (each text and its
// 0x00) come to `total`.
void fillToTotal(StringList& list, unsigned count, size_t total) {
  for (unsigned i = 1; i <= count; ++i) {
    size_t stored = total / count + (i <= total % count ? 1 : 0);
    listSet(list, i, std::string(stored - 1, static_cast<char>(0x42 + i % 20)));
  }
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
      {"plain", bytes({0x42, 0x43, 0, 0x44}), true, 100, bytes({0x42, 0x43}), 3},
      {"song operand 0x00", bytes({0x42, 3, 0, 0, 0x44}), true, 100, bytes({0x42, 3, 0}), 4},
      {"name operand 0x00 mid-text", bytes({4, 0, 0x45, 0}), true, 100, bytes({4, 0, 0x45}), 4},
      {"operand of 3 is 4", bytes({3, 4, 0, 0x46}), true, 100, bytes({3, 4}), 3},
      {"wait takes no operand", bytes({5, 0, 0x42, 0}), true, 100, bytes({5}), 2},
      {"3 is a glyph without operands", bytes({3, 0x42, 0, 0x43}), false, 100, bytes({3, 0x42}), 3},
      {"3 then 0x00 ends without operands", bytes({3, 0, 0x42, 0}), false, 100, bytes({3}), 2},
      {"empty", bytes({0, 0x42}), true, 100, "", 1},
      {"cut at the capacity", bytes({0x42, 0x43, 0x44, 0x45, 0}), true, 3,
       bytes({0x42, 0x43, 0x44}), 3},
      {"code at the capacity keeps no operand", bytes({0x42, 3, 0x47, 0}), true, 2,
       bytes({0x42, 3}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData gd = blankGameData();
    writeRomBytes(gd, 0x1000, c.stored);
    size_t position = 0x1000;
    EXPECT_EQ(readStoredText(gd, position, c.maxLength, c.operands), c.text);
    EXPECT_EQ(position, 0x1000 + c.next);
  }

  // A text that runs to the image's end stops there.
  GameData gd = blankGameData();
  gd.romImage.replace(ROM_IMAGE_SIZE - 3, 3, "xyz");
  size_t position = ROM_IMAGE_SIZE - 3;
  EXPECT_EQ(readStoredText(gd, position, 1000, true), "xyz");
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
      {bytes({0x42, 0x43}), true, 3, true},
      {bytes({0x42, 3, 0}), true, 4, true},         // an operand 0x00 is part of the text
      {bytes({4, 0, 0x42}), true, 4, true},         //
      {bytes({0x42, 0, 0x43}), true, 4, false},     // a 0x00 that would end the text
      {bytes({5, 0}), true, 3, false},              // a wait has no operand
      {bytes({3, 0}), false, 3, false},             // no operands in titles and descriptions
      {bytes({0x42, 3}), true, 4, true},            // the missing operand is written as 0x00
      {bytes({4, 3}), true, 3, true},               // the 3 is an operand
      {bytes({4, 3, 0x42, 4}), true, 6, true},      //
      {bytes({0x42, 3}), false, 3, true},           //
      {bytes({3, 0x42, 0, 0x43}), true, 5, false},  // the 0x00 after the operand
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
      {"bank 1", &GameData::textBank1, &TEXT_BANK1_REGION, TEXT_BANK1_COUNT},
      {"bank 3", &GameData::textBank3, &TEXT_BANK3_REGION, TEXT_BANK3_COUNT},
      {"battle messages", &GameData::battleMessages, &BATTLE_MESSAGES_REGION, BATTLE_MESSAGE_COUNT},
      {"battle alerts", &GameData::battleAlerts, &BATTLE_ALERTS_REGION, BATTLE_ALERT_COUNT},
      {"status names", &GameData::statusNames, &STATUS_NAMES_REGION, STATUS_NAME_COUNT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData gd = blankGameData();
    // Entry 1 and the last entry share one text; entry 2 ends on a name
    // code whose operand is 0x00.
    size_t text = c.region->first + 5;
    writeRomBytes(gd, text, bytes({0x42, 0x43, 0, 0x44, 4, 0, 0}));
    writeRomWord(gd, c.region->table, static_cast<unsigned>(text - c.region->base));
    writeRomWord(gd, c.region->table + 2, static_cast<unsigned>(text + 3 - c.region->base));
    writeRomWord(gd, c.region->table + 2 * (c.count - 1),
                 static_cast<unsigned>(text - c.region->base));
    readTextBanks(gd);
    const StringList& list = gd.*c.list;
    ASSERT_EQ(listCount(list), c.count);
    EXPECT_EQ(listGet(list, 1), bytes({0x42, 0x43}));
    EXPECT_EQ(listGet(list, 2), bytes({0x44, 4, 0}));
    EXPECT_EQ(listGet(list, c.count), bytes({0x42, 0x43}));

    // Packed back: every text behind the previous one, the name code and
    // its operand followed by the terminator.
    packTextBanks(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    EXPECT_EQ(readRomWord(gd, c.region->table), c.region->first - c.region->base);
    EXPECT_EQ(readRomWord(gd, c.region->table + 2), c.region->first + 3 - c.region->base);
    EXPECT_EQ(readRomBytes(gd, c.region->first, 7), bytes({0x42, 0x43, 0, 0x44, 4, 0, 0}));
  }
}

TEST(TextBanksLayout, MapTitlesAreSequentialWithDefaultsAfterThem) {
  GameData gd = blankGameData();
  useDistinctFont(gd);
  // Title 1 holds a 3 followed by a letter, title 2 is empty.
  writeRomBytes(gd, MAP_TITLES_REGION.first, bytes({3, 0x42, 0, 0, 0x43, 0x44, 0}));
  readTextBanks(gd);
  ASSERT_EQ(listCount(gd.mapTitles), MAP_TITLE_COUNT);
  EXPECT_EQ(listGet(gd.mapTitles, 1), bytes({3, 0x42}));
  EXPECT_EQ(listGet(gd.mapTitles, 2), "");
  EXPECT_EQ(listGet(gd.mapTitles, 3), bytes({0x43, 0x44}));
  EXPECT_EQ(listGet(gd.mapTitles, 4), "");
  EXPECT_EQ(listGet(gd.mapTitles, 122), "MAP 122");
  EXPECT_EQ(listGet(gd.mapTitles, 130), "MAP 130");
  EXPECT_EQ(listGet(gd.mapTitles, 256), "MAP 256");

  // The defaults are never written: the last stored title ends the region's
  // writes.
  listSet(gd.mapTitles, 121, "last");
  listSet(gd.mapTitles, 130, "renamed");
  packTextBanks(gd);
  size_t end = MAP_TITLES_REGION.first;
  for (unsigned n = 1; n <= STORED_MAP_TITLE_COUNT; ++n) {
    end += listGet(gd.mapTitles, n).size() + 1;
  }
  EXPECT_EQ(readRomBytes(gd, end - 5, 5), std::string("last\0", 5));
  EXPECT_EQ(gd.romImage.find("renamed"), std::string::npos);
}

// ------------------------------------------------------ capacity checks

// A list of the save with its capacity: the stored bytes that fit between
// its first byte and its limit.
struct CapacityCase {
  const char* message;
  StringList GameData::*list;
  unsigned count;
  const TextRegion* region;
};

const CapacityCase CAPACITY_CASES[] = {
    {"Bank 1 overflow!", &GameData::textBank1, TEXT_BANK1_COUNT, &TEXT_BANK1_REGION},
    {"Bank 3 overflow!", &GameData::textBank3, TEXT_BANK3_COUNT, &TEXT_BANK3_REGION},
    {"Battle messages overflow!", &GameData::battleMessages, BATTLE_MESSAGE_COUNT,
     &BATTLE_MESSAGES_REGION},
    {"Battle alerts overflow!", &GameData::battleAlerts, BATTLE_ALERT_COUNT, &BATTLE_ALERTS_REGION},
    {"Status names overflow!", &GameData::statusNames, STATUS_NAME_COUNT, &STATUS_NAMES_REGION},
    {"Map labels overflow!", &GameData::mapTitles, STORED_MAP_TITLE_COUNT, &MAP_TITLES_REGION},
};

TEST(TextBanksCapacity, ExactFitSavesAndOneByteOverLeavesTheFile) {
  for (const CapacityCase& c : CAPACITY_CASES) {
    for (size_t over : {0, 1}) {
      SCOPED_TRACE(std::string(c.message) + (over ? " one byte over" : " exact fit"));
      LoadedSample sample;
      GameData& gd = sample.gd;
      useDistinctFont(gd);
      RecordingBackend& backend = installRecordingBackend();
      size_t capacity = c.region->limit - c.region->first;
      fillToTotal(gd.*c.list, c.count, capacity + over);
      saveRom(gd, sample.path);
      if (over == 0) {
        EXPECT_EQ(gd.saveFailed, 0);
        EXPECT_TRUE(backend.screens.empty());
        GameData reloaded = decodedFile(sample.path);
        for (unsigned i = 1; i <= c.count; ++i) {
          ASSERT_EQ(listGet(reloaded.*c.list, i), listGet(gd.*c.list, i)) << i;
        }
        EXPECT_EQ(readRomByte(reloaded, c.region->limit - 1), 0);  // the last terminator
      } else {
        EXPECT_EQ(gd.saveFailed, 255);
        EXPECT_EQ(readFile(sample.path), sample.fileBytes);
        ASSERT_EQ(backend.screens.size(), 1u);
        EXPECT_TRUE(showsText(gd, backend.screens[0], c.message, 21, 2));
      }
    }
  }
}

TEST(TextBanksCapacity, FailingTextKeepsItsPointerAndTheRestStays) {
  GameData gd = blankGameData();
  useDistinctFont(gd);
  installRecordingBackend();
  gd.romImage.replace(TEXT_BANK1_REGION.table, 2 * TEXT_BANK1_COUNT,
                      std::string(2 * TEXT_BANK1_COUNT, '\x77'));
  // Ten texts that fill the bank but for nine bytes; the eleventh needs ten.
  size_t capacity = TEXT_BANK1_REGION.limit - TEXT_BANK1_REGION.first;
  fillToTotal(gd.textBank1, 10, capacity - 9);
  listSet(gd.textBank1, 11, std::string(9, 'x'));
  listSet(gd.textBank1, 12, "y");
  gd.romImage.replace(TEXT_BANK1_REGION.limit - 9, 9, std::string(9, '\x66'));
  std::string before = gd.romImage;
  packTextBanks(gd);
  EXPECT_EQ(gd.saveFailed, 255);
  EXPECT_EQ(readRomWord(gd, TEXT_BANK1_REGION.table + 2 * 10), capacity - 9);
  EXPECT_EQ(readRomWord(gd, TEXT_BANK1_REGION.table + 2 * 11), 0x7777u);
  EXPECT_EQ(gd.romImage.substr(TEXT_BANK1_REGION.limit - 9, 9),
            before.substr(TEXT_BANK1_REGION.limit - 9, 9));
  // The lists after the failing one are packed all the same.
  EXPECT_EQ(readRomWord(gd, TEXT_BANK3_REGION.table + 2), 1u);
}

// ---------------------------------------------------- texts not storable

TEST(TextBanksZeroBytes, TextWithZeroByteIsRefusedNamingItsList) {
  struct Case {
    const char* message;
    StringList GameData::*list;
    const TextRegion* region;
  };
  const Case cases[] = {
      {"Zero byte in bank 1!", &GameData::textBank1, &TEXT_BANK1_REGION},
      {"Zero byte in bank 3!", &GameData::textBank3, &TEXT_BANK3_REGION},
      {"Zero byte in battle messages!", &GameData::battleMessages, &BATTLE_MESSAGES_REGION},
      {"Zero byte in battle alerts!", &GameData::battleAlerts, &BATTLE_ALERTS_REGION},
      {"Zero byte in status names!", &GameData::statusNames, &STATUS_NAMES_REGION},
      {"Zero byte in map labels!", &GameData::mapTitles, &MAP_TITLES_REGION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LoadedSample sample;
    GameData& gd = sample.gd;
    useDistinctFont(gd);
    RecordingBackend& backend = installRecordingBackend();
    std::string first = listGet(gd.*c.list, 1);
    listSet(gd.*c.list, 2, bytes({0x42, 0, 0x43}));
    saveRom(gd, sample.path);
    EXPECT_EQ(gd.saveFailed, 255);
    EXPECT_EQ(readFile(sample.path), sample.fileBytes);
    ASSERT_EQ(backend.screens.size(), 1u);
    EXPECT_TRUE(showsText(gd, backend.screens[0], c.message, 21, 2));
    // The text before it is written, the refused one is not.
    EXPECT_EQ(readRomBytes(gd, c.region->first, first.size() + 1), first + '\0');
    EXPECT_NE(readRomBytes(gd, c.region->first + first.size() + 1, 2), bytes({0x42, 0}));
  }
}

TEST(TextBanksZeroBytes, OperandZeroAndTrailingCodeStoreAndReadBack) {
  GameData gd = blankGameData();
  listSet(gd.textBank1, 1, bytes({0x42, 3, 0}));  // operand 0x00 at the end
  listSet(gd.textBank1, 2, bytes({4, 0, 0x43}));  // operand 0x00 inside
  listSet(gd.textBank1, 3, bytes({0x44, 3}));     // a code without its operand
  listSet(gd.textBank1, 4, bytes({0x45}));
  packTextBanks(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomBytes(gd, TEXT_BANK1_REGION.first, 15),
            bytes({0x42, 3, 0, 0, 4, 0, 0x43, 0, 0x44, 3, 0, 0, 0x45, 0, 0}));
  readTextBanks(gd);
  EXPECT_EQ(listGet(gd.textBank1, 1), bytes({0x42, 3, 0}));
  EXPECT_EQ(listGet(gd.textBank1, 2), bytes({4, 0, 0x43}));
  // The code gets the operand it is written with, and the next text stays
  // its own.
  EXPECT_EQ(listGet(gd.textBank1, 3), bytes({0x44, 3, 0}));
  EXPECT_EQ(listGet(gd.textBank1, 4), bytes({0x45}));
}

// ------------------------------------------------------------ the sample

TEST(TextBanksSample, DecodedSampleHoldsTheFilledLists) {
  GameData filled;
  buildSampleData(filled);
  LoadedSample sample;
  const GameData& gd = sample.gd;
  struct Case {
    const char* what;
    StringList GameData::*list;
    unsigned count;
  };
  const Case cases[] = {
      {"bank 1", &GameData::textBank1, TEXT_BANK1_COUNT},
      {"bank 3", &GameData::textBank3, TEXT_BANK3_COUNT},
      {"battle messages", &GameData::battleMessages, BATTLE_MESSAGE_COUNT},
      {"battle alerts", &GameData::battleAlerts, BATTLE_ALERT_COUNT},
      {"status names", &GameData::statusNames, STATUS_NAME_COUNT},
      {"map titles", &GameData::mapTitles, STORED_MAP_TITLE_COUNT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(listCount(gd.*c.list), c.list == &GameData::mapTitles ? MAP_TITLE_COUNT : c.count);
    for (unsigned i = 1; i <= c.count; ++i) {
      ASSERT_EQ(listGet(gd.*c.list, i), listGet(filled.*c.list, i)) << i;
    }
    EXPECT_FALSE(listGet(gd.*c.list, 1).empty());
  }
  // The sample carries the codes it is meant to: an operand 0x00 at a
  // message's end, pair codes of both ranges, breaks and waits.
  EXPECT_EQ(listGet(gd.textBank1, 3).substr(listGet(gd.textBank1, 3).size() - 2), bytes({3, 0}));
  std::string all;
  for (unsigned i = 1; i <= TEXT_BANK1_COUNT; ++i) all += listGet(gd.textBank1, i);
  for (int code : {0x01, 0x09, 0x03, 0x04, 0x05, 0x8A, 0xBF, 0xCA, 0xFE}) {
    EXPECT_NE(all.find(static_cast<char>(code)), std::string::npos) << code;
  }
}

}  // namespace
