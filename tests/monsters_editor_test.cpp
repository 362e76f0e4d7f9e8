// The monsters editor through the whole program, on the sample ROM: keys
// from the monster list, the screen while the editor waits, and the bytes
// the saved file changed (nothing else may change).
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

// Handed to keysToEditor by the road runner and by the tests that call runDrive themselves.
constexpr int MONSTERS_ITEM = 21;

// Monster 1 of the sample: its stat block, fields and shared entries.
constexpr size_t M1_BLOCK = 0x68300;
// HP is a word stored low byte first, filling offsets 1 and 2 of the block, with the attack byte
// right behind it.
constexpr size_t M1_HP = M1_BLOCK + 1;
// Holds the group number counted from 0, while the screen counts from 1: byte 5 is shown as group
// 6. Magic defense and speed are stored the same way.
constexpr size_t M1_ATTACK = M1_BLOCK + 3;
constexpr size_t M1_MAGIC_DEFENSE = M1_BLOCK + 5;
constexpr size_t M1_SPEED = M1_BLOCK + 6;
// One byte for two fields: the drop rate in the top two bits and the drop index in the lower six.
// Rate 3 with index 13 is 3 * 64 + 13 = 205, or 0xCD.
constexpr size_t M1_DROPS = M1_BLOCK + 7;
constexpr size_t M1_NAME = 0x71A00;
constexpr size_t M1_GOLD = 0x72200;
constexpr size_t M1_EXP = 0x723C0;
constexpr size_t M1_SIZE = 0x7CC00;
constexpr size_t M1_PALETTE = 0x7CC01;
constexpr size_t M1_POINTER = 0x7CC02;
// Three bytes a group, so the sixth starts 15 bytes in, at 0x7258F.
constexpr size_t STAT_GROUP_6 = 0x72580 + 3 * 5;   // multiplier, percent, base
constexpr size_t SPEED_GROUP_5 = 0x72820 + 2 * 4;  // lower, upper
// Four item bytes an entry, the common item first. The fourteenth entry is the one the screen
// calls index 13, as the index is shown from 0.
constexpr size_t DROP_ENTRY_14 = 0x72100 + 4 * 13;
// Five bytes an entry. Sizes from 128 up refer to this table, so size 130 is entry 130 - 127 = 3,
// at 0x7D00A.
constexpr size_t SPECIAL_SIZE_3 = 0x7D000 + 5 * 2;
// One word for each monster, low byte first, counted from 0x68200: monster 1's word 0x0100 leads
// to 0x68300, which is M1_BLOCK.
constexpr size_t STAT_BLOCK_POINTERS = 0x728A0;

// From the monster list to each page of the monster under the pointer.
const std::string INFO = "Enter Home Enter ";
// Home comes before the Downs are counted, so the keys reach the same page wherever the page menu
// opens, also when a road opens it a second time.
const std::string GRAPHICS = "Enter Home Down Enter ";
const std::string STATS = "Enter Home Down*3 Enter ";
const std::string DROPS = "Enter Home Down*4 Enter ";
// The closing Home puts the pointer on Adds, the first part, so cases can count rows from there
// even after another monster's extras were left on a different row.
const std::string EXTRAS = "Enter Home Down*5 Enter Home ";

// Built on first use and shared by the tests; one that needs different bytes changes its own copy.
const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

// Shared and const, so no test can alter what another reads. The object is never deleted and stays
// valid to the end of the process.
const GameData& loadedSample() {
  static const GameData* gd = [] {
    auto* data = new GameData;
    loadSample(*data);
    return data;
  }();
  return *gd;
}

unsigned romWord(const std::string& rom, size_t offset) {
  // Without the casts a byte from 0x80 up could be negative, and its sign bits would spoil the
  // word.
  return static_cast<uint8_t>(rom[offset]) | static_cast<uint8_t>(rom[offset + 1]) << 8;
}

// Takes the id as the file stores it, from 0, while the name list counts from 1: id 63 reads entry
// 64.
std::string itemName(unsigned id) {
  const GameData& gd = loadedSample();
  return fromGameText(gd, listGet(gd.itemNames, id + 1));
}

// The expected changes are written out as offsets and values, so a fault in the save code can't
// also slip into what it is compared with.
struct RoadCase {
  const char* name;
  std::string keys;  // from the monster list
  std::string back;  // from there back to the monster list
  std::vector<ScreenText> screen;
  std::map<size_t, uint8_t> changes;
};

void runRoads(const std::vector<RoadCase>& cases, const std::string& rom = sample(),
              const std::map<std::string, std::string>& configFiles = {}) {
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadResult road =
        runRoad(rom, keysToEditor(MONSTERS_ITEM) + c.keys, c.back + " Esc", configFiles);
    EXPECT_EQ(road.shownExit, 2);
    expectCells(road.screen, road.colours, c.screen);
    EXPECT_EQ(road.savedExit, 2);  // back on the main menu
    EXPECT_EQ(road.changes, c.changes);
  }
}

// Works from the unaltered sample. Roads that start from a changed ROM therefore give their map of
// offsets and values directly.
std::map<size_t, uint8_t> bytes(const std::vector<ByteChange>& changes) {
  return expectedChanges(sample(), changes);
}

// Guards the premises of the later cases: their offsets, shared groups and shown numbers hold only
// while the sample has these values.
TEST(MonstersEditor, SampleMonsterOneIsWhatTheCasesExpect) {
  const GameData& gd = loadedSample();
  const MonsterRecord& m = gd.monsterTable[1];
  EXPECT_EQ(fromGameText(gd, m.name), "Hdo     ");
  EXPECT_EQ(m.level, 37);
  EXPECT_EQ(m.hp, 2754u);
  // Stored from 0 and shown from 1, so the screens below speak of attack group 6, speed index 4
  // and reaction AI 8. The drop index is shown as stored, 13.
  EXPECT_EQ(m.attackGroup, 5);
  EXPECT_EQ(m.speedGroup, 3);
  EXPECT_EQ(m.dropIndex, 13);
  EXPECT_EQ(m.size, 1);
  EXPECT_EQ(m.palette, 1);
  EXPECT_EQ(m.hasReaction, 255);
  EXPECT_EQ(m.reactionAi, 7);
  EXPECT_EQ(gd.monsterTable[204].magicDefenseGroup, 5);  // shares group 6
  EXPECT_EQ(gd.monsterTable[65].dropIndex, 13);          // shares drop entry 14
  // Ties the pointer table to M1_BLOCK: 0x68200 + 0x0100 = 0x68300.
  EXPECT_EQ(romWord(sample(), STAT_BLOCK_POINTERS), 0x0100u);
}

// ------------------------------------------------------------ information

TEST(MonstersEditor, InformationRowsReachTheRecordWhenThePageIsLeft) {
  // Level and boss share one byte: 37 is 0x25, and the boss bit 0x80 makes it 0xA5, which also
  // explains the limit of 127. Words go low byte first, so 1234, 0x04D2, is written as D2 04. A
  // name fills eight bytes, with 0xFF behind a shorter text.
  runRoads({
      {"level, Enter",
       INFO + "Down*2 Enter Home \"99\" Enter",
       "Esc",
       {{3, 11, "Level: 99 "}},
       bytes({{M1_BLOCK, 0x63}})},
      {"level, Esc in its field",
       INFO + "Down*2 Enter Home \"99\" Esc",
       "Esc",
       {{3, 11, "Level: 37 "}},
       {}},
      {"level stops at 127",
       INFO + "Down*2 Enter End Enter",
       "Esc",
       {{3, 11, "Level: 127"}},
       bytes({{M1_BLOCK, 0x7F}})},
      {"boss", INFO + "Down Enter", "Esc", {{2, 11, "Boss:  YES"}}, bytes({{M1_BLOCK, 0xA5}})},
      {"boss twice", INFO + "Down Enter Enter", "Esc", {{2, 11, "Boss:  NO "}}, {}},
      {"hp",
       INFO + "Down*3 Enter End Enter",
       "Esc",
       {{4, 11, "HP:    65535"}},
       bytes({{M1_HP, 0xFF}, {M1_HP + 1, 0xFF}})},
      {"exp",
       INFO + "Down*4 Enter Home \"1234\" Enter",
       "Esc",
       {{5, 11, "Exp:   1234 "}},
       bytes({{M1_EXP, 0xD2}, {M1_EXP + 1, 0x04}})},
      {"gold",
       INFO + "Down*5 Enter Home \"7\" Enter",
       "Esc",
       {{6, 11, "Gold:  7    "}},
       bytes({{M1_GOLD, 7}, {M1_GOLD + 1, 0}})},
      // The list shows the new name only once the page is left.
      {"rename, page still open",
       INFO + "Enter Backspace*8 \"Ab\" Enter",
       "Esc",
       {{1, 11, "Name:  Ab      "}, {1, 1, "Hdo     "}},
       bytes(nameBytes(M1_NAME, "\x42\x5D\xFF\xFF\xFF\xFF\xFF\xFF"))},
      {"rename padded with game spaces",
       INFO + "Enter Backspace*8 \"Ab\" Enter Esc",
       "",
       {{1, 1, "Ab      "}, {1, 11, "Name:  Ab      "}},
       bytes(nameBytes(M1_NAME, "\x42\x5D\xFF\xFF\xFF\xFF\xFF\xFF"))},
      {"rename, Esc in its field",
       INFO + "Enter Backspace \"Q\" Esc Esc",
       "",
       {{1, 1, "Hdo     "}, {1, 11, "Name:  Hdo     "}},
       {}},
  });
}

// ---------------------------------------------------------------- graphics

TEST(MonstersEditor, GraphicsPointerSizeAndPalette) {
  // Home goes to size 0 and PgDn moves by ten, so twelve pages and seven steps give 127, the last
  // size without a form, and thirteen pages give 130. In the special size's first byte the low
  // half is the X position and the high half the mystery amount: 15 * 16 + 9 = 0xF9. A road that
  // ends with the form open needs a second Esc.
  runRoads({
      {"pointer typed",
       GRAPHICS + "Enter Down Enter Home \"40000\" Enter",
       "Esc",
       {{9, 11, "Pointer: 40000"}},
       bytes({{M1_POINTER, 0x40}, {M1_POINTER + 1, 0x9C}})},
      {"pointer, Esc in its field",
       GRAPHICS + "Enter Down Enter Home \"4\" Esc",
       "Esc",
       {{9, 11, "Pointer: 2055 "}},
       {}},
      // No template file: the template list has nothing to offer.
      {"template without templates",
       GRAPHICS + "Enter Enter",
       "Esc",
       {{9, 11, "Pointer: 2055 "}, {10, 11, "Size:    1 "}},
       {}},
      {"size 127 opens no form",
       GRAPHICS + "Down Enter Home PgDn*12 Down*7 Enter",
       "Esc",
       {{10, 11, "Size:    127"}, {9, 20, "2055 "}},
       bytes({{M1_SIZE, 127}})},
      {"size 130 opens special size 3",
       GRAPHICS + "Down Enter Home PgDn*13 Enter Enter Home \"9\" Enter",
       "Esc Esc",
       {{9, 20, "X Position:    9 "},
        {10, 20, "Mystery Amt:   15"},
        {12, 20, "Mystery Bit 1: YES"}},
       bytes({{M1_SIZE, 130}, {SPECIAL_SIZE_3, 0xF9}})},
      {"special size form restores the screen under it",
       GRAPHICS + "Down Enter Home PgDn*13 Enter Esc",
       "Esc",
       {{9, 11, "Pointer: 2055 "},
        {10, 11, "Size:    130"},
        {14, 11, "Attack:        6:  78  x6     42%"},
        {16, 11, "Mg Defense:   13: 169  x4     91%"},
        {17, 11, "Speed Index:   4:   4 to   18"}},
       bytes({{M1_SIZE, 130}})},
      {"special size bit flipped",
       GRAPHICS + "Down Enter Home PgDn*13 Enter Down*4 Enter",
       "Esc Esc",
       {{13, 20, "Mystery Bit 2: NO "}},
       bytes({{M1_SIZE, 130}, {SPECIAL_SIZE_3 + 1, 0x80, true}})},
      {"palette typed",
       GRAPHICS + "Down*2 Enter Home \"200\" Enter",
       "Esc",
       {{11, 11, "Palette: 200"}},
       bytes({{M1_PALETTE, 200}})},
      {"palette stops at 233",
       GRAPHICS + "Down*2 Enter End Enter",
       "Esc",
       {{11, 11, "Palette: 233"}},
       bytes({{M1_PALETTE, 233}})},
      {"palette, Esc in its field",
       GRAPHICS + "Down*2 Enter Home \"5\" Esc",
       "Esc",
       {{11, 11, "Palette: 1  "}},
       {}},
  });
}

TEST(MonstersEditor, TemplatesSetPointerAndSize) {
  const std::map<std::string, std::string> templates = {
      {"monstergfxpointers.dat", "12345 200 Big one\n99999 3   Masked\n"}};
  // A template line gives pointer, size and name. 12345 is 0x3039, written as 39 30. 99999 is
  // 0x1869F; its low 16 bits are 0x869F, or 34463, written as 9F 86.
  runRoads(
      {
          {"first template",
           GRAPHICS + "Enter Enter Enter",
           "Esc",
           {{9, 11, "Pointer: 12345"}, {10, 11, "Size:    200"}},
           bytes({{M1_SIZE, 200}, {M1_POINTER, 0x39}, {M1_POINTER + 1, 0x30}})},
          // 99999 is kept to 16 bits, as the save stores it.
          {"pointer past 16 bits",
           GRAPHICS + "Enter Enter Down Enter",
           "Esc",
           {{9, 11, "Pointer: 34463"}, {10, 11, "Size:    3  "}},
           bytes({{M1_SIZE, 3}, {M1_POINTER, 0x9F}, {M1_POINTER + 1, 0x86}})},
          {"template list left with Esc",
           GRAPHICS + "Enter Enter Esc",
           "Esc",
           {{9, 11, "Pointer: 2055 "}},
           {}},
      },
      sample(), templates);
}

// The colour of a pixel of a PNG screenshot, as 0xFFRRGGBB.
Colour pngPixel(const std::string& path, int x, int y) {
  // libpng's simplified reader requires the struct to be zeroed and its version set before the
  // first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Zero can't be mistaken for a pixel, since a colour read from the picture has 0xFF in its top
  // byte; an unreadable screenshot thus fails the comparison even where black is expected.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return 0;
  // Asks for three bytes a pixel whatever the file itself holds, which the index below relies on.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without padding, so a row is exactly 3 * width bytes.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return 0;
  const size_t i = 3 * (static_cast<size_t>(y) * image.width + static_cast<size_t>(x));
  // The braces widen each byte to 32 bits before it is shifted.
  return 0xFF000000u | uint32_t{rgb[i]} << 16 | uint32_t{rgb[i + 1]} << 8 | rgb[i + 2];
}

TEST(MonstersEditor, PalettePreviewsShowTheTypedPaletteAndAreBlankedAfterwards) {
  const GameData& gd = loadedSample();
  struct Case {
    const char* name;
    std::string keys;
    int x, y;  // the preview's top-left pixel
    // The palette shown; BLANKED: no preview; BLACK: a preview of black
    // squares.
    int palette;
    std::string rom = "";  // the sample unless given
  };
  // Both are negative, so they can't clash with a palette number, which starts at 0.
  constexpr int BLANKED = -1, BLACK = -2;
  // Monster 1's palette byte past the 234 palettes.
  std::string pastThePalettes = sample();
  // The last palette is 233, so 250 names none and the preview has no colours to show.
  pastThePalettes[M1_PALETTE] = static_cast<char>(250);
  const std::string page = keysToEditor(MONSTERS_ITEM) + GRAPHICS;
  // Size 130 opens the special size form, and five steps down in it is its palette row, so the
  // same preview is tested at a second place on the screen.
  const std::string form = page + "Down Enter Home PgDn*13 Enter Down*5 Enter ";
  const Case cases[] = {
      {"the page's palette as typed", page + "Down*2 Enter Home \"5\"", 208, 80, 5},
      {"the page's palette at its start", page + "Down*2 Enter", 208, 80, 1},
      {"the page's preview after Enter", page + "Down*2 Enter Home \"5\" Enter", 208, 80, BLANKED},
      {"the special size's palette", form + "Home \"17\"", 232, 40, 17},
      {"the special size's preview after Esc", form + "Home \"17\" Esc", 232, 40, BLANKED},
      {"a palette byte past the palettes", page + "Down*2 Enter", 208, 80, BLACK, pastThePalettes},
      {"the same, one key later", page + "Down*2 Enter Down", 208, 80, BLACK, pastThePalettes},
      {"the same, brought within the palettes", page + "Down*2 Enter Home", 208, 80, 0,
       pastThePalettes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoDir demo(c.rom.empty() ? sample() : c.rom);
    const std::string shot = demo.dir.file("shot.png");
    // The screenshot shows the state after the last key. Most cases stop inside the palette field,
    // because leaving it takes the preview away.
    const DriveResult result = runDrive(demo.dir.path, c.keys, {"--screenshot", shot});
    EXPECT_EQ(result.exitCode, 2);
    // The preview's frame stands on text cells.
    const std::string frame = c.palette == BLANKED ? std::string(10, ' ') : "+--------+";
    // Pixels become text cells by dividing by 8: the page's preview at 208, 80 has its corner in
    // row 10, column 26.
    expectCells(splitLines(result.screen), {}, {{c.y / 8, c.x / 8, frame}});
    for (int j = 0; j < 8; ++j) {
      // A negative palette expects black in both senses, blanked or black squares; the frame
      // checked above tells them apart. The palette list counts from 1, so palette 5 is entry 6.
      const Colour expected = c.palette < 0 ? BLACK_COLOUR : gd.monsterPalettes[c.palette + 1][j];
      // Skips the frame's cell and takes a point inside the square: on the page, colour 2 is read
      // at x = 208 + 8 + 16 + 3 = 235 and y = 80 + 11 = 91.
      EXPECT_EQ(pngPixel(shot, c.x + 8 + 8 * j + 3, c.y + 11), expected) << "colour " << j;
    }
  }
}

TEST(MonstersEditor, PaletteBytePastThePalettesStaysUnlessAPaletteIsAccepted) {
  std::string rom = sample();
  rom[M1_PALETTE] = static_cast<char>(250);
  // The field brings 250 down to 233 for editing, but only Enter writes that back; after Esc the
  // page shows 250 again and the file keeps its byte.
  runRoads(
      {
          {"Esc in its field",
           GRAPHICS + "Down*2 Enter Esc",
           "Esc",
           {{11, 11, "Palette: 250"}},
           {}},
          {"Enter in its field",
           GRAPHICS + "Down*2 Enter Enter",
           "Esc",
           {{11, 11, "Palette: 233"}},
           {{M1_PALETTE, 233}}},
      },
      rom);
}

// A page drawn narrower than before leaves nothing of its old frame.
TEST(MonstersEditor, NarrowerPanesBlankWhatTheyLeave) {
  const std::map<std::string, std::string> sizes = {
      {"monstersizes.dat", "001 A size of a long name\n"}};
  // The long name of 21 letters puts the frame's right side at column 41. For size 2, which the
  // file doesn't name, it moves to column 25, so the 20 blanks checked from column 26 cover the
  // place of the old frame.
  runRoads(
      {
          {"the long size name", "", "", {{10, 11, "Size:    A size of a long name|"}}, {}},
          {"a short one after it",
           "Down",
           "",
           {{10, 11, "Size:    2    |"},
            {8, 25, "+" + std::string(20, ' ')},
            {10, 25, "|" + std::string(20, ' ')},
            {12, 25, "+" + std::string(20, ' ')}},
           {}},
      },
      sample(), sizes);
}

// ------------------------------------------------------------ stats, drops

TEST(MonstersEditor, StatAndSpeedGroups) {
  // Choosing a group stores it at once, so the Esc that follows closes the form without undoing
  // it. The form's fields run base, multiplier, percent, while the file has multiplier, percent,
  // base; Right twice therefore changes the group's second byte. End goes to monster 224, and
  // twenty steps up is 204, which shares the edited group.
  runRoads({
      {"attack group chosen, then Esc in its form",
       STATS + "Enter Down Enter Esc",
       "Esc",
       {{14, 11, "Attack:        7:  91  x7     49%"}},
       bytes({{M1_ATTACK, 6}})},
      {"attack group list left with Esc",
       STATS + "Enter Down Esc",
       "Esc",
       {{14, 11, "Attack:        6:  78  x6     42%"}},
       {}},
      // Group 6 is monster 204's magic defense group as well.
      {"base of a shared group, seen from another monster",
       STATS + "Enter Enter Enter Home \"200\" Enter Esc Esc End Up*20",
       "",
       {{1, 11, "Name:  " + fromGameText(loadedSample(), loadedSample().monsterTable[204].name)},
        {16, 11, "Mg Defense:    6: 200  x6     42%"}},
       bytes({{STAT_GROUP_6 + 2, 200}})},
      {"percent stops at 99",
       STATS + "Enter Enter Right*2 Enter End Enter Esc",
       "Esc",
       {{14, 11, "Attack:        6:  78  x6     99%"}},
       bytes({{STAT_GROUP_6 + 1, 99}})},
      {"magic defense multiplier",
       STATS + "Down*2 Enter Down Enter Right Enter Home \"3\" Enter Esc",
       "Esc",
       {{16, 11, "Mg Defense:   14: 182  x3     98%"}},
       bytes({{M1_MAGIC_DEFENSE, 13}, {0x72580 + 3 * 13, 3}})},
      {"speed group and its upper bound",
       STATS + "Down*3 Enter Down Enter Right Enter Home \"50\" Enter Esc",
       "Esc",
       {{17, 11, "Speed Index:   5:   5 to   50"}},
       bytes({{M1_SPEED, 4}, {SPEED_GROUP_5 + 1, 50}})},
      {"speed group lower bound, Esc in its field",
       STATS + "Down*3 Enter Enter Enter Home \"9\" Esc Esc",
       "Esc",
       {{17, 11, "Speed Index:   4:   4 to   18"}},
       {}},
  });
}

TEST(MonstersEditor, DropRateIndexAndItems) {
  // Rate and index share a byte, so changing one must keep the other: index 20 with the old rate 1
  // is 64 + 20 = 0x54, and index 63 is 0x7F. Down*64 goes from monster 1 to monster 65, which
  // shows the shared entry's new item.
  runRoads({
      {"drop rate",
       DROPS + "Enter End Enter",
       "Esc",
       {{20, 11, "Drop Rate: 3  "}},
       bytes({{M1_DROPS, 0xCD}})},
      {"drop index shows its entry",
       DROPS + "Down Enter Home \"20\" Enter",
       "Esc",
       {{21, 11, "Index:     20 "},
        {22, 11, "Common:    " + itemName(63)},
        {23, 11, "Uncommon:  " + itemName(201)},
        {24, 11, "Rare:      " + itemName(67)},
        {25, 11, "Mythic:    " + itemName(234)}},
       bytes({{M1_DROPS, 0x54}})},
      {"drop index stops at 63",
       DROPS + "Down Enter End Enter",
       "Esc",
       {{21, 11, "Index:     63 "}},
       bytes({{M1_DROPS, 0x7F}})},
      // Drop entry 14 is monster 65's as well.
      {"item of a shared entry, seen from another monster",
       DROPS + "Down*2 Enter Down Enter Esc Down*64",
       "",
       {{22, 11, "Common:    " + itemName(43)}, {21, 11, "Index:     13 "}},
       bytes({{DROP_ENTRY_14, 43}})},
      {"mythic item, Esc in its list",
       DROPS + "Down*5 Enter Up Esc",
       "Esc",
       {{25, 11, "Mythic:    " + itemName(241)}},
       {}},
  });
}

// A stat group byte past the groups and a speed group byte past the speed
// groups show their numbers with no values, and stay as they are.
TEST(MonstersEditor, GroupBytesPastTheirTablesStayUnlessAGroupIsChosen) {
  std::string rom = sample();
  // 0xF0 is 240, shown as group 241, while there are 224 groups; 0x50 is 80, shown as speed index
  // 81.
  rom[M1_ATTACK] = static_cast<char>(0xF0);
  rom[M1_SPEED] = static_cast<char>(0x50);
  // Opening the list and pressing Esc must keep the odd byte. Enter takes the entry the list
  // starts on, the last group, 224, stored as 223.
  runRoads(
      {
          {"shown with blank values",
           STATS,
           "Esc",
           {{14, 11, "Attack:      241:" + std::string(16, ' ') + "|"},
            {17, 11, "Speed Index:  81:" + std::string(16, ' ') + "|"}},
           {}},
          {"group list left with Esc",
           STATS + "Enter Esc Down*3 Enter Esc",
           "Esc",
           {{14, 11, "Attack:      241: "}},
           {}},
          {"the last group offered",
           STATS + "Enter Enter Esc",
           "Esc",
           {{14, 11, "Attack:      224: "}},
           {{M1_ATTACK, 223}}},
      },
      rom);
}

// ---------------------------------------------------------------- extras

// The test's own reading of the stat blocks: 10 bytes and the present
// parts, which the presence byte names.
constexpr uint8_t ADDS = 0x80, RESISTANCES = 0x40, WEAKNESSES = 0x20, SPELL_POWER = 0x10,
                  RACES = 0x08, REACTION = 0x04;
// The order matters: the parts lie in the block in this sequence, partOffset adds them up in it,
// and the extras page lists them in the same rows.
constexpr uint8_t PART_BITS[] = {ADDS, RESISTANCES, WEAKNESSES, SPELL_POWER, RACES, REACTION};

// Adds and resistances hold 24 flags in three bytes; the other parts take one byte each, so a
// block with every part is 10 + 3 + 3 + 4 = 20 bytes long.
size_t partSize(uint8_t bit) {
  return bit == ADDS || bit == RESISTANCES ? 3 : 1;
}

// Adds the sizes of the present parts that come before `bit`, whether or not that part itself is
// there. For monster 63, which has all six, weaknesses start at 10 + 3 + 3 = 16. A `bit` of 0
// matches no part, so the result is the length of the whole block.
size_t partOffset(uint8_t presence, uint8_t bit) {
  size_t offset = 10;
  for (uint8_t b : PART_BITS) {
    if (b == bit) break;
    if (presence & b) offset += partSize(b);
  }
  return offset;
}

// Monsters count from 1 and pointer words from 0, hence a - 1.
size_t blockStart(const std::string& rom, int a) {
  return 0x68200 + romWord(rom, STAT_BLOCK_POINTERS + 2 * (a - 1));
}

// Cuts out each monster's block by its pointer and the length its presence byte implies. Entry 0
// stays empty so that the index is the monster number.
std::vector<std::string> statBlocks(const std::string& rom) {
  std::vector<std::string> blocks(MONSTER_COUNT + 1);
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    const size_t start = blockStart(rom, a);
    const uint8_t presence = static_cast<uint8_t>(rom[start + 9]);
    blocks[a] = rom.substr(start, partOffset(presence, 0));
  }
  return blocks;
}

// A part of monster a's block turned off, or on with its bytes.
struct PartEdit {
  int monster;
  uint8_t bit;
  std::string added = "";  // empty: the part is removed
};

// The file after the edits: the blocks packed again from monster 1's
// block, and the pointer words of monsters 2 to 224 behind them.
std::map<size_t, uint8_t> packedChanges(const std::vector<PartEdit>& edits,
                                        const std::vector<ByteChange>& more = {}) {
  const std::string& rom = sample();
  std::vector<std::string> blocks = statBlocks(rom);
  // Edits apply in order, and the presence byte is read anew for each. Removing monster 1's
  // reaction and then adding weaknesses thus takes the presence from 0x04 to 0 to 0x20, with the
  // new byte at offset 10.
  for (const PartEdit& e : edits) {
    std::string& block = blocks[e.monster];
    const uint8_t presence = static_cast<uint8_t>(block[9]);
    const size_t offset = partOffset(presence, e.bit);
    // An empty `added` means removal, so a part can't be added without giving its bytes.
    if (e.added.empty()) {
      block.erase(offset, partSize(e.bit));
      block[9] = static_cast<char>(presence & ~e.bit);
    } else {
      block.insert(offset, e.added);
      block[9] = static_cast<char>(presence | e.bit);
    }
  }
  std::string image = rom;
  size_t pos = blockStart(rom, 1);
  for (int a = 1; a <= MONSTER_COUNT; ++a) {
    // Replaces as many bytes as the block has, so the image keeps its length. The blocks are
    // copies, so writing over a later monster's old place loses nothing.
    image.replace(pos, blocks[a].size(), blocks[a]);
    pos += blocks[a].size();
    // After monster a's block, `pos` is where the next one starts, and word number a, counted from
    // 0, belongs to that next monster. The last monster has no successor, and monster 1's own word
    // stays as it was.
    if (a < MONSTER_COUNT) {
      image[STAT_BLOCK_POINTERS + 2 * a] = static_cast<char>((pos - 0x68200) & 0xFF);
      image[STAT_BLOCK_POINTERS + 2 * a + 1] = static_cast<char>((pos - 0x68200) >> 8);
    }
  }
  for (const ByteChange& c : more) {
    image[c.offset] = static_cast<char>(c.invert ? image[c.offset] ^ c.value : c.value);
  }
  return changedBytes(rom, image);
}

// The colour letters of a text drawn black: none for its spaces.
std::string blackText(std::string text) {
  for (char& c : text) c = c == ' ' ? '.' : 'k';
  return text;
}

// Monster 63 has every part; monster 1 only its reaction.
const std::string TO_63 = "Down*62 ";
// The length must be given: a string made from "\0" alone would be empty, and packedChanges would
// read it as a removal.
const std::string ZERO = std::string(1, '\0');

TEST(MonstersEditor, ExtrasTurnPartsOnAndOffAndMoveTheLaterBlocks) {
  // The sample has no spare room for blocks, so each part added here takes bytes that a removal
  // freed first. Swapping one-byte parts within monster 1 moves nothing else. When monster 63
  // gives up three bytes and monster 1 takes them, the blocks of monsters 2 to 63 start three
  // bytes later and those from 64 on stay put.
  std::vector<RoadCase> cases = {
      {"reaction off, then spell power in the byte freed",
       EXTRAS + "End Enter Up*2 Enter",
       "Esc",
       {{23, 33, "Spell Power", "yyyyy.yyyyy"},
        {25, 33, "Reaction", "kkkkkkkk"},
        {58, 11, "Spell Power: 0  "}},
       bytes({{M1_BLOCK + 9, 0x10}, {M1_BLOCK + 10, 0x00}})},
      {"reaction off moves every later block",
       EXTRAS + "End Enter",
       "Esc",
       {{25, 33, "Reaction", "kkkkkkkk"}},
       packedChanges({{1, REACTION}})},
      {"weaknesses on in the reaction's byte",
       EXTRAS + "End Enter Up*3 Enter",
       "Esc",
       {{22, 33, "Weaknesses", "yyyyyyyyyy"}, {48, 11, "Element 1", "kkkkkkk.k"}},
       packedChanges({{1, REACTION}, {1, WEAKNESSES, ZERO}})},
      {"races on in the reaction's byte",
       EXTRAS + "End Enter Up Enter",
       "Esc",
       {{24, 33, "Races", "yyyyy"}, {48, 22, "Race 1", "kkkk.k"}},
       packedChanges({{1, REACTION}, {1, RACES, ZERO}})},
      {"adds on in the room monster 63's adds left",
       TO_63 + EXTRAS + "Enter Esc Home " + EXTRAS + "Enter",
       "Esc",
       {{20, 33, "Adds", "yyyy"}, {28, 11, "Element 1", "kkkkkkk.k"}},
       packedChanges({{63, ADDS}, {1, ADDS, ZERO + ZERO + ZERO}})},
      {"resistances on in the room monster 63's resistances left",
       TO_63 + EXTRAS + "Down Enter Esc Home " + EXTRAS + "Down Enter",
       "Esc",
       {{21, 33, "Resistances", "yyyyyyyyyyy"}, {38, 11, "Element 1", "kkkkkkk.k"}},
       packedChanges({{63, RESISTANCES}, {1, RESISTANCES, ZERO + ZERO + ZERO}})},
      // Off and on again: the flags were kept and the block is as it was.
      {"adds off and on again",
       TO_63 + EXTRAS + "Enter Enter",
       "Esc",
       {{20, 33, "Adds", "yyyy"}, {28, 11, "Element 1"}},
       {}},
  };
  const char* const names[] = {"Adds",        "Resistances", "Weaknesses",
                               "Spell Power", "Races",       "Reaction"};
  // `row` serves as the number of Downs from Adds, as the screen row below 20 and as the index
  // into PART_BITS, so `names` must keep that same order.
  for (int row = 0; row < 6; ++row) {
    cases.push_back({names[row],
                     TO_63 + EXTRAS + "Down*" + std::to_string(row) + " Enter",
                     "Esc",
                     {{20 + row, 33, names[row], blackText(names[row])}},
                     packedChanges({{63, PART_BITS[row]}})});
  }
  runRoads(cases);
}

TEST(MonstersEditor, ExtrasHideWhatIsOff) {
  // Each case checks blanks where the part's data stood, and the first two also check that a
  // neighbouring grid is still drawn. Tab on a part that is off must open nothing and turn nothing
  // on.
  runRoads({
      {"adds off hides its grid",
       TO_63 + EXTRAS + "Enter",
       "Esc",
       {{27, 10, std::string(36, ' ')}, {28, 10, std::string(36, ' ')}, {38, 11, "Element 1"}},
       packedChanges({{63, ADDS}})},
      {"weaknesses off hides its grid, not the races",
       TO_63 + EXTRAS + "Down*2 Enter",
       "Esc",
       {{48, 10, std::string(11, ' ')}, {48, 22, "Race 1"}},
       packedChanges({{63, WEAKNESSES}})},
      {"spell power off hides its line",
       TO_63 + EXTRAS + "Down*3 Enter",
       "Esc",
       {{58, 10, std::string(18, ' ')}},
       packedChanges({{63, SPELL_POWER}})},
      {"tab on a part that is off",
       EXTRAS + "Tab",
       "Esc",
       {{28, 10, std::string(36, ' ')}, {20, 33, "Adds", "kkkk"}},
       {}},
  });
}

TEST(MonstersEditor, TabEditsThePartsData) {
  // With every part present, monster 63's data lie at fixed distances from here: adds at 10,
  // resistances 13, weaknesses 16, spell power 17, races 18. Resistance flag 9 is the first bit of
  // the second byte, so it is at 14. Flags are given as bits to flip, which holds whatever the
  // sample has set.
  const size_t b63 = blockStart(sample(), 63);
  runRoads({
      {"adds flag 1", TO_63 + EXTRAS + "Tab Enter Esc", "Esc", {}, bytes({{b63 + 10, 0x01, true}})},
      {"resistances flag 9",
       TO_63 + EXTRAS + "Down Tab Right Enter Esc",
       "Esc",
       {},
       bytes({{b63 + 14, 0x01, true}})},
      {"weaknesses flag 2",
       TO_63 + EXTRAS + "Down*2 Tab Down Enter Esc",
       "Esc",
       {},
       bytes({{b63 + 16, 0x02, true}})},
      {"spell power",
       TO_63 + EXTRAS + "Down*3 Tab Home \"200\" Enter",
       "Esc",
       {{58, 11, "Spell Power: 200"}},
       bytes({{b63 + 17, 200}})},
      {"spell power, Esc in its field",
       TO_63 + EXTRAS + "Down*3 Tab Home \"200\" Esc",
       "Esc",
       {{58, 11, "Spell Power: 48 "}},
       {}},
      {"races flag 1",
       TO_63 + EXTRAS + "Down*4 Tab Enter Esc",
       "Esc",
       {},
       bytes({{b63 + 18, 0x01, true}})},
  });
}

// The sample's stat blocks fill their room: a part can be added only after
// one is removed. The refusal shows the save's message until a key and
// fails no save.
TEST(MonstersEditor, APartThatDoesNotFitIsRefused) {
  // Even a one-byte part is refused, so there isn't a single byte to spare. The message takes one
  // key to go away, which is why the first road's way back begins with Space. The third road saves
  // after a refusal and expects just the level byte to change.
  runRoads({
      {"the message", EXTRAS + "Enter", "Space Esc", {{2, 21, "Stat blocks overflow!"}}, {}},
      {"after the message",
       EXTRAS + "Enter Space",
       "Esc",
       {{20, 33, "Adds", "kkkk"}, {2, 11, "Boss:  NO "}, {2, 21, "     "}},
       {}},
      {"the next save still succeeds",
       EXTRAS + "Enter Space Esc " + INFO + "Down*2 Enter Home \"99\" Enter",
       "Esc",
       {{3, 11, "Level: 99 "}},
       bytes({{M1_BLOCK, 0x63}})},
      {"a one-byte part without room",
       EXTRAS + "Down*2 Enter Space",
       "Esc",
       {{22, 33, "Weaknesses", "kkkkkkkkkk"}},
       {}},
  });
}

}  // namespace

// ------------------------------------------------------------ the AI views

namespace {

// The third entry of the page menu, between graphics and stats.
const std::string EDIT_AI = "Enter Home Down*2 Enter ";
constexpr size_t M1_AI = M1_BLOCK + 8;
// The reaction comes last among the parts, so it sits right behind the ten fixed bytes only
// because monster 1 has no other part.
constexpr size_t M1_REACTION_AI = M1_BLOCK + 10;

TEST(MonstersEditor, AiViewsShowTheMonstersAiAndReactionAi) {
  // The AI view starts at row 1 and the reaction's at row 31. AI numbers are shown from 1 and
  // stored from 0, so moving the spinner from 10 to 11 writes 10. Turning the reaction off and on
  // again brings back index 8 and leaves the file unchanged, so its value must survive being off.
  runRoads({
      // The AI text's screen: monster 1's AI 10 and its reaction AI 8.
      {"monster 1 under the pointer",
       "",
       "",
       {{1, 47, "Index: 10"},
        {4, 47, "31"},
        {4, 51, "IF condition flag is  20"},
        {11, 47, "Script: 51"},
        {14, 47, "Use Spell153"},
        {15, 47, "-- END SCRIPT --"},
        {31, 47, "Index: 8"}},
       {}},
      {"the AI spinner moved",
       EDIT_AI + "Down Esc",
       "",
       {{1, 47, "Index: 11"}},
       bytes({{M1_AI, 10}})},
      {"the AI left untouched", EDIT_AI + "Esc", "", {{1, 47, "Index: 10"}}, {}},
      {"the reaction AI spinner moved",
       EXTRAS + "End Tab Down Esc",
       "Esc",
       {{31, 47, "Index: 9"}},
       bytes({{M1_REACTION_AI, 8}})},
      {"the reaction AI left untouched", EXTRAS + "End Tab Esc", "Esc", {{31, 47, "Index: 8"}}, {}},
      {"no reaction, no view",
       EXTRAS + "End Enter",
       "Esc",
       {{30, 46, std::string(12, ' ')}, {31, 46, std::string(12, ' ')}, {33, 46, "      "}},
       packedChanges({{1, REACTION}})},
      {"the reaction turned on again shows at once",
       EXTRAS + "End Enter Enter",
       "Esc",
       {{31, 47, "Index: 8"}},
       {}},
  });
}

// AI bytes 254 and 255 name no AI: the views show no lines, and leaving
// them untouched keeps the bytes.
TEST(MonstersEditor, AiBytesThatNameNoAiStay) {
  std::string rom = sample();
  rom[M1_AI] = static_cast<char>(0xFE);
  rom[M1_REACTION_AI] = static_cast<char>(0xFF);
  // Byte 254 corresponds to index 255, so one step up gives index 254, stored as 253. Without such
  // a step both bytes must come through the views untouched.
  runRoads(
      {
          {"no lines", "", "", {{4, 46, "||  ||    "}, {34, 46, "||  ||    "}}, {}},
          {"both views left untouched", EDIT_AI + "Esc " + EXTRAS + "End Tab Esc", "Esc", {}, {}},
          {"the AI spinner moved", EDIT_AI + "Up Esc", "", {{1, 47, "Index: 254"}}, {{M1_AI, 253}}},
      },
      rom);
}

// Whether the views of one row, each its cells between the frame's edges
// with "<" and ">" where text was cut, together show every character of the
// text: each view's cells between its markers stand in the text, and all of
// them cover it.
::testing::AssertionResult readsWhole(const std::string& text,
                                      const std::vector<std::string>& views) {
  std::vector<bool> seen(text.size(), false);
  for (std::string view : views) {
    while (!view.empty() && view.back() == ' ') view.pop_back();
    if (!view.empty() && view.front() == '<') view.erase(0, 1);
    if (!view.empty() && view.back() == '>') view.pop_back();
    if (view.empty()) continue;
    const size_t at = text.find(view);
    if (at == std::string::npos) {
      return ::testing::AssertionFailure() << "\"" << view << "\" is not in \"" << text << "\"";
    }
    std::fill(seen.begin() + static_cast<std::ptrdiff_t>(at),
              seen.begin() + static_cast<std::ptrdiff_t>(at + view.size()), true);
  }
  const auto unseen = std::find(seen.begin(), seen.end(), false);
  if (unseen != seen.end()) {
    return ::testing::AssertionFailure()
           << "character " << (unseen - seen.begin()) << " of \"" << text << "\" is never shown";
  }
  return ::testing::AssertionSuccess();
}

// One drive of the program on a fresh folder that holds only config/ and
// the sample: the screen while it waits for the key after `keys`.
std::vector<std::string> screenAfter(const std::string& keys) {
  DemoDir demo(sample());
  const DriveResult shown = runDrive(demo.dir.path, keys);
  EXPECT_EQ(shown.exitCode, 2);
  return splitLines(shown.screen);
}

// A frame whose inner area is width x rows cells, its top-left corner at
// (column, row); a pointer may stand on its left edge.
void expectFrame(const std::vector<std::string>& screen, int column, int row, int width, int rows) {
  const std::string edge = "+" + std::string(width, '-') + "+";
  EXPECT_EQ(cellsAt(screen, row, column, edge.size()), edge) << "top at row " << row;
  EXPECT_EQ(cellsAt(screen, row + rows + 1, column, edge.size()), edge) << "bottom";
  for (int r = row + 1; r <= row + rows; ++r) {
    const std::string left = cellsAt(screen, r, column, 1);
    EXPECT_TRUE(left == "|" || left == ">") << "left edge at row " << r;
    EXPECT_EQ(cellsAt(screen, r, column + width + 1, 1), "|") << "right edge at row " << r;
  }
}

// AI texts longer than the views stay inside them: the condition view at
// column 50 and the action list at column 46 end their frames on the
// window's last column, cut each text there with a marker, and Right and
// Left scroll them sideways until the whole text has been shown. Both views
// of the monsters editor, the AI and the reaction AI, do so.
TEST(MonstersEditor, LongAiTextsStayInsideTheViewAndScrollSideways) {
  // Monster 1's AI 10: its line's set gets "self has" two temporary
  // statuses, a formation index and a command with three elements.
  const std::string conditions =
      keysToEditor(MONSTERS_ITEM) +
      "Enter Down*2 Enter Enter Tab Enter Enter Home Enter Home Down*23 Enter Down Enter Enter "
      "Down Down Enter Esc Insert Down Enter Enter Home Down*5 Enter Down Enter Backspace*3 "
      "\"10\" Enter Insert Down Enter Down Enter Home Down*7 Enter Home Enter Home Down*194 Enter "
      "Enter Down Enter Esc";
  const std::vector<std::string> texts = {"IF self has Element 17, Element 21",
                                          " AND formation index is 366",
                                          " AND any unit uses Element 1/Element 3/Element 6 magic"};
  std::vector<std::vector<std::string>> views(texts.size());
  for (const char* scroll : {"", " Right", " Right*2", " Right*3", " Right*3 Left"}) {
    SCOPED_TRACE(scroll);
    const std::vector<std::string> screen = screenAfter(conditions + scroll);
    expectFrame(screen, 50, 3, 28, 5);
    for (size_t i = 0; i < texts.size(); ++i) {
      views[i].push_back(cellsAt(screen, 4 + static_cast<int>(i), 51, 28));
    }
    if (*scroll == '\0') {
      expectCells(screen, {},
                  {{4, 51, "IF self has Element 17, Ele>|"},
                   {5, 51, " AND formation index is 366 |"},
                   {6, 50, "> AND any unit uses Element >|"}});
    }
  }
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_TRUE(readsWhole(texts[i], views[i]));
  // Right stops where the longest text ends on the last cell.
  EXPECT_EQ(views[2][2], "<1/Element 3/Element 6 magic");
  EXPECT_EQ(views[2][3], views[2][2]);
  EXPECT_EQ(views[2][4], "< uses Element 1/Element 3/>");

  // The reaction AI view at row 30: its script's action becomes "Target"
  // with the longest target name.
  const std::string action =
      keysToEditor(MONSTERS_ITEM) + EXTRAS + "End Tab Tab*4 Enter Home Down*22 Enter Down*35 Enter";
  const std::string target = "Target random other monster or character";
  std::vector<std::string> actionViews;
  for (const char* scroll : {"", " Right", " Right Left", " Right Esc"}) {
    SCOPED_TRACE(scroll);
    const std::vector<std::string> screen = screenAfter(action + scroll);
    expectFrame(screen, 46, 43, 32, 10);
    actionViews.push_back(cellsAt(screen, 44, 47, 32));
  }
  EXPECT_EQ(actionViews[0], "Target random other monster or >");
  EXPECT_TRUE(readsWhole(target, actionViews));
  EXPECT_EQ(actionViews[2], actionViews[0]);
  // Leaving the AI editor shows the view from the start again.
  EXPECT_EQ(actionViews[3], actionViews[0]);
}

// The monster AI editor's roads: a condition's kind and parameters, and an
// action given an operand, which moves the rest of the first script bank.
TEST(MonstersEditor, AiEditorRoadsReachTheFile) {
  // The condition's last two bytes are a number with its high byte first, unlike the words
  // elsewhere: 0x01 0x15 is 256 + 21 = 277, shown from 1 as 278.
  runRoads({
      {"formation index condition",
       EDIT_AI + "Tab Tab Enter Enter Down*3 Enter Down Enter Up Enter",
       "Esc",
       {{4, 51, "IF formation index is 278"}},
       bytes({{0x7696C, 0x05}, {0x7696D, 0x00}, {0x7696E, 0x01}, {0x7696F, 0x15}})},
  });

  const std::string keys =
      keysToEditor(MONSTERS_ITEM) + EDIT_AI + "Tab*4 Enter Down*4 Enter Down Enter";
  // One directory serves all three runs, so the last one loads the file that the second one saved.
  DemoDir demo(sample());
  const DriveResult shown = runDrive(demo.dir.path, keys);
  EXPECT_EQ(shown.exitCode, 2);
  expectCells(splitLines(shown.screen), {}, {{14, 47, "Change attack to 2: 14% 26 x2"}});
  // The first run stopped with the editor open to show its screen and saved nothing, so the same
  // keys are played again here before the save.
  const DriveResult saved = runDrive(demo.dir.path, keys + " Esc Esc" + SAVE_FROM_MAIN_MENU);
  EXPECT_EQ(saved.exitCode, 2);
  std::string expected = sample();
  // The old bytes 0x76BA2..0x76E46 one place later.
  expected.replace(0x76BA3, 0x76E47 - 0x76BA2, sample().substr(0x76BA2, 0x76E47 - 0x76BA2));
  // The action now has an operand, stored from 0, so 0x01 is the "2" on screen. The old byte at
  // 0x76BA2 already has its copy one place on, so it can be overwritten here.
  expected.replace(0x76BA0, 3, "\xE9\x01\xFF");
  EXPECT_EQ(changedBytes(sample(), readFile(demo.romPath())), changedBytes(sample(), expected));

  // Monster 3's AI names the same script.
  const DriveResult reloaded = runDrive(demo.dir.path, keysToEditor(MONSTERS_ITEM) + "Down*2");
  EXPECT_EQ(reloaded.exitCode, 2);
  expectCells(splitLines(reloaded.screen), {},
              {{11, 47, "Script: 51"}, {14, 47, "Change attack to 2: 14% 26 x2"}});
}

}  // namespace
