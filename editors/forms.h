// The form pieces that every editor shares: the one-line entry chooser, the
// number and name entries opened over a value, and the lines of a form.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/containers.h"
#include "ui/list_menu.h"

struct GameData;

// Every value of a byte field is one entry of its label list, so a chooser
// over such a field offers 256 entries at most.
constexpr uint32_t BYTE_VALUES = 256;

// A one-line chooser at (x, y) over the first `offered` entries of the list
// (fewer when the list is shorter). It starts at entry `current`, or at the
// nearest entry it offers when current is not one of them. Returns the
// chosen entry after Enter and current itself after Esc, so that only a
// choice of the user changes a value.
uint32_t pickListEntry(const GameData& gd, int32_t x, int32_t y, const StringList& list,
                       uint32_t current, uint32_t offered);
// The same chooser for callers that tell Enter from Esc: it returns the
// chosen entry after Enter and 0 after Esc (or when it offers nothing).
uint32_t chooseListEntry(const GameData& gd, int32_t x, int32_t y, const StringList& list,
                         uint32_t current, uint32_t offered);

// A number field at (x, y) over a value within [0, max], returning the
// number entered. A value above max (which the record's storage may hold)
// starts the field at max; Esc keeps it, and Enter replaces it.
uint8_t enterNumber(const GameData& gd, uint8_t x, uint8_t y, uint8_t value, uint8_t max);
// The same over [min, max]: a value outside the range starts the field at
// its nearest end; Esc keeps the value and Enter replaces it.
uint32_t enterNumberWithin(const GameData& gd, uint8_t x, uint8_t y, uint32_t value, uint32_t min,
                           uint32_t max);

// A name typed in a text field of width at (x, y), starting from name; the
// result (the old name after Esc) padded behind with game spaces to width.
std::string enterName(const GameData& gd, uint8_t x, uint8_t y, const std::string& name,
                      uint8_t width);

// text padded behind with game spaces to width characters (never cut).
std::string padWithGameSpaces(const GameData& gd, const std::string& text, size_t width);

// A form line: the label (ASCII) followed by its value (game text).
std::string formLine(const GameData& gd, const std::string& label, const std::string& value);
// A number padded behind with spaces to width, in game text.
std::string numberText(const GameData& gd, uint32_t number, size_t width);
// Gives a form's line menu its lines (colour kind 15), and draws it.
void setFormLines(const GameData& gd, ListMenu& lineMenu, std::initializer_list<std::string> lines);
void drawFormLines(const GameData& gd, ListMenu& lineMenu,
                   std::initializer_list<std::string> lines);
