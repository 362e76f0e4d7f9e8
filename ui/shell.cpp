#include "ui/shell.h"

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "ui/console_menu.h"
#include "ui/platform/platform.h"

std::string selectRomFile() {
  while (true) {
    ConsoleMenu menu;
    initConsoleMenu(menu, 1, 4);
    menu.visibleItems = 20;
    consoleClear();
    consolePrint("Select file:", true);
    consolePrint("", true);
    consolePrint(currentDirectory(), true);
    addConsoleMenuItem(menu, "[..]", 7);
    std::vector<std::string> directories = listDirectories();
    for (const std::string& name : directories) addConsoleMenuItem(menu, "[" + name + "]", 7);
    for (const std::string& name : listFiles()) addConsoleMenuItem(menu, name, 7);
    runConsoleMenu(menu);
    if (menu.result == 255) return "";
    if (menu.selected == 1) {
      changeDirectory("..");
    } else if (menu.selected <= directories.size() + 1) {
      changeDirectory(directories[menu.selected - 2]);
    } else {
      return listGet(menu.items, menu.selected);
    }
  }
}

void runMain(GameData& gd) {
  gd.startDirectory = currentDirectory();
  std::string path = selectRomFile();
  if (path.empty()) endProgram(0);
  openWindow();
  loadRom(gd, path);
  endProgram(0);
}
