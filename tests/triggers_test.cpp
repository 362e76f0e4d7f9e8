// Triggers, NPCs and placements: the record layouts, the spans of the lists,
// the writers with their capacity checks and refusals.
#include "rom/triggers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/distinct_font.h"
#include "tests/refused_write.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"
#include "ui/shell.h"

namespace {

// The game's own places and sizes, written out here so that a wrong
// constant in the code cannot agree with itself.
constexpr size_t TRIGGER_WORDS = 0xA8200;  // + 2(m - 1)
// The 384 offset words take 2 * 384 = 0x300 bytes and so end exactly here. A word for a map after
// the last would be the first two bytes of the records.
constexpr size_t TRIGGER_DATA = 0xA8500;
constexpr size_t TRIGGER_DATA_END = 0xA9820;  // the map titles begin here
constexpr size_t RECORD_BYTES = 5;
constexpr unsigned NPCS = 511;
constexpr size_t SPRITES = 0x97200;       // + n
constexpr size_t VISIBILITY = 0x97400;    // + n div 8
constexpr size_t SPEECH_WORDS = 0x99A00;  // + 2n
// NPC 511's word is at 0x99A00 + 0x3FE, the last two bytes before this address, so the list has no
// end word for NPC 511. The region is 0x700 = 1792 bytes.
constexpr size_t SPEECH_DATA = 0x99E00;
constexpr size_t SPEECH_DATA_END = 0x9A500;  // the shop table begins here
constexpr size_t PLACEMENT_WORDS = 0x98200;  // + 2(m - 1)
constexpr size_t PLACEMENT_DATA = 0x98500;
constexpr size_t PLACEMENT_LIMIT = 5118;  // the lists stay below it
constexpr size_t PLACEMENTS_PER_MAP = 12;
constexpr size_t CASE_SCRIPT_MOST = 254;

// Built byte by byte because a zero byte would end an ordinary string literal, and most of the
// records here hold zeros. The cast keeps the low eight bits of each value.
std::string bytes(std::initializer_list<unsigned> values) {
  std::string text;
  for (unsigned v : values) text += static_cast<char>(v);
  return text;
}

// The readers and writers address the image by offset, so it needs its full size before the first
// of them runs. With all bytes zero, every offset word starts as 0.
GameData blankGameData() {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  return gd;
}

// Takes the image but none of the decoded tables. What a reader then finds in the copy can only
// have come from the written bytes.
GameData imageCopy(const GameData& gd) {
  GameData copy;
  copy.romImage = gd.romImage;
  return copy;
}

// Bytes 0 and 1 are x and y, and byte 2 tells the kind: 0xFF event, 0xFE treasure, any other value
// the map byte of a teleport. In a treasure, byte 3 joins the item bit 0x80, the trap bit 0x40 and
// the battle: 0x80 + 0x40 + 5 = 0xC5. In a teleport it joins the facing, shifted left by six, and
// destX: 2 * 64 + 10 = 0x8A.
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
  // destX keeps six bits, so 0x7F becomes 0x3F, and facing keeps two, so 6 becomes 2 and gives
  // 0x80. Together they make 0xBF. Unmasked, bit 6 of destX would change the facing.
  wide.isTeleport = 255;
  wide.destMap = 4;
  wide.destX = 0x7F;
  wide.facing = 6;
  writeTrigger(gd, wide, 0x1000);
  EXPECT_EQ(readRomByte(gd, 0x1003), 0xBF);
  wide = TriggerRecord{};
  wide.isTreasure = 255;
  // Only the low six bits may reach the byte. The two bits above them are the trap and item flags,
  // which are both off here.
  wide.trapBattle = 0xFF;
  writeTrigger(gd, wide, 0x1000);
  EXPECT_EQ(readRomByte(gd, 0x1003), 0x3F);
}

// Offsets count from TRIGGER_DATA, not from the start of the image. Maps count from 1, so map 1
// has the first word.
void placeTriggerWord(GameData& gd, int m, size_t offset) {
  writeRomWord(gd, TRIGGER_WORDS + 2 * (m - 1), offset);
}

// A list runs from its own word to the next map's word, and only whole records count. Map 1 has 12
// bytes, which give two records and leave two bytes unused. Map 2 would run from 12 back to 10 and
// is empty, and map 3's two bytes are too few for a record.
TEST(Triggers, ListSpansAndTheirRegion) {
  GameData gd = blankGameData();
  placeTriggerWord(gd, 1, 0);
  placeTriggerWord(gd, 2, 12);  // map 1: 12 bytes, two records
  placeTriggerWord(gd, 3, 10);  // map 2 ends before it starts; map 3 holds 2 bytes
  for (int m = 4; m <= MAP_COUNT; ++m) placeTriggerWord(gd, m, 12);
  writeRomBytes(gd, TRIGGER_DATA, bytes({1, 2, 0xFF, 3, 0, 4, 5, 0xFE, 0x41, 9, 7, 7}));
  // Offset 12 is where the last map starts. Byte 3 is 0x41 = 1 * 64 + 1, so the facing is 1 and
  // destX is 1.
  writeRomBytes(gd, TRIGGER_DATA + 12, bytes({8, 9, 4, 0x41, 6}));
  readTriggers(gd);
  ASSERT_EQ(gd.mapTable[1].triggers.size(), 2u);
  EXPECT_EQ(gd.mapTable[1].triggers[0].eventCall, 3);
  EXPECT_EQ(gd.mapTable[1].triggers[1].isTreasure, 255);
  EXPECT_EQ(gd.mapTable[1].triggers[1].trapped, 255);
  EXPECT_TRUE(gd.mapTable[2].triggers.empty());
  EXPECT_TRUE(gd.mapTable[3].triggers.empty());
  // The last map runs to the region's end, not to the offset the region's
  // first two bytes would make (0x0201): 4884 bytes, 976 whole records.
  const std::vector<TriggerRecord>& last = gd.mapTable[MAP_COUNT].triggers;
  ASSERT_EQ(last.size(), 976u);
  EXPECT_EQ(last[0].destMap, 4);
  EXPECT_EQ(last[0].facing, 1);
  EXPECT_EQ(gd.triggerCount, 978);

  // A span whose end word points past the region is cut at its end.
  placeTriggerWord(gd, MAP_COUNT - 1, 12);
  placeTriggerWord(gd, MAP_COUNT, 0xFFFF);
  // The second read has to replace the lists of the first: the last map held 976 records and must
  // now be empty, because its start lies past the region.
  readTriggers(gd);
  EXPECT_EQ(gd.mapTable[MAP_COUNT - 1].triggers.size(), 976u);
  EXPECT_TRUE(gd.mapTable[MAP_COUNT].triggers.empty());
}

// Byte 3 of this record comes out as 1 * 64 + 5 = 0x45, the value the packer test looks for.
TriggerRecord teleportTo(uint8_t destMap) {
  TriggerRecord trigger;
  trigger.isTeleport = 255;
  trigger.destMap = destMap;
  trigger.destX = 5;
  trigger.facing = 1;
  return trigger;
}

// Neither kind flag is set, and that is what makes a record an event trigger.
TriggerRecord eventTrigger(uint8_t call, uint8_t x = 0) {
  TriggerRecord trigger;
  trigger.x = x;
  trigger.eventCall = call;
  return trigger;
}

TriggerRecord treasure(uint8_t contents) {
  TriggerRecord trigger;
  trigger.isTreasure = 255;
  trigger.isItem = 255;
  trigger.contents = contents;
  return trigger;
}

void expectSameTriggers(const GameData& a, const GameData& b) {
  for (int m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(a.mapTable[m].triggers, b.mapTable[m].triggers) << m;
  }
}

// The lists are packed against the end of the region and the spare bytes lie in front of them. The
// last map has no end word and reads to the region's end, so spare bytes behind its list would
// come back as extra triggers.
TEST(Triggers, PackerFillsTheRegionUpToItsEnd) {
  GameData gd = blankGameData();
  // Every kind, on maps of both halves and on the last map.
  gd.mapTable[3].triggers = {teleportTo(0x20), treasure(0x30), eventTrigger(2, 9)};
  gd.mapTable[300].triggers = {eventTrigger(1), teleportTo(0xFD), treasure(0)};
  gd.mapTable[MAP_COUNT].triggers = {treasure(7)};
  // A mark on the first byte of the map titles. It must still be there after the records have been
  // written right up to it.
  writeRomBytes(gd, TRIGGER_DATA_END, bytes({0x5A}));
  packTriggers(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  // Seven records take 35 bytes, so the first starts at offset 4896 - 35 = 4861. Maps 1 and 2 are
  // empty, so map 1's word already holds that offset.
  const size_t first = TRIGGER_DATA_END - 7 * RECORD_BYTES;
  EXPECT_EQ(readRomWord(gd, TRIGGER_WORDS), first - TRIGGER_DATA);
  EXPECT_EQ(readRomBytes(gd, first, 5), bytes({0, 0, 0x20, 0x45, 0}));
  EXPECT_EQ(readRomBytes(gd, TRIGGER_DATA_END - 5, 6), bytes({0, 0, 0xFE, 0x80, 7, 0x5A}));
  GameData again = imageCopy(gd);
  readTriggers(again);
  expectSameTriggers(again, gd);
  EXPECT_EQ(again.triggerCount, 7);

  // A shorter list leaves no stale record for the last map to read.
  gd.mapTable[3].triggers.erase(gd.mapTable[3].triggers.begin());
  // With its list empty, the last map's word has to equal the region's length. Any lower offset
  // would make it read the old treasure again.
  gd.mapTable[MAP_COUNT].triggers.clear();
  packTriggers(gd);
  GameData shorter = imageCopy(gd);
  readTriggers(shorter);
  expectSameTriggers(shorter, gd);
  EXPECT_EQ(shorter.triggerCount, 5);
}

// `count` event triggers spread over the maps.
void fillTriggers(GameData& gd, size_t count) {
  for (int m = 1; m <= MAP_COUNT; ++m) gd.mapTable[m].triggers.clear();
  for (size_t k = 0; k < count; ++k) {
    gd.mapTable[1 + k % MAP_COUNT].triggers.push_back(eventTrigger(1, k % 256));
  }
}

constexpr size_t MOST_TRIGGERS = 979;  // whole records in 4,896 bytes

// 979 records take 4895 of the 4896 bytes, so the first list starts at offset 1. One record more
// needs 4900 bytes and is refused.
TEST(Triggers, PackerAtExactFitAndOneRecordOver) {
  GameData gd = blankGameData();
  fillTriggers(gd, MOST_TRIGGERS);
  packTriggers(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, TRIGGER_WORDS), 1u);  // the one byte left over
  GameData again = imageCopy(gd);
  readTriggers(again);
  expectSameTriggers(again, gd);

  GameData over = blankGameData();
  fillTriggers(over, MOST_TRIGGERS + 1);
  expectRefusedWrite(over, packTriggers, "Triggers Overflow!");
}

// The destination shares its byte with the kind marks. A teleport to 0xFE would read back as a
// treasure and one to 0xFF as an event, while 0xFD, used in the packer test, is still a map. The
// message counts triggers from 1.
TEST(Triggers, TeleportToAKindByteIsRefused) {
  for (uint8_t destMap : {uint8_t{0xFE}, uint8_t{0xFF}}) {
    SCOPED_TRACE(destMap);
    GameData gd = blankGameData();
    gd.mapTable[270].triggers = {treasure(1), treasure(2), teleportTo(destMap)};
    expectRefusedWrite(gd, packTriggers, "Map 270 trigger 3 bad destination!");
  }
}

// Makes one case per event, in the given order, with both of its strings empty, so that only the
// event numbers matter to the linking.
EventCallRecord callingEvents(std::initializer_list<unsigned> events) {
  EventCallRecord call;
  for (unsigned e : events) call.cases.push_back({"", "", static_cast<uint8_t>(e)});
  return call;
}

// An event belongs to the lowest map that can call it, either through a trigger or through the
// speech of an NPC placed there. Event 10 is reached from map 300 by call 1 and from map 12 by NPC
// 40, so it gets 12. Event 11 is reached by call 1 alone and gets 300.
TEST(LinkEvents, LowestCallingMapWins) {
  GameData gd = blankGameData();
  // Triggers number the calls from 1, so this first entry of the list is call 1 and the next one
  // is call 2.
  gd.eventCalls.push_back(callingEvents({10, 11}));
  gd.eventCalls.push_back(callingEvents({12, 0, 255}));
  gd.npcTable[40].speech = callingEvents({10, 13});
  gd.npcTable[261].speech = callingEvents({14});
  gd.mapTable[300].triggers = {eventTrigger(1), teleportTo(2), treasure(2)};
  gd.mapTable[200].triggers = {eventTrigger(2)};
  gd.mapTable[150].triggers = {eventTrigger(0)};  // names no call
  // The npc field holds only the low byte of the number. With upperBank set the entry means NPC
  // 256 + 5 = 261, whose speech names event 14.
  PlacementEntry upper;
  upper.upperBank = 255;
  upper.npc = 5;
  gd.npcPlacements[301].entries = {upper};
  PlacementEntry lower;
  lower.npc = 40;
  gd.npcPlacements[12].entries = {lower};
  linkEventsToMaps(gd);
  EXPECT_EQ(gd.loadStopMessage, "");
  EXPECT_EQ(gd.eventScripts[10].map, 12);  // trigger of map 300, NPC on map 12
  EXPECT_EQ(gd.eventScripts[11].map, 300);
  EXPECT_EQ(gd.eventScripts[12].map, 200);
  EXPECT_EQ(gd.eventScripts[13].map, 12);
  EXPECT_EQ(gd.eventScripts[14].map, 301);  // NPC 256 + 5
  EXPECT_EQ(gd.eventScripts[1].map, 1);     // called from nowhere
}

// Call 4 of 4 is the last valid one, and call 7 stops the load. Map 9's link is already made when
// map 5 fails, so the higher map is handled first. Its treasure with contents 200 and its teleport
// to 250 are not taken for calls.
TEST(LinkEvents, CallPastTheListStopsTheLoad) {
  GameData gd = blankGameData();
  for (int k = 0; k < 4; ++k) gd.eventCalls.push_back(callingEvents({20}));
  gd.mapTable[5].triggers = {eventTrigger(7)};
  gd.mapTable[9].triggers = {eventTrigger(4), treasure(200), teleportTo(250)};
  linkEventsToMaps(gd);
  EXPECT_EQ(gd.loadStopMessage, "EVENT CALL OUT OF BOUNDS: 7/4");
  EXPECT_EQ(gd.eventScripts[20].map, 9);  // linked before the stop
}

// The sample's image with map 2's first trigger naming event call 200.
std::string sampleWithBadCall(GameData& gd) {
  buildSampleData(gd);
  // The word at TRIGGER_WORDS + 2 belongs to map 2. Only the image is changed: the tables in gd
  // keep the good trigger, so callers can still take the number of event calls from them.
  const size_t first = TRIGGER_DATA + readRomWord(gd, TRIGGER_WORDS + 2);
  writeRomBytes(gd, first, bytes({4, 5, 0xFF, 200, 0}));
  return gd.romImage;
}

TEST(LinkEvents, DecodeStopsAtTheBadCall) {
  GameData sample;
  std::string image = sampleWithBadCall(sample);
  GameData gd;
  gd.romImage = image;
  auto backend = std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{});
  // The reference is taken before the pointer is moved away. The backend object itself stays where
  // it is, so its text log can be read after the decoding.
  HeadlessBackend& headless = *backend;
  installBackend(std::move(backend));
  decodeTables(gd, printLoadProgress);
  EXPECT_EQ(gd.loadStopMessage,
            "EVENT CALL OUT OF BOUNDS: 200/" + std::to_string(eventCallCount(sample)));
  // The step's line is left unfinished for the message; nothing runs after.
  EXPECT_EQ(unfinishedTextLine(), "Applying finishing touches... ");
  const std::string& lastLine = headless.textLog().back();
  EXPECT_EQ(lastLine.substr(lastLine.size() - 4), "DONE");
  EXPECT_EQ(gd.whiteKindName, "");
}

TEST(LinkEvents, ProgramEndsWithTheStopMessage) {
  TempDir dir;
  GameData sample;
  writeFile(dir.file("bad.smc"), sampleWithBadCall(sample));
  // The last Enter answers the wait after the stop message. The run below leaves it out to show
  // that the program does wait.
  DriveResult result = runDrive(dir.path, "Down Enter Enter");
  EXPECT_EQ(result.exitCode, 0);
  std::vector<std::string> lines = splitLines(result.log);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2],
            "Applying finishing touches... EVENT CALL OUT OF BOUNDS: 200/" +
                std::to_string(eventCallCount(sample)));
  EXPECT_EQ(lines.back(), "Terminating; press any key.");
  // Without a key for the wait the driver exits with 2: the program waits.
  result = runDrive(dir.path, "Down Enter");
  EXPECT_EQ(result.exitCode, 2);
}

// With all offsets 0, each map but the last runs from 0 to 0 and is empty. The last runs from 0 to
// the region's end and reads 4896 / 5 = 979 records.
TEST(TriggersLoad, AllZeroImageLoadsAndSaves) {
  GameData gd = blankGameData();
  decodeTables(gd);
  EXPECT_EQ(gd.loadStopMessage, "");
  EXPECT_EQ(eventCallCount(gd), 0u);
  // The last map owns the whole region: zero records are teleports to map
  // byte 0.
  EXPECT_EQ(gd.mapTable[MAP_COUNT].triggers.size(), MOST_TRIGGERS);
  EXPECT_EQ(gd.triggerCount, static_cast<int32_t>(MOST_TRIGGERS));
  encodeTables(gd);
  EXPECT_EQ(gd.saveFailed, 255);  // the zero bytes make more events than fit
}

// ------------------------------------------------------------------- NPCs

// NPC speech scripts from NPC 1 on, back to back from `start`; word 512
// does not exist.
void placeSpeech(GameData& gd, size_t start, const std::vector<std::string>& scripts) {
  size_t offset = start;
  for (unsigned n = 1; n <= NPCS; ++n) {
    writeRomWord(gd, SPEECH_WORDS + 2 * n, offset);
    if (n <= scripts.size()) {
      writeRomBytes(gd, SPEECH_DATA + offset, scripts[n - 1]);
      offset += scripts[n - 1].size();
    }
  }
}

// NPC 9's flag is bit 9 % 8 = 1 of byte 9 / 8 = 1, hence the value 0x02. In the script, 0xFF 0x07
// closes the case with event 7, and the 0x0C behind it is message text.
TEST(Npcs, SpriteVisibilityAndSpeech) {
  GameData gd = blankGameData();
  writeRomByte(gd, SPRITES + 9, 0x42);
  writeRomByte(gd, VISIBILITY + 1, 0x02);  // NPC 9
  placeSpeech(gd, 0, {"", "", "", "", "", "", "", "", bytes({0xFE, 0x05, 0xFF, 0x07, 0x0C})});
  NpcRecord npc;
  readNpc(gd, npc, 9);
  EXPECT_EQ(npc.sprite, 0x42);
  EXPECT_EQ(npc.visible, 255);
  ASSERT_EQ(npc.speech.cases.size(), 1u);
  EXPECT_EQ(npc.speech.cases[0].event, 7);
  EXPECT_EQ(npc.speech.messages, bytes({0x0C}));
  // Reads into the record that still holds NPC 9, so the reader has to clear the old case and
  // message. NPC 8 is bit 0 of the same visibility byte, which is off.
  readNpc(gd, npc, 8);
  EXPECT_EQ(npc.visible, 0);
  EXPECT_EQ(npc.speech, EventCallRecord{});

  // Toggling NPC 9's visibility changes only bit 1 of its byte.
  writeRomByte(gd, VISIBILITY + 1, 0xFD);
  npc = NpcRecord{};
  npc.visible = 255;
  writeNpc(gd, npc, 9);
  EXPECT_EQ(readRomByte(gd, VISIBILITY + 1), 0xFF);
  npc.visible = 0;
  writeNpc(gd, npc, 9);
  EXPECT_EQ(readRomByte(gd, VISIBILITY + 1), 0xFD);
}

TEST(Npcs, SpeechSpansStayInTheirRegion) {
  GameData gd = blankGameData();
  // NPC 510's word points past the region's end: its script is cut there.
  writeRomWord(gd, SPEECH_WORDS + 2 * 510, 0x6F0);
  writeRomWord(gd, SPEECH_WORDS + 2 * 511, 0xFFFF);
  // This is offset 0x6F0, where NPC 510 starts. The case takes two bytes and the 14 zero bytes up
  // to the region's end become its messages. The case planted just behind the end must not show up
  // as a second one.
  writeRomBytes(gd, SPEECH_DATA_END - 0x10, bytes({0xFF, 0x03}));
  writeRomBytes(gd, SPEECH_DATA_END, bytes({0xFF, 0x04}));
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
  writeRomBytes(last, SPEECH_DATA, bytes({0x01, 0x00}));  // would end at offset 1
  writeRomWord(last, SPEECH_WORDS + 2 * 511, 0x600);
  // The tail fills the region exactly, from 0x600 to 0x700. Its 0xFE bytes stand for unused room
  // behind the last script and must not end up in the messages.
  std::string tail(0x100, '\xFE');
  tail.replace(0, 4, bytes({0xFF, 0x09, 0x21, 0x22}));
  writeRomBytes(last, SPEECH_DATA + 0x600, tail);
  readNpc(last, npc, 511);
  ASSERT_EQ(npc.speech.cases.size(), 1u);
  EXPECT_EQ(npc.speech.cases[0].event, 9);
  EXPECT_EQ(npc.speech.messages, bytes({0x21, 0x22}));
}

// Speech scripts for NPCs 1 to 511 whose bytes come to `total`.
void fillSpeechToTotal(GameData& gd, size_t total) {
  for (unsigned n = 1; n <= NPCS; ++n) gd.npcTable[n] = NpcRecord{};
  for (unsigned n = 1; total > 0; n = n % NPCS + 1) {
    std::string& messages = gd.npcTable[n].speech.messages;
    if (messages.size() >= CASE_SCRIPT_MOST) continue;
    // The remainder keeps each byte below 200, so none can be 0xFE or 0xFF, which have a meaning
    // of their own in a script.
    messages += static_cast<char>(n % 200);
    --total;
  }
}

constexpr size_t NPC_ZERO_BYTES = 6;  // NPC 1 starts after NPC 0's script
constexpr size_t SPEECH_ROOM = SPEECH_DATA_END - SPEECH_DATA - NPC_ZERO_BYTES;

// 1792 bytes less NPC 0's six leave 1786. Dealt out in turn, that is three bytes for each NPC and
// a fourth for NPCs 1 to 253. NPC 511 therefore holds three and NPC 1 has one to give up.
TEST(Npcs, WriterAtExactFitAndOneByteOver) {
  for (size_t total : {SPEECH_ROOM, SPEECH_ROOM - 7}) {
    SCOPED_TRACE(total);
    GameData gd = blankGameData();
    writeRomWord(gd, SPEECH_WORDS + 2, NPC_ZERO_BYTES);
    writeRomBytes(gd, SPEECH_DATA, bytes({0xFF, 1, 0xFF, 2, 0xFF, 3}));
    // Old bytes before the region's end, and the shop table's first byte.
    writeRomBytes(gd, SPEECH_DATA_END - 8, std::string(8, '\x01'));
    writeRomByte(gd, SPEECH_DATA_END, 0x5A);
    fillSpeechToTotal(gd, total);
    // NPC 511 (3 message bytes) gets a case of 4 bytes instead; NPC 1 gives
    // up a byte for it.
    gd.npcTable[NPCS].speech = {{{bytes({1}), "", 4}}, ""};
    gd.npcTable[1].speech.messages.pop_back();
    writeNpcs(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    // NPC 0's bytes stay; what follows the last script reads as nothing.
    EXPECT_EQ(readRomBytes(gd, SPEECH_DATA, 6), bytes({0xFF, 1, 0xFF, 2, 0xFF, 3}));
    EXPECT_EQ(readRomByte(gd, SPEECH_DATA_END), 0x5A);
    // At exact fit these are the four bytes of NPC 511's case: 0xFE before its first string, then
    // 0xFF and the event. Seven bytes short, they are all filler.
    EXPECT_EQ(readRomBytes(gd, SPEECH_DATA_END - 4, 4),
              total == SPEECH_ROOM ? bytes({0xFE, 0x01, 0xFF, 0x04}) : std::string(4, '\xFE'));
    GameData again = imageCopy(gd);
    readNpcs(again);
    for (unsigned n = 1; n <= NPCS; ++n) EXPECT_EQ(again.npcTable[n], gd.npcTable[n]) << n;
  }

  GameData over = blankGameData();
  writeRomWord(over, SPEECH_WORDS + 2, NPC_ZERO_BYTES);
  fillSpeechToTotal(over, SPEECH_ROOM + 1);
  expectRefusedWrite(over, writeNpcs, "NPC speech overflow!");
}

TEST(Npcs, SpeechThatCouldNotReadBackIsRefused) {
  struct Case {
    const char* what;
    unsigned npc;
    EventCallRecord speech;
    const char* message;
  };
  // 255 bytes is one more than a script may hold. A message that begins with 0xFE would be read
  // back as the start of a case instead of as text.
  const Case cases[] = {
      {"255 bytes", 40, {{}, std::string(255, '\x02')}, "NPC 40 speech too long!"},
      {"message 0xFE", 511, {{}, bytes({0xFE, 0x01})}, "NPC 511 speech invalid!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData gd = blankGameData();
    gd.npcTable[c.npc].speech = c.speech;
    // Makes NPC 1 differ from the blank image, so a writer that stored the earlier NPCs before
    // refusing would leave a trace.
    gd.npcTable[1].sprite = 7;
    expectRefusedWrite(gd, writeNpcs, c.message);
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

  // With every bit of the last three bytes set, a bit that no field took up would be missing after
  // packing again.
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

void placeList(GameData& gd, int m, size_t offset, const std::string& list) {
  writeRomWord(gd, PLACEMENT_WORDS + 2 * (m - 1), offset);
  writeRomBytes(gd, PLACEMENT_DATA + offset, list);
}

// A list ends at an NPC byte of 0 or after twelve entries, whichever comes first. Maps 1 and 300
// share one list, yet the entries of map 300 mean NPCs 256 higher, because the half comes from the
// map number and not from the bytes.
TEST(Placements, ListsAreCutAtTwelveAndTakeTheMapsHalf) {
  GameData gd = blankGameData();
  std::string thirteen;
  for (unsigned k = 1; k <= 13; ++k) thirteen += bytes({k, k, 0, 0});
  placeList(gd, 1, 0, thirteen);
  placeList(gd, 300, 0, thirteen);
  // The zero behind the first entry ends the list, so NPC 6 is not read. Map 3's list starts with
  // the zero and is empty.
  placeList(gd, 2, 100, bytes({0x05, 1, 2, 3, 0x00, 0x06, 1, 2, 3}));
  placeList(gd, 3, 200, bytes({0x00, 0x07, 1, 2, 3}));
  readAllNpcPlacements(gd);
  EXPECT_EQ(gd.npcPlacements[1].entries.size(), PLACEMENTS_PER_MAP);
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

// Map 1 takes 2 * 4 bytes and a closing zero, nine in all. Byte 9 is skipped, and byte 10 becomes
// the zero that every map without placements points to.
TEST(Placements, WriterLaysListsBackToBackWithOneSharedZero) {
  GameData gd = blankGameData();
  writeRomByte(gd, PLACEMENT_DATA + 9, 0x77);  // left as it was
  writeRomByte(gd, PLACEMENT_DATA + 10, 0x66);
  gd.npcPlacements[1].entries = {placement(1, 2), placement(3, 4)};
  EXPECT_EQ(npcPlacementsSize(gd), 9u);
  writeAllNpcPlacements(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, PLACEMENT_WORDS), 0u);
  EXPECT_EQ(readRomBytes(gd, PLACEMENT_DATA, 11), bytes({1, 2, 0, 0, 3, 4, 0, 0, 0, 0x77, 0}));
  for (int m = 2; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(readRomWord(gd, PLACEMENT_WORDS + 2 * (m - 1)), 10u) << m;
  }

  // Lists of both halves come back with their maps.
  gd.npcPlacements[5].entries = {placement(9, 1)};
  gd.npcPlacements[5].entries[0].walks = 255;
  gd.npcPlacements[384].upperBank = 255;
  gd.npcPlacements[384].entries = {placement(255, 31), placement(2, 0)};
  // The reader sets the flag on each entry of an upper map, and the comparison below covers it, so
  // it has to be set here as well.
  for (PlacementEntry& entry : gd.npcPlacements[384].entries) entry.upperBank = 255;
  writeAllNpcPlacements(gd);
  GameData again = imageCopy(gd);
  readAllNpcPlacements(again);
  for (int m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(again.npcPlacements[m].entries, gd.npcPlacements[m].entries) << m;
  }
}

// Placements on maps 1 to `maps`, 1 to 12 each, coming to `size` bytes.
void fillPlacementsToSize(GameData& gd, unsigned maps, size_t size) {
  size_t entries = (size - maps) / 4;
  for (int m = 1; m <= static_cast<int>(maps); ++m) {
    size_t count = entries / maps + (static_cast<size_t>(m) <= entries % maps ? 1 : 0);
    MapPlacements& placements = gd.npcPlacements[m];
    placements.upperBank = m > FIRST_HALF_MAP_COUNT ? 255 : 0;
    // The NPC byte runs from 1 to 250 and is never 0, which would end the list early.
    placements.entries.assign(count, placement(m % 250 + 1, m % 32));
    for (PlacementEntry& entry : placements.entries) entry.upperBank = placements.upperBank;
  }
}

// Both halves of the test use 1184 entries. One more map adds just its closing zero, which takes
// the size from 5117 to 5118 and over the limit. In the first half the shared zero sits at size +
// 1 = 5118, where the empty last map points.
TEST(Placements, WriterAtTheLimit) {
  GameData gd = blankGameData();
  fillPlacementsToSize(gd, 381, PLACEMENT_LIMIT - 1);  // 1184 entries on 381 maps
  ASSERT_EQ(npcPlacementsSize(gd), PLACEMENT_LIMIT - 1);
  writeAllNpcPlacements(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, PLACEMENT_WORDS + 2 * 383), PLACEMENT_LIMIT);
  GameData again = imageCopy(gd);
  readAllNpcPlacements(again);
  for (int m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(again.npcPlacements[m].entries, gd.npcPlacements[m].entries) << m;
  }

  GameData over = blankGameData();
  fillPlacementsToSize(over, 382, PLACEMENT_LIMIT);  // 1184 entries on 382 maps
  ASSERT_EQ(npcPlacementsSize(over), PLACEMENT_LIMIT);
  expectRefusedWrite(over, writeAllNpcPlacements, "NPC placements overflow!");
}

// NPC 256 has the low byte 0, and a reader takes that for the end of the list. The entry and those
// behind it would be lost, so the writer refuses it.
TEST(Placements, PlacementWithNpcByteZeroIsRefused) {
  GameData gd = blankGameData();
  gd.npcPlacements[260].upperBank = 255;
  gd.npcPlacements[260].entries = {placement(4, 0), placement(0, 1)};  // NPC 256
  expectRefusedWrite(gd, writeAllNpcPlacements, "Map 260 placement 2 has no NPC!");
}

TEST(TriggersSample, DecodedSampleHoldsTheFilledTables) {
  GameData filled;
  buildSampleData(filled);
  GameData loaded;
  // Only the image goes across, so each comparison below sets what the decoder read against what
  // the sample was built from.
  loaded.romImage = filled.romImage;
  decodeTables(loaded);
  unsigned speeches = 0;
  for (unsigned n = 1; n <= NPCS; ++n) {
    EXPECT_EQ(loaded.npcTable[n], filled.npcTable[n]) << n;
    if (!serializeNpcScript(loaded.npcTable[n].speech).empty()) ++speeches;
  }
  EXPECT_GT(speeches, 100u);
  EXPECT_FALSE(loaded.npcTable[NPCS].speech.cases.empty());
  bool lower = false;
  bool upper = false;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(loaded.npcPlacements[m], filled.npcPlacements[m]) << m;
    if (!loaded.npcPlacements[m].entries.empty())
      (m <= FIRST_HALF_MAP_COUNT ? lower : upper) = true;
  }
  EXPECT_TRUE(lower);
  EXPECT_TRUE(upper);
  EXPECT_EQ(loaded.npcPlacements[300].entries.size(), PLACEMENTS_PER_MAP);

  // Calls count from 1, so the vector has one slot more than there are calls. The checked access
  // below throws if a trigger names a call past the list.
  std::vector<unsigned> callUses(eventCallCount(loaded) + 1);
  unsigned kinds[2][3] = {};  // by half: teleports, treasures, event triggers
  for (int m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(loaded.mapTable[m].triggers, filled.mapTable[m].triggers) << m;
    for (const TriggerRecord& trigger : loaded.mapTable[m].triggers) {
      unsigned kind = trigger.isTeleport ? 0 : trigger.isTreasure ? 1 : 2;
      ++kinds[m > FIRST_HALF_MAP_COUNT][kind];
      if (kind == 2) ++callUses.at(trigger.eventCall);
    }
  }
  for (auto& half : kinds) {
    for (unsigned count : half) EXPECT_GT(count, 0u);
  }
  EXPECT_GT(*std::max_element(callUses.begin(), callUses.end()), 1u);  // shared calls
  EXPECT_FALSE(loaded.mapTable[MAP_COUNT].triggers.empty());
  EXPECT_EQ(loaded.triggerCount, filled.triggerCount);
}

}  // namespace

// A map's base is the number of treasures on the maps before it in its half, kept in one byte. Map
// 1 has two treasures, its teleport not counting, and map 2 has one, so map 3 starts at 3. After
// map 3's 300 the sum is 303, stored as 47.
TEST(TreasureBases, CountTreasuresBeforeEachMapPerHalf) {
  GameData gd;
  TriggerRecord treasure;
  treasure.isTreasure = 0xFF;
  TriggerRecord teleport;
  teleport.isTeleport = 0xFF;
  gd.mapTable[1].triggers = {treasure, teleport, treasure};
  gd.mapTable[2].triggers = {treasure};
  gd.mapTable[3].triggers = std::vector<TriggerRecord>(300, treasure);  // the byte wraps
  gd.mapTable[257].triggers = {treasure};
  gd.mapTable[383].triggers = {treasure};
  // The recount leaves the last map alone. An odd value here shows that it is neither cleared nor
  // replaced by the count of 2 it would otherwise get.
  gd.mapTable[384].treasureBase = 77;
  recountTreasureBases(gd);
  EXPECT_EQ(gd.mapTable[1].treasureBase, 0);
  EXPECT_EQ(gd.mapTable[2].treasureBase, 2);
  EXPECT_EQ(gd.mapTable[3].treasureBase, 3);
  EXPECT_EQ(gd.mapTable[4].treasureBase, (3 + 300) % 256);
  EXPECT_EQ(gd.mapTable[256].treasureBase, (3 + 300) % 256);
  EXPECT_EQ(gd.mapTable[257].treasureBase, 0);  // the upper half counts again
  EXPECT_EQ(gd.mapTable[258].treasureBase, 1);
  EXPECT_EQ(gd.mapTable[383].treasureBase, 1);
  EXPECT_EQ(gd.mapTable[384].treasureBase, 77);  // kept
}

TEST(TreasureBases, SampleAgreesWithItsTriggers) {
  GameData gd;
  buildSampleData(gd);
  // Recounts a full copy, so the bases built into the sample stay available in gd for the
  // comparison.
  GameData recounted = gd;
  recountTreasureBases(recounted);
  for (int m = 1; m <= 384; ++m) {
    EXPECT_EQ(gd.mapTable[m].treasureBase, recounted.mapTable[m].treasureBase) << m;
  }
}
