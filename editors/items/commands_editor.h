// The commands editor: the list of the 26 battle commands, and for the
// command under the pointer the weapon ranges that choose a wielder's
// command, its information (name, target, delay, disabling statuses,
// stances) and, for the commands that keep parameters in the game code, the
// parameter form.
//
// Every value goes into gd.commandTable or gd.weaponCommandRanges as soon as
// its picker, field or grid closes. An act stance that several commands
// share changes for all of them at once.
#pragma once

struct GameData;

// The editor of the main menu's "Edit Commands": runs until Esc on the list.
void editCommands(GameData& gd);
