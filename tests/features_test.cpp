// The feature ranges: where each value is read, every place it is written
// to with its adjustment, and the item-class tests over the boundaries.
#include <gtest/gtest.h>

#include <set>

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

using F = FeatureValues;
using W = WeaponCommandRanges;

// Every value with the places that hold it and the adjustment of each
// group of places, as the game code holds them.
struct Row {
  // A value written with two different adjustments has two rows, such as bowStart and bowStart -
  // 1; both rows then point at the same member.
  const char* name;
  // Exactly one of feature and command is set in a row, and the other is null. valueOf relies on
  // this to pick the structure.
  uint8_t F::*feature;
  uint8_t W::*command;
  // Added to the value when it is written: a whiteEnd of 24 is stored as 25, and a bowStart of 72
  // is also stored as 71 in its second group.
  int adjustment;
  std::vector<size_t> places;
};

// Every value has one row with adjustment 0 or +1, and the -1 rows come on top of that. The test
// below fills the values through the former, so a new value needs such a row. A new place also
// changes the total of 90 checked there.
const std::vector<Row> ROWS = {
    {"whiteEnd", &F::whiteEnd, nullptr, +1, {0x1CF24, 0x1D0BD}},
    {"summonStart", &F::summonStart, nullptr, 0, {0x1CF28}},
    {"summonEnd", &F::summonEnd, nullptr, +1, {0x1CF2C}},
    {"outOfBattleStart", &F::outOfBattleStart, nullptr, 0, {0xB480, 0xB72F}},
    {"outOfBattleEnd", &F::outOfBattleEnd, nullptr, +1, {0xB484, 0xB733}},
    {"twoHandedStart", &F::twoHandedStart, nullptr, 0, {0xC22B, 0xC23A, 0x1F516, 0x1F54C}},
    {"twoHandedStart - 1", &F::twoHandedStart, nullptr, -1, {0xC276}},
    {"bowStart", &F::bowStart, nullptr, 0, {0xC1BE, 0xC27B, 0xC297, 0x19128, 0x19142}},
    {"bowStart - 1", &F::bowStart, nullptr, -1, {0xC22C, 0xC23B, 0xC246}},
    {"arrowStart",
     &F::arrowStart,
     nullptr,
     0,
     {0xC286, 0x1A24, 0xC28C, 0xC434, 0xD673, 0x116A5, 0x1912C, 0x19146, 0x1E463, 0x1F526,
      0x1F55C}},
    {"arrowStart - 1", &F::arrowStart, nullptr, -1, {0xC27C, 0xC298}},
    {"arrowEnd", &F::arrowEnd, nullptr, 0, {0xC287, 0xC1BF, 0xC28D}},
    {"shieldStart",
     &F::shieldStart,
     nullptr,
     0,
     {0xC1C6, 0xC258, 0xC26A, 0x1169F, 0x19150, 0x1F52E, 0x1F564}},
    {"shieldStart - 1", &F::shieldStart, nullptr, -1, {0xC438}},
    {"headStart", &F::headStart, nullptr, 0, {0xC1DC, 0x1A366, 0x1F536, 0x1F56C}},
    {"headStart - 1", &F::headStart, nullptr, -1, {0xC1C7, 0xC259, 0xC26B}},
    {"bodyStart", &F::bodyStart, nullptr, 0, {0xC1D2}},
    {"bodyStart - 1", &F::bodyStart, nullptr, -1, {0xC1DD}},
    {"armsStart", &F::armsStart, nullptr, 0, {0xC1D7}},
    {"armsStart - 1", &F::armsStart, nullptr, -1, {0xC1D3}},
    {"armsEnd", &F::armsEnd, nullptr, 0, {0xC1D8}},
    {"descriptionStart", &F::descriptionStart, nullptr, 0, {0xA9BB, 0xA9C4}},
    {"descriptionEnd", &F::descriptionEnd, nullptr, 0, {0xA9BF}},
    {"keyItemStart",
     &F::keyItemStart,
     nullptr,
     0,
     {0xCB30, 0xA47F, 0xA5A0, 0xD19D, 0xD990, 0xD9DC}},
    {"extraRangeStart",
     &F::extraRangeStart,
     nullptr,
     0,
     {0xCB28, 0xA45D, 0xA477, 0xA598, 0xD195, 0xD988, 0xD9D4}},
    {"extraRangeEnd",
     &F::extraRangeEnd,
     nullptr,
     0,
     {0xCB2C, 0xA461, 0xA47B, 0xA59C, 0xD199, 0xD98C, 0xD9D8}},
    {"firstRangeCommand", nullptr, &W::firstRangeCommand, 0, {0x1A48F}},
    {"secondRangeCommand", nullptr, &W::secondRangeCommand, 0, {0x1A493}},
    {"thirdRangeCommand", nullptr, &W::thirdRangeCommand, 0, {0x1A497}},
    {"firstRangeEnd", nullptr, &W::firstRangeEnd, 0, {0x1A4F9}},
    {"secondRangeStart", nullptr, &W::secondRangeStart, 0, {0x1A50F, 0x1A51D}},
    {"secondRangeEnd", nullptr, &W::secondRangeEnd, 0, {0x1A513, 0x1A521}},
    {"thirdRangeStart", nullptr, &W::thirdRangeStart, 0, {0x1A52B}},
    {"thirdRangeEnd", nullptr, &W::thirdRangeEnd, 0, {0x1A52F}},
};

// Returns a reference, so the same helper serves for setting a value and for reading it back.
uint8_t& valueOf(GameData& gd, const Row& row) {
  return row.feature ? gd.featureValues.*row.feature : gd.weaponCommandRanges.*row.command;
}

void blankImage(GameData& gd) {
  // Full size keeps every address in the table inside the image, and the zeros make each written
  // byte stand out.
  gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
}

TEST(FeatureRanges, EveryValueReachesAllItsPlaces) {
  GameData gd;
  blankImage(gd);
  // Distinct values, none of which turns into 0 with its adjustment.
  uint8_t next = 10;
  for (const Row& row : ROWS) {
    // The -1 rows are skipped because their value was already set by its other row. The 27 values
    // run from 10 + 7 = 17 to 10 + 27 * 7 = 199, so the byte does not overflow, and with the
    // adjustments the stored bytes stay between 16 and 200.
    if (row.adjustment >= 0) valueOf(gd, row) = next += 7;
  }
  // Copies to hold against what is read back from the image at the end.
  const FeatureValues features = gd.featureValues;
  const WeaponCommandRanges ranges = gd.weaponCommandRanges;
  writeRangeValues(gd);

  std::set<size_t> places;
  for (const Row& row : ROWS) {
    SCOPED_TRACE(row.name);
    for (size_t place : row.places) {
      // The sum is an int, and the mask brings it back to the byte that is stored.
      EXPECT_EQ(readRomByte(gd, place), (valueOf(gd, row) + row.adjustment) & 0xFF)
          << std::hex << place;
      // insert reports false for an address already in the set, which would mean two rows claim
      // the same byte.
      EXPECT_TRUE(places.insert(place).second) << "listed twice: " << std::hex << place;
    }
  }
  EXPECT_EQ(places.size(), 90u);
  size_t written = 0;
  // No expected byte is 0 and the image started out as zeros, so counting the non-zero bytes
  // counts the written ones. With all 90 listed places matching, a count of 90 leaves no room for
  // a non-zero byte elsewhere.
  for (char c : gd.romImage) written += c != 0;
  EXPECT_EQ(written, 90u);  // and nothing else

  GameData again;
  again.romImage = gd.romImage;
  // Starts from the image alone, so the equality below holds only if reading takes off the
  // adjustments that writing put on.
  readRangeValues(again);
  EXPECT_EQ(again.featureValues, features);
  EXPECT_EQ(again.weaponCommandRanges, ranges);
}

// Just one byte of the blank image is set in each case. A value that came from another of its
// places would read as 0, or as 255 where one is subtracted, so the case also pins which place is
// read.
TEST(FeatureRanges, ReadPlacesUndoTheirAdjustment) {
  struct Case {
    const char* name;
    size_t place;
    // The byte as it stands in the ROM. A stored 25 reads as a whiteEnd of 24, and a stored 0
    // wraps to 255.
    unsigned stored;
    uint8_t F::*feature;
    uint8_t expected;
  };
  const Case cases[] = {
      {"whiteEnd", 0x1CF24, 25, &F::whiteEnd, 24},
      {"whiteEnd of 0 wraps", 0x1CF24, 0, &F::whiteEnd, 255},
      {"summonEnd", 0x1CF2C, 90, &F::summonEnd, 89},
      {"outOfBattleEnd", 0xB484, 30, &F::outOfBattleEnd, 29},
      {"twoHandedStart", 0xC22B, 60, &F::twoHandedStart, 60},
      {"bowStart", 0xC1BE, 70, &F::bowStart, 70},
      {"arrowEnd", 0xC287, 95, &F::arrowEnd, 95},
      {"headStart", 0xC1DC, 110, &F::headStart, 110},
      {"keyItemStart", 0xCB30, 240, &F::keyItemStart, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    blankImage(gd);
    writeRomByte(gd, c.place, c.stored);
    readRangeValues(gd);
    EXPECT_EQ(gd.featureValues.*c.feature, c.expected);
  }
}

TEST(FeatureRanges, AdjustedPlacesWrapAround) {
  GameData gd;
  blankImage(gd);
  // 0 - 1 wraps to 255 in the place that holds the start minus one.
  gd.featureValues.twoHandedStart = 0;
  // 255 + 1 wraps to 0 in both places of this value.
  gd.featureValues.whiteEnd = 255;
  // An ordinary value for contrast: 72 goes into five places as it is and into three as 71.
  gd.featureValues.bowStart = 72;
  writeRangeValues(gd);
  EXPECT_EQ(readRomByte(gd, 0xC276), 255);
  EXPECT_EQ(readRomByte(gd, 0x1CF24), 0);
  EXPECT_EQ(readRomByte(gd, 0x1D0BD), 0);
  for (size_t place : {0xC1BE, 0xC27B, 0xC297, 0x19128, 0x19142})
    EXPECT_EQ(readRomByte(gd, place), 72);
  for (size_t place : {0xC22C, 0xC23B, 0xC246}) EXPECT_EQ(readRomByte(gd, place), 71);
}

TEST(FeatureRanges, ItemClassTests) {
  GameData gd;
  // A reference, so the assignments here and the later ones for the reversed range reach the
  // tables the tests read.
  FeatureValues& f = gd.featureValues;
  f.twoHandedStart = 60;
  f.bowStart = 70;
  f.arrowStart = 80;
  f.arrowEnd = 95;
  f.shieldStart = 100;  // takes part in no test
  f.headStart = 110;
  f.bodyStart = 130;
  f.armsStart = 150;
  f.armsEnd = 175;
  using Test = uint8_t (*)(const GameData&, uint8_t);
  // The answers are 255 for yes and 0 for no, so they are compared as numbers and not as true or
  // false.
  struct Case {
    const char* test;
    Test run;
    uint8_t id;
    uint8_t yes;
  };
  // The cases sit on both sides of the boundaries. Starts belong to their class and the next start
  // does not: 60 to 69 is two-handed and 70 is a bow. arrowEnd and armsEnd are inclusive, so 95 is
  // still an arrow and 175 still arms. With arrowEnd at 95, shields are expected from 97 to 109,
  // and item 96 is neither weapon, shield nor armor.
  const Case cases[] = {
      {"weapon", isWeaponId, 0, 0},
      {"weapon", isWeaponId, 1, 255},
      {"weapon", isWeaponId, 95, 255},
      {"weapon", isWeaponId, 96, 0},
      {"shield", isShieldId, 96, 0},
      {"shield", isShieldId, 97, 255},
      {"shield", isShieldId, 98, 255},
      {"shield", isShieldId, 109, 255},
      {"shield", isShieldId, 110, 0},
      {"head", isHeadArmorId, 110, 255},
      {"head", isHeadArmorId, 129, 255},
      {"head", isHeadArmorId, 130, 0},
      {"body", isBodyArmorId, 130, 255},
      {"body", isBodyArmorId, 150, 0},
      {"arms", isArmsArmorId, 175, 255},
      {"arms", isArmsArmorId, 176, 0},
      {"armor", isArmorId, 96, 0},
      {"armor", isArmorId, 97, 255},
      {"armor", isArmorId, 140, 255},
      {"armor", isArmorId, 176, 0},
      {"hand", isHandItemId, 50, 255},
      {"hand", isHandItemId, 100, 255},
      {"hand", isHandItemId, 110, 0},
      {"hand", isHandItemId, 0, 0},
      {"two-handed", isTwoHandedId, 59, 0},
      {"two-handed", isTwoHandedId, 60, 255},
      {"two-handed", isTwoHandedId, 69, 255},
      {"two-handed", isTwoHandedId, 70, 0},
      {"bow", isBowId, 70, 255},
      {"bow", isBowId, 80, 0},
      {"arrow", isArrowId, 80, 255},
      {"arrow", isArrowId, 95, 255},
      {"arrow", isArrowId, 96, 0},
  };
  // The id is cast for the message because a uint8_t would be printed as a character.
  for (const Case& c : cases) EXPECT_EQ(c.run(gd, c.id), c.yes) << c.test << " " << int(c.id);

  // A reversed range holds nothing.
  f.bowStart = 90;
  // A bow would have to be at least 90 and below 80 at once, which no id is.
  f.arrowStart = 80;
  // The counter is wider than a byte, since a uint8_t would wrap before reaching 256 and the loop
  // would not end.
  for (unsigned id = 0; id < 256; ++id) EXPECT_EQ(isBowId(gd, static_cast<uint8_t>(id)), 0) << id;
}

}  // namespace
