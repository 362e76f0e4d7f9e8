// Drawing on small images: each shape and each put mode, with clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/platform/platform.h"

namespace {

// Checks the drawing functions by reading pixels back, on images small enough for the expected
// result to be written out by hand. A test draws into an image and compares it whole through
// picture or point by point through imagePixel. A null target means the window, which outlives a
// single test, so the window test clears it before drawing and again at its end.
constexpr Colour RED = 0xFFFF0000;
constexpr Colour GREEN = 0xFF00FF00;
constexpr Colour BLUE = 0xFF0000FF;

// The image as rows of characters: '.' for the background, '#' for `ink`.
std::vector<std::string> picture(const Image& image, Colour ink) {
  std::vector<std::string> rows;
  for (int y = 0; y < image.height; ++y) {
    std::string row;
    // The comparison is exact, alpha included, so any colour other than the ink shows as '.'. An
    // image with two inks needs one picture for each.
    for (int x = 0; x < image.width; ++x) row += imagePixel(image, x, y) == ink ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(PlatformDraw, Shapes) {
  Image image = createImage(6, 5, BLACK_COLOUR);
  drawLine(&image, 0, 0, 5, 4, RED);
  EXPECT_EQ(picture(image, RED),
            (std::vector<std::string>{"#.....", ".#....", "..##..", "....#.", ".....#"}));

  image = createImage(6, 5, BLACK_COLOUR);
  drawBox(&image, 1, 1, 4, 3, RED);
  EXPECT_EQ(picture(image, RED),
            (std::vector<std::string>{"......", ".####.", ".#..#.", ".####.", "......"}));

  image = createImage(6, 5, BLACK_COLOUR);
  fillBox(&image, 4, 3, 1, 2, RED);  // corners in any order, both included
  EXPECT_EQ(picture(image, RED),
            (std::vector<std::string>{"......", "......", ".####.", ".####.", "......"}));

  image = createImage(4, 4, BLACK_COLOUR);
  drawPixel(&image, 3, 3, RED);
  drawPixel(&image, 4, 0, RED);   // clipped
  drawPixel(&image, -1, 0, RED);  // clipped
  // Only the corner (0, 0) of this box lies inside the image, which gives the single '#' in the
  // first row of the red picture.
  fillBox(&image, -10, -10, 0, 0, RED);
  drawLine(&image, -5, 1, 10, 1, GREEN);
  EXPECT_EQ(picture(image, RED), (std::vector<std::string>{"#...", "....", "....", "...#"}));
  EXPECT_EQ(picture(image, GREEN), (std::vector<std::string>{"....", "####", "....", "...."}));
}

TEST(PlatformDraw, ArcOverTheTopWithAspect) {
  // Vertical radius 4, horizontal radius 2, from the right over the top.
  Image image = createImage(9, 9, BLACK_COLOUR);
  // The horizontal radius is the vertical one divided by the aspect: 4 / 2.0 = 2, so x runs from 2
  // to 6. Rows count downwards, so the angle pi / 2 is at y = 4 - 4 = 0.
  drawArc(&image, 4, 4, 4, 2.0, 0, M_PI, RED);
  EXPECT_EQ(imagePixel(image, 6, 4), RED);  // angle 0: (cx + rx, cy)
  EXPECT_EQ(imagePixel(image, 4, 0), RED);  // top
  EXPECT_EQ(imagePixel(image, 2, 4), RED);  // angle pi
  for (int y = 5; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) EXPECT_NE(imagePixel(image, x, y), RED) << x << "," << y;
  }
  // A circle of radius 4 would reach columns 0 and 8, so these checks fail if the aspect is
  // ignored.
  for (int y = 0; y < 9; ++y) {
    EXPECT_NE(imagePixel(image, 0, y), RED);
    EXPECT_NE(imagePixel(image, 8, y), RED);
  }
}

TEST(PlatformDraw, PutModes) {
  Image source = createImage(2, 1, RED);
  source.pixels[1] = MASK_COLOUR;
  struct Case {
    PutMode mode;
    Colour first;   // where the red source pixel lands
    Colour second;  // where the mask pixel lands
  };
  const Colour under = 0xFF0000FF;
  // Only Transparent leaves the target as it was under the mask colour; the other modes use it
  // like any colour. Xor combines the colour channels but keeps the result opaque: FF0000 with
  // 0000FF gives FF00FF, still under alpha FF.
  const Case cases[] = {
      {PutMode::Opaque, RED, MASK_COLOUR},
      {PutMode::Transparent, RED, under},
      // (127 * source + 128 * target) / 255 per channel.
      {PutMode::Blend, 0xFF7F0080, 0xFF7F00FF},
      {PutMode::Xor, 0xFFFF00FF, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    Image target = createImage(3, 1, under);
    putImage(&target, 1, 0, source, c.mode);
    EXPECT_EQ(imagePixel(target, 0, 0), under);
    EXPECT_EQ(imagePixel(target, 1, 0), c.first) << static_cast<int>(c.mode);
    EXPECT_EQ(imagePixel(target, 2, 0), c.second) << static_cast<int>(c.mode);
  }
}

TEST(PlatformDraw, PutClipsAtSignedPositionsAndTakesPartsFromTheTopLeft) {
  Image source = createImage(3, 3, GREEN);
  source.pixels[0] = RED;  // (0, 0)
  Image target = createImage(4, 4, BLACK_COLOUR);
  // Source pixel (1, 1) lands on (0, 0), so the red corner is cut off and a 2 by 2 green block
  // remains.
  putImage(&target, -1, -1, source, PutMode::Opaque);
  EXPECT_EQ(picture(target, GREEN), (std::vector<std::string>{"##..", "##..", "....", "...."}));
  target = createImage(4, 4, BLACK_COLOUR);
  putImage(&target, 3, 3, source, PutMode::Opaque);
  EXPECT_EQ(imagePixel(target, 3, 3), RED);

  target = createImage(4, 4, BLACK_COLOUR);
  putImagePart(&target, 1, 1, source, 2, 1, PutMode::Opaque);
  EXPECT_EQ(picture(target, GREEN), (std::vector<std::string>{"....", "..#.", "....", "...."}));
  EXPECT_EQ(imagePixel(target, 1, 1), RED);
  putImagePart(&target, 0, 0, source, 99, 99, PutMode::Opaque);  // cut to the source
  EXPECT_EQ(imagePixel(target, 3, 3), BLACK_COLOUR);
}

TEST(PlatformDraw, WindowCopyAndClear) {
  clearWindow();
  drawPixel(nullptr, 639, 479, BLUE);
  drawPixel(nullptr, 0, 0, RED);
  // The copy starts at (638, 478), so the window's last pixel (639, 479) is at (1, 1) in it. The
  // copy keeps the size asked for.
  Image copy = getWindowImage(638, 478, 4, 4);
  EXPECT_EQ(copy.width, 4);
  EXPECT_EQ(imagePixel(copy, 1, 1), BLUE);
  EXPECT_EQ(imagePixel(copy, 2, 2), BLACK_COLOUR);  // outside the window
  Image corner = getWindowImage(-1, -1, 2, 2);
  EXPECT_EQ(imagePixel(corner, 1, 1), RED);
  clearWindow();
  EXPECT_EQ(imagePixel(windowImage(), 0, 0), BLACK_COLOUR);
  // A negative width counts as zero and leaves no pixels.
  Image empty = createImage(-3, 2, RED);
  EXPECT_EQ(empty.width, 0);
  EXPECT_TRUE(empty.pixels.empty());
}

}  // namespace

namespace {

TEST(PlatformDraw, HugeArcStaysBoundedAndClipped) {
  // Far outside the image: nothing is drawn, and the point count stays bounded.
  Image image = createImage(8, 8, BLACK_COLOUR);
  // The quotient 1e300 / 1e-300 overflows a double, so the horizontal radius is not even finite
  // here.
  drawArc(&image, 4, 4, 1e300, 1e-300, 0, M_PI, 0xFFFF0000);
  drawArc(&image, 4, 4, 1e12, 1.0, 0, 2 * M_PI, 0xFFFF0000);
  EXPECT_EQ(picture(image, 0xFFFF0000), std::vector<std::string>(8, "........"));
  // A huge circle whose top passes through the image still reaches it.
  drawArc(&image, 4, 1e9, 1e9, 1.0, 0, 2 * M_PI, 0xFFFF0000);
  EXPECT_EQ(imagePixel(image, 4, 0), 0xFFFF0000u);
}

TEST(PlatformText, ClearWindowStartsANewLine) {
  printText("half a line");
  clearWindow();
  EXPECT_EQ(unfinishedTextLine(), "");
}

}  // namespace
