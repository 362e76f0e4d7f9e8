// The monsters editor: the list of the 224 monsters and, for the monster
// under the pointer, every page of it at once (information, graphics,
// stats, drops, the extras with their grids and spell power, the AI and the
// reaction AI). Enter on a monster opens the page menu; each item runs one
// page's loop.
//
// The extras turn the optional parts of the monster's stat block on and
// off. A part is turned on only when every stat block, packed with it,
// still fits the room the blocks have in the image; otherwise the save's
// overflow message shows until a key and the part stays off.
#pragma once

struct GameData;

// The editor of the main menu's "Edit Monsters": runs until Esc on the list.
void editMonsters(GameData& gd);
