/*
 * Draws the 256 game glyphs as 8 x 8 pixel arrays, packs each into 16 bytes of two bit planes and
 * writes them to the image as one block. Every code first gets a filler picture; the frame pieces,
 * the pointer and the mapped characters then replace theirs, so the drawing order decides which
 * picture stays. One character table, built on first use, gives both the glyph codes and
 * gd.charMap, which keeps the drawn letters and the encoded text in step.
 */
#include "tools/sample/sample_font.h"

#include <array>
#include <string>

#include "core/ascii_font.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/rom_image.h"

namespace {

// Pixel values of the font's two bit planes.
constexpr uint8_t PIXEL_BLACK = 0;
constexpr uint8_t PIXEL_DARK_BLUE = 1;
constexpr uint8_t PIXEL_GREY = 2;
constexpr uint8_t PIXEL_INK = 3;

using GlyphPixels = std::array<std::array<uint8_t, 8>, 8>;  // [row][column]

// A glyph drawn as a picture: "#" ink, "." dark blue, " " black, ":" grey.
GlyphPixels pictureGlyph(const std::array<const char*, 8>& rows) {
  GlyphPixels pixels{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Each row must hold eight characters, since x runs to 7 whatever the string's length. A
      // sign outside the listed ones becomes black, as the space does.
      switch (rows[y][x]) {
        case '#':
          pixels[y][x] = PIXEL_INK;
          break;
        case '.':
          pixels[y][x] = PIXEL_DARK_BLUE;
          break;
        case ':':
          pixels[y][x] = PIXEL_GREY;
          break;
        default:
          pixels[y][x] = PIXEL_BLACK;
      }
    }
  }
  return pixels;
}

// The frame pieces 247 to 254 in order: the line in ink, dark blue on the
// side of the window's inside, black outside. The left and top lines lie on
// column and row 3, the right and bottom ones on column and row 4, so the
// pieces join.
// clang-format off
constexpr std::array<std::array<const char*, 8>, 8> FRAME_PIECES = {{
    {"        ", "        ", "        ", "   #####", "   #....", "   #....", "   #....", "   #...."},
    {"        ", "        ", "        ", "########", "........", "........", "........", "........"},
    {"        ", "        ", "        ", "#####   ", "....#   ", "....#   ", "....#   ", "....#   "},
    {"   #....", "   #....", "   #....", "   #....", "   #....", "   #....", "   #....", "   #...."},
    {"....#   ", "....#   ", "....#   ", "....#   ", "....#   ", "....#   ", "....#   ", "....#   "},
    {"   #....", "   #....", "   #....", "   #....", "   #####", "        ", "        ", "        "},
    {"........", "........", "........", "........", "########", "        ", "        ", "        "},
    {"....#   ", "....#   ", "....#   ", "....#   ", "#####   ", "        ", "        ", "        "},
}};
// clang-format on

// The pointer: a filled triangle pointing right.
GlyphPixels pointerGlyph() {
  return pictureGlyph({".#......", ".###....", ".#####..", ".######.", ".#####..", ".###....",
                       ".#......", "........"});
}

GlyphPixels characterGlyph(char character) {
  const uint8_t* rows = asciiGlyph(static_cast<unsigned char>(character));
  GlyphPixels pixels{};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Bit 7 of a row byte is the leftmost pixel. Clear bits become dark blue, not black, to
      // match the inside of the window frame.
      pixels[y][x] = (rows[y] & (0x80 >> x)) != 0 ? PIXEL_INK : PIXEL_DARK_BLUE;
    }
  }
  return pixels;
}

// 3 x 5 hexadecimal digits, rows from the top, bit 2 the leftmost pixel.
constexpr uint8_t HEX_DIGITS[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {7, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4}};

// Any other code: its two hexadecimal digits in ink over grey.
GlyphPixels fillerGlyph(uint8_t code) {
  GlyphPixels pixels{};
  for (auto& row : pixels) row.fill(PIXEL_GREY);
  // Code 0x4F splits into 4 and 15. The first digit takes columns 0 to 2 and the second 4 to 6,
  // both on rows 1 to 5, so a grey column parts them.
  const int digits[2] = {code >> 4, code & 15};
  for (int d = 0; d < 2; ++d) {
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if ((HEX_DIGITS[digits[d]][y] & (4 >> x)) != 0) pixels[1 + y][4 * d + x] = PIXEL_INK;
      }
    }
  }
  return pixels;
}

// Gives two bytes per row, top row first: bit 0 of the pixels, then bit 1, with the leftmost pixel
// in bit 7. The frame row "   #....", with values 0 0 0 3 1 1 1 1, becomes 0x1F and 0x10.
std::string glyphPlaneBytes(const GlyphPixels& pixels) {
  std::string bytes;
  for (const auto& row : pixels) {
    uint8_t plane0 = 0, plane1 = 0;
    for (int x = 0; x < 8; ++x) {
      if ((row[x] & 1) != 0) plane0 |= static_cast<uint8_t>(0x80 >> x);
      if ((row[x] & 2) != 0) plane1 |= static_cast<uint8_t>(0x80 >> x);
    }
    bytes += static_cast<char>(plane0);
    bytes += static_cast<char>(plane1);
  }
  return bytes;
}

std::vector<SampleCharacter> buildCharacterMap() {
  std::vector<SampleCharacter> map;
  map.push_back({' ', 0xFF});
  for (int i = 0; i < 26; ++i) map.push_back({static_cast<char>('A' + i), uint8_t(0x42 + i)});
  for (int i = 0; i < 26; ++i) map.push_back({static_cast<char>('a' + i), uint8_t(0x5C + i)});
  for (int i = 0; i < 10; ++i) map.push_back({static_cast<char>('0' + i), uint8_t(0x80 + i)});
  map.push_back({'/', MESSAGE_CODE_SLASH});
  const std::string slashRangePunctuation = ".,!?'\"-:";
  // Pairs with the string above by position, so both must grow together. The gaps at 0xC5 and 0xC7
  // are wanted: the latter is the slash, mapped on its own above.
  const uint8_t slashRangeCodes[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC6, 0xC8, 0xC9};
  for (size_t i = 0; i < slashRangePunctuation.size(); ++i) {
    map.push_back({slashRangePunctuation[i], slashRangeCodes[i]});
  }
  const std::string lowPunctuation = ";()+%&*#=<>[]_@$^`{|}~\\";
  // Codes follow the string's order from 0x21, ";" first and the backslash last at 0x37, so
  // inserting a character moves all those after it.
  for (size_t i = 0; i < lowPunctuation.size(); ++i) {
    map.push_back({lowPunctuation[i], static_cast<uint8_t>(0x21 + i)});
  }
  return map;
}

}  // namespace

const std::vector<SampleCharacter>& sampleCharacterMap() {
  static const std::vector<SampleCharacter> map = buildCharacterMap();
  return map;
}

void fillSampleGameFont(GameData& gd) {
  std::array<GlyphPixels, 256> glyphs;
  // Fills the whole array first, as its pixels have no values until assigned.
  for (int code = 0; code < 256; ++code) glyphs[code] = fillerGlyph(static_cast<uint8_t>(code));
  for (int code = GLYPH_FRAME_TOP_LEFT; code <= GLYPH_FRAME_BOTTOM_RIGHT; ++code) {
    glyphs[code] = pictureGlyph(FRAME_PIECES[code - GLYPH_FRAME_TOP_LEFT]);
  }
  glyphs[GLYPH_POINTER] = pointerGlyph();
  for (const SampleCharacter& c : sampleCharacterMap()) {
    glyphs[c.code] = characterGlyph(c.ascii);
    gd.charMap[static_cast<unsigned char>(c.ascii)] = c.code;
  }
  std::string font;
  // Glyphs go in code order at 16 bytes each, so code c starts at 16 * c and the font takes 4096
  // bytes.
  for (const GlyphPixels& glyph : glyphs) font += glyphPlaneBytes(glyph);
  writeRomBytes(gd, GAME_FONT_OFFSET, font);
}
