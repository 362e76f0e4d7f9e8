// Event scripts and event calls: the 254 numbered command lists that drive
// the story, and the case scripts that pick an event by event flags (the
// event calls of map triggers, and the speech of every NPC).
//
// An event command is held as its command byte followed by exactly
// eventOperandCount(command byte) operand bytes. In memory the count of a
// conditional command (patched form) counts commands; in the image it counts
// bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/containers.h"

struct GameData;

constexpr unsigned EVENT_COUNT = 254;

constexpr uint8_t COMMAND_YES_NO = 0xF8;   // message with a Yes/No box: a second part follows
constexpr uint8_t COMMAND_IF_FLAG = 0xFC;  // the conditional command
constexpr uint8_t COMMAND_LOAD_MAP = 0xFE;
constexpr uint8_t COMMAND_END = 0xFF;

constexpr uint8_t CASE_CONDITION = 0xFE;  // followed by a flag that must be set
constexpr uint8_t CASE_END = 0xFF;        // followed by the case's event

// The eight bytes whose content tells which form the conditional command has.
constexpr size_t EVENT_PATCH_BYTES_OFFSET = 0x7F71;
constexpr size_t EVENT_PATCH_BYTE_COUNT = 8;

constexpr size_t EVENT_POINTERS_OFFSET = 0x90200;  // + 2e: offset from EVENT_REGION_OFFSET
constexpr size_t EVENT_REGION_OFFSET = 0x90400;
constexpr size_t EVENT_REGION_BYTES = 0x6E00;  // 28160, up to 0x971FF

constexpr size_t EVENT_CALL_POINTERS_OFFSET = 0x97460;  // + 2k: offset from the data
constexpr size_t EVENT_CALL_DATA_OFFSET = 0x97660;
// The NPC placement pointers begin here: no event call byte lies at or past it.
constexpr size_t EVENT_CALL_DATA_END = 0x98200;
constexpr unsigned EVENT_CALL_ENTRIES = 255;  // image entries 0 to 254
// Entry n holds event call n after a save; entry 0 is never written, so the
// list holds at most 254 calls.
constexpr unsigned MAX_EVENT_CALLS = EVENT_CALL_ENTRIES - 1;

constexpr size_t MAX_CASE_SCRIPT_BYTES = 254;

struct EventScript {
  StringList mainPart;    // commands, the last the one-byte COMMAND_END
  StringList secondPart;  // the same; empty unless mainPart holds a COMMAND_YES_NO
  // The map (1 to 384) that gives the event its context for message numbers
  // and NPC names. Not stored in the image.
  int32_t map = 1;
  bool operator==(const EventScript&) const = default;
};

// One case of a case script. Each byte of the flag strings is one flag.
struct NpcScriptEntry {
  std::string flagsOn;   // flags that must be set
  std::string flagsOff;  // flags that must be clear
  uint8_t event = 0;     // the event the case runs (1 to 254), 0 for none
  bool operator==(const NpcScriptEntry&) const = default;
};

// A case script: an event call, or the speech of an NPC.
struct EventCallRecord {
  std::vector<NpcScriptEntry> cases;  // in stored order
  // The plain bytes after the last case, one byte each: 0-based numbers of
  // bank-2 messages of the calling map.
  std::string messages;
  bool operator==(const EventCallRecord&) const = default;
};

// Sets eventPatchFlag from the patch bytes: 0xFF when any of them is not
// 0xFF, else 0.
void computeEventPatchFlag(GameData& gd);

// The number of operand bytes after a command byte: 0, 1, 2 or 4.
unsigned eventOperandCount(const GameData& gd, uint8_t command);

// Reads event e (1 to 254) into the record, both parts. No command starts
// `room` bytes or more past the event's first byte or past the image end; a
// part cut there (or never closed) ends with a COMMAND_END in memory.
void readEventScript(const GameData& gd, EventScript& event, unsigned e,
                     size_t room = EVENT_REGION_BYTES);
// Events 1 to 254. The room of each event is what the events before it
// left of the region, so that the load never holds more than the packer
// could write back plus one COMMAND_END per event.
void readEventScripts(GameData& gd);

// The bytes of both parts; the same in both forms of the conditional counts.
size_t eventScriptByteLength(const EventScript& event);

// Converts the count of every patched conditional command of both parts, in
// place: from the bytes the following commands take to the number of
// commands, and back (at most 255).
void conditionCountsToCommands(const GameData& gd, EventScript& event);
void conditionCountsToBytes(const GameData& gd, EventScript& event);

// The largest byte count a conditional command can store.
constexpr unsigned MAX_CONDITION_BYTES = 255;

// The byte count the save gives conditional command i (from 1) of the part,
// before its cap at MAX_CONDITION_BYTES: its command count and the operands
// of the commands it governs. 0 for any other command, and for every
// command when the conditional has no count (eventPatchFlag clear).
unsigned conditionByteCount(const GameData& gd, const StringList& part, uint32_t i);
// How many conditional commands of the part count more bytes than the save
// can store, so that a reload would give them a smaller count.
unsigned conditionCountsTooLarge(const GameData& gd, const StringList& part);
// The largest command count that a conditional at position i of the part
// can hold so that its byte count still fits.
unsigned largestConditionCount(const GameData& gd, const StringList& part, uint32_t i);

// Writes both parts from the image offset on, with byte counts in the
// image; memory holds command counts again afterwards.
void writeEventScript(GameData& gd, EventScript& event, size_t offset);
// The pointer table and the region of all 254 events; "Events overflow!"
// and nothing written when they do not fit.
void packEventScripts(GameData& gd);

// Parses a case script into the record (replacing what it held). A 0xFE or
// 0xFF as the very last byte is ignored; conditions after the last case
// are dropped and its plain bytes become the messages.
void parseNpcScript(EventCallRecord& record, const std::string& bytes);
std::string serializeNpcScript(const EventCallRecord& record);

// Why a case script could not be stored as it is: too long for the game, or
// holding a byte that would read back as something else (an OFF flag or a
// message 0xFE or 0xFF).
enum class CaseScriptFault { None, TooLong, Unreadable };
CaseScriptFault caseScriptFault(const EventCallRecord& record);
// The same for a record whose bytes serializeNpcScript has already given.
CaseScriptFault caseScriptFault(const EventCallRecord& record, const std::string& bytes);

// The event calls: item n (from 1) of the list; slot 0 holds none.
uint32_t eventCallCount(const GameData& gd);
// Event call n, or null when there is none.
EventCallRecord* eventCallAt(GameData& gd, uint32_t n);
const EventCallRecord* eventCallAt(const GameData& gd, uint32_t n);

// Fills eventCalls with the non-empty image entries 0 to 254, in order. An
// entry never reaches past the event call data's end.
void readEventCalls(GameData& gd);
// Writes the calls as image entries 1 to count and points every later
// pointer word at their end. A call that is empty, too long or unreadable,
// or calls that do not fit their region or pointer table, are refused with a
// save error and nothing of the region is written.
void packEventCalls(GameData& gd);
