// Triggers, NPCs and placements: the record layouts, the spans of the lists,
// the writers with their capacity checks and refusals.
#include "rom/triggers.h"

#include <gtest/gtest.h>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/save_error_capture.h"
#include "tools/sample/sample.h"

namespace {

std::string bytes(std::initializer_list<unsigned> values) {
  std::string text;
  for (unsigned v : values) text += static_cast<char>(v);
  return text;
}

GameData blankGameData() {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

GameData imageCopy(const GameData& gd) {
  GameData copy;
  copy.romImage = gd.romImage;
  return copy;
}

TEST(Triggers, RecordLayoutOfEachKind) {
  struct Case {
    const char* what;
    TriggerRecord trigger;
    std::string image;
  };
  TriggerRecord event;
  event.x = 3;
  event.y = 4;
  event.eventCall = 9;
  TriggerRecord treasure;
  treasure.x = 10;
  treasure.y = 11;
  treasure.isTreasure = 255;
  treasure.trapBattle = 5;
  treasure.trapped = 255;
  treasure.isItem = 255;
  treasure.contents = 0xA7;
  TriggerRecord gold = treasure;
  gold.trapped = 0;
  gold.isItem = 0;
  gold.trapBattle = 63;
  TriggerRecord teleport;
  teleport.x = 31;
  teleport.y = 200;
  teleport.isTeleport = 255;
  teleport.destMap = 0x81;
  teleport.destX = 10;
  teleport.facing = 2;
  teleport.destY = 63;
  TriggerRecord toMapOne = teleport;
  toMapOne.destMap = 0;
  toMapOne.facing = 3;
  toMapOne.destX = 63;
  const Case cases[] = {
      {"event", event, bytes({3, 4, 0xFF, 9, 0})},
      {"trapped item treasure", treasure, bytes({10, 11, 0xFE, 0xC5, 0xA7})},
      {"Gold treasure", gold, bytes({10, 11, 0xFE, 0x3F, 0xA7})},
      {"teleport", teleport, bytes({31, 200, 0x81, 0x8A, 63})},
      {"teleport to map byte 0", toMapOne, bytes({31, 200, 0, 0xFF, 63})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData gd = blankGameData();
    writeTrigger(gd, c.trigger, 0x1000);
    EXPECT_EQ(readRomBytes(gd, 0x1000, 5), c.image);
    TriggerRecord back;
    back.contents = 99;  // every field is set by the reader
    readTrigger(gd, back, 0x1000);
    EXPECT_EQ(back, c.trigger);
  }
}

TEST(Triggers, ReaderIgnoresTheEventPadByteAndWriterMasksFields) {
  GameData gd = blankGameData();
  writeRomBytes(gd, 0x1000, bytes({1, 2, 0xFF, 7, 0x55}));
  TriggerRecord trigger;
  readTrigger(gd, trigger, 0x1000);
  EXPECT_EQ(trigger.eventCall, 7);
  EXPECT_EQ(trigger.contents, 0);
  EXPECT_EQ(trigger.isTeleport, 0);

  // Fields wider than their bits do not reach their neighbours.
  TriggerRecord wide;
  wide.isTeleport = 255;
  wide.destMap = 4;
  wide.destX = 0x7F;
  wide.facing = 6;
  writeTrigger(gd, wide, 0x1000);
  EXPECT_EQ(readRomByte(gd, 0x1003), 0xBF);
  wide = TriggerRecord{};
  wide.isTreasure = 255;
  wide.trapBattle = 0xFF;
  writeTrigger(gd, wide, 0x1000);
  EXPECT_EQ(readRomByte(gd, 0x1003), 0x3F);
}

// ------------------------------------------------------------------- NPCs

// NPC speech scripts from NPC 1 on, back to back from `start`; word 512
// does not exist.
void placeSpeech(GameData& gd, size_t start, const std::vector<std::string>& scripts) {
  size_t offset = start;
  for (unsigned n = 1; n <= NPC_COUNT; ++n) {
    writeRomWord(gd, NPC_SPEECH_POINTERS_OFFSET + 2 * n, offset);
    if (n <= scripts.size()) {
      writeRomBytes(gd, NPC_SPEECH_OFFSET + offset, scripts[n - 1]);
      offset += scripts[n - 1].size();
    }
  }
}

TEST(Npcs, SpriteVisibilityAndSpeech) {
  GameData gd = blankGameData();
  writeRomByte(gd, NPC_SPRITES_OFFSET + 9, 0x42);
  writeRomByte(gd, NPC_VISIBILITY_OFFSET + 1, 0x02);  // NPC 9
  placeSpeech(gd, 0, {"", "", "", "", "", "", "", "", bytes({0xFE, 0x05, 0xFF, 0x07, 0x0C})});
  NpcRecord npc;
  readNpc(gd, npc, 9);
  EXPECT_EQ(npc.sprite, 0x42);
  EXPECT_EQ(npc.visible, 255);
  ASSERT_EQ(npc.speech.cases.size(), 1u);
  EXPECT_EQ(npc.speech.cases[0].event, 7);
  EXPECT_EQ(npc.speech.messages, bytes({0x0C}));
  readNpc(gd, npc, 8);
  EXPECT_EQ(npc.visible, 0);
  EXPECT_EQ(npc.speech, EventCallRecord{});

  // Toggling NPC 9's visibility changes only bit 1 of its byte.
  writeRomByte(gd, NPC_VISIBILITY_OFFSET + 1, 0xFD);
  npc = NpcRecord{};
  npc.visible = 255;
  writeNpc(gd, npc, 9);
  EXPECT_EQ(readRomByte(gd, NPC_VISIBILITY_OFFSET + 1), 0xFF);
  npc.visible = 0;
  writeNpc(gd, npc, 9);
  EXPECT_EQ(readRomByte(gd, NPC_VISIBILITY_OFFSET + 1), 0xFD);
}

TEST(Npcs, SpeechSpansStayInTheirRegion) {
  GameData gd = blankGameData();
  // NPC 510's word points past the region's end: its script is cut there.
  writeRomWord(gd, NPC_SPEECH_POINTERS_OFFSET + 2 * 510, 0x6F0);
  writeRomWord(gd, NPC_SPEECH_POINTERS_OFFSET + 2 * 511, 0xFFFF);
  writeRomBytes(gd, NPC_SPEECH_END - 0x10, bytes({0xFF, 0x03}));
  writeRomBytes(gd, NPC_SPEECH_END, bytes({0xFF, 0x04}));
  NpcRecord npc;
  readNpc(gd, npc, 510);
  ASSERT_EQ(npc.speech.cases.size(), 1u);
  EXPECT_EQ(npc.speech.cases[0].event, 3);
  EXPECT_EQ(npc.speech.messages.size(), 0x10u - 2);
  // NPC 511 starts past the end: nothing.
  readNpc(gd, npc, 511);
  EXPECT_EQ(npc.speech, EventCallRecord{});

  // The last NPC's script runs to the region's end, not to the offset that
  // the first two bytes of the speech data would make.
  GameData last = blankGameData();
  writeRomBytes(last, NPC_SPEECH_OFFSET, bytes({0x01, 0x00}));  // would end at offset 1
  writeRomWord(last, NPC_SPEECH_POINTERS_OFFSET + 2 * 511, 0x600);
  std::string tail(0x100, '\xFE');
  tail.replace(0, 4, bytes({0xFF, 0x09, 0x21, 0x22}));
  writeRomBytes(last, NPC_SPEECH_OFFSET + 0x600, tail);
  readNpc(last, npc, 511);
  ASSERT_EQ(npc.speech.cases.size(), 1u);
  EXPECT_EQ(npc.speech.cases[0].event, 9);
  EXPECT_EQ(npc.speech.messages, bytes({0x21, 0x22}));
}

// Speech scripts for NPCs 1 to 511 whose bytes come to `total`.
void fillSpeechToTotal(GameData& gd, size_t total) {
  for (unsigned n = 1; n <= NPC_COUNT; ++n) gd.npcTable[n] = NpcRecord{};
  for (unsigned n = 1; total > 0; n = n % NPC_COUNT + 1) {
    std::string& messages = gd.npcTable[n].speech.messages;
    if (messages.size() >= MAX_CASE_SCRIPT_BYTES) continue;
    messages += static_cast<char>(n % 200);
    --total;
  }
}

constexpr size_t NPC_ZERO_BYTES = 6;  // NPC 1 starts after NPC 0's script
constexpr size_t SPEECH_ROOM = NPC_SPEECH_END - NPC_SPEECH_OFFSET - NPC_ZERO_BYTES;

TEST(Npcs, WriterAtExactFitAndOneByteOver) {
  installRecordingBackend();
  for (size_t total : {SPEECH_ROOM, SPEECH_ROOM - 7}) {
    SCOPED_TRACE(total);
    GameData gd = blankGameData();
    writeRomWord(gd, NPC_SPEECH_POINTERS_OFFSET + 2, NPC_ZERO_BYTES);
    writeRomBytes(gd, NPC_SPEECH_OFFSET, bytes({0xFF, 1, 0xFF, 2, 0xFF, 3}));
    // Old bytes before the region's end, and the shop table's first byte.
    writeRomBytes(gd, NPC_SPEECH_END - 8, std::string(8, '\x01'));
    writeRomByte(gd, NPC_SPEECH_END, 0x5A);
    fillSpeechToTotal(gd, total);
    // NPC 511 (3 message bytes) gets a case of 4 bytes instead; NPC 1 gives
    // up a byte for it.
    gd.npcTable[NPC_COUNT].speech = {{{bytes({1}), "", 4}}, ""};
    gd.npcTable[1].speech.messages.pop_back();
    writeNpcs(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    // NPC 0's bytes stay; what follows the last script reads as nothing.
    EXPECT_EQ(readRomBytes(gd, NPC_SPEECH_OFFSET, 6), bytes({0xFF, 1, 0xFF, 2, 0xFF, 3}));
    EXPECT_EQ(readRomByte(gd, NPC_SPEECH_END), 0x5A);
    EXPECT_EQ(readRomBytes(gd, NPC_SPEECH_END - 4, 4),
              total == SPEECH_ROOM ? bytes({0xFE, 0x01, 0xFF, 0x04}) : std::string(4, '\xFE'));
    GameData again = imageCopy(gd);
    readNpcs(again);
    for (unsigned n = 1; n <= NPC_COUNT; ++n) EXPECT_EQ(again.npcTable[n], gd.npcTable[n]) << n;
  }

  GameData over = blankGameData();
  useDistinctFont(over);
  RecordingBackend& backend = installRecordingBackend();
  writeRomWord(over, NPC_SPEECH_POINTERS_OFFSET + 2, NPC_ZERO_BYTES);
  fillSpeechToTotal(over, SPEECH_ROOM + 1);
  const std::string before = over.romImage;
  writeNpcs(over);
  EXPECT_EQ(over.saveFailed, 255);
  EXPECT_EQ(over.romImage, before);
  ASSERT_EQ(backend.screens.size(), 1u);
  EXPECT_TRUE(showsText(over, backend.screens[0], "NPC speech overflow!", 21, 2));
}

TEST(Npcs, SpeechThatCouldNotReadBackIsRefused) {
  struct Case {
    const char* what;
    unsigned npc;
    EventCallRecord speech;
    const char* message;
  };
  const Case cases[] = {
      {"255 bytes", 40, {{}, std::string(255, '\x02')}, "NPC 40 speech too long!"},
      {"message 0xFE", 511, {{}, bytes({0xFE, 0x01})}, "NPC 511 speech invalid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData gd = blankGameData();
    useDistinctFont(gd);
    RecordingBackend& backend = installRecordingBackend();
    gd.npcTable[c.npc].speech = c.speech;
    gd.npcTable[1].sprite = 7;
    const std::string before = gd.romImage;
    writeNpcs(gd);
    EXPECT_EQ(gd.saveFailed, 255);
    EXPECT_EQ(gd.romImage, before);
    ASSERT_EQ(backend.screens.size(), 1u);
    EXPECT_TRUE(showsText(gd, backend.screens[0], c.message, 21, 2));
  }
}

// -------------------------------------------------------------- placements

TEST(Placements, EntryBitLayout) {
  PlacementEntry entry;
  entry.npc = 0x9C;
  entry.x = 31;
  entry.xBit6 = 255;
  entry.walks = 255;
  entry.y = 5;
  entry.yBit5 = 255;
  entry.intangible = 255;
  entry.facing = 3;
  entry.palette = 2;
  entry.marches = 255;
  entry.speed = 1;
  const std::string packed = bytes({0x9C, 0xDF, 0xA5, 0x6B});
  EXPECT_EQ(packPlacementEntry(entry), packed);
  PlacementEntry back;
  unpackPlacementEntry(back, packed);
  EXPECT_EQ(back, entry);

  const std::string all = bytes({0x01, 0xFF, 0xFF, 0xFF});
  unpackPlacementEntry(back, all);
  EXPECT_EQ(packPlacementEntry(back), all);
  EXPECT_EQ(back.x, 31);
  EXPECT_EQ(back.speed, 3);
  EXPECT_EQ(back.turns, 255);

  // Each field is masked to its bits.
  PlacementEntry wide;
  wide.npc = 1;
  wide.x = 0xFF;
  wide.facing = 7;
  wide.palette = 7;
  wide.speed = 7;
  EXPECT_EQ(packPlacementEntry(wide), bytes({0x01, 0x1F, 0x00, 0xCF}));
}

void placeList(GameData& gd, unsigned m, size_t offset, const std::string& list) {
  writeRomWord(gd, PLACEMENT_POINTERS_OFFSET + 2 * (m - 1), offset);
  writeRomBytes(gd, PLACEMENT_LISTS_OFFSET + offset, list);
}

TEST(Placements, ListsAreCutAtTwelveAndTakeTheMapsHalf) {
  GameData gd = blankGameData();
  std::string thirteen;
  for (unsigned k = 1; k <= 13; ++k) thirteen += bytes({k, k, 0, 0});
  placeList(gd, 1, 0, thirteen);
  placeList(gd, 300, 0, thirteen);
  placeList(gd, 2, 100, bytes({0x05, 1, 2, 3, 0x00, 0x06, 1, 2, 3}));
  placeList(gd, 3, 200, bytes({0x00, 0x07, 1, 2, 3}));
  readAllNpcPlacements(gd);
  EXPECT_EQ(gd.npcPlacements[1].entries.size(), MAX_PLACEMENTS_PER_MAP);
  EXPECT_EQ(gd.npcPlacements[1].entries[11].npc, 12);
  EXPECT_EQ(gd.npcPlacements[1].upperBank, 0);
  EXPECT_EQ(gd.npcPlacements[1].entries[0].upperBank, 0);
  ASSERT_EQ(gd.npcPlacements[2].entries.size(), 1u);
  EXPECT_EQ(gd.npcPlacements[2].entries[0].npc, 5);
  EXPECT_EQ(gd.npcPlacements[300].upperBank, 255);
  EXPECT_EQ(gd.npcPlacements[300].entries[4].upperBank, 255);
  EXPECT_EQ(placementNpcNumber(gd.npcPlacements[300].entries[4]), 261u);
  EXPECT_EQ(gd.npcPlacements[256].upperBank, 0);
  EXPECT_EQ(gd.npcPlacements[257].upperBank, 255);
  EXPECT_TRUE(gd.npcPlacements[3].entries.empty());
}

PlacementEntry placement(unsigned npc, unsigned x) {
  PlacementEntry entry;
  entry.npc = static_cast<uint8_t>(npc);
  entry.x = static_cast<uint8_t>(x);
  return entry;
}

TEST(Placements, WriterLaysListsBackToBackWithOneSharedZero) {
  installRecordingBackend();
  GameData gd = blankGameData();
  writeRomByte(gd, PLACEMENT_LISTS_OFFSET + 9, 0x77);  // left as it was
  writeRomByte(gd, PLACEMENT_LISTS_OFFSET + 10, 0x66);
  gd.npcPlacements[1].entries = {placement(1, 2), placement(3, 4)};
  EXPECT_EQ(npcPlacementsSize(gd), 9u);
  writeAllNpcPlacements(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, PLACEMENT_POINTERS_OFFSET), 0u);
  EXPECT_EQ(readRomBytes(gd, PLACEMENT_LISTS_OFFSET, 11),
            bytes({1, 2, 0, 0, 3, 4, 0, 0, 0, 0x77, 0}));
  for (unsigned m = 2; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(readRomWord(gd, PLACEMENT_POINTERS_OFFSET + 2 * (m - 1)), 10u) << m;
  }

  // Lists of both halves come back with their maps.
  gd.npcPlacements[5].entries = {placement(9, 1)};
  gd.npcPlacements[5].entries[0].walks = 255;
  gd.npcPlacements[384].upperBank = 255;
  gd.npcPlacements[384].entries = {placement(255, 31), placement(2, 0)};
  for (PlacementEntry& entry : gd.npcPlacements[384].entries) entry.upperBank = 255;
  writeAllNpcPlacements(gd);
  GameData again = imageCopy(gd);
  readAllNpcPlacements(again);
  for (unsigned m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(again.npcPlacements[m].entries, gd.npcPlacements[m].entries) << m;
  }
}

// Placements on maps 1 to `maps`, 1 to 12 each, coming to `size` bytes.
void fillPlacementsToSize(GameData& gd, unsigned maps, size_t size) {
  size_t entries = (size - maps) / 4;
  for (unsigned m = 1; m <= maps; ++m) {
    size_t count = entries / maps + (m <= entries % maps ? 1 : 0);
    MapPlacements& placements = gd.npcPlacements[m];
    placements.upperBank = m >= FIRST_UPPER_MAP ? 255 : 0;
    placements.entries.assign(count, placement(m % 250 + 1, m % 32));
    for (PlacementEntry& entry : placements.entries) entry.upperBank = placements.upperBank;
  }
}

TEST(Placements, WriterAtTheLimit) {
  installRecordingBackend();
  GameData gd = blankGameData();
  fillPlacementsToSize(gd, 381, PLACEMENT_BYTES_LIMIT - 1);  // 1184 entries on 381 maps
  ASSERT_EQ(npcPlacementsSize(gd), PLACEMENT_BYTES_LIMIT - 1);
  writeAllNpcPlacements(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, PLACEMENT_POINTERS_OFFSET + 2 * 383), PLACEMENT_BYTES_LIMIT);
  GameData again = imageCopy(gd);
  readAllNpcPlacements(again);
  for (unsigned m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(again.npcPlacements[m].entries, gd.npcPlacements[m].entries) << m;
  }

  GameData over = blankGameData();
  useDistinctFont(over);
  RecordingBackend& backend = installRecordingBackend();
  fillPlacementsToSize(over, 382, PLACEMENT_BYTES_LIMIT);  // 1184 entries on 382 maps
  ASSERT_EQ(npcPlacementsSize(over), PLACEMENT_BYTES_LIMIT);
  const std::string before = over.romImage;
  writeAllNpcPlacements(over);
  EXPECT_EQ(over.saveFailed, 255);
  EXPECT_EQ(over.romImage, before);
  ASSERT_EQ(backend.screens.size(), 1u);
  EXPECT_TRUE(showsText(over, backend.screens[0], "NPC placements overflow!", 21, 2));
}

TEST(Placements, PlacementWithNpcByteZeroIsRefused) {
  GameData gd = blankGameData();
  useDistinctFont(gd);
  RecordingBackend& backend = installRecordingBackend();
  gd.npcPlacements[260].upperBank = 255;
  gd.npcPlacements[260].entries = {placement(4, 0), placement(0, 1)};  // NPC 256
  const std::string before = gd.romImage;
  writeAllNpcPlacements(gd);
  EXPECT_EQ(gd.saveFailed, 255);
  EXPECT_EQ(gd.romImage, before);
  ASSERT_EQ(backend.screens.size(), 1u);
  EXPECT_TRUE(showsText(gd, backend.screens[0], "Map 260 placement 2 has no NPC!", 21, 2));
}

TEST(TriggersSample, DecodedSampleHoldsTheFilledTables) {
  GameData filled;
  buildSampleData(filled);
  GameData loaded;
  loaded.romImage = filled.romImage;
  decodeTables(loaded, false);
  unsigned speeches = 0;
  for (unsigned n = 1; n <= NPC_COUNT; ++n) {
    EXPECT_EQ(loaded.npcTable[n], filled.npcTable[n]) << n;
    if (!serializeNpcScript(loaded.npcTable[n].speech).empty()) ++speeches;
  }
  EXPECT_GT(speeches, 100u);
  EXPECT_FALSE(loaded.npcTable[NPC_COUNT].speech.cases.empty());
  bool lower = false;
  bool upper = false;
  for (unsigned m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(loaded.npcPlacements[m], filled.npcPlacements[m]) << m;
    if (!loaded.npcPlacements[m].entries.empty()) (m < FIRST_UPPER_MAP ? lower : upper) = true;
  }
  EXPECT_TRUE(lower);
  EXPECT_TRUE(upper);
  EXPECT_EQ(loaded.npcPlacements[300].entries.size(), MAX_PLACEMENTS_PER_MAP);
}

}  // namespace
