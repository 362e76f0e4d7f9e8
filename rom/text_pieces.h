// Small pieces from which the command and AI renderers build their lines:
// numbers and name lists as game text.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct GameData;

// The decimal digits of n as game text, with no sign, fill or leading zero.
std::string gameNumber(const GameData& gd, uint32_t n);
// The same, padded in front with game-text spaces to `width` characters; a
// longer number keeps all its digits.
std::string gameNumberWide(const GameData& gd, uint32_t n, size_t width);
// For each set bit b of `bits`, from bit 0 up, entry firstEntry + b of
// `labels` (empty past the list's end), joined by the ASCII separator; empty
// when no bit is set.
std::string bitLabels(const GameData& gd, const StringList& labels, uint8_t bits,
                      uint32_t firstEntry, const std::string& separator);
