/*
 * Runs two nested key loops: one over the list of tilesets and, after Enter, one over the tiles of
 * the chosen set. The outer loop sets view.tileset and builds the tile images before anything is
 * drawn, and the inner loop and the property list rely on those tiles being present. Flag edits go
 * straight into gd.tilesetTiles through references, so leaving with Esc does not undo them. The
 * palette number lives in the editor and is passed to each build of the images.
 */
#include "editors/field/tilesets_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "editors/field/tile_grid_view.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/tiles.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/screen_area.h"
#include "ui/text_fields.h"

namespace {

constexpr uint32_t VIEW_COLUMNS = 16;
// 128 tiles in rows of 16 make 8 rows.
constexpr uint32_t VIEW_ROWS = TILES_PER_TILESET / VIEW_COLUMNS;
constexpr uint8_t PALETTE_BOX_X = 0, PALETTE_BOX_Y = 18;
constexpr uint8_t PALETTE_BOX_WIDTH = 19;
constexpr uint8_t PALETTE_FIELD_X = 17;
constexpr int32_t PROPERTY_LIST_X = 0, PROPERTY_LIST_Y = 21;

constexpr std::array<const char*, TILE_FLAG_COUNT> PROPERTY_LABELS = {
    "Layer 1:      ", "Layer 2:      ", "Bridge Layer: ", "Save Point:   ",
    "Closed Door:  ", "Byte 1 Bit 5: ", "Byte 1 Bit 6: ", "Byte 1 Bit 7: ",
    "Damage Floor: ", "Byte 2 Bit 1: ", "Walk Behind:  ", "Bottom Half:  ",
    "Warp:         ", "Talk Over:    ", "Encounters:   ", "Triggerable:  ",
};

struct TilesetsEditor {
  uint8_t displayPalette = 0;  // lasts while the editor runs, across tilesets
  ListMenu tilesetList;
  TileGridView view;
  NumberField paletteField;
  ListMenu propertyList;
};

void initTilesetsEditor(const GameData& gd, TilesetsEditor& ed) {
  // The labels are added in tileset order from 1, so the selected entry is the tileset number.
  initListMenu(gd, ed.tilesetList, 0, 0);
  for (uint32_t n = 1; n <= TILESET_COUNT; ++n) {
    addMenuItem(gd, ed.tilesetList, listGet(gd.tilesetLabels, n), COLOUR_WHITE);
  }
  initTileGridView(ed.view);
  const uint32_t longest = std::min<uint32_t>(listLongest(ed.tilesetList.items), 40);
  // The view starts right of the list: the longest label plus two columns for the list's frame.
  // Labels of up to 12 characters put it at column 14; the cap of 40 keeps very long ones from
  // pushing it further than 42.
  ed.view.column = static_cast<uint8_t>(longest + 2);
  for (uint32_t r = 1; r <= VIEW_ROWS; ++r) {
    for (uint32_t c = 1; c <= VIEW_COLUMNS; ++c) {
      // Cells hold tile numbers from 0 in reading order: column 1 of row 1 holds 00, and column 16
      // of row 8 holds 7 * 16 + 15 = 127, or 7F. The window size stays 0, so the whole table shows
      // and the view has no need to scroll.
      tableSet(ed.view.table, c, r, tileCellText((r - 1) * VIEW_COLUMNS + (c - 1)));
    }
  }
  initNumberField(gd, ed.paletteField, PALETTE_FIELD_X, PALETTE_BOX_Y);
  ed.paletteField.max = PALETTE_SET_COUNT - 1;
  initListMenu(gd, ed.propertyList, PROPERTY_LIST_X, PROPERTY_LIST_Y);
}

void drawPaletteBox(const GameData& gd, uint8_t palette) {
  // The label's 17 characters and two digits fill the box's width of 19.
  drawFrame(gd, PALETTE_BOX_X, PALETTE_BOX_Y, PALETTE_BOX_WIDTH, 1);
  drawText(gd, toGameText(gd, "Display Palette: " + padText(std::to_string(palette), 2, 255, " ")),
           PALETTE_BOX_X + 1, PALETTE_BOX_Y + 1, COLOUR_WHITE);
}

TilesetTiles& selectedTiles(GameData& gd, const TilesetsEditor& ed) {
  // The clamp keeps the index inside the tilesets even if the list has no selection.
  return gd.tilesetTiles[std::clamp<uint32_t>(ed.tilesetList.selected, 1, TILESET_COUNT)];
}

void showTileset(GameData& gd, TilesetsEditor& ed, uint8_t palette) {
  // The images must be built first, since drawGridView just copies what they hold; a new palette
  // or tileset shows only after this step.
  buildTilesetImages(gd, selectedTiles(gd, ed), palette);
  drawGridView(gd, ed.view);
}

// Tab: the palette field takes one key at a time, and the tiles are shown
// in the number being typed after each; Enter keeps it, Esc the old one.
void choosePalette(GameData& gd, TilesetsEditor& ed) {
  NumberField& field = ed.paletteField;
  field.initial = ed.displayPalette;
  field.value = ed.displayPalette;
  // The field is drawn over part of the palette box, so the cells under it are saved and put back
  // once typing ends.
  Image saved = saveScreenCells(field.x, field.y, 4, 3);
  while (stepNumberField(gd, field) != 255) {
    showTileset(gd, ed, static_cast<uint8_t>(field.value));
  }
  restoreScreenCells(field.x, field.y, saved);
  // After Esc displayPalette keeps its old number, and the caller's next pass draws the box and
  // tiles with it again, which removes the preview.
  if (field.result == 0) ed.displayPalette = static_cast<uint8_t>(field.value);
}

// The tile under the view's cursor: tile cursorY x 16 + cursorX + 1.
MapTile& tileUnderCursor(GameData& gd, TilesetsEditor& ed) {
  // The tile vector counts from 1, one above the number in the cell. Cursor row 2, column 3 gives
  // 2 * 16 + 3 + 1 = 36, while that cell holds 35.
  const uint32_t tile =
      std::min<uint32_t>(ed.view.cursorY * VIEW_COLUMNS + ed.view.cursorX + 1, TILES_PER_TILESET);
  return selectedTiles(gd, ed).tiles[tile];
}

void fillPropertyList(const GameData& gd, TilesetsEditor& ed, const MapTile& tile) {
  for (uint32_t k = 1; k <= TILE_FLAG_COUNT; ++k) {
    setMenuItem(gd, ed.propertyList, k,
                toGameText(gd, std::string(PROPERTY_LABELS[k - 1]) + yesNoText(tile.properties[k])),
                COLOUR_WHITE);
  }
}

// Each Enter toggles the flag under the pointer; Esc leaves the list, which
// stays drawn, and the tiles are built again so that the markers follow the
// flags.
void editTileProperties(GameData& gd, TilesetsEditor& ed) {
  MapTile& tile = tileUnderCursor(gd, ed);
  for (;;) {
    fillPropertyList(gd, ed, tile);
    runListMenu(gd, ed.propertyList);
    if (ed.propertyList.result != 0) break;
    uint8_t& flag =
        tile.properties[std::clamp<uint32_t>(ed.propertyList.selected, 1, TILE_FLAG_COUNT)];
    // Flags are stored as 0 or 255, and any other non-zero value counts as set and is cleared
    // first.
    flag = flag != 0 ? 0 : 255;
  }
  drawListMenu(gd, ed.propertyList);
  buildTilesetImages(gd, selectedTiles(gd, ed), ed.displayPalette);
}

void runTileLoop(GameData& gd, TilesetsEditor& ed) {
  // Set before the first draw so that the box turns white while the keys move the tile cursor; it
  // goes grey again on the way out.
  ed.view.focused = 255;
  for (;;) {
    // Filled again on each pass, because the last key may have moved the cursor to another tile.
    fillPropertyList(gd, ed, tileUnderCursor(gd, ed));
    drawListMenu(gd, ed.propertyList);
    drawGridView(gd, ed.view);
    const KeyCode key = waitForKeyAnimating(gd, {&ed.view});
    // Enter is taken before the view sees the key; of the rest, Esc is the one that ends the loop.
    if (key == KEY_ENTER) {
      editTileProperties(gd, ed);
    } else if (handleGridViewKey(ed.view, key)) {
      break;
    }
  }
  ed.view.focused = 0;
  eraseListMenu(gd, ed.propertyList);
}

}  // namespace

void editTilesets(GameData& gd) {
  TilesetsEditor ed;
  initTilesetsEditor(gd, ed);
  clearWindow();
  for (;;) {
    drawPaletteBox(gd, ed.displayPalette);
    ed.view.tileset =
        static_cast<uint8_t>(std::clamp<uint32_t>(ed.tilesetList.selected, 1, TILESET_COUNT) - 1);
    showTileset(gd, ed, ed.displayPalette);
    drawListMenu(gd, ed.tilesetList);
    drawMenuPointer(gd, ed.tilesetList);
    const KeyCode key = waitForKeyAnimating(gd, {&ed.view});
    if (key == KEY_TAB) {
      choosePalette(gd, ed);
      continue;
    }
    // A result of 255 means the list is finished; other keys just moved in it, and the next pass
    // shows the newly selected tileset. Then a result of 0 opens the tiles and anything else
    // leaves.
    if (handleMenuKey(gd, ed.tilesetList, key) != 255) continue;
    if (ed.tilesetList.result != 0) break;
    runTileLoop(gd, ed);
  }
  releaseTileGridView(ed.view);
  freeListMenu(gd, ed.tilesetList);
  freeListMenu(gd, ed.propertyList);
}
