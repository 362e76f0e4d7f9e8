// Every game table, text list and label list of one loaded ROM, with the
// image they came from. A test builds a fresh one; the program holds one for
// its whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "ui/platform/platform.h"

// The record types of each group of tables.
#include "rom/game_text.h"

// #include "rom/labels.h"

// #include "rom/items.h"

// #include "rom/features.h"

// #include "rom/spell_lists.h"

// #include "rom/party.h"

// #include "rom/text_banks.h"

// #include "rom/events.h"

// #include "rom/triggers.h"

#include "rom/maps.h"

// #include "rom/monsters.h"

// #include "rom/battles.h"

constexpr size_t COPIER_HEADER_SIZE = 0x200;
constexpr size_t ROM_DATA_SIZE = 0x100000;
constexpr size_t ROM_IMAGE_SIZE = COPIER_HEADER_SIZE + ROM_DATA_SIZE;

struct GameData {
  // ------------------------------------------------------------ the image
  std::string romImage;     // always headered after a successful load
  uint8_t headerAdded = 0;  // 255: the file had no header
  uint8_t saveFailed = 0;   // 255: a packer reported an overflow
  uint8_t eventPatchFlag = 0;
  std::string startDirectory;  // where the label files are read from

  // ------------------------------------------------------- game text, font
  CharMap charMap = [] {
    CharMap map;
    map.fill(UNMAPPED_GAME_CODE);
    return map;
  }();
  std::vector<Image> glyphImages;  // 256 glyphs of 8 x 8, by game code

  // ---------------------------------------------------------- label lists

  // ---------------------------------------------------------- item tables

  // --------------------------------------------------------- party tables

  // ----------------------------------------------------------- text banks

  // ------------------------------------------------- events and event calls

  // --------------------------------------------- triggers, NPCs, placements

  // ------------------------------------------------- maps, layouts, tiles
  std::vector<MapRecord> mapTable = std::vector<MapRecord>(MAP_COUNT + 1);       // maps 1..384
  std::vector<MapLayout> mapLayouts = std::vector<MapLayout>(LAYOUT_COUNT + 1);  // 1..384
  std::vector<TilesetPixels> tilesetPixels =
      std::vector<TilesetPixels>(PIXEL_SET_COUNT + 1);  // pixel sets 1..16
  std::vector<TilesetTiles> tilesetTiles =
      std::vector<TilesetTiles>(TILESET_COUNT + 1);  // tilesets 1..16
  // Colour c of palette p of palette set s (0..31) at 81 s + 9 p + c.
  std::vector<Colour> tilePalettes = std::vector<Colour>(PALETTE_SET_COUNT * PALETTE_SET_ENTRIES);
  // Made once after the load (makeOverlayMarkers) and laid over map tiles.
  OverlayMarkers overlayMarkers;

  // --------------------------------------------------- monsters and AI

  // ------------------------------------ formations, encounters, autobattles

  // ------------------------------------------------------------- the shell
};
