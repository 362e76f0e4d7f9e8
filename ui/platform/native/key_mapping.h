// Key translation of the native backend: key presses and typed text of the
// SDL2 window, and curses key codes of the console, to the program's key
// codes. Kept apart from the backend so that it runs without a window or a
// terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/platform/platform.h"

// A key press on the window (SDL key code and modifier state). Only keys
// that type no character give a key here: Enter (also on the number pad),
// Esc, Backspace, Tab, the cursor block, and the number pad's cursor keys
// while Num Lock is off. Character keys give none; their character arrives
// as typed text, so that one press yields one key.
std::optional<KeyEvent> keyFromSdlKeyDown(int32_t sdlKey, uint16_t sdlModifiers);

// Text typed on the window (UTF-8): one key per printable ASCII byte (32 to
// 126), in order; every other byte is dropped.
std::vector<KeyEvent> keysFromSdlText(std::string_view text, bool shift);

// A curses key code read from the console; none for a key the program does
// not know. Shift is not known on the console.
std::optional<KeyCode> keyFromCurses(int cursesKey);
