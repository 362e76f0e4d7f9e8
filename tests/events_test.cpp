// Event scripts and event calls: the operand counts, the two parts, the
// conditional counts in both forms, the case-script grammar, the bounded
// reads and the two packers with their capacity checks.
#include "rom/events.h"

#include <gtest/gtest.h>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/distinct_font.h"
#include "tests/refused_write.h"
#include "tools/sample/sample.h"

namespace {

// The game's own places and sizes, written out here so that a wrong
// constant in the code cannot agree with itself.
constexpr size_t PATCH_BYTES = 0x7F71;
constexpr size_t PATCH_BYTE_COUNT = 8;
constexpr unsigned EVENTS = 254;
constexpr size_t EVENT_WORDS = 0x90200;  // + 2e
constexpr size_t EVENT_DATA = 0x90400;
constexpr size_t EVENT_ROOM = 28160;    // up to 0x971FF
constexpr size_t CALL_WORDS = 0x97460;  // + 2k
constexpr size_t CALL_DATA = 0x97660;
constexpr size_t CALL_DATA_END = 0x98200;  // the placement pointers begin here
constexpr unsigned CALL_ENTRIES = 255;     // entries 0 to 254
constexpr unsigned MOST_CALLS = 254;       // entries 1 to 254 after a save

std::string bytes(std::initializer_list<unsigned> values) {
  std::string text;
  for (unsigned v : values) text += static_cast<char>(v);
  return text;
}

std::string hex(const std::string& text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (!out.empty()) out += ' ';
    out += digits[static_cast<uint8_t>(c) >> 4];
    out += digits[static_cast<uint8_t>(c) & 15];
  }
  return out;
}

std::vector<std::string> hexCommands(const StringList& part) {
  std::vector<std::string> out;
  for (const std::string& command : part.items) out.push_back(hex(command));
  return out;
}

GameData blankGameData(uint8_t patchFlag = 0) {
  GameData gd;
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
  gd.eventPatchFlag = patchFlag;
  return gd;
}

// Event e starting at `offset` bytes into the event region.
void placeEvent(GameData& gd, unsigned e, size_t offset, const std::string& script) {
  writeRomWord(gd, EVENT_WORDS + 2 * e, offset);
  writeRomBytes(gd, EVENT_DATA + offset, script);
}

EventScript readEvent(const GameData& gd, unsigned e, size_t room = EVENT_ROOM) {
  EventScript event;
  readEventScript(gd, event, e, room);
  return event;
}

// A fresh GameData holding a copy of the image only.
GameData imageCopy(const GameData& gd) {
  GameData copy;
  copy.romImage = gd.romImage;
  copy.eventPatchFlag = gd.eventPatchFlag;
  return copy;
}

StringList partOf(std::initializer_list<std::string> commands) {
  StringList part;
  for (const std::string& command : commands) listAppend(part, command);
  return part;
}

TEST(EventScripts, OperandCountsByCommandByte) {
  struct Range {
    unsigned first, last, clear, patched;
  };
  const Range ranges[] = {
      {0x00, 0xDA, 0, 0}, {0xDB, 0xE1, 1, 1}, {0xE2, 0xE2, 2, 2}, {0xE3, 0xEA, 1, 1},
      {0xEB, 0xEB, 2, 2}, {0xEC, 0xFB, 1, 1}, {0xFC, 0xFC, 1, 2}, {0xFD, 0xFD, 1, 1},
      {0xFE, 0xFE, 4, 4}, {0xFF, 0xFF, 0, 0},
  };
  GameData clear = blankGameData(0);
  GameData patched = blankGameData(0xFF);
  for (const Range& r : ranges) {
    for (unsigned b = r.first; b <= r.last; ++b) {
      SCOPED_TRACE(b);
      EXPECT_EQ(eventOperandCount(clear, static_cast<uint8_t>(b)), r.clear);
      EXPECT_EQ(eventOperandCount(patched, static_cast<uint8_t>(b)), r.patched);
    }
  }
}

TEST(EventScripts, PatchFlagComesFromTheEightPatchBytes) {
  GameData gd = blankGameData();
  auto fill = [&](size_t from, size_t to, uint8_t value) {
    for (size_t o = from; o < to; ++o) writeRomByte(gd, o, value);
  };
  fill(PATCH_BYTES, PATCH_BYTES + PATCH_BYTE_COUNT, 0xFF);
  computeEventPatchFlag(gd);
  EXPECT_EQ(gd.eventPatchFlag, 0);
  // The bytes around them do not count.
  writeRomByte(gd, PATCH_BYTES - 1, 0x00);
  writeRomByte(gd, PATCH_BYTES + PATCH_BYTE_COUNT, 0x00);
  computeEventPatchFlag(gd);
  EXPECT_EQ(gd.eventPatchFlag, 0);
  for (size_t k = 0; k < PATCH_BYTE_COUNT; ++k) {
    SCOPED_TRACE(k);
    fill(PATCH_BYTES, PATCH_BYTES + PATCH_BYTE_COUNT, 0xFF);
    writeRomByte(gd, PATCH_BYTES + k, 0xFE);
    computeEventPatchFlag(gd);
    EXPECT_EQ(gd.eventPatchFlag, 0xFF);
  }
}

TEST(EventScripts, ConditionalFormFollowsThePatchFlag) {
  // Unpatched, FC takes one operand.
  GameData clear = blankGameData(0);
  placeEvent(clear, 1, 0, bytes({0xFC, 0x05, 0xE9, 0x0A, 0xFF}));
  EventScript unpatched = readEvent(clear, 1);
  EXPECT_EQ(hexCommands(unpatched.mainPart), (std::vector<std::string>{"FC 05", "E9 0A", "FF"}));
  // Its operand is no count: it goes back as it was.
  writeEventScript(clear, unpatched, EVENT_DATA + 100);
  EXPECT_EQ(readRomBytes(clear, EVENT_DATA + 100, 5), bytes({0xFC, 0x05, 0xE9, 0x0A, 0xFF}));
  EXPECT_EQ(hex(listGet(unpatched.mainPart, 1)), "FC 05");

  // Patched, FC f n: the 3 bytes of E9 0A and D1 are 2 commands in memory,
  // and go back to the image as 3.
  GameData gd = blankGameData(0xFF);
  const std::string script = bytes({0xFC, 0x05, 0x03, 0xE9, 0x0A, 0xD1, 0xFF});
  placeEvent(gd, 1, 0, script);
  EventScript event = readEvent(gd, 1);
  EXPECT_EQ(hexCommands(event.mainPart),
            (std::vector<std::string>{"FC 05 02", "E9 0A", "D1", "FF"}));
  EXPECT_EQ(eventScriptByteLength(event), script.size());
  writeEventScript(gd, event, EVENT_DATA + 100);
  EXPECT_EQ(readRomBytes(gd, EVENT_DATA + 100, script.size()), script);
  EXPECT_EQ(hex(listGet(event.mainPart, 1)), "FC 05 02");  // memory counts commands again
}

TEST(EventScripts, ConditionCountConversions) {
  GameData gd = blankGameData(0xFF);
  struct Case {
    const char* what;
    StringList imagePart;   // counts in bytes
    unsigned memoryCount;   // after conditionCountsToCommands
    unsigned writtenCount;  // after conditionCountsToBytes of that
  };
  const std::string loadMap = bytes({0xFE, 1, 2, 3, 4});
  StringList fiveLoads = partOf({bytes({0xFC, 0x01, 25})});
  for (int k = 0; k < 5; ++k) listAppend(fiveLoads, loadMap);
  listAppend(fiveLoads, bytes({0xFF}));
  StringList manyLoads = partOf({bytes({0xFC, 0x01, 255})});
  for (int k = 0; k < 60; ++k) listAppend(manyLoads, loadMap);
  listAppend(manyLoads, bytes({0xFF}));
  const Case cases[] = {
      {"three bytes over two commands",
       partOf({bytes({0xFC, 0x05, 0x03}), bytes({0xE9, 0x0A}), bytes({0xD1}), bytes({0xFF})}), 2,
       3},
      {"five load-map commands", fiveLoads, 5, 25},
      // A count of 2 over a load-map command (4 operands) goes below zero at
      // once: -2, kept as its low 8 bits. An 8-bit count would have wrapped
      // to 254 and walked on.
      {"count overrun by operands", partOf({bytes({0xFC, 0x00, 0x02}), loadMap, bytes({0xFF})}),
       0xFE, 0xFF},
      // Past the end of the part only the commands that exist add operands.
      {"count past the part's end",
       partOf({bytes({0xFC, 0x00, 0x06}), bytes({0xE9, 0x0A}), bytes({0xFF})}), 5, 6},
      {"count of zero", partOf({bytes({0xFC, 0x80, 0x00}), bytes({0xE9, 0x0A}), bytes({0xFF})}), 0,
       0},
      {"a count of 255 over load-map commands", manyLoads, 51, 255},
  };
  // The save writes what converting to bytes gives, and leaves in memory
  // what converting there and back leaves.
  auto expectSavedAsConverted = [&](const EventScript& event) {
    EventScript converted = event;
    conditionCountsToBytes(gd, converted);
    std::string image;
    for (const StringList* part : {&converted.mainPart, &converted.secondPart}) {
      for (const std::string& command : part->items) image += command;
    }
    conditionCountsToCommands(gd, converted);
    EventScript saved = event;
    writeEventScript(gd, saved, EVENT_DATA + 100);
    EXPECT_EQ(hex(readRomBytes(gd, EVENT_DATA + 100, image.size())), hex(image));
    EXPECT_EQ(saved, converted);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventScript event;
    event.secondPart = c.imagePart;  // the second part converts the same way
    conditionCountsToCommands(gd, event);
    EXPECT_EQ(static_cast<uint8_t>(listGet(event.secondPart, 1).back()), c.memoryCount);
    expectSavedAsConverted(event);
    conditionCountsToBytes(gd, event);
    EXPECT_EQ(static_cast<uint8_t>(listGet(event.secondPart, 1).back()), c.writtenCount);
  }
  // Converting to bytes never gives a count above 255; the save then keeps
  // in memory the count a reload reads.
  EventScript event;
  event.mainPart = manyLoads;
  listSet(event.mainPart, 1, bytes({0xFC, 0x01, 100}));
  expectSavedAsConverted(event);
  conditionCountsToBytes(gd, event);
  EXPECT_EQ(hex(listGet(event.mainPart, 1)), "FC 01 FF");
}

TEST(EventScripts, SecondPartFollowsAYesNoCommandOfTheMainPart) {
  GameData gd = blankGameData(0);
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> mainPart;
    std::vector<std::string> secondPart;
  };
  const Case cases[] = {
      {"one Yes/No",
       bytes({0xF8, 0x10, 0xD1, 0xFF, 0xE9, 0x01, 0xFF, 0xD2, 0xFF}),
       {"F8 10", "D1", "FF"},
       {"E9 01", "FF"}},
      {"two Yes/No, one second part",
       bytes({0xF8, 0x10, 0xF8, 0x11, 0xFF, 0xD3, 0xFF, 0xD4}),
       {"F8 10", "F8 11", "FF"},
       {"D3", "FF"}},
      {"0xF8 as an operand only", bytes({0xE9, 0xF8, 0xFF, 0xD3, 0xFF}), {"E9 F8", "FF"}, {}},
      {"0xFF as an operand",
       bytes({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       {"FE FF FF FF FF", "FF"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placeEvent(gd, 7, 40, c.script);
    EventScript event = readEvent(gd, 7);
    EXPECT_EQ(hexCommands(event.mainPart), c.mainPart);
    EXPECT_EQ(hexCommands(event.secondPart), c.secondPart);
  }
}

TEST(EventScripts, ReadsAreBoundedByTheRoomAndTheImage) {
  GameData gd = blankGameData(0);
  // An event with no END within its room gets one in memory.
  placeEvent(gd, 1, 0, std::string(10, '\xD1'));
  EventScript event = readEvent(gd, 1, 6);
  EXPECT_EQ(listCount(event.mainPart), 7u);
  EXPECT_EQ(hex(listGet(event.mainPart, 7)), "FF");

  // A Yes/No main part cut by the room: the second part is END alone.
  placeEvent(gd, 2, 0, bytes({0xF8, 0x01, 0xD1, 0xD1}));
  event = readEvent(gd, 2, 3);
  EXPECT_EQ(hexCommands(event.mainPart), (std::vector<std::string>{"F8 01", "D1", "FF"}));
  EXPECT_EQ(hexCommands(event.secondPart), (std::vector<std::string>{"FF"}));

  // At the image end the operands past it read as 0 and the part ends.
  placeEvent(gd, 3, 0, bytes({0xD1, 0xD2, 0xFE}));
  gd.romImage.resize(EVENT_DATA + 3);
  event = readEvent(gd, 3);
  EXPECT_EQ(hexCommands(event.mainPart),
            (std::vector<std::string>{"D1", "D2", "FE 00 00 00 00", "FF"}));
}

TEST(EventScripts, AllZeroRegionLoadsNoMoreThanItsRoom) {
  GameData gd = blankGameData(0);
  readEventScripts(gd);
  // Every event starts at the region's first byte; the first takes the whole
  // room, the others none, each with its END.
  EXPECT_EQ(listCount(gd.eventScripts[1].mainPart), EVENT_ROOM + 1);
  size_t total = 0;
  for (unsigned e = 1; e <= EVENTS; ++e) total += eventScriptByteLength(gd.eventScripts[e]);
  EXPECT_EQ(total, EVENT_ROOM + EVENTS);
  EXPECT_EQ(hexCommands(gd.eventScripts[2].mainPart), (std::vector<std::string>{"FF"}));
}

// Events 1 to 254 whose bytes come to `total`.
void fillEventsToTotal(GameData& gd, size_t total) {
  for (unsigned e = 1; e <= EVENTS; ++e) {
    EventScript& event = gd.eventScripts[e];
    event = EventScript{};
    listAppend(event.mainPart, bytes({0xFF}));
  }
  StringList& first = gd.eventScripts[1].mainPart;
  first.items.assign(total - EVENTS, bytes({0xD1}));
  listAppend(first, bytes({0xFF}));
}

TEST(EventScripts, PackerAtExactFitAndOneByteOver) {
  {
    GameData gd = blankGameData(0);
    fillEventsToTotal(gd, EVENT_ROOM);
    writeRomWord(gd, EVENT_WORDS, 0xBEEF);  // the word of event 0 is not written
    packEventScripts(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    EXPECT_EQ(readRomWord(gd, EVENT_WORDS), 0xBEEFu);
    EXPECT_EQ(readRomByte(gd, EVENT_DATA + EVENT_ROOM - 1), 0xFF);
    // Events follow each other in order.
    EXPECT_EQ(readRomWord(gd, EVENT_WORDS + 2), 0u);
    EXPECT_EQ(readRomWord(gd, EVENT_WORDS + 4), EVENT_ROOM - EVENTS + 1);
    GameData again = imageCopy(gd);
    readEventScripts(again);
    for (unsigned e = 1; e <= EVENTS; ++e) {
      EXPECT_EQ(again.eventScripts[e].mainPart.items, gd.eventScripts[e].mainPart.items) << e;
    }
  }
  {
    GameData gd = blankGameData(0);
    fillEventsToTotal(gd, EVENT_ROOM + 1);
    expectRefusedWrite(gd, packEventScripts, "Events overflow!");
  }
}

TEST(CaseScripts, ParseAndSerialise) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<NpcScriptEntry> cases;
    std::string messages;
    std::string serialised;  // when it differs from the script
  };
  const std::string sixBytes = bytes({0xFE, 0x05, 0x0A, 0xFF, 0x07, 0x0C});
  const Case cases[] = {
      {"one case and a message", sixBytes, {{bytes({5}), bytes({10}), 7}}, bytes({12}), sixBytes},
      {"conditions after the last case dropped",
       bytes({0xFF, 0x02, 0x09, 0xFE, 0x03}),
       {{"", "", 2}},
       bytes({9}),
       bytes({0xFF, 0x02, 0x09})},
      {"a lone last 0xFF ignored", bytes({0x04, 0xFF}), {}, bytes({4}), bytes({4})},
      {"a lone last 0xFE ignored",
       bytes({0xFF, 0x00, 0xFE}),
       {{"", "", 0}},
       "",
       bytes({0xFF, 0x00})},
      {"mixed conditions in canonical order",
       bytes({0x05, 0xFE, 0x03, 0xFF, 0x08}),
       {{bytes({3}), bytes({5}), 8}},
       "",
       bytes({0xFE, 0x03, 0x05, 0xFF, 0x08})},
      {"condition and event bytes 0xFE and 0xFF",
       bytes({0xFE, 0xFF, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE}),
       {{bytes({0xFF, 0xFE}), "", 0xFF}, {"", "", 0xFE}},
       "",
       bytes({0xFE, 0xFF, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0xFE})},
      {"messages only", bytes({1, 2, 3}), {}, bytes({1, 2, 3}), bytes({1, 2, 3})},
      {"empty", "", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EventCallRecord record;
    record.messages = "stale";
    parseNpcScript(record, c.script);
    EXPECT_EQ(record.cases, c.cases);
    EXPECT_EQ(hex(record.messages), hex(c.messages));
    EXPECT_EQ(hex(serializeNpcScript(record)), hex(c.serialised));
  }
}

TEST(CaseScripts, LongScriptsParseWithoutWrapping) {
  // 300 bytes: 100 cases of FE f FF e and nothing lost at byte 256.
  std::string script;
  for (unsigned k = 0; k < 75; ++k) script += bytes({0xFE, k, 0xFF, k + 1});
  script += bytes({0x21, 0x22});
  EventCallRecord record;
  parseNpcScript(record, script);
  ASSERT_EQ(record.cases.size(), 75u);
  EXPECT_EQ(record.cases[74].event, 75);
  EXPECT_EQ(hex(record.messages), "21 22");
  EXPECT_EQ(serializeNpcScript(record), script);
  EXPECT_EQ(caseScriptFault(record), CaseScriptFault::TooLong);
}

TEST(CaseScripts, FaultsOfScriptsThatWouldNotReadBack) {
  struct Case {
    const char* what;
    EventCallRecord record;
    CaseScriptFault fault;
  };
  const Case cases[] = {
      {"plain", {{{bytes({0xFF}), bytes({0x20}), 3}}, bytes({1})}, CaseScriptFault::None},
      {"off flag 0xFE", {{{"", bytes({0xFE}), 3}}, ""}, CaseScriptFault::Unreadable},
      {"off flag 0xFF", {{{"", bytes({0xFF}), 3}}, ""}, CaseScriptFault::Unreadable},
      {"message 0xFF", {{}, bytes({0xFF, 0x01})}, CaseScriptFault::Unreadable},
      {"message 0xFE", {{}, bytes({0x01, 0xFE})}, CaseScriptFault::Unreadable},
      {"254 bytes", {{}, std::string(254, '\x01')}, CaseScriptFault::None},
      {"255 bytes", {{}, std::string(255, '\x01')}, CaseScriptFault::TooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(caseScriptFault(c.record), c.fault);
  }
}

// Image entries 0 to 254 from their scripts; an empty script is an empty
// entry.
void placeEventCallEntries(GameData& gd, const std::vector<std::string>& entries) {
  size_t offset = 0;
  for (unsigned k = 0; k < CALL_ENTRIES + 1; ++k) {
    writeRomWord(gd, CALL_WORDS + 2 * k, offset);
    if (k < entries.size()) {
      writeRomBytes(gd, CALL_DATA + offset, entries[k]);
      offset += entries[k].size();
    }
  }
}

TEST(EventCalls, EmptyEntriesAreSkipped) {
  GameData gd = blankGameData();
  std::vector<std::string> entries(CALL_ENTRIES);
  for (unsigned k = 0; k < CALL_ENTRIES; ++k) entries[k] = bytes({0xFF, k % 250 + 1});
  entries[0] = "";
  entries[3] = "";
  placeEventCallEntries(gd, entries);
  readEventCalls(gd);
  ASSERT_EQ(eventCallCount(gd), 253u);
  EXPECT_EQ(eventCallAt(gd, 3)->cases[0].event, 5);  // entry 4
  EXPECT_EQ(eventCallAt(gd, 253)->cases[0].event, 254 % 250 + 1);
  EXPECT_EQ(eventCallAt(gd, 254), nullptr);
  EXPECT_EQ(eventCallAt(gd, 0), nullptr);

  // A pointer word whose end falls past the data's end is cut there, and
  // one that goes backward gives an empty entry.
  GameData cut = blankGameData();
  writeRomWord(cut, CALL_WORDS + 2, 0);
  writeRomWord(cut, CALL_WORDS + 4, 0xFFFF);
  writeRomBytes(cut, CALL_DATA_END - 2, bytes({0x07, 0x08}));
  writeRomBytes(cut, CALL_DATA_END, bytes({0x09, 0x0A}));
  readEventCalls(cut);
  ASSERT_EQ(eventCallCount(cut), 1u);
  EXPECT_EQ(eventCallAt(cut, 1)->messages.size(), CALL_DATA_END - CALL_DATA);
  EXPECT_EQ(hex(eventCallAt(cut, 1)->messages.substr(CALL_DATA_END - CALL_DATA - 2)), "07 08");
}

constexpr size_t EVENT_CALL_ROOM = 2976;  // 0x97660 up to 0x98200

// `count` calls whose scripts come to `total` bytes.
void fillEventCallsToTotal(GameData& gd, unsigned count, size_t total) {
  gd.eventCalls.assign(1, EventCallRecord{});
  for (unsigned n = 1; n <= count; ++n) {
    size_t length = total / count + (n <= total % count ? 1 : 0);
    EventCallRecord call;
    call.messages = std::string(length, static_cast<char>(n % 200));
    gd.eventCalls.push_back(call);
  }
}

TEST(EventCalls, PackerAtExactFitAndOneByteOver) {
  GameData gd = blankGameData();
  fillEventCallsToTotal(gd, 12, EVENT_CALL_ROOM);
  packEventCalls(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  EXPECT_EQ(readRomWord(gd, CALL_WORDS), 0u);  // word 0 is never written
  for (unsigned k = 13; k <= CALL_ENTRIES; ++k) {
    EXPECT_EQ(readRomWord(gd, CALL_WORDS + 2 * k), EVENT_CALL_ROOM) << k;
  }
  GameData again = imageCopy(gd);
  readEventCalls(again);
  EXPECT_EQ(again.eventCalls, gd.eventCalls);

  GameData over = blankGameData();
  fillEventCallsToTotal(over, 12, EVENT_CALL_ROOM + 1);
  expectRefusedWrite(over, packEventCalls, "Event calls overflow!");
}

TEST(EventCalls, ShrunkListLeavesNoPhantomCall) {
  GameData gd = blankGameData();
  fillEventCallsToTotal(gd, 10, 40);
  packEventCalls(gd);
  gd.eventCalls.resize(1 + 6);
  packEventCalls(gd);
  GameData again = imageCopy(gd);
  readEventCalls(again);
  EXPECT_EQ(eventCallCount(again), 6u);
  EXPECT_EQ(again.eventCalls, gd.eventCalls);
}

TEST(EventCalls, RecordsThatCouldNotReadBackAreRefused) {
  struct Case {
    const char* what;
    unsigned count;
    unsigned bad;  // the call that is changed, 0 for none
    EventCallRecord badCall;
    const char* message;
  };
  const Case cases[] = {
      {"an empty call", 5, 3, {}, "Event call 3 is empty!"},
      {"a call of 255 bytes", 5, 4, {{}, std::string(255, '\x01')}, "Event call 4 too long!"},
      {"an OFF flag 0xFF", 5, 2, {{{"", bytes({0xFF}), 1}}, ""}, "Event call 2 invalid!"},
      {"255 calls", 255, 0, {}, "Event calls overflow!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData gd = blankGameData();
    fillEventCallsToTotal(gd, c.count, c.count * 2);
    if (c.bad != 0) gd.eventCalls[c.bad] = c.badCall;
    expectRefusedWrite(gd, packEventCalls, c.message);
  }
  // 254 calls fill the pointer table exactly.
  GameData gd = blankGameData();
  fillEventCallsToTotal(gd, MOST_CALLS, MOST_CALLS * 2);
  packEventCalls(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  GameData again = imageCopy(gd);
  readEventCalls(again);
  EXPECT_EQ(again.eventCalls, gd.eventCalls);
  EXPECT_EQ(readRomWord(gd, CALL_DATA), 0x0101u);  // call 1's bytes stand
}

TEST(EventsSample, DecodedSampleHoldsTheFilledTables) {
  GameData filled;
  buildSampleData(filled);
  GameData loaded;
  loaded.romImage = filled.romImage;
  decodeTables(loaded);
  EXPECT_EQ(loaded.eventPatchFlag, 0xFF);
  unsigned secondParts = 0;
  unsigned conditionals = 0;
  unsigned twoYesNo = 0;  // events whose main part holds two Yes/No messages or more
  for (unsigned e = 1; e <= EVENTS; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(loaded.eventScripts[e].mainPart.items, filled.eventScripts[e].mainPart.items);
    EXPECT_EQ(loaded.eventScripts[e].secondPart.items, filled.eventScripts[e].secondPart.items);
    if (!listIsEmpty(loaded.eventScripts[e].secondPart)) ++secondParts;
    unsigned yesNo = 0;
    for (const std::string& command : loaded.eventScripts[e].mainPart.items) {
      if (static_cast<uint8_t>(command[0]) == COMMAND_IF_FLAG) ++conditionals;
      if (static_cast<uint8_t>(command[0]) == 0xF8) ++yesNo;
    }
    if (yesNo >= 2) ++twoYesNo;
  }
  EXPECT_GT(secondParts, 10u);
  EXPECT_GT(conditionals, 10u);
  EXPECT_GT(twoYesNo, 0u);
  EXPECT_GT(eventCallCount(loaded), 20u);
  EXPECT_EQ(loaded.eventCalls, filled.eventCalls);
}

}  // namespace
