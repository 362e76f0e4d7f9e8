// The item tables: decoding of each record kind from hand-written bytes,
// the writers' derived and masked bits, the six-letter name split, the item
// name list, the formatters, and load then save of the sample and of
// degenerate images.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"

namespace {

// The whole image is replaced, not only cleared where a test wrote. Tests call it again between a
// read and a write, so that what stands in the image afterwards can come only from the writer. A
// non-zero fill shows which bytes a writer left alone.
void blankImage(GameData& gd, char fill = '\0') {
  gd.romImage.assign(ROM_IMAGE_SIZE, fill);
}

// The offset is the function's own copy and moves on by one for each byte, so a list such as {1,
// 2, 3, 4} lands at offset to offset + 3 and the caller's offset is unchanged.
void putBytes(GameData& gd, size_t offset, std::initializer_list<unsigned> bytes) {
  for (unsigned b : bytes) writeRomByte(gd, offset++, b);
}

// The result is compared with strings that may hold zero bytes, so it must carry its length with
// it; count, not a terminator, decides where it ends.
std::string bytesAt(const GameData& gd, size_t offset, size_t count) {
  return readRomBytes(gd, offset, count);
}

// Appending one character at a time keeps zero bytes. A string built from a literal such as "AB\0"
// would stop at the first zero and lose the padding that several tests check.
std::string raw(std::initializer_list<unsigned> bytes) {
  std::string s;
  for (unsigned b : bytes) s += static_cast<char>(b);
  return s;
}

// The image offsets at which two images differ.
std::vector<size_t> differences(const std::string& a, const std::string& b) {
  std::vector<size_t> at;
  // Only the common length is compared, so a difference in size alone gives no entry. The offsets
  // come out in rising order, which lets a test compare the result directly with a list of
  // expected offsets written in that order.
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

void answerEveryKeyWithEnter() {
  // The script holds no tokens, so it is spent from the start and keyWhenSpent answers from the
  // first key on. A test whose saves fail can then run to its end without a person at the
  // keyboard.
  auto backend = std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{});
  backend->keyWhenSpent = KeyEvent{KEY_ENTER, false};
  installBackend(std::move(backend));
}

// ---------------------------------------------------------- decoding

TEST(ItemDecoding, ElementGridFlagsRunByteInterleaved) {
  // Flag k lies in byte (k - 1) % 3 at bit (k - 1) / 3, so neighbouring flags go to neighbouring
  // bytes. Flag 5 gives byte 1, bit 1; flag 23 gives 22 % 3 = 1 and 22 / 3 = 7. The cases cover
  // the first bits, the step to the next bit and the last two flags.
  struct Case {
    uint32_t flag;
    size_t byte;
    unsigned bit;
  };
  const Case cases[] = {{1, 0, 0}, {2, 1, 0},  {3, 2, 0}, {4, 0, 1},
                        {5, 1, 1}, {23, 1, 7}, {24, 2, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    GameData gd;
    blankImage(gd);
    // A grid takes three bytes and its number is multiplied in without subtracting 1, so grid 5
    // starts 15 bytes past the base and the base itself is the place of grid 0.
    const size_t base = ELEMENT_GRID_BASE + 3 * 5;
    writeRomByte(gd, base + c.byte, 1u << c.bit);
    ElementGrid grid;
    readElementGrid(gd, grid, 5);
    // Checking each flag, not just the one that was set, also catches a reader that sets a second
    // flag from the same bit.
    for (uint32_t k = 1; k <= ELEMENT_FLAG_COUNT; ++k)
      EXPECT_EQ(grid.flags[k], k == c.flag ? 255 : 0) << k;

    blankImage(gd);
    ElementGrid one;
    // The reader gives 255 for a set flag, but the writer must not depend on that value: here 1
    // has to produce the same single bit.
    one.flags[c.flag] = 1;  // any non-zero byte counts as set
    writeElementGrid(gd, one, 5);
    std::string expected(3, '\0');
    expected[c.byte] = static_cast<char>(1u << c.bit);
    EXPECT_EQ(bytesAt(gd, base, 3), expected);
  }
}

// Unlike the element grid, the chart fills one byte before it goes on to the next: flag k lies in
// byte (k - 1) / 8 at bit (k - 1) % 8. Flag 8 is bit 7 of byte 0 and flag 9 is bit 0 of byte 1.
TEST(ItemDecoding, EquipChartFlagsRunByByte) {
  struct Case {
    uint32_t flag;
    size_t byte;
    unsigned bit;
  };
  const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {8, 0, 7}, {9, 1, 0}, {16, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    GameData gd;
    blankImage(gd);
    // Two bytes per chart, and 32 is the last chart of the table, so a wrong stride would miss
    // this place by the largest distance.
    const size_t base = EQUIP_CHART_BASE + 2 * 32;
    writeRomByte(gd, base + c.byte, 1u << c.bit);
    EquipChart chart;
    readEquipChart(gd, chart, 32);
    for (uint32_t k = 1; k <= JOB_FLAG_COUNT; ++k)
      EXPECT_EQ(chart.jobFlags[k], k == c.flag ? 255 : 0) << k;
    // Without a blank image here, the bit put in for the read would still be there and the check
    // below would pass even if the writer did nothing.
    blankImage(gd);
    writeEquipChart(gd, chart, 32);
    EXPECT_EQ(readRomByte(gd, base + c.byte), 1u << c.bit);
  }
}

TEST(ItemDecoding, SpellFromBytes) {
  GameData gd;
  blankImage(gd);
  // The name's place and width depend on this count. With 10, spell 7 is among the six-letter
  // names, so its name is six bytes at 6 * 7 past the base; it must be set before the read.
  gd.sixLetterSpellCount = 10;
  putBytes(gd, SPELL_NAME_BASE + 6 * 7, {0x42, 0x43, 0, 0x44, 0x45, 0x46});
  // 0xA5 is 101 00101 in bits: target 5 in the upper three, delay 5 in the lower five. 0xE4 is bit
  // 7 plus 100, 0x85 is bit 7 plus 5, while 0x12 and 0x0A have bit 7 clear. Power is a whole byte,
  // so 0x90 stays 0x90.
  putBytes(gd, SPELL_DATA_BASE + 6 * 7, {0xA5, 0x90, 0xE4, 0x12, 0x85, 0x0A});
  putBytes(gd, SPELL_ANIMATION_BASE + 4 * 7, {1, 2, 3, 4});
  writeRomByte(gd, SPELL_SOUND_BASE + 7, 0x33);
  SpellRecord s;
  readSpell(gd, s, 7);
  EXPECT_EQ(s.name, raw({0x42, 0x43, 0, 0x44, 0x45, 0x46}));
  EXPECT_EQ(s.delay, 5);
  EXPECT_EQ(s.target, 5);
  EXPECT_EQ(s.power, 0x90);
  EXPECT_EQ(s.hit, 100);
  EXPECT_EQ(s.hitsBoss, 0);  // bit 7 set: no
  EXPECT_EQ(s.effect, 0x12);
  EXPECT_EQ(s.damage, 255);  // bit 7 clear: yes
  EXPECT_EQ(s.elementSet, 5);
  EXPECT_EQ(s.impact, 255);  // bit 7 set: yes
  EXPECT_EQ(s.mpCost, 10);
  EXPECT_EQ(s.reflects, 255);
  EXPECT_EQ(s.palette, 1);
  EXPECT_EQ(s.sprites, 2);
  EXPECT_EQ(s.sequence, 3);
  EXPECT_EQ(s.effectAnimation, 4);
  EXPECT_EQ(s.sound, 0x33);

  // The full image is kept, not just the spell's bytes. Writing the decoded record into a blank
  // image must give it back exactly, which proves both that no bit was lost and that nothing
  // outside the record's places was written.
  std::string before = gd.romImage;
  blankImage(gd);
  writeSpell(gd, s, 7);
  EXPECT_EQ(gd.romImage, before);
}

// The four bit-7 flags of the shared action bytes, with the value each
// takes when its bit is set; spells and medicines swap bytes 3 and 4.
TEST(ItemDecoding, ActionFlagPolarityOfSpellsAndMedicines) {
  // One table type serves both records: each row fills the getter for its own kind and leaves the
  // other null, so the spell loop may call only spell and the medicine loop only medicine.
  struct Case {
    const char* field;
    size_t byte;
    uint8_t whenSet;
    std::function<uint8_t(const SpellRecord&)> spell;
    std::function<uint8_t(const MedicineRecord&)> medicine;
  };
  const Case spellCases[] = {
      {"hitsBoss", 2, 0, [](const SpellRecord& s) { return s.hitsBoss; }, nullptr},
      {"damage", 3, 0, [](const SpellRecord& s) { return s.damage; }, nullptr},
      {"impact", 4, 255, [](const SpellRecord& s) { return s.impact; }, nullptr},
      {"reflects", 5, 0, [](const SpellRecord& s) { return s.reflects; }, nullptr},
  };
  const Case medicineCases[] = {
      {"hitsBoss", 2, 0, nullptr, [](const MedicineRecord& m) { return m.hitsBoss; }},
      {"impact", 3, 255, nullptr, [](const MedicineRecord& m) { return m.impact; }},
      {"damage", 4, 0, nullptr, [](const MedicineRecord& m) { return m.damage; }},
      {"reflects", 5, 0, nullptr, [](const MedicineRecord& m) { return m.reflects; }},
  };
  // Both states of the bit are tried because a flag is stored as 0 or 255 and its sense differs by
  // field. For whenSet 0 the clear bit must give 255 - 0 = 255; for impact, with whenSet 255, it
  // must give 0.
  for (bool bitSet : {false, true}) {
    for (const Case& c : spellCases) {
      SCOPED_TRACE(std::string("spell ") + c.field + (bitSet ? " set" : " clear"));
      GameData gd;
      blankImage(gd);
      writeRomByte(gd, SPELL_DATA_BASE + 6 * 3 + c.byte, bitSet ? 0x80 : 0x00);
      SpellRecord s;
      readSpell(gd, s, 3);
      EXPECT_EQ(c.spell(s), bitSet ? c.whenSet : 255 - c.whenSet);
      blankImage(gd);
      writeSpell(gd, s, 3);
      // The mask leaves only the flag's bit to compare; the low seven bits of these bytes belong
      // to other fields, which have their own tests.
      EXPECT_EQ(readRomByte(gd, SPELL_DATA_BASE + 6 * 3 + c.byte) & 0x80, bitSet ? 0x80 : 0);
    }
    for (const Case& c : medicineCases) {
      SCOPED_TRACE(std::string("medicine ") + c.field + (bitSet ? " set" : " clear"));
      GameData gd;
      blankImage(gd);
      writeRomByte(gd, MEDICINE_DATA_BASE + 6 * 46 + c.byte, bitSet ? 0x80 : 0x00);
      MedicineRecord m;
      readMedicine(gd, m, 46);
      EXPECT_EQ(c.medicine(m), bitSet ? c.whenSet : 255 - c.whenSet);
      blankImage(gd);
      writeMedicine(gd, m, 46);
      EXPECT_EQ(readRomByte(gd, MEDICINE_DATA_BASE + 6 * 46 + c.byte) & 0x80, bitSet ? 0x80 : 0);
    }
  }
}

TEST(ItemDecoding, WeaponFromBytes) {
  GameData gd;
  blankImage(gd);
  // Weapon n has item id n, so 12 falls inside the range 10 to 20 and its description is read at
  // index 12 - 10 = 2, the byte set to 17 below.
  gd.featureValues.descriptionStart = 10;
  gd.featureValues.descriptionEnd = 20;
  const uint32_t n = 12;
  putBytes(gd, WEAPON_NAME_BASE + 9 * n, {0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0});
  writeRomByte(gd, WEAPON_PRICE_BASE + n, 150);
  // 0x81 sets properties 1 and 8, 0x02 sets race 2, and 0xD3 keeps its low five bits, 0x13, as the
  // chart. In 0x8D the low three bits are the bonus, 5; stat flag i sits at bit 8 - i, so bits 7
  // and 3 are flags 1 and 5.
  putBytes(gd, WEAPON_DATA_BASE + 8 * n, {0x81, 77, 0xE4, 9, 33, 0x02, 0xD3, 0x8D});
  putBytes(gd, WEAPON_GRAPHICS_BASE + 4 * n, {5, 6, 7, 8});
  writeRomByte(gd, WEAPON_CAST_POWER_BASE + n, 40);
  writeRomByte(gd, WEAPON_VISUAL_SPELL_BASE + n, 41);
  writeRomByte(gd, DESCRIPTION_INDEX_BASE + 2, 17);
  WeaponRecord w;
  readWeapon(gd, w, n);
  EXPECT_EQ(w.name, raw({0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0}));
  EXPECT_EQ(w.price, 150);
  for (uint32_t k = 1; k <= 8; ++k) {
    EXPECT_EQ(w.properties[k], k == 1 || k == 8 ? 255 : 0) << k;
    EXPECT_EQ(w.races[k], k == 2 ? 255 : 0) << k;
  }
  EXPECT_EQ(w.attack, 77);
  EXPECT_EQ(w.hit, 100);  // bit 7 ignored
  EXPECT_EQ(w.castSpell, 9);
  EXPECT_EQ(w.elementSet, 33);
  EXPECT_EQ(w.equipChart, 0x13);
  EXPECT_EQ(w.statBonus, 5);
  for (uint32_t i = 1; i <= STAT_COUNT; ++i)
    EXPECT_EQ(w.statFlags[i], i == 1 || i == 5 ? 255 : 0) << i;
  EXPECT_EQ(w.palette, 5);
  EXPECT_EQ(w.sprite, 6);
  EXPECT_EQ(w.slash, 7);
  EXPECT_EQ(w.swing, 8);
  EXPECT_EQ(w.castPower, 40);
  EXPECT_EQ(w.visualSpell, 41);
  EXPECT_EQ(w.description, 17);

  // Outside the bow and arrow ranges both marks are cleared, the hit's bit
  // 7 is written as 0.
  blankImage(gd);
  // The record does not come back byte for byte here, unlike the spell: 0xE4 is written as 0x64
  // and 0xD3 as 0x13, because the upper bits of these two bytes are not taken from what was read.
  writeWeapon(gd, w, n);
  EXPECT_EQ(bytesAt(gd, WEAPON_DATA_BASE + 8 * n, 8),
            raw({0x81, 77, 0x64, 9, 33, 0x02, 0x13, 0x8D}));
}

TEST(ItemDecoding, ArmorMedicineToolShopFromBytes) {
  GameData gd;
  blankImage(gd);
  // The range 150 to 250 is chosen to give one item on each side and one within: armor 4 is id 96
  // + 4 = 100, medicine 2 is id 175 + 2 = 177 and tool 34 is id 221 + 34 = 255.
  gd.featureValues.descriptionStart = 150;
  gd.featureValues.descriptionEnd = 250;
  // 0x85 is the metallic bit plus magic evade 5. 0x7F splits into six element bits, 0x3F, and the
  // two class bits above them, 1. 0xFF keeps only five bits for the chart, 0x1F, and 0x43 is bit
  // 6, stat flag 2, plus bonus 3.
  putBytes(gd, ARMOR_DATA_BASE + 8 * 4, {0x85, 10, 11, 12, 0x7F, 0x80, 0xFF, 0x43});
  writeRomByte(gd, ARMOR_PRICE_BASE + 4, 200);
  ArmorRecord a;
  readArmor(gd, a, 4);
  EXPECT_EQ(a.price, 200);
  EXPECT_EQ(a.magicEvade, 5);
  EXPECT_EQ(a.metallic, 255);
  EXPECT_EQ(a.defense, 10);
  EXPECT_EQ(a.evade, 11);
  EXPECT_EQ(a.magicDefense, 12);
  EXPECT_EQ(a.elementSet, 0x3F);
  EXPECT_EQ(a.classBits, 1);
  for (uint32_t k = 1; k <= 8; ++k) EXPECT_EQ(a.races[k], k == 8 ? 255 : 0) << k;
  EXPECT_EQ(a.equipChart, 0x1F);
  EXPECT_EQ(a.statBonus, 3);
  for (uint32_t i = 1; i <= STAT_COUNT; ++i) EXPECT_EQ(a.statFlags[i], i == 2 ? 255 : 0) << i;
  EXPECT_EQ(a.description, 255);  // id 100 lies before the range

  // 0x3F is 001 11111: target 1 and delay 31. 0x05 and 0x07 have bit 7 clear, which reads as yes
  // for hitsBoss and damage; 0x86 has it set, which is yes for impact; 0x88 has it set, which is
  // no for reflects.
  putBytes(gd, MEDICINE_DATA_BASE + 6 * 2, {0x3F, 50, 0x05, 0x86, 0x07, 0x88});
  writeRomByte(gd, MEDICINE_VISUAL_SPELL_BASE + 2, 99);
  writeRomByte(gd, DESCRIPTION_INDEX_BASE + 177 - 150, 4);
  MedicineRecord m;
  readMedicine(gd, m, 2);
  EXPECT_EQ(m.delay, 31);
  EXPECT_EQ(m.target, 1);
  EXPECT_EQ(m.power, 50);
  EXPECT_EQ(m.hit, 5);
  EXPECT_EQ(m.hitsBoss, 255);
  EXPECT_EQ(m.effect, 6);
  EXPECT_EQ(m.impact, 255);
  EXPECT_EQ(m.elementSet, 7);
  EXPECT_EQ(m.damage, 255);
  EXPECT_EQ(m.mpCost, 8);
  EXPECT_EQ(m.reflects, 0);
  EXPECT_EQ(m.visualSpell, 99);
  EXPECT_EQ(m.description, 4);

  putBytes(gd, TOOL_NAME_BASE + 9 * 34, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  writeRomByte(gd, TOOL_PRICE_BASE + 34, 0x81);
  ToolRecord t;
  readTool(gd, t, 34);
  EXPECT_EQ(t.name, raw({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(t.price, 0x81);
  EXPECT_EQ(t.description, 255);  // id 255 lies past the range

  // Slots count from 1 and slot i lies at 8 * 33 + i past the base, hence the + 1. The first four
  // ids take one item of each kind: weapon 1, armor 1, medicine 1 and tool 1.
  putBytes(gd, SHOP_BASE + 8 * 33 + 1, {1, 97, 176, 222, 255, 255, 255, 255});
  ShopRecord shop;
  readShop(gd, shop, 33);
  EXPECT_EQ(shop.items[1], 1);
  EXPECT_EQ(shop.items[4], 222);
  EXPECT_EQ(shop.items[5], EMPTY_SHOP_SLOT);
  std::string before = bytesAt(gd, SHOP_BASE + 8 * 33 + 1, 8);
  blankImage(gd);
  writeShop(gd, shop, 33);
  EXPECT_EQ(bytesAt(gd, SHOP_BASE + 8 * 33 + 1, 8), before);
}

TEST(ItemDecoding, DescriptionIndexFollowsTheRange) {
  GameData gd;
  blankImage(gd);
  // The start belongs to the range and the end does not: id 209 is the last one with a description
  // of its own, and an id outside gives 255.
  gd.featureValues.descriptionStart = 200;
  gd.featureValues.descriptionEnd = 210;
  // Sixteen bytes are filled although the range has ten ids. Id 210 would find 50 at index 10, so
  // the 255 expected for it can come only from the range check and not from an empty byte.
  for (unsigned i = 0; i < 16; ++i) writeRomByte(gd, 0x7B000 + i, 40 + i);
  MedicineRecord m;
  readMedicine(gd, m, 30);  // id 205
  EXPECT_EQ(m.description, 45);
  readMedicine(gd, m, 25);  // id 200, the first
  EXPECT_EQ(m.description, 40);
  readMedicine(gd, m, 24);  // id 199
  EXPECT_EQ(m.description, 255);
  ToolRecord t;
  readTool(gd, t, 1);  // id 222
  EXPECT_EQ(t.description, 255);
  EXPECT_EQ(readItemDescription(gd, 209), 49);
  EXPECT_EQ(readItemDescription(gd, 210), 255);
}

// Every field at the game's own place, the last record of each table (so
// that a wrong stride shows too): one byte put there alone decodes to the
// field, and the record written into a blank image gives back that image.
template <typename Record, typename Read, typename Write, typename Get>
std::function<int(const GameData&, GameData&)> throughRecord(Read read, Write write, uint32_t n,
                                                             Get get) {
  // The reader, writer, record number and getter are captured by value, so the returned function
  // stays usable after this call ends. It hides the record type, which lets rows for different
  // tables stand in one array. The getter runs after the write and so sees the record as the
  // writer left it.
  return [=](const GameData& from, GameData& to) {
    Record record;
    read(from, record, n);
    write(to, record, n);
    return static_cast<int>(get(record));
  };
}

TEST(ItemDecoding, EveryFieldLiesAtItsPlace) {
  using S = SpellRecord;
  using Wp = WeaponRecord;
  using A = ArmorRecord;
  using M = MedicineRecord;
  using T = ToolRecord;
  // These wrappers fix the record number for each kind, so a row needs to give only its getter.
  // The number must match the one multiplied into the row's address: 191 for spells, 95 for
  // weapons, 79 for armor, 46 for medicines and 34 for tools.
  auto spell = [](auto get) { return throughRecord<S>(readSpell, writeSpell, 191, get); };
  auto weapon = [](auto get) { return throughRecord<Wp>(readWeapon, writeWeapon, 95, get); };
  auto armor = [](auto get) { return throughRecord<A>(readArmor, writeArmor, 79, get); };
  auto medicine = [](auto get) { return throughRecord<M>(readMedicine, writeMedicine, 46, get); };
  auto tool = [](auto get) { return throughRecord<T>(readTool, writeTool, 34, get); };
  struct Case {
    const char* field;
    size_t at;
    uint8_t byte;
    int expected;
    std::function<int(const GameData&, GameData&)> decodeEncode;
  };
  // Addresses are plain numbers here, not the named bases, so a wrong base constant cannot agree
  // with itself. The bytes use only bits that are written back unchanged: weapon hit is 0x5F
  // because its bit 7 is dropped on writing, and weapon chart stays within five bits. For a field
  // that shares its byte, the expected value is the decoded one, such as 0xC0 giving target 6.
  const Case cases[] = {
      {"spell delay", 0x799A0 + 6 * 191, 0x1E, 30, spell([](const S& s) { return s.delay; })},
      {"spell target", 0x799A0 + 6 * 191, 0xC0, 6, spell([](const S& s) { return s.target; })},
      {"spell power", 0x799A0 + 6 * 191 + 1, 0x91, 0x91, spell([](const S& s) { return s.power; })},
      {"spell hit", 0x799A0 + 6 * 191 + 2, 0x63, 0x63, spell([](const S& s) { return s.hit; })},
      {"spell effect", 0x799A0 + 6 * 191 + 3, 0x21, 0x21,
       spell([](const S& s) { return s.effect; })},
      {"spell element", 0x799A0 + 6 * 191 + 4, 0x7A, 0x7A,
       spell([](const S& s) { return s.elementSet; })},
      {"spell mp", 0x799A0 + 6 * 191 + 5, 0x44, 0x44, spell([](const S& s) { return s.mpCost; })},
      {"spell palette", 0x7A24C + 4 * 191, 0xA1, 0xA1, spell([](const S& s) { return s.palette; })},
      {"spell sprites", 0x7A24C + 4 * 191 + 1, 0xA2, 0xA2,
       spell([](const S& s) { return s.sprites; })},
      {"spell sequence", 0x7A24C + 4 * 191 + 2, 0xA3, 0xA3,
       spell([](const S& s) { return s.sequence; })},
      {"spell animation", 0x7A24C + 4 * 191 + 3, 0xA4, 0xA4,
       spell([](const S& s) { return s.effectAnimation; })},
      {"spell sound", 0x7A54F + 191, 0xA5, 0xA5, spell([](const S& s) { return s.sound; })},
      {"weapon name", 0x78200 + 9 * 95 + 8, 0x4B, 0x4B,
       weapon([](const Wp& w) { return static_cast<uint8_t>(w.name.at(8)); })},
      {"weapon price", 0x7A650 + 95, 0xB1, 0xB1, weapon([](const Wp& w) { return w.price; })},
      {"weapon property 3", 0x79300 + 8 * 95, 0x04, 255,
       weapon([](const Wp& w) { return w.properties[3]; })},
      {"weapon attack", 0x79300 + 8 * 95 + 1, 0xB2, 0xB2,
       weapon([](const Wp& w) { return w.attack; })},
      {"weapon hit", 0x79300 + 8 * 95 + 2, 0x5F, 0x5F, weapon([](const Wp& w) { return w.hit; })},
      {"weapon cast spell", 0x79300 + 8 * 95 + 3, 0xB3, 0xB3,
       weapon([](const Wp& w) { return w.castSpell; })},
      {"weapon element", 0x79300 + 8 * 95 + 4, 0xB4, 0xB4,
       weapon([](const Wp& w) { return w.elementSet; })},
      {"weapon race 6", 0x79300 + 8 * 95 + 5, 0x20, 255,
       weapon([](const Wp& w) { return w.races[6]; })},
      {"weapon chart", 0x79300 + 8 * 95 + 6, 0x1B, 0x1B,
       weapon([](const Wp& w) { return w.equipChart; })},
      {"weapon bonus", 0x79300 + 8 * 95 + 7, 0x06, 6,
       weapon([](const Wp& w) { return w.statBonus; })},
      {"weapon WIS flag", 0x79300 + 8 * 95 + 7, 0x10, 255,
       weapon([](const Wp& w) { return w.statFlags[4]; })},
      {"weapon palette", 0x7A010 + 4 * 95, 0xB5, 0xB5,
       weapon([](const Wp& w) { return w.palette; })},
      {"weapon sprite", 0x7A010 + 4 * 95 + 1, 0xB6, 0xB6,
       weapon([](const Wp& w) { return w.sprite; })},
      {"weapon slash", 0x7A010 + 4 * 95 + 2, 0xB7, 0xB7,
       weapon([](const Wp& w) { return w.slash; })},
      {"weapon swing", 0x7A010 + 4 * 95 + 3, 0xB8, 0xB8,
       weapon([](const Wp& w) { return w.swing; })},
      {"weapon cast power", 0x79270 + 95, 0xB9, 0xB9,
       weapon([](const Wp& w) { return w.castPower; })},
      {"weapon visual spell", 0x7D6E0 + 95, 0xBA, 0xBA,
       weapon([](const Wp& w) { return w.visualSpell; })},
      {"armor name", 0x78560 + 9 * 79, 0x4C, 0x4C,
       armor([](const A& a) { return static_cast<uint8_t>(a.name.at(0)); })},
      {"armor price", 0x7A6B0 + 79, 0xC1, 0xC1, armor([](const A& a) { return a.price; })},
      {"armor magic evade", 0x79600 + 8 * 79, 0x33, 0x33,
       armor([](const A& a) { return a.magicEvade; })},
      {"armor metallic", 0x79600 + 8 * 79, 0x80, 255, armor([](const A& a) { return a.metallic; })},
      {"armor defense", 0x79600 + 8 * 79 + 1, 0xC2, 0xC2,
       armor([](const A& a) { return a.defense; })},
      {"armor evade", 0x79600 + 8 * 79 + 2, 0xC3, 0xC3, armor([](const A& a) { return a.evade; })},
      {"armor magic defense", 0x79600 + 8 * 79 + 3, 0xC4, 0xC4,
       armor([](const A& a) { return a.magicDefense; })},
      {"armor element", 0x79600 + 8 * 79 + 4, 0x2D, 0x2D,
       armor([](const A& a) { return a.elementSet; })},
      {"armor race 1", 0x79600 + 8 * 79 + 5, 0x01, 255,
       armor([](const A& a) { return a.races[1]; })},
      {"armor chart", 0x79600 + 8 * 79 + 6, 0x11, 0x11,
       armor([](const A& a) { return a.equipChart; })},
      {"armor AGI flag", 0x79600 + 8 * 79 + 7, 0x40, 255,
       armor([](const A& a) { return a.statFlags[2]; })},
      {"medicine name", 0x78827 + 9 * 46 + 4, 0x4D, 0x4D,
       medicine([](const M& m) { return static_cast<uint8_t>(m.name.at(4)); })},
      {"medicine price", 0x7A6FF + 46, 0xD1, 0xD1, medicine([](const M& m) { return m.price; })},
      {"medicine target", 0x7987A + 6 * 46, 0x40, 2, medicine([](const M& m) { return m.target; })},
      {"medicine power", 0x7987A + 6 * 46 + 1, 0xD2, 0xD2,
       medicine([](const M& m) { return m.power; })},
      {"medicine hit", 0x7987A + 6 * 46 + 2, 0x55, 0x55,
       medicine([](const M& m) { return m.hit; })},
      {"medicine effect", 0x7987A + 6 * 46 + 3, 0x56, 0x56,
       medicine([](const M& m) { return m.effect; })},
      {"medicine element", 0x7987A + 6 * 46 + 4, 0x57, 0x57,
       medicine([](const M& m) { return m.elementSet; })},
      {"medicine mp", 0x7987A + 6 * 46 + 5, 0x58, 0x58,
       medicine([](const M& m) { return m.mpCost; })},
      {"medicine visual spell", 0x7D78F + 46, 0xD3, 0xD3,
       medicine([](const M& m) { return m.visualSpell; })},
      {"tool name", 0x789C5 + 9 * 34 + 8, 0x4E, 0x4E,
       tool([](const T& t) { return static_cast<uint8_t>(t.name.at(8)); })},
      {"tool price", 0x7A72D + 34, 0xE1, 0xE1, tool([](const T& t) { return t.price; })},
      {"shop 33 slot 8", 0x9A4F7 + 8 * 33 + 8, 0xE2, 0xE2,
       throughRecord<ShopRecord>(readShop, writeShop, 33,
                                 [](const ShopRecord& s) { return s.items[8]; })},
      {"grid 123 flag 24", 0x7A790 + 3 * 123 + 2, 0x80, 255,
       throughRecord<ElementGrid>(readElementGrid, writeElementGrid, 123,
                                  [](const ElementGrid& g) { return g.flags[24]; })},
      {"chart 32 flag 16", 0x7A74E + 2 * 32 + 1, 0x80, 255,
       throughRecord<EquipChart>(readEquipChart, writeEquipChart, 32,
                                 [](const EquipChart& c) { return c.jobFlags[16]; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    GameData from;
    blankImage(from);
    // This is the one non-zero byte of the image, so a reader looking at a different place would
    // get a value from zeros.
    writeRomByte(from, c.at, c.byte);
    GameData to;
    blankImage(to);
    EXPECT_EQ(c.decodeEncode(from, to), c.expected);
    // The images are compared inside EXPECT_TRUE so that a failure prints the number of differing
    // bytes and not two whole ROM images.
    EXPECT_TRUE(to.romImage == from.romImage) << differences(from.romImage, to.romImage).size();
  }
}

// ----------------------------------------------------- spell names

TEST(SpellNames, SplitAtTheSixLetterCount) {
  // Up to the count, a name lies at 0x78B00 + 6 * spell. Past it, the place is 0x78B06 + 6 * count
  // + 8 * (spell - count - 1). With count 40, spell 41 lies at 0x78B06 + 240 = 0x78BF6 and spell
  // 42 eight bytes on. The rows take the last six-letter name, the first eight-letter one and both
  // ends of the table.
  struct Case {
    uint8_t count;
    uint32_t spell;
    size_t offset;
    uint32_t width;
  };
  const Case cases[] = {
      {40, 1, 0x78B06, 6},
      {40, 40, 0x78BF0, 6},
      {40, 41, 0x78BF6, 8},
      {40, 42, 0x78BFE, 8},
      {40, 191, 0x78BF6 + 8 * 150, 8},
      {0, 1, 0x78B06, 8},
      {0, 191, 0x78B06 + 8 * 190, 8},
      {191, 191, 0x78B00 + 6 * 191, 6},
      {250, 191, 0x78B00 + 6 * 191, 6},  // a count past the table is taken as 191
  };
  for (const Case& c : cases) {
    // The count is a byte, which the stream would print as a character, so it is turned into an
    // int first.
    SCOPED_TRACE(testing::Message() << int(c.count) << " / " << c.spell);
    EXPECT_EQ(spellNameOffset(c.count, c.spell), c.offset);
    EXPECT_EQ(spellNameWidth(c.count, c.spell), c.width);
  }

  // Decoded at count 40 and at 38: the same bytes give other names.
  GameData gd;
  blankImage(gd);
  // Neighbouring bytes all differ, so a name read even one byte off does not match. The 0x600
  // bytes reach past the end of the name table at both counts used here.
  for (size_t i = 0; i < 0x600; ++i) writeRomByte(gd, SPELL_NAME_BASE + i, i & 0xFF);
  // The ROM holds the count plus one: 41 means 40 six-letter names. readSpells must take the count
  // from here before it reads a name, since each later name's place depends on it.
  writeRomByte(gd, SPELL_COUNT_BYTE, 41);
  readSpells(gd);
  EXPECT_EQ(gd.sixLetterSpellCount, 40);
  EXPECT_EQ(gd.spellTable[40].name, bytesAt(gd, 0x78BF0, 6));
  EXPECT_EQ(gd.spellTable[41].name, bytesAt(gd, 0x78BF6, 8));
  // Two fewer six-letter names move the later ones: spell 39 now starts at 0x78B06 + 6 * 38 =
  // 0x78BEA and is eight wide, and spell 41 lies 16 bytes further, at 0x78BFA instead of 0x78BF6.
  writeRomByte(gd, SPELL_COUNT_BYTE, 39);
  readSpells(gd);
  EXPECT_EQ(gd.sixLetterSpellCount, 38);
  EXPECT_EQ(gd.spellTable[38].name, bytesAt(gd, 0x78BE4, 6));
  EXPECT_EQ(gd.spellTable[39].name, bytesAt(gd, 0x78BEA, 8));
  EXPECT_EQ(gd.spellTable[41].name, bytesAt(gd, 0x78BFA, 8));
}

TEST(SpellNames, CountBytesWrittenAtSave) {
  GameData gd;
  blankImage(gd);
  gd.sixLetterSpellCount = 40;
  writeSpellCounts(gd);
  // The same number, count + 1, has to stand in three places. Changing the count in one of them
  // alone would leave the image disagreeing with itself, so the writer sets them together.
  for (size_t at : {SPELL_COUNT_BYTE, SPELL_COUNT_COPY_1, SPELL_COUNT_COPY_2})
    EXPECT_EQ(readRomByte(gd, at), 41);
  // The image was blank, so these two values can come only from writeSpellCounts, which therefore
  // has more to keep in step with the count than the three count bytes.
  EXPECT_EQ(readRomByte(gd, 0x14DB0), 0xF6);
  EXPECT_EQ(readRomByte(gd, 0x14DB1), 0x89);
}

TEST(SpellNames, CountByteOutsideTheTableIsClamped) {
  // The count is the byte less 1, held within 0 to 191. Byte 0 would give -1 and is taken as 0,
  // byte 192 gives exactly 191, and 193 and 255 are held at 191.
  struct Case {
    unsigned byte;
    uint8_t count;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {41, 40}, {192, 191}, {193, 191}, {255, 191}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.byte);
    GameData gd;
    blankImage(gd, '\x5A');
    writeRomByte(gd, SPELL_COUNT_BYTE, c.byte);
    readSpells(gd);  // under the sanitizers, no name is looked for past spell 191
    EXPECT_EQ(gd.sixLetterSpellCount, c.count);
    // Spell 191 has a six-letter name only when the count takes in the whole table; at every lower
    // count it lies in the eight-letter part.
    EXPECT_EQ(gd.spellTable[191].name.size(), c.count == 191 ? 6u : 8u);
    writeSpellCounts(gd);
    writeSpells(gd);
    // The clamped count is what gets saved, so a byte outside the range does not survive: 0 comes
    // back as 1 and 255 as 192. Reading it after writeSpells also shows that no name was written
    // over it.
    EXPECT_EQ(readRomByte(gd, SPELL_COUNT_BYTE), c.count + 1);
  }
}

TEST(SpellNames, NamesAreCutOrCompletedWithZerosAtTheirWidth) {
  GameData gd;
  blankImage(gd, '\x77');
  // With a count of 1, spell 1 is the only six-letter name and spell 2, at 0x78B0C, is already
  // eight wide, so the test covers both widths with two neighbouring records.
  gd.sixLetterSpellCount = 1;
  SpellRecord s;
  s.name = "ABCDEFGHIJ";
  writeSpell(gd, s, 1);
  // One byte more than the width is read. It must still hold the fill 0x77, which shows that the
  // ten-letter name was cut to six and did not run into the next one.
  EXPECT_EQ(bytesAt(gd, 0x78B06, 7), "ABCDEF\x77");
  s.name = "AB";
  writeSpell(gd, s, 2);
  // Two letters and six zeros make up the eight bytes. The zeros have to be written, since the old
  // 0x77 bytes would otherwise remain as part of the name.
  EXPECT_EQ(bytesAt(gd, 0x78B0C, 9), raw({'A', 'B', 0, 0, 0, 0, 0, 0, 0x77}));
}

// ----------------------------------------------------------- writers

TEST(ItemWriters, WeaponMarksFollowTheBowAndArrowRanges) {
  // Bows run from bowStart up to the weapon before arrowStart and arrows from arrowStart up to and
  // including arrowEnd. Each boundary is tried on both sides: 69 and 70, 79 and 80, 90 and 91.
  struct Case {
    uint32_t weapon;
    unsigned marks;
  };
  const Case cases[] = {{69, 0}, {70, 0x80}, {79, 0x80}, {80, 0x40}, {90, 0x40}, {91, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    GameData gd;
    blankImage(gd);
    gd.featureValues.bowStart = 70;
    gd.featureValues.arrowStart = 80;
    gd.featureValues.arrowEnd = 90;
    const size_t at = WEAPON_DATA_BASE + 8 * c.weapon + 6;
    // For weapon 70 this is 0xE0 ^ 0x80 = 0x60. After the write the byte must be 0x83, the chart 3
    // plus the bow mark, so neither the old 0x40 nor bit 5 may be carried over.
    writeRomByte(gd, at, 0xE0 ^ c.marks);  // the ROM held the other marks and bit 5
    WeaponRecord w;
    readWeapon(gd, w, c.weapon);
    EXPECT_EQ(w.equipChart, 0);
    w.equipChart = 3;
    writeWeapon(gd, w, c.weapon);
    EXPECT_EQ(readRomByte(gd, at), 3 | c.marks);
  }
}

TEST(ItemWriters, ArmorClassBitsFollowTheHeadBoundary) {
  // Armor n has id 96 + n, so 13 is id 109, just below headStart, and 14 is id 110, the first at
  // it. Below the boundary the class bits are 2, from it on they are 0.
  struct Case {
    uint32_t armor;
    uint8_t classBits;
  };
  const Case cases[] = {{1, 2}, {13, 2}, {14, 0}, {79, 0}};  // headStart 110 = armor 14
  for (const Case& c : cases) {
    SCOPED_TRACE(c.armor);
    GameData gd;
    blankImage(gd);
    gd.featureValues.headStart = 110;
    ArmorRecord a;
    // The value 1 is neither of the two results, so the check on the record shows that writeArmor
    // sets classBits in the record it is given and does not merely write other bits to the image.
    a.classBits = 1;
    a.elementSet = 0x15;
    writeArmor(gd, a, c.armor);
    EXPECT_EQ(a.classBits, c.classBits);
    // The class bits are the top two of the byte, hence the factor 64: armor 13 gives 0x15 + 128 =
    // 0x95, armor 14 just 0x15.
    EXPECT_EQ(readRomByte(gd, ARMOR_DATA_BASE + 8 * c.armor + 4), 0x15 + 64 * c.classBits);
  }
}

// A field set to 0xFF (its flags off) reaches only its own bits.
TEST(ItemWriters, FieldsAreMaskedToTheirBits) {
  struct Case {
    const char* field;
    std::function<void(GameData&)> write;
    size_t at;
    unsigned expected;
  };
  // Spell, weapon and medicine use record 1, one stride past the base; armor uses record 20. These
  // numbers must stay the same as those in the helpers below, or the test reads a byte that was
  // never written.
  const size_t spell = SPELL_DATA_BASE + 6, weapon = WEAPON_DATA_BASE + 8;
  const size_t armor = ARMOR_DATA_BASE + 8 * 20, medicine = MEDICINE_DATA_BASE + 6;
  // Each helper turns a small setter into a complete write: a fresh record with default fields,
  // one change, then the writer. Fields the row does not name therefore add only their default
  // bits to the byte.
  auto spellWith = [](auto set) {
    return [set](GameData& gd) {
      SpellRecord s;
      set(s);
      writeSpell(gd, s, 1);
    };
  };
  auto weaponWith = [](auto set) {
    return [set](GameData& gd) {
      WeaponRecord w;
      set(w);
      writeWeapon(gd, w, 1);
    };
  };
  auto armorWith = [](auto set) {
    return [set](GameData& gd) {
      ArmorRecord a;
      set(a);
      writeArmor(gd, a, 20);  // id 116, at or past headStart: classBits 0
    };
  };
  auto medicineWith = [](auto set) {
    return [set](GameData& gd) {
      MedicineRecord m;
      set(m);
      writeMedicine(gd, m, 1);
    };
  };
  // A 0xFF target keeps three bits and moves them up by five, giving 0xE0; a 0xFF delay keeps the
  // lower five, 0x1F. Where a flag sets bit 7 when it is 0 (hitsBoss, damage, reflects), the row
  // also sets it to 255 so that the bit stays clear. Impact works the other way round and needs no
  // such setting.
  const Case cases[] = {
      {"spell target", spellWith([](SpellRecord& s) { s.target = 0xFF; }), spell + 0, 0xE0},
      {"spell delay", spellWith([](SpellRecord& s) { s.delay = 0xFF; }), spell + 0, 0x1F},
      {"spell hit", spellWith([](SpellRecord& s) { s.hit = 0xFF, s.hitsBoss = 255; }), spell + 2,
       0x7F},
      {"spell effect", spellWith([](SpellRecord& s) { s.effect = 0xFF, s.damage = 255; }),
       spell + 3, 0x7F},
      {"spell element", spellWith([](SpellRecord& s) { s.elementSet = 0xFF; }), spell + 4, 0x7F},
      {"spell mp", spellWith([](SpellRecord& s) { s.mpCost = 0xFF, s.reflects = 255; }), spell + 5,
       0x7F},
      {"medicine target", medicineWith([](MedicineRecord& m) { m.target = 0xFF; }), medicine + 0,
       0xE0},
      {"medicine effect", medicineWith([](MedicineRecord& m) { m.effect = 0xFF; }), medicine + 3,
       0x7F},
      {"medicine element",
       medicineWith([](MedicineRecord& m) { m.elementSet = 0xFF, m.damage = 255; }), medicine + 4,
       0x7F},
      {"weapon hit", weaponWith([](WeaponRecord& w) { w.hit = 0xFF; }), weapon + 2, 0x7F},
      {"weapon chart", weaponWith([](WeaponRecord& w) { w.equipChart = 0xFF; }), weapon + 6, 0x1F},
      {"weapon bonus", weaponWith([](WeaponRecord& w) { w.statBonus = 0xFF; }), weapon + 7, 0x07},
      {"weapon stat flags", weaponWith([](WeaponRecord& w) { w.statFlags.fill(7); }), weapon + 7,
       0xF8},
      {"armor evade", armorWith([](ArmorRecord& a) { a.magicEvade = 0xFF; }), armor + 0, 0x7F},
      {"armor element", armorWith([](ArmorRecord& a) { a.elementSet = 0xFF; }), armor + 4, 0x3F},
      {"armor chart", armorWith([](ArmorRecord& a) { a.equipChart = 0xFF; }), armor + 6, 0x1F},
      {"armor bonus", armorWith([](ArmorRecord& a) { a.statBonus = 0xFF; }), armor + 7, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    GameData gd;
    blankImage(gd);
    // This keeps armor 20, id 116, out of the part below the head boundary. Otherwise the class
    // bits would add 0x80 to the armor element byte, which is expected to be 0x3F.
    gd.featureValues.headStart = 110;
    c.write(gd);
    EXPECT_EQ(readRomByte(gd, c.at), c.expected);
  }
}

// Record 0 and records past a table's end are neither read nor written.
// A marked record goes through its reader and writer at such a number.
template <typename Record, typename Read, typename Write>
std::function<void(GameData&, uint32_t)> keepsRecord(Record marked, Read read, Write write) {
  // Every call starts from a new copy of the marked record, so one number's result cannot affect
  // the next. The record is checked here, straight after the read; whether the image stayed the
  // same is left to the caller, which holds the copy from before.
  return [=](GameData& gd, uint32_t n) {
    Record record = marked;
    read(gd, record, n);
    EXPECT_TRUE(record == marked);
    write(gd, record, n);
  };
}

TEST(ItemWriters, NumbersOutsideTheTablesTouchNothing) {
  struct Case {
    const char* kind;
    std::function<void(GameData&, uint32_t)> readWrite;
    uint32_t past;
  };
  // The records are filled with values other than their defaults, so a reader that resets the
  // record before it checks the number is caught too.
  ElementGrid grid;
  grid.flags.fill(255);
  EquipChart chart;
  chart.jobFlags.fill(255);
  ShopRecord shop;
  shop.items.fill(9);
  const Case cases[] = {
      {"grid", keepsRecord(grid, readElementGrid, writeElementGrid), ELEMENT_GRID_COUNT + 1},
      {"chart", keepsRecord(chart, readEquipChart, writeEquipChart), EQUIP_CHART_COUNT + 1},
      {"spell", keepsRecord(SpellRecord{.name = "x", .power = 9}, readSpell, writeSpell),
       SPELL_COUNT + 1},
      {"weapon", keepsRecord(WeaponRecord{.name = "x", .attack = 9}, readWeapon, writeWeapon),
       WEAPON_COUNT + 1},
      {"armor", keepsRecord(ArmorRecord{.name = "x", .defense = 9}, readArmor, writeArmor),
       ARMOR_COUNT + 1},
      {"medicine",
       keepsRecord(MedicineRecord{.name = "x", .power = 9}, readMedicine, writeMedicine),
       MEDICINE_COUNT + 1},
      {"tool", keepsRecord(ToolRecord{.name = "x", .price = 9}, readTool, writeTool),
       TOOL_COUNT + 1},
      {"shop", keepsRecord(shop, readShop, writeShop), SHOP_COUNT + 1},
  };
  for (const Case& c : cases) {
    // Three numbers per kind: 0, the first one past the table, and 255, which is past the end of
    // each table listed here, the longest being the 191 spells.
    for (uint32_t n : {0u, c.past, 255u}) {
      SCOPED_TRACE(testing::Message() << c.kind << " " << n);
      GameData gd;
      blankImage(gd, '\x33');
      std::string before = gd.romImage;
      c.readWrite(gd, n);
      EXPECT_TRUE(gd.romImage == before);
    }
  }

  // The whole-table steps leave grid 0 alone.
  GameData gd;
  blankImage(gd, '\x33');
  // Grid 0 is cleared in memory along with the others, so if the step wrote it, its three bytes
  // would turn to zero.
  for (ElementGrid& g : gd.elementGrids) g.flags.fill(0);
  writeElementGrids(gd);
  // The first three bytes are grid 0's place and keep the fill; the fourth is the first byte of
  // grid 1 and shows that the step did write.
  EXPECT_EQ(bytesAt(gd, ELEMENT_GRID_BASE, 4), raw({0x33, 0x33, 0x33, 0}));
}

// ------------------------------------------------ names and formatters

TEST(ItemNames, OneEntryPerItemId) {
  GameData gd;
  // Each printable character maps to its own code, so the fixed texts come out the same in game
  // text as in ASCII and the list can be compared with ordinary strings.
  for (int c = 32; c < 127; ++c) gd.charMap[c] = static_cast<uint8_t>(c);
  for (uint32_t n = 1; n <= WEAPON_COUNT; ++n) gd.weaponTable[n].name = "W" + std::to_string(n);
  for (uint32_t n = 1; n <= ARMOR_COUNT; ++n) gd.armorTable[n].name = "A" + std::to_string(n);
  for (uint32_t n = 1; n <= MEDICINE_COUNT; ++n) gd.medicineTable[n].name = "M" + std::to_string(n);
  for (uint32_t n = 1; n <= TOOL_COUNT; ++n) gd.toolTable[n].name = "T" + std::to_string(n);
  buildItemNames(gd);
  // The 256 entries are 1 + 95 weapons, 1 + 79 armors, 46 medicines and 34 tools. The test stops
  // here on a wrong count, before the loop below asks for entries by number.
  ASSERT_EQ(listCount(gd.itemNames), ITEM_ID_COUNT);
  struct Case {
    uint32_t id;
    const char* name;
  };
  const Case cases[] = {{0, "No weapon"}, {1, "W1"},    {95, "W95"}, {96, "No armor "},
                        {97, "A1"},       {175, "A79"}, {176, "M1"}, {221, "M46"},
                        {222, "T1"},      {255, "T34"}};
  // List positions start at 1 and ids at 0, so id 0 is entry 1 and id 255 is entry 256.
  for (const Case& c : cases) EXPECT_EQ(listGet(gd.itemNames, c.id + 1), c.name) << c.id;
}

TEST(ItemFormatters, StatPriceAndYesNoTexts) {
  const std::pair<uint8_t, const char*> stats[] = {{0, ""},    {1, "STR"}, {2, "AGI"}, {3, "VIT"},
                                                   {4, "WIS"}, {5, "WIL"}, {6, ""},    {255, ""}};
  // Numbers 0 and those past the five stats give an empty text, so a statBonus that names no stat
  // can still be shown.
  for (auto [i, name] : stats) EXPECT_EQ(statName(i), name) << int(i);
  // The low seven bits are the amount, in tens when bit 7 is clear and in thousands when it is
  // set. So 127 gives 1270, 129 gives 1 * 1000 and 255 gives 127 * 1000; 128 has the bit but an
  // amount of 0.
  const std::pair<uint8_t, const char*> prices[] = {{0, "0"},   {1, "10"},     {127, "1270"},
                                                    {128, "0"}, {129, "1000"}, {255, "127000"}};
  for (auto [code, text] : prices) EXPECT_EQ(priceText(code), text) << int(code);
  // Both texts are three characters wide, so NO drawn over YES leaves no letter behind. Any
  // non-zero byte counts as yes, not just the 255 that the readers give.
  EXPECT_EQ(yesNoText(0), "NO ");
  EXPECT_EQ(yesNoText(1), "YES");
  EXPECT_EQ(yesNoText(255), "YES");
}

// ----------------------------------------------------- load and save

void decodeImage(GameData& gd, const std::string& image) {
  // The image is set directly, without a file, so a test can decode any bytes it has built. Tables
  // already in gd are replaced by the decoding.
  gd.romImage = image;
  decodeTables(gd);
}

TEST(ItemRoundTrip, SampleDecodesToTheFilledTables) {
  GameData filled;
  // This fills the tables and the image together. Decoding that image into a second, empty
  // GameData and comparing the tables tests the readers against the data the image was made from.
  buildSampleData(filled);
  GameData gd;
  decodeImage(gd, filled.romImage);
  EXPECT_EQ(gd.featureValues, filled.featureValues);
  EXPECT_EQ(gd.weaponCommandRanges, filled.weaponCommandRanges);
  EXPECT_EQ(gd.sixLetterSpellCount, filled.sixLetterSpellCount);
  // A new GameData might hold 0 here as well, so equality alone would not show that the count was
  // read.
  EXPECT_NE(gd.sixLetterSpellCount, 0);
  EXPECT_TRUE(gd.elementGrids == filled.elementGrids);
  EXPECT_TRUE(gd.equipCharts == filled.equipCharts);
  EXPECT_TRUE(gd.spellTable == filled.spellTable);
  EXPECT_TRUE(gd.weaponTable == filled.weaponTable);
  EXPECT_TRUE(gd.armorTable == filled.armorTable);
  EXPECT_TRUE(gd.medicineTable == filled.medicineTable);
  EXPECT_TRUE(gd.toolTable == filled.toolTable);
  EXPECT_TRUE(gd.shopTable == filled.shopTable);
  // The three lists are compared separately because a learned spell and its level are kept in two
  // parallel lists, and a reader that swapped them could still give the right lengths.
  for (uint32_t s = 1; s <= SPELL_SET_COUNT; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(gd.spellSets[s].startingSpells.items, filled.spellSets[s].startingSpells.items);
    EXPECT_EQ(gd.spellSets[s].learnedSpells.items, filled.spellSets[s].learnedSpells.items);
    EXPECT_EQ(gd.spellSets[s].learnedLevels.items, filled.spellSets[s].learnedLevels.items);
  }
  // The sample is not trivial: names, flags, descriptions and lists vary.
  EXPECT_NE(gd.weaponTable[1].name, gd.weaponTable[2].name);
  EXPECT_EQ(gd.weaponTable[1].name, listGet(gd.itemNames, 2));
  EXPECT_EQ(gd.toolTable[34].name, listGet(gd.itemNames, 256));
  // Sets keep distinct values only. More than three descriptions and exactly two values of flag 7
  // show that the comparisons above ran over varied data and not over one repeated default.
  std::set<uint8_t> descriptions, grids;
  for (uint32_t n = 1; n <= MEDICINE_COUNT; ++n)
    descriptions.insert(gd.medicineTable[n].description);
  for (uint32_t n = 1; n <= ELEMENT_GRID_COUNT; ++n) grids.insert(gd.elementGrids[n].flags[7]);
  EXPECT_GT(descriptions.size(), 3u);
  EXPECT_EQ(grids.size(), 2u);
  // The sample needs a full starting list, an empty one and a learned list with entries, so that
  // the list comparisons above cover these three situations.
  EXPECT_EQ(listCount(gd.spellSets[1].startingSpells), SPELL_SET_CAPACITY);
  EXPECT_EQ(listCount(gd.spellSets[2].startingSpells), 0u);
  EXPECT_GT(listCount(gd.spellSets[4].learnedSpells), 0u);
}

TEST(ItemRoundTrip, ChangedAttackByteSurvivesSaveAndReload) {
  TempDir dir;
  std::string bytes = buildSampleRom(false);
  // The attack is the second byte of the eight in a weapon's record, so for weapon 7 it is 56 + 1
  // past the base.
  const size_t attack = WEAPON_DATA_BASE + 8 * 7 + 1;
  // XOR with a non-zero value changes the byte whatever the sample holds there, so the test does
  // not depend on the sample's own attack value.
  bytes[attack] = static_cast<char>(static_cast<uint8_t>(bytes[attack]) ^ 0x5A);
  writeFile(dir.file("rom.smc"), bytes);
  GameData gd;
  gd.startDirectory = dir.path;
  ASSERT_EQ(readRomFile(gd, dir.file("rom.smc")), RomFileStatus::Ok);
  decodeTables(gd);
  EXPECT_EQ(gd.weaponTable[7].attack, static_cast<uint8_t>(bytes[attack]));
  saveRom(gd, dir.file("rom.smc"));
  EXPECT_EQ(gd.saveFailed, 0);
  // Saving over the same file must give back the changed image byte for byte: the edit is kept and
  // no other table is altered by being decoded and encoded.
  EXPECT_TRUE(readFile(dir.file("rom.smc")) == bytes);
  // A second, empty GameData makes sure that the attack checked below comes from the saved file
  // and not from tables left in memory.
  GameData again;
  ASSERT_EQ(readRomFile(again, dir.file("rom.smc")), RomFileStatus::Ok);
  decodeTables(again);
  EXPECT_EQ(again.weaponTable[7].attack, static_cast<uint8_t>(bytes[attack]));
}

TEST(ItemRoundTrip, AnEditedRecordChangesExactlyItsBytes) {
  struct Case {
    const char* edit;
    std::function<void(GameData&)> change;
    std::vector<size_t> changed;
  };
  // XOR guarantees a change; the rows that set a fixed value, shop slot 200 and level 0x63, need
  // the sample to hold something else there. The spell name row relies on the sample's count of
  // 100: spell 101 is then the first eight-letter name and its index 7 is the last letter.
  const Case cases[] = {
      {"weapon attack",
       [](GameData& gd) { gd.weaponTable[7].attack ^= 0x5A; },
       {WEAPON_DATA_BASE + 8 * 7 + 1}},
      {"weapon race 3",
       [](GameData& gd) { gd.weaponTable[95].races[3] ^= 255; },
       {WEAPON_DATA_BASE + 8 * 95 + 5}},
      {"armor defense",
       [](GameData& gd) { gd.armorTable[79].defense ^= 1; },
       {ARMOR_DATA_BASE + 8 * 79 + 1}},
      {"spell power",
       [](GameData& gd) { gd.spellTable[191].power ^= 0x80; },
       {SPELL_DATA_BASE + 6 * 191 + 1}},
      {"spell name",
       [](GameData& gd) { gd.spellTable[101].name[7] ^= 1; },
       {spellNameOffset(100, 101) + 7}},
      {"medicine impact",
       [](GameData& gd) { gd.medicineTable[3].impact ^= 255; },
       {MEDICINE_DATA_BASE + 6 * 3 + 3}},
      {"tool price", [](GameData& gd) { gd.toolTable[1].price ^= 2; }, {TOOL_PRICE_BASE + 1}},
      {"shop slot",
       [](GameData& gd) { gd.shopTable[33].items[8] = 200; },
       {SHOP_BASE + 8 * 33 + 8}},
      {"grid flag 24",
       [](GameData& gd) { gd.elementGrids[123].flags[24] ^= 255; },
       {ELEMENT_GRID_BASE + 3 * 123 + 2}},
      {"chart flag 16",
       [](GameData& gd) { gd.equipCharts[32].jobFlags[16] ^= 255; },
       {EQUIP_CHART_BASE + 2 * 32 + 1}},
      {"summon end", [](GameData& gd) { gd.featureValues.summonEnd += 1; }, {0x1CF2C}},
      {"learned level",
       [](GameData& gd) { listSet(gd.spellSets[13].learnedLevels, 1, std::string(1, '\x63')); },
       {}},  // filled in below: the first byte of set 13's learned list
  };
  GameData sample;
  buildSampleData(sample);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    GameData gd;
    // Each case decodes its own copy of the sample, so the edits do not add up.
    decodeImage(gd, sample.romImage);
    c.change(gd);
    encodeTables(gd);
    EXPECT_EQ(gd.saveFailed, 0);
    std::vector<size_t> expected = c.changed;
    // Learned lists have no fixed places, so this offset has to be worked out. Each set before 13
    // takes two bytes per pair and one closing byte: a set with 3 pairs moves the position on by
    // 7, an empty one by 1. The level is the first byte of a pair, and set 13 must have at least
    // one pair.
    if (expected.empty()) {
      size_t p = LEARNED_SPELLS_START;
      for (uint32_t s = 1; s < 13; ++s) p += 2 * listCount(gd.spellSets[s].learnedSpells) + 1;
      expected = {p};
    }
    // The whole image is compared, so this also shows that encoding leaves every unedited table
    // exactly as it was in the ROM.
    EXPECT_EQ(differences(sample.romImage, gd.romImage), expected);
    // Decoding and encoding the edited image once more must change nothing, which shows that the
    // edit was stored in a form the readers understand in the same way.
    GameData again;
    decodeImage(again, gd.romImage);
    encodeTables(again);
    EXPECT_TRUE(again.romImage == gd.romImage);
  }
}

// Degenerate images load in bounded time and memory; their spell lists
// stop at the regions' ends.
TEST(ItemRobustness, DegenerateImagesLoadAndSave) {
  // This has to come before the first save: the saves of these images fail, and a wait for a key
  // must get its answer.
  answerEveryKeyWithEnter();
  GameData sample;
  buildSampleData(sample);
  std::string zeroTail = sample.romImage;
  // Everything from the learned lists to the end of the image becomes zero, while the tables
  // before them keep the sample's values, which is why the spell count is still read as 100.
  std::fill(zeroTail.begin() + LEARNED_SPELLS_START, zeroTail.end(), '\0');
  struct Case {
    const char* name;
    std::string image;
    uint8_t sixLetterCount;
    uint32_t firstLearned;  // pairs of set 1
    uint32_t firstStarting;
    bool overflow;
  };
  // Zeros do not end a list, so set 1 takes the whole region, 224 learned pairs, and the sets
  // after it get none. Written back, those 448 bytes and a closing byte for each set no longer
  // fit, hence the overflow. With 0xFF the first byte already ends each list, so they are empty
  // and fit.
  const Case cases[] = {
      {"zeros", std::string(ROM_IMAGE_SIZE, '\0'), 0, 224, 24, true},
      {"0xFF", std::string(ROM_IMAGE_SIZE, '\xFF'), 191, 0, 0, false},
      {"zeros from the learned spells on", zeroTail, 100, 224, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    decodeImage(gd, c.image);
    EXPECT_EQ(gd.sixLetterSpellCount, c.sixLetterCount);
    EXPECT_EQ(listCount(gd.spellSets[1].learnedSpells), c.firstLearned);
    EXPECT_EQ(listCount(gd.spellSets[1].startingSpells), c.firstStarting);
    for (uint32_t s = 2; s <= SPELL_SET_COUNT; ++s)
      EXPECT_EQ(listCount(gd.spellSets[s].learnedSpells), 0u) << s;
    EXPECT_EQ(listCount(gd.itemNames), ITEM_ID_COUNT);
    // Only the spell lists' own check counts here: other tables of such
    // images fail their saves on their own.
    writeSpellLists(gd);
    EXPECT_EQ(gd.saveFailed, c.overflow ? 255 : 0);
    encodeTables(gd);  // the whole save still runs to its end
  }
}

}  // namespace
