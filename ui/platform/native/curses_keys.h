// <curses.h> for the native backend. Curses names its key codes KEY_UP,
// KEY_HOME, KEY_ENTER, ... as macros, which would replace the key codes of
// platform.h of the same names. This header keeps the curses codes under
// curses_key:: and removes the clashing macros, so that it may be included
// before or after platform.h. Include curses only through it.
#pragma once

#ifndef NCURSES_NOMACROS
#define NCURSES_NOMACROS  // functions instead of macros such as move() and clear()
#endif
#include <curses.h>

namespace curses_key {
constexpr int ENTER = KEY_ENTER;
constexpr int BACKSPACE = KEY_BACKSPACE;
constexpr int UP = KEY_UP;
constexpr int DOWN = KEY_DOWN;
constexpr int LEFT = KEY_LEFT;
constexpr int RIGHT = KEY_RIGHT;
constexpr int HOME = KEY_HOME;
constexpr int END = KEY_END;
constexpr int PAGE_UP = KEY_PPAGE;
constexpr int PAGE_DOWN = KEY_NPAGE;
constexpr int INSERT = KEY_IC;
constexpr int DELETE = KEY_DC;
// The corners of the number pad, sent by terminals in keypad mode.
constexpr int PAD_UPPER_LEFT = KEY_A1;
constexpr int PAD_UPPER_RIGHT = KEY_A3;
constexpr int PAD_LOWER_LEFT = KEY_C1;
constexpr int PAD_LOWER_RIGHT = KEY_C3;
constexpr int RESIZE = KEY_RESIZE;
}  // namespace curses_key

#undef KEY_ENTER
#undef KEY_BACKSPACE
#undef KEY_UP
#undef KEY_DOWN
#undef KEY_LEFT
#undef KEY_RIGHT
#undef KEY_HOME
#undef KEY_END
