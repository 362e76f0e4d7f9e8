// The item-side game tables: element grids, equip charts, spells, weapons,
// armors, medicines, tools and shops, with their codecs, the shared item-id
// space and its name list, and three small text formatters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct GameData;

constexpr uint32_t ELEMENT_GRID_COUNT = 123;
constexpr uint32_t EQUIP_CHART_COUNT = 32;
constexpr uint32_t SPELL_COUNT = 191;
constexpr uint32_t WEAPON_COUNT = 95;
constexpr uint32_t ARMOR_COUNT = 79;
constexpr uint32_t MEDICINE_COUNT = 46;
constexpr uint32_t TOOL_COUNT = 34;
constexpr uint32_t SHOP_COUNT = 33;
constexpr uint32_t SHOP_SLOT_COUNT = 8;
constexpr uint32_t ELEMENT_FLAG_COUNT = 24;
constexpr uint32_t JOB_FLAG_COUNT = 16;
constexpr uint32_t STAT_COUNT = 5;

// An on/off flag unpacked from a ROM bit: 0 or FLAG_SET. Any non-zero byte
// counts as set when packed again.
constexpr uint8_t FLAG_SET = 255;
constexpr uint8_t EMPTY_SHOP_SLOT = 255;
constexpr uint8_t NO_DESCRIPTION = 255;

// The item-id space shared by every item table.
constexpr uint32_t ITEM_ID_COUNT = 256;
constexpr uint8_t NO_WEAPON_ID = 0;
constexpr uint8_t NO_ARMOR_ID = 96;
constexpr uint32_t ARMOR_ID_BASE = 96;      // armor n has id 96 + n
constexpr uint32_t MEDICINE_ID_BASE = 175;  // medicine n has id 175 + n
constexpr uint32_t TOOL_ID_BASE = 221;      // tool n has id 221 + n

constexpr uint32_t ITEM_NAME_WIDTH = 9;
constexpr uint32_t SHORT_SPELL_NAME_WIDTH = 6;
constexpr uint32_t LONG_SPELL_NAME_WIDTH = 8;

// ROM places.
constexpr size_t ELEMENT_GRID_BASE = 0x7A790;  // grid n: 3 bytes at base + 3n
constexpr size_t EQUIP_CHART_BASE = 0x7A74E;   // chart n: 2 bytes at base + 2n
constexpr size_t SPELL_NAME_BASE = 0x78B00;
constexpr size_t SPELL_DATA_BASE = 0x799A0;
constexpr size_t SPELL_ANIMATION_BASE = 0x7A24C;
constexpr size_t SPELL_SOUND_BASE = 0x7A54F;
constexpr size_t WEAPON_NAME_BASE = 0x78200;
constexpr size_t WEAPON_PRICE_BASE = 0x7A650;
constexpr size_t WEAPON_DATA_BASE = 0x79300;
constexpr size_t WEAPON_GRAPHICS_BASE = 0x7A010;
constexpr size_t WEAPON_CAST_POWER_BASE = 0x79270;
constexpr size_t WEAPON_VISUAL_SPELL_BASE = 0x7D6E0;
constexpr size_t ARMOR_NAME_BASE = 0x78560;
constexpr size_t ARMOR_PRICE_BASE = 0x7A6B0;
constexpr size_t ARMOR_DATA_BASE = 0x79600;
constexpr size_t MEDICINE_NAME_BASE = 0x78827;
constexpr size_t MEDICINE_PRICE_BASE = 0x7A6FF;
constexpr size_t MEDICINE_DATA_BASE = 0x7987A;
constexpr size_t MEDICINE_VISUAL_SPELL_BASE = 0x7D78F;
constexpr size_t TOOL_NAME_BASE = 0x789C5;
constexpr size_t TOOL_PRICE_BASE = 0x7A72D;
constexpr size_t SHOP_BASE = 0x9A4F7;  // slot k of shop n at base + 8n + k
constexpr size_t DESCRIPTION_INDEX_BASE = 0x7B000;
// The byte that holds the number of six-letter spell names plus one, and
// the other copies the game keeps of it.
constexpr size_t SPELL_COUNT_BYTE = 0x14D9C;
constexpr size_t SPELL_COUNT_COPY_1 = 0x14DA1;
constexpr size_t SPELL_COUNT_COPY_2 = 0x12743;
// The game's 16-bit address of the first eight-letter name.
constexpr size_t LONG_SPELL_NAME_WORD = 0x14DB0;
constexpr unsigned LONG_SPELL_NAME_ADDRESS_BASE = 0x8906;

// Flag k (1 to 24) holds bit (k-1) div 3 of grid byte (k-1) mod 3: byte 0
// the elements, byte 1 the persistent statuses, byte 2 the temporary ones.
struct ElementGrid {
  std::array<uint8_t, ELEMENT_FLAG_COUNT + 1> flags{};  // 1 to 24; 0 unused
  bool operator==(const ElementGrid&) const = default;
};

// Flag k (1 to 16): whether job k may equip.
struct EquipChart {
  std::array<uint8_t, JOB_FLAG_COUNT + 1> jobFlags{};  // 1 to 16; 0 unused
  bool operator==(const EquipChart&) const = default;
};

struct SpellRecord {
  std::string name;
  uint8_t delay = 0;
  uint8_t target = 0;
  uint8_t power = 0;
  uint8_t hit = 0;
  uint8_t hitsBoss = 0;
  uint8_t effect = 0;
  uint8_t damage = 0;
  uint8_t elementSet = 0;
  uint8_t impact = 0;
  uint8_t mpCost = 0;
  uint8_t reflects = 0;
  uint8_t palette = 0;
  uint8_t sprites = 0;
  uint8_t sequence = 0;
  uint8_t effectAnimation = 0;
  uint8_t sound = 0;
  bool operator==(const SpellRecord&) const = default;
};

struct WeaponRecord {
  std::string name;
  uint8_t price = 0;
  uint8_t attack = 0;
  uint8_t hit = 0;
  uint8_t elementSet = 0;
  uint8_t equipChart = 0;
  uint8_t castSpell = 0;
  uint8_t castPower = 0;
  uint8_t visualSpell = 0;
  uint8_t palette = 0;
  uint8_t sprite = 0;
  uint8_t swing = 0;
  uint8_t slash = 0;
  std::array<uint8_t, 9> properties{};              // 1 to 8; 0 unused
  std::array<uint8_t, STAT_COUNT + 1> statFlags{};  // 1 to 5; 0 unused
  uint8_t statBonus = 0;
  std::array<uint8_t, 9> races{};  // 1 to 8; 0 unused
  uint8_t description = 0;
  bool operator==(const WeaponRecord&) const = default;
};

struct ArmorRecord {
  std::string name;
  uint8_t price = 0;
  uint8_t metallic = 0;
  uint8_t magicEvade = 0;
  uint8_t defense = 0;
  uint8_t evade = 0;
  uint8_t magicDefense = 0;
  uint8_t elementSet = 0;
  std::array<uint8_t, 9> races{};  // 1 to 8; 0 unused
  uint8_t equipChart = 0;
  uint8_t classBits = 0;
  uint8_t statBonus = 0;
  std::array<uint8_t, STAT_COUNT + 1> statFlags{};  // 1 to 5; 0 unused
  uint8_t description = 0;
  bool operator==(const ArmorRecord&) const = default;
};

struct MedicineRecord {
  std::string name;
  uint8_t price = 0;
  uint8_t delay = 0;
  uint8_t target = 0;
  uint8_t power = 0;
  uint8_t hitsBoss = 0;
  uint8_t hit = 0;
  uint8_t impact = 0;
  uint8_t damage = 0;
  uint8_t effect = 0;
  uint8_t elementSet = 0;
  uint8_t mpCost = 0;
  uint8_t reflects = 0;
  uint8_t visualSpell = 0;
  uint8_t description = 0;
  bool operator==(const MedicineRecord&) const = default;
};

struct ToolRecord {
  std::string name;
  uint8_t price = 0;
  uint8_t description = 0;
  bool operator==(const ToolRecord&) const = default;
};

struct ShopRecord {
  std::array<uint8_t, SHOP_SLOT_COUNT + 1> items{};  // 1 to 8; 0 unused
  bool operator==(const ShopRecord&) const = default;
};

// The codecs of one record. A record number outside its table (0, or past
// the table's size) reads and writes nothing.
void readElementGrid(const GameData& gd, ElementGrid& grid, uint32_t n);
void writeElementGrid(GameData& gd, const ElementGrid& grid, uint32_t n);
void readEquipChart(const GameData& gd, EquipChart& chart, uint32_t n);
void writeEquipChart(GameData& gd, const EquipChart& chart, uint32_t n);
// Both use gd.sixLetterSpellCount for the name's place and width.
void readSpell(const GameData& gd, SpellRecord& spell, uint32_t n);
void writeSpell(GameData& gd, const SpellRecord& spell, uint32_t n);
// The writer also derives the bow and arrow marks from the feature values.
void readWeapon(const GameData& gd, WeaponRecord& weapon, uint32_t n);
void writeWeapon(GameData& gd, const WeaponRecord& weapon, uint32_t n);
// The writer also derives classBits, and the record keeps the new value.
void readArmor(const GameData& gd, ArmorRecord& armor, uint32_t n);
void writeArmor(GameData& gd, ArmorRecord& armor, uint32_t n);
void readMedicine(const GameData& gd, MedicineRecord& medicine, uint32_t n);
void writeMedicine(GameData& gd, const MedicineRecord& medicine, uint32_t n);
void readTool(const GameData& gd, ToolRecord& tool, uint32_t n);
void writeTool(GameData& gd, const ToolRecord& tool, uint32_t n);
void readShop(const GameData& gd, ShopRecord& shop, uint32_t n);
void writeShop(GameData& gd, const ShopRecord& shop, uint32_t n);

// The six-letter count as read from its byte (the byte minus 1), kept in
// 0 to 191.
uint8_t readSixLetterSpellCount(const GameData& gd);
// Where spell n's name lies and how wide it is for a six-letter count
// (a count above 191 is taken as 191).
size_t spellNameOffset(uint8_t sixLetterSpellCount, uint32_t n);
uint32_t spellNameWidth(uint8_t sixLetterSpellCount, uint32_t n);

// The description of item id: its index byte when the id lies in the
// description range of the feature values, else NO_DESCRIPTION.
uint8_t readItemDescription(const GameData& gd, uint32_t id);

// The name of spell 1 to 191 (game text); "" for any other number.
std::string spellName(const GameData& gd, uint32_t spell);

// The load and save steps of these tables, each over its whole table.
void readElementGrids(GameData& gd);
void readEquipCharts(GameData& gd);
void readSpells(GameData& gd);  // sixLetterSpellCount, then every spell
void readWeapons(GameData& gd);
void readArmors(GameData& gd);
void readMedicines(GameData& gd);
void readTools(GameData& gd);
void readShops(GameData& gd);
void buildItemNames(GameData& gd);
void writeElementGrids(GameData& gd);
void writeEquipCharts(GameData& gd);
void writeShops(GameData& gd);
void writeWeapons(GameData& gd);
void writeArmors(GameData& gd);
void writeMedicines(GameData& gd);
void writeTools(GameData& gd);
void writeSpellCounts(GameData& gd);
void writeSpells(GameData& gd);  // last spell first

// "STR", "AGI", "VIT", "WIS", "WIL" for 1 to 5, "" otherwise.
std::string statName(uint8_t i);
// The price a price code stands for, in decimal: code x 10 below 128,
// else (code - 128) x 1000.
std::string priceText(uint8_t code);
// "YES" for a non-zero flag, "NO " for 0.
std::string yesNoText(uint8_t flag);
