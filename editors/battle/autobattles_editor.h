// The autobattles editor: the 8 autobattles, each with its formation and
// its script of two-byte actions (cast a spell, use an item, use a battle
// command); autobattles 7 and 8 have a second script. Insert, Delete and
// Enter edit a script action by action; every change goes straight into
// gd.autobattleTable. A script too long for the ROM's room is reported by
// the save.
#pragma once

struct GameData;

// The editor of the main menu's "Edit Autobattles".
void editAutobattles(GameData& gd);
