/*
 * Builds short runs of game text from numbers and from the set bits of a byte.
 */
#include "rom/text_pieces.h"

#include "rom/game_data.h"
#include "rom/game_text.h"

std::string gameNumber(const GameData& gd, uint32_t n) {
  return toGameText(gd, std::to_string(n));
}

std::string gameNumberWide(const GameData& gd, uint32_t n, size_t width) {
  return padText(gameNumber(gd, n), width, 255, toGameText(gd, " "));
}

std::string bitLabels(const GameData& gd, const StringList& labels, uint8_t bits,
                      uint32_t firstEntry, const std::string& separator) {
  std::string text;
  bool first = true;
  for (uint32_t b = 0; b < 8; ++b) {
    if ((bits >> b & 1) == 0) continue;
    // The separator depends on an earlier set bit, not on text being filled, so an empty label
    // still gets one.
    if (!first) text += toGameText(gd, separator);
    text += listGet(labels, firstEntry + b);
    first = false;
  }
  return text;
}
