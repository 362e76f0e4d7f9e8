// The sample event scripts, event calls, NPCs and their placements.
//
// The content follows the image's invariants, so that the writers produce an
// image that loads back to the same tables: every part ends with one
// COMMAND_END, a second part exists exactly when the main part holds a
// Yes/No message, every case script reads back as it was written, and the
// lists fit their regions.
#include <string>
#include <vector>

#include "rom/events.h"
#include "rom/game_data.h"
#include "rom/rom_image.h"
#include "rom/triggers.h"

namespace {

std::string bytesOf(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (unsigned v : values) bytes += static_cast<char>(v & 0xFF);
  return bytes;
}

// A small deterministic sequence, so that every build gives the same image.
struct SampleSequence {
  uint32_t state;
  unsigned next(unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  }
};

// One command that is not a Yes/No message, a conditional or an END, with
// the operands of its command byte.
std::string plainCommand(const GameData& gd, SampleSequence& seq) {
  unsigned command = 0;
  switch (seq.next(4)) {
    case 0:  // an NPC or the party moves
      command = seq.next(0xD0);
      break;
    case 1:  // an action without operands
      command = 0xD0 + seq.next(11);
      break;
    case 2:
      command = COMMAND_LOAD_MAP;
      break;
    default:  // the actions with operands
      command = 0xDB + seq.next(COMMAND_LOAD_MAP - 0xDB);
      if (command == COMMAND_YES_NO || command == COMMAND_IF_FLAG) command = 0xE2;
  }
  std::string bytes(1, static_cast<char>(command));
  for (unsigned k = eventOperandCount(gd, static_cast<uint8_t>(command)); k > 0; --k) {
    bytes += static_cast<char>(seq.next(256));
  }
  return bytes;
}

// A part of `length` commands before its END; conditionals count commands.
StringList samplePart(const GameData& gd, SampleSequence& seq, unsigned length, bool yesNo) {
  StringList part;
  for (unsigned i = 0; i < length; ++i) {
    unsigned left = length - i - 1;
    if (yesNo && i == length / 2) {
      listAppend(part, bytesOf({COMMAND_YES_NO, seq.next(256)}));
    } else if (seq.next(5) == 0) {
      // Mostly within the part; now and then running past its end.
      unsigned count = 1 + seq.next(left + 3);
      unsigned flag = seq.next(256);
      listAppend(part, gd.eventPatchFlag != 0 ? bytesOf({COMMAND_IF_FLAG, flag, count})
                                              : bytesOf({COMMAND_IF_FLAG, flag}));
    } else {
      listAppend(part, plainCommand(gd, seq));
    }
  }
  listAppend(part, bytesOf({COMMAND_END}));
  return part;
}

void fillEventScripts(GameData& gd) {
  SampleSequence seq{254};
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) {
    EventScript& event = gd.eventScripts[e];
    const unsigned length = e % 11 == 0 ? 0 : 2 + seq.next(30);
    bool yesNo = e % 7 == 3 && length > 0;
    event.mainPart = samplePart(gd, seq, length, yesNo);
    // A Yes/No message first: alone on some events, and on others beside
    // one more, as two Yes/No messages still give one second part.
    if (e % 23 == 5 || (yesNo && e % 2 == 1)) {
      listInsert(event.mainPart, 1, bytesOf({COMMAND_YES_NO, 0x40}));
      yesNo = true;
    }
    if (yesNo) event.secondPart = samplePart(gd, seq, seq.next(8), false);
  }
}

// A case script: cases with conditions of both kinds, then messages. OFF
// flags and messages avoid the two bytes that mark conditions and case ends.
EventCallRecord sampleCaseScript(SampleSequence& seq, unsigned cases, unsigned messages) {
  EventCallRecord script;
  for (unsigned c = 0; c < cases; ++c) {
    NpcScriptEntry entry;
    for (unsigned k = seq.next(3); k > 0; --k) entry.flagsOn += static_cast<char>(seq.next(256));
    for (unsigned k = seq.next(3); k > 0; --k) entry.flagsOff += static_cast<char>(seq.next(254));
    entry.event = static_cast<uint8_t>(seq.next(8) == 0 ? 0 : 1 + seq.next(EVENT_COUNT));
    script.cases.push_back(entry);
  }
  for (unsigned k = 0; k < messages; ++k) script.messages += static_cast<char>(seq.next(40));
  return script;
}

constexpr unsigned SAMPLE_EVENT_CALLS = 60;

void fillEventCalls(GameData& gd) {
  SampleSequence seq{97};
  gd.eventCalls.assign(1, EventCallRecord{});
  for (unsigned n = 1; n <= SAMPLE_EVENT_CALLS; ++n) {
    unsigned cases = n % 9 == 4 ? 0 : 1 + seq.next(4);
    unsigned messages = cases == 0 ? 1 + seq.next(3) : seq.next(4);
    gd.eventCalls.push_back(sampleCaseScript(seq, cases, messages));
  }
}

// ---------------------------------------------------------- triggers

// Triggers of every kind on maps of both halves; event triggers share the
// event calls, several naming the same one.
void fillTriggers(GameData& gd) {
  SampleSequence seq{979};
  for (int m = 1; m <= MAP_COUNT; ++m) {
    unsigned count = m % 5 == 2 ? 1 + seq.next(6) : 0;
    if (m == MAP_COUNT) count = 3;  // the last list ends at the region's end
    for (unsigned t = 0; t < count; ++t) {
      TriggerRecord trigger;
      trigger.x = static_cast<uint8_t>(seq.next(64));
      trigger.y = static_cast<uint8_t>(seq.next(64));
      switch (seq.next(3)) {
        case 0:
          trigger.isTeleport = 255;
          trigger.destMap = static_cast<uint8_t>(seq.next(TRIGGER_KIND_TREASURE));
          trigger.destX = static_cast<uint8_t>(seq.next(64));
          trigger.destY = static_cast<uint8_t>(seq.next(64));
          trigger.facing = static_cast<uint8_t>(seq.next(4));
          break;
        case 1:
          trigger.isTreasure = 255;
          trigger.trapped = seq.next(3) == 0 ? 255 : 0;
          trigger.trapBattle = trigger.trapped != 0 ? static_cast<uint8_t>(seq.next(64)) : 0;
          trigger.isItem = seq.next(2) == 0 ? 255 : 0;
          trigger.contents = static_cast<uint8_t>(seq.next(256));
          break;
        default:
          trigger.eventCall = static_cast<uint8_t>(1 + seq.next(SAMPLE_EVENT_CALLS / 2));
      }
      gd.mapTable[m].triggers.push_back(trigger);
      ++gd.triggerCount;
    }
  }
}

// ------------------------------------------------------------- NPCs

// NPC 0's two script bytes stand before NPC 1's start and are never
// written; the speech pointer words 0 and 1 neither.
constexpr unsigned NPC_ZERO_SCRIPT_BYTES = 2;

void fillNpcs(GameData& gd) {
  writeRomWord(gd, NPC_SPEECH_POINTERS_OFFSET, 0);
  writeRomWord(gd, NPC_SPEECH_POINTERS_OFFSET + 2, NPC_ZERO_SCRIPT_BYTES);
  writeRomBytes(gd, NPC_SPEECH_OFFSET, bytesOf({0x12, 0x34}));
  writeRomByte(gd, NPC_SPRITES_OFFSET, 0x55);  // NPC 0's sprite and visibility bit
  writeRomByte(gd, NPC_VISIBILITY_OFFSET, 0x01);

  SampleSequence seq{511};
  for (unsigned n = 1; n <= NPC_COUNT; ++n) {
    NpcRecord& npc = gd.npcTable[n];
    npc.sprite = static_cast<uint8_t>((n * 37) % 256);
    npc.visible = n % 3 == 0 ? 0 : 255;
    if (n % 4 == 1 || n == NPC_COUNT) {
      unsigned cases = n % 16 == 9 ? 0 : 1 + seq.next(2);
      npc.speech = sampleCaseScript(seq, cases, cases == 0 ? 1 + seq.next(2) : seq.next(2));
    }
  }
}

void fillPlacements(GameData& gd) {
  SampleSequence seq{384};
  for (int m = 1; m <= MAP_COUNT; ++m) {
    MapPlacements& placements = gd.npcPlacements[m];
    placements.upperBank = m >= 257 ? 255 : 0;
    unsigned count = m == 300 ? MAX_PLACEMENTS_PER_MAP : m % 3 == 1 ? 1 + seq.next(9) : 0;
    for (unsigned k = 0; k < count; ++k) {
      PlacementEntry entry;
      entry.upperBank = placements.upperBank;
      entry.npc = static_cast<uint8_t>(1 + seq.next(255));
      entry.x = static_cast<uint8_t>(seq.next(32));
      entry.y = static_cast<uint8_t>(seq.next(32));
      entry.walks = seq.next(2) ? 255 : 0;
      entry.intangible = seq.next(2) ? 255 : 0;
      entry.facing = static_cast<uint8_t>(seq.next(4));
      entry.palette = static_cast<uint8_t>(seq.next(4));
      entry.turns = seq.next(2) ? 255 : 0;
      entry.marches = seq.next(2) ? 255 : 0;
      entry.speed = static_cast<uint8_t>(seq.next(4));
      entry.xBit5 = seq.next(5) == 0 ? 255 : 0;
      entry.xBit6 = seq.next(5) == 0 ? 255 : 0;
      entry.yBit5 = seq.next(5) == 0 ? 255 : 0;
      entry.yBit6 = seq.next(5) == 0 ? 255 : 0;
      placements.entries.push_back(entry);
    }
  }
}

}  // namespace

void fillSampleEvents(GameData& gd) {
  // The patched form of the conditional command: one patch byte is not 0xFF.
  for (size_t k = 0; k < EVENT_PATCH_BYTE_COUNT; ++k) {
    writeRomByte(gd, EVENT_PATCH_BYTES_OFFSET + k, k == 3 ? 0x5C : 0xFF);
  }
  gd.eventPatchFlag = 0xFF;
  fillEventScripts(gd);
  fillEventCalls(gd);
}

void fillSampleTriggers(GameData& gd) {
  fillTriggers(gd);
  // The treasure bases agree with the triggers, as the triggers editor
  // leaves them.
  recountTreasureBases(gd);
  fillNpcs(gd);
  fillPlacements(gd);
}
