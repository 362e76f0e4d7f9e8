// The map info editor ("Edit Map Info"): the 384 maps and the property
// fields of the selected one in three forms (information, graphics,
// background), edited row by row through a section menu with toggles,
// number fields and one-line pickers. "Name:" picks one of the shared map
// titles and then rewrites that title's text, which renames it for every
// map that shows it. Every change goes straight into gd.mapTable and
// gd.mapTitles.
#pragma once

struct GameData;

void editMapInfo(GameData& gd);
