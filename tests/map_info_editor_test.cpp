// The map info editor over the sample ROM: every kind of row (toggles,
// number fields, pickers) at its limits with the bytes the save writes,
// values from the ROM outside a picker or range, the shared title renamed
// and reloaded, and the maps whose properties are never saved.
#include "editors/field/map_info_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"

namespace {

size_t propertyByte(int map, int byte) {
  return MAP_PROPERTY_BASE + MAP_PROPERTY_SIZE * static_cast<size_t>(map) + byte;
}

size_t encounterRate(int map) {
  return ENCOUNTER_RATE_BASE + static_cast<size_t>(map);
}

// Keys from map 1 to map n, and from the map list into a form.
std::string toMap(int n) {
  std::string keys;
  if (n > 9) keys += "PgDn*" + std::to_string((n - 1) / 8) + " ";
  if ((n - 1) % 8 != 0) keys += "Down*" + std::to_string((n - 1) % 8) + " ";
  return keys;
}
const char* const INFORMATION = "Enter Enter ";
const char* const GRAPHICS = "Enter Down Enter ";
const char* const BACKGROUND = "Enter Down*2 Enter ";

struct RowCase {
  const char* name;
  int map;
  std::string keys;  // from the form
  int row;           // the screen row to read, and the expected text from column 1
  std::string shown;
  // The bytes the save writes: the byte and, for parts of a byte, the mask
  // of the bits to take from `value` (the others stay as loaded).
  size_t offset;
  unsigned value;
  unsigned mask = 0xFF;
  bool invert = false;  // value is a mask of bits to invert
};

std::vector<RowCase> rowCases() {
  const std::string info = INFORMATION, graphics = GRAPHICS, background = BACKGROUND;
  return {
      {"grid index up to 255 on the lower half", 200, info + "Down Enter End Enter", 12,
       "Grid Index:     255", propertyByte(200, 1), 255},
      {"grid index up to 127 on the upper half", 300, info + "Down Enter End Enter", 12,
       "Grid Index:     127", propertyByte(300, 1), 127},
      {"grid index typed", 1, info + "Down Enter \"9\" Enter", 12, "Grid Index:     9  ",
       propertyByte(1, 1), 9},
      {"underground", 1, info + "Down*2 Enter", 13, "Underground:    NO ", propertyByte(1, 10),
       0x80, 0xFF, true},
      {"music, last song", 1, info + "Down*3 Enter End Enter", 14, "Music:          Song 56",
       propertyByte(1, 7), 55},
      {"warpable", 1, info + "Down*4 Enter", 15, "Warpable:       YES", propertyByte(1, 0), 0x10,
       0xFF, true},
      {"exitable", 1, info + "Down*5 Enter", 16, "Exitable:       YES", propertyByte(1, 0), 0x20,
       0xFF, true},
      {"mystery flag", 1, info + "Down*6 Enter", 17, "Mystery flag:   YES", propertyByte(1, 0),
       0x40, 0xFF, true},
      {"magnetic", 1, info + "Down*7 Enter", 18, "Magnetic:       YES", propertyByte(1, 0), 0x80,
       0xFF, true},
      {"encounter rate up to 255", 2, info + "Down*8 Enter End Enter", 19, "Encounter rate: 255",
       encounterRate(2), 255},
      {"encounter rate, Esc", 1, info + "Down*8 Enter Home Esc", 19, "Encounter rate: 254",
       encounterRate(1), 254},

      {"battle background, first", 1, graphics + "Enter Home Enter", 22,
       "Battle BG:     Background 01", propertyByte(1, 0), 0, 0x0F},
      {"tileset, last", 1, graphics + "Down Enter End Enter", 23, "Tileset:       Tileset 16",
       propertyByte(1, 2), 15},
      {"border tile stops at 127", 3, graphics + "Down*2 Enter \"999\" Enter", 24,
       "Border tile:   127", propertyByte(3, 4), 127, 0x7F},
      {"tile palette stops at 31", 1, graphics + "Down*3 Enter End Enter", 25, "Tile palette:  31 ",
       propertyByte(1, 5), 31},
      {"NPC palette 1 stops at 15", 1, graphics + "Down*4 Enter End Enter", 26,
       "NPC palette 1: 15 ", propertyByte(1, 6), 0x0F, 0x0F},
      {"NPC palette 2 stops at 15", 1, graphics + "Down*5 Enter End Enter", 27,
       "NPC palette 2: 15 ", propertyByte(1, 6), 0xF0, 0xF0},
      {"NPC index", 1, graphics + "Down*6 Enter Home Enter", 28, "NPC index:     0  ",
       propertyByte(1, 3), 0},

      {"background, lower half", 1, background + "Enter Home Enter", 31,
       "Background:        Map 001", propertyByte(1, 8), 0},
      {"background of the upper half, past map 384", 300, background + "Enter End Enter", 31,
       "Background:               ", propertyByte(300, 8), 255},
      {"background of the upper half, its first map", 300, background + "Enter Home Enter", 31,
       "Background:        Map 257", propertyByte(300, 8), 0},
      {"vertical scroll", 1, background + "Down Enter", 32, "Vertical scroll:   YES",
       propertyByte(1, 9), 0x02, 0xFF, true},
      {"horizontal scroll", 1, background + "Down*2 Enter", 33, "Horizontal scroll: YES",
       propertyByte(1, 9), 0x04, 0xFF, true},
      {"second mystery flag", 1, background + "Down*3 Enter", 34, "Mystery flag:      YES",
       propertyByte(1, 9), 0x08, 0xFF, true},
      {"move direction stops at 3", 1, background + "Down*4 Enter \"7\" Enter", 35,
       "Move direction:    3  ", propertyByte(1, 9), 0x30, 0x30},
      {"move speed stops at 3", 1, background + "Down*5 Enter End Enter", 36,
       "Move speed:        3  ", propertyByte(1, 9), 0xC0, 0xC0},
      {"translucent", 1, background + "Down*6 Enter", 37, "Translucent:       NO ",
       propertyByte(1, 9), 0x01, 0xFF, true},
  };
}

TEST(MapInfoEditor, EveryRowKindAtItsLimits) {
  for (const RowCase& c : rowCases()) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const std::string before = gd.romImage;
    // The screen is read at the form's Esc.
    EditorRun run = runEditor(gd, editMapInfo, toMap(c.map) + c.keys, "Esc Esc");
    EXPECT_EQ(cellsAt(run.screen, c.row, 1, c.shown.size()), c.shown);
    const uint8_t loaded = static_cast<uint8_t>(before[c.offset]);
    const unsigned value = c.invert ? loaded ^ c.value : (loaded & ~c.mask) | (c.value & c.mask);
    EXPECT_EQ(run.changes, expectedChanges(before, {{c.offset, value}}));
  }
}

// A value from the ROM that a picker or field does not offer starts it at
// an offered one; only Enter changes the record.
TEST(MapInfoEditor, ValuesOutsideAPickerOrRange) {
  struct Case {
    const char* name;
    std::string keys;
    uint8_t MapRecord::*field;
    uint8_t stored;
    uint8_t after;
  };
  const Case cases[] = {
      {"tileset 200, Esc", std::string(GRAPHICS) + "Down Enter Esc", &MapRecord::tileset, 200, 200},
      {"tileset 200, Enter", std::string(GRAPHICS) + "Down Enter Enter", &MapRecord::tileset, 200,
       15},
      {"music 90, Up", std::string(INFORMATION) + "Down*3 Enter Up Enter", &MapRecord::music, 90,
       54},
      {"title 200, Esc", std::string(INFORMATION) + "Enter Esc", &MapRecord::title, 200, 200},
      {"title 200, Enter keeps the last stored title",
       std::string(INFORMATION) + "Enter Enter Enter", &MapRecord::title, 200, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    gd.mapTable[1].*c.field = c.stored;
    encodeTables(gd);
    runEditor(gd, editMapInfo, c.keys, "Esc Esc");
    EXPECT_EQ(gd.mapTable[1].*c.field, c.after);
  }
}

// ----------------------------------------------------------------- titles

TEST(MapInfoEditor, RenamingASharedTitleRenamesItForEveryMap) {
  GameData gd;
  loadSample(gd);
  const uint8_t title = gd.mapTable[1].title;
  int other = 2;
  while (gd.mapTable[other].title != title) ++other;
  const std::string renamed = toGameText(gd, "Town");
  const std::string keys =
      std::string(INFORMATION) + "Enter Enter Backspace*20 \"Town\" Enter Esc " + toMap(other);
  EditorRun run = runEditor(gd, editMapInfo, keys, "Esc");
  EXPECT_EQ(gd.mapTable[1].title, title);
  EXPECT_EQ(listGet(gd.mapTitles, title + 1u), renamed) << "stored unpadded";
  EXPECT_EQ(cellsAt(run.screen, 11, 1, 21), "Name:           Town ");

  auto again = reloadImage(gd);
  EXPECT_EQ(listGet(again->mapTitles, title + 1u), renamed);
  EXPECT_EQ(again->mapTitles, gd.mapTitles);
}

TEST(MapInfoEditor, TitlePicker) {
  struct Case {
    const char* name;
    const char* keys;  // on the picker and the text field
    int title;         // afterwards, from 0
  };
  const Case cases[] = {
      {"the next title, text kept", "Down Enter Enter", 1},
      {"the first title", "Home Enter Esc", 0},
      {"the last stored title", "End Enter Enter", 120},
      {"Esc on the picker", "Down Esc", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    gd.mapTable[1].title = 0;
    encodeTables(gd);
    const StringList titles = gd.mapTitles;
    const std::string before = gd.romImage;
    EditorRun run =
        runEditor(gd, editMapInfo, std::string(INFORMATION) + "Enter " + c.keys, "Esc Esc");
    const int expected = c.title < 0 ? 0 : c.title;
    EXPECT_EQ(gd.mapTable[1].title, expected);
    EXPECT_EQ(gd.mapTitles, titles);
    EXPECT_EQ(run.changes, expectedChanges(before, {{propertyByte(1, 11), unsigned(expected)}}));
    EXPECT_EQ(cellsAt(run.screen, 11, 17, listGet(titles, expected + 1).size()),
              fromGameText(gd, listGet(titles, expected + 1)));
  }
}

// ---------------------------------------------------------- unsaved maps

TEST(MapInfoEditor, MapsNeverSavedOpenNoForm) {
  GameData gd;
  loadSample(gd);
  const std::vector<MapRecord> maps = gd.mapTable;
  // Map 252: Enter shows the box until a key; the next Enter would open
  // the section menu if a form had opened.
  EditorRun run = runEditor(gd, editMapInfo, toMap(252) + "Enter", "Esc Down Esc");
  EXPECT_EQ(cellsAt(run.screen, 2, 21, 24), "This map is never saved.");
  EXPECT_EQ(gd.mapTable, maps);
  EXPECT_TRUE(run.changes.empty());
}

}  // namespace
