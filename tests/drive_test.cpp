// The scripted driver on the whole program: the file selector, the load's
// messages and the driver's exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "rom/game_data.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/platform/headless.h"

namespace {

std::string lastLine(const std::string& text) {
  std::vector<std::string> lines = splitLines(text);
  return lines.empty() ? "" : lines.back();
}

TEST(Drive, RefusedFilesEndWithTheirMessage) {
  struct Case {
    size_t size;
    const char* message;
  };
  const Case cases[] = {{ROM_DATA_SIZE + 1, "FILE SIZE ERROR"},
                        {ROM_IMAGE_SIZE - 1, "FILE SIZE ERROR"},
                        {0, "FILE EMPTY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TempDir dir;
    writeFile(dir.file("bad.smc"), std::string(c.size, '\x5A'));
    // "[..]" then "bad.smc": Down, Enter picks the file, Enter answers the
    // key wait after the message.
    DriveResult result = runDrive(dir.path, "Down Enter Enter");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(lastLine(result.log), c.message);
    EXPECT_EQ(splitLines(result.log).size(), 1u);
  }
}

TEST(Drive, SpentScriptExitsTwoWithOutputs) {
  TempDir dir;
  writeFile(dir.file("bad.smc"), std::string(10, 'x'));
  DriveResult result = runDrive(dir.path, "Down Enter");  // no key for the wait
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(lastLine(result.log), "FILE SIZE ERROR");
}

TEST(Drive, SelectorListsAndMovesBetweenDirectories) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("roms"));
  writeFile(dir.file("b.smc"), "x");
  writeFile(dir.file("a.txt"), "x");
  writeFile(dir.file("roms/inner.smc"), "");

  // Esc at once: the program ends quietly, with no window.
  DriveResult result = runDrive(dir.path, "Esc");
  EXPECT_EQ(result.exitCode, 0);
  std::vector<std::string> console = splitLines(result.console);
  ASSERT_GE(console.size(), 7u);
  EXPECT_EQ(console[0], "Select file:");
  EXPECT_EQ(console[1], "");
  EXPECT_EQ(console[2], std::filesystem::canonical(dir.path).string());
  EXPECT_EQ(console[3], "[..]");
  EXPECT_EQ(console[4], "[roms]");
  EXPECT_EQ(console[5], "a.txt");
  EXPECT_EQ(console[6], "b.smc");
  EXPECT_EQ(result.log, "");

  // Into the subdirectory, whose empty file is then chosen.
  result = runDrive(dir.path, "Down Enter Down Enter Enter");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(lastLine(result.log), "FILE EMPTY");

  // Into the subdirectory and back up with "[..]", then Esc.
  result = runDrive(dir.path, "Down Enter Enter Esc");
  EXPECT_EQ(result.exitCode, 0);
  console = splitLines(result.console);
  EXPECT_EQ(console[2], std::filesystem::canonical(dir.path).string());
  EXPECT_EQ(console[4], "[roms]");
}

TEST(Drive, SelectorWindowScrollsWithEnd) {
  TempDir dir;
  for (int i = 0; i < 30; ++i) writeFile(dir.file("f" + std::to_string(100 + i)), "x");
  // 31 items in a 20-row window: End puts the last at the bottom row.
  DriveResult result = runDrive(dir.path, "End Esc");
  std::vector<std::string> console = splitLines(result.console);
  ASSERT_GE(console.size(), 23u);
  EXPECT_EQ(console[3], "f110");
  EXPECT_EQ(console[22], "f129");

  TempDir small;
  for (int i = 0; i < 4; ++i) writeFile(small.file("g" + std::to_string(i)), "x");
  result = runDrive(small.path, "End Esc");
  console = splitLines(result.console);
  EXPECT_EQ(console[3], "[..]");
  EXPECT_EQ(console[7], "g3");
}

TEST(Drive, SampleRomLoads) {
  TempDir dir;
  writeFile(dir.file("sample.smc"), buildSampleRom(false));
  DriveResult result = runDrive(dir.path, "Down Enter");
  EXPECT_EQ(result.exitCode, 2);  // waiting on the main menu
  for (const std::string& line : splitLines(result.log)) {
    EXPECT_EQ(line.substr(line.size() >= 4 ? line.size() - 4 : 0), "DONE") << line;
  }
}

TEST(KeyScript, Tokens) {
  std::vector<ScriptToken> tokens;
  std::string error;
  ASSERT_TRUE(parseKeyScript("Enter Shift+Up \"aB\" Down*3 Tick Space", tokens, error)) << error;
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0].key.code, KEY_ENTER);
  EXPECT_FALSE(tokens[0].key.shift);
  EXPECT_EQ(tokens[1].key.code, KEY_UP);
  EXPECT_TRUE(tokens[1].key.shift);
  EXPECT_EQ(tokens[2].key.code, static_cast<KeyCode>('a'));
  EXPECT_EQ(tokens[3].key.code, static_cast<KeyCode>('B'));
  EXPECT_TRUE(tokens[3].key.shift);
  for (int i = 4; i < 7; ++i) EXPECT_EQ(tokens[i].key.code, KEY_DOWN);
  EXPECT_TRUE(tokens[7].tick);
  EXPECT_EQ(tokens[8].key.code, KEY_SPACE);

  for (const char* bad : {"Bogus", "\"open", "Down*", "Down*9999999", "Shift+Tick"}) {
    tokens.clear();
    EXPECT_FALSE(parseKeyScript(bad, tokens, error)) << bad;
  }
}

}  // namespace

namespace {

// Relative output paths name files of the directory the driver started in,
// whatever directory the file selector ends in.
TEST(Drive, RelativeOutputsStayWhereTheDriverStarted) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("sub"));
  writeFile(dir.file("sub/bad.smc"), "x");
  std::string command = "cd '" + dir.path + "' && '" + ROMWRIGHT_DRIVE +
                        "' --keys 'Down Enter Down Enter Enter' --log log.txt --console con.txt "
                        ">/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()) >> 8, 0);
  EXPECT_EQ(readFile(dir.file("log.txt")), "FILE SIZE ERROR\n");
  EXPECT_NE(readFile(dir.file("con.txt")).find("bad.smc"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("sub/log.txt")));
}

}  // namespace
