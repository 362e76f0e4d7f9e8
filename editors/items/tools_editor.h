// The tools editor: the list of the 34 tools and the information form of
// the tool under the pointer, which Enter on the list runs at once.
//
// Renaming tool n renames itemNames entry n + 222.
#pragma once

#include <cstdint>
#include <string>

#include "editors/items/sub_forms.h"
#include "ui/list_menu.h"

struct GameData;

struct ToolInfoForm {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu lineMenu;  // the three lines at (x, y)
  std::string name;   // game text
  uint8_t price = 0;
  uint8_t description = NO_DESCRIPTION;
  // 255 when the save stores the tool's description.
  uint8_t descriptionStored = 0;
};

void initToolInfoForm(const GameData& gd, ToolInfoForm& form, uint8_t x, uint8_t y);
// Tool n of gd.toolTable.
void loadToolInfoForm(const GameData& gd, ToolInfoForm& form, uint32_t n);
void drawToolInfoForm(const GameData& gd, ToolInfoForm& form);
void editToolInfoForm(const GameData& gd, ToolInfoForm& form);

// The editor of the main menu's "Edit Tools": runs until Esc on the list.
void editTools(GameData& gd);
