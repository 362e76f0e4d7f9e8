// The tilesets editor ("Edit Tilesets"): the 16 tilesets, the 128 tiles of
// the selected one in a tile grid view drawn with a display palette set the
// user picks (0..31, for the picture only), and the 16 property flags of the
// tile under the cursor, which Enter on the property list toggles in
// gd.tilesetTiles at once. The flags are the only tile data the save
// writes.
#pragma once

struct GameData;

void editTilesets(GameData& gd);
