// The editor of the main menu's "Edit Messages": the long messages of text
// banks 1, 2 (per map) and 3 in the message text editor, and the battle
// messages, battle alerts, status names and item descriptions in a one-line
// text field. Changes go into the text lists at once; "Save ROM" packs them.
#pragma once

struct GameData;

void editMessages(GameData& gd);
