// Checked access to the ROM image. Every ROM offset of the system is an
// image offset: a position in the headered image. Reads outside the image
// give 0; writes outside it are ignored, and the image never grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rom/game_data.h"

// The accessors of bytes, words and spans are defined here, so that the
// readers and writers of every table get them inline.
inline uint8_t readRomByte(const GameData& gd, size_t offset) {
  if (offset >= gd.romImage.size()) return 0;
  return static_cast<uint8_t>(gd.romImage[offset]);
}

inline void writeRomByte(GameData& gd, size_t offset, unsigned value) {
  if (offset >= gd.romImage.size()) return;
  gd.romImage[offset] = static_cast<char>(value & 0xFF);
}

// Little-endian words of two and three bytes.
inline unsigned readRomWord(const GameData& gd, size_t offset) {
  return readRomByte(gd, offset) | (readRomByte(gd, offset + 1) << 8);
}

inline void writeRomWord(GameData& gd, size_t offset, unsigned value) {
  writeRomByte(gd, offset, value);
  writeRomByte(gd, offset + 1, value >> 8);
}

inline unsigned readRomLong(const GameData& gd, size_t offset) {
  return readRomWord(gd, offset) | (readRomByte(gd, offset + 2) << 16);
}

inline void writeRomLong(GameData& gd, size_t offset, unsigned value) {
  writeRomWord(gd, offset, value);
  writeRomByte(gd, offset + 2, value >> 16);
}
// The image's bytes from offset on, checked once: at most `count` of them,
// fewer where the image ends, none from past its end. A decoder reads
// inside the span directly and treats the bytes beyond it as 0.
inline std::string_view romSpan(const GameData& gd, size_t offset, size_t count) {
  if (offset >= gd.romImage.size()) return {};
  return std::string_view(gd.romImage).substr(offset, count);
}

// `count` bytes from offset; bytes outside the image read as 0.
std::string readRomBytes(const GameData& gd, size_t offset, size_t count);
void writeRomBytes(GameData& gd, size_t offset, const std::string& bytes);
