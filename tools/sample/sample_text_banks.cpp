// The sample text lists: dialogue banks (bank 2 in the map records) with
// line breaks, name, song and wait codes and pair codes, battle messages and
// alerts, status names, map titles and item descriptions.
//
// Every text is one the packers store so that it reads back as it is: no
// 0x00 outside the operand of a song or name code, and map titles and
// descriptions without any. A few operands are 0x00, one of them at a
// message's very end.
#include <cstdio>
#include <string>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/text_banks.h"

namespace {

constexpr uint8_t BREAK = MESSAGE_CODE_BREAK;
constexpr uint8_t BREAK_LEADING = MESSAGE_CODE_BREAK_LEADING;
constexpr uint8_t SONG = MESSAGE_CODE_SONG;
constexpr uint8_t NAME = MESSAGE_CODE_NAME;
constexpr uint8_t WAIT = MESSAGE_CODE_WAIT;
constexpr uint8_t GAME_SPACE = 0xFF;

char byteOf(unsigned value) {
  return static_cast<char>(value & 0xFF);
}

// A glyph of a letter (upper or lower case) or a digit.
char sampleLetter(unsigned seed) {
  unsigned k = seed % 62;
  if (k < 26) return byteOf(0x42 + k);
  if (k < 52) return byteOf(0x5C + (k - 26));
  return byteOf(0x80 + (k - 52));
}

// A pair code of either range.
char samplePair(unsigned seed) {
  unsigned k = seed % 107;
  return k < 54 ? byteOf(0x8A + k) : byteOf(0xCA + (k - 54));
}

// A word of letters and pair codes, then a space.
std::string sampleWord(unsigned seed) {
  std::string word;
  unsigned length = 2 + seed % 5;
  for (unsigned i = 0; i < length; ++i) {
    unsigned s = seed * 31 + i * 7;
    word += s % 4 == 0 ? samplePair(s / 4) : sampleLetter(s / 3);
  }
  return word + byteOf(GAME_SPACE);
}

// A dialogue message of about `words` words, with the message codes mixed
// in. Song and name operands run through 0, so that some are 0x00.
std::string sampleMessage(unsigned seed, unsigned words) {
  std::string text;
  for (unsigned w = 0; w < words; ++w) {
    unsigned s = seed * 13 + w * 5;
    switch (s % 9) {
      case 0:
        text += byteOf(NAME);
        text += byteOf(s % 14);
        break;
      case 1:
        text += byteOf(BREAK);
        break;
      case 2:
        text += byteOf(SONG);
        text += byteOf(s % 40);
        break;
      case 3:
        text += byteOf(WAIT);
        text += byteOf(1 + s % 200);  // a wait operand of 0x00 would end the text
        break;
      case 4:
        text += byteOf(BREAK);
        text += byteOf(BREAK_LEADING);
        break;
      default:
        break;
    }
    text += sampleWord(s);
  }
  return text;
}

// A short text of letters and spaces, `length` bytes long.
std::string sampleShortText(unsigned seed, unsigned length) {
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    unsigned s = seed * 17 + i * 3;
    text += (i % 5 == 4) ? byteOf(GAME_SPACE) : sampleLetter(s);
  }
  return text;
}

void fillPointerLists(GameData& gd) {
  for (unsigned i = 1; i <= TEXT_BANK1_COUNT; ++i) {
    std::string message = i % 97 == 0 ? "" : sampleMessage(i, 2 + i % 7);
    listSet(gd.textBank1, i, message);
  }
  // Messages that end on a song code with operand 0x00, and on a name code
  // with operand 0x00.
  listSet(gd.textBank1, 3, sampleMessage(3, 4) + byteOf(SONG) + byteOf(0));
  listSet(gd.textBank1, 4, sampleMessage(4, 3) + byteOf(NAME) + byteOf(0));
  for (unsigned i = 1; i <= TEXT_BANK3_COUNT; ++i) {
    listSet(gd.textBank3, i, sampleMessage(i + 1000, 1 + i % 6));
  }
  listSet(gd.textBank3, TEXT_BANK3_COUNT, sampleMessage(7, 2) + byteOf(SONG) + byteOf(0));
  for (unsigned i = 1; i <= BATTLE_MESSAGE_COUNT; ++i) {
    std::string text = sampleShortText(i + 2000, 3 + i % 9);
    if (i % 11 == 0) text = std::string{byteOf(NAME), byteOf(i % 14)} + text;
    if (i % 23 == 0) text += byteOf(BREAK) + sampleWord(i);
    listSet(gd.battleMessages, i, text);
  }
  for (unsigned i = 1; i <= BATTLE_ALERT_COUNT; ++i) {
    listSet(gd.battleAlerts, i, sampleShortText(i + 3000, 4 + i % 8));
  }
  for (unsigned i = 1; i <= STATUS_NAME_COUNT; ++i) {
    listSet(gd.statusNames, i, sampleShortText(i + 4000, 3 + i % 3));
  }
}

// Up to four messages per map; a run of maps has none, one map an empty
// message between two others and one a message ending on a song code with
// operand 0x00.
void fillBank2(GameData& gd) {
  for (unsigned m = 1; m <= BANK2_MAP_COUNT; ++m) {
    StringList& messages = gd.mapTable[m].messages;
    listClear(messages);
    if (m >= 40 && m <= 45) continue;
    unsigned count = m % 5;
    for (unsigned k = 1; k <= count; ++k) {
      listAppend(messages, sampleMessage(m * 7 + k + 6000, 1 + (m + k) % 4));
    }
  }
  listSet(gd.mapTable[1].messages, 2, "");
  listSet(gd.mapTable[1].messages, 3, sampleMessage(11, 2));
  listSet(gd.mapTable[BANK2_MAP_COUNT].messages, 1,
          sampleMessage(12, 3) + byteOf(SONG) + byteOf(0));
}

void fillMapTitles(GameData& gd) {
  for (unsigned n = 1; n <= STORED_MAP_TITLE_COUNT; ++n) {
    std::string title = sampleShortText(n + 5000, 4 + n % 9);
    // Map titles know no operands: a 3 here is a glyph like any other.
    if (n % 10 == 0) title = byteOf(SONG) + title;
    listSet(gd.mapTitles, n, title);
  }
  for (unsigned n = STORED_MAP_TITLE_COUNT + 1; n <= MAP_TITLE_COUNT; ++n) {
    char title[16];
    std::snprintf(title, sizeof title, "MAP %03u", n);
    listSet(gd.mapTitles, n, toGameText(gd, title));
  }
}

// Descriptions of varied lengths that fit behind the items' index.
void fillItemDescriptions(GameData& gd) {
  const FeatureValues& features = gd.featureValues;
  size_t index = features.descriptionEnd > features.descriptionStart
                     ? features.descriptionEnd - features.descriptionStart
                     : 0;
  size_t room = ITEM_DESCRIPTIONS_REGION.limit - ITEM_DESCRIPTIONS_REGION.first - index;
  unsigned longest = static_cast<unsigned>(room / ITEM_DESCRIPTION_COUNT) - 1;
  for (unsigned n = 1; n <= ITEM_DESCRIPTION_COUNT; ++n) {
    unsigned length = longest / 2 + n % (longest / 2 + 1);
    listSet(gd.itemDescriptions, n, sampleShortText(n + 7000, length));
  }
}

}  // namespace

void fillSampleTextBanks(GameData& gd) {
  fillPointerLists(gd);
  fillBank2(gd);
  fillMapTitles(gd);
  fillItemDescriptions(gd);
}
