// Checked access to the ROM image. Every ROM offset of the system is an
// image offset: a position in the headered image. Reads outside the image
// give 0; writes outside it are ignored, and the image never grows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct GameData;

uint8_t readRomByte(const GameData& gd, size_t offset);
void writeRomByte(GameData& gd, size_t offset, unsigned value);
// Little-endian words of two and three bytes.
unsigned readRomWord(const GameData& gd, size_t offset);
void writeRomWord(GameData& gd, size_t offset, unsigned value);
unsigned readRomLong(const GameData& gd, size_t offset);
void writeRomLong(GameData& gd, size_t offset, unsigned value);
// The image's bytes from offset on, checked once: at most `count` of them,
// fewer where the image ends, none from past its end. A decoder reads
// inside the span directly and treats the bytes beyond it as 0.
std::string_view romSpan(const GameData& gd, size_t offset, size_t count);

// `count` bytes from offset; bytes outside the image read as 0.
std::string readRomBytes(const GameData& gd, size_t offset, size_t count);
void writeRomBytes(GameData& gd, size_t offset, const std::string& bytes);
