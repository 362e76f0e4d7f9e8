// The solobattles editor: the 11 solobattles, each with three rows (its
// formation, its actor, and the actor left out of every solobattle, which
// all 11 share). Every choice goes straight into gd.solobattleTable or
// gd.nonSoloActor.
#pragma once

struct GameData;

// The editor of the main menu's "Edit Solobattles".
void editSolobattles(GameData& gd);
