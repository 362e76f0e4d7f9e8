// The jobs editor: the 16 jobs, the name of the job under the pointer, its
// six spell set links (for each of the three spell kinds a set used in
// battle and one used from the menu), and the in-game names of the three
// spell kinds, which all jobs share.
//
// Jobs 15 and 16 keep neither a name nor menu links in the ROM: their name
// is not offered for editing and their menu links show "-N/A-".
#pragma once

#include <array>
#include <cstdint>

#include "ui/list_menu.h"

struct GameData;

constexpr uint32_t SPELL_SET_LINK_COUNT = 6;

struct SpellSetLinksPane {
  uint8_t x = 0;
  uint8_t y = 0;
  // White, black and call combat, then white, black and call menu: each the
  // job's field + 1 as a byte, so 0 is none and k is spell set k.
  std::array<uint8_t, SPELL_SET_LINK_COUNT> links{};
  // The six links row by row (white, black, call), combat then menu, at
  // (x + 9, y + 3).
  ListMenu linkMenu;
  uint8_t menuUnavailable = 0;  // 255 for jobs 15 and 16
};

void initSpellSetLinksPane(const GameData& gd, SpellSetLinksPane& pane, uint8_t x, uint8_t y);
// The links of job n (1 to 16); any other number is ignored.
void loadSpellSetLinks(const GameData& gd, SpellSetLinksPane& pane, uint32_t job);
void drawSpellSetLinksPane(const GameData& gd, SpellSetLinksPane& pane);
// The link menu until Esc. A combat pick sets that kind's menu link too; a
// menu link is picked only where the job has menu links. A link that names
// no set shows nothing and stays unless the user picks one. Changes only
// the pane.
void editSpellSetLinks(const GameData& gd, SpellSetLinksPane& pane);
// The pane's links into job n's six fields (link - 1 as a byte).
void storeSpellSetLinks(GameData& gd, const SpellSetLinksPane& pane, uint32_t job);

// The editor of the main menu's "Edit Jobs": runs until Esc on the job list.
void editJobs(GameData& gd);
