// Helpers for the editor tests: an editor run in-process over the loaded
// sample ROM with a key script, the screen it showed, the bytes a save then
// changed; and the same road through the whole program with the driver.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform/headless.h"

struct GameData;

// The headless backend that keeps the screen shown at one chosen key read
// (blocking or polled) and counts the reads past the end of the script; those get Esc, so that a
// script that is too short still leaves the editor (and the test fails).
class RecordingKeys : public HeadlessBackend {
 public:
  RecordingKeys(std::vector<ScriptToken> script, size_t captureAt);
  KeyEvent readKey() override;
  // A poll counts as a read when it gives a key; a Tick it takes does not.
  std::optional<KeyEvent> pollKey(double maxWaitSeconds) override;
  std::optional<Image> captured;
  int readsPastScript = 0;

 private:
  size_t captureAt_;
  size_t reads_ = 0;
};

// The headered sample ROM file, built once.
const std::string& sampleRomFile();

// The sample ROM as the program loads it: the label lists hold their
// defaults (the source tree's config folder has only the character map).
void loadSample(GameData& gd);

// The tables decoded again from gd's image, as a reload of the saved file
// gives them (on the heap: the tables are large).
std::unique_ptr<GameData> reloadImage(const GameData& gd);

std::vector<ScriptToken> keysOf(const std::string& script);

struct EditorRun {
  std::vector<std::string> screen;   // the screen when the first leaving key was read
  std::vector<std::string> colours;  // its colour letters
  std::optional<Image> image;        // its pixels
  std::vector<std::string> finalScreen;
  std::map<size_t, uint8_t> changes;  // image offset: the byte the save put there
};

// Runs the editor entry `edit` on keys then leave, checks that every key was
// used and none more and that the editor left the image alone, saves, and
// collects the bytes that differ from the image before.
EditorRun runEditor(GameData& gd, void (*edit)(GameData&), const std::string& keys,
                    const std::string& leave);

// The cells of a screen line from column on, as many as count.
std::string cellsAt(const std::vector<std::string>& lines, int row, int column, size_t count);

// An expected byte after the save: set to a value, or the loaded byte with
// some bits inverted.
struct ByteChange {
  size_t offset;
  unsigned value;
  bool invert = false;  // value is a mask of bits to invert
};

std::map<size_t, uint8_t> expectedChanges(const std::string& before,
                                          const std::vector<ByteChange>& changes);

// A ByteChange for each byte of a game-text name from offset on.
std::vector<ByteChange> nameBytes(size_t offset, const std::string& name);

// Text (and optionally colour letters) expected at a cell of the screen.
struct ScreenText {
  int row;
  int column;
  std::string text;
  std::string colours = "";
};

void expectCells(const std::vector<std::string>& screen, const std::vector<std::string>& colours,
                 const std::vector<ScreenText>& expected);

// The bytes of `after` that differ from `before`, by offset.
std::map<size_t, uint8_t> changedBytes(const std::string& before, const std::string& after);

// The bytes a save of the loaded sample changes after `change` was made to
// its tables: what an editor's edit of the same tables must save.
std::map<size_t, uint8_t> savedChanges(void (*change)(GameData&));

// One edit of a form field, run in-process from the editor's first screen:
// the keys to the field, the value and the key that ends it, the keys back
// out (the screen is read at their first key), what the screen shows then
// and the bytes the save changes.
struct FieldCase {
  const char* name;
  std::string open;
  std::string value;
  std::string leave;
  std::vector<ScreenText> screen;
  std::vector<ByteChange> bytes;
};

// Runs each case on a freshly loaded sample and checks its screen and that
// the save changes exactly its bytes.
void expectFieldCases(void (*edit)(GameData&), const std::vector<FieldCase>& cases);

// Keys from the start of the program to main-menu item `item` (2 "Edit
// Features" to 25 "Edit Solobattles") and into it; ends with a space.
std::string keysToEditor(int item);

// From an editor's first screen back to the main menu is the editor's own
// business; this is "Save ROM" from the main menu, and the key that closes
// its box.
extern const char* const SAVE_FROM_MAIN_MENU;

// One road through the program on a fresh copy of the sample: `keys` run
// (from the program's start) and the screen read while the program waits;
// then `keys`, `back` (to the main menu) and "Save ROM" run again from the
// start, and the bytes the file changed collected. `configFiles` (file name:
// contents) are written into the road's config folder first.
struct RoadResult {
  std::vector<std::string> screen;
  std::vector<std::string> colours;
  int shownExit = -1;
  int savedExit = -1;
  std::map<size_t, uint8_t> changes;
};
RoadResult runRoad(const std::string& rom, const std::string& keys, const std::string& back,
                   const std::map<std::string, std::string>& configFiles = {});

// One edit through the program on the sample, from the list of the editor
// of a main-menu item: the keys, the keys back to that list, what the
// screen shows after the keys, and the bytes the save changes; or, where
// those are many, the same edit made to the tables, whose save gives them.
struct RoadEdit {
  const char* name;
  std::string keys;
  std::string back;
  std::vector<ScreenText> screen;
  std::vector<ByteChange> bytes;
  void (*change)(GameData&) = nullptr;
};

// Runs each road into the editor of menuItem and back out with Esc, and
// checks its screen and that the file changed exactly its bytes.
void expectRoadEdits(int menuItem, const std::vector<RoadEdit>& roads);
// The same on another image (a prepared copy of the sample).
void expectRoadEdits(const std::string& rom, int menuItem, const std::vector<RoadEdit>& roads);

// The sample ROM with a change, saved and loaded again until a load and a
// save of it change nothing.
std::string preparedSample(const std::function<void(GameData&)>& change);
