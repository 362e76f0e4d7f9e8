// The formations editor: the 512 formations by their labels, and the
// 19-row form of the one under the pointer (its three monster slots, the
// arrangement, the battle music, twelve flags and the two mystery numbers).
// Every choice goes straight into gd.formationTable.
//
// The fanfare and no-rewards lists of the ROM hold 6 and 12 formations, so
// a seventh "No change / play fanfare" or a thirteenth formation without
// rewards is refused. Leaving the editor recomputes which monsters take
// their scripts from the second script bank.
#pragma once

#include <cstdint>

#include "ui/list_menu.h"

struct GameData;

struct FormationForm {
  uint8_t column = 0;  // the text cell of the rows' frame
  uint8_t row = 0;
  uint32_t formationNumber = 1;  // 1..512
  ListMenu rows;                 // the 19 rows
};

void initFormationForm(const GameData& gd, FormationForm& form, uint8_t column, uint8_t row);
void setFormationFormTarget(FormationForm& form, uint32_t formation);
// Formats the 19 rows of the formation shown and draws them.
void fillFormationForm(const GameData& gd, FormationForm& form);
// The edit loop over the rows, until Esc.
void editFormation(GameData& gd, FormationForm& form);

// The editor of the main menu's "Edit Formations".
void editFormations(GameData& gd);
