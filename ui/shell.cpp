/*
 * Takes the program from file choice to main loop: runMain gets a path from the console selector,
 * opens the window, loads the ROM and then runs a menu that saves, quits or calls an editor. One
 * GameData is passed through all of these steps and carries the load and save messages between
 * them. The window must open before loadRom, which prints its progress and errors there. The
 * chosen path is relative to the directory the selector ended in, and the later save uses it too.
 */
#include "ui/shell.h"

#include "editors/battle/autobattles_editor.h"
#include "editors/battle/encounters_editor.h"
#include "editors/battle/formations_editor.h"
#include "editors/battle/monsters_editor.h"
#include "editors/battle/solobattles_editor.h"
#include "editors/field/events_editor.h"
#include "editors/field/map_info_editor.h"
#include "editors/field/maps_editor.h"
#include "editors/field/messages_editor.h"
#include "editors/field/npcs_editor.h"
#include "editors/field/tilesets_editor.h"
#include "editors/field/triggers_editor.h"
#include "editors/items/actors_editor.h"
#include "editors/items/armors_editor.h"
#include "editors/items/characters_editor.h"
#include "editors/items/commands_editor.h"
#include "editors/items/features_editor.h"
#include "editors/items/jobs_editor.h"
#include "editors/items/medicines_editor.h"
#include "editors/items/shops_editor.h"
#include "editors/items/spell_sets_editor.h"
#include "editors/items/spells_editor.h"
#include "editors/items/tools_editor.h"
#include "editors/items/weapons_editor.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "ui/console_menu.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/markers.h"
#include "ui/platform/platform.h"

namespace {

// The main menu's items 2 to 25: each opens one editor.
struct MainMenuEntry {
  const char* text;
  void (*edit)(GameData& gd);
};

// clang-format off
const MainMenuEntry EDITOR_ENTRIES[] = {
    {"Edit Features", editFeatures},
    {"Edit Spells", editSpells},
    {"Edit Spell Sets", editSpellSets},
    {"Edit Weapons", editWeapons},
    {"Edit Armors", editArmors},
    {"Edit Medicines", editMedicines},
    {"Edit Tools", editTools},
    {"Edit Shops", editShops},
    {"Edit Jobs", editJobs},
    {"Edit Characters", editCharacters},
    {"Edit Commands", editCommands},
    {"Edit Actors", editActors},
    {"Edit Messages", editMessages},
    {"Edit Events", editEvents},
    {"Edit Triggers", editTriggers},
    {"Edit NPCs", editNpcs},
    {"Edit Tilesets", editTilesets},
    {"Edit Map Info", editMapInfo},
    {"Edit Maps", editMaps},
    {"Edit Monsters", editMonsters},
    {"Edit Formations", editFormations},
    {"Edit Encounters", editEncounters},
    {"Edit Autobattles", editAutobattles},
    {"Edit Solobattles", editSolobattles},
};
// clang-format on

constexpr uint32_t SAVE_ITEM = 1;
// Save is item 1 and the 24 editors take 2 to 25, so Quit is 1 + 24 + 1 = 26. Adding or removing
// an editor entry must move this number as well.
constexpr uint32_t QUIT_ITEM = 26;

// The save's errors, each in its box until a key, in the order they came.
void showSaveErrors(GameData& gd) {
  for (const std::string& message : gd.saveErrors) showMessageBox(gd, message);
  // Emptied once shown, so the next save does not repeat old messages.
  gd.saveErrors.clear();
}

void showSaveResult(GameData& gd) {
  const char* text = gd.saveFailed != 0 ? "Save failed" : "Data saved";
  // The flag is reset after its text is chosen, so one failure does not mark the next save as
  // failed.
  gd.saveFailed = 0;
  std::string message = toGameText(gd, text);
  // The frame's corner is at cell (20, 1) and its border takes one cell, so the text starts at
  // (21, 2). The width is measured after conversion to game text.
  drawFrame(gd, 20, 1, static_cast<uint8_t>(message.size()), 1);
  drawText(gd, message, 21, 2, COLOUR_WHITE);
  readKey();
}

}  // namespace

void printLoadProgress(const std::string& text, bool endLine) {
  if (endLine) {
    printLine(text);
  } else {
    // Leaves the line open, so the next progress text continues on the same row.
    printText(text);
  }
}

void loadRom(GameData& gd, const std::string& path) {
  RomFileStatus status = readRomFile(gd, path);
  if (status != RomFileStatus::Ok) {
    printLine(romFileStatusMessage(status));
    readKey();
    // endProgram does not return, so the tables are decoded only for an accepted file. A refused
    // file still exits with code 0.
    endProgram(0);
  }
  decodeTables(gd, printLoadProgress);
  // decodeTables reports a stop through this message, not through a return value; an empty message
  // means the load may go on.
  if (!gd.loadStopMessage.empty()) {
    printLine(gd.loadStopMessage);
    printLine("Terminating; press any key.");
    readKey();
    endProgram(0);
  }
}

std::string selectRomFile() {
  while (true) {
    // The menu is rebuilt on each pass, because choosing a directory changes what the next pass
    // must list.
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
      // Item 1 is the parent entry, so directory items start at 2. With three directories, items 2
      // to 4 are directories, item 4 is directories[2], and item 5 is the first file. The name
      // comes from the vector because the menu text has brackets around it.
      changeDirectory(directories[menu.selected - 2]);
    } else {
      return listGet(menu.items, menu.selected);
    }
  }
}

void runMain(GameData& gd) {
  ListMenu mainMenu;
  initListMenu(gd, mainMenu, 0, 0);
  // Recorded before the selector runs, since browsing changes the current directory.
  gd.startDirectory = currentDirectory();
  std::string path = selectRomFile();
  if (path.empty()) endProgram(0);
  openWindow();
  loadRom(gd, path);
  makeOverlayMarkers(gd);
  // The order of adding fixes the item numbers: Save first, the editors in table order, Quit last.
  // SAVE_ITEM, QUIT_ITEM and the index into EDITOR_ENTRIES all depend on it.
  addMenuItem(gd, mainMenu, toGameText(gd, "Save ROM"), COLOUR_WHITE);
  for (const MainMenuEntry& entry : EDITOR_ENTRIES) {
    addMenuItem(gd, mainMenu, toGameText(gd, entry.text), COLOUR_WHITE);
  }
  addMenuItem(gd, mainMenu, toGameText(gd, "Quit"), COLOUR_WHITE);
  while (true) {
    clearWindow();
    runListMenu(gd, mainMenu);
    // A result of 255 only shows the menu again; the loop ends through the Quit item.
    if (mainMenu.result == 255) continue;
    if (mainMenu.selected == SAVE_ITEM) {
      saveRom(gd, path);
      showSaveErrors(gd);
      // Draws the menu again after the error boxes, so the result frame appears over it.
      drawListMenu(gd, mainMenu);
      showSaveResult(gd);
    } else if (mainMenu.selected == QUIT_ITEM) {
      endProgram(0);
    } else {
      // Items 1 and 26 are handled above, leaving 2 to 25, which map to indexes 0 to 23.
      const MainMenuEntry& entry = EDITOR_ENTRIES[mainMenu.selected - 2];
      entry.edit(gd);
    }
  }
}
