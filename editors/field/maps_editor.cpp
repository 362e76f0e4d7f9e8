/*
 * Edits map layouts by painting tiles, and creates, erases and swaps maps from a list. editMaps
 * loads the map under the pointer into a MapPainter, whose two grid views are the tile picker and
 * the layout. Painting changes the painter's own table until storeMapPainter copies it into
 * gd.mapLayouts, so the order is load, run, store. An empty table stands for a record without
 * data, and the painter's functions test for it. The painter also holds the byte totals of the
 * other layouts, from which mapPainterRoom works out the room left while painting.
 */
#include "editors/field/maps_editor.h"

#include <algorithm>
#include <string>
#include <utility>

#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/maps.h"
#include "rom/tiles.h"
#include "rom/triggers.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/screen_area.h"

namespace {

constexpr uint32_t LIST_ROWS = 8;
constexpr size_t LIST_WIDTH = 78;
constexpr uint8_t PAINTER_X = 0, PAINTER_Y = 10;
constexpr uint8_t MAP_VIEW_OFFSET = 18;
constexpr uint8_t MAP_VIEW_WINDOW = 16;
constexpr uint32_t PICKER_COLUMNS = 8;
constexpr uint32_t PICKER_ROWS = TILES_PER_TILESET / PICKER_COLUMNS;
// Puts the position and room boxes at row 10 + 34 = 44 in this editor.
constexpr uint8_t BOX_ROW_OFFSET = 34;
// Two digits, a comma, a space and two digits.
constexpr uint8_t POSITION_BOX_WIDTH = 6;
// An 11-character label and a 5-digit number. With its frame the box is 18 cells wide and ends
// where the position box begins.
constexpr uint8_t ROOM_BOX_WIDTH = 16;
// The boxes take rows 44 to 46, the question's frame 47 to 49, and the Yes/No list starts below it
// at 50.
constexpr uint8_t QUESTION_X = 18, QUESTION_Y = 47;
constexpr int32_t YES_NO_X = 18, YES_NO_Y = 50;
// The item numbers of the Yes/No list, as initMapsEditor adds them.
constexpr uint32_t YES = 1, NO = 2;
// A selection spans at most 16 x 16 cells.
constexpr int32_t LONGEST_SPAN = 15;
// Below the upper half's base the lower half always takes this much room:
// the upper half's data starts there at the lowest.
constexpr int64_t LOWER_HALF_ROOM = SECOND_HALF_LAYOUT_BASE - LAYOUT_DATA_START;
// The last record of each half that the save writes: erased, it would name
// the data after its half, so no reload gives it back empty.
constexpr uint32_t LAST_LOWER_RECORD = FIRST_UNWRITTEN_MAP - 1;
constexpr uint32_t LAST_UPPER_RECORD = LAYOUT_COUNT - 1;

bool isMapNumber(int map) {
  return map >= 1 && map <= MAP_COUNT;
}

// Also applied to layout record numbers, which split at the same number.
bool isUpperHalf(int map) {
  return map > FIRST_HALF_MAP_COUNT;
}

bool isUnwrittenMap(int map) {
  return map >= FIRST_UNWRITTEN_MAP && map <= LAST_UNWRITTEN_MAP;
}

// The range test comes first, so a record number outside the table is not used as an index. Any
// flag value but 255 counts as having data.
bool recordHasData(const GameData& gd, uint32_t record) {
  return record >= 1 && record <= LAYOUT_COUNT && gd.mapLayouts[record].noLayout != 255;
}

// The map view's cells as a layout record with data.
MapLayout layoutOfTable(const TileGridView& view) {
  MapLayout layout;
  for (uint32_t x = 0; x < LAYOUT_SIDE; ++x) {
    for (uint32_t y = 0; y < LAYOUT_SIDE; ++y) {
      // A cell without a tile becomes tile 0, and the mask keeps the low seven bits: 0x85 would be
      // stored as 0x05.
      layout.cells[x][y] = static_cast<uint8_t>(gridViewTileAt(view, x, y).value_or(0) & 0x7F);
    }
  }
  return layout;
}

// Pads on the left: 7 in width 5 is four spaces and the digit.
std::string rightAligned(int64_t number, size_t width) {
  return padText(std::to_string(number), width, 255, " ");
}

// The selected tile of the picker as a cell text, or "" when none.
std::string pickerTileText(const MapPainter& painter) {
  const TileGridView& picker = painter.picker;
  // The cursor counts from 0 and the table from 1: cursor (2, 1) reads column 3, row 2, which
  // holds tile 10.
  return tableGet(picker.table, picker.cursorX + 1, picker.cursorY + 1);
}

// Enter: every cell of the selection gets the picker's tile; cells of the
// selection outside the layout are skipped.
void paintSelection(MapPainter& painter) {
  TileGridView& view = painter.mapView;
  const std::string text = pickerTileText(painter);
  if (text.empty()) return;
  // The span counts the cells beyond the cursor and may be negative: cursor 5 with span -2 covers
  // 3 to 5, and span 0 is the cursor's cell alone. The 64-bit sums keep a result below zero from
  // wrapping, so the loops can clip it.
  const int64_t x0 = std::min<int64_t>(view.cursorX, int64_t{view.cursorX} + view.spanX);
  const int64_t x1 = std::max<int64_t>(view.cursorX, int64_t{view.cursorX} + view.spanX);
  const int64_t y0 = std::min<int64_t>(view.cursorY, int64_t{view.cursorY} + view.spanY);
  const int64_t y1 = std::max<int64_t>(view.cursorY, int64_t{view.cursorY} + view.spanY);
  const int64_t columns = gridViewColumns(view), rows = gridViewRows(view);
  for (int64_t x = std::max<int64_t>(x0, 0); x <= x1 && x < columns; ++x) {
    for (int64_t y = std::max<int64_t>(y0, 0); y <= y1 && y < rows; ++y) {
      tableSet(view.table, static_cast<uint32_t>(x + 1), static_cast<uint32_t>(y + 1), text);
    }
  }
}

// Backspace: the picker's cursor goes to the tile under the map cursor.
void pickTile(MapPainter& painter) {
  std::optional<unsigned> tile =
      gridViewTileAt(painter.mapView, painter.mapView.cursorX, painter.mapView.cursorY);
  // Without a tile under the cursor, or with a number the picker does not hold, the picker stays
  // where it is.
  if (!tile || *tile >= TILES_PER_TILESET) return;
  // The inverse of the picker's layout: tile 29 is column 5, row 3.
  painter.picker.cursorX = *tile % PICKER_COLUMNS;
  painter.picker.cursorY = *tile / PICKER_COLUMNS;
  scrollGridViewToCursor(painter.picker);
}

// Shift+arrow: the cursor moves and the span changes the other way, so the
// far corner of the selection stays; the selection stays within 16 x 16
// cells, and nothing changes at the layout's edge.
void growSelection(TileGridView& view, KeyCode key) {
  const int64_t columns = gridViewColumns(view), rows = gridViewRows(view);
  // Works on copies, so that a refused step leaves both the cursor and the span as they were.
  int64_t x = view.cursorX, y = view.cursorY;
  int64_t spanX = view.spanX, spanY = view.spanY;
  switch (key) {
    case KEY_UP:
      --y;
      ++spanY;
      break;
    case KEY_DOWN:
      ++y;
      --spanY;
      break;
    case KEY_LEFT:
      // From cursor 5 with span 0, one step left gives cursor 4 with span 1: cells 4 and 5, with 5
      // as the fixed corner.
      --x;
      ++spanX;
      break;
    case KEY_RIGHT:
      ++x;
      --spanX;
      break;
    default:
      return;
  }
  if (x < 0 || x >= columns || y < 0 || y >= rows) return;
  // A span of 15 and the cursor's own cell make the 16 cells allowed.
  if (std::abs(spanX) > LONGEST_SPAN || std::abs(spanY) > LONGEST_SPAN) return;
  view.cursorX = static_cast<uint32_t>(x);
  view.cursorY = static_cast<uint32_t>(y);
  view.spanX = static_cast<int32_t>(spanX);
  view.spanY = static_cast<int32_t>(spanY);
  scrollGridViewToCursor(view);
}

bool isArrow(KeyCode key) {
  return key == KEY_UP || key == KEY_DOWN || key == KEY_LEFT || key == KEY_RIGHT;
}

// The arrow key codes do not tell whether Shift is held, so its state is read separately.
bool shiftHeld() {
  return isKeyDown(SCAN_LEFT_SHIFT) || isKeyDown(SCAN_RIGHT_SHIFT);
}

// A key in the map view; true when it ends the painter.
bool handleMapViewKey(MapPainter& painter, KeyCode key) {
  TileGridView& view = painter.mapView;
  switch (key) {
    case KEY_ENTER:
      paintSelection(painter);
      return false;
    case KEY_SPACE: {
      const std::string text = pickerTileText(painter);
      // The fill takes table positions, which count from 1, hence the added ones.
      if (!text.empty()) floodFillGridView(view, view.cursorX + 1, view.cursorY + 1, text);
      return false;
    }
    case KEY_BACKSPACE:
      pickTile(painter);
      return false;
    default:
      break;
  }
  // Must come before the plain arrow test below, which would drop the selection that Shift is
  // growing.
  if (isArrow(key) && shiftHeld()) {
    growSelection(view, key);
    return false;
  }
  if (isArrow(key)) {
    // A plain arrow shrinks the selection to the cursor's cell before the cursor moves.
    view.spanX = 0;
    view.spanY = 0;
  }
  return handleGridViewKey(view, key);
}

// ------------------------------------------------------------ the editor

struct MapsEditor {
  ListMenu mapList;
  MapPainter painter;
  ListMenu yesNo;
};

// A text in the question frame until a key.
void showInQuestionFrame(const GameData& gd, const char* text) {
  const std::string message = toGameText(gd, text);
  // At most 60 characters: from column 18, with two frame cells, that reaches column 79, the right
  // edge of the map list.
  const auto width = static_cast<uint8_t>(std::min<size_t>(message.size(), 60));
  drawFrame(gd, QUESTION_X, QUESTION_Y, width, 1);
  drawText(gd, message.substr(0, width), QUESTION_X + 1, QUESTION_Y + 1, COLOUR_WHITE);
  readKey();
  blankScreenCells(QUESTION_X, QUESTION_Y, int64_t{width} + 2, 3);
}

// The question in its frame with the Yes/No list, "No" preselected; true
// after Enter on "Yes".
bool askQuestion(const GameData& gd, MapsEditor& ed, const char* text) {
  const std::string question = toGameText(gd, text);
  const auto width = static_cast<uint8_t>(question.size());
  drawFrame(gd, QUESTION_X, QUESTION_Y, width, 1);
  drawText(gd, question, QUESTION_X + 1, QUESTION_Y + 1, COLOUR_WHITE);
  // The list is reused and would otherwise come up with the last answer, so "No" is selected anew
  // for each question.
  selectMenuItem(gd, ed.yesNo, NO);
  runListMenu(gd, ed.yesNo);
  blankScreenCells(QUESTION_X, QUESTION_Y, int64_t{width} + 2, 3);
  // Leaving with Esc counts as "No", even with the pointer on "Yes".
  return ed.yesNo.result == 0 && ed.yesNo.selected == YES;
}

// Backspace on a map whose record has data: erase it after the question.
void eraseLayout(GameData& gd, MapsEditor& ed, uint32_t record) {
  if (record == LAST_LOWER_RECORD || record == LAST_UPPER_RECORD) {
    showInQuestionFrame(gd, "This layout cannot be erased.");
    return;
  }
  if (!askQuestion(gd, ed, "Really erase this map's data?")) return;
  // Only the flags change. The cells stay in the record, so createLayout can bring the same layout
  // back during this session.
  gd.mapLayouts[record].noLayout = 255;
  gd.mapLayouts[record].sharedWith = 0;
}

// Enter on a map whose record has no data: create it after the question,
// with the cells it holds.
void createLayout(GameData& gd, MapsEditor& ed, uint32_t record) {
  // Record numbers outside the table are refused here too, before anything is indexed with them.
  if (record < 1 || record > LAYOUT_COUNT || isLayoutlessRecord(static_cast<int>(record))) {
    showInQuestionFrame(gd, "This layout is never saved.");
    return;
  }
  if (!askQuestion(gd, ed, "Really create map data?")) return;
  gd.mapLayouts[record].noLayout = 0;
  gd.mapLayouts[record].sharedWith = 0;
}

void initMapsEditor(const GameData& gd, MapsEditor& ed) {
  initListMenu(gd, ed.mapList, 0, 0);
  ed.mapList.visibleItems = LIST_ROWS;
  // Allows a map to be marked; Enter on another map then swaps the two in editMaps.
  ed.mapList.markable = 255;
  for (uint32_t n = 1; n <= MAP_COUNT; ++n) {
    addMenuItem(gd, ed.mapList, padWithGameSpaces(gd, listGet(gd.mapLabels, n), LIST_WIDTH),
                COLOUR_WHITE);
  }
  initMapPainter(ed.painter, PAINTER_X, PAINTER_Y);
  initListMenu(gd, ed.yesNo, YES_NO_X, YES_NO_Y);
  // "Yes" has to be added first to match YES and NO.
  addMenuItem(gd, ed.yesNo, toGameText(gd, "Yes"), COLOUR_WHITE);
  addMenuItem(gd, ed.yesNo, toGameText(gd, "No"), COLOUR_WHITE);
}

}  // namespace

// ----------------------------------------------------------- the painter

void initMapPainter(MapPainter& painter, uint8_t column, uint8_t row) {
  painter = MapPainter{};
  painter.column = column;
  painter.row = row;
  initTileGridView(painter.picker);
  painter.picker.column = column;
  painter.picker.row = row;
  // The picker's cells are tile numbers in rows of eight, the same for all tilesets, so they are
  // filled once; loading a map just sets the tileset they are drawn from.
  for (uint32_t r = 1; r <= PICKER_ROWS; ++r) {
    for (uint32_t c = 1; c <= PICKER_COLUMNS; ++c) {
      tableSet(painter.picker.table, c, r, tileCellText((r - 1) * PICKER_COLUMNS + (c - 1)));
    }
  }
  initTileGridView(painter.mapView);
  painter.mapView.column = static_cast<uint8_t>(column + MAP_VIEW_OFFSET);
  painter.mapView.row = row;
  painter.mapView.windowWidth = MAP_VIEW_WINDOW;
  painter.mapView.windowHeight = MAP_VIEW_WINDOW;
}

// Frees the tables without storing them; painting still wanted has to go through storeMapPainter
// first.
void releaseMapPainter(MapPainter& painter) {
  releaseTileGridView(painter.picker);
  releaseTileGridView(painter.mapView);
}

void loadMapIntoPainter(GameData& gd, MapPainter& painter, int map) {
  // An invalid number leaves the painter as it was.
  if (!isMapNumber(map)) return;
  const MapRecord& record = gd.mapTable[map];
  painter.layoutRecord = static_cast<uint32_t>(layoutRecordOfMap(record, map));

  // Measuring all layouts is done once and reused while the pointer moves. Whoever changes a
  // layout has to clear layoutsMeasured, as editMaps does after an edit.
  if (!painter.layoutsMeasured) {
    painter.allLayoutBytes = 0;
    painter.allLowerHalfBytes = 0;
    for (int r = 1; r <= LAYOUT_COUNT; ++r) {
      if (isLayoutlessRecord(r)) continue;
      const auto bytes = static_cast<uint32_t>(keptLayoutLength(gd.mapLayouts[r]));
      painter.allLayoutBytes += bytes;
      if (!isUpperHalf(r)) painter.allLowerHalfBytes += bytes;
    }
    painter.layoutsMeasured = true;
  }
  const int own = static_cast<int>(painter.layoutRecord);
  // Skips the same records as the sum above. Subtracting a record that was never added could wrap
  // the unsigned totals.
  const auto ownBytes = own >= 1 && !isLayoutlessRecord(own)
                            ? static_cast<uint32_t>(keptLayoutLength(gd.mapLayouts[own]))
                            : 0;
  // The open layout is taken out because mapPainterRoom adds it back at its current size: with
  // 30000 bytes in all and 200 of its own, 29800 remain.
  painter.otherLayoutBytes = painter.allLayoutBytes - ownBytes;
  painter.otherLowerHalfBytes = painter.allLowerHalfBytes - (isUpperHalf(own) ? 0 : ownBytes);

  painter.picker.tileset = record.tileset;
  painter.mapView.tileset = record.tileset;
  if (const int tileset = tilesetOfMap(record)) {
    buildTilesetImages(gd, gd.tilesetTiles[tileset], record.tilePalette);
  }
  if (recordHasData(gd, painter.layoutRecord)) {
    // Row y + 1 of the table holds row y of the layout.
    const MapLayout& layout = gd.mapLayouts[painter.layoutRecord];
    // Writes the rows directly. The layout is indexed column first and the table row first, so x
    // and y change places.
    std::vector<StringList>& rows = painter.mapView.table.rows;
    rows.resize(LAYOUT_SIDE);
    for (uint32_t y = 0; y < LAYOUT_SIDE; ++y) {
      rows[y].items.resize(LAYOUT_SIDE);
      for (uint32_t x = 0; x < LAYOUT_SIDE; ++x) {
        rows[y].items[x] = tileCellText(layout.cells[x][y]);
      }
    }
  } else {
    // The empty table makes gridViewColumns return 0, by which running, measuring and storing know
    // there is nothing to paint.
    tableFree(painter.mapView.table);
  }
  buildBackgroundLayer(gd, painter.mapView,
                       static_cast<uint32_t>(backgroundRecordOfMap(record, map)));
}

int64_t mapPainterRoom(const MapPainter& painter) {
  int64_t own = 0;
  if (gridViewColumns(painter.mapView) > 0 && !isLayoutlessRecord(painter.layoutRecord)) {
    // Compresses the cells as painted so far, so the figure follows unsaved strokes.
    own = static_cast<int64_t>(compressedLayoutLength(layoutOfTable(painter.mapView)));
  }
  const bool upper = isUpperHalf(static_cast<int>(painter.layoutRecord));
  const int64_t lower = int64_t{painter.otherLowerHalfBytes} + (upper ? 0 : own);
  const int64_t higher =
      int64_t{painter.otherLayoutBytes} - painter.otherLowerHalfBytes + (upper ? own : 0);
  // The lower half is charged its fixed room even when it uses less. With 1000 bytes in all and
  // 600 fixed, lower data of 500 and upper data of 300 leave 100; lower data of 650 leaves 50. A
  // negative result is the number of bytes over.
  return static_cast<int64_t>(LAYOUT_ROOM_BYTES) - std::max(lower, LOWER_HALF_ROOM) - higher;
}

void drawMapPainter(const GameData& gd, MapPainter& painter) {
  drawGridView(gd, painter.picker);
  drawGridView(gd, painter.mapView);

  const TileGridView& view = painter.mapView;
  const uint8_t boxRow = static_cast<uint8_t>(view.row + BOX_ROW_OFFSET);
  drawFrame(gd, view.column, boxRow, POSITION_BOX_WIDTH, 1);
  drawText(gd, toGameText(gd, rightAligned(view.cursorX, 2) + ", " + rightAligned(view.cursorY, 2)),
           view.column + 1, boxRow + 1, COLOUR_WHITE);

  const int64_t room = mapPainterRoom(painter);
  // A shortage appears as a positive number under another word: -12 reads "Over:" with 12, in red.
  const std::string text =
      room >= 0 ? "Room:      " + rightAligned(room, 5) : "Over:      " + rightAligned(-room, 5);
  // The frame widens with a text longer than the usual 16 characters.
  const auto width = static_cast<uint8_t>(std::max<size_t>(ROOM_BOX_WIDTH, text.size()));
  const uint8_t roomRow = static_cast<uint8_t>(painter.picker.row + BOX_ROW_OFFSET);
  drawFrame(gd, painter.picker.column, roomRow, width, 1);
  drawText(gd, toGameText(gd, text), painter.picker.column + 1, roomRow + 1,
           room >= 0 ? COLOUR_WHITE : COLOUR_LIGHT_RED);
}

void runMapPainter(const GameData& gd, MapPainter& painter) {
  // Without data there are no cells for the cursor, so the painter does not start.
  if (gridViewColumns(painter.mapView) == 0) return;
  TileGridView* current = &painter.mapView;
  // Exactly one view has the focus while this runs; Tab moves the flag together with current.
  painter.mapView.focused = 255;
  painter.picker.focused = 0;
  for (;;) {
    drawMapPainter(gd, painter);
    // Both views are passed, so both stay animated whichever has the focus.
    const KeyCode key = waitForKeyAnimating(gd, {&painter.mapView, &painter.picker});
    if (key == KEY_TAB) {
      current->focused = 0;
      current = current == &painter.mapView ? &painter.picker : &painter.mapView;
      current->focused = 255;
      continue;
    }
    if (current == &painter.mapView) {
      if (handleMapViewKey(painter, key)) break;
    } else if (key != KEY_ENTER && key != KEY_SPACE && key != KEY_BACKSPACE) {
      // The three painting keys are kept from the picker, as they act on the map view alone; its
      // other keys move the cursor or end the painter.
      if (handleGridViewKey(painter.picker, key)) break;
    }
  }
  current->focused = 0;
}

void storeMapPainter(GameData& gd, const MapPainter& painter) {
  const uint32_t record = painter.layoutRecord;
  // An empty table would turn into a layout full of tile 0 and overwrite the cells an erased
  // record still keeps.
  if (gridViewColumns(painter.mapView) == 0 || record < 1 || record > LAYOUT_COUNT) return;
  // Copies the cells alone; the record's flags stay as they are.
  gd.mapLayouts[record].cells = layoutOfTable(painter.mapView).cells;
}

bool swapMaps(GameData& gd, int a, int b) {
  // Both maps must be in range, written by the save and in the same half; otherwise nothing is
  // changed.
  if (!isMapNumber(a) || !isMapNumber(b) || isUnwrittenMap(a) || isUnwrittenMap(b) ||
      isUpperHalf(a) != isUpperHalf(b)) {
    return false;
  }
  // Swapping a map with itself succeeds without doing anything.
  if (a == b) return true;
  MapRecord& first = gd.mapTable[a];
  MapRecord& second = gd.mapTable[b];
  // Exchanges the whole records; the two swaps below then return those fields to their places.
  // With grid indexes 5 and 9, the maps trade everything else and still have 5 and 9.
  std::swap(first, second);
  // The layouts stay where they were, and so does the count of treasures
  // before each map.
  std::swap(first.gridIndex, second.gridIndex);
  std::swap(first.treasureBase, second.treasureBase);
  recountTreasureBases(gd);
  return true;
}

// ------------------------------------------------------------ the editor

void editMaps(GameData& gd) {
  MapsEditor ed;
  initMapsEditor(gd, ed);
  clearWindow();
  // The painter is loaded again whenever the map under the pointer or its
  // data may have changed: after a move in the list and after every edit.
  int loadedMap = 0;
  for (;;) {
    const int map = static_cast<int>(std::clamp<uint32_t>(ed.mapList.selected, 1, MAP_COUNT));
    // Zero is no map number, so setting loadedMap to 0 forces a reload even if the pointer has not
    // moved.
    if (map != loadedMap) {
      // After an edit a layout may have changed: the room is measured anew.
      if (loadedMap == 0) ed.painter.layoutsMeasured = false;
      loadMapIntoPainter(gd, ed.painter, map);
    }
    loadedMap = map;
    drawMapPainter(gd, ed.painter);
    drawListMenu(gd, ed.mapList);
    drawMenuPointer(gd, ed.mapList);
    const KeyCode key = waitForKeyAnimating(gd, {&ed.painter.mapView, &ed.painter.picker});
    const uint32_t record = ed.painter.layoutRecord;
    if (key == KEY_BACKSPACE && recordHasData(gd, record)) {
      eraseLayout(gd, ed, record);
      // Reloads whatever the answer was, which also covers a refused erase.
      loadedMap = 0;
    }
    if (handleMenuKey(gd, ed.mapList, key) != 255) continue;
    if (ed.mapList.result != 0) break;
    // Enter leads to a swap, a new layout or the painter, any of which can change what is shown.
    loadedMap = 0;

    if (ed.mapList.mark != 0) {
      const int marked = static_cast<int>(ed.mapList.mark);
      // Cleared before the swap is tried, so a refused swap drops the mark as well.
      ed.mapList.mark = 0;
      if (!swapMaps(gd, marked, map))
        showMessageBox(gd, toGameText(gd, "These maps cannot be swapped."));
      continue;
    }
    // Creating the data ends this pass; another Enter on the map opens the painter.
    if (!recordHasData(gd, record)) {
      createLayout(gd, ed, record);
      continue;
    }
    runMapPainter(gd, ed.painter);
    // Runs however the painter was left, so there is no way to cancel the strokes once made.
    storeMapPainter(gd, ed.painter);
  }
  releaseMapPainter(ed.painter);
  freeListMenu(gd, ed.mapList);
  freeListMenu(gd, ed.yesNo);
}
