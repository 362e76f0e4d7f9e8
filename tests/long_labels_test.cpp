// Label files with names longer than the screens were laid out for, through
// the whole program: every frame an editor draws from them still ends on
// the window, its text cut there with a ">" where it goes on.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

constexpr int WEAPONS_ITEM = 5;
constexpr int JOBS_ITEM = 10;
constexpr int ACTORS_ITEM = 13;

// A name of 40 characters that begins with its tag and number.
std::string longName(const std::string& tag, int k) {
  return (tag + std::to_string(k) + "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN").substr(0, 40);
}

// The label files: elements and statuses, spell sets and actors.
std::map<std::string, std::string> longLabelFiles() {
  std::string elements;
  for (int k = 1; k <= 40; ++k) {
    elements += (k > 1 ? "," : "") + std::string(k < 10 ? "0" : "") + std::to_string(k) + " " +
                longName("El", k);
  }
  std::string spellSets;
  for (int k = 1; k <= 64; ++k) {
    spellSets +=
        std::string(k < 10 ? "0" : "") + std::to_string(k) + "  " + longName("Set", k) + "\n";
  }
  std::string actors;
  for (int k = 1; k <= 20; ++k) {
    actors += std::string(k < 10 ? "0" : "") + std::to_string(k) + "  " + longName("Act", k) + "\n";
  }
  return {{"elements.dat", elements + "\n"}, {"spellsets.dat", spellSets}, {"actors.dat", actors}};
}

// The rows where something other than a frame's right edge, a corner or a
// blank stands on the window's last column: a frame or text that runs on.
std::vector<std::string> rowsPastTheEdge(const std::vector<std::string>& screen) {
  std::vector<std::string> rows;
  for (const std::string& line : screen) {
    if (line.size() >= 80 && line[79] != ' ' && line[79] != '|' && line[79] != '+') {
      rows.push_back(line);
    }
  }
  return rows;
}

TEST(LongLabels, EditorFramesEndOnTheWindow) {
  struct Case {
    const char* name;
    int item;
    std::vector<ScreenText> screen;
  };
  const Case cases[] = {
      // The element/status form's index box is as wide as its flag menu,
      // which ends on the last column.
      {"weapons: the element form",
       WEAPONS_ITEM,
       {{7, 11, "+" + std::string(67, '-') + "+"},
        {8, 11, "|Index:  83"},
        {9, 11, "+" + std::string(67, '-') + "+"},
        {11, 11, "|El1abcdefghijklmnopq>  El9abcdefghijklmnopq>  El17abcdefghijklmnop>|"}}},
      // The headings' frame over the spell set links ends with the links.
      {"jobs: the spell set links",
       JOBS_ITEM,
       {{3, 18, "+" + std::string(60, '-') + "+"},
        {4, 18, "|Combat                         Menu                         |"},
        {7, 18, "|Set2abcdefghijklmnopqrstuvwx>  Set3abcdefghijklmnopqrstuvwx>|"}}},
      // The special set and job change lines, each as wide as its text.
      {"actors: the two lines",
       ACTORS_ITEM,
       {{13, 42, "|Replace Black with Ninjt for Act12a>|"},
        {16, 42, "|Change Act9abcdefghijklmnopqrstuvwx>|"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoDir demo(buildSampleRom(false));
    for (const auto& [name, contents] : longLabelFiles()) {
      writeFile(demo.dir.file("config/" + name), contents);
    }
    const DriveResult shown = runDrive(demo.dir.path, keysToEditor(c.item));
    EXPECT_EQ(shown.exitCode, 2);
    const std::vector<std::string> screen = splitLines(shown.screen);
    EXPECT_EQ(rowsPastTheEdge(screen), std::vector<std::string>{});
    expectCells(screen, {}, c.screen);
  }
}

}  // namespace
