// PNG screenshots through libpng.
#include <png.h>

#include <cstdio>
#include <vector>

#include "ui/platform/headless.h"

// Writes the image as 8-bit RGB, one row at a time. Each exit after the file is opened must
// release both the libpng structures and the file.
bool writePng(const Image& image, const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  // Allocated before setjmp, so that an error jump from libpng cannot skip the vector's
  // destructor.
  std::vector<png_byte> row(static_cast<size_t>(image.width) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      Colour c = image.pixels[static_cast<size_t>(y) * image.width + x];
      // Red sits in bits 16 to 23: 0xFF123456 gives 0x12, 0x34, 0x56, and the top byte is dropped.
      row[3 * x] = (c >> 16) & 0xFF;
      row[3 * x + 1] = (c >> 8) & 0xFF;
      row[3 * x + 2] = c & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a late write error still counts as failure.
  return std::fclose(file) == 0;
}
