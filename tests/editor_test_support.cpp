/*
 * Drives an editor with scripted keys over the sample ROM and works out which bytes its save
 * changed. runEditor does this in-process: it installs a RecordingKeys backend, calls the editor,
 * then encodes the tables and compares the image with a copy taken before. runRoad does it from
 * outside, running the driver on a ROM file once for the screen and once more to save. Both give
 * the changes as a map from offset to new byte, the form that expectedChanges and savedChanges
 * build, so plain equality compares them.
 */
#include "tests/editor_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"
#include "ui/screen_reader.h"

RecordingKeys::RecordingKeys(std::vector<ScriptToken> script, size_t captureAt)
    : HeadlessBackend(std::move(script)), captureAt_(captureAt) {
  keyWhenSpent = KeyEvent{KEY_ESC, false};
}

KeyEvent RecordingKeys::readKey() {
  // The window is copied before the base class hands out the key, so it shows what the program
  // drew while waiting, not its answer to the key.
  if (reads_++ == captureAt_) captured = windowImage();
  if (keysLeft() == 0) ++readsPastScript;
  return HeadlessBackend::readKey();
}

std::optional<KeyEvent> RecordingKeys::pollKey(double maxWaitSeconds) {
  // keysLeft() comes first, so nextIsTick() is asked only while the script still has a token.
  if (keysLeft() > 0 && nextIsTick()) return HeadlessBackend::pollKey(maxWaitSeconds);
  if (reads_++ == captureAt_) captured = windowImage();
  if (keysLeft() == 0) ++readsPastScript;
  return HeadlessBackend::pollKey(maxWaitSeconds);
}

const std::string& sampleRomFile() {
  static const std::string bytes = buildSampleRom(false);
  return bytes;
}

void loadSample(GameData& gd) {
  gd.romImage = sampleRomFile();
  gd.headerAdded = 0;
  gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(gd);
}

// Only the image is taken over: table edits in gd show up here only after encodeTables has written
// them.
std::unique_ptr<GameData> reloadImage(const GameData& gd) {
  auto again = std::make_unique<GameData>();
  again->romImage = gd.romImage;
  again->startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(*again);
  return again;
}

std::vector<ScriptToken> keysOf(const std::string& script) {
  std::vector<ScriptToken> tokens;
  std::string error;
  EXPECT_TRUE(parseKeyScript(script, tokens, error)) << script << ": " << error;
  return tokens;
}

EditorRun runEditor(GameData& gd, void (*edit)(GameData&), const std::string& keys,
                    const std::string& leave) {
  // captureAt is the zero-based number of the first leaving key's read: keys "Enter Home" are
  // reads 0 and 1, so read 2 is captured.
  std::vector<ScriptToken> script = keysOf(keys);
  // Reads count keys: a Tick passes time within a read.
  const size_t captureAt = static_cast<size_t>(std::count_if(
      script.begin(), script.end(), [](const ScriptToken& token) { return !token.tick; }));
  for (const ScriptToken& token : keysOf(leave)) script.push_back(token);
  auto backend = std::make_unique<RecordingKeys>(script, captureAt);
  // The reference is taken before the move, which leaves the pointer empty.
  RecordingKeys& keysRead = *backend;
  installBackend(std::move(backend));

  const std::string before = gd.romImage;
  edit(gd);
  EXPECT_EQ(keysRead.readsPastScript, 0) << "the editor wanted more keys";
  EXPECT_EQ(keysRead.keysLeft(), 0u) << "the editor ended before the script";
  // This has to be checked before encodeTables, which writes to the image itself.
  EXPECT_EQ(gd.romImage, before) << "the editor wrote to the image";

  EditorRun run;
  // When the editor ends before the captured read, screen stays empty; expectFieldCases stops on
  // that.
  if (keysRead.captured) {
    run.screen = splitLines(readScreenText(gd, *keysRead.captured));
    run.colours = splitLines(readScreenColours(gd, *keysRead.captured));
    run.image = keysRead.captured;
  }
  run.finalScreen = splitLines(readScreenText(gd, windowImage()));
  encodeTables(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  run.changes = changedBytes(before, gd.romImage);
  return run;
}

// A missing row gives a text that fails the comparison instead of an invalid access. column must
// lie within the line, as substr throws past its end; a count that is too large gives the shorter
// rest.
std::string cellsAt(const std::vector<std::string>& lines, int row, int column, size_t count) {
  if (row < 0 || static_cast<size_t>(row) >= lines.size()) return "<no row>";
  return lines[row].substr(column, count);
}

std::map<size_t, uint8_t> expectedChanges(const std::string& before,
                                          const std::vector<ByteChange>& changes) {
  std::map<size_t, uint8_t> expected;
  for (const ByteChange& c : changes) {
    const uint8_t old = static_cast<uint8_t>(before[c.offset]);
    const uint8_t now = static_cast<uint8_t>(c.invert ? old ^ c.value : c.value);
    // A byte that keeps its value is left out, because changedBytes lists only differences.
    // Inverting 0x01 in 0x81 expects 0x80; a mask of 0 expects nothing.
    if (now != old) expected[c.offset] = now;
  }
  return expected;
}

std::vector<ByteChange> nameBytes(size_t offset, const std::string& name) {
  std::vector<ByteChange> changes;
  for (size_t i = 0; i < name.size(); ++i) {
    changes.push_back({offset + i, static_cast<uint8_t>(name[i])});
  }
  return changes;
}

void expectCells(const std::vector<std::string>& screen, const std::vector<std::string>& colours,
                 const std::vector<ScreenText>& expected) {
  for (const ScreenText& s : expected) {
    EXPECT_EQ(cellsAt(screen, s.row, s.column, s.text.size()), s.text)
        << "row " << s.row << " column " << s.column;
    if (!s.colours.empty()) {
      EXPECT_EQ(cellsAt(colours, s.row, s.column, s.colours.size()), s.colours)
          << "colours of row " << s.row << " column " << s.column;
    }
  }
}

std::map<size_t, uint8_t> changedBytes(const std::string& before, const std::string& after) {
  std::map<size_t, uint8_t> changes;
  // Only the common length is compared, so runRoad checks the file size separately.
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i] != after[i]) changes[i] = static_cast<uint8_t>(after[i]);
  }
  return changes;
}

std::map<size_t, uint8_t> savedChanges(void (*change)(GameData&)) {
  GameData gd;
  loadSample(gd);
  const std::string before = gd.romImage;
  change(gd);
  encodeTables(gd);
  EXPECT_EQ(gd.saveFailed, 0);
  return changedBytes(before, gd.romImage);
}

// Each case gets its own GameData, so no edit reaches the next case.
void expectFieldCases(void (*edit)(GameData&), const std::vector<FieldCase>& cases) {
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const std::string before = gd.romImage;
    EditorRun run = runEditor(gd, edit, c.open + " " + c.value, c.leave);
    ASSERT_FALSE(run.screen.empty());
    expectCells(run.screen, run.colours, c.screen);
    EXPECT_EQ(run.changes, expectedChanges(before, c.bytes));
  }
}

std::string keysToEditor(int item) {
  // Item 23 gives "Down*22" in the menu, since the cursor starts on item 1.
  return "Down*2 Enter Down*" + std::to_string(item - 1) + " Enter ";
}

// Home makes these keys independent of where the menu's cursor stands.
const char* const SAVE_FROM_MAIN_MENU = " Home Enter Enter";

RoadResult runRoad(const std::string& rom, const std::string& keys, const std::string& back,
                   const std::map<std::string, std::string>& configFiles) {
  RoadResult road;
  DemoDir demo(rom);
  for (const auto& [name, contents] : configFiles)
    writeFile(demo.dir.file("config/" + name), contents);
  const DriveResult shown = runDrive(demo.dir.path, keys);
  road.shownExit = shown.exitCode;
  road.screen = splitLines(shown.screen);
  road.colours = splitLines(shown.colours);
  // The same directory is used again, so keys must not save by themselves, or this run would start
  // from a changed file.
  const DriveResult saved = runDrive(demo.dir.path, keys + " " + back + SAVE_FROM_MAIN_MENU);
  road.savedExit = saved.exitCode;
  const std::string file = readFile(demo.romPath());
  EXPECT_EQ(file.size(), rom.size());
  road.changes = changedBytes(rom, file);
  return road;
}

void expectRoadEdits(int menuItem, const std::vector<RoadEdit>& roads) {
  expectRoadEdits(sampleRomFile(), menuItem, roads);
}

void expectRoadEdits(const std::string& rom, int menuItem, const std::vector<RoadEdit>& roads) {
  for (const RoadEdit& r : roads) {
    SCOPED_TRACE(r.name);
    // r.back ends at the editor's list; the added Esc leaves that for the main menu, where the
    // save keys start.
    const RoadResult road = runRoad(rom, keysToEditor(menuItem) + r.keys, r.back + " Esc");
    EXPECT_EQ(road.shownExit, 2);
    expectCells(road.screen, road.colours, r.screen);
    EXPECT_EQ(road.savedExit, 2);  // back on the main menu
    EXPECT_EQ(road.changes,
              r.change != nullptr ? savedChanges(r.change) : expectedChanges(rom, r.bytes));
  }
}

std::string preparedSample(const std::function<void(GameData&)>& change) {
  GameData gd;
  loadSample(gd);
  change(gd);
  encodeTables(gd);
  std::string image = gd.romImage;
  // Loading and saving may still alter the image after the first encode. It is repeated with fresh
  // tables until the bytes stay the same, so that a later test sees only its own edit; after three
  // rounds without that the test fails.
  for (int round = 0; round < 3; ++round) {
    GameData again;
    again.romImage = image;
    again.startDirectory = ROMWRIGHT_SOURCE_DIR;
    decodeTables(again);
    encodeTables(again);
    if (again.romImage == image) return image;
    image = again.romImage;
  }
  ADD_FAILURE() << "the prepared image does not settle";
  return image;
}
