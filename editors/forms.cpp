/*
 * Opens one-line choosers and entry fields over a value on a form and hands back the result,
 * leaving the storing to the caller. pickListEntry and enterNumber are thin wrappers over
 * chooseListEntry and enterNumberWithin, which build a menu or field, run it and read how it
 * ended. The line helpers convert labels to game text and join them to values that must already be
 * game text.
 */
#include "editors/forms.h"

#include <algorithm>

#include "rom/game_text.h"
#include "ui/text_fields.h"

// current comes back unclamped after Esc: with 64 entries offered and current 81 the chooser
// starts at 64, but Esc still returns 81.
uint32_t pickListEntry(const GameData& gd, int32_t x, int32_t y, const StringList& list,
                       uint32_t current, uint32_t offered) {
  const uint32_t chosen = chooseListEntry(gd, x, y, list, current, offered);
  return chosen != 0 ? chosen : current;
}

uint32_t chooseListEntry(const GameData& gd, int32_t x, int32_t y, const StringList& list,
                         uint32_t current, uint32_t offered) {
  const uint32_t count = std::min(listCount(list), offered);
  if (count == 0) return 0;
  ListMenu menu;
  initListMenu(gd, menu, x, y);
  menu.visibleItems = 1;
  for (uint32_t e = 1; e <= count; ++e) addMenuItem(gd, menu, listGet(list, e), COLOUR_WHITE);
  // count is at least 1 here, so the range is valid; a current of 0 starts at entry 1.
  menu.selected = std::clamp<uint32_t>(current, 1, count);
  menu.top = menu.selected;
  runListMenu(gd, menu);
  const uint32_t chosen = menu.result == 0 ? menu.selected : 0;
  freeListMenu(gd, menu);
  return chosen;
}

uint8_t enterNumber(const GameData& gd, uint8_t x, uint8_t y, uint8_t value, uint8_t max) {
  return static_cast<uint8_t>(enterNumberWithin(gd, x, y, value, 0, max));
}

uint32_t enterNumberWithin(const GameData& gd, uint8_t x, uint8_t y, uint32_t value, uint32_t min,
                           uint32_t max) {
  NumberField field;
  initNumberField(gd, field, x, y);
  field.min = min;
  // Guards against a max below min, for which std::clamp is undefined.
  field.max = std::max(min, max);
  field.initial = std::clamp(value, field.min, field.max);
  runNumberField(gd, field);
  // A stored value beyond the field's range stays unless the user accepts a
  // number with Enter.
  if (field.result == 255) return value;
  return std::clamp(field.value, field.min, field.max);
}

std::string enterName(const GameData& gd, uint8_t x, uint8_t y, const std::string& name,
                      uint8_t width) {
  TextField field;
  initTextField(gd, field, x, y, width);
  setTextFieldText(gd, field, name);
  runTextField(gd, field);
  return padWithGameSpaces(gd, field.buffer, width);
}

std::string padWithGameSpaces(const GameData& gd, const std::string& text, size_t width) {
  return padText(text, width, 0, toGameText(gd, " "));
}

std::string formLine(const GameData& gd, const std::string& label, const std::string& value) {
  return toGameText(gd, label) + value;
}

std::string numberText(const GameData& gd, uint32_t number, size_t width) {
  return toGameText(gd, padText(std::to_string(number), width, 0, " "));
}

void setFormLines(const GameData& gd, ListMenu& lineMenu,
                  std::initializer_list<std::string> lines) {
  uint32_t i = 1;
  // Lines are set by position from 1, so entries beyond those given stay as they were.
  for (const std::string& line : lines) setMenuItem(gd, lineMenu, i++, line, COLOUR_WHITE);
}

void drawFormLines(const GameData& gd, ListMenu& lineMenu,
                   std::initializer_list<std::string> lines) {
  setFormLines(gd, lineMenu, lines);
  drawListMenu(gd, lineMenu);
}
