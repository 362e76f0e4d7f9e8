// The platform's services other than drawing: the elliptic arc across the
// zero angle, text files by lines, directory listings, file replacement,
// PNG screenshots, the headless keys and virtual clock, and text lines.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "tests/test_support.h"
#include "ui/platform/headless.h"
#include "ui/platform/platform.h"

namespace {

// Checks the platform services against real files in temporary directories and against a scripted
// headless backend. For the key and text tests, ScriptedBackend parses a script into tokens and
// installs a backend that hands them out; the platform's free functions then consume them in
// order, so the sequence of calls in a test has to match its script. The current directory, the
// window and the installed backend belong to the whole process, and tests that change them put
// them back.
constexpr Colour RED = 0xFFFF0000;

TEST(PlatformArc, AnglesRunCounterClockwiseFromStartToEnd) {
  // A circle of radius 4 around (4, 4); an arc from 3/2 pi to 1/2 pi passes
  // through the angle 0 and is the right half, not the left one.
  struct Case {
    double start, end;
    bool right, top, left, bottom;
  };
  // An end smaller than the start means that the arc runs on through the zero angle. From pi to pi
  // / 4 it passes the left, the bottom at 3/2 pi and the right at 0, and stops before the top at
  // pi / 2.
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

TEST(PlatformFiles, TextLinesEndAtCrLfAndCrLf) {
  // A line end closes a line and does not open another, so "\n" is one empty line and an empty
  // file has none. In "a\r\r\n" the first CR closes "a", and the CR LF pair after it closes one
  // empty line.
  const struct {
    const char* content;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb\r\n", {"a", "", "b"}},
      {"a\r\r\n", {"a", ""}},
      {"\n", {""}},
      {"", {}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    writeFile(dir.file("lines.txt"), c.content);
    std::optional<std::vector<std::string>> lines = readTextLines(dir.file("lines.txt"));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines);
  }
  EXPECT_FALSE(readTextLines(dir.file("absent.txt")).has_value());
  EXPECT_FALSE(readTextLines(dir.path).has_value());
}

TEST(PlatformFiles, ListingsAreSortedAndSeparateDirectoriesFromFiles) {
  TempDir dir;
  for (const char* name : {"zeta", "Alpha", "beta"}) writeFile(dir.file(name), "x");
  for (const char* name : {"sub2", "sub1"}) std::filesystem::create_directory(dir.file(name));
  // The listings work on the current directory, which the whole process shares. Both results are
  // collected first and compared only after the old directory is back.
  const std::string before = currentDirectory();
  ASSERT_TRUE(changeDirectory(dir.path));
  std::vector<std::string> directories = listDirectories();
  std::vector<std::string> files = listFiles();
  EXPECT_TRUE(changeDirectory(".."));
  // The temporary path may contain symbolic links, so it is resolved before its parent is
  // compared.
  EXPECT_EQ(currentDirectory(), std::filesystem::canonical(dir.path).parent_path().string());
  ASSERT_TRUE(changeDirectory(before));
  EXPECT_EQ(directories, (std::vector<std::string>{"sub1", "sub2"}));
  EXPECT_EQ(files, (std::vector<std::string>{"Alpha", "beta", "zeta"}));
  EXPECT_FALSE(changeDirectory(dir.file("absent")));
}

TEST(PlatformFiles, ReplaceKeepsTheFileWhole) {
  TempDir dir;
  const std::string path = dir.file("rom.smc");
  // The old content is longer than the new one, so a write over it without truncation would leave
  // a tail and a length of 100 instead of 5.
  writeFile(path, std::string(100, 'a'));
  ASSERT_TRUE(replaceFile(path, "short"));
  EXPECT_EQ(readFile(path), "short");
  EXPECT_EQ(readableFileLength(path), std::optional<uint64_t>(5));
  EXPECT_EQ(readWholeFile(path), std::optional<std::string>("short"));
  // Nothing is left beside it.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  // A file in a directory that does not exist cannot be written.
  EXPECT_FALSE(replaceFile(dir.file("absent/rom.smc"), "x"));
  EXPECT_FALSE(readWholeFile(dir.file("absent/rom.smc")).has_value());
  EXPECT_FALSE(readableFileLength(dir.path).has_value());
}

TEST(PlatformFiles, ReadOnlyFileIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  const std::string path = dir.file("rom.smc");
  writeFile(path, "kept");
  // Only the file is read-only; its directory stays writable. Renaming a new file over it would
  // therefore succeed, so replaceFile has to respect the file's own permission.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(replaceFile(path, "new"));
  chmod(path.c_str(), 0644);
  EXPECT_EQ(readFile(path), "kept");
  EXPECT_FALSE(std::filesystem::exists(path + ".romwright-save"));
}

TEST(PlatformPng, ScreenshotDecodesToTheImage) {
  Image image = createImage(3, 2, BLACK_COLOUR);
  image.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF123456, 0xFFFFFFFF, MASK_COLOUR};
  TempDir dir;
  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(writePng(image, path));

  std::optional<Image> decoded = readPng(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    // The decoded picture is fully opaque, so the alpha byte is set in the expected value whatever
    // the source pixel held.
    EXPECT_EQ(decoded->pixels[i], image.pixels[i] | 0xFF000000u) << i;
  }
  EXPECT_FALSE(writePng(image, dir.file("absent/shot.png")));
}

// Installs a headless backend for one test and the default one after it.
struct ScriptedBackend {
  // Not owned: the installed backend belongs to the platform, and this pointer is valid only until
  // another one is installed.
  HeadlessBackend* backend;
  explicit ScriptedBackend(const std::string& keys) {
    std::vector<ScriptToken> tokens;
    std::string error;
    // A constructor cannot use the ASSERT macros, which return from the function, so a bad script
    // is reported here and the test goes on.
    EXPECT_TRUE(parseKeyScript(keys, tokens, error)) << error;
    auto owned = std::make_unique<HeadlessBackend>(std::move(tokens));
    backend = owned.get();
    installBackend(std::move(owned));
  }
  ~ScriptedBackend() { installBackend(nullptr); }
};

TEST(HeadlessKeys, ShiftBelongsToEachKeyAndTicksMoveTheClock) {
  ScriptedBackend run("Shift+Enter Tick Tick Down \"A\" Tick Esc");
  EXPECT_EQ(timerSeconds(), 0.0);
  EXPECT_EQ(readKey(), KEY_ENTER);
  // The shift state is that of the last key delivered and holds until the next one. Both shift
  // keys report it together.
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_TRUE(isKeyDown(SCAN_RIGHT_SHIFT));
  EXPECT_FALSE(isKeyDown(30));
  // A poll sees each tick as no key, and the clock moves by a quarter second.
  EXPECT_EQ(pollKey(1.0), std::nullopt);
  EXPECT_EQ(timerSeconds(), TICK_SECONDS);
  EXPECT_EQ(pollKey(), std::nullopt);
  EXPECT_EQ(pollKey(), std::optional<KeyCode>(KEY_DOWN));
  EXPECT_FALSE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_EQ(readKey(), static_cast<KeyCode>('A'));
  // The script has no Shift before "A"; the capital letter itself brings the shift state.
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  // A blocking read lets the ticks before its key pass.
  EXPECT_EQ(readKey(), KEY_ESC);
  EXPECT_FALSE(isKeyDown(SCAN_RIGHT_SHIFT));
  EXPECT_EQ(timerSeconds(), 3 * TICK_SECONDS);
  EXPECT_EQ(run.backend->keysLeft(), 0u);
}

TEST(HeadlessKeys, SpentScriptEndsWithTwoUnlessAKeyAnswers) {
  // The statement runs in a child process, so neither the exit nor the backend installed there
  // touches this one.
  EXPECT_EXIT(
      {
        ScriptedBackend run("");
        readKey();
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        ScriptedBackend run("");
        pollKey();
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        ScriptedBackend run("");
        endProgram();
      },
      ::testing::ExitedWithCode(0), "");
  ScriptedBackend run("");
  // With this set, a spent script answers each read with the same key, here Tab with shift held,
  // instead of ending the program.
  run.backend->keyWhenSpent = KeyEvent{KEY_TAB, true};
  EXPECT_EQ(readKey(), KEY_TAB);
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_EQ(consoleReadKey(), KEY_TAB);
}

TEST(HeadlessConsole, PrintsAtTheCursor) {
  ScriptedBackend run("");
  consoleClear();
  consolePrint("top", true);
  consolePrint("next", false);
  consolePrint("!", true);
  // Row first, then column, both counted from 1: (4, 3) is the fourth line after two blanks.
  consoleLocate(4, 3);
  consoleColours(0, 7);
  consolePrint("at 4,3", false);
  std::vector<std::string> lines = splitLines(run.backend->consoleText());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "top");
  EXPECT_EQ(lines[1], "next!");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "  at 4,3");
}

TEST(WindowText, LinesStartAtTheTopLeftAndFollowEachOther) {
  ScriptedBackend run("");
  openWindow();
  printText("Reading... ");
  EXPECT_EQ(unfinishedTextLine(), "Reading... ");
  // printLine completes the text left open by printText, so the log gets one joined entry.
  printLine("DONE");
  printLine("second");
  EXPECT_EQ(unfinishedTextLine(), "");
  EXPECT_EQ(run.backend->textLog(), (std::vector<std::string>{"Reading... DONE", "second"}));
  // "R" at the top left cell, "s" at the start of the second text row.
  auto cellHasInk = [](int column, int row) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (imagePixel(windowImage(), column * 8 + x, row * 8 + y) != BLACK_COLOUR) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(cellHasInk(0, 0));
  EXPECT_TRUE(cellHasInk(0, 1));
  EXPECT_FALSE(cellHasInk(0, 2));
  // "Reading... DONE" fills 15 cells, columns 0 to 14, so column 20 has to be empty.
  EXPECT_FALSE(cellHasInk(20, 0));
  clearWindow();
}

}  // namespace
