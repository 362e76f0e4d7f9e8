// The maps editor ("Edit Maps"): the 384 maps, the layout of the selected
// one in a layout painter (a tile picker beside a 16 x 16-tile window over
// the 32 x 32 layout), the room left for the run-length coded layouts, the
// erase and create questions of a map's layout data and the swap of two
// maps' records.
//
// The painter edits its own table; the cells go back into the layout record
// when the painter is left, and reach the ROM only through the layout packer
// at save.
#pragma once

#include <cstdint>

#include "editors/field/tile_grid_view.h"

struct GameData;

struct MapPainter {
  uint8_t column = 0;  // text cell of the picker's top-left corner
  uint8_t row = 0;
  TileGridView picker;   // the 128 tiles, eight to a row
  TileGridView mapView;  // the layout, 16 x 16 cells shown
  // The compressed bytes of every other layout the save writes, and the
  // part of them in the lower half.
  uint32_t otherLayoutBytes = 0;
  uint32_t otherLowerHalfBytes = 0;
  uint32_t layoutRecord = 0;  // the mapLayouts record painted; 0 for none
  // The bytes of all the layouts the save writes, and of the lower half's,
  // from their kept bytes; measured by the first load and by the first
  // after layoutsMeasured is cleared, which the editor does after every
  // change to a layout.
  bool layoutsMeasured = false;
  uint32_t allLayoutBytes = 0;
  uint32_t allLowerHalfBytes = 0;
};

void initMapPainter(MapPainter& painter, uint8_t column, uint8_t row);
void releaseMapPainter(MapPainter& painter);
// Loads map 1..384: its layout record, the bytes of the others, the tiles
// in the map's palette set, the cells (none without data) and the
// background. The background's frames are drawn when they are shown.
void loadMapIntoPainter(GameData& gd, MapPainter& painter, int map);
// The room left, as the save measures it, with the painted record as its
// cells now stand: LAYOUT_ROOM_BYTES less the lower half's bytes (at least
// the room below the upper half's base) less the upper half's; negative
// when the layouts do not fit.
int64_t mapPainterRoom(const MapPainter& painter);
// Both views, the cursor position box and the room box.
void drawMapPainter(const GameData& gd, MapPainter& painter);
// The painter's key loop, while the map view has cells; returns on Esc in
// either view.
void runMapPainter(const GameData& gd, MapPainter& painter);
// Puts the map view's cells into the painted layout record.
void storeMapPainter(GameData& gd, const MapPainter& painter);

// Exchanges every field of two maps' records but their gridIndex and
// treasureBase, then recounts the treasure bases. Refused (false, nothing
// changed) for a map whose properties the save never writes and for maps
// of different halves.
bool swapMaps(GameData& gd, int a, int b);

void editMaps(GameData& gd);
