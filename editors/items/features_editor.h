// The features editor: the spell and item class boundaries that the game
// keeps inside its code, and the six-letter spell boundary, as a grid of
// From and To cells, one row per feature. Each cell shows the spell or item
// at its boundary and opens a chooser over the spell or item names; the
// choice is stored at once.
//
// Two boundaries reach other tables: moving the six-letter boundary cuts or
// pads every spell name to the width of its new place, and leaving either
// description cell gives every item outside the description range no
// description and every item inside it without one description 0.
#pragma once

#include <cstdint>

struct GameData;

// After the description range changed (or was looked at): the description
// of every weapon, armor, medicine and tool that the range leaves is none,
// and one that it holds without a description gets description 0.
void resetItemDescriptions(GameData& gd);

// After the six-letter boundary moved: every spell name fitted to its
// place, cut to 6 letters or padded with game spaces to 8.
void fitSpellNamesToBoundary(GameData& gd);

// The editor of the main menu's "Edit Features": runs until Esc on the grid.
void editFeatures(GameData& gd);
