/*
 * Moves map triggers, NPC records and NPC placement lists between their packed bytes in the image
 * and the records in GameData. The readers find each list through a table of pointer words, and
 * the whole-table writers check all their data before the first write, so a reported error leaves
 * their part of the image as it was. They then lay the lists out in index order and rebuild the
 * pointers. Two further passes derive data from the loaded records: the map each event belongs to,
 * which needs triggers, NPC speech and placements to be read first, and the running treasure count
 * of each map.
 */
#include "rom/triggers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

// Takes a masked value without shifting it down: 0x40 gives 255 just as 1 does.
uint8_t flagOf(unsigned bit) {
  return bit != 0 ? 255 : 0;
}

unsigned bitOf(uint8_t flag, unsigned position) {
  return flag != 0 ? 1u << position : 0;
}

void failSave(GameData& gd, const std::string& message) {
  reportSaveError(gd, toGameText(gd, message));
}

// Indexed by n itself, while the two map tables below start with the word of map 1.
size_t speechPointerOffset(unsigned n) {
  return NPC_SPEECH_POINTERS_OFFSET + 2 * n;
}

size_t placementPointerOffset(int m) {
  return PLACEMENT_POINTERS_OFFSET + 2 * (m - 1);
}

size_t triggerPointerOffset(int m) {
  return TRIGGER_POINTERS_OFFSET + 2 * (m - 1);
}

// Every event that a case of the script runs gets map m.
void linkCaseScript(GameData& gd, const EventCallRecord& script, int m) {
  for (const NpcScriptEntry& entry : script.cases) {
    // A later call overwrites the map set by an earlier one, so the order in which scripts are
    // linked decides the result.
    if (entry.event >= 1 && entry.event <= EVENT_COUNT) gd.eventScripts[entry.event].map = m;
  }
}

}  // namespace

// The stored byte holds only the low eight bits of the number: byte 5 is NPC 5 without the upper
// bank and NPC 261 with it.
unsigned placementNpcNumber(const PlacementEntry& entry) {
  return entry.npc + (entry.upperBank != 0 ? 256u : 0u);
}

// ------------------------------------------------------------------ triggers

void readTrigger(const GameData& gd, TriggerRecord& trigger, size_t offset) {
  // Clears the record first, so the fields of the kinds this trigger is not stay at their
  // defaults.
  trigger = TriggerRecord{};
  trigger.x = readRomByte(gd, offset);
  trigger.y = readRomByte(gd, offset + 1);
  // This byte is both kind and destination: the treasure and event codes are tested first, and any
  // other value is the map a teleport leads to.
  const uint8_t kind = readRomByte(gd, offset + 2);
  const uint8_t b3 = readRomByte(gd, offset + 3);
  const uint8_t b4 = readRomByte(gd, offset + 4);
  if (kind == TRIGGER_KIND_EVENT) {
    trigger.eventCall = b3;
  } else if (kind == TRIGGER_KIND_TREASURE) {
    trigger.isTreasure = 255;
    // For example, b3 = 0xC5 gives battle 5 with both the trapped and the item flag set.
    trigger.trapBattle = b3 & 0x3F;
    trigger.trapped = flagOf(b3 & 0x40);
    trigger.isItem = flagOf(b3 & 0x80);
    trigger.contents = b4;
  } else {
    trigger.isTeleport = 255;
    trigger.destMap = kind;
    // The low six bits are the column and the top two the facing: 0x8A gives destX 10 and facing
    // 2.
    trigger.destX = b3 & 0x3F;
    trigger.facing = b3 >> 6;
    trigger.destY = b4;
  }
}

void writeTrigger(GameData& gd, const TriggerRecord& trigger, size_t offset) {
  // A record with neither flag set is an event call, and its last byte is written as 0. If both
  // flags are set, teleport wins.
  unsigned kind = TRIGGER_KIND_EVENT;
  unsigned b3 = trigger.eventCall;
  unsigned b4 = 0;
  if (trigger.isTeleport != 0) {
    kind = trigger.destMap;
    // The mask keeps a large destX out of the facing bits: 70 would be stored as 6.
    b3 = (trigger.destX & 0x3F) | (trigger.facing & 3) << 6;
    b4 = trigger.destY;
  } else if (trigger.isTreasure != 0) {
    kind = TRIGGER_KIND_TREASURE;
    b3 = (trigger.trapBattle & 0x3F) | bitOf(trigger.trapped, 6) | bitOf(trigger.isItem, 7);
    b4 = trigger.contents;
  }
  writeRomByte(gd, offset, trigger.x);
  writeRomByte(gd, offset + 1, trigger.y);
  writeRomByte(gd, offset + 2, kind);
  writeRomByte(gd, offset + 3, b3);
  writeRomByte(gd, offset + 4, b4);
}

void readTriggers(GameData& gd) {
  gd.triggerCount = 0;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    std::vector<TriggerRecord>& triggers = gd.mapTable[m].triggers;
    triggers.clear();
    const size_t start = TRIGGER_REGION_OFFSET + readRomWord(gd, triggerPointerOffset(m));
    // No word marks the end of the last map's list: it runs to the region's
    // end, which the packer makes its exact end.
    size_t end = TRIGGER_REGION_END;
    // A list has no length or end mark of its own, so two equal neighbouring pointers mean an
    // empty list.
    if (m < MAP_COUNT) end = TRIGGER_REGION_OFFSET + readRomWord(gd, triggerPointerOffset(m + 1));
    end = std::min(end, TRIGGER_REGION_END);
    // The test keeps the unsigned subtraction from wrapping when a pointer lies at or past the
    // end.
    if (start < end) triggers.reserve((end - start) / TRIGGER_RECORD_BYTES);
    // Leftover bytes too few for a whole record are ignored.
    for (size_t offset = start; offset + TRIGGER_RECORD_BYTES <= end;
         offset += TRIGGER_RECORD_BYTES) {
      TriggerRecord trigger;
      readTrigger(gd, trigger, offset);
      triggers.push_back(trigger);
      ++gd.triggerCount;
    }
  }
}

void packTriggers(GameData& gd) {
  size_t total = 0;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    const std::vector<TriggerRecord>& triggers = gd.mapTable[m].triggers;
    for (size_t t = 0; t < triggers.size(); ++t) {
      // 0xFE and 0xFF in the kind byte mark a treasure and an event call.
      if (triggers[t].isTeleport != 0 && triggers[t].destMap >= TRIGGER_KIND_TREASURE) {
        return failSave(gd, "Map " + std::to_string(m) + " trigger " + std::to_string(t + 1) +
                                " bad destination!");
      }
    }
    total += TRIGGER_RECORD_BYTES * triggers.size();
  }
  if (total > TRIGGER_REGION_END - TRIGGER_REGION_OFFSET) {
    return failSave(gd, "Triggers Overflow!");
  }
  // The lists are packed against the region's end because the last map's list is read up to there;
  // spare room therefore falls before map 1's list. With 50 bytes in total, map 1 starts 50 bytes
  // before the end.
  size_t position = TRIGGER_REGION_END - total;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    // A map without triggers gets the same word as the map after it, or the region's end if it is
    // the last, and so reads back as empty.
    writeRomWord(gd, triggerPointerOffset(m), position - TRIGGER_REGION_OFFSET);
    for (const TriggerRecord& trigger : gd.mapTable[m].triggers) {
      writeTrigger(gd, trigger, position);
      position += TRIGGER_RECORD_BYTES;
    }
  }
}

// ------------------------------------------------------------ the linking

void linkEventsToMaps(GameData& gd) {
  const uint32_t calls = eventCallCount(gd);
  // Maps run downwards so that the lowest one is written last and wins: an event reached from maps
  // 3 and 7 ends up with map 3.
  for (int m = MAP_COUNT; m >= 1; --m) {
    for (const TriggerRecord& trigger : gd.mapTable[m].triggers) {
      if (trigger.isTeleport != 0 || trigger.isTreasure != 0 || trigger.eventCall == 0) continue;
      const EventCallRecord* call = eventCallAt(gd, trigger.eventCall);
      if (call == nullptr) {
        // Stops the whole linking; events linked from higher maps keep what they were given.
        gd.loadStopMessage = "EVENT CALL OUT OF BOUNDS: " + std::to_string(trigger.eventCall) +
                             "/" + std::to_string(calls);
        return;
      }
      linkCaseScript(gd, *call, m);
    }
    for (const PlacementEntry& entry : gd.npcPlacements[m].entries) {
      const unsigned npc = placementNpcNumber(entry);
      if (npc >= 1 && npc <= NPC_COUNT) linkCaseScript(gd, gd.npcTable[npc].speech, m);
    }
  }
}

// --------------------------------------------------------------------- NPCs

void readNpc(const GameData& gd, NpcRecord& npc, unsigned n) {
  npc = NpcRecord{};
  if (n < 1 || n > NPC_COUNT) return;
  npc.sprite = readRomByte(gd, NPC_SPRITES_OFFSET + n);
  // One bit per NPC, lowest bit first: NPC 10 is bit 2 of byte 1.
  npc.visible = flagOf(readRomByte(gd, NPC_VISIBILITY_OFFSET + n / 8) & (1u << (n % 8)));
  const size_t start = NPC_SPEECH_OFFSET + readRomWord(gd, speechPointerOffset(n));
  // No word marks where the last NPC's script ends: it runs to the end of
  // the speech data, which the writer fills with bytes that read as nothing.
  size_t end = NPC_SPEECH_END;
  if (n < NPC_COUNT) end = NPC_SPEECH_OFFSET + readRomWord(gd, speechPointerOffset(n + 1));
  end = std::min(end, NPC_SPEECH_END);
  // With no bytes between the pointers, the speech stays as the cleared record left it.
  if (end > start) parseNpcScript(npc.speech, readRomBytes(gd, start, end - start));
}

namespace {

// writeNpc with the speech's bytes already serialized.
void writeNpcWithScript(GameData& gd, const NpcRecord& npc, unsigned n, const std::string& script) {
  if (n < 1 || n > NPC_COUNT) return;
  writeRomByte(gd, NPC_SPRITES_OFFSET + n, npc.sprite);
  const size_t visibility = NPC_VISIBILITY_OFFSET + n / 8;
  const unsigned bit = 1u << (n % 8);
  // Eight NPCs share this byte, so the other seven bits must be carried over.
  const uint8_t old = readRomByte(gd, visibility);
  writeRomByte(gd, visibility, npc.visible != 0 ? old | bit : old & ~bit);
  // The start comes from the pointer that writing NPC n - 1 has just set, so a full save must go
  // through the NPCs in ascending order.
  const size_t position = NPC_SPEECH_OFFSET + readRomWord(gd, speechPointerOffset(n));
  writeRomBytes(gd, position, script);
  if (n < NPC_COUNT) {
    writeRomWord(gd, speechPointerOffset(n + 1), position + script.size() - NPC_SPEECH_OFFSET);
  }
}

}  // namespace

// A script of another length moves the start of NPC n + 1 but not its bytes, so the NPCs after n
// have to be written as well.
void writeNpc(GameData& gd, const NpcRecord& npc, unsigned n) {
  writeNpcWithScript(gd, npc, n, serializeNpcScript(npc.speech));
}

void readNpcs(GameData& gd) {
  for (unsigned n = 1; n <= NPC_COUNT; ++n) readNpc(gd, gd.npcTable[n], n);
}

void writeNpcs(GameData& gd) {
  size_t total = 0;
  // Kept so that the bytes checked and counted here are the very ones written below; slot 0 stays
  // empty.
  std::vector<std::string> scripts(NPC_COUNT + 1);
  for (unsigned n = 1; n <= NPC_COUNT; ++n) {
    const EventCallRecord& speech = gd.npcTable[n].speech;
    scripts[n] = serializeNpcScript(speech);
    total += scripts[n].size();
    const CaseScriptFault fault = caseScriptFault(speech, scripts[n]);
    if (fault != CaseScriptFault::None) {
      const std::string name = "NPC " + std::to_string(n) + " speech";
      return failSave(gd, name + (fault == CaseScriptFault::TooLong ? " too long!" : " invalid!"));
    }
  }
  // NPC 1's pointer is not rewritten: it fixes where the packed scripts begin.
  const size_t start = NPC_SPEECH_OFFSET + readRomWord(gd, speechPointerOffset(1));
  if (total > 0 && start + total > NPC_SPEECH_END) return failSave(gd, "NPC speech overflow!");
  for (unsigned n = 1; n <= NPC_COUNT; ++n) writeNpcWithScript(gd, gd.npcTable[n], n, scripts[n]);
  // What a shorter save leaves behind the last script would otherwise read
  // as more of NPC 511's speech: conditions of its open case, dropped.
  const size_t end = start + total;
  if (end < NPC_SPEECH_END) {
    writeRomBytes(gd, end, std::string(NPC_SPEECH_END - end, static_cast<char>(CASE_CONDITION)));
  }
}

// --------------------------------------------------------------- placements

void unpackPlacementEntry(PlacementEntry& entry, const std::string& bytes) {
  // Bytes missing from a short string read as 0.
  auto byte = [&](size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0; };
  const uint8_t b1 = byte(1);
  const uint8_t b2 = byte(2);
  const uint8_t b3 = byte(3);
  entry.npc = byte(0);
  // For example, b1 = 0xA3 gives x 3 with xBit5 and walks set and xBit6 clear.
  entry.x = b1 & 0x1F;
  entry.xBit5 = flagOf(b1 & 0x20);
  entry.xBit6 = flagOf(b1 & 0x40);
  entry.walks = flagOf(b1 & 0x80);
  entry.y = b2 & 0x1F;
  entry.yBit5 = flagOf(b2 & 0x20);
  entry.yBit6 = flagOf(b2 & 0x40);
  entry.intangible = flagOf(b2 & 0x80);
  // For example, b3 = 0x96 gives facing 2, palette 1, turns set, marches clear and speed 2.
  entry.facing = b3 & 3;
  entry.palette = (b3 >> 2) & 3;
  entry.turns = flagOf(b3 & 0x10);
  entry.marches = flagOf(b3 & 0x20);
  entry.speed = b3 >> 6;
}

std::string packPlacementEntry(const PlacementEntry& entry) {
  // The exact inverse of unpackPlacementEntry for fields within their bit widths; higher bits are
  // cut off. The upper bank flag is not stored, since the map number implies it on reading.
  const unsigned b1 =
      (entry.x & 0x1F) | bitOf(entry.xBit5, 5) | bitOf(entry.xBit6, 6) | bitOf(entry.walks, 7);
  const unsigned b2 =
      (entry.y & 0x1F) | bitOf(entry.yBit5, 5) | bitOf(entry.yBit6, 6) | bitOf(entry.intangible, 7);
  const unsigned b3 = (entry.facing & 3) | (entry.palette & 3) << 2 | bitOf(entry.turns, 4) |
                      bitOf(entry.marches, 5) | (entry.speed & 3) << 6;
  // The braces build the string from a list of four characters, so a 0 byte is kept as content.
  return {static_cast<char>(entry.npc), static_cast<char>(b1), static_cast<char>(b2),
          static_cast<char>(b3)};
}

void readNpcPlacements(const GameData& gd, MapPlacements& placements, int m) {
  placements.entries.clear();
  if (m < 1 || m > MAP_COUNT) return;
  size_t position = PLACEMENT_LISTS_OFFSET + readRomWord(gd, placementPointerOffset(m));
  // The 0 that ends a list stands where the next NPC byte would be; the size limit stops a list
  // that lacks one.
  while (readRomByte(gd, position) != 0 && placements.entries.size() < MAX_PLACEMENTS_PER_MAP) {
    PlacementEntry entry;
    // Copied from the map's record, so upperBank must be set before this is called.
    entry.upperBank = placements.upperBank;
    unpackPlacementEntry(entry, readRomBytes(gd, position, PLACEMENT_ENTRY_BYTES));
    placements.entries.push_back(entry);
    position += PLACEMENT_ENTRY_BYTES;
  }
}

void readAllNpcPlacements(GameData& gd) {
  for (int m = 1; m <= MAP_COUNT; ++m) {
    MapPlacements& placements = gd.npcPlacements[m];
    placements.upperBank = m > FIRST_HALF_MAP_COUNT ? 255 : 0;
    readNpcPlacements(gd, placements, m);
  }
}

size_t npcPlacementsSize(const GameData& gd) {
  size_t size = 0;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    const size_t count = gd.npcPlacements[m].entries.size();
    // The extra byte is the list's closing 0. Empty maps add nothing because they all share one
    // end byte.
    if (count > 0) size += PLACEMENT_ENTRY_BYTES * count + 1;
  }
  return size;
}

void writeAllNpcPlacements(GameData& gd) {
  for (int m = 1; m <= MAP_COUNT; ++m) {
    const std::vector<PlacementEntry>& entries = gd.npcPlacements[m].entries;
    for (size_t k = 0; k < entries.size(); ++k) {
      // A 0 byte ends the list: this placement and the ones after it would
      // be lost at the next load.
      if (entries[k].npc == 0) {
        return failSave(gd, "Map " + std::to_string(m) + " placement " + std::to_string(k + 1) +
                                " has no NPC!");
      }
    }
  }
  const size_t size = npcPlacementsSize(gd);
  if (size >= PLACEMENT_BYTES_LIMIT) return failSave(gd, "NPC placements overflow!");
  // The lists fill offsets 0 to size - 1 and the shared end byte lies one past the next offset:
  // with size 13, empty maps point to 14 and byte 13 is left alone.
  const size_t sharedEnd = size + 1;
  size_t position = PLACEMENT_LISTS_OFFSET;
  for (int m = 1; m <= MAP_COUNT; ++m) {
    const std::vector<PlacementEntry>& entries = gd.npcPlacements[m].entries;
    if (entries.empty()) {
      writeRomWord(gd, placementPointerOffset(m), sharedEnd);
      continue;
    }
    writeRomWord(gd, placementPointerOffset(m), position - PLACEMENT_LISTS_OFFSET);
    for (const PlacementEntry& entry : entries) {
      writeRomBytes(gd, position, packPlacementEntry(entry));
      position += PLACEMENT_ENTRY_BYTES;
    }
    writeRomByte(gd, position++, 0);
  }
  // Without this 0, empty maps would read whatever lies here as placements.
  writeRomByte(gd, PLACEMENT_LISTS_OFFSET + sharedEnd, 0);
}

void recountTreasureBases(GameData& gd) {
  uint8_t counter = 0;
  for (int m = 1; m <= 383; ++m) {
    // The count starts again at map 257. Elsewhere a base is the number of treasures on the
    // earlier maps: with 2 on map 1 and 3 on map 2, maps 1 to 3 get 0, 2 and 5. The counter is one
    // byte, so it wraps to 0 after 255.
    if (m == 257) counter = 0;
    gd.mapTable[m].treasureBase = counter;
    for (const TriggerRecord& trigger : gd.mapTable[m].triggers) {
      if (trigger.isTreasure != 0) ++counter;
    }
  }
}
