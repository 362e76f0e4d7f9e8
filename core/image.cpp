#include "core/image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

Image createImage(int width, int height, Colour fill) {
  Image image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, fill);
  return image;
}

void resetImage(Image& image, int width, int height, Colour fill) {
  if (image.width == std::max(width, 0) && image.height == std::max(height, 0)) {
    std::fill(image.pixels.begin(), image.pixels.end(), fill);
  } else {
    image = createImage(width, height, fill);
  }
}

void destroyImage(Image& image) {
  image.width = 0;
  image.height = 0;
  image.pixels.clear();
  image.pixels.shrink_to_fit();
}

Colour imagePixel(const Image& image, int x, int y) {
  // Without the x check, x == width would reach the next row's first pixel.
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
  return image.pixels[static_cast<size_t>(y) * image.width + x];
}

void setImagePixel(Image& image, int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
}

void putImage(Image& image, int x, int y, const Image& source, PutMode mode) {
  putImagePart(image, x, y, source, source.width, source.height, mode);
}

// Blend: each colour channel becomes (127 * source + 128 * target) / 255,
// rounded down; the alpha channel is 0xFF.
void putImagePart(Image& image, int x, int y, const Image& source, int width, int height,
                  PutMode mode) {
  Image& t = image;
  width = std::min(width, source.width);
  height = std::min(height, source.height);
  // The source columns and rows that land inside the target.
  const int left = static_cast<int>(std::max<int64_t>(0, -int64_t{x}));
  const int right = static_cast<int>(std::min<int64_t>(width, int64_t{t.width} - x));
  const int top = static_cast<int>(std::max<int64_t>(0, -int64_t{y}));
  const int bottom = static_cast<int>(std::min<int64_t>(height, int64_t{t.height} - y));
  if (left >= right || top >= bottom) return;
  const size_t count = static_cast<size_t>(right - left);
  for (int sy = top; sy < bottom; ++sy) {
    const Colour* s = source.pixels.data() + static_cast<size_t>(sy) * source.width + left;
    Colour* d = t.pixels.data() + static_cast<size_t>(y + sy) * t.width + (x + left);
    switch (mode) {
      case PutMode::Opaque:
        // A plain loop: most rows are those of 8 x 8 glyphs and 16 x 16
        // tiles, too short for a call to copy them.
        for (size_t i = 0; i < count; ++i) d[i] = s[i];
        break;
      case PutMode::Transparent:
        // Every pixel is stored, most of them unchanged: a loop without a
        // branch runs many pixels at a time.
        for (size_t i = 0; i < count; ++i) d[i] = s[i] != MASK_COLOUR ? s[i] : d[i];
        break;
      case PutMode::Blend:
        // Red and blue side by side in two 16-bit lanes, green alone; for
        // every sum v up to 255 * 255, v / 255 is (v + 1 + (v >> 8)) >> 8.
        // (127 a + 128 b is 128 (a + b) - a, in shifts that run many pixels
        // at a time.)
        for (size_t i = 0; i < count; ++i) {
          const uint32_t sourceRedBlue = s[i] & 0x00FF00FF, sourceGreen = s[i] & 0x0000FF00;
          uint32_t redBlue = ((sourceRedBlue + (d[i] & 0x00FF00FF)) << 7) - sourceRedBlue;
          redBlue = ((redBlue + 0x00010001 + ((redBlue >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
          uint32_t green = (((sourceGreen + (d[i] & 0x0000FF00)) << 7) - sourceGreen) >> 8;
          green = (green + 1 + (green >> 8)) >> 8;
          d[i] = 0xFF000000 | redBlue | green << 8;
        }
        break;
      case PutMode::Xor:
        for (size_t i = 0; i < count; ++i) d[i] = ((s[i] ^ d[i]) & 0x00FFFFFF) | 0xFF000000;
        break;
    }
  }
}
