#include "rom/game_text.h"

#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string configFilePath(const GameData& gd, const std::string& fileName) {
  std::string base = gd.startDirectory.empty() ? currentDirectory() : gd.startDirectory;
  return joinPath(joinPath(base, "config"), fileName);
}

void readCharMap(GameData& gd) {
  gd.charMap.fill(UNMAPPED_GAME_CODE);
  std::optional<std::vector<std::string>> lines = readTextLines(configFilePath(gd, "font.dat"));
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    unsigned char c = static_cast<unsigned char>(line[0]);
    if (c == 0) continue;
    // The last two characters as hexadecimal; digits that cannot be read
    // give 0 for the whole value.
    int value = 0;
    if (line.size() >= 2) {
      int high = hexDigit(line[line.size() - 2]);
      int low = hexDigit(line[line.size() - 1]);
      if (high >= 0 && low >= 0) value = high * 16 + low;
    }
    gd.charMap[c] = static_cast<uint8_t>(value);
  }
}

std::string toGameText(const GameData& gd, const std::string& text) {
  std::string game;
  game.reserve(text.size());
  for (unsigned char c : text) {
    if (c != 0) game += static_cast<char>(gd.charMap[c]);
  }
  return game;
}

std::string fromGameText(const GameData& gd, const std::string& gameText) {
  // The lowest position holding each code reads it back.
  std::array<int, 256> reverse;
  reverse.fill(-1);
  for (int position = 255; position >= 1; --position) reverse[gd.charMap[position]] = position;
  std::string text;
  for (unsigned char b : gameText) {
    if (reverse[b] > 0) text += static_cast<char>(reverse[b]);
  }
  return text;
}

void readGameFont(GameData& gd) {
  gd.glyphImages.assign(256, Image{});
  for (int g = 0; g < 256; ++g) {
    Image glyph = createImage(8, 8, GLYPH_COLOURS[0]);
    for (int r = 0; r < 8; ++r) {
      uint8_t p0 = readRomByte(gd, GAME_FONT_OFFSET + 16 * g + 2 * r);
      uint8_t p1 = readRomByte(gd, GAME_FONT_OFFSET + 16 * g + 2 * r + 1);
      for (int x = 0; x < 8; ++x) {
        int value = ((p0 >> (7 - x)) & 1) | (((p1 >> (7 - x)) & 1) << 1);
        glyph.pixels[r * 8 + x] = GLYPH_COLOURS[value];
      }
    }
    gd.glyphImages[g] = std::move(glyph);
  }
}
