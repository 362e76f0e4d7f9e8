// Game text: the character map file, the two conversions, the game font,
// the letter pairs and the message decoders.
#include "rom/game_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "core/ascii_font.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/sample_game_text.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "tools/sample/sample_font.h"
#include "ui/draw.h"
#include "ui/screen_reader.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string text;
  for (int v : values) text += static_cast<char>(v);
  return text;
}

// ------------------------------------------------------- character map

TEST(CharMap, FileLinesSetTheirCharacter) {
  struct Expect {
    char character;
    int code;
  };
  struct Case {
    const char* name;
    const char* file;  // null: no file at all
    std::vector<Expect> expected;
  };
  const Case cases[] = {
      {"upper-case digits", "A 8A\n", {{'A', 0x8A}, {'B', 197}}},
      {"lower-case digits", "a 6b\n", {{'a', 0x6B}, {'A', 197}}},
      {"text between is ignored", "Bxyz8a\n", {{'B', 0x8A}}},
      {"a later line overrides", "A 10\nA 20\n", {{'A', 0x20}}},
      {"unreadable digits give 0", "A zz\nB 8\nC g1\n", {{'A', 0}, {'B', 0}, {'C', 0}}},
      {"empty lines and CRLF", "\r\nC 41\r\n\nD 42", {{'C', 0x41}, {'D', 0x42}}},
      {"space and slash", "  FF\n/ C7\n", {{' ', 0xFF}, {'/', 0xC7}}},
      {"empty file", "", {{'A', 197}, {' ', 197}}},
      {"no file", nullptr, {{'A', 197}, {'z', 197}, {'\x01', 197}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::filesystem::create_directory(dir.file("config"));
    if (c.file) writeFile(dir.file("config/font.dat"), c.file);
    GameData gd;
    gd.startDirectory = dir.path;
    gd.charMap['Q'] = 5;  // every position starts again at 197
    readCharMap(gd);
    EXPECT_EQ(gd.charMap['Q'], 197);
    for (const Expect& e : c.expected) {
      EXPECT_EQ(gd.charMap[static_cast<unsigned char>(e.character)], e.code) << e.character;
    }
  }
}

TEST(CharMap, ConversionsBothWays) {
  GameData gd;
  gd.charMap['A'] = 0x8A;
  EXPECT_EQ(toGameText(gd, "AB"), bytes({0x8A, 0xC5}));
  // 197 reads back as the character with code 1, the lowest position
  // holding it.
  EXPECT_EQ(fromGameText(gd, bytes({0x8A, 0xC5})), "A\x01");
  // A zero byte has no position and is dropped.
  EXPECT_EQ(toGameText(gd, std::string("A\0A", 3)), bytes({0x8A, 0x8A}));
  // A code that no position holds is dropped.
  EXPECT_EQ(fromGameText(gd, bytes({0x10, 0x8A, 0x00})), "A");
  // Two characters with one code: the lower one reads back.
  gd.charMap['a'] = 0x8A;
  EXPECT_EQ(fromGameText(gd, bytes({0x8A})), "A");
}

// The repository's config/font.dat: every printable ASCII character, on
// glyph codes that no message code, pair code, frame piece or the pointer
// uses, above 32 so that the message editor shows them as glyphs.
TEST(CharMap, RepositoryFontMap) {
  struct Range {
    std::string characters;
    int firstCode;
  };
  const Range documented[] = {
      {" ", 0xFF},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0x42},
      {"abcdefghijklmnopqrstuvwxyz", 0x5C},
      {"0123456789", 0x80},
      {"/", 0xC7},
      {".,!?'", 0xC0},
      {"\"", 0xC6},
      {"-:", 0xC8},
      {";()+%&*#=<>[]_@$^`{|}~\\", 0x21},
  };
  GameData gd;
  gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
  readCharMap(gd);
  std::set<char> seen;
  for (const Range& range : documented) {
    for (size_t i = 0; i < range.characters.size(); ++i) {
      char c = range.characters[i];
      seen.insert(c);
      EXPECT_EQ(gd.charMap[static_cast<unsigned char>(c)], range.firstCode + static_cast<int>(i))
          << c;
    }
  }
  EXPECT_EQ(seen.size(), 95u);  // all of 32 to 126

  std::set<int> codes;
  for (int c = 32; c <= 126; ++c) {
    uint8_t code = gd.charMap[c];
    SCOPED_TRACE(static_cast<char>(c));
    EXPECT_TRUE(codes.insert(code).second) << "shared code";
    EXPECT_GT(code, 32);
    EXPECT_FALSE(isPairCode(code));
    EXPECT_NE(code, UNMAPPED_GAME_CODE);
    EXPECT_FALSE(code >= 247 && code <= 254);
  }

  // The sample builder's map is the same, line for line.
  std::vector<std::string> lines = splitLines(readFile(gd.startDirectory + "/config/font.dat"));
  const std::vector<SampleCharacter>& sample = sampleCharacterMap();
  ASSERT_EQ(lines.size(), sample.size());
  for (const SampleCharacter& s : sample) {
    EXPECT_EQ(gd.charMap[static_cast<unsigned char>(s.ascii)], s.code) << s.ascii;
  }
  EXPECT_EQ(toGameText(gd, "Az09/"), bytes({0x42, 0x75, 0x80, 0x89, 0xC7}));
}

// ------------------------------------------------------------ the font

TEST(GameFont, PlaneBitsGiveTheFourColours) {
  struct Case {
    uint8_t plane0, plane1;
    int column;
    Colour colour;  // of that column; every other column is black
  };
  const Case cases[] = {
      {0x80, 0x80, 0, MASK_COLOUR},  // bit 7 is the left column
      {0x01, 0x00, 7, 0xFF000060},   // plane 0 alone: dark blue
      {0x00, 0x40, 1, 0xFF7F7F7F},   // plane 1 alone: grey
      {0x10, 0x10, 3, MASK_COLOUR},
  };
  for (int g : {0, 0x42, 255}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "glyph " << g << " column " << c.column);
      GameData gd;
      gd.romImage.assign(ROM_IMAGE_SIZE, '\0');
      for (int r = 0; r < 8; ++r) {
        writeRomByte(gd, GAME_FONT_OFFSET + 16 * g + 2 * r, c.plane0);
        writeRomByte(gd, GAME_FONT_OFFSET + 16 * g + 2 * r + 1, c.plane1);
      }
      readGameFont(gd);
      ASSERT_EQ(gd.glyphImages.size(), 256u);
      const Image& glyph = gd.glyphImages[g];
      ASSERT_EQ(glyph.width, 8);
      ASSERT_EQ(glyph.height, 8);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          EXPECT_EQ(imagePixel(glyph, x, y), x == c.column ? c.colour : BLACK_COLOUR);
        }
      }
      // The neighbouring glyphs are untouched.
      if (g > 0) {
        EXPECT_EQ(imagePixel(gd.glyphImages[g - 1], 0, 0), BLACK_COLOUR);
      }
    }
  }
}

TEST(GameFont, NoImageGivesBlackGlyphs) {
  GameData gd;  // an empty image: every read gives 0
  readGameFont(gd);
  ASSERT_EQ(gd.glyphImages.size(), 256u);
  for (const Image& glyph : gd.glyphImages) {
    EXPECT_TRUE(std::all_of(glyph.pixels.begin(), glyph.pixels.end(),
                            [](Colour c) { return c == BLACK_COLOUR; }));
  }
}

std::string glyphPicture(const Image& glyph) {
  std::string text;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      Colour c = imagePixel(glyph, x, y);
      text += c == MASK_COLOUR ? '#' : c == 0xFF000060 ? '.' : c == BLACK_COLOUR ? ' ' : ':';
    }
    text += '\n';
  }
  return text;
}

// The ink of a glyph as a 64-bit mask.
uint64_t inkBits(const Image& glyph) {
  uint64_t bits = 0;
  for (int i = 0; i < 64; ++i) {
    if (glyph.pixels[i] == MASK_COLOUR) bits |= uint64_t{1} << i;
  }
  return bits;
}

// Text drawn in any colour, black included, can be read back from the
// sample font only when no two mapped glyphs share their ink or the rest.
TEST(GameFont, SampleGlyphsOfTheRepositoryMapAreDistinct) {
  GameData gd;
  loadSampleGameText(gd);
  std::vector<std::pair<char, uint8_t>> mapped;
  for (int c = 32; c <= 126; ++c) mapped.push_back({static_cast<char>(c), gd.charMap[c]});
  for (size_t a = 0; a < mapped.size(); ++a) {
    const Image& glyphA = gd.glyphImages[mapped[a].second];
    // Ink over dark blue, nothing else.
    for (Colour c : glyphA.pixels) EXPECT_TRUE(c == MASK_COLOUR || c == 0xFF000060);
    for (size_t b = a + 1; b < mapped.size(); ++b) {
      const Image& glyphB = gd.glyphImages[mapped[b].second];
      EXPECT_NE(inkBits(glyphA), inkBits(glyphB))
          << mapped[a].first << " and " << mapped[b].first << "\n"
          << glyphPicture(glyphA);
      std::vector<bool> restA, restB;
      for (int i = 0; i < 64; ++i) {
        restA.push_back(glyphA.pixels[i] != MASK_COLOUR);
        restB.push_back(glyphB.pixels[i] != MASK_COLOUR);
      }
      EXPECT_NE(restA, restB) << mapped[a].first << " and " << mapped[b].first;
    }
  }
  // No two of the 256 glyphs are the same picture.
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      EXPECT_NE(gd.glyphImages[a].pixels, gd.glyphImages[b].pixels) << a << " and " << b;
    }
  }
}

// A load of the sample ROM reads the font it was built with, and the
// character map from the start directory.
TEST(GameFont, SampleRomLoadsItsFont) {
  TempDir dir;
  writeFile(dir.file("sample.smc"), buildSampleRom(false));
  GameData gd;
  ASSERT_EQ(readRomFile(gd, dir.file("sample.smc")), RomFileStatus::Ok);
  gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(gd);
  EXPECT_EQ(toGameText(gd, "Ab"), bytes({0x42, 0x5D}));
  for (char c : std::string("Ab9/?")) {
    SCOPED_TRACE(c);
    const Image& glyph = gd.glyphImages[gd.charMap[static_cast<unsigned char>(c)]];
    const uint8_t* rows = asciiGlyph(c);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(imagePixel(glyph, x, y), (rows[y] & (0x80 >> x)) ? MASK_COLOUR : 0xFF000060);
      }
    }
  }
  // The space is plain dark blue; the frame pieces and the pointer carry ink.
  EXPECT_EQ(inkBits(gd.glyphImages[0xFF]), 0u);
  for (int code = 247; code <= 254; ++code) EXPECT_NE(inkBits(gd.glyphImages[code]), 0u);
  EXPECT_NE(inkBits(gd.glyphImages[20]), 0u);
}

// ------------------------------------------------------------- pairs

TEST(PairTable, RangesAndEntries) {
  struct Case {
    int entry;
    int code;
    const char* pair;
  };
  const Case cases[] = {{1, 0x8A, "e "},  {3, 0x8C, "th"},  {43, 0xB4, ", "}, {54, 0xBF, "l "},
                        {55, 0xCA, " f"}, {59, 0xCE, "  "}, {81, 0xE4, "'s"}, {107, 0xFE, "la"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(pairTable[c.entry - 1], c.pair);
    EXPECT_EQ(pairCodes[c.entry - 1], c.code);
    EXPECT_EQ(pairOfCode(static_cast<uint8_t>(c.code)), c.pair);
  }
  int count = 0;
  for (int code = 0; code < 256; ++code) {
    bool pair = (code >= 0x8A && code <= 0xBF) || (code >= 0xCA && code <= 0xFE);
    EXPECT_EQ(isPairCode(static_cast<uint8_t>(code)), pair) << code;
    EXPECT_EQ(pairOfCode(static_cast<uint8_t>(code)).size(), pair ? 2u : 0u) << code;
    count += pair;
  }
  EXPECT_EQ(count, 107);
  // The message encoder relies on these: no pair of the first range holds
  // "/", and " I" and "I " are in it but "Th" is not.
  auto firstRange = [](std::string_view pair) {
    return std::find(pairTable.begin(), pairTable.begin() + FIRST_RANGE_PAIR_COUNT, pair) !=
           pairTable.begin() + FIRST_RANGE_PAIR_COUNT;
  };
  for (size_t i = 0; i < FIRST_RANGE_PAIR_COUNT; ++i) {
    EXPECT_EQ(pairTable[i].find('/'), std::string_view::npos);
  }
  EXPECT_TRUE(firstRange(" I"));
  EXPECT_TRUE(firstRange("I "));
  EXPECT_FALSE(firstRange("Th"));
}

// ---------------------------------------------------------- messages

// A map with letters, the game space 0xFF and two characters' names.
GameData messageData() {
  GameData gd;
  for (int i = 0; i < 26; ++i) {
    gd.charMap['A' + i] = static_cast<uint8_t>(0x42 + i);
    gd.charMap['a' + i] = static_cast<uint8_t>(0x5C + i);
  }
  gd.charMap[' '] = 0xFF;
  gd.charMap['\''] = 0xC4;
  gd.charMap[','] = 0xC1;
  listAppend(gd.characterNames, toGameText(gd, "Abcd") + "\xFF\xFF");
  listAppend(gd.characterNames, toGameText(gd, "Zed"));
  return gd;
}

TEST(Message, Lines) {
  GameData gd = messageData();
  const std::string name = toGameText(gd, "Abcd");
  const std::string hi = toGameText(gd, "Hi");
  struct Case {
    const char* what;
    std::string message;
    uint8_t keepPadding;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty message", "", 0, {""}},
      {"break at the end", bytes({0x8C, 0x01}), 0, {toGameText(gd, "th"), ""}},
      {"both breaks", hi + bytes({0x09}) + hi + bytes({0x01, 0x01}), 0, {hi, hi, "", ""}},
      {"name trimmed", bytes({0x04, 0x00}), 0, {name}},
      {"name padded", bytes({0x04, 0x00}), 255, {name + "\xFF\xFF"}},
      {"other keepPadding trims", bytes({0x04, 0x00}), 1, {name}},
      {"second name", bytes({0x04, 0x01}) + hi, 0, {toGameText(gd, "ZedHi")}},
      {"no such name", bytes({0x04, 0x02}), 0, {""}},
      {"operand 255 names nothing", bytes({0x04, 0xFF}), 255, {""}},
      {"name code at the end", hi + bytes({0x04}), 0, {hi}},
      // Only the name's own padding goes: the game space before it stays.
      {"space before a blank name", hi + bytes({0xFF, 0x04, 0x02}) + hi, 0, {hi + "\xFF" + hi}},
      {"song operand not expanded", bytes({0x03, 0x8A}), 0, {""}},
      {"wait with its operand", hi + bytes({0x05, 0x01}) + hi, 0, {hi + hi}},
      {"song at the end", hi + bytes({0x03}), 0, {hi}},
      {"pairs of both ranges", bytes({0xE4, 0xCE, 0xB4}), 0, {toGameText(gd, "'s  , ")}},
      {"slash and glyphs copied",
       bytes({0xC7, 0x00, 0x02, 0x14, 0xFF}),
       0,
       {bytes({0xC7, 0x00, 0x02, 0x14, 0xFF})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringList lines = messageLines(gd, c.message, c.keepPadding);
    EXPECT_EQ(lines.items, c.lines);
  }
}

TEST(Message, Expand) {
  GameData gd = messageData();
  struct Case {
    const char* what;
    std::string message;
    std::string expanded;
  };
  const Case cases[] = {
      {"two spaces", bytes({0xCE}), bytes({0xFF, 0xFF})},
      {"name without padding", bytes({0x04, 0x00}), toGameText(gd, "Abcd")},
      {"no such name", bytes({0x04, 0x30}), ""},
      {"name code at the end", bytes({0x42, 0x04}), bytes({0x42})},
      // Song and wait codes are copied, their operands taken as any byte.
      {"song operand", bytes({0x03, 0x8A}), bytes({0x03}) + toGameText(gd, "e ")},
      {"break and glyph", bytes({0x01, 0x42, 0x09}), bytes({0x01, 0x42, 0x09})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(expandMessage(gd, c.message), c.expanded);
  }
}

// n lines "L1", "L2", ... (each as game text), joined by line breaks.
std::string numberedLines(const GameData& gd, int n) {
  std::string message;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) message += '\x01';
    message += toGameText(gd, "L" + std::to_string(i));
  }
  return message;
}

std::vector<std::string> screenRows(const GameData& gd, const Image& image) {
  return splitLines(readScreenText(gd, image));
}

// A box's rows as the screen reader shows them, from the frame's column.
std::vector<std::string> boxRows(const std::vector<std::string>& lines) {
  std::vector<std::string> rows = {"+" + std::string(26, '-') + "+"};
  for (const std::string& line : lines)
    rows.push_back("|" + line + std::string(26 - line.size(), ' ') + "|");
  rows.push_back("+" + std::string(26, '-') + "+");
  return rows;
}

TEST(Message, BoxesStandOneUnderTheOther) {
  GameData gd;
  loadSampleGameText(gd);
  struct Case {
    const char* what;
    int lines, maxBoxes, firstPage;
    std::vector<std::vector<std::string>> boxes;  // the lines each box shows
  };
  const Case cases[] = {
      {"every box",
       9,
       0,
       1,
       {{"L1", "L2", "L3", "L4"}, {"L5", "L6", "L7", "L8"}, {"L9", "", "", ""}}},
      {"at most two", 9, 2, 1, {{"L1", "L2", "L3", "L4"}, {"L5", "L6", "L7", "L8"}}},
      {"a limit above the pages", 4, 5, 1, {{"L1", "L2", "L3", "L4"}}},
      {"from the second page",
       9,
       0,
       2,
       {{"L5", "L6", "L7", "L8"}, {"L9", "", "", ""}, {"", "", "", ""}}},
      {"one empty line", 0, 0, 1, {{"", "", "", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image image = createImage(640, 480, BLACK_COLOUR);
    std::string message = c.lines == 0 ? "" : numberedLines(gd, c.lines);
    messageBoxes(gd, 3, 2, message, c.maxBoxes, c.firstPage, &image, 0);
    std::vector<std::string> rows = screenRows(gd, image);
    ASSERT_EQ(rows.size(), 60u);
    std::vector<std::string> expected;
    for (const auto& box : c.boxes) {
      for (const std::string& row : boxRows(box)) expected.push_back(row);
    }
    for (size_t r = 0; r < 60; ++r) {
      std::string want = std::string(80, ' ');
      if (r >= 2 && r - 2 < expected.size()) want.replace(3, 28, expected[r - 2]);
      EXPECT_EQ(rows[r], want) << "row " << r;
    }
  }
}

TEST(Message, BoxLinesAreCutAndBoxesBelowTheTargetAreLeftOut) {
  GameData gd;
  loadSampleGameText(gd);
  // A line of 30 letters shows its first 26.
  Image image = createImage(640, 480, BLACK_COLOUR);
  messageBoxes(gd, 0, 0, toGameText(gd, std::string(26, 'x') + "WXYZ"), 0, 1, &image, 255);
  EXPECT_EQ(screenRows(gd, image)[1].substr(0, 29), "|" + std::string(26, 'x') + "| ");

  // 200 lines make 50 boxes; those that would start past cell row 255 must
  // not come back round over the first ones.
  Image tall = createImage(640, 8 * 400, BLACK_COLOUR);
  messageBoxes(gd, 0, 3, numberedLines(gd, 200), 0, 1, &tall, 0);
  std::vector<std::string> rows = screenRows(gd, tall);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows[r], std::string(80, ' ')) << r;
  EXPECT_EQ(rows[5].substr(0, 5), "|L2  ");
  // Box 43 (from 1) is the last that starts at or above row 255.
  EXPECT_EQ(rows[3 + 6 * 42].substr(0, 3), "+--");
  EXPECT_EQ(rows[3 + 6 * 42 + 1].substr(0, 6), "|L169 ");
  EXPECT_EQ(rows[3 + 6 * 43], std::string(80, ' '));
}

TEST(Message, DrawMessageEndsLinesAtWaits) {
  GameData gd;
  loadSampleGameText(gd);
  listAppend(gd.characterNames, toGameText(gd, "Bo") + "\xFF\xFF\xFF\xFF");
  clearWindow();
  std::string message = toGameText(gd, "AB") + bytes({0x05, 0x10}) + toGameText(gd, "CD") +
                        bytes({0x01, 0x04, 0x00}) + toGameText(gd, "!") + bytes({0x03, 0x05}) +
                        toGameText(gd, "E");
  drawMessage(gd, message, 2, 3, COLOUR_YELLOW);
  std::vector<std::string> rows = screenRows(gd, windowImage());
  std::vector<std::string> colours = splitLines(readScreenColours(gd, windowImage()));
  EXPECT_EQ(rows[3].substr(0, 6), "  AB  ");
  EXPECT_EQ(rows[4], std::string(80, ' '));
  EXPECT_EQ(rows[5].substr(0, 6), "  CD  ");
  EXPECT_EQ(rows[6].substr(0, 7), "  Bo!E ");
  EXPECT_EQ(colours[6].substr(0, 7), "..yyyy.");
  EXPECT_EQ(rows[7], std::string(80, ' '));
  clearWindow();
}

}  // namespace
