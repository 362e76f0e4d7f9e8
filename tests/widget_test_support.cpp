/*
 * Reads text cells back from pixels by comparing them with glyphs drawn by drawGlyph itself, and
 * builds the test checks on that. readCell looks a cell's 64 pixels up in a table of drawn glyphs;
 * showsGlyph compares the result with the expected code and kind, and showsText repeats this along
 * a row. showsFrame compares pixels directly, because the frame's fill covers parts of some
 * pieces. The glyphs in gd must be set up before the first lookup, since the table is built once
 * and then kept for the whole process.
 */
#include "tests/widget_test_support.h"

#include <map>

#include "rom/game_text.h"
#include "ui/draw.h"

namespace {

constexpr int KINDS[] = {0, 10, 12, 14, 15};

using Pattern = std::vector<Colour>;

// Column and row count cells of 8 pixels, so cell (2, 1) starts at pixel (16, 8). The pixels are
// taken row by row, and keys match only if both sides use this order.
Pattern cellPattern(const Image& image, int column, int row) {
  Pattern pattern;
  pattern.reserve(64);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) pattern.push_back(imagePixel(image, 8 * column + x, 8 * row + y));
  }
  return pattern;
}

// Every glyph in every kind, as drawGlyph draws it.
const std::map<Pattern, Cell>& cellPatterns(const GameData& gd) {
  // Filled from the gd of the first call; later calls ignore theirs. This holds as long as every
  // test uses the same glyphs, as setUpWidgetGameData provides.
  static std::map<Pattern, Cell> patterns;
  if (patterns.empty()) {
    Image scratch = createImage(8, 8, BLACK_COLOUR);
    for (int kind : KINDS) {
      for (int code = 0; code < 256; ++code) {
        drawGlyph(gd, static_cast<uint8_t>(code), 0, 0, static_cast<ColourKind>(kind), &scratch);
        // If two draws gave identical pixels, the later one would replace the earlier, so glyphs
        // must differ in every kind to be read back unambiguously.
        patterns[cellPattern(scratch, 0, 0)] = Cell{code, kind};
      }
    }
  }
  return patterns;
}

std::string describe(const Cell& cell) {
  if (cell.code < 0) return "(no glyph)";
  return "(code " + std::to_string(cell.code) + ", kind " + std::to_string(cell.kind) + ")";
}

}  // namespace

void setUpWidgetGameData(GameData& gd) {
  // Clearing first keeps the index equal to the glyph code when gd is set up again.
  gd.glyphImages.clear();
  for (int code = 0; code < 256; ++code) {
    Image glyph = createImage(8, 8, MASK_COLOUR);
    for (int x = 0; x < 8; ++x) {
      // The highest bit is leftmost: code 5 (binary 00000101) gets GLYPH_COLOURS[2] at x = 5 and x
      // = 7.
      glyph.pixels[3 * 8 + x] = (code & (0x80 >> x)) ? GLYPH_COLOURS[2] : GLYPH_COLOURS[1];
    }
    gd.glyphImages.push_back(glyph);
  }
  for (int c = 32; c <= 126; ++c) gd.charMap[c] = static_cast<uint8_t>(c + 100);
}

KeyEvent RecordingBackend::readKey() {
  // The copy is taken before the key is consumed, so screens[0] is the window before the first
  // key. A later read may reallocate the vector, which invalidates pointers to saved screens.
  screens.push_back(windowImage());
  return HeadlessBackend::readKey();
}

RecordingBackend& useKeys(const std::string& script) {
  return useScriptedBackend<RecordingBackend>(script);
}

Cell readCell(const GameData& gd, int column, int row, const Image* screen) {
  const Image& image = screen ? *screen : windowImage();
  // The match is exact: one differing pixel yields the default Cell, with code and kind -1.
  auto found = cellPatterns(gd).find(cellPattern(image, column, row));
  return found == cellPatterns(gd).end() ? Cell{} : found->second;
}

::testing::AssertionResult showsGlyph(const GameData& gd, int column, int row, int code, int kind,
                                      const Image* screen) {
  Cell cell = readCell(gd, column, row, screen);
  if (cell.code == code && cell.kind == kind) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "cell (" << column << ", " << row << ") holds " << describe(cell) << ", expected "
         << describe(Cell{code, kind});
}

::testing::AssertionResult showsText(const GameData& gd, int column, int row,
                                     const std::string& gameText, int kind, const Image* screen) {
  // Bytes go through uint8_t because game text exceeds 127 ('a' becomes 197) and a signed char
  // would turn negative. Empty text succeeds.
  for (size_t i = 0; i < gameText.size(); ++i) {
    ::testing::AssertionResult one = showsGlyph(gd, column + static_cast<int>(i), row,
                                                static_cast<uint8_t>(gameText[i]), kind, screen);
    if (!one) return one << " (byte " << i + 1 << " of the text)";
  }
  return ::testing::AssertionSuccess();
}

namespace {

// Which pixels of a frame piece the frame's fill covers: the first pixel
// column of the right edge, the first pixel row of the bottom edge, and the
// bottom-right corner's first pixel.
enum class Fill { None, Column, Row, Corner };

// Compares a cell with the glyph as drawGlyph draws it, the filled pixels
// holding the frame's fill instead.
::testing::AssertionResult showsFramePiece(const GameData& gd, const Image& image, int column,
                                           int row, int code, Fill fill) {
  Image expected = createImage(8, 8, BLACK_COLOUR);
  drawGlyph(gd, static_cast<uint8_t>(code), 0, 0, COLOUR_WHITE, &expected);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool filled = (fill == Fill::Column && x == 0) || (fill == Fill::Row && y == 0) ||
                    (fill == Fill::Corner && x == 0 && y == 0);
      Colour want = filled ? FRAME_FILL_COLOUR : imagePixel(expected, x, y);
      if (imagePixel(image, 8 * column + x, 8 * row + y) != want) {
        return ::testing::AssertionFailure()
               << "cell (" << column << ", " << row << ") is not frame piece " << code;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

::testing::AssertionResult showsFrame(const GameData& gd, int column, int row, int width,
                                      int height, const Image* screen) {
  const Image& image = screen ? *screen : windowImage();
  // Width and height exclude the border: column 2 with width 3 has its inside at 3 to 5 and its
  // right edge at 6.
  const int right = column + width + 1, bottom = row + height + 1;
  auto piece = [&](int c, int r, int code, Fill fill = Fill::None) {
    return showsFramePiece(gd, image, c, r, code, fill);
  };
  std::vector<::testing::AssertionResult> results;
  results.push_back(piece(column, row, GLYPH_FRAME_TOP_LEFT));
  results.push_back(piece(right, row, GLYPH_FRAME_TOP_RIGHT));
  results.push_back(piece(column, bottom, GLYPH_FRAME_BOTTOM_LEFT));
  results.push_back(piece(right, bottom, GLYPH_FRAME_BOTTOM_RIGHT, Fill::Corner));
  for (int c = column + 1; c <= column + width; ++c) {
    results.push_back(piece(c, row, GLYPH_FRAME_TOP));
    results.push_back(piece(c, bottom, GLYPH_FRAME_BOTTOM, Fill::Row));
  }
  for (int r = row + 1; r <= row + height; ++r) {
    // A menu's pointer stands on the left edge.
    if (readCell(gd, column, r, screen).code != GLYPH_POINTER) {
      results.push_back(piece(column, r, GLYPH_FRAME_LEFT));
    }
    results.push_back(piece(right, r, GLYPH_FRAME_RIGHT, Fill::Column));
  }
  // All pieces have been checked by now; the first failure in the order they were added is
  // returned.
  for (auto& result : results) {
    if (!result) return result;
  }
  return ::testing::AssertionSuccess();
}

void paintWindowPattern() {
  Image& window = windowImage();
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      // The mask keeps the sum out of the top byte, which stays 0xFF: pixel (1, 1) gives 112648,
      // stored as 0xFF01B808.
      window.pixels[static_cast<size_t>(y) * window.width + x] =
          0xFF000000u | static_cast<Colour>((x * 7919 + y * 104729) & 0xFFFFFF);
    }
  }
}

void WidgetTest::SetUp() {
  setUpWidgetGameData(gd);
  // The window outlives a single test, so what the previous one drew must be removed.
  clearWindow();
}

std::string WidgetTest::text(const std::string& ascii) const {
  return toGameText(gd, ascii);
}
