// The elliptic arc's angles.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/platform/platform.h"

namespace {

constexpr Colour RED = 0xFFFF0000;

TEST(PlatformArc, AnglesRunCounterClockwiseFromStartToEnd) {
  // A circle of radius 4 around (4, 4); an arc from 3/2 pi to 1/2 pi passes
  // through the angle 0 and is the right half, not the left one.
  struct Case {
    double start, end;
    bool right, top, left, bottom;
  };
  const Case cases[] = {
      {1.5 * M_PI, 0.5 * M_PI, true, true, false, true},
      {0.5 * M_PI, 1.5 * M_PI, false, true, true, true},
      {M_PI, 0.25 * M_PI, true, false, true, true},
      {0, 2 * M_PI, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    Image image = createImage(9, 9, BLACK_COLOUR);
    drawArc(&image, 4, 4, 4, 1.0, c.start, c.end, RED);
    EXPECT_EQ(imagePixel(image, 8, 4) == RED, c.right);
    EXPECT_EQ(imagePixel(image, 4, 0) == RED, c.top);
    EXPECT_EQ(imagePixel(image, 0, 4) == RED, c.left);
    EXPECT_EQ(imagePixel(image, 4, 8) == RED, c.bottom);
  }
}

}  // namespace
