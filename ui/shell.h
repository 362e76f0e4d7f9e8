// The program shell: the file selector, the load and the main loop.
#pragma once

#include <string>

struct GameData;

// The text-mode file selector on the console. Returns the chosen file's
// name, relative to the directory the selector ended in (which stays the
// current directory), or "" after Esc.
std::string selectRomFile();

// The load's progress lines, printed on the window.
void printLoadProgress(const std::string& text, bool endLine);

// The whole load: the file, then every table, with their progress lines. A
// refused file, or a load that stops, prints its message, waits for a key
// and ends the program.
void loadRom(GameData& gd, const std::string& path);

// The program: file selector, window, load, main menu. Never returns.
[[noreturn]] void runMain(GameData& gd);
