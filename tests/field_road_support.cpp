/*
 * Drives the program over a copy of the sample ROM and checks what it shows and saves against
 * edits made straight in the tables. A road is run twice from the start, once to read the screen
 * after its keys and once more to go on to the save. The same edit is then made in freshly loaded
 * tables and encoded, which gives the bytes the file should have changed. A road passes when both
 * ways change the same bytes to the same values.
 */
#include "tests/field_road_support.h"

#include <gtest/gtest.h>

#include <memory>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"

FieldRoad runFieldRoad(int item, const std::string& keys, const std::string& back) {
  FieldRoad road;
  const std::string& rom = sampleRomFile();
  DemoDir demo(rom);
  const std::string open = keysToEditor(item) + keys;
  // This run stops before the save, so the next one still finds the file as it was copied.
  const DriveResult shown = runDrive(demo.dir.path, open);
  road.shownExit = shown.exitCode;
  road.screen = splitLines(shown.screen);
  // "Save ROM", and the screen read while its box waits for a key.
  const DriveResult saved = runDrive(demo.dir.path, open + " " + back + " Home Enter");
  road.savedExit = saved.exitCode;
  road.savedScreen = splitLines(saved.screen);
  const std::string file = readFile(demo.romPath());
  EXPECT_EQ(file.size(), rom.size());
  road.changes = changedBytes(rom, file);
  return road;
}

std::map<size_t, uint8_t> modelChanges(const std::function<void(GameData&)>& edit) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  // Calling an empty std::function throws, so a case without an edit is passed over.
  if (edit) edit(*gd);
  encodeTables(*gd);
  EXPECT_EQ(gd->saveFailed, 0);
  return changedBytes(sampleRomFile(), gd->romImage);
}

std::string saveBoxText(const std::vector<std::string>& screen) {
  return cellsAt(screen, 2, 21, 10);
}

void runFieldRoads(int item, const std::vector<FieldRoadCase>& cases,
                   const std::function<void(GameData&)>& leaving) {
  for (const FieldRoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FieldRoad road = runFieldRoad(item, c.keys, c.back);
    // Both runs are expected to end with code 2, and in both the keys run out while the program
    // waits.
    EXPECT_EQ(road.shownExit, 2);
    expectCells(road.screen, {}, c.screen);
    if (!c.box.empty()) {
      EXPECT_EQ(cellsAt(road.screen, 2, 21, c.box.size()), c.box);
    }
    EXPECT_EQ(road.savedExit, 2);
    EXPECT_EQ(saveBoxText(road.savedScreen), "Data saved");
    EXPECT_EQ(road.changes, modelChanges([&](GameData& gd) {
                if (c.edit) c.edit(gd);
                // Comes after the case's own edit, in the order the program does it: first the
                // keys, then leaving the editor.
                if (leaving) leaving(gd);
              }));
  }
}
