// Roads through the program for the map-based field editors: the screen
// while an editor waits, the save's own box, and the bytes the saved file
// changed; and the bytes a save changes after an edit made straight in the
// tables of the loaded sample (the edit a road is expected to make).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/editor_test_support.h"

struct GameData;

struct FieldRoad {
  std::vector<std::string> screen;       // after keys, while the program waits
  std::vector<std::string> savedScreen;  // with the save's box still open
  int shownExit = -1;
  int savedExit = -1;
  std::map<size_t, uint8_t> changes;  // the saved file against the sample
};

// From the program's start: keys to main-menu item `item`, then `keys`; the
// screen is read. The same again, then `back` (to the main menu) and "Save
// ROM", on the same fresh copy of the sample.
FieldRoad runFieldRoad(int item, const std::string& keys, const std::string& back);

// The bytes a save of the sample changes after `edit` (nothing: no edit).
std::map<size_t, uint8_t> modelChanges(const std::function<void(GameData&)>& edit);

// A road of a table: keys from the editor's first screen, the screen then,
// and the edit it makes in the tables.
struct FieldRoadCase {
  const char* name;
  std::string keys;  // from the editor's first screen
  std::string back;  // from there to the main menu
  std::vector<ScreenText> screen;
  std::function<void(GameData&)> edit;  // the edit the road makes; null: none
  std::string box = "";                 // a refusal's message, waiting for its key
};

// Runs each road into main-menu item `item`: the screen shows what the case
// says, the save says "Data saved", and the file changed exactly as a save
// after the case's edit (and then `leaving`, what leaving the editor does)
// changes it.
void runFieldRoads(int item, const std::vector<FieldRoadCase>& cases,
                   const std::function<void(GameData&)>& leaving = nullptr);

// The row of the save's box that says how the save went.
std::string saveBoxText(const std::vector<std::string>& screen);
