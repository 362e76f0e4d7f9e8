#include "rom/events.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

// The operand counts of every command byte, without and with the patch.
constexpr std::array<std::array<uint8_t, 256>, 2> OPERAND_COUNTS = [] {
  std::array<std::array<uint8_t, 256>, 2> counts{};
  for (unsigned patched = 0; patched < 2; ++patched) {
    for (unsigned command = 0; command < 256; ++command) {
      uint8_t n = 1;
      if (command <= 0xDA || command == COMMAND_END) {
        n = 0;
      } else if (command == 0xE2 || command == 0xEB) {
        n = 2;
      } else if (command == COMMAND_IF_FLAG) {
        n = patched ? 2 : 1;
      } else if (command == COMMAND_LOAD_MAP) {
        n = 4;
      }
      counts[patched][command] = n;
    }
  }
  return counts;
}();

const std::array<uint8_t, 256>& operandCounts(const GameData& gd) {
  return OPERAND_COUNTS[gd.eventPatchFlag != 0];
}

// The cast matters where char is signed: a byte such as 0xFC would otherwise compare as negative
// and never match a command constant.
uint8_t byteAt(const std::string& bytes, size_t i) {
  return static_cast<uint8_t>(bytes[i]);
}

// The operand bytes of command i of the part; 0 past its end.
unsigned operandsOfCommand(const std::array<uint8_t, 256>& operands, const StringList& part,
                           uint32_t i) {
  if (i < 1 || i > part.items.size()) return 0;
  const std::string& command = part.items[i - 1];
  return command.empty() ? 0 : operands[byteAt(command, 0)];
}

// The count is the last byte of the command, so a lone command byte is refused; its last byte
// would be the command itself.
bool isConditional(const std::string& command) {
  return command.size() >= 2 && byteAt(command, 0) == COMMAND_IF_FLAG;
}

// The longest command: its byte and four operands.
constexpr size_t LONGEST_COMMAND = 5;

// Reads commands from the position until a COMMAND_END, starting none at or
// past the limit. A part that ends without one gets it in memory.
void readEventPart(const GameData& gd, size_t& position, size_t limit, StringList& part,
                   bool& hasYesNo) {
  // Every command the part may take, checked once; bytes past the image's
  // end read as 0. The commands are counted first, so that the list is
  // made once.
  const std::string_view bytes =
      romSpan(gd, position, limit > position ? limit - position + LONGEST_COMMAND : 0);
  auto byteAt = [&](size_t i) -> uint8_t {
    return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
  };
  const size_t room = limit > position ? limit - position : 0;
  const auto& operands = operandCounts(gd);
  size_t commands = 0;
  bool ended = false;
  for (size_t p = 0; p < room && !ended; ++commands) {
    const uint8_t command = byteAt(p);
    p += 1 + operands[command];
    ended = command == COMMAND_END;
  }
  part.items.reserve(part.items.size() + commands + (ended ? 0 : 1));
  size_t p = 0;
  for (size_t k = 0; k < commands; ++k) {
    const uint8_t command = byteAt(p);
    const size_t length = 1 + operands[command];
    if (p + length <= bytes.size()) {
      part.items.emplace_back(bytes.data() + p, length);
    } else {
      std::string& text = part.items.emplace_back(bytes.substr(std::min(p, bytes.size())));
      text.resize(length, '\0');  // past the image's end
    }
    p += length;
    if (command == COMMAND_YES_NO) hasYesNo = true;
  }
  position += p;
  if (!ended) part.items.emplace_back(1, static_cast<char>(COMMAND_END));
}

void countsToCommands(const GameData& gd, StringList& part) {
  const auto& operands = operandCounts(gd);
  const uint32_t count = listCount(part);
  for (uint32_t j = 1; j <= count; ++j) {
    std::string& command = part.items[j - 1];
    if (!isConditional(command)) continue;
    // Signed: a count that the commands' operands overrun goes below zero
    // and stops the walk, where an 8-bit count would wrap and walk on.
    int n = byteAt(command, command.size() - 1);
    for (int i = 1; i < n; ++i) n -= static_cast<int>(operandsOfCommand(operands, part, j + i));
    command.back() = static_cast<char>(static_cast<uint8_t>(n));
  }
}

// The bytes that a command count k of a conditional at position i covers:
// k itself and the operands of the commands that exist of those it governs.
unsigned countBytes(const GameData& gd, const StringList& part, uint32_t i, unsigned k) {
  const auto& operands = operandCounts(gd);
  const uint32_t count = listCount(part);
  unsigned sum = k;
  for (unsigned j = 1; j <= k && i + j <= count; ++j)
    sum += operandsOfCommand(operands, part, i + j);
  return sum;
}

void countsToBytes(const GameData& gd, StringList& part) {
  const uint32_t count = listCount(part);
  for (uint32_t i = 1; i <= count; ++i) {
    std::string& command = part.items[i - 1];
    if (!isConditional(command)) continue;
    const unsigned sum = countBytes(gd, part, i, byteAt(command, command.size() - 1));
    // The count has one byte in the image, so an uncapped 260 would be stored as 4.
    command.back() = static_cast<char>(std::min(sum, MAX_CONDITION_BYTES));
  }
}

size_t partByteLength(const StringList& part) {
  size_t length = 0;
  for (const std::string& command : part.items) length += command.size();
  return length;
}

// Returns the offset just behind the part, where the next one starts.
size_t writePart(GameData& gd, const StringList& part, size_t offset) {
  for (const std::string& command : part.items) {
    writeRomBytes(gd, offset, command);
    offset += command.size();
  }
  return offset;
}

// Writes the part as writePart does where it lies inside the image; with
// the patch, each count of a conditional command as the bytes it covers,
// while memory keeps it as commands. False when the part does not lie
// inside the image, or a count covers more bytes than the image can hold:
// the caller then writes the whole script again the other way (see
// writeEventScript).
bool writePartInPlace(GameData& gd, const StringList& part, size_t& offset, bool patched) {
  if (offset > gd.romImage.size()) return false;
  const size_t room = gd.romImage.size() - offset;
  char* const first = gd.romImage.data() + offset;
  char* out = first;
  for (uint32_t i = 1; i <= part.items.size(); ++i) {
    const std::string& command = part.items[i - 1];
    // Commands are a few bytes each: copied byte by byte.
    if (command.size() > room - static_cast<size_t>(out - first)) return false;
    out = std::copy(command.begin(), command.end(), out);
    if (!patched || !isConditional(command)) continue;
    const unsigned bytes = countBytes(gd, part, i, byteAt(command, command.size() - 1));
    if (bytes > MAX_CONDITION_BYTES) return false;
    out[-1] = static_cast<char>(bytes);
  }
  offset += static_cast<size_t>(out - first);
  return true;
}

// Indexed by the event number itself, so event 1 uses the second word and the first belongs to no
// event.
size_t eventPointerOffset(unsigned e) {
  return EVENT_POINTERS_OFFSET + 2 * e;
}

size_t eventCallPointerOffset(unsigned k) {
  return EVENT_CALL_POINTERS_OFFSET + 2 * k;
}

void failSave(GameData& gd, const std::string& message) {
  reportSaveError(gd, toGameText(gd, message));
}

}  // namespace

// ------------------------------------------------------------ event scripts

void computeEventPatchFlag(GameData& gd) {
  gd.eventPatchFlag = 0;
  for (size_t k = 0; k < EVENT_PATCH_BYTE_COUNT; ++k) {
    if (readRomByte(gd, EVENT_PATCH_BYTES_OFFSET + k) != 0xFF) {
      gd.eventPatchFlag = 0xFF;
      return;
    }
  }
}

unsigned eventOperandCount(const GameData& gd, uint8_t command) {
  return operandCounts(gd)[command];
}

void readEventScript(const GameData& gd, EventScript& event, unsigned e, size_t room) {
  // Cleared before the range test, so a bad event number leaves an empty script without even a
  // COMMAND_END. The map field is left as it was.
  listClear(event.mainPart);
  listClear(event.secondPart);
  if (e < 1 || e > EVENT_COUNT) return;
  size_t position = EVENT_REGION_OFFSET + readRomWord(gd, eventPointerOffset(e));
  // If the pointer leads past the image, the limit lies below the position and the main part
  // becomes a single COMMAND_END.
  const size_t limit = std::min(gd.romImage.size(), position + room);
  bool hasYesNo = false;
  readEventPart(gd, position, limit, event.mainPart, hasYesNo);
  // Only the main part's command bytes decide; a cut main part leaves the
  // position at the limit, so the second part is then END alone.
  bool ignored = false;
  if (hasYesNo) readEventPart(gd, position, limit, event.secondPart, ignored);
  // Done only once a part is complete, because a count can be converted only when the commands it
  // covers are known.
  if (gd.eventPatchFlag != 0) conditionCountsToCommands(gd, event);
}

void readEventScripts(GameData& gd) {
  size_t used = 0;
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) {
    EventScript& event = gd.eventScripts[e];
    // Closing bytes added in memory can push the total past the region, and the inner minimum
    // keeps the unsigned subtraction from wrapping to a huge room.
    readEventScript(gd, event, e, EVENT_REGION_BYTES - std::min(used, EVENT_REGION_BYTES));
    used += eventScriptByteLength(event);
  }
}

size_t eventScriptByteLength(const EventScript& event) {
  return partByteLength(event.mainPart) + partByteLength(event.secondPart);
}

void conditionCountsToCommands(const GameData& gd, EventScript& event) {
  countsToCommands(gd, event.mainPart);
  countsToCommands(gd, event.secondPart);
}

void conditionCountsToBytes(const GameData& gd, EventScript& event) {
  countsToBytes(gd, event.mainPart);
  countsToBytes(gd, event.secondPart);
}

unsigned conditionByteCount(const GameData& gd, const StringList& part, uint32_t i) {
  // The range test has to come first, since items is indexed directly below.
  if (gd.eventPatchFlag == 0 || i < 1 || i > listCount(part)) return 0;
  const std::string& command = part.items[i - 1];
  if (!isConditional(command)) return 0;
  return countBytes(gd, part, i, byteAt(command, command.size() - 1));
}

unsigned conditionCountsTooLarge(const GameData& gd, const StringList& part) {
  unsigned tooLarge = 0;
  for (uint32_t i = 1; i <= listCount(part); ++i) {
    if (conditionByteCount(gd, part, i) > MAX_CONDITION_BYTES) ++tooLarge;
  }
  return tooLarge;
}

// Each further command adds at least one byte, so the first count that goes over ends the search.
// Before a long run of one-operand commands, k commands take 2k bytes: 127 fit with 254, 128 would
// need 256.
unsigned largestConditionCount(const GameData& gd, const StringList& part, uint32_t i) {
  unsigned k = 0;
  while (k < MAX_CONDITION_BYTES && countBytes(gd, part, i, k + 1) <= MAX_CONDITION_BYTES) ++k;
  return k;
}

void writeEventScript(GameData& gd, EventScript& event, size_t offset) {
  // With the patch each count is written as bytes while memory keeps its
  // commands; converted back, a count of 255 bytes or fewer gives the same
  // commands. A larger count is cut to 255 in the image, and converting it
  // there and back in memory leaves what a reload would read: then the
  // script is written again, over all that the first way wrote.
  const bool patched = gd.eventPatchFlag != 0;
  size_t end = offset;
  if (writePartInPlace(gd, event.mainPart, end, patched) &&
      writePartInPlace(gd, event.secondPart, end, patched)) {
    return;
  }
  if (patched) conditionCountsToBytes(gd, event);
  writePart(gd, event.secondPart, writePart(gd, event.mainPart, offset));
  if (patched) conditionCountsToCommands(gd, event);
}

void packEventScripts(GameData& gd) {
  size_t total = 0;
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) total += eventScriptByteLength(gd.eventScripts[e]);
  // Lengths are the same with byte and command counts, so the total can be checked before any
  // conversion or write.
  if (total > EVENT_REGION_BYTES) {
    failSave(gd, "Events overflow!");
    return;
  }
  size_t position = EVENT_REGION_OFFSET;
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) {
    EventScript& event = gd.eventScripts[e];
    // Each pointer is relative to the region start and is taken before the position moves on;
    // there are no gaps between events.
    writeRomWord(gd, eventPointerOffset(e), position - EVENT_REGION_OFFSET);
    writeEventScript(gd, event, position);
    position += eventScriptByteLength(event);
  }
}

// ------------------------------------------------------------- case scripts

void parseNpcScript(EventCallRecord& record, const std::string& bytes) {
  record = EventCallRecord{};
  NpcScriptEntry current;
  // The position spans any entry: a case script is never walked with a
  // counter that could wrap.
  for (size_t p = 0; p < bytes.size(); ++p) {
    const uint8_t b = byteAt(bytes, p);
    const bool hasNext = p + 1 < bytes.size();
    if ((b == CASE_END || b == CASE_CONDITION) && !hasNext) break;
    if (b == CASE_END) {
      current.event = byteAt(bytes, ++p);
      record.cases.push_back(std::move(current));
      // A moved-from entry has unspecified contents, so the next case needs a fresh one.
      current = NpcScriptEntry{};
    } else if (b == CASE_CONDITION) {
      current.flagsOn += bytes[++p];
    } else {
      current.flagsOff += bytes[p];
    }
  }
  // Plain bytes are taken for OFF flags until a case end follows; those left over at the end were
  // messages.
  record.messages = std::move(current.flagsOff);
}

// Writes the ON flags of a case before its OFF flags, so a script that mixed them is stored in a
// new order but with the same length.
std::string serializeNpcScript(const EventCallRecord& record) {
  std::string bytes;
  for (const NpcScriptEntry& entry : record.cases) {
    for (char flag : entry.flagsOn) {
      bytes += static_cast<char>(CASE_CONDITION);
      bytes += flag;
    }
    bytes += entry.flagsOff;
    bytes += static_cast<char>(CASE_END);
    bytes += static_cast<char>(entry.event);
  }
  return bytes + record.messages;
}

CaseScriptFault caseScriptFault(const EventCallRecord& record) {
  return caseScriptFault(record, serializeNpcScript(record));
}

CaseScriptFault caseScriptFault(const EventCallRecord& record, const std::string& bytes) {
  if (bytes.size() > MAX_CASE_SCRIPT_BYTES) return CaseScriptFault::TooLong;
  EventCallRecord again;
  parseNpcScript(again, bytes);
  return again == record ? CaseScriptFault::None : CaseScriptFault::Unreadable;
}

// -------------------------------------------------------------- event calls

uint32_t eventCallCount(const GameData& gd) {
  // Slot 0 is not a call. The empty test keeps the subtraction from wrapping before the first
  // load.
  return gd.eventCalls.empty() ? 0 : static_cast<uint32_t>(gd.eventCalls.size() - 1);
}

// The pointer leads into the list, which readEventCalls replaces, so it must not be kept across a
// load.
EventCallRecord* eventCallAt(GameData& gd, uint32_t n) {
  return n >= 1 && n <= eventCallCount(gd) ? &gd.eventCalls[n] : nullptr;
}

const EventCallRecord* eventCallAt(const GameData& gd, uint32_t n) {
  return n >= 1 && n <= eventCallCount(gd) ? &gd.eventCalls[n] : nullptr;
}

void readEventCalls(GameData& gd) {
  gd.eventCalls.assign(1, EventCallRecord{});
  // An entry ends where the next one starts, so 255 entries need 256 pointer words.
  for (unsigned k = 0; k < EVENT_CALL_ENTRIES; ++k) {
    const size_t start = EVENT_CALL_DATA_OFFSET + readRomWord(gd, eventCallPointerOffset(k));
    const size_t end =
        std::min(EVENT_CALL_DATA_OFFSET + readRomWord(gd, eventCallPointerOffset(k + 1)),
                 EVENT_CALL_DATA_END);
    // Empty or reversed entries are skipped, so a call's number is its place in the list and can
    // differ from its image entry.
    if (end <= start) continue;
    EventCallRecord record;
    parseNpcScript(record, readRomBytes(gd, start, end - start));
    gd.eventCalls.push_back(std::move(record));
  }
}

void packEventCalls(GameData& gd) {
  const uint32_t count = eventCallCount(gd);
  std::vector<std::string> scripts(count + 1);
  size_t total = 0;
  for (uint32_t n = 1; n <= count; ++n) {
    const EventCallRecord& call = gd.eventCalls[n];
    scripts[n] = serializeNpcScript(call);
    total += scripts[n].size();
    // An empty call would be skipped at the next load and renumber every
    // call after it.
    const CaseScriptFault fault = caseScriptFault(call, scripts[n]);
    if (scripts[n].empty() || fault != CaseScriptFault::None) {
      const std::string name = "Event call " + std::to_string(n);
      if (scripts[n].empty()) return failSave(gd, name + " is empty!");
      if (fault == CaseScriptFault::TooLong) return failSave(gd, name + " too long!");
      return failSave(gd, name + " invalid!");
    }
  }
  if (count > MAX_EVENT_CALLS || total > EVENT_CALL_DATA_END - EVENT_CALL_DATA_OFFSET) {
    return failSave(gd, "Event calls overflow!");
  }
  size_t position = EVENT_CALL_DATA_OFFSET;
  for (uint32_t n = 1; n <= count; ++n) {
    writeRomWord(gd, eventCallPointerOffset(n), position - EVENT_CALL_DATA_OFFSET);
    writeRomBytes(gd, position, scripts[n]);
    position += scripts[n].size();
  }
  // Every later word marks the end too, so that no old word makes an entry
  // of stale bytes past the new end.
  for (unsigned k = count + 1; k < EVENT_CALL_ENTRIES + 1; ++k) {
    writeRomWord(gd, eventCallPointerOffset(k), position - EVENT_CALL_DATA_OFFSET);
  }
}
