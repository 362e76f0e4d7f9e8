// Map triggers, NPCs and NPC placements: the tables that tie the event
// scripts to the maps, and the linking that gives every event the map that
// calls it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rom/events.h"

struct GameData;

constexpr unsigned NPC_COUNT = 511;
constexpr unsigned MAX_PLACEMENTS_PER_MAP = 12;
// The placement lists together stay below this many bytes.
constexpr size_t PLACEMENT_BYTES_LIMIT = 5118;

constexpr size_t TRIGGER_POINTERS_OFFSET = 0xA8200;  // + 2(m - 1): offset from the region
constexpr size_t TRIGGER_REGION_OFFSET = 0xA8500;
constexpr size_t TRIGGER_REGION_END = 0xA9820;  // the map titles begin here
constexpr size_t TRIGGER_RECORD_BYTES = 5;
// The most triggers all maps together can have: whole records in the region.
constexpr int32_t MAX_TRIGGERS =
    static_cast<int32_t>((TRIGGER_REGION_END - TRIGGER_REGION_OFFSET) / TRIGGER_RECORD_BYTES);

constexpr size_t NPC_SPRITES_OFFSET = 0x97200;          // + n
constexpr size_t NPC_VISIBILITY_OFFSET = 0x97400;       // + n / 8, bit n % 8
constexpr size_t NPC_SPEECH_POINTERS_OFFSET = 0x99A00;  // + 2n: offset from the speech data
constexpr size_t NPC_SPEECH_OFFSET = 0x99E00;
constexpr size_t NPC_SPEECH_END = 0x9A500;  // the shop table begins here

constexpr size_t PLACEMENT_POINTERS_OFFSET = 0x98200;  // + 2(m - 1): offset from the lists
constexpr size_t PLACEMENT_LISTS_OFFSET = 0x98500;
constexpr size_t PLACEMENT_ENTRY_BYTES = 4;

constexpr uint8_t TRIGGER_KIND_TREASURE = 0xFE;
constexpr uint8_t TRIGGER_KIND_EVENT = 0xFF;

// Booleans are 0 or 255. An event trigger has neither isTeleport nor
// isTreasure.
struct TriggerRecord {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t isTeleport = 0;
  uint8_t destMap = 0;  // never 0xFE or 0xFF, which mark the other kinds
  uint8_t destX = 0;    // 0 to 63
  uint8_t destY = 0;
  uint8_t facing = 0;  // 0 Up, 1 Right, 2 Down, 3 Left
  uint8_t isTreasure = 0;
  uint8_t trapped = 0;
  uint8_t trapBattle = 0;  // 0 to 63: formation 449 + this
  uint8_t isItem = 0;      // else the contents are Gold
  uint8_t contents = 0;    // an item id, or a price byte
  uint8_t eventCall = 0;   // event trigger: its call in eventCalls (from 1)
  bool operator==(const TriggerRecord&) const = default;
};

struct NpcRecord {
  uint8_t sprite = 0;
  uint8_t visible = 0;
  EventCallRecord speech;
  bool operator==(const NpcRecord&) const = default;
};

struct PlacementEntry {
  uint8_t upperBank = 0;  // the NPC is 256 + npc; the map's half, not stored
  uint8_t npc = 0;        // low 8 bits of the NPC number; never 0 in the image
  uint8_t x = 0;          // 0 to 31
  uint8_t y = 0;          // 0 to 31
  uint8_t walks = 0;
  uint8_t intangible = 0;
  uint8_t facing = 0;   // 0 to 3
  uint8_t palette = 0;  // 0 to 3
  uint8_t turns = 0;
  uint8_t marches = 0;
  uint8_t speed = 0;  // 0 to 3
  uint8_t xBit5 = 0;
  uint8_t xBit6 = 0;
  uint8_t yBit5 = 0;
  uint8_t yBit6 = 0;
  bool operator==(const PlacementEntry&) const = default;
};

struct MapPlacements {
  std::vector<PlacementEntry> entries;  // at most 12
  uint8_t upperBank = 0;                // set for maps 257 to 384
  bool operator==(const MapPlacements&) const = default;
};

// The NPC number a placement names: npc, or 256 + npc on the upper half.
unsigned placementNpcNumber(const PlacementEntry& entry);

// One 5-byte trigger record. The writer masks every field to its bits.
void readTrigger(const GameData& gd, TriggerRecord& trigger, size_t offset);
void writeTrigger(GameData& gd, const TriggerRecord& trigger, size_t offset);

// Every map's triggers, and triggerCount. Map m's records run from its word
// up to the next map's; the last map's run to the region's end, and no span
// reaches past it. Only whole records are taken.
void readTriggers(GameData& gd);
// Writes every map's list, in map order, so that the last map's list ends
// exactly at the region's end: the region's unused bytes come first, where
// no map's span reaches. A teleport whose destination byte would read back
// as another kind, or lists that do not fit, are refused with a save error
// and nothing is written.
void packTriggers(GameData& gd);

// Sets the map of every event script that a map's event triggers or placed
// NPCs call, visiting maps from 384 down so that the lowest calling map wins.
// A trigger naming an event call that does not exist sets loadStopMessage
// and ends the linking.
void linkEventsToMaps(GameData& gd);

// Sets the treasure base of maps 1 to 383 from the treasure triggers before
// them: a byte counter from 0 that starts again at map 257. Map 384 keeps
// its own.
void recountTreasureBases(GameData& gd);

// NPC n (1 to 511): sprite, visibility bit and speech. A speech script runs
// up to the next NPC's start, or to the speech data's end for NPC 511, and
// never past that end.
void readNpc(const GameData& gd, NpcRecord& npc, unsigned n);
// Writes the sprite, the NPC's visibility bit only, and the speech at the
// position the write of NPC n - 1 left in word n (for NPC 1, the word in the
// image); for n up to 510, word n + 1 then marks the script's end. Called
// for n in ascending order.
void writeNpc(GameData& gd, const NpcRecord& npc, unsigned n);
void readNpcs(GameData& gd);
// NPCs 1 to 511, then the bytes after the last script up to the speech
// data's end become 0xFE, which NPC 511's speech reads as nothing. A
// speech script that is too long or unreadable, or scripts that do not fit,
// are refused with a save error and no NPC is written.
void writeNpcs(GameData& gd);

void unpackPlacementEntry(PlacementEntry& entry, const std::string& bytes);
std::string packPlacementEntry(const PlacementEntry& entry);

// Map m's list: at most 12 entries, each taking the map's upperBank.
void readNpcPlacements(const GameData& gd, MapPlacements& placements, int m);
// Maps 1 to 384: each map's upperBank (set from map 257 on), then its list.
void readAllNpcPlacements(GameData& gd);
// The bytes all placement lists take: 4 per entry and 1 per map that has
// any.
size_t npcPlacementsSize(const GameData& gd);
// The lists back to back from the start, in map order; maps without a list
// point at one shared 0 byte behind them. A placement with NPC byte 0, or
// lists that reach the limit, are refused with a save error and nothing is
// written.
void writeAllNpcPlacements(GameData& gd);
