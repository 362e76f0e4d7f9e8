#include "ui/text_fields.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/platform/platform.h"
#include "ui/screen_area.h"

namespace {

bool isMarker(bool gameText, char byte) {
  return gameText && (byte == TEXT_MARKER_NAME || byte == TEXT_MARKER_CODE);
}

std::string displayOf(const GameData& gd, const std::string& buffer, bool gameText) {
  std::string display;
  for (size_t i = 0; i < buffer.size(); ++i) {
    char byte = buffer[i];
    if (!isMarker(gameText, byte)) {
      display += byte;
      continue;
    }
    // A marker without its operand, at the very end, shows nothing.
    if (i + 1 == buffer.size()) break;
    uint8_t operand = static_cast<uint8_t>(buffer[++i]);
    if (byte == TEXT_MARKER_NAME) {
      display += listGet(gd.characterNames, uint32_t{operand} + 1);
      while (!display.empty() && static_cast<uint8_t>(display.back()) == 0xFF) display.pop_back();
    } else {
      display += toGameText(gd, "CODE:");
      display += static_cast<char>(operand);
    }
  }
  return display;
}

// Where the buffer's last unit starts: a marker with its operand is one unit
// of two bytes, every other byte a unit of its own.
size_t lastUnitStart(const std::string& buffer, bool gameText) {
  size_t start = 0;
  for (size_t i = 0; i < buffer.size(); i += isMarker(gameText, buffer[i]) ? 2 : 1) start = i;
  return start;
}

// Removes units from the end until the display text fits the width.
void fitToWidth(const GameData& gd, std::string& text, bool gameText, size_t width) {
  while (displayOf(gd, text, gameText).size() > width) {
    text.erase(lastUnitStart(text, gameText));
  }
}

bool inGameTextMode(const TextField& field) {
  return field.gameText != 0;
}

size_t displayLength(const GameData& gd, const TextField& field) {
  return displayOf(gd, field.buffer, inGameTextMode(field)).size();
}

// Appends bytes to the buffer when the display text then still fits the
// width, whatever the bytes turn into next to what stands before them.
void appendIfFits(const GameData& gd, TextField& field, const std::string& bytes) {
  std::string longer = field.buffer + bytes;
  if (displayOf(gd, longer, inGameTextMode(field)).size() <= field.width) field.buffer = longer;
}

void removeLastUnit(TextField& field) {
  if (field.buffer.empty()) return;
  // A marker goes together with its operand; in plain mode every byte is a
  // unit of its own.
  field.buffer.erase(lastUnitStart(field.buffer, inGameTextMode(field)));
}

void insertName(const GameData& gd, TextField& field) {
  ListMenu names;
  initListMenu(gd, names, field.x, field.y + 3);
  for (const std::string& name : gd.characterNames.items) {
    addMenuItem(gd, names, name, COLOUR_WHITE);
  }
  runListMenu(gd, names);
  // A marker names one of the listed characters; with no names there is
  // nothing to choose.
  if (names.result == 0 && names.selected <= listCount(gd.characterNames) &&
      displayLength(gd, field) + 6 <= field.width) {
    appendIfFits(gd, field,
                 {static_cast<char>(TEXT_MARKER_NAME), static_cast<char>(names.selected - 1)});
  }
  freeListMenu(gd, names);
}

void insertSymbol(const GameData& gd, TextField& field) {
  ListMenu symbols;
  initListMenu(gd, symbols, field.x, field.y + 3);
  symbols.columns = static_cast<uint8_t>(std::max(field.width / 3, 1));
  for (uint32_t k = 1; k <= SYMBOL_COUNT; ++k) {
    addMenuItem(gd, symbols, std::string(1, static_cast<char>(symbolCode(k))), COLOUR_WHITE);
  }
  runListMenu(gd, symbols);
  if (symbols.result == 0 && symbols.selected >= 1 && symbols.selected <= SYMBOL_COUNT) {
    appendIfFits(gd, field, std::string(1, static_cast<char>(symbolCode(symbols.selected))));
  }
  freeListMenu(gd, symbols);
}

void insertCode(const GameData& gd, TextField& field) {
  NumberField digit;
  initNumberField(gd, digit, field.x, static_cast<uint8_t>(field.y + 3));
  digit.max = 4;
  runNumberField(gd, digit);
  // Esc leaves 0, which goes in like a chosen 0.
  if (displayLength(gd, field) + 6 <= field.width) {
    appendIfFits(gd, field,
                 static_cast<char>(TEXT_MARKER_CODE) + toGameText(gd, std::to_string(digit.value)));
  }
}

void insertFromMenu(const GameData& gd, TextField& field) {
  ListMenu choice;
  initListMenu(gd, choice, field.x, field.y + 3);
  choice.columns = 3;
  for (const char* label : {"Name", "Symbol", "Code"}) {
    addMenuItem(gd, choice, toGameText(gd, label), COLOUR_WHITE);
  }
  runListMenu(gd, choice);
  if (choice.result == 0) {
    if (choice.selected == 1) insertName(gd, field);
    if (choice.selected == 2) insertSymbol(gd, field);
    if (choice.selected == 3) insertCode(gd, field);
  }
  freeListMenu(gd, choice);
}

// Picks a glyph in the cell right after the buffer with Up and Down.
void pickGlyph(const GameData& gd, TextField& field) {
  const int column = field.x + static_cast<int>(field.buffer.size()) + 1;
  const int row = field.y + 1;
  uint8_t code = 33;
  while (true) {
    drawGlyph(gd, code, column, row, COLOUR_GREEN);
    KeyCode key = readKey();
    if (key == KEY_UP) {
      if (code == 65) {
        code = 118;
      } else if (code < 127) {
        ++code;
      }
    } else if (key == KEY_DOWN) {
      if (code == 118) {
        code = 65;
      } else if (code > 33) {
        --code;
      }
    } else if (key == KEY_ENTER) {
      appendIfFits(gd, field, std::string(1, static_cast<char>(code)));
      return;
    } else if (key == KEY_ESC) {
      return;
    }
  }
}

uint32_t digitsOf(uint32_t n) {
  return static_cast<uint32_t>(std::to_string(n).size());
}

uint32_t withinLimits(const NumberField& field, uint64_t value) {
  if (value > field.max) value = field.max;
  if (value < field.min) value = field.min;
  return static_cast<uint32_t>(value);
}

}  // namespace

uint8_t symbolCode(uint32_t item) {
  return static_cast<uint8_t>(item <= 33 ? item + 32 : item + 84);
}

// ------------------------------------------------------------ TextField

void initTextField(const GameData& /*gd*/, TextField& field, uint8_t x, uint8_t y, uint8_t width) {
  field = TextField{};
  field.x = x;
  field.y = y;
  field.width = width;
}

void setTextFieldText(const GameData& /*gd*/, TextField& field, const std::string& text) {
  const bool gameText = inGameTextMode(field);
  field.value = text.substr(0, field.width);
  // A marker whose operand the cut left off would take the next typed byte
  // as its operand.
  if (text.size() > field.width && !field.value.empty() &&
      lastUnitStart(field.value, gameText) == field.value.size() - 1 &&
      isMarker(gameText, field.value.back())) {
    field.value.pop_back();
  }
  // The display may be wider than the field (names and codes show more cells
  // than their bytes); Esc then gives the value back unchanged, and only what
  // Enter commits is fitted to the width.
  field.buffer = field.value;
}

std::string getTextFieldDisplayText(const GameData& gd, const TextField& field) {
  return displayOf(gd, field.buffer, inGameTextMode(field));
}

void drawTextField(const GameData& gd, const TextField& field) {
  drawFrame(gd, field.x, field.y, field.width, 1);
  std::string shown = getTextFieldDisplayText(gd, field).substr(0, field.width);
  shown = padText(shown, field.width, 0, toGameText(gd, " "));
  drawText(gd, shown, field.x + 1, field.y + 1, COLOUR_WHITE);
}

void drawTextFieldPointer(const GameData& gd, const TextField& field) {
  drawGlyph(gd, GLYPH_POINTER, field.x, field.y + 1, COLOUR_WHITE);
}

void eraseTextField(const GameData& /*gd*/, const TextField& field) {
  blankScreenCells(field.x, field.y, int64_t{field.width} + 2, 3);
}

void runTextField(const GameData& gd, TextField& field) {
  Image saved = saveScreenCells(field.x, field.y, int64_t{field.width} + 2, 3);
  field.buffer = field.value;
  while (true) {
    drawTextField(gd, field);
    if (field.showPointer != 0) drawTextFieldPointer(gd, field);
    KeyCode key = readKey();
    if (key == KEY_ESC) {
      field.buffer = field.value;
      break;
    }
    if (key == KEY_ENTER) {
      fitToWidth(gd, field.buffer, inGameTextMode(field), field.width);
      break;
    }
    if (key == KEY_BACKSPACE) {
      removeLastUnit(field);
    } else if (key == KEY_INSERT) {
      if (displayLength(gd, field) < field.width) {
        if (inGameTextMode(field)) {
          insertFromMenu(gd, field);
        } else {
          pickGlyph(gd, field);
        }
      }
    } else if (key >= 32 && key <= 126) {
      // Only character keys type; Tab and the extended keys (whose low byte
      // is 255) are ignored.
      if (displayLength(gd, field) < field.width) {
        appendIfFits(gd, field, toGameText(gd, std::string(1, static_cast<char>(key))));
      }
    }
  }
  restoreScreenCells(field.x, field.y, saved);
}

// ---------------------------------------------------------- NumberField

void initNumberField(const GameData& /*gd*/, NumberField& field, uint8_t x, uint8_t y) {
  field = NumberField{};
  field.x = x;
  field.y = y;
}

void drawNumberField(const GameData& gd, const NumberField& field) {
  uint32_t digits = digitsOf(field.max);
  drawFrame(gd, field.x, field.y, static_cast<uint8_t>(digits), 1);
  drawText(gd, toGameText(gd, padText(std::to_string(field.value), digits, 255, " ")), field.x + 1,
           field.y + 1, COLOUR_WHITE);
}

uint8_t stepNumberField(const GameData& gd, NumberField& field) {
  drawNumberField(gd, field);
  drawGlyph(gd, GLYPH_POINTER, field.x, field.y + 1, COLOUR_WHITE);
  KeyCode key = readKey();
  // 64-bit sums, so that a step or a typed digit near the top of the range
  // cannot wrap around.
  const uint64_t value = field.value;
  switch (key) {
    case KEY_ESC:
      field.value = withinLimits(field, field.initial);
      field.result = 255;
      return 255;
    case KEY_ENTER:
      // The keys keep the value within the limits; a value the caller put
      // outside them (in its own loop) is brought back in when accepted.
      field.value = withinLimits(field, value);
      field.result = 0;
      return 255;
    case KEY_UP:
      if (value < field.max) field.value = static_cast<uint32_t>(value + 1);
      break;
    case KEY_DOWN:
      if (value > field.min) field.value = static_cast<uint32_t>(value - 1);
      break;
    case KEY_PGUP:
      if (value + 10 <= field.max) field.value = static_cast<uint32_t>(value + 10);
      break;
    case KEY_PGDN:
      if (value >= uint64_t{field.min} + 10) field.value = static_cast<uint32_t>(value - 10);
      break;
    case KEY_HOME:
      field.value = field.min;
      break;
    case KEY_END:
      field.value = field.max;
      break;
    case KEY_BACKSPACE:
      field.value = std::max(static_cast<uint32_t>(value / 10), field.min);
      break;
    default:
      if (key >= '0' && key <= '9') {
        field.value =
            static_cast<uint32_t>(std::min<uint64_t>(value * 10 + (key - '0'), field.max));
      }
      break;
  }
  return 0;
}

void runNumberField(const GameData& gd, NumberField& field) {
  Image saved = saveScreenCells(field.x, field.y, int64_t{digitsOf(field.max)} + 2, 3);
  field.value = withinLimits(field, field.initial);
  while (stepNumberField(gd, field) != 255) {
  }
  restoreScreenCells(field.x, field.y, saved);
}

void eraseNumberField(const GameData& /*gd*/, const NumberField& field) {
  blankScreenCells(field.x, field.y, int64_t{digitsOf(field.max)} + 2, 3);
}
