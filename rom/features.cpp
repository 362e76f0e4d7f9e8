/*
 * Moves class boundaries and weapon command ranges between the ROM image and plain byte fields,
 * and sorts item ids into classes by those fields. One table of places drives both directions: the
 * load takes a value from a single place and removes its adjustment, and the save writes it to all
 * its places with each row's adjustment applied again. The id tests read featureValues directly,
 * so they depend on readRangeValues having run and follow later edits at once.
 */
#include "rom/features.h"

#include <vector>

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

using F = FeatureValues;
using W = WeaponCommandRanges;

// One value written with one adjustment into a list of places. A row names
// either a feature value or a weapon command range. The first place of a
// value's first row whose adjustment is 0 or + 1 is where the load reads it.
struct PlaceRow {
  // Exactly one of feature and command is non-null in a row; fieldOf tests this one to choose the
  // struct.
  uint8_t F::*feature;
  uint8_t W::*command;
  int adjustment;
  std::vector<size_t> places;
};

// Rows of one value must stay adjacent, with its 0 or + 1 row ahead of its - 1 row, because
// readRangeValues recognises a new value only by comparing a row with the one before. A value
// whose - 1 row came first would never be loaded.
const std::vector<PlaceRow> PLACE_ROWS = {
    {&F::whiteEnd, nullptr, +1, {0x1CF24, 0x1D0BD}},
    {&F::summonStart, nullptr, 0, {0x1CF28}},
    {&F::summonEnd, nullptr, +1, {0x1CF2C}},
    {&F::outOfBattleStart, nullptr, 0, {0xB480, 0xB72F}},
    {&F::outOfBattleEnd, nullptr, +1, {0xB484, 0xB733}},
    {&F::twoHandedStart, nullptr, 0, {0xC22B, 0xC23A, 0x1F516, 0x1F54C}},
    {&F::twoHandedStart, nullptr, -1, {0xC276}},
    {&F::bowStart, nullptr, 0, {0xC1BE, 0xC27B, 0xC297, 0x19128, 0x19142}},
    {&F::bowStart, nullptr, -1, {0xC22C, 0xC23B, 0xC246}},
    {&F::arrowStart,
     nullptr,
     0,
     {0xC286, 0x1A24, 0xC28C, 0xC434, 0xD673, 0x116A5, 0x1912C, 0x19146, 0x1E463, 0x1F526,
      0x1F55C}},
    {&F::arrowStart, nullptr, -1, {0xC27C, 0xC298}},
    {&F::arrowEnd, nullptr, 0, {0xC287, 0xC1BF, 0xC28D}},
    {&F::shieldStart, nullptr, 0, {0xC1C6, 0xC258, 0xC26A, 0x1169F, 0x19150, 0x1F52E, 0x1F564}},
    {&F::shieldStart, nullptr, -1, {0xC438}},
    {&F::headStart, nullptr, 0, {0xC1DC, 0x1A366, 0x1F536, 0x1F56C}},
    {&F::headStart, nullptr, -1, {0xC1C7, 0xC259, 0xC26B}},
    {&F::bodyStart, nullptr, 0, {0xC1D2}},
    {&F::bodyStart, nullptr, -1, {0xC1DD}},
    {&F::armsStart, nullptr, 0, {0xC1D7}},
    {&F::armsStart, nullptr, -1, {0xC1D3}},
    {&F::armsEnd, nullptr, 0, {0xC1D8}},
    {&F::descriptionStart, nullptr, 0, {0xA9BB, 0xA9C4}},
    {&F::descriptionEnd, nullptr, 0, {0xA9BF}},
    {&F::keyItemStart, nullptr, 0, {0xCB30, 0xA47F, 0xA5A0, 0xD19D, 0xD990, 0xD9DC}},
    {&F::extraRangeStart, nullptr, 0, {0xCB28, 0xA45D, 0xA477, 0xA598, 0xD195, 0xD988, 0xD9D4}},
    {&F::extraRangeEnd, nullptr, 0, {0xCB2C, 0xA461, 0xA47B, 0xA59C, 0xD199, 0xD98C, 0xD9D8}},
    {nullptr, &W::firstRangeCommand, 0, {0x1A48F}},
    {nullptr, &W::secondRangeCommand, 0, {0x1A493}},
    {nullptr, &W::thirdRangeCommand, 0, {0x1A497}},
    {nullptr, &W::firstRangeEnd, 0, {0x1A4F9}},
    {nullptr, &W::secondRangeStart, 0, {0x1A50F, 0x1A51D}},
    {nullptr, &W::secondRangeEnd, 0, {0x1A513, 0x1A521}},
    {nullptr, &W::thirdRangeStart, 0, {0x1A52B}},
    {nullptr, &W::thirdRangeEnd, 0, {0x1A52F}},
};

uint8_t& fieldOf(GameData& gd, const PlaceRow& row) {
  return row.feature ? gd.featureValues.*row.feature : gd.weaponCommandRanges.*row.command;
}

uint8_t yes(bool condition) {
  return condition ? 255 : 0;
}

}  // namespace

void readRangeValues(GameData& gd) {
  // Rows with - 1 follow a row of the same value, so every value is read
  // from its first row.
  for (size_t r = 0; r < PLACE_ROWS.size(); ++r) {
    const PlaceRow& row = PLACE_ROWS[r];
    // Both pointers are compared because feature is null in all the command rows; comparing it
    // alone would take those rows for one value and load only the first.
    bool first = r == 0 || PLACE_ROWS[r - 1].feature != row.feature ||
                 PLACE_ROWS[r - 1].command != row.command;
    if (!first || row.adjustment < 0) continue;
    // Under + 1 a stored 0x31 loads as 0x30. The cast wraps, so a stored 0 loads as 255 and is
    // saved as 0 again.
    fieldOf(gd, row) = static_cast<uint8_t>(readRomByte(gd, row.places[0]) - row.adjustment);
  }
}

void writeRangeValues(GameData& gd) {
  for (const PlaceRow& row : PLACE_ROWS) {
    // A bowStart of 0x4D is written as 0x4D by its first row and as 0x4C by its - 1 row. The mask
    // keeps the sum in one byte: 0 with - 1 becomes 255.
    unsigned value = static_cast<unsigned>(fieldOf(gd, row) + row.adjustment) & 0xFF;
    for (size_t place : row.places) writeRomByte(gd, place, value);
  }
}

uint8_t isWeaponId(const GameData&, uint8_t id) {
  // These bounds are fixed, unlike those of the other classes. Ids 0 and 96 are neither weapon nor
  // shield.
  return yes(id >= 1 && id <= 95);
}

uint8_t isShieldId(const GameData& gd, uint8_t id) {
  return yes(id > 96 && id < gd.featureValues.headStart);
}

uint8_t isHeadArmorId(const GameData& gd, uint8_t id) {
  return yes(id >= gd.featureValues.headStart && id < gd.featureValues.bodyStart);
}

uint8_t isBodyArmorId(const GameData& gd, uint8_t id) {
  return yes(id >= gd.featureValues.bodyStart && id < gd.featureValues.armsStart);
}

uint8_t isArmsArmorId(const GameData& gd, uint8_t id) {
  // armsEnd itself belongs to the class, while the head and body classes stop just before the next
  // start.
  return yes(id >= gd.featureValues.armsStart && id <= gd.featureValues.armsEnd);
}

uint8_t isArmorId(const GameData& gd, uint8_t id) {
  // While the boundaries ascend, the four ranges join without a gap and cover 97 to armsEnd.
  return yes(isShieldId(gd, id) || isHeadArmorId(gd, id) || isBodyArmorId(gd, id) ||
             isArmsArmorId(gd, id));
}

uint8_t isHandItemId(const GameData& gd, uint8_t id) {
  return yes(isWeaponId(gd, id) || isShieldId(gd, id));
}

uint8_t isTwoHandedId(const GameData& gd, uint8_t id) {
  return yes(id >= gd.featureValues.twoHandedStart && id < gd.featureValues.bowStart);
}

uint8_t isBowId(const GameData& gd, uint8_t id) {
  // The range is empty when arrowStart is not above bowStart.
  return yes(id >= gd.featureValues.bowStart && id < gd.featureValues.arrowStart);
}

uint8_t isArrowId(const GameData& gd, uint8_t id) {
  return yes(id >= gd.featureValues.arrowStart && id <= gd.featureValues.arrowEnd);
}
