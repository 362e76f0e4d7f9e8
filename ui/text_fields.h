// The two one-line entry widgets: TextField edits a game-text string of a
// limited display length, NumberField an unsigned number between limits.
// Both draw a one-line window frame at a text cell, keep the screen under it
// while they run and put it back afterwards.
#pragma once

#include <cstdint>
#include <string>

struct GameData;

// Markers of game-text mode, two bytes each: the marker byte and its operand.
constexpr uint8_t TEXT_MARKER_NAME = 4;  // operand: 0-based character number
constexpr uint8_t TEXT_MARKER_CODE = 6;  // operand: game code of one digit

// The symbols the pickers offer: item k (1 to SYMBOL_COUNT) is game code
// 32 + k up to 65, then 84 + k (codes 118 to 127).
constexpr uint32_t SYMBOL_COUNT = 43;
uint8_t symbolCode(uint32_t item);

struct TextField {
  uint8_t x = 0;  // frame's top-left cell; the text row is y + 1
  uint8_t y = 0;
  std::string value;        // the committed text; Esc returns to it
  uint8_t width = 0;        // the maximum display length, and the frame's inner width
  std::string buffer;       // the edited text; after runTextField the result
  uint8_t showPointer = 0;  // 255: the pointer is drawn at (x, y + 1) while editing
  // 255: the buffer may hold name and code markers and Insert opens the
  // Name/Symbol/Code menu; 0: Insert opens the glyph picker.
  uint8_t gameText = 0;
};

void initTextField(const GameData& gd, TextField& field, uint8_t x, uint8_t y, uint8_t width);
// value = the text cut to the field's width (in game-text mode to a display
// text of at most that width); buffer = value.
void setTextFieldText(const GameData& gd, TextField& field, const std::string& text);
// The buffer as drawn: in game-text mode a name marker shows the character's
// name without its trailing 0xFF bytes and a code marker shows "CODE:" and
// its digit.
std::string getTextFieldDisplayText(const GameData& gd, const TextField& field);
void drawTextField(const GameData& gd, const TextField& field);
void drawTextFieldPointer(const GameData& gd, const TextField& field);
void eraseTextField(const GameData& gd, const TextField& field);
// The modal editor: Enter leaves the result in buffer, Esc puts value back.
void runTextField(const GameData& gd, TextField& field);

struct NumberField {
  uint8_t x = 0;  // frame's top-left cell; the number row is y + 1
  uint8_t y = 0;
  uint32_t value = 0;    // after runNumberField the result
  uint32_t initial = 0;  // where runNumberField starts; Esc returns to it
  uint32_t min = 0;
  uint32_t max = 255;
  uint8_t result = 0;  // how the entry ended: 0 Enter, 255 Esc
};

void initNumberField(const GameData& gd, NumberField& field, uint8_t x, uint8_t y);
void drawNumberField(const GameData& gd, const NumberField& field);
// Draws the field and its pointer, reads one key and applies it; returns 255
// when Enter or Esc ended the entry, else 0. The value an ending key leaves
// is always within [min, max].
uint8_t stepNumberField(const GameData& gd, NumberField& field);
void runNumberField(const GameData& gd, NumberField& field);
void eraseNumberField(const GameData& gd, const NumberField& field);
