/*
 * Edits the name, price and description of each tool, with one list row per tool and a single form
 * beside the list. Before every key the list callback loads the form from the tool under the
 * pointer and draws it, so Enter finds the form already filled. The form then works on its own
 * copy of the values, and the result goes back to the table, the item names and the list row. Esc
 * on the list ends the loop and frees both menus.
 */
#include "editors/items/tools_editor.h"

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"

namespace {

constexpr uint8_t INFO_X = 11, INFO_Y = 0;

bool isToolNumber(uint32_t n) {
  return n >= 1 && n <= TOOL_COUNT;
}

// Table positions start at 1, so tool 1 has id TOOL_ID_BASE + 1; the name and description helpers
// expect this id, not the position.
uint32_t toolId(uint32_t n) {
  return TOOL_ID_BASE + n;
}

}  // namespace

void initToolInfoForm(const GameData& gd, ToolInfoForm& form, uint8_t x, uint8_t y) {
  initLineForm(gd, form, x, y);
}

void loadToolInfoForm(const GameData& gd, ToolInfoForm& form, uint32_t n) {
  if (!isToolNumber(n)) return;
  const ToolRecord& tool = gd.toolTable[n];
  loadItemInfo(gd, form, tool, toolId(n));
}

void drawToolInfoForm(const GameData& gd, ToolInfoForm& form) {
  drawFormLines(gd, form.lineMenu,
                {
                    formLine(gd, "Name:        ", form.name),
                    formLine(gd, "Price:       ", itemPriceText(gd, form.price)),
                    formLine(gd, "Description: ", itemDescriptionText(gd, form.description)),
                });
}

void editToolInfoForm(const GameData& gd, ToolInfoForm& form) {
  const uint8_t x = form.x + 13;
  for (;;) {
    drawToolInfoForm(gd, form);
    runListMenu(gd, form.lineMenu);
    if (form.lineMenu.result != 0) return;
    switch (form.lineMenu.selected) {
      case 1:
        editItemName(gd, x, form.y, form.name);
        break;
      case 2:
        chooseItemPrice(gd, x, form.y + 1, form.price);
        break;
      case 3:
        chooseItemDescription(gd, x, form.y + 2, form.descriptionStored != 0, form.description);
        break;
      default:
        break;
    }
  }
}

void editTools(GameData& gd) {
  ListMenu toolList;
  ToolInfoForm info;
  initRecordList(gd, toolList, gd.toolTable, TOOL_COUNT, 0, 0);
  initToolInfoForm(gd, info, INFO_X, INFO_Y);
  clearWindow();
  const auto show = [&](uint32_t n) {
    loadToolInfoForm(gd, info, n);
    drawToolInfoForm(gd, info);
  };
  while (runRecordList(gd, toolList, show) == 0) {
    const uint32_t n = toolList.selected;
    if (!isToolNumber(n)) continue;
    // Only Esc ends the form, so Esc here means done, not undo: the values it holds are stored
    // below.
    editToolInfoForm(gd, info);
    ToolRecord& tool = gd.toolTable[n];
    storeItemInfo(gd, toolList, n, toolId(n), info, tool);
  }
  freeListMenu(gd, toolList);
  freeListMenu(gd, info.lineMenu);
}
