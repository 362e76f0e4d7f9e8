#include "ui/markers.h"

#include "rom/game_data.h"
#include "ui/platform/platform.h"

namespace {

constexpr Colour MARKER_RED = 0xFFFF0000;
constexpr Colour MARKER_BLACK = 0xFF000000;
constexpr int MARKER_SIZE = 16;

Image blankMarker() {
  return createImage(MARKER_SIZE, MARKER_SIZE, MASK_COLOUR);
}

// The curved arrow: an arc over the top from the right to the left end,
// where the two strokes of the head meet.
void drawWarpArrow(Image& image, int cx, int cy, Colour colour) {
  drawArc(&image, cx, cy, 7, 1.3333, 0, 3.14, colour);
  drawLine(&image, cx - 5, cy, cx - 7, cy - 2, colour);
  drawLine(&image, cx - 5, cy, cx - 3, cy - 2, colour);
}

}  // namespace

void makeOverlayMarkers(GameData& gd) {
  OverlayMarkers& markers = gd.overlayMarkers;

  // The black arrow is the shadow; the red one sits one pixel up and left.
  markers.warpMarker = blankMarker();
  drawWarpArrow(markers.warpMarker, 8, 13, MARKER_BLACK);
  drawWarpArrow(markers.warpMarker, 7, 12, MARKER_RED);

  markers.triggerDotMarker = blankMarker();
  drawBox(&markers.triggerDotMarker, 7, 7, 8, 8, MARKER_RED);
  drawBox(&markers.triggerDotMarker, 6, 6, 9, 9, MARKER_BLACK);

  markers.triggerFrameMarker = blankMarker();
  drawBox(&markers.triggerFrameMarker, 0, 0, 15, 15, MARKER_RED);
  drawBox(&markers.triggerFrameMarker, 1, 1, 14, 14, MARKER_BLACK);

  markers.priorityDotsMarker = blankMarker();
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 4; ++j) {
      int x = 4 * j + 2 * (i % 2), y = 2 * i;
      drawPixel(&markers.priorityDotsMarker, x, y, MARKER_RED);
      drawPixel(&markers.priorityDotsMarker, x + 1, y, MARKER_BLACK);
    }
  }
}
