// The actors editor: the list of the 20 party slots and, for the actor
// under the pointer, its five battle commands, its starting equipment and
// where its data is loaded from and saved to; besides these, the actor's
// name and two settings of the whole game, the special spell set and the job
// change upon return.
//
// Each pane edits a copy of the actor's fields, written into the actor when
// the pane is left. Loading from a character makes the actor that
// character's initial actor, with the character's level-up table; renaming
// changes the shared character name.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/containers.h"
#include "ui/list_menu.h"
#include "ui/text_fields.h"

struct GameData;

struct ActorCommandsPane {
  uint8_t x = 0;
  uint8_t y = 0;
  ListMenu slotMenu;                  // the five command slots at (x, y)
  StringList commandEntries;          // "-----", then the 26 command names
  std::array<uint8_t, 6> commands{};  // 1 to 5: command number - 1, 255 none
};

// A one-line chooser of items: the item id of each entry is kept beside it.
struct ItemPicker {
  StringList names;
  std::vector<uint8_t> ids;
};

struct ActorEquipmentPane {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t firstHandItem = 0;
  uint8_t secondHandItem = 0;
  uint8_t headItem = 0;
  uint8_t bodyItem = 0;
  uint8_t armsItem = 0;
  uint8_t firstHandQuantity = 0;
  uint8_t secondHandQuantity = 0;
  ListMenu slotMenu;  // first hand, second hand, head, body, arms at (x, y)
  // "-----" (none), then the weapons and shields, with a second "-----" in
  // the place of item 96; then the head, body and arms armors by the
  // feature boundaries. Built when the pane is set up.
  ItemPicker handPicker;
  ItemPicker headPicker;
  ItemPicker bodyPicker;
  ItemPicker armsPicker;
  NumberField quantityField;  // 1 to 99, for arrows
};

struct ActorLoadSavePane {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t loadIndex = 0;
  uint8_t saveSlot = 0;
  uint8_t progressionSlot = 0;
  uint8_t loadEnabled = 0;
  uint8_t saveEnabled = 0;
  uint8_t actor = 0;  // whose copy the pane holds
  ListMenu rowMenu;   // Load, Save, Levelups at (x, y)
};

void initActorCommandsPane(const GameData& gd, ActorCommandsPane& pane, uint8_t x, uint8_t y);
void loadActorCommands(const GameData& gd, ActorCommandsPane& pane, unsigned actor);
void drawActorCommandsPane(const GameData& gd, ActorCommandsPane& pane);
void editActorCommands(const GameData& gd, ActorCommandsPane& pane);

void initActorEquipmentPane(const GameData& gd, ActorEquipmentPane& pane, uint8_t x, uint8_t y);
void loadActorEquipment(const GameData& gd, ActorEquipmentPane& pane, unsigned actor);
void drawActorEquipmentPane(const GameData& gd, ActorEquipmentPane& pane);
void editActorEquipment(const GameData& gd, ActorEquipmentPane& pane);

void initActorLoadSavePane(const GameData& gd, ActorLoadSavePane& pane, uint8_t x, uint8_t y);
void loadActorLoadSave(const GameData& gd, ActorLoadSavePane& pane, unsigned actor);
// The texts of the Load and Save rows (game text); "" for a source the
// choosers do not offer.
std::string formatLoadSource(const GameData& gd, const ActorLoadSavePane& pane);
std::string formatSaveTarget(const GameData& gd, const ActorLoadSavePane& pane);
void drawActorLoadSavePane(const GameData& gd, ActorLoadSavePane& pane);
// The load chooser refuses a character whose choice would make the actor
// the initial actor of two characters, and the Levelups row an actor that
// is or becomes an initial actor (its table is its character's). redraw
// puts the screen back after a refusal's box.
void editActorLoadSave(const GameData& gd, ActorLoadSavePane& pane,
                       const std::function<void()>& redraw);
// Copies the pane into its actor; a load from character c makes the actor
// c's initial actor, unless it is another character's already.
void storeActorLoadSave(GameData& gd, const ActorLoadSavePane& pane);

// The editor of the main menu's "Edit Actors": runs until Esc on the list.
void editActors(GameData& gd);
