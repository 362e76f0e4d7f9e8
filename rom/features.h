// The spell and item class boundaries that the game keeps as operands of
// its own compare instructions, often the same boundary in many places, and
// the weapon ranges that choose a wielder's command. They are gathered at
// load, edited as plain values, and written back into every place at save.
#pragma once

#include <cstdint>

struct GameData;

// The values as the editors show them; the offsets some places add are
// undone at load and applied at save.
struct FeatureValues {
  uint8_t whiteEnd = 0;
  uint8_t summonStart = 0;
  uint8_t summonEnd = 0;
  uint8_t outOfBattleStart = 0;
  uint8_t outOfBattleEnd = 0;
  uint8_t twoHandedStart = 0;
  uint8_t bowStart = 0;
  uint8_t arrowStart = 0;
  uint8_t arrowEnd = 0;
  uint8_t shieldStart = 0;
  uint8_t headStart = 0;
  uint8_t bodyStart = 0;
  uint8_t armsStart = 0;
  uint8_t armsEnd = 0;
  uint8_t descriptionStart = 0;
  uint8_t descriptionEnd = 0;
  uint8_t keyItemStart = 0;
  uint8_t extraRangeStart = 0;
  uint8_t extraRangeEnd = 0;
  bool operator==(const FeatureValues&) const = default;
};

// Each byte as the game compares with it, its offset included.
struct WeaponCommandRanges {
  uint8_t firstRangeCommand = 0;
  uint8_t secondRangeCommand = 0;
  uint8_t thirdRangeCommand = 0;
  uint8_t firstRangeEnd = 0;
  uint8_t secondRangeStart = 0;
  uint8_t secondRangeEnd = 0;
  uint8_t thirdRangeStart = 0;
  uint8_t thirdRangeEnd = 0;
  bool operator==(const WeaponCommandRanges&) const = default;
};

// Reads both tables from their places.
void readRangeValues(GameData& gd);
// Writes every value into all of its places.
void writeRangeValues(GameData& gd);

// Item-class tests over item ids: 255 for yes, 0 for no. Every armor id
// below headStart counts as a shield; shieldStart takes part in no test.
uint8_t isWeaponId(const GameData& gd, uint8_t id);
uint8_t isShieldId(const GameData& gd, uint8_t id);
uint8_t isHeadArmorId(const GameData& gd, uint8_t id);
uint8_t isBodyArmorId(const GameData& gd, uint8_t id);
uint8_t isArmsArmorId(const GameData& gd, uint8_t id);
uint8_t isArmorId(const GameData& gd, uint8_t id);
uint8_t isHandItemId(const GameData& gd, uint8_t id);
uint8_t isTwoHandedId(const GameData& gd, uint8_t id);
uint8_t isBowId(const GameData& gd, uint8_t id);
uint8_t isArrowId(const GameData& gd, uint8_t id);
