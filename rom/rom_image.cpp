#include "rom/rom_image.h"

#include <algorithm>

#include "rom/game_data.h"

uint8_t readRomByte(const GameData& gd, size_t offset) {
  if (offset >= gd.romImage.size()) return 0;
  return static_cast<uint8_t>(gd.romImage[offset]);
}

void writeRomByte(GameData& gd, size_t offset, unsigned value) {
  if (offset >= gd.romImage.size()) return;
  gd.romImage[offset] = static_cast<char>(value & 0xFF);
}

unsigned readRomWord(const GameData& gd, size_t offset) {
  return readRomByte(gd, offset) | (readRomByte(gd, offset + 1) << 8);
}

void writeRomWord(GameData& gd, size_t offset, unsigned value) {
  writeRomByte(gd, offset, value);
  writeRomByte(gd, offset + 1, value >> 8);
}

unsigned readRomLong(const GameData& gd, size_t offset) {
  return readRomWord(gd, offset) | (readRomByte(gd, offset + 2) << 16);
}

void writeRomLong(GameData& gd, size_t offset, unsigned value) {
  writeRomWord(gd, offset, value);
  writeRomByte(gd, offset + 2, value >> 16);
}

std::string_view romSpan(const GameData& gd, size_t offset, size_t count) {
  if (offset >= gd.romImage.size()) return {};
  return std::string_view(gd.romImage).substr(offset, count);
}

std::string readRomBytes(const GameData& gd, size_t offset, size_t count) {
  std::string bytes(romSpan(gd, offset, count));
  bytes.resize(count, '\0');
  return bytes;
}

void writeRomBytes(GameData& gd, size_t offset, const std::string& bytes) {
  if (offset >= gd.romImage.size()) return;
  size_t n = std::min(bytes.size(), gd.romImage.size() - offset);
  std::copy_n(bytes.data(), n, gd.romImage.data() + offset);
}
