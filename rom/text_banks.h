// The game's message collections: the three dialogue banks (bank 2 held per
// map), battle messages and alerts, status names, map titles and item
// descriptions, with the item description index.
//
// Every text stays in game text and is held without its terminating 0x00.
// The lists behind pointer tables keep one operand byte after a song or name
// code (3 or 4), even when that byte is 0x00; map titles and descriptions end
// at their first 0x00.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct GameData;

constexpr unsigned TEXT_BANK1_COUNT = 512;
constexpr unsigned TEXT_BANK3_COUNT = 256;
constexpr unsigned BATTLE_MESSAGE_COUNT = 186;
constexpr unsigned BATTLE_ALERT_COUNT = 59;
constexpr unsigned STATUS_NAME_COUNT = 32;
constexpr unsigned MAP_TITLE_COUNT = 256;
constexpr unsigned STORED_MAP_TITLE_COUNT = 121;  // the rest are never in the ROM
constexpr unsigned ITEM_DESCRIPTION_COUNT = 60;
constexpr unsigned BANK2_MAP_COUNT = 384;

// Where a list lives: entry i's pointer is the word at table + 2(i - 1) and
// its string starts at base + pointer (lists without pointers have no
// table). The packer writes from `first` and every byte it uses lies below
// `limit`.
struct TextRegion {
  size_t table;
  size_t base;
  size_t first;
  size_t limit;
};

constexpr TextRegion TEXT_BANK1_REGION{0x80200, 0x80600, 0x80600, 0x881FF};
// Bank 2 has one pointer per map, and the end of the last map's messages in
// the word at BANK2_END_WORD (0xFFFF: the bank's limit).
constexpr TextRegion BANK2_REGION{0x88200, 0x88500, 0x88500, 0x901FB};
constexpr size_t BANK2_END_WORD = 0x901FE;
constexpr TextRegion TEXT_BANK3_REGION{0x9A700, 0x9A900, 0x9A900, 0x9D3FF};
constexpr TextRegion BATTLE_MESSAGES_REGION{0x77400, 0x68200, 0x77574, 0x781FF};
constexpr TextRegion BATTLE_ALERTS_REGION{0x7B200, 0x70200, 0x7B276, 0x7B5FF};
constexpr TextRegion STATUS_NAMES_REGION{0x7B600, 0x70200, 0x7B640, 0x7B6FF};
constexpr TextRegion MAP_TITLES_REGION{0, 0, 0xA9820, 0xA9E7F};
// The description index comes first, one byte per item id of the description
// range; the descriptions follow it, from base + the word at
// DESCRIPTIONS_START_WORD.
constexpr TextRegion ITEM_DESCRIPTIONS_REGION{0, 0x70200, 0x7B000, 0x7B1FF};
constexpr size_t DESCRIPTIONS_START_WORD = 0xA9CF;

// The longest text a string of the region can hold (with its 0x00 after it).
constexpr size_t regionTextCapacity(const TextRegion& region) {
  return region.limit - region.first - 1;
}

// Reads the string at position, stopping after its 0x00 or once it holds
// maxLength bytes; position ends on the byte after what was read. With
// codesTakeOperands the byte after a 3 or 4 belongs to the string.
std::string readStoredText(const GameData& gd, size_t& position, size_t maxLength,
                           bool codesTakeOperands);

// Whether the text can be stored so that it reads back as it is: no 0x00
// outside an operand (none at all without operands).
bool isStorableText(const std::string& text, bool codesTakeOperands);
// The bytes the text takes when written: its bytes, a 0x00 operand when it
// ends on a code that wants one, and the terminating 0x00.
size_t storedTextSize(const std::string& text, bool codesTakeOperands);

// The description number of item id from its record; NO_DESCRIPTION for
// the ids of no weapon and no armor, which have no record.
uint8_t itemDescriptionOf(const GameData& gd, unsigned id);

// Fills every text list (and the bank-2 messages of every map) from the
// image. A map's messages end at the next map's start, never past the bank,
// and all maps together read no more bytes than the bank holds.
void readTextBanks(GameData& gd);
// Packs every list into its region and writes the description index. A list
// that does not fit, or holds a text that cannot be stored, shows its
// message as a save error and is written only up to that text; the
// lists after it are still packed.
void packTextBanks(GameData& gd);
