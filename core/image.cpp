/*
 * Creates, empties, reads, writes and combines in-memory images. Pixel (x, y) sits at index y *
 * width + x, so the dimensions and the vector must change together. Both put functions end in one
 * loop that clips each pixel to the target, then combines it by mode.
 */
#include "core/image.h"

#include <algorithm>
#include <cstddef>

Image createImage(int width, int height, Colour fill) {
  Image image;
  image.width = std::max(width, 0);
  image.height = std::max(height, 0);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, fill);
  return image;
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
  // Keeps sx and sy within the source; a zero or negative size copies nothing.
  width = std::min(width, source.width);
  height = std::min(height, source.height);
  for (int sy = 0; sy < height; ++sy) {
    int ty = y + sy;
    if (ty < 0 || ty >= t.height) continue;
    for (int sx = 0; sx < width; ++sx) {
      int tx = x + sx;
      if (tx < 0 || tx >= t.width) continue;
      Colour s = source.pixels[static_cast<size_t>(sy) * source.width + sx];
      Colour& d = t.pixels[static_cast<size_t>(ty) * t.width + tx];
      switch (mode) {
        case PutMode::Opaque:
          d = s;
          break;
        case PutMode::Transparent:
          // Alpha counts in this comparison: 0x00FF00FF is copied.
          if (s != MASK_COLOUR) d = s;
          break;
        case PutMode::Blend: {
          Colour out = 0xFF000000;
          for (int shift = 0; shift < 24; shift += 8) {
            unsigned a = (s >> shift) & 0xFF, b = (d >> shift) & 0xFF;
            // The weights sum to 255, so no channel overflows into the next: source 255 over
            // target 0 gives 127, and equal values stay unchanged.
            out |= ((a * 127 + b * 128) / 255) << shift;
          }
          d = out;
          break;
        }
        case PutMode::Xor:
          // Putting the same source twice restores the target's colour bits.
          d = ((s ^ d) & 0x00FFFFFF) | 0xFF000000;
          break;
      }
    }
  }
}
