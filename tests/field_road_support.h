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

// The row of the save's box that says how the save went.
std::string saveBoxText(const std::vector<std::string>& screen);
