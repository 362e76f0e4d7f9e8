/*
 * Unpacks the ROM's tables of spells, weapons, armors, medicines, tools, shops, element grids and
 * equip charts into the records held in GameData, and packs them back. The plural functions walk a
 * whole table and hand its records to the matching single-record codec, which does nothing for a
 * number outside its table. The codecs share the small bit, name and action-byte helpers at the
 * top, so that a reader and its writer agree on the layout. Spell names also depend on
 * sixLetterSpellCount, which readSpells must set before any spell name can be located. The end of
 * the file turns stored values into display text.
 */
#include "rom/items.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

// Whether a flag is on when its bit is set or when it is clear.
enum class Polarity { OnWhenSet, OnWhenClear };

// Gives FLAG_SET or 0, never the bare bit. With OnWhenClear the sense is turned round: bit 7 of
// 0x80 gives 0, and bit 7 of 0x00 gives FLAG_SET.
uint8_t flagOfBit(uint8_t byte, unsigned bit, Polarity polarity) {
  bool set = ((byte >> bit) & 1) != 0;
  return set == (polarity == Polarity::OnWhenSet) ? FLAG_SET : 0;
}

// Inverse of flagOfBit, returning a mask to be ORed into a byte. Any nonzero flag counts as on.
// With OnWhenClear a flag of 0 yields the set bit, so an on flag adds nothing to the byte.
unsigned bitOfFlag(uint8_t flag, unsigned bit, Polarity polarity) {
  bool on = flag != 0;
  return on == (polarity == Polarity::OnWhenSet) ? 1u << bit : 0u;
}

// The bytes come back as stored, in game codes and with their padding; no conversion to ASCII
// happens here.
std::string readName(const GameData& gd, size_t offset, uint32_t width) {
  return readRomBytes(gd, offset, width);
}

// Character k of the name, or 0 past its end; characters past the width
// are not written.
void writeName(GameData& gd, size_t offset, const std::string& name, uint32_t width) {
  // Starting from a field full of zeros makes the write cover exactly `width` bytes, so a shorter
  // name leaves no rest of the old one behind and a longer one cannot run into the next entry.
  std::string field(width, '\0');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), width), field.begin());
  writeRomBytes(gd, offset, field);
}

// Eight flags numbered 1 to 8, flag k in bit k - 1.
void unpackEightFlags(uint8_t byte, std::array<uint8_t, 9>& flags) {
  // Position 0 of the array is left as it was. A byte of 0x05 sets flags 1 and 3 and clears the
  // other six.
  for (unsigned k = 1; k <= 8; ++k) flags[k] = flagOfBit(byte, k - 1, Polarity::OnWhenSet);
}

// Inverse of unpackEightFlags; flags[0] is ignored.
unsigned packEightFlags(const std::array<uint8_t, 9>& flags) {
  unsigned byte = 0;
  for (unsigned k = 1; k <= 8; ++k) byte |= bitOfFlag(flags[k], k - 1, Polarity::OnWhenSet);
  return byte;
}

// The stat byte of weapons and armors: the bonus in bits 0-2, the flag of
// stat i (1 to 5) in bit 8 - i.
template <typename Record>
void unpackStatByte(uint8_t byte, Record& record) {
  // The stat flags use bits 7 down to 3, so they never meet the bonus. For example, 0x83 gives a
  // bonus of 3 and sets the flag of stat 1 alone.
  record.statBonus = byte & 0x07;
  for (unsigned i = 1; i <= STAT_COUNT; ++i) {
    record.statFlags[i] = flagOfBit(byte, 8 - i, Polarity::OnWhenSet);
  }
}

// Inverse of unpackStatByte. The bonus is cut to three bits, since a larger one would spill into
// bit 3, the flag of stat 5; a bonus of 9 is stored as 1.
template <typename Record>
unsigned packStatByte(const Record& record) {
  unsigned byte = record.statBonus & 0x07u;
  for (unsigned i = 1; i <= STAT_COUNT; ++i) {
    byte |= bitOfFlag(record.statFlags[i], 8 - i, Polarity::OnWhenSet);
  }
  return byte;
}

// The six action bytes that spells and medicines share. Only the flags in
// bit 7 of bytes 3 and 4 differ: a spell holds damage (on when clear) in
// byte 3 and impact (on when set) in byte 4, a medicine impact in byte 3
// and damage in byte 4.
enum class ActionKind { Spell, Medicine };

// Works on any record with these field names, which is how spells and medicines share it. `base`
// is the address of the first of the six bytes. The fields with polarity OnWhenClear are on when
// their ROM bit is 0, so a block of zero bytes reads as hitsBoss, damage and reflects on.
template <typename Record>
void readActionBytes(const GameData& gd, Record& r, size_t base, ActionKind kind) {
  uint8_t b[6];
  for (unsigned i = 0; i < 6; ++i) b[i] = readRomByte(gd, base + i);
  // The first byte holds two fields: 0x65 gives a delay of 5 from the low five bits and a target
  // of 3 from the top three.
  r.delay = b[0] & 0x1F;
  r.target = b[0] >> 5;
  r.power = b[1];
  r.hit = b[2] & 0x7F;
  r.hitsBoss = flagOfBit(b[2], 7, Polarity::OnWhenClear);
  r.effect = b[3] & 0x7F;
  r.elementSet = b[4] & 0x7F;
  if (kind == ActionKind::Spell) {
    r.damage = flagOfBit(b[3], 7, Polarity::OnWhenClear);
    r.impact = flagOfBit(b[4], 7, Polarity::OnWhenSet);
  } else {
    r.impact = flagOfBit(b[3], 7, Polarity::OnWhenSet);
    r.damage = flagOfBit(b[4], 7, Polarity::OnWhenClear);
  }
  r.mpCost = b[5] & 0x7F;
  r.reflects = flagOfBit(b[5], 7, Polarity::OnWhenClear);
}

// Mirror of readActionBytes; a change of layout or polarity has to be made in both. `kind` must be
// the one used for reading, otherwise damage and impact trade places and their polarities no
// longer fit.
template <typename Record>
void writeActionBytes(GameData& gd, const Record& r, size_t base, ActionKind kind) {
  unsigned b3 = r.effect & 0x7Fu;
  unsigned b4 = r.elementSet & 0x7Fu;
  if (kind == ActionKind::Spell) {
    b3 |= bitOfFlag(r.damage, 7, Polarity::OnWhenClear);
    b4 |= bitOfFlag(r.impact, 7, Polarity::OnWhenSet);
  } else {
    b3 |= bitOfFlag(r.impact, 7, Polarity::OnWhenSet);
    b4 |= bitOfFlag(r.damage, 7, Polarity::OnWhenClear);
  }
  // Multiplying by 32 moves the target to bits 5-7: target 3 and delay 5 give 101, which is 0x65.
  // The masks keep an oversized value in one field from changing its neighbour.
  writeRomByte(gd, base + 0, (r.target & 0x07u) * 32 + (r.delay & 0x1Fu));
  writeRomByte(gd, base + 1, r.power);
  writeRomByte(gd, base + 2, (r.hit & 0x7Fu) | bitOfFlag(r.hitsBoss, 7, Polarity::OnWhenClear));
  writeRomByte(gd, base + 3, b3);
  writeRomByte(gd, base + 4, b4);
  writeRomByte(gd, base + 5, (r.mpCost & 0x7Fu) | bitOfFlag(r.reflects, 7, Polarity::OnWhenClear));
}

// Records count from 1, and the codecs address record n as base + size * n, so a base constant
// lies one record before record 1. Number 0 is therefore refused like one past the end.
bool inTable(uint32_t n, uint32_t count) {
  return n >= 1 && n <= count;
}

}  // namespace

// ------------------------------------------------------- element grids

void readElementGrid(const GameData& gd, ElementGrid& grid, uint32_t n) {
  // A number outside the table leaves the caller's grid unchanged.
  if (!inTable(n, ELEMENT_GRID_COUNT)) return;
  for (unsigned i = 0; i < 3; ++i) {
    // The 24 flags are spread across the three bytes in turn: byte 0 holds flags 1, 4, 7 and so
    // on, byte 1 holds 2, 5, 8. Bit 2 of byte 1 is thus flag 1 + 1 + 3 * 2 = 8.
    uint8_t byte = readRomByte(gd, ELEMENT_GRID_BASE + 3 * n + i);
    for (unsigned j = 0; j < 8; ++j)
      grid.flags[1 + i + 3 * j] = flagOfBit(byte, j, Polarity::OnWhenSet);
  }
}

void writeElementGrid(GameData& gd, const ElementGrid& grid, uint32_t n) {
  if (!inTable(n, ELEMENT_GRID_COUNT)) return;
  for (unsigned i = 0; i < 3; ++i) {
    // The byte is built from nothing, not merged with the ROM's old value, so all 24 flags of the
    // grid must be filled in before writing.
    unsigned byte = 0;
    for (unsigned j = 0; j < 8; ++j)
      byte |= bitOfFlag(grid.flags[1 + i + 3 * j], j, Polarity::OnWhenSet);
    writeRomByte(gd, ELEMENT_GRID_BASE + 3 * n + i, byte);
  }
}

// -------------------------------------------------------- equip charts

void readEquipChart(const GameData& gd, EquipChart& chart, uint32_t n) {
  if (!inTable(n, EQUIP_CHART_COUNT)) return;
  for (unsigned i = 0; i < 2; ++i) {
    // Unlike the element grids, flags run on within a byte: byte 0 holds jobs 1 to 8 and byte 1
    // jobs 9 to 16, so bit 0 of byte 1 is job 9.
    uint8_t byte = readRomByte(gd, EQUIP_CHART_BASE + 2 * n + i);
    for (unsigned j = 0; j < 8; ++j)
      chart.jobFlags[1 + 8 * i + j] = flagOfBit(byte, j, Polarity::OnWhenSet);
  }
}

void writeEquipChart(GameData& gd, const EquipChart& chart, uint32_t n) {
  if (!inTable(n, EQUIP_CHART_COUNT)) return;
  for (unsigned i = 0; i < 2; ++i) {
    unsigned byte = 0;
    for (unsigned j = 0; j < 8; ++j)
      byte |= bitOfFlag(chart.jobFlags[1 + 8 * i + j], j, Polarity::OnWhenSet);
    writeRomByte(gd, EQUIP_CHART_BASE + 2 * n + i, byte);
  }
}

// -------------------------------------------------------------- spells

uint8_t readSixLetterSpellCount(const GameData& gd) {
  // A count byte of 0 would give -1 and one above 192 a count past the last
  // spell; both are kept inside the table so that no name is looked for
  // beyond spell 191.
  int count = static_cast<int>(readRomByte(gd, SPELL_COUNT_BYTE)) - 1;
  // The ROM stores the count plus one, so a byte of 49 gives 48; writeSpellCounts adds the one
  // again. The subtraction is done in a signed int so that a byte of 0 becomes -1 and is raised to
  // 0 instead of wrapping to a huge count.
  return static_cast<uint8_t>(std::clamp(count, 0, static_cast<int>(SPELL_COUNT)));
}

// Names 1 to s are short and the long ones follow them without a gap. With s = 48, spell 50 lies
// 49 short widths and one long width past the base; the 49 arises because the base is where a name
// 0 would be. The second formula is reached only for n > s, so n - s - 1 cannot go below zero.
size_t spellNameOffset(uint8_t sixLetterSpellCount, uint32_t n) {
  size_t s = std::min<uint32_t>(sixLetterSpellCount, SPELL_COUNT);
  if (n <= s) return SPELL_NAME_BASE + SHORT_SPELL_NAME_WIDTH * n;
  return SPELL_NAME_BASE + SHORT_SPELL_NAME_WIDTH * (s + 1) + LONG_SPELL_NAME_WIDTH * (n - s - 1);
}

// Must split short from long at the same s as spellNameOffset, or a name would be read or written
// with the width of the other group.
uint32_t spellNameWidth(uint8_t sixLetterSpellCount, uint32_t n) {
  uint32_t s = std::min<uint32_t>(sixLetterSpellCount, SPELL_COUNT);
  return n <= s ? SHORT_SPELL_NAME_WIDTH : LONG_SPELL_NAME_WIDTH;
}

void readSpell(const GameData& gd, SpellRecord& spell, uint32_t n) {
  if (!inTable(n, SPELL_COUNT)) return;
  // The count comes from GameData, not from the ROM, so it has to be set before this call;
  // readSpells does that.
  uint8_t s = gd.sixLetterSpellCount;
  spell.name = readName(gd, spellNameOffset(s, n), spellNameWidth(s, n));
  readActionBytes(gd, spell, SPELL_DATA_BASE + 6 * n, ActionKind::Spell);
  size_t animation = SPELL_ANIMATION_BASE + 4 * n;
  spell.palette = readRomByte(gd, animation + 0);
  spell.sprites = readRomByte(gd, animation + 1);
  spell.sequence = readRomByte(gd, animation + 2);
  spell.effectAnimation = readRomByte(gd, animation + 3);
  spell.sound = readRomByte(gd, SPELL_SOUND_BASE + n);
}

void writeSpell(GameData& gd, const SpellRecord& spell, uint32_t n) {
  if (!inTable(n, SPELL_COUNT)) return;
  // Uses the count now in GameData, which may differ from the one in the ROM. The name then goes
  // to its place in the new layout, and writeSpellCounts has to store the same count.
  uint8_t s = gd.sixLetterSpellCount;
  writeName(gd, spellNameOffset(s, n), spell.name, spellNameWidth(s, n));
  writeActionBytes(gd, spell, SPELL_DATA_BASE + 6 * n, ActionKind::Spell);
  size_t animation = SPELL_ANIMATION_BASE + 4 * n;
  writeRomByte(gd, animation + 0, spell.palette);
  writeRomByte(gd, animation + 1, spell.sprites);
  writeRomByte(gd, animation + 2, spell.sequence);
  writeRomByte(gd, animation + 3, spell.effectAnimation);
  writeRomByte(gd, SPELL_SOUND_BASE + n, spell.sound);
}

// ------------------------------------------------------- descriptions

uint8_t readItemDescription(const GameData& gd, uint32_t id) {
  // `id` is an item id across all kinds, not a number within one table. Ids from start up to but
  // not including end have an index byte: with 200 and 210, id 200 reads the first byte and id 210
  // gives NO_DESCRIPTION.
  uint32_t start = gd.featureValues.descriptionStart;
  uint32_t end = gd.featureValues.descriptionEnd;
  if (id < start || id >= end) return NO_DESCRIPTION;
  return readRomByte(gd, DESCRIPTION_INDEX_BASE + id - start);
}

// ------------------------------------------------------------- weapons

void readWeapon(const GameData& gd, WeaponRecord& weapon, uint32_t n) {
  if (!inTable(n, WEAPON_COUNT)) return;
  weapon.name = readName(gd, WEAPON_NAME_BASE + 9 * n, ITEM_NAME_WIDTH);
  weapon.price = readRomByte(gd, WEAPON_PRICE_BASE + n);
  size_t data = WEAPON_DATA_BASE + 8 * n;
  unpackEightFlags(readRomByte(gd, data + 0), weapon.properties);
  weapon.attack = readRomByte(gd, data + 1);
  // Bit 7 is dropped here, and writeWeapon stores it as 0.
  weapon.hit = readRomByte(gd, data + 2) & 0x7F;
  weapon.castSpell = readRomByte(gd, data + 3);
  weapon.elementSet = readRomByte(gd, data + 4);
  unpackEightFlags(readRomByte(gd, data + 5), weapon.races);
  // Only the chart number is kept; bits 6 and 7 of this byte are worked out afresh by writeWeapon.
  weapon.equipChart = readRomByte(gd, data + 6) & 0x1F;
  unpackStatByte(readRomByte(gd, data + 7), weapon);
  size_t graphics = WEAPON_GRAPHICS_BASE + 4 * n;
  weapon.palette = readRomByte(gd, graphics + 0);
  weapon.sprite = readRomByte(gd, graphics + 1);
  weapon.slash = readRomByte(gd, graphics + 2);
  weapon.swing = readRomByte(gd, graphics + 3);
  weapon.castPower = readRomByte(gd, WEAPON_CAST_POWER_BASE + n);
  weapon.visualSpell = readRomByte(gd, WEAPON_VISUAL_SPELL_BASE + n);
  // A weapon's number is its item id; armors, medicines and tools add the base of their kind
  // first. The description is for reading only: no writer in this file stores it.
  weapon.description = readItemDescription(gd, n);
}

void writeWeapon(GameData& gd, const WeaponRecord& weapon, uint32_t n) {
  if (!inTable(n, WEAPON_COUNT)) return;
  const FeatureValues& f = gd.featureValues;
  writeName(gd, WEAPON_NAME_BASE + 9 * n, weapon.name, ITEM_NAME_WIDTH);
  writeRomByte(gd, WEAPON_PRICE_BASE + n, weapon.price);
  size_t data = WEAPON_DATA_BASE + 8 * n;
  writeRomByte(gd, data + 0, packEightFlags(weapon.properties));
  writeRomByte(gd, data + 1, weapon.attack);
  writeRomByte(gd, data + 2, weapon.hit & 0x7Fu);
  writeRomByte(gd, data + 3, weapon.castSpell);
  writeRomByte(gd, data + 4, weapon.elementSet);
  writeRomByte(gd, data + 5, packEightFlags(weapon.races));
  // The bow and arrow marks follow the feature boundaries.
  unsigned classByte = weapon.equipChart & 0x1Fu;
  // The arrow range includes its end, while the bow range stops before the first arrow, so a
  // weapon never gets both marks. With bowStart 70, arrowStart 80 and arrowEnd 90, weapon 75 gets
  // 128, weapons 80 and 90 get 64, and weapon 91 gets none. Bow 75 with chart 3 is stored as 131.
  if (f.arrowStart <= n && n <= f.arrowEnd) classByte += 64;
  if (f.bowStart <= n && n < f.arrowStart) classByte += 128;
  writeRomByte(gd, data + 6, classByte);
  writeRomByte(gd, data + 7, packStatByte(weapon));
  size_t graphics = WEAPON_GRAPHICS_BASE + 4 * n;
  writeRomByte(gd, graphics + 0, weapon.palette);
  writeRomByte(gd, graphics + 1, weapon.sprite);
  writeRomByte(gd, graphics + 2, weapon.slash);
  writeRomByte(gd, graphics + 3, weapon.swing);
  writeRomByte(gd, WEAPON_CAST_POWER_BASE + n, weapon.castPower);
  writeRomByte(gd, WEAPON_VISUAL_SPELL_BASE + n, weapon.visualSpell);
}

// -------------------------------------------------------------- armors

void readArmor(const GameData& gd, ArmorRecord& armor, uint32_t n) {
  if (!inTable(n, ARMOR_COUNT)) return;
  armor.name = readName(gd, ARMOR_NAME_BASE + 9 * n, ITEM_NAME_WIDTH);
  armor.price = readRomByte(gd, ARMOR_PRICE_BASE + n);
  size_t data = ARMOR_DATA_BASE + 8 * n;
  uint8_t b0 = readRomByte(gd, data + 0);
  armor.magicEvade = b0 & 0x7F;
  armor.metallic = flagOfBit(b0, 7, Polarity::OnWhenSet);
  armor.defense = readRomByte(gd, data + 1);
  armor.evade = readRomByte(gd, data + 2);
  armor.magicDefense = readRomByte(gd, data + 3);
  // Two fields share this byte: 0x85 gives element set 5 and class bits 2.
  uint8_t b4 = readRomByte(gd, data + 4);
  armor.elementSet = b4 & 0x3F;
  armor.classBits = b4 >> 6;
  unpackEightFlags(readRomByte(gd, data + 5), armor.races);
  armor.equipChart = readRomByte(gd, data + 6) & 0x1F;
  unpackStatByte(readRomByte(gd, data + 7), armor);
  armor.description = readItemDescription(gd, ARMOR_ID_BASE + n);
}

// The record is not const because classBits is recomputed from the item id and kept in it, so a
// value set by the caller is overwritten.
void writeArmor(GameData& gd, ArmorRecord& armor, uint32_t n) {
  if (!inTable(n, ARMOR_COUNT)) return;
  // Every armor below the first head armor is a shield.
  armor.classBits = ARMOR_ID_BASE + n < gd.featureValues.headStart ? 2 : 0;
  writeName(gd, ARMOR_NAME_BASE + 9 * n, armor.name, ITEM_NAME_WIDTH);
  writeRomByte(gd, ARMOR_PRICE_BASE + n, armor.price);
  size_t data = ARMOR_DATA_BASE + 8 * n;
  writeRomByte(gd, data + 0,
               (armor.magicEvade & 0x7Fu) | bitOfFlag(armor.metallic, 7, Polarity::OnWhenSet));
  writeRomByte(gd, data + 1, armor.defense);
  writeRomByte(gd, data + 2, armor.evade);
  writeRomByte(gd, data + 3, armor.magicDefense);
  // Class bits go to bits 6 and 7: a shield's 2 with element set 5 gives 5 + 128 = 133.
  writeRomByte(gd, data + 4, (armor.elementSet & 0x3Fu) + 64u * (armor.classBits & 0x03u));
  writeRomByte(gd, data + 5, packEightFlags(armor.races));
  writeRomByte(gd, data + 6, armor.equipChart & 0x1Fu);
  writeRomByte(gd, data + 7, packStatByte(armor));
}

// ----------------------------------------------------------- medicines

void readMedicine(const GameData& gd, MedicineRecord& medicine, uint32_t n) {
  if (!inTable(n, MEDICINE_COUNT)) return;
  medicine.name = readName(gd, MEDICINE_NAME_BASE + 9 * n, ITEM_NAME_WIDTH);
  medicine.price = readRomByte(gd, MEDICINE_PRICE_BASE + n);
  // The Medicine kind matters: it takes impact from byte 3 and damage from byte 4, the reverse of
  // a spell.
  readActionBytes(gd, medicine, MEDICINE_DATA_BASE + 6 * n, ActionKind::Medicine);
  medicine.visualSpell = readRomByte(gd, MEDICINE_VISUAL_SPELL_BASE + n);
  medicine.description = readItemDescription(gd, MEDICINE_ID_BASE + n);
}

void writeMedicine(GameData& gd, const MedicineRecord& medicine, uint32_t n) {
  if (!inTable(n, MEDICINE_COUNT)) return;
  writeName(gd, MEDICINE_NAME_BASE + 9 * n, medicine.name, ITEM_NAME_WIDTH);
  writeRomByte(gd, MEDICINE_PRICE_BASE + n, medicine.price);
  writeActionBytes(gd, medicine, MEDICINE_DATA_BASE + 6 * n, ActionKind::Medicine);
  writeRomByte(gd, MEDICINE_VISUAL_SPELL_BASE + n, medicine.visualSpell);
}

// --------------------------------------------------------------- tools

void readTool(const GameData& gd, ToolRecord& tool, uint32_t n) {
  if (!inTable(n, TOOL_COUNT)) return;
  tool.name = readName(gd, TOOL_NAME_BASE + 9 * n, ITEM_NAME_WIDTH);
  tool.price = readRomByte(gd, TOOL_PRICE_BASE + n);
  tool.description = readItemDescription(gd, TOOL_ID_BASE + n);
}

void writeTool(GameData& gd, const ToolRecord& tool, uint32_t n) {
  if (!inTable(n, TOOL_COUNT)) return;
  writeName(gd, TOOL_NAME_BASE + 9 * n, tool.name, ITEM_NAME_WIDTH);
  writeRomByte(gd, TOOL_PRICE_BASE + n, tool.price);
}

// --------------------------------------------------------------- shops

void readShop(const GameData& gd, ShopRecord& shop, uint32_t n) {
  if (!inTable(n, SHOP_COUNT)) return;
  // Slots count from 1 and are added straight to the shop's address, so slot 1 of shop 2 is at
  // SHOP_BASE + 17.
  for (unsigned k = 1; k <= SHOP_SLOT_COUNT; ++k)
    shop.items[k] = readRomByte(gd, SHOP_BASE + 8 * n + k);
}

void writeShop(GameData& gd, const ShopRecord& shop, uint32_t n) {
  if (!inTable(n, SHOP_COUNT)) return;
  for (unsigned k = 1; k <= SHOP_SLOT_COUNT; ++k)
    writeRomByte(gd, SHOP_BASE + 8 * n + k, shop.items[k]);
}

// ---------------------------------------------------- load, save steps

namespace {

// Runs a record codec over records 1 to the end of a table (slot 0 is none).
template <typename Table, typename Codec>
void eachRecord(GameData& gd, Table& table, Codec codec) {
  // The table's own size sets the end, and the codecs check the number again against their count.
  // The record is passed as a changeable reference, which the readers and writeArmor need.
  for (uint32_t n = 1; n < table.size(); ++n) codec(gd, table[n], n);
}

}  // namespace

void readElementGrids(GameData& gd) {
  eachRecord(gd, gd.elementGrids, readElementGrid);
}

void readEquipCharts(GameData& gd) {
  eachRecord(gd, gd.equipCharts, readEquipChart);
}

// The count must be read first, because readSpell uses it to find both the place and the width of
// every name.
void readSpells(GameData& gd) {
  gd.sixLetterSpellCount = readSixLetterSpellCount(gd);
  eachRecord(gd, gd.spellTable, readSpell);
}

void readWeapons(GameData& gd) {
  eachRecord(gd, gd.weaponTable, readWeapon);
}

void readArmors(GameData& gd) {
  eachRecord(gd, gd.armorTable, readArmor);
}

void readMedicines(GameData& gd) {
  eachRecord(gd, gd.medicineTable, readMedicine);
}

void readTools(GameData& gd) {
  eachRecord(gd, gd.toolTable, readTool);
}

void readShops(GameData& gd) {
  eachRecord(gd, gd.shopTable, readShop);
}

// Joins the names of all four item tables into one list, in the order weapons, armors, medicines,
// tools. Those tables must already be loaded, and the list has to be built again after a name
// changes, since it is filled from the records only here.
void buildItemNames(GameData& gd) {
  StringList& names = gd.itemNames;
  listClear(names);
  names.items.reserve(ITEM_ID_COUNT);
  // The table names are already in game codes, but this placeholder is ASCII and has to be
  // converted, so the character map must be ready. It takes the place of weapon 0.
  listAppend(names, toGameText(gd, "No weapon"));
  for (uint32_t n = 1; n <= WEAPON_COUNT; ++n) listAppend(names, gd.weaponTable[n].name);
  // This entry stands for armor 0 and shifts the armors by one: counting from 0, armor n is at
  // WEAPON_COUNT + 1 + n. Medicines and tools have no such entry and follow on directly.
  listAppend(names, toGameText(gd, padText("No armor", ITEM_NAME_WIDTH, 0, " ")));
  for (uint32_t n = 1; n <= ARMOR_COUNT; ++n) listAppend(names, gd.armorTable[n].name);
  for (uint32_t n = 1; n <= MEDICINE_COUNT; ++n) listAppend(names, gd.medicineTable[n].name);
  for (uint32_t n = 1; n <= TOOL_COUNT; ++n) listAppend(names, gd.toolTable[n].name);
}

void writeElementGrids(GameData& gd) {
  eachRecord(gd, gd.elementGrids, writeElementGrid);
}

void writeEquipCharts(GameData& gd) {
  eachRecord(gd, gd.equipCharts, writeEquipChart);
}

void writeShops(GameData& gd) {
  eachRecord(gd, gd.shopTable, writeShop);
}

void writeWeapons(GameData& gd) {
  eachRecord(gd, gd.weaponTable, writeWeapon);
}

void writeArmors(GameData& gd) {
  eachRecord(gd, gd.armorTable, writeArmor);
}

void writeMedicines(GameData& gd) {
  eachRecord(gd, gd.medicineTable, writeMedicine);
}

void writeTools(GameData& gd) {
  eachRecord(gd, gd.toolTable, writeTool);
}

// Stores the count in the form readSixLetterSpellCount expects, in three places that must agree. A
// count of 48 is written as 49. The word grows by one short name width per short name, so it moves
// together with the start of the long names. The cap on s is the same as in spellNameOffset.
void writeSpellCounts(GameData& gd) {
  unsigned s = std::min<unsigned>(gd.sixLetterSpellCount, SPELL_COUNT);
  writeRomByte(gd, SPELL_COUNT_BYTE, s + 1);
  writeRomByte(gd, SPELL_COUNT_COPY_1, s + 1);
  writeRomByte(gd, SPELL_COUNT_COPY_2, s + 1);
  writeRomWord(gd, LONG_SPELL_NAME_WORD, SHORT_SPELL_NAME_WIDTH * s + LONG_SPELL_NAME_ADDRESS_BASE);
}

// Writes the full table because a changed sixLetterSpellCount moves the names behind the boundary;
// writing single spells would leave the others in the old layout. It runs from the last spell down
// to 1, and the unsigned counter ends the loop on reaching 0, before it could wrap.
void writeSpells(GameData& gd) {
  for (uint32_t n = SPELL_COUNT; n >= 1; --n) writeSpell(gd, gd.spellTable[n], n);
}

// ----------------------------------------------------------- formatters

std::string spellName(const GameData& gd, uint32_t spell) {
  // Number 0 or one past the table gives an empty string. The name is returned in game codes, as
  // it is held in the record.
  return spell >= 1 && spell <= SPELL_COUNT ? gd.spellTable[spell].name : std::string();
}

std::string statName(uint8_t i) {
  // In the order of statFlags: entry 0 names stat 1, whose flag is bit 7 of the stat byte. Numbers
  // outside 1 to 5 give an empty string.
  static const char* const NAMES[STAT_COUNT] = {"STR", "AGI", "VIT", "WIS", "WIL"};
  return i >= 1 && i <= STAT_COUNT ? NAMES[i - 1] : "";
}

std::string priceText(uint8_t code) {
  // Codes below 128 count tens and the others count thousands from 128 up: 12 gives 120, 127 gives
  // 1270, 128 gives 0 and 130 gives 2000. The largest code, 255, gives 127000.
  unsigned price = code < 128 ? code * 10u : (code - 128u) * 1000u;
  return std::to_string(price);
}

std::string yesNoText(uint8_t flag) {
  // The space after NO makes both texts three characters long.
  return flag != 0 ? "YES" : "NO ";
}
