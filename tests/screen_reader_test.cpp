// Reading drawn game text back off the screen, in-process and through the
// driver's --screen and --colours outputs.
#include "ui/screen_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "rom/game_data.h"
#include "tests/sample_game_text.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/draw.h"

namespace {

std::string printableAscii() {
  std::string text;
  for (int c = 32; c <= 126; ++c) text += static_cast<char>(c);
  return text;
}

TEST(ScreenReader, TextInEveryColourKind) {
  GameData gd;
  loadSampleGameText(gd);
  struct Case {
    ColourKind kind;
    char letter;
  };
  const Case cases[] = {{COLOUR_WHITE, 'w'},     {COLOUR_YELLOW, 'y'}, {COLOUR_GREEN, 'g'},
                        {COLOUR_LIGHT_RED, 'r'}, {COLOUR_BLACK, 'k'},  {7, 'w'}};
  // Every printable character, over two rows of 80 cells.
  const std::string text = printableAscii();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Image image = createImage(640, 480, BLACK_COLOUR);
    drawText(gd, toGameText(gd, text.substr(0, 80)), 0, 10, c.kind, &image);
    drawText(gd, toGameText(gd, text.substr(80)), 0, 11, c.kind, &image);
    std::vector<std::string> rows = splitLines(readScreenText(gd, image));
    std::vector<std::string> colours = splitLines(readScreenColours(gd, image));
    ASSERT_EQ(rows.size(), 60u);
    ASSERT_EQ(colours.size(), 60u);
    for (size_t r = 0; r < 60; ++r) {
      ASSERT_EQ(rows[r].size(), 80u);
      ASSERT_EQ(colours[r].size(), 80u);
    }
    EXPECT_EQ(rows[10], text.substr(0, 80));
    EXPECT_EQ(rows[11], text.substr(80) + std::string(80 - text.substr(80).size(), ' '));
    // The space has no ink: it shows no colour.
    std::string expected(80, c.letter);
    expected[0] = '.';
    EXPECT_EQ(colours[10], expected);
    EXPECT_EQ(rows[9], std::string(80, ' '));
    EXPECT_EQ(colours[9], std::string(80, '.'));
  }
}

TEST(ScreenReader, FramePointerAndUnknownCells) {
  GameData gd;
  loadSampleGameText(gd);
  clearWindow();
  drawFrame(gd, 2, 1, 6, 2);
  drawGlyph(gd, 20, 3, 2, COLOUR_WHITE);
  drawText(gd, toGameText(gd, "Save"), 4, 2, COLOUR_YELLOW);
  drawText(gd, toGameText(gd, "Quit"), 4, 3, COLOUR_BLACK);
  drawGlyph(gd, 0x90, 10, 2, COLOUR_WHITE);  // a pair code's filler glyph
  drawGlyph(gd, 20, 11, 2, COLOUR_GREEN);
  // A frame with no inner area is only its corners.
  drawFrame(gd, 14, 1, 0, 0);
  std::vector<std::string> rows = splitLines(readScreenText(gd, windowImage()));
  std::vector<std::string> colours = splitLines(readScreenColours(gd, windowImage()));
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(rows[0], std::string(80, ' '));
  EXPECT_EQ(rows[1].substr(0, 18), "  +------+    ++  ");
  EXPECT_EQ(rows[2].substr(0, 18), "  |>Save |#>  ++  ");
  EXPECT_EQ(rows[3].substr(0, 18), "  | Quit |        ");
  EXPECT_EQ(rows[4].substr(0, 18), "  +------+        ");
  EXPECT_EQ(rows[5], std::string(80, ' '));
  EXPECT_EQ(colours[1].substr(0, 12), "..wwwwwwww..");
  EXPECT_EQ(colours[2].substr(0, 12), "..wwyyyy.w.g");
  EXPECT_EQ(colours[3].substr(0, 12), "..w.kkkk.w..");
  clearWindow();
}

// The wrong frame-fill match would break on the right and bottom edges:
// here the fill reaches into their first pixel column and row.
TEST(ScreenReader, FrameFillDoesNotHideTheEdges) {
  GameData gd;
  loadSampleGameText(gd);
  // A font whose right, bottom and bottom-right pieces have ink in their
  // first column and row, where the frame's fill then lies.
  for (int code : {251, 253, 254}) {
    Image& glyph = gd.glyphImages[code];
    for (int i = 0; i < 8; ++i) {
      if (code != 253) glyph.pixels[i * 8] = MASK_COLOUR;
      if (code != 251) glyph.pixels[i] = MASK_COLOUR;
    }
  }
  Image image = createImage(80, 48, BLACK_COLOUR);
  drawFrame(gd, 0, 0, 3, 2, &image);
  std::vector<std::string> rows = splitLines(readScreenText(gd, image));
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], "+---+     ");
  EXPECT_EQ(rows[1], "|   |     ");
  EXPECT_EQ(rows[2], "|   |     ");
  EXPECT_EQ(rows[3], "+---+     ");
}

TEST(ScreenReader, NoFontReadsEveryDrawnCellAsUnknown) {
  GameData gd;  // no glyphs loaded
  Image image = createImage(16, 8, BLACK_COLOUR);
  drawPixel(&image, 3, 3, 0xFFFFFFFF);
  EXPECT_EQ(readScreenText(gd, image), "# \n");
  EXPECT_EQ(readScreenColours(gd, image), "..\n");
}

// The driver writes both grids when the program ends: after the load of the
// sample ROM, the window holds only the plain progress lines, which are not
// game text.
TEST(ScreenReader, DriverWritesScreenAndColours) {
  TempDir dir;
  writeFile(dir.file("sample.smc"), buildSampleRom(false));
  std::filesystem::create_directory(dir.file("config"));
  std::filesystem::copy_file(std::string(ROMWRIGHT_SOURCE_DIR) + "/config/font.dat",
                             dir.file("config/font.dat"));
  // "[..]", "[config]", then the ROM: the main menu, in game text.
  DriveResult result = runDrive(dir.path, "Down Down Enter");
  EXPECT_EQ(result.exitCode, 2);
  std::vector<std::string> rows = splitLines(result.screen);
  std::vector<std::string> colours = splitLines(result.colours);
  ASSERT_EQ(rows.size(), 60u);
  ASSERT_EQ(colours.size(), 60u);
  for (size_t r = 0; r < 60; ++r) {
    EXPECT_EQ(rows[r].size(), 80u);
    EXPECT_EQ(colours[r].size(), 80u);
  }
  EXPECT_EQ(rows[1].substr(0, 9), ">Save ROM");
  EXPECT_EQ(colours[1].substr(0, 9), "wwwww.www");  // the pointer is white too

  // Plain text lines are not game text: they read as "#" and have no colour.
  writeFile(dir.file("sample.smc"), "too short");
  result = runDrive(dir.path, "Down Down Enter Enter");
  EXPECT_EQ(result.exitCode, 0);
  rows = splitLines(result.screen);
  colours = splitLines(result.colours);
  ASSERT_EQ(rows.size(), 60u);
  const std::string message = "FILE SIZE ERROR";
  for (size_t i = 0; i < message.size(); ++i) EXPECT_EQ(rows[0][i], message[i] == ' ' ? ' ' : '#');
  for (size_t r = 0; r < 60; ++r) EXPECT_EQ(colours[r], std::string(80, '.'));
}

}  // namespace
