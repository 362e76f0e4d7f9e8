// A test font whose glyphs all differ, with ASCII as its own game text, so
// that a drawn text or a recorded message reads as the ASCII it came from.
#pragma once

struct GameData;

void useDistinctFont(GameData& gd);
