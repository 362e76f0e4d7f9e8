// What the map-based field editors share: the list of the 384 maps at the
// top of the window, and the facing names.
#pragma once

#include <cstdint>

#include "ui/list_menu.h"

struct GameData;

// The map list at (0, 0): a window of 8 rows over the map labels, each
// padded to the window's width.
void initMapList(const GameData& gd, ListMenu& menu);

// "Up", "Right", "Down", "Left" (game text): entry d + 1 is facing d.
StringList facingNames(const GameData& gd);
