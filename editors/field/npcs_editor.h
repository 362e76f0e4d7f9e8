// The NPCs editor: the 384 maps, the NPC placements of the chosen map, a
// form of the selected placement, a form of the NPC it places and that
// NPC's speech in an event call view. A placement's NPC is numbered within
// its map's half (1 to 255 on maps 1 to 256, 257 to 510 above). An NPC's
// sprite, visibility and speech belong to the NPC, so an edit made through
// one placement shows on every map that places it.
#pragma once

struct GameData;

void editNpcs(GameData& gd);
