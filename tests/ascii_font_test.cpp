/*
 * Checks a table of 8-byte glyphs, one byte per pixel row with the top bit leftmost, and the
 * lookup that picks a glyph from it. The first test pins the table's bounds and size, on which the
 * loops of the later tests rely. When a glyph comparison fails, describe names the character and
 * picture draws it as text.
 */
#include "core/ascii_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kGlyphCount = ASCII_FONT_LAST - ASCII_FONT_FIRST + 1;

// The glyph drawn with "#" and "." so a failure shows its shape.
std::string picture(const uint8_t* glyph) {
  std::string text;
  for (int y = 0; y < 8; ++y) {
    // The mask starts at the top bit, so a row byte of 0x81 prints as "#......#".
    for (int x = 0; x < 8; ++x) text += (glyph[y] & (0x80 >> x)) != 0 ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string describe(int character) {
  return "character " + std::to_string(character) + " '" + static_cast<char>(character) + "'";
}

TEST(AsciiFont, CoversThePrintableCharacters) {
  EXPECT_EQ(ASCII_FONT_FIRST, ' ');
  EXPECT_EQ(ASCII_FONT_LAST, '~');
  EXPECT_EQ(sizeof(ASCII_FONT), static_cast<size_t>(kGlyphCount) * 8);
}

TEST(AsciiFont, EveryGlyphDiffersFromEveryOther) {
  for (int a = 0; a < kGlyphCount; ++a) {
    // Starting at a + 1 takes each pair once and never compares a glyph with itself.
    for (int b = a + 1; b < kGlyphCount; ++b) {
      EXPECT_NE(std::memcmp(ASCII_FONT[a], ASCII_FONT[b], 8), 0)
          << describe(ASCII_FONT_FIRST + a) << " and " << describe(ASCII_FONT_FIRST + b)
          << " share\n"
          << picture(ASCII_FONT[a]);
    }
  }
}

TEST(AsciiFont, OnlyTheSpaceIsEmpty) {
  for (int c = ASCII_FONT_FIRST; c <= ASCII_FONT_LAST; ++c) {
    const uint8_t* glyph = ASCII_FONT[c - ASCII_FONT_FIRST];
    bool empty = std::all_of(glyph, glyph + 8, [](uint8_t bits) { return bits == 0; });
    EXPECT_EQ(empty, c == ' ') << describe(c);
  }
}

// Column 7 is the gap between neighbouring characters, and row 7 the gap
// between lines, which only the descenders and comma tails may cross.
TEST(AsciiFont, GlyphsLeaveTheSpacingColumnAndRowClear) {
  const std::string reachesRow7 = "gjpqy,;";
  for (int c = ASCII_FONT_FIRST; c <= ASCII_FONT_LAST; ++c) {
    const uint8_t* glyph = ASCII_FONT[c - ASCII_FONT_FIRST];
    for (int y = 0; y < 8; ++y) {
      EXPECT_EQ(glyph[y] & 0x01, 0) << describe(c) << " row " << y << "\n" << picture(glyph);
    }
    bool usesRow7 = glyph[7] != 0;
    // The equality works both ways: a listed character must reach row 7, and an unlisted one must
    // leave it blank.
    EXPECT_EQ(usesRow7, reachesRow7.find(static_cast<char>(c)) != std::string::npos)
        << describe(c) << "\n"
        << picture(glyph);
  }
}

TEST(AsciiFont, LookupIndexesTheTableAndFallsBackToQuestionMark) {
  struct Case {
    int character;
    const uint8_t* expected;
  };
  // The cast of 0xE9 gives -23 where char is signed and 233 where it is not; both lie outside the
  // table.
  const Case cases[] = {
      {' ', ASCII_FONT[0]},
      {'A', ASCII_FONT['A' - ASCII_FONT_FIRST]},
      {'~', ASCII_FONT[kGlyphCount - 1]},
      {'?', ASCII_FONT['?' - ASCII_FONT_FIRST]},
      {200, ASCII_FONT['?' - ASCII_FONT_FIRST]},
      {127, ASCII_FONT['?' - ASCII_FONT_FIRST]},
      {31, ASCII_FONT['?' - ASCII_FONT_FIRST]},
      {0, ASCII_FONT['?' - ASCII_FONT_FIRST]},
      {-1, ASCII_FONT['?' - ASCII_FONT_FIRST]},
      {static_cast<char>(0xE9), ASCII_FONT['?' - ASCII_FONT_FIRST]},
  };
  for (const Case& test : cases) {
    // This compares addresses, so the lookup must return the table's own row and not a copy.
    EXPECT_EQ(asciiGlyph(test.character), test.expected) << "character " << test.character;
  }
  EXPECT_EQ(asciiGlyph(200), asciiGlyph('?'));
}

}  // namespace
