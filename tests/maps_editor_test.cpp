// The maps editor and its layout painter over the sample ROM: painting,
// filling, picking and selecting, with the layouts the saved image gives
// back; the erase and create questions and their refusals; the swap of two
// maps; the room box against what the save packs; and the road through the
// program.
#include "editors/field/maps_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "ui/screen_reader.h"

namespace {

using Cells = std::array<std::array<uint8_t, LAYOUT_SIDE>, LAYOUT_SIDE>;

constexpr size_t LAYOUT_REGION_BEGIN = 0xB8200;
constexpr size_t LAYOUT_REGION_END = SECOND_HALF_LAYOUT_BASE + 0x10000;
constexpr int QUESTION_ROW = 48;
constexpr int ROOM_ROW = 45;

// Keys from the map list to map n (from map 1), a few keys for any map:
// PgDn moves a page of 8 until the last pages, where it jumps to the end.
std::string toMap(int n) {
  if (n > MAP_COUNT - 16) return "End Up*" + std::to_string(MAP_COUNT - n) + " ";
  std::string keys;
  if (n > 9) keys += "PgDn*" + std::to_string((n - 1) / 8) + " ";
  if ((n - 1) % 8 != 0) keys += "Down*" + std::to_string((n - 1) % 8) + " ";
  return keys;
}

// The layouts in memory are those the saved image gives back: every record
// with data has the same cells, and the same records have data.
void expectLayoutsSurviveTheSave(const GameData& gd) {
  auto again = reloadImage(gd);
  for (int r = 1; r <= LAYOUT_COUNT; ++r) {
    const MapLayout& now = gd.mapLayouts[r];
    const MapLayout& back = again->mapLayouts[r];
    ASSERT_EQ(back.noLayout, now.noLayout) << "record " << r;
    if (now.noLayout != 255) {
      ASSERT_EQ(back.cells, now.cells) << "record " << r;
    }
  }
}

// Every byte the save changed lies in the layout pointers and data.
void expectOnlyLayoutBytes(const EditorRun& run) {
  for (const auto& [offset, value] : run.changes) {
    EXPECT_TRUE(offset >= LAYOUT_REGION_BEGIN && offset < LAYOUT_REGION_END) << std::hex << offset;
  }
}

void setCells(Cells& cells, int x0, int y0, int x1, int y1, uint8_t tile) {
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) cells[x][y] = tile;
  }
}

// ----------------------------------------------------------------- painting

TEST(MapsEditor, PaintFillPickAndSelect) {
  struct Case {
    const char* name;
    int map;
    std::string keys;  // in the painter
    // The expected record's cells from the loaded ones.
    void (*expect)(Cells& cells);
  };
  const Case cases[] = {
      {"one cell", 1, "Right*8 Down Tab Right Tab Enter", [](Cells& c) { c[8][1] = 0x01; }},
      {"a 3 x 2 selection", 1, "Tab Right*2 Tab Right Shift+Right*2 Shift+Down Enter",
       [](Cells& c) { setCells(c, 1, 0, 3, 1, 0x02); }},
      {"a selection shrinks towards its far corner", 1,
       "Tab Right*2 Tab Right*4 Shift+Left*3 Shift+Right Enter",
       [](Cells& c) { setCells(c, 2, 0, 4, 0, 0x02); }},
      {"an arrow without Shift drops the span", 1, "Tab Right Tab Shift+Right*2 Down Enter",
       [](Cells& c) { c[2][1] = 0x01; }},
      {"at most 16 cells across", 1, "Tab Right Tab Shift+Right*20 Enter",
       [](Cells& c) { setCells(c, 0, 0, 15, 0, 0x01); }},
      {"at most 16 cells down, then back up", 1, "Tab Right Tab Shift+Down*20 Shift+Up*2 Enter",
       [](Cells& c) { setCells(c, 0, 0, 0, 13, 0x01); }},
      {"a selection past the edge paints only the cells inside", 1,
       "Tab Right Tab Right*3 Shift+Left*2 PgDn Enter", [](Cells& c) { c[31][31] = 0x01; }},
      {"pick the tile under the cursor, then the one after it", 1,
       "Right*8 Down Backspace Tab Right Tab Enter", [](Cells& c) { c[8][1] = 0x3B; }},
      {"fill the whole of a single-tile layout", 6, "Tab Right Tab Down*7 Right*20 Space",
       [](Cells& c) { setCells(c, 0, 0, 31, 31, 0x01); }},
      {"fill one stripe, not the next", 5, "Tab Right Tab Right*4 Space",
       [](Cells& c) { setCells(c, 4, 0, 4, 31, 0x01); }},
      {"fill with the cell's own tile", 6, "Tab Down*5 Right*2 Tab Space", [](Cells&) {}},
      {"Enter and Space in the picker paint nothing", 1, "Tab Right Enter Space Backspace",
       [](Cells&) {}},
      {"the upper half's own record", 257, "Tab Right Tab Enter", [](Cells& c) { c[0][0] = 0x01; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const int record = layoutRecordOfMap(gd.mapTable[c.map], c.map);
    ASSERT_EQ(gd.mapLayouts[record].noLayout, 0);
    const std::vector<MapLayout> loaded = gd.mapLayouts;
    Cells expected = gd.mapLayouts[record].cells;
    c.expect(expected);
    // Two Esc end the painter: from the picker, one leaves it.
    EditorRun run = runEditor(gd, editMaps, toMap(c.map) + "Enter " + c.keys, "Esc Esc");
    EXPECT_EQ(gd.mapLayouts[record].cells, expected);
    for (int r = 1; r <= LAYOUT_COUNT; ++r) {
      if (r != record) {
        EXPECT_EQ(gd.mapLayouts[r].cells, loaded[r].cells) << r;
      }
    }
    expectOnlyLayoutBytes(run);
    expectLayoutsSurviveTheSave(gd);
  }
}

// The painter's table stays 32 x 32 whatever the selection reaches.
TEST(MapsEditor, PaintingNeverGrowsTheTable) {
  GameData gd;
  loadSample(gd);
  installBackend(std::make_unique<RecordingKeys>(
      keysOf("Right*5 Shift+Left*5 PgDn Enter Home Shift+Down*3 PgDn Space Enter Esc"), 0));
  MapPainter painter;
  initMapPainter(painter, 0, 10);
  loadMapIntoPainter(gd, painter, 1);
  runMapPainter(gd, painter);
  EXPECT_EQ(gridViewColumns(painter.mapView), 32u);
  EXPECT_EQ(gridViewRows(painter.mapView), 32u);
  EXPECT_EQ(painter.mapView.focused, 0);
  releaseMapPainter(painter);
}

// ------------------------------------------------------ erase and create

struct QuestionCase {
  const char* name;
  int map;
  std::string keys;   // from the map
  std::string leave;  // the screen is read at its first key
  std::vector<ScreenText> screen;
  int record;
  uint8_t noLayout;  // the record's afterwards
  bool cellsKept;    // its cells as loaded, or all 0
  bool saved;        // the image changed
};

std::vector<QuestionCase> questionCases() {
  return {
      {"erase, Yes", 1, "Backspace Up Enter", "Esc", {{26, 31, "No data"}}, 1, 255, true, true},
      {"erase, No", 1, "Backspace Enter", "Esc", {}, 1, 0, true, false},
      {"erase, Esc keeps the list", 1, "Backspace Esc Down", "Esc", {}, 1, 0, true, false},
      {"the erase question",
       1,
       "Backspace",
       "Esc Esc",
       {{QUESTION_ROW, 19, "Really erase this map's data?"}, {51, 19, "Yes"}, {52, 19, "No "}},
       1,
       0,
       true,
       false},
      {"erase then create gives the cells back",
       1,
       "Backspace Up Enter Enter Up Enter",
       "Esc",
       {},
       1,
       0,
       true,
       false},
      {"no erase of record 251",
       251,
       "Backspace",
       "Enter Esc",
       {{QUESTION_ROW, 19, "This layout cannot be erased."}},
       251,
       0,
       true,
       false},
      {"no erase of record 383",
       383,
       "Backspace",
       "Enter Esc",
       {{QUESTION_ROW, 19, "This layout cannot be erased."}},
       383,
       0,
       true,
       false},
      {"the create question",
       30,
       "Enter",
       "Esc Esc",
       {{QUESTION_ROW, 19, "Really create map data?"}},
       30,
       255,
       true,
       false},
      {"create for a record that never had data",
       30,
       "Enter Up Enter",
       "Esc",
       {},
       30,
       0,
       false,
       true},
      {"create for a record that shared its data",
       11,
       "Enter Up Enter",
       "Esc",
       {},
       10,
       0,
       false,
       true},
      {"Backspace on a map without data asks nothing",
       30,
       "Backspace",
       "Esc",
       {},
       30,
       255,
       true,
       false},
      {"no create for record 384",
       384,
       "Enter",
       "Enter Esc",
       {{QUESTION_ROW, 19, "This layout is never saved."}},
       384,
       255,
       true,
       false},
  };
}

TEST(MapsEditor, EraseAndCreateQuestions) {
  for (const QuestionCase& c : questionCases()) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    ASSERT_EQ(layoutRecordOfMap(gd.mapTable[c.map], c.map), c.record);
    const Cells loaded = gd.mapLayouts[c.record].cells;
    EditorRun run = runEditor(gd, editMaps, toMap(c.map) + c.keys, c.leave);
    expectCells(run.screen, run.colours, c.screen);
    const MapLayout& layout = gd.mapLayouts[c.record];
    EXPECT_EQ(layout.noLayout, c.noLayout);
    EXPECT_EQ(layout.sharedWith, c.noLayout == 255 && c.saved ? 0 : layout.sharedWith);
    EXPECT_EQ(layout.cells, c.cellsKept ? loaded : Cells{});
    EXPECT_EQ(run.changes.empty(), !c.saved);
    expectOnlyLayoutBytes(run);
    expectLayoutsSurviveTheSave(gd);
    // The question's area is blank again.
    EXPECT_EQ(cellsAt(run.finalScreen, QUESTION_ROW, 19, 29), std::string(29, ' '));
  }
}

// A map whose grid index names no record offers no layout to create.
TEST(MapsEditor, NoCreateForAMapNamingNoRecord) {
  GameData gd;
  loadSample(gd);
  gd.mapTable[300].gridIndex = 200;
  encodeTables(gd);
  EditorRun run = runEditor(gd, editMaps, toMap(300) + "Enter", "Enter Esc");
  expectCells(run.screen, run.colours,
              {{QUESTION_ROW, 19, "This layout is never saved."}, {26, 31, "No data"}});
  EXPECT_TRUE(run.changes.empty());
}

// ------------------------------------------------------------------ swap

TEST(MapsEditor, SwapExchangesRecordsButTheirLayouts) {
  GameData gd;
  loadSample(gd);
  const MapRecord three = gd.mapTable[3];
  const MapRecord seven = gd.mapTable[7];
  ASSERT_NE(three.title, seven.title);
  // Map 3 is marked; the swap runs from map 7.
  EditorRun run = runEditor(gd, editMaps, "Down*2 Shift+Enter Down*4 Enter", "Esc");
  MapRecord expectedThree = seven;
  expectedThree.gridIndex = three.gridIndex;
  expectedThree.treasureBase = gd.mapTable[3].treasureBase;
  MapRecord expectedSeven = three;
  expectedSeven.gridIndex = seven.gridIndex;
  expectedSeven.treasureBase = gd.mapTable[7].treasureBase;
  EXPECT_EQ(gd.mapTable[3], expectedThree);
  EXPECT_EQ(gd.mapTable[7], expectedSeven);
  // The treasure bases count the treasures before each map again.
  GameData counted;
  loadSample(counted);
  std::swap(counted.mapTable[3].triggers, counted.mapTable[7].triggers);
  recountTreasureBases(counted);
  for (int m = 1; m <= MAP_COUNT; ++m) {
    EXPECT_EQ(gd.mapTable[m].treasureBase, counted.mapTable[m].treasureBase) << m;
  }
  EXPECT_EQ(cellsAt(run.screen, 7, 1, 7), "Map 007");
  auto again = reloadImage(gd);
  EXPECT_EQ(again->mapTable[3], gd.mapTable[3]);
  EXPECT_EQ(again->mapTable[7], gd.mapTable[7]);
}

TEST(MapsEditor, SwapsThatAreRefused) {
  struct Case {
    const char* name;
    std::string keys;
  };
  const Case cases[] = {
      {"a map whose properties are never saved", toMap(3) + "Shift+Enter PgDn*31 Down*2 Enter"},
      {"maps of two halves", toMap(3) + "Shift+Enter PgDn*37 Down Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const std::vector<MapRecord> maps = gd.mapTable;
    EditorRun run = runEditor(gd, editMaps, c.keys, "Esc Esc");
    EXPECT_EQ(cellsAt(run.screen, 2, 21, 29), "These maps cannot be swapped.");
    EXPECT_EQ(gd.mapTable, maps);
    EXPECT_TRUE(run.changes.empty());
  }
  // Enter on the marked map itself only clears the mark.
  GameData gd;
  loadSample(gd);
  const std::vector<MapRecord> maps = gd.mapTable;
  EditorRun run = runEditor(gd, editMaps, "Down Shift+Enter Enter", "Esc");
  EXPECT_EQ(gd.mapTable, maps);
  EXPECT_TRUE(run.changes.empty());
}

// ------------------------------------------------------------------ room

// The room box counts what the save packs: the lower half takes at least
// the room below the upper half's base. Where it shows room the save
// succeeds, where it shows "Over:" it fails.
TEST(MapsEditor, RoomIsWhatTheSaveMeasures) {
  struct Case {
    const char* name;
    int bigUpperRecords;  // upper-half records of 1024 bytes, the rest 8 bytes
    int64_t room;
  };
  // Lower half: 251 records of 8 bytes, under the 32000 below the base.
  // Upper half: 127 records; each big one adds 1016 bytes.
  const int64_t small = 97119 - 32000 - 127 * 8;
  const Case cases[] = {
      {"small layouts", 0, small},
      {"63 big ones fit", 63, small - 63 * 1016},
      {"64 do not", 64, small - 64 * 1016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    for (int r = 1; r <= LAYOUT_COUNT; ++r) {
      MapLayout& layout = gd.mapLayouts[r];
      if (isLayoutlessRecord(r)) continue;
      layout.noLayout = 0;
      layout.sharedWith = 0;
      for (auto& column : layout.cells) column.fill(3);
      if (r > 256 && r - 256 <= c.bigUpperRecords) {
        for (int cell = 0; cell < LAYOUT_CELLS; ++cell) {
          layout.cells[cell % 32][cell / 32] = static_cast<uint8_t>(cell % 2);
        }
      }
    }
    for (int map : {1, 257, 300}) {
      MapPainter painter;
      initMapPainter(painter, 0, 10);
      loadMapIntoPainter(gd, painter, map);
      EXPECT_EQ(mapPainterRoom(painter), c.room) << map;
      releaseMapPainter(painter);
    }
    installEnterBackend();
    gd.saveFailed = 0;
    packMapLayouts(gd);
    EXPECT_EQ(gd.saveFailed != 0, c.room < 0);
  }
}

// The room the layouts the save writes leave, each compressed afresh.
int64_t freshRoom(const GameData& gd) {
  int64_t lower = 0, upper = 0;
  for (int r = 1; r <= LAYOUT_COUNT; ++r) {
    if (isLayoutlessRecord(r)) continue;
    (r > 256 ? upper : lower) += static_cast<int64_t>(compressedLayoutLength(gd.mapLayouts[r]));
  }
  return 97119 - std::max<int64_t>(lower, 0xC0200 - 0xB8500) - upper;
}

// After every kind of change to the layouts the room box shows what they
// take now, and the save writes what a fresh compression of every layout
// gives: the bytes kept with each layout are never stale.
TEST(MapsEditor, KeptLayoutBytesFollowEveryChange) {
  struct Case {
    const char* name;
    std::string keys;  // ending in the map list
  };
  // 16 x 16 cells of tile 1 from the top-left corner.
  const std::string paint = "Enter Tab Right Tab Shift+Right*15 Shift+Down*15 Enter Esc ";
  const Case cases[] = {
      {"a painted layout", paint},
      {"an erased layout", "Backspace Up Enter"},
      {"a created layout", toMap(30) + "Enter Up Enter"},
      {"a swap", "Down*2 Shift+Enter Down*4 Enter"},
      {"the upper half painted", toMap(257) + paint},
      {"one change after another",
       "Backspace Up Enter Down " + paint + "Down*28 Enter Up Enter Up*29 Enter Up Enter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    const int64_t loadedRoom = freshRoom(gd);
    EditorRun run = runEditor(gd, editMaps, c.keys, "Esc");
    const int64_t room = freshRoom(gd);
    if (std::string(c.name) != "a swap") {
      EXPECT_NE(room, loadedRoom) << "the change counts";
    }
    EXPECT_EQ(cellsAt(run.screen, ROOM_ROW, 1, 16),
              "Room:      " + padText(std::to_string(room), 5, 255, " "));
    for (int r = 1; r <= LAYOUT_COUNT; ++r) {
      ASSERT_EQ(keptLayoutBytes(gd.mapLayouts[r]), compressMapLayout(gd.mapLayouts[r])) << r;
    }
    const std::string saved = gd.romImage;
    for (MapLayout& layout : gd.mapLayouts) layout.kept = KeptLayoutBytes{};
    installEnterBackend();
    packMapLayouts(gd);
    EXPECT_EQ(gd.romImage, saved);
  }
}

TEST(MapsEditor, OverShowsTheExcessInRed) {
  GameData gd;
  loadSample(gd);
  // Every upper-half layout of single cells: 127 x 1024 bytes.
  for (int r = 257; r <= 383; ++r) {
    MapLayout& layout = gd.mapLayouts[r];
    layout.noLayout = 0;
    for (int cell = 0; cell < LAYOUT_CELLS; ++cell) {
      layout.cells[cell % 32][cell / 32] = static_cast<uint8_t>(cell % 2);
    }
  }
  MapPainter painter;
  initMapPainter(painter, 0, 10);
  loadMapIntoPainter(gd, painter, 1);
  const int64_t over = -mapPainterRoom(painter);
  ASSERT_GT(over, 0);
  installBackend(std::make_unique<RecordingKeys>(keysOf(""), 0));
  clearWindow();
  drawMapPainter(gd, painter);
  releaseMapPainter(painter);
  const std::vector<std::string> screen = splitLines(readScreenText(gd, windowImage()));
  const std::vector<std::string> colours = splitLines(readScreenColours(gd, windowImage()));
  const std::string text = "Over:      " + padText(std::to_string(over), 5, 255, " ");
  expectCells(screen, colours, {{ROOM_ROW, 1, text, "rrrrr......rrrrr"}});
}

// A tileset byte past the 16 tilesets draws no tiles, and a palette set
// past the 32 draws black: the picker and the map view are black inside.
TEST(MapsEditor, TablesPastTheirEndDrawBlack) {
  struct Case {
    const char* name;
    uint8_t tileset;
    uint8_t palette;
  };
  const Case cases[] = {{"tileset 200", 200, 0}, {"palette set 40", 0, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    gd.mapTable[1].tileset = c.tileset;
    gd.mapTable[1].tilePalette = c.palette;
    gd.mapTable[1].background = 0;  // record 1: no background
    encodeTables(gd);
    EditorRun run = runEditor(gd, editMaps, "Enter", "Esc Esc");
    ASSERT_TRUE(run.image.has_value());
    // Inside the picker (from pixel (8, 88)) and the map view (from (152, 88)),
    // away from the selection boxes.
    for (int x : {8 + 40, 8 + 100, 152 + 40, 152 + 200}) {
      for (int y : {88 + 40, 88 + 200}) {
        EXPECT_EQ(imagePixel(*run.image, x, y) & 0xFFFFFF, 0u) << x << " " << y;
      }
    }
    EXPECT_TRUE(run.changes.empty());
  }
}

// ------------------------------------------------ the road through the program

TEST(MapsEditor, PaintOneCellRoad) {
  RoadResult road = runRoad(sampleRomFile(),
                            keysToEditor(20) + "Enter Right*8 Down Tab Right Tab Enter", "Esc Esc");
  EXPECT_EQ(road.shownExit, 2);
  expectCells(road.screen, road.colours,
              {{ROOM_ROW, 1, "Room:      47495"}, {ROOM_ROW, 19, " 8,  1"}});
  EXPECT_EQ(static_cast<uint8_t>(sampleRomFile()[0xB8505]), 0x3A);
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{{0xB8505, 0x01}}));
}

}  // namespace
