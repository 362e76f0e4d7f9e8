/*
 * Copies byte runs between the ROM image and strings, cutting writes at the image's end.
 */
#include "rom/rom_image.h"

#include <algorithm>

std::string readRomBytes(const GameData& gd, size_t offset, size_t count) {
  std::string bytes(romSpan(gd, offset, count));
  bytes.resize(count, '\0');
  return bytes;
}

void writeRomBytes(GameData& gd, size_t offset, const std::string& bytes) {
  if (offset >= gd.romImage.size()) return;
  // The subtraction cannot wrap, because offset is below the image size here.
  size_t n = std::min(bytes.size(), gd.romImage.size() - offset);
  std::copy_n(bytes.data(), n, gd.romImage.data() + offset);
}
