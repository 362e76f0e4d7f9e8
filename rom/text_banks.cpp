#include "rom/text_banks.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"

namespace {

// In the lists behind pointer tables a song or a name code is followed by
// one operand byte; a wait's operand gets no such care.
bool takesOperand(uint8_t code, bool codesTakeOperands) {
  return codesTakeOperands && (code == MESSAGE_CODE_SONG || code == MESSAGE_CODE_NAME);
}

// A list and the two messages of its failed checks.
struct PackedList {
  StringList GameData::*list;
  unsigned count;
  const TextRegion* region;
  const char* overflowMessage;
  const char* zeroByteMessage;
};

const PackedList TEXT_BANK1{&GameData::textBank1, TEXT_BANK1_COUNT, &TEXT_BANK1_REGION,
                            "Bank 1 overflow!", "Zero byte in bank 1!"};
const PackedList TEXT_BANK3{&GameData::textBank3, TEXT_BANK3_COUNT, &TEXT_BANK3_REGION,
                            "Bank 3 overflow!", "Zero byte in bank 3!"};
const PackedList BATTLE_MESSAGES{&GameData::battleMessages, BATTLE_MESSAGE_COUNT,
                                 &BATTLE_MESSAGES_REGION, "Battle messages overflow!",
                                 "Zero byte in battle messages!"};
const PackedList BATTLE_ALERTS{&GameData::battleAlerts, BATTLE_ALERT_COUNT, &BATTLE_ALERTS_REGION,
                               "Battle alerts overflow!", "Zero byte in battle alerts!"};
const PackedList STATUS_NAMES{&GameData::statusNames, STATUS_NAME_COUNT, &STATUS_NAMES_REGION,
                              "Status names overflow!", "Zero byte in status names!"};
// Bank 2's texts are the messages of every map; it has no list of its own.
const PackedList BANK2{nullptr, BANK2_MAP_COUNT, &BANK2_REGION, "Bank 2 overflow!",
                       "Zero byte in bank 2!"};
const PackedList MAP_TITLES{&GameData::mapTitles, STORED_MAP_TITLE_COUNT, &MAP_TITLES_REGION,
                            "Map labels overflow!", "Zero byte in map labels!"};
const PackedList ITEM_DESCRIPTIONS{&GameData::itemDescriptions, ITEM_DESCRIPTION_COUNT,
                                   &ITEM_DESCRIPTIONS_REGION, "Item descriptions overflow!",
                                   "Zero byte in item descriptions!"};

void reportSaveError(GameData& gd, const char* message) {
  reportSaveError(gd, toGameText(gd, message));
}

// What a text takes when stored, found in one walk: its bytes, a 0x00 for a
// last code's missing operand and the terminator; and whether it can be
// stored at all (no 0x00 but an operand).
struct StoredShape {
  size_t size;
  bool storable;
};

StoredShape storedShape(const std::string& text, bool codesTakeOperands) {
  const size_t length = text.size();
  StoredShape shape{length + 1, true};
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t i = 0; i < length; ++i) {
    const uint8_t byte = bytes[i];
    shape.storable &= byte != 0;
    if (!takesOperand(byte, codesTakeOperands)) continue;
    if (i + 1 == length) ++shape.size;  // the code's operand is written as 0x00
    ++i;                                // the operand may be anything
  }
  return shape;
}

// Writes the text as storedShape measured it: its bytes, then 0x00 up to
// the size.
void writeStoredText(GameData& gd, size_t position, const std::string& text, size_t size) {
  writeRomBytes(gd, position, text);
  for (size_t p = position + text.size(); p < position + size; ++p) writeRomByte(gd, p, 0);
}

// Checks texts of `size` stored bytes against the room left before the
// region's limit; shows the list's message when they fail. A text that
// cannot be stored fails whatever the room.
bool fitsOrReport(GameData& gd, const PackedList& layout, bool storable, size_t position,
                  size_t size) {
  if (!storable) {
    reportSaveError(gd, layout.zeroByteMessage);
    return false;
  }
  if (position + size > layout.region->limit) {
    reportSaveError(gd, layout.overflowMessage);
    return false;
  }
  return true;
}

// Packs one text of the list at the position; false, with the list's
// message shown, when it does not fit or cannot be stored.
bool packText(GameData& gd, const PackedList& layout, const std::string& text, size_t& position,
              bool codesTakeOperands) {
  const StoredShape shape = storedShape(text, codesTakeOperands);
  if (!fitsOrReport(gd, layout, shape.storable, position, shape.size)) return false;
  writeStoredText(gd, position, text, shape.size);
  position += shape.size;
  return true;
}

// ------------------------------------------------------------ pointer lists

void readPointerList(GameData& gd, const PackedList& layout) {
  StringList& list = gd.*layout.list;
  const TextRegion& region = *layout.region;
  listClear(list);
  list.items.reserve(layout.count);
  for (unsigned i = 1; i <= layout.count; ++i) {
    size_t position = region.base + readRomWord(gd, region.table + 2 * (i - 1));
    list.items.push_back(readStoredText(gd, position, regionTextCapacity(region), true));
  }
}

// The pointer of the text that fails is written already: it points where
// that text would have gone.
void packPointerList(GameData& gd, const PackedList& layout) {
  const StringList& list = gd.*layout.list;
  const TextRegion& region = *layout.region;
  size_t position = region.first;
  for (unsigned i = 1; i <= layout.count; ++i) {
    writeRomWord(gd, region.table + 2 * (i - 1), static_cast<unsigned>(position - region.base));
    if (!packText(gd, layout, listItem(list, i), position, true)) return;
  }
}

// ------------------------------------------------------------------ bank 2

// Where map m's messages end: at the next map's start, or for the last map
// at its end word; never past the bank.
size_t bank2End(const GameData& gd, unsigned m) {
  const TextRegion& region = BANK2_REGION;
  size_t end;
  if (m < BANK2_MAP_COUNT) {
    end = region.base + readRomWord(gd, region.table + 2 * m);
  } else {
    unsigned word = readRomWord(gd, BANK2_END_WORD);
    end = word == 0xFFFF ? region.limit : region.base + word;
  }
  return std::min(end, region.limit);
}

void readBank2(GameData& gd) {
  const TextRegion& region = BANK2_REGION;
  // The bytes read for all maps together count against what the bank can
  // hold, so that maps whose spans overlap cannot multiply the messages.
  size_t budget = region.limit - region.first;
  for (unsigned m = 1; m <= BANK2_MAP_COUNT; ++m) {
    StringList& messages = gd.mapTable[m].messages;
    listClear(messages);
    size_t position = region.base + readRomWord(gd, region.table + 2 * (m - 1));
    size_t end = bank2End(gd, m);
    while (position < end && budget > 0) {
      size_t from = position;
      listAppend(messages, readStoredText(gd, position, regionTextCapacity(region), true));
      budget -= std::min(budget, position - from);
    }
  }
}

// Nothing of the map that fails is written, neither its pointer nor the end
// word.
void packBank2(GameData& gd) {
  const TextRegion& region = BANK2_REGION;
  size_t position = region.first;
  for (unsigned m = 1; m <= BANK2_MAP_COUNT; ++m) {
    const StringList& messages = gd.mapTable[m].messages;
    size_t total = 0;
    bool storable = true;
    for (const std::string& text : messages.items) {
      const StoredShape shape = storedShape(text, true);
      total += shape.size;
      storable = storable && shape.storable;
    }
    if (!fitsOrReport(gd, BANK2, storable, position, total)) return;
    writeRomWord(gd, region.table + 2 * (m - 1), static_cast<unsigned>(position - region.base));
    for (const std::string& text : messages.items) {
      const size_t size = storedShape(text, true).size;
      writeStoredText(gd, position, text, size);
      position += size;
    }
  }
  writeRomWord(gd, BANK2_END_WORD, static_cast<unsigned>(position - region.base));
}

// ------------------------------------------------------- sequential lists

// `count` texts back to back from position, appended to the list.
void readSequentialTexts(const GameData& gd, StringList& list, size_t position, unsigned count,
                         const TextRegion& region) {
  list.items.reserve(list.items.size() + count);
  for (unsigned i = 1; i <= count; ++i) {
    list.items.push_back(readStoredText(gd, position, regionTextCapacity(region), false));
  }
}

// Entries 1 to `layout.count` back to back from position; the texts before
// a failing one stay written.
void packSequentialTexts(GameData& gd, const PackedList& layout, size_t position) {
  const StringList& list = gd.*layout.list;
  for (unsigned i = 1; i <= layout.count; ++i) {
    if (!packText(gd, layout, listItem(list, i), position, false)) return;
  }
}

void readMapTitles(GameData& gd) {
  listClear(gd.mapTitles);
  readSequentialTexts(gd, gd.mapTitles, MAP_TITLES_REGION.first, STORED_MAP_TITLE_COUNT,
                      MAP_TITLES_REGION);
  appendNumberedNames(gd, gd.mapTitles, "MAP ", STORED_MAP_TITLE_COUNT + 1,
                      MAP_TITLE_COUNT - STORED_MAP_TITLE_COUNT, 3, '0');
}

void readItemDescriptions(GameData& gd) {
  listClear(gd.itemDescriptions);
  size_t first = ITEM_DESCRIPTIONS_REGION.base + readRomWord(gd, DESCRIPTIONS_START_WORD);
  readSequentialTexts(gd, gd.itemDescriptions, first, ITEM_DESCRIPTION_COUNT,
                      ITEM_DESCRIPTIONS_REGION);
}

// The index byte of every id of the description range, at the place the
// item readers read it from; the descriptions follow the index.
void packItemDescriptions(GameData& gd) {
  const TextRegion& region = ITEM_DESCRIPTIONS_REGION;
  size_t position = region.first;
  const FeatureValues& features = gd.featureValues;
  for (unsigned id = features.descriptionStart; id < features.descriptionEnd; ++id) {
    writeRomByte(gd, position++, itemDescriptionOf(gd, id));
  }
  writeRomWord(gd, DESCRIPTIONS_START_WORD, static_cast<unsigned>(position - region.base));
  packSequentialTexts(gd, ITEM_DESCRIPTIONS, position);
}

}  // namespace

uint8_t itemDescriptionOf(const GameData& gd, unsigned id) {
  if (id == NO_WEAPON_ID || id == NO_ARMOR_ID || id >= ITEM_ID_COUNT) return NO_DESCRIPTION;
  if (id <= WEAPON_COUNT) return gd.weaponTable[id].description;
  if (id <= MEDICINE_ID_BASE) return gd.armorTable[id - ARMOR_ID_BASE].description;
  if (id <= TOOL_ID_BASE) return gd.medicineTable[id - MEDICINE_ID_BASE].description;
  return gd.toolTable[id - TOOL_ID_BASE].description;
}

std::string readStoredText(const GameData& gd, size_t& position, size_t maxLength,
                           bool codesTakeOperands) {
  // Every byte read joins the text but the terminator, so the text's bytes
  // lie within maxLength + 1 of its start: checked once. Past the image's
  // end the bytes read as 0 and end the text.
  const std::string_view bytes = romSpan(gd, position, maxLength + 1);
  auto byteAt = [&](size_t i) -> uint8_t {
    return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
  };
  // The text is the bytes read in their order, the terminator left off:
  // measured first, then taken in one piece.
  size_t length = 0;
  size_t read = 0;
  while (length < maxLength) {
    uint8_t byte = byteAt(read++);
    if (byte == 0) break;
    ++length;
    if (takesOperand(byte, codesTakeOperands) && length < maxLength) {
      ++read;
      ++length;
    }
  }
  position += read;
  std::string text(bytes.substr(0, length));
  text.resize(length, '\0');  // an operand past the image's end
  return text;
}

bool isStorableText(const std::string& text, bool codesTakeOperands) {
  return storedShape(text, codesTakeOperands).storable;
}

size_t storedTextSize(const std::string& text, bool codesTakeOperands) {
  return storedShape(text, codesTakeOperands).size;
}

void readTextBanks(GameData& gd) {
  readPointerList(gd, TEXT_BANK1);
  readBank2(gd);
  readPointerList(gd, TEXT_BANK3);
  readPointerList(gd, BATTLE_MESSAGES);
  readPointerList(gd, BATTLE_ALERTS);
  readPointerList(gd, STATUS_NAMES);
  readMapTitles(gd);
  readItemDescriptions(gd);
}

void packTextBanks(GameData& gd) {
  packPointerList(gd, TEXT_BANK1);
  packBank2(gd);
  packPointerList(gd, TEXT_BANK3);
  packPointerList(gd, BATTLE_MESSAGES);
  packPointerList(gd, BATTLE_ALERTS);
  packPointerList(gd, STATUS_NAMES);
  packSequentialTexts(gd, MAP_TITLES, MAP_TITLES_REGION.first);
  packItemDescriptions(gd);
}
