// Images in 32-bit colour and the copies between them. The window is one
// more image, drawn on through the platform layer.
#pragma once

#include <cstdint>
#include <vector>

using Colour = uint32_t;  // 0xAARRGGBB
constexpr Colour MASK_COLOUR = 0xFFFF00FF;
constexpr Colour BLACK_COLOUR = 0xFF000000;

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // row by row, width * height entries
};

Image createImage(int width, int height, Colour fill);
// Makes the image width x height with every pixel fill, in the storage it
// has when it has that size already.
void resetImage(Image& image, int width, int height, Colour fill);
void destroyImage(Image& image);

Colour imagePixel(const Image& image, int x, int y);            // 0 outside the image
void setImagePixel(Image& image, int x, int y, Colour colour);  // clipped

enum class PutMode {
  Opaque,       // copy every pixel
  Transparent,  // skip source pixels equal to MASK_COLOUR
  Blend,        // constant alpha 127 of 255, see putImagePart
  Xor,          // xor of the colour bits, alpha stays 0xFF
};

// Puts the source image (or its top-left width x height rectangle) at (x, y)
// of the target, clipped to the target.
void putImage(Image& target, int x, int y, const Image& source, PutMode mode);
void putImagePart(Image& target, int x, int y, const Image& source, int width, int height,
                  PutMode mode);
