// Drawing in text cells: glyphs in their colour kinds, texts, window frames,
// framed lines cut at the window's edge and the save-error box.
#include "ui/draw.h"

#include <gtest/gtest.h>

#include <memory>

#include "rom/game_data.h"
#include "tests/sample_game_text.h"
#include "tests/test_support.h"
#include "tests/widget_test_support.h"
#include "ui/platform/headless.h"
#include "ui/screen_reader.h"

namespace {

constexpr Colour DARK_BLUE = 0xFF000060;
constexpr Colour GREY = 0xFF7F7F7F;
constexpr Colour SENTINEL = 0xFF123456;

// A font whose glyph g has its ink in column 0, grey in column 1, dark blue
// in column 2, black elsewhere, and g's bits as ink in row 7.
GameData stripeFont() {
  GameData gd;
  for (int g = 0; g < 256; ++g) {
    Image glyph = createImage(8, 8, BLACK_COLOUR);
    for (int y = 0; y < 8; ++y) {
      drawPixel(&glyph, 0, y, MASK_COLOUR);
      drawPixel(&glyph, 1, y, GREY);
      drawPixel(&glyph, 2, y, DARK_BLUE);
    }
    for (int x = 0; x < 8; ++x) {
      if (g & (0x80 >> x)) drawPixel(&glyph, x, 7, MASK_COLOUR);
    }
    gd.glyphImages.push_back(glyph);
  }
  return gd;
}

TEST(Draw, GlyphInkTakesTheKindsColour) {
  struct Case {
    ColourKind kind;
    Colour ink;
  };
  const Case cases[] = {{0, 0xFF000000},  {10, 0xFF00FF00}, {12, 0xFFFF3F3F}, {14, 0xFFFFFF00},
                        {15, 0xFFFFFFFF}, {7, 0xFFFFFFFF},  {1, 0xFFFFFFFF},  {255, 0xFFFFFFFF}};
  GameData gd = stripeFont();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    EXPECT_EQ(colourOfKind(c.kind), c.ink);
    Image image = createImage(24, 16, SENTINEL);
    drawGlyph(gd, 0, 1, 1, c.kind, &image);
    for (int y = 0; y < 8; ++y) {
      EXPECT_EQ(imagePixel(image, 8, 8 + y), c.ink);
      EXPECT_EQ(imagePixel(image, 9, 8 + y), GREY);
      EXPECT_EQ(imagePixel(image, 10, 8 + y), DARK_BLUE);
      EXPECT_EQ(imagePixel(image, 11, 8 + y), BLACK_COLOUR);
    }
    // Only its own cell is drawn.
    EXPECT_EQ(imagePixel(image, 7, 8), SENTINEL);
    EXPECT_EQ(imagePixel(image, 16, 15), SENTINEL);
    EXPECT_EQ(imagePixel(image, 8, 7), SENTINEL);
  }
}

TEST(Draw, TextPutsOneGlyphPerCell) {
  GameData gd = stripeFont();
  Image image = createImage(32, 8, SENTINEL);
  drawText(gd, "", 0, 0, COLOUR_WHITE, &image);
  EXPECT_EQ(image.pixels, createImage(32, 8, SENTINEL).pixels);
  // Byte i goes to column + i - 1; the fourth glyph falls off the image.
  drawText(gd, "\x80\x01\xFF\x80", 1, 0, COLOUR_GREEN, &image);
  EXPECT_EQ(imagePixel(image, 7, 7), SENTINEL);
  EXPECT_EQ(imagePixel(image, 8, 7), 0xFF00FF00);  // 0x80: ink in column 0
  EXPECT_EQ(imagePixel(image, 15, 7), BLACK_COLOUR);
  EXPECT_EQ(imagePixel(image, 23, 7), 0xFF00FF00);  // 0x01: ink in column 7
  EXPECT_EQ(imagePixel(image, 28, 7), 0xFF00FF00);  // 0xFF: ink everywhere
}

// The expected picture of a frame: each piece in white over its cell, then
// the dark blue fill box, both corners included.
Image expectedFrame(const GameData& gd, int width, int height, int c, int r, int w, int h) {
  Image image = createImage(width, height, SENTINEL);
  auto piece = [&](uint8_t code, int column, int row) {
    const Image& glyph = gd.glyphImages[code];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        Colour p = glyph.pixels[y * 8 + x];
        drawPixel(&image, 8 * column + x, 8 * row + y, p == MASK_COLOUR ? 0xFFFFFFFF : p);
      }
    }
  };
  piece(247, c, r);
  piece(249, c + w + 1, r);
  piece(252, c, r + h + 1);
  piece(254, c + w + 1, r + h + 1);
  for (int i = 1; i <= w; ++i) {
    piece(248, c + i, r);
    piece(253, c + i, r + h + 1);
  }
  for (int j = 1; j <= h; ++j) {
    piece(250, c, r + j);
    piece(251, c + w + 1, r + j);
  }
  for (int y = 8 * r + 8; y <= 8 * (r + h) + 8; ++y) {
    for (int x = 8 * c + 8; x <= 8 * (c + w) + 8; ++x) drawPixel(&image, x, y, DARK_BLUE);
  }
  return image;
}

TEST(Draw, FrameCellsAndFill) {
  GameData gd = stripeFont();
  struct Case {
    int c, r, w, h;
  };
  const Case cases[] = {{0, 0, 3, 1}, {1, 2, 5, 3}, {0, 0, 0, 0}, {2, 1, 0, 2}, {1, 1, 4, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.c << "," << k.r << " " << k.w << "x" << k.h);
    Image image = createImage(80, 64, SENTINEL);
    drawFrame(gd, k.c, k.r, k.w, k.h, &image);
    Image expected = expectedFrame(gd, 80, 64, k.c, k.r, k.w, k.h);
    int differing = 0;
    for (size_t i = 0; i < image.pixels.size(); ++i)
      differing += image.pixels[i] != expected.pixels[i];
    EXPECT_EQ(differing, 0);
  }
  // The example: (0, 0, 3, 1) covers cells (0, 0) to (4, 2) and fills
  // pixels (8, 8) to (32, 16).
  Image image = createImage(48, 32, SENTINEL);
  drawFrame(gd, 0, 0, 3, 1, &image);
  EXPECT_EQ(imagePixel(image, 8, 8), DARK_BLUE);
  EXPECT_EQ(imagePixel(image, 32, 16), DARK_BLUE);
  // Past the fill: the corner's grey column and its ink below the fill row.
  EXPECT_EQ(imagePixel(image, 33, 16), GREY);
  EXPECT_EQ(imagePixel(image, 32, 17), 0xFFFFFFFF);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) {
      EXPECT_EQ(imagePixel(image, x, y) == SENTINEL, x >= 40 || y >= 24) << x << "," << y;
    }
  }
}

// A headless backend that keeps the window as it was when a key was asked
// for.
class SnapshotBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  KeyEvent readKey() override {
    seen = windowImage();
    return HeadlessBackend::readKey();
  }
  Image seen;
};

class FramedTextTest : public WidgetTest {};

// A framed line as wide as asked, or as its text; one that would pass the
// window's right edge ends on the last column, its text cut there with ">"
// (blanks past the edge are no text to mark).
TEST_F(FramedTextTest, AFramedLineEndsOnTheWindow) {
  struct Case {
    int column;
    std::string text;
    uint32_t width;
    int wantWidth;
    std::string wantShown;
  };
  const Case cases[] = {
      {10, "ABCDEF", 0, 6, "ABCDEF"},         {10, "ABC", 5, 5, "ABC  "},
      {70, "ABCDEFGHIJKL", 0, 8, "ABCDEFG>"}, {70, "ABC", 12, 8, "ABC     "},
      {70, "ABCDEFGH", 0, 8, "ABCDEFGH"},     {75, "ABCDEFGH", 0, 3, "AB>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at " + std::to_string(c.column));
    clearWindow();
    drawFramedText(gd, c.column, 2, text(c.text), c.width, COLOUR_YELLOW);
    EXPECT_TRUE(showsFrame(gd, c.column, 2, c.wantWidth, 1));
    EXPECT_TRUE(showsText(gd, c.column + 1, 3, text(c.wantShown), COLOUR_YELLOW));
  }
}

// The cells a cut box shows from a shift on, with markers where text lies
// before or after them.
TEST_F(FramedTextTest, CutTextMarksWhatLiesBesideTheCells) {
  struct Case {
    std::string text;
    uint64_t shift;
    uint32_t width;
    std::string want;
  };
  const Case cases[] = {
      {"ABCDEFGH", 0, 5, "ABCD>"}, {"ABCDEFGH", 2, 5, "<DEF>"},
      {"ABCDEFGH", 3, 5, "<EFGH"}, {"ABCDEFGH", 9, 5, "<"},
      {"ABC", 0, 5, "ABC"},        {"ABC   ", 0, 2, "AB"},
      {"ABCDEFGH", 1, 2, "BC"},    {"", 4, 5, ""},
      {"ABCDEFGH", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.shift));
    EXPECT_EQ(cutTextToCells(gd, text(c.text), c.shift, c.width), text(c.want));
  }
}

TEST(Draw, MessageBoxWaitsBlanksAndChangesNoState) {
  GameData gd;
  loadSampleGameText(gd);
  std::vector<ScriptToken> script;
  std::string error;
  ASSERT_TRUE(parseKeyScript("Space", script, error));
  auto backend = std::make_unique<SnapshotBackend>(std::move(script));
  SnapshotBackend* snapshot = backend.get();
  installBackend(std::move(backend));
  Image& window = windowImage();
  std::fill(window.pixels.begin(), window.pixels.end(), SENTINEL);

  std::string message = toGameText(gd, "Bank 1 overflow!");
  ASSERT_EQ(message.size(), 16u);
  showMessageBox(gd, message);

  EXPECT_EQ(snapshot->keysLeft(), 0u);
  EXPECT_EQ(gd.saveFailed, 0);
  // While the key was awaited: the frame on columns 20 to 37 of rows 1 to 3.
  std::vector<std::string> rows = splitLines(readScreenText(gd, snapshot->seen));
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(rows[1].substr(19, 20), " +----------------+ ");
  EXPECT_EQ(rows[2].substr(19, 20), " |Bank 1 overflow!| ");
  EXPECT_EQ(rows[3].substr(19, 20), " +----------------+ ");
  // Afterwards columns 20 to 38 of rows 1 to 3 are black, the rest as it was.
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      bool blanked = x >= 160 && x < 312 && y >= 8 && y < 32;
      ASSERT_EQ(imagePixel(window, x, y), blanked ? BLACK_COLOUR : SENTINEL) << x << "," << y;
    }
  }
  installBackend(std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{}));
  clearWindow();
}

}  // namespace
