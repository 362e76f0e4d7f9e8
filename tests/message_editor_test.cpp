// The message text editor widget, key by key: where a message opens, the
// cursor keys, typing (also into full lines), Enter, Backspace and Delete,
// and every kind of Insert with the cursor after it.
#include "editors/field/message_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "tests/editor_test_support.h"

namespace {

// Cursor columns count from here: position 1 of a line is screen column 14.
constexpr uint8_t X = 13;
// The first text row is the one below this, row 4.
constexpr uint8_t Y = 3;

// The sample is loaded on the first call and then shared by all the tests of this file. That works
// because it is handed out as const, so no case can change it for the next one.
const GameData& sample() {
  static const std::unique_ptr<GameData> gd = [] {
    auto data = std::make_unique<GameData>();
    loadSample(*data);
    return data;
  }();
  return *gd;
}

// Only characters go through here. Control codes such as the break 0x01 are appended to the result
// as raw bytes.
std::string text(const std::string& ascii) {
  return toGameText(sample(), ascii);
}

std::string repeat(char c, size_t n) {
  return std::string(n, c);
}

// n lines "A/" and a last "A".
std::string linesMessage(int n) {
  std::string message;
  // The break 0x01 is what the editor shows as the slash that ends a line, so linesMessage(3)
  // gives "A/", "A/" and "A".
  for (int i = 1; i < n; ++i) message += text("A") + "\x01";
  return message + text("A");
}

// Line, position and topLine all count from 1, unlike the indexes of the lines vector.
struct Outcome {
  std::vector<std::string> lines;  // ASCII
  uint32_t line = 0;               // the cursor's line and position
  uint32_t position = 0;
  uint32_t topLine = 1;
};

// Opens the message in a fresh editor, plays the keys and reads back the lines and the cursor. The
// Esc that ends the run is added here, so a case writes an Esc only to close a menu, a picker or a
// field. A caller that needs the editor itself gets a copy through out.
Outcome edit(const std::string& message, const std::string& keys, MessageEditor* out = nullptr) {
  const GameData& gd = sample();
  MessageEditor editor;
  initMessageEditor(gd, editor, X, Y, message);
  auto backend = std::make_unique<RecordingKeys>(keysOf(keys + " Esc"), SIZE_MAX);
  // The reference is taken before the pointer is moved away. The move hands over ownership but
  // leaves the object in place, so the counters can still be read after the run.
  RecordingKeys& keysRead = *backend;
  installBackend(std::move(backend));
  runMessageEditor(gd, editor);
  // Together these two checks show that the run ended exactly on the added Esc. A picker left open
  // would swallow that Esc and ask for more keys, and an early exit would leave some unread.
  EXPECT_EQ(keysRead.readsPastScript, 0);
  EXPECT_EQ(keysRead.keysLeft(), 0u);
  Outcome outcome;
  for (const std::string& line : editor.lines.items) {
    outcome.lines.push_back(fromGameText(gd, line));
  }
  // Row Y + 1 shows topLine. With topLine 9 and the cursor on row 55 the line is 9 + 55 - 3 - 1 =
  // 60.
  outcome.line = editor.topLine + editor.cursorRow - Y - 1;
  outcome.position = editor.cursorColumn - X;
  outcome.topLine = editor.topLine;
  EXPECT_GE(editor.cursorRow, Y + 1);
  EXPECT_LE(editor.cursorRow, Y + editor.height);
  EXPECT_LE(outcome.line, editor.lines.items.size()) << "the cursor's line exists";
  // No edit may leave a line longer than 28 characters, whatever was typed, pushed or joined.
  for (const std::string& line : editor.lines.items) EXPECT_LE(line.size(), 28u);
  if (out) *out = editor;
  return outcome;
}

// The top line has a default of 1, so just the cases with a long message need to name it.
struct KeyCase {
  const char* name;
  std::string message;
  std::string keys;
  std::vector<std::string> lines;
  uint32_t line;
  uint32_t position;
  uint32_t topLine = 1;
};

void runCases(const std::vector<KeyCase>& cases) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = edit(c.message, c.keys);
    EXPECT_EQ(o.lines, c.lines);
    EXPECT_EQ(o.line, c.line);
    EXPECT_EQ(o.position, c.position);
    EXPECT_EQ(o.topLine, c.topLine);
  }
}

TEST(MessageEditor, OpensAtTheEnd) {
  std::vector<std::string> sixty(59, "A/");
  sixty.push_back("A");
  runCases({
      {"empty: one empty line", "", "", {""}, 1, 1},
      {"after the last character", text("Hello"), "", {"Hello"}, 1, 6},
      {"on the last character of a full line", text(repeat('k', 28)), "", {repeat('k', 28)}, 1, 28},
      {"scrolled to its end", linesMessage(60), "", sixty, 60, 2, 9},
  });
}

TEST(MessageEditor, CursorKeys) {
  const std::vector<std::string> ab = {"AB"};
  std::vector<std::string> sixty(59, "A/");
  sixty.push_back("A");
  runCases({
      {"Up on the first line, Down on the last", text("AB"), "Up Down", ab, 1, 3},
      {"Left stops at column 1", text("AB"), "Left*5", ab, 1, 1},
      {"Right runs past the end to column 28", text("AB"), "Right*40", ab, 1, 28},
      {"Home and End", text("AB"), "Home Right End", ab, 1, 3},
      {"PgUp", linesMessage(60), "PgUp", sixty, 1, 2, 1},
      {"PgUp then PgDn", linesMessage(60), "PgUp Right PgDn", sixty, 60, 3, 9},
      {"Down on the bottom row scrolls", linesMessage(60), "PgUp Down*52", sixty, 53, 2, 2},
      {"Up on the top row scrolls", linesMessage(60), "Up*52", sixty, 8, 2, 8},
  });
}

TEST(MessageEditor, TypingEnterBackspaceDelete) {
  // This fills a line exactly, so one more character must push the last one out: to the front of a
  // next line with room, or onto a new line when the next one is full or there is none.
  const std::string a28 = repeat('a', 28);
  runCases({
      {"typing past the end pads with spaces", text("AB"), "Right*3 \"X\"", {"AB   X"}, 1, 7},
      {"typing inserts before the cursor", text("AB"), "Left \"X\"", {"AXB"}, 1, 3},
      {"the 28th character of the last line",
       text(repeat('k', 27)),
       "\"Z\"",
       {repeat('k', 27) + "Z", ""},
       2,
       1},
      {"a full line pushes into the next one",
       text(a28 + "bbbbb"),
       "Up Home \"X\"",
       {"X" + repeat('a', 27), "abbbbb"},
       1,
       2},
      {"a full last line pushes into a new one",
       text(a28),
       "Home \"X\"",
       {"X" + repeat('a', 27), "a"},
       1,
       2},
      {"a full line before a full line keeps the text in order",
       text(a28 + repeat('b', 28)),
       "Up Home \"X\"",
       {"X" + repeat('a', 27), "a", repeat('b', 28)},
       1,
       2},
      {"Enter at column 1 moves the line down", text("AB"), "Home Enter", {"", "AB"}, 2, 1},
      {"Enter splits before the cursor", text("ABCD"), "Home Right*2 Enter", {"AB", "CD"}, 2, 1},
      {"Enter past the end", text("AB"), "Right*3 Enter", {"AB", ""}, 2, 1},
      {"Backspace removes before the cursor", text("ABC"), "Left Backspace", {"AC"}, 1, 2},
      {"Backspace past the end only moves", text("AB"), "Right*3 Backspace", {"AB"}, 1, 5},
      {"Backspace at column 1 of line 1", text("AB"), "Home Backspace", {"AB"}, 1, 1},
      {"Backspace joins 10 and 18",
       "",
       "\"aaaaaaaaaa\" Enter \"bbbbbbbbbbbbbbbbbb\" Home Backspace",
       {repeat('a', 10) + repeat('b', 18)},
       1,
       11},
      {"10 and 19: the upper line loses its last character",
       "",
       "\"aaaaaaaaaa\" Enter \"bbbbbbbbbbbbbbbbbbb\" Home Backspace",
       {repeat('a', 9), repeat('b', 19)},
       1,
       11},
      {"Backspace below a full line",
       text(a28 + "bbbbb"),
       "Home Backspace",
       {repeat('a', 27), "bbbbb"},
       1,
       28},
      {"Delete removes under the cursor", text("ABC"), "Home Delete", {"BC"}, 1, 1},
      {"Delete past the end", text("AB"), "Delete Right Delete", {"AB"}, 1, 4},
  });
}

// Enter splits lines on the screen without adding a break code. The keys put an empty line above
// "Go", go up to it, move past its end and press Enter twice more.
TEST(MessageEditor, EnterAloneChangesNoByte) {
  MessageEditor editor;
  const std::string message = text("Hello there, my friend") + "\x01" + text("Go");
  edit(message, "Home Enter Up Right*3 Enter Enter", &editor);
  MessageEditor opened;
  initMessageEditor(sample(), opened, X, Y, message);
  // The comparison is with the same message opened and left alone, not with the raw bytes, because
  // encoding may turn letters into pair codes by itself.
  EXPECT_EQ(encodeEditorText(sample(), editor.lines), encodeEditorText(sample(), opened.lines));
}

// Enter alone opens the names, and one, two or three steps right the songs, the pause and the
// symbols. Songs count from 0, so Down*5 gives song005. That escape has 8 characters: after 24
// letters only 4 fit, leaving "g005" and the cursor at position 5 on the next line, while after 20
// letters it fills the line and the cursor needs a new one.
TEST(MessageEditor, InsertMenu) {
  const std::string k24 = repeat('k', 24);
  const std::string k20 = repeat('k', 20);
  runCases({
      {"the first name", "", "Insert Enter Enter", {"/name00"}, 1, 8},
      {"the sixth song", "", "Insert Right Enter Down*5 Enter", {"/song005"}, 1, 9},
      {"a pause of 12", "", "Insert Right*2 Enter \"12\" Enter", {"/wait012"}, 1, 9},
      {"a pause of 0 gives nothing", "", "Insert Right*2 Enter Enter", {""}, 1, 1},
      {"the first symbol is code 33", "", "Insert Right*3 Enter Enter", {";"}, 1, 2},
      {"the second symbol", "", "Insert Right*3 Enter Down Enter", {"("}, 1, 2},
      {"Esc in the menu", text("A"), "Insert Esc", {"A"}, 1, 2},
      {"Esc in a picker", text("A"), "Insert Enter Esc", {"A"}, 1, 2},
      {"Esc in the pause field", text("A"), "Insert Right*2 Enter \"9\" Esc", {"A"}, 1, 2},
      {"inserted before the cursor", text("AB"), "Left Insert Enter Enter", {"A/name00B"}, 1, 9},
      {"an escape split over two lines",
       text(k24),
       "Insert Right Enter Down*5 Enter",
       {k24 + "/son", "g005"},
       2,
       5},
      {"past the last line: a new line for the cursor",
       text(k20),
       "Insert Right Enter Down*5 Enter",
       {k20 + "/song005", ""},
       2,
       1},
      {"padded when the cursor is past the end",
       text("A"),
       "Right*2 Insert Enter Enter",
       {"A  /name00"},
       1,
       11},
  });
}

// The InsertMenu cases, each a run of its own, count from the first entry again.
TEST(MessageEditor, PickersKeepTheirSelectionForOneRun) {
  // The second Insert starts on "Song" and on the sixth song, and takes
  // the seventh.
  const Outcome o = edit("", "Insert Right Enter Down*5 Enter Insert Enter Down Enter");
  EXPECT_EQ(o.lines, std::vector<std::string>{"/song005/song006"});
}

// The lines are encoded as one text, so "/son" at the end of one and "g005" at the start of the
// next still give the two bytes 0x03 0x05.
TEST(MessageEditor, SplitEscapeEncodesWhole) {
  MessageEditor editor;
  edit(text(repeat('k', 24)), "Insert Right Enter Down*5 Enter", &editor);
  EXPECT_EQ(encodeEditorText(sample(), editor.lines),
            text(repeat('k', 24)) + std::string("\x03\x05"));
}

}  // namespace
