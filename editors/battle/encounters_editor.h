// The encounters editor: the 468 encounter areas (64 overworld, 16
// underground and 4 moon sections, then the 384 maps), and for the one
// under the pointer its group number and the eight formation slots of that
// group with their fixed odds. Enter edits the group number, then the
// slots. Leaving recomputes which monsters take their scripts from the
// second script bank.
#pragma once

#include <array>
#include <cstdint>

#include "ui/list_menu.h"

struct GameData;

// The odds of slots 1..8 out of 256 (slot 0 unused).
constexpr std::array<uint8_t, 9> ENCOUNTER_SLOT_ODDS = {0, 43, 43, 43, 43, 32, 32, 16, 4};

struct EncounterForm {
  uint8_t column = 0;  // the header's frame cell; the slots are three rows lower
  uint8_t row = 0;
  uint32_t areaPosition = 1;   // 1..468
  uint32_t groupOffset = 0;    // 0 for the sections, 16 for the maps
  uint32_t formationBank = 0;  // 0 or 256
  std::array<uint8_t, 9> slotOdds{};
  ListMenu headerList;
  ListMenu slotList;
};

void initEncounterForm(const GameData& gd, EncounterForm& form, uint8_t column, uint8_t row);
void setEncounterFormTarget(EncounterForm& form, uint32_t area);
// The header and the slots of the area's group, drawn.
void fillEncounterForm(const GameData& gd, EncounterForm& form);
// The eight slot lines of group number v of the area's kind; none when the
// number names no group.
void fillEncounterSlots(const GameData& gd, EncounterForm& form, uint32_t v);
void editEncounter(GameData& gd, EncounterForm& form);

// The editor of the main menu's "Edit Encounters".
void editEncounters(GameData& gd);
