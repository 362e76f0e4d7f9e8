// The program shell: the file selector, the load and the main loop.
#pragma once

#include <string>

struct GameData;

// The text-mode file selector on the console. Returns the chosen file's
// name, relative to the directory the selector ended in (which stays the
// current directory), or "" after Esc.
std::string selectRomFile();

// The program: file selector, window, load, main menu. Never returns.
[[noreturn]] void runMain(GameData& gd);
