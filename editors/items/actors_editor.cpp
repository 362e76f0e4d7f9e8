/*
 * Shows the actor under the list pointer in several panes and lets a menu open one of them for
 * editing. drawActorsScreen loads the commands, equipment and load/save panes with copies of the
 * actor's record; their editors change the copies, and runActorChoice writes them back. The name,
 * special set and job change edits write to gd directly. Storing the load/save pane reaches
 * furthest: it can make the actor a character's initial actor, which also affects the levelup
 * tables that characters share.
 */
#include "editors/items/actors_editor.h"

#include <algorithm>
#include <initializer_list>

#include "editors/items/sub_forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/screen_area.h"

namespace {

constexpr uint32_t SHADOW_SLOT_COUNT = 5;
constexpr uint32_t COMMAND_SLOTS = 5;
constexpr uint32_t EQUIPMENT_ROWS = 5;
constexpr uint32_t LOAD_SAVE_ROWS = 3;
// The first progression slot that no character's table uses.
constexpr uint8_t SPARE_PROGRESSION_SLOT = CHARACTER_COUNT + 1;
constexpr size_t EQUIPMENT_SHOWN = ITEM_NAME_WIDTH + 3;  // a name and a quantity
constexpr uint32_t QUANTITY_MIN = 1, QUANTITY_MAX = 99;
constexpr uint8_t DEFAULT_ARROWS = 20;
constexpr size_t LOAD_SAVE_LABEL = 10;  // "Levelups: "
constexpr uint8_t LINES_Y = 12;         // the special set line; the job change line 3 below

// The values are the entries of the menu built from MENU_TEXTS, so the two must keep the same
// order.
enum MenuChoice : uint32_t {
  MENU_COMMANDS = 1,
  MENU_EQUIPMENT,
  MENU_LOAD_SAVE,
  MENU_NAME,
  MENU_SPECIAL_SET,
  MENU_JOB_CHANGE,
};

constexpr const char* MENU_TEXTS[] = {"Edit Commands", "Edit Equipment",   "Edit Load/Save",
                                      "Edit Name",     "Edit Special Set", "Edit Job Change"};

// The actor table is used from index 1, so 0 is no actor; the load functions and
// storeActorLoadSave test this before they index.
bool isActorNumber(unsigned a) {
  return a >= 1 && a <= ACTOR_COUNT;
}

std::string gameText(const GameData& gd, const std::string& ascii) {
  return toGameText(gd, ascii);
}

std::string shadowSlotText(const GameData& gd, uint32_t slot) {
  return gameText(gd, "Shadow slot " + std::to_string(slot));
}

// Whether the load found a pointer for a progression slot past the
// characters' tables, so that the save can give it to an actor.
bool progressionSlotHeld(const GameData& gd, uint8_t slot) {
  return slot < gd.progressionPointers.size() && gd.progressionPointers[slot] >= 0;
}

// The entry of an item id in a picker; 0 when the picker does not offer it.
uint32_t entryOfItem(const ItemPicker& picker, uint8_t id) {
  auto found = std::find(picker.ids.begin(), picker.ids.end(), id);
  return found == picker.ids.end() ? 0 : static_cast<uint32_t>(found - picker.ids.begin()) + 1;
}

// Names and ids grow together, so picker entry e stands for ids[e - 1]. Both ids that mean no item
// show as dashes; another id n has its name at entry n + 1 of the item names.
void addPickerItem(const GameData& gd, ItemPicker& picker, uint8_t id) {
  const bool none = id == 0 || id == NO_ARMOR_ID;
  listAppend(picker.names, none ? gameText(gd, "-----") : listGet(gd.itemNames, id + 1u));
  picker.ids.push_back(id);
}

// Runs a picker at (x, y) from the entry of the item (its first entry for
// an item it does not offer); returns the entry chosen with Enter, 0 after
// Esc.
uint32_t pickItem(const GameData& gd, const ItemPicker& picker, int32_t x, int32_t y, uint8_t id) {
  return chooseListEntry(gd, x, y, picker.names, entryOfItem(picker, id), listCount(picker.names));
}

// The same for a row whose item is stored as chosen.
void pickRowItem(const GameData& gd, const ItemPicker& picker, int32_t x, int32_t y, uint8_t& id) {
  const uint32_t chosen = pickItem(gd, picker, x, y, id);
  if (chosen != 0 && chosen <= picker.ids.size()) id = picker.ids[chosen - 1];
}

}  // namespace

// ------------------------------------------------------------------ commands

void initActorCommandsPane(const GameData& gd, ActorCommandsPane& pane, uint8_t x, uint8_t y) {
  pane = ActorCommandsPane{};
  pane.x = x;
  pane.y = y;
  initListMenu(gd, pane.slotMenu, x, y);
  // Entry 1 is the empty slot, which moves command n to entry n + 1; the picker in
  // editActorCommands counts on this.
  listAppend(pane.commandEntries, gameText(gd, "-----"));
  for (unsigned n = 1; n <= COMMAND_COUNT; ++n) listAppend(pane.commandEntries, commandName(gd, n));
}

void loadActorCommands(const GameData& gd, ActorCommandsPane& pane, unsigned actor) {
  if (isActorNumber(actor)) pane.commands = gd.actorTable[actor].commands;
}

// The slots are read from index 1. Padding the names to one width lets a short name cover a longer
// one drawn before.
void drawActorCommandsPane(const GameData& gd, ActorCommandsPane& pane) {
  for (uint32_t k = 1; k <= COMMAND_SLOTS; ++k) {
    // A slot of 255 is empty, and so is one that names no command.
    const std::string name = commandName(gd, commandNumberOfSlot(pane.commands[k]));
    setMenuItem(gd, pane.slotMenu, k, padWithGameSpaces(gd, name, COMMAND_NAME_WIDTH),
                COLOUR_WHITE);
  }
  drawListMenu(gd, pane.slotMenu);
}

// Changes the pane's copy alone; runActorChoice stores it in the actor's record after Esc.
void editActorCommands(const GameData& gd, ActorCommandsPane& pane) {
  for (;;) {
    drawActorCommandsPane(gd, pane);
    runListMenu(gd, pane.slotMenu);
    if (pane.slotMenu.result != 0) return;
    const uint32_t k = std::clamp<uint32_t>(pane.slotMenu.selected, 1, COMMAND_SLOTS);
    uint8_t& slot = pane.commands[k];
    // Entry 1 is none, entry n + 1 command n; a slot past the commands
    // opens the picker at its last entry, and Esc keeps it.
    const uint32_t start = slot == NO_COMMAND ? 1 : uint32_t{slot} + 2;
    // A slot holds the command number less one: slot value 3 opens the picker at entry 5, which is
    // command 4, and choosing entry 5 writes 5 - 2 = 3 again.
    const uint32_t chosen =
        chooseListEntry(gd, pane.x, pane.y + static_cast<int32_t>(k) - 1, pane.commandEntries,
                        start, listCount(pane.commandEntries));
    if (chosen != 0) slot = chosen == 1 ? NO_COMMAND : static_cast<uint8_t>(chosen - 2);
  }
}

// ----------------------------------------------------------------- equipment

void initActorEquipmentPane(const GameData& gd, ActorEquipmentPane& pane, uint8_t x, uint8_t y) {
  pane = ActorEquipmentPane{};
  pane.x = x;
  pane.y = y;
  initListMenu(gd, pane.slotMenu, x, y);
  // The first entry of all four pickers is id 0, so that a row can be emptied.
  for (ItemPicker* picker :
       {&pane.handPicker, &pane.headPicker, &pane.bodyPicker, &pane.armsPicker}) {
    addPickerItem(gd, *picker, 0);
  }
  // Every id goes to the first list that takes it, in id order.
  for (uint32_t i = 1; i <= 255; ++i) {
    const uint8_t id = static_cast<uint8_t>(i);
    // The order of the tests decides where an id goes if more than one would take it, and an id
    // that none takes is in no picker. NO_ARMOR_ID goes with the hand items, where it shows as a
    // second row of dashes.
    if (isHandItemId(gd, id) != 0 || id == NO_ARMOR_ID) {
      addPickerItem(gd, pane.handPicker, id);
    } else if (isHeadArmorId(gd, id) != 0) {
      addPickerItem(gd, pane.headPicker, id);
    } else if (isBodyArmorId(gd, id) != 0) {
      addPickerItem(gd, pane.bodyPicker, id);
    } else if (isArmsArmorId(gd, id) != 0) {
      addPickerItem(gd, pane.armsPicker, id);
    }
  }
  initNumberField(gd, pane.quantityField, x + 10, y);
  pane.quantityField.min = QUANTITY_MIN;
  pane.quantityField.max = QUANTITY_MAX;
}

void loadActorEquipment(const GameData& gd, ActorEquipmentPane& pane, unsigned actor) {
  if (!isActorNumber(actor)) return;
  const ActorRecord& record = gd.actorTable[actor];
  pane.firstHandItem = record.firstHandItem;
  pane.secondHandItem = record.secondHandItem;
  pane.headItem = record.headItem;
  pane.bodyItem = record.bodyItem;
  pane.armsItem = record.armsItem;
  pane.firstHandQuantity = record.firstHandQuantity;
  pane.secondHandQuantity = record.secondHandQuantity;
}

namespace {

// An item's name, or blanks for none and for an id its row's picker does
// not offer.
std::string equipmentName(const GameData& gd, const ItemPicker& picker, uint8_t id) {
  if (id == 0 || id == NO_ARMOR_ID || entryOfItem(picker, id) == 0) return "";
  return listGet(gd.itemNames, id + 1u);
}

std::string handText(const GameData& gd, const ActorEquipmentPane& pane, uint8_t id,
                     uint8_t quantity) {
  const std::string name = equipmentName(gd, pane.handPicker, id);
  if (name.empty()) return "";
  // The count takes 3 cells, the part of EQUIPMENT_SHOWN beyond the name: 20 gives " 20", while 0
  // and 1 give blanks.
  const std::string count = quantity > 1 ? padText(std::to_string(quantity), 3, 255, " ") : "   ";
  return padWithGameSpaces(gd, name, ITEM_NAME_WIDTH) + gameText(gd, count);
}

}  // namespace

void drawActorEquipmentPane(const GameData& gd, ActorEquipmentPane& pane) {
  // The order here is the row order that editActorEquipment switches on. A row without an item is
  // an empty text that the padding turns into blanks, covering the name drawn before.
  const std::string rows[] = {
      handText(gd, pane, pane.firstHandItem, pane.firstHandQuantity),
      handText(gd, pane, pane.secondHandItem, pane.secondHandQuantity),
      equipmentName(gd, pane.headPicker, pane.headItem),
      equipmentName(gd, pane.bodyPicker, pane.bodyItem),
      equipmentName(gd, pane.armsPicker, pane.armsItem),
  };
  for (uint32_t k = 1; k <= EQUIPMENT_ROWS; ++k) {
    setMenuItem(gd, pane.slotMenu, k, padWithGameSpaces(gd, rows[k - 1], EQUIPMENT_SHOWN),
                COLOUR_WHITE);
  }
  drawListMenu(gd, pane.slotMenu);
}

namespace {

// Picks an item for one hand and sets a quantity that fits it: 0 for none, 1 for an ordinary item,
// and 1 to 99 from the number field for arrows. item and quantity must refer to the same hand's
// fields in the pane; Esc in the picker leaves both alone.
void chooseHandItem(const GameData& gd, ActorEquipmentPane& pane, uint32_t row, uint8_t& item,
                    uint8_t& quantity) {
  const int32_t y = pane.y + static_cast<int32_t>(row) - 1;
  const uint32_t chosen = pickItem(gd, pane.handPicker, pane.x, y, item);
  if (chosen == 0 || chosen > pane.handPicker.ids.size()) return;
  item = pane.handPicker.ids[chosen - 1];
  // NO_ARMOR_ID can be picked here too and is stored as 0, like the other row of dashes.
  if (item == 0 || item == NO_ARMOR_ID) {
    item = 0;
    quantity = 0;
  } else if (isArrowId(gd, item) != 0) {
    // Puts the new item's name on the row before the quantity field opens over it.
    drawActorEquipmentPane(gd, pane);
    NumberField& field = pane.quantityField;
    field.x = static_cast<uint8_t>(pane.x + 10);
    field.y = static_cast<uint8_t>(y);
    // quantity still belongs to the previous item: 50 arrows changed to another kind start at 50,
    // while a single item or an empty hand starts at 20.
    field.initial = quantity > 1 ? quantity : DEFAULT_ARROWS;
    runNumberField(gd, field);
    quantity = static_cast<uint8_t>(std::clamp(field.value, QUANTITY_MIN, QUANTITY_MAX));
  } else {
    quantity = 1;
  }
}

}  // namespace

void editActorEquipment(const GameData& gd, ActorEquipmentPane& pane) {
  for (;;) {
    drawActorEquipmentPane(gd, pane);
    runListMenu(gd, pane.slotMenu);
    if (pane.slotMenu.result != 0) return;
    const uint32_t row = pane.slotMenu.selected;
    const int32_t y = pane.y + static_cast<int32_t>(row) - 1;
    switch (row) {
      case 1:
        chooseHandItem(gd, pane, row, pane.firstHandItem, pane.firstHandQuantity);
        break;
      case 2:
        chooseHandItem(gd, pane, row, pane.secondHandItem, pane.secondHandQuantity);
        break;
      case 3:
        pickRowItem(gd, pane.headPicker, pane.x, y, pane.headItem);
        break;
      case 4:
        pickRowItem(gd, pane.bodyPicker, pane.x, y, pane.bodyItem);
        break;
      case 5:
        pickRowItem(gd, pane.armsPicker, pane.x, y, pane.armsItem);
        break;
      default:
        break;
    }
  }
}

// ----------------------------------------------------------------- load/save

void initActorLoadSavePane(const GameData& gd, ActorLoadSavePane& pane, uint8_t x, uint8_t y) {
  pane = ActorLoadSavePane{};
  pane.x = x;
  pane.y = y;
  initListMenu(gd, pane.rowMenu, x, y);
}

void loadActorLoadSave(const GameData& gd, ActorLoadSavePane& pane, unsigned actor) {
  if (!isActorNumber(actor)) return;
  const ActorRecord& record = gd.actorTable[actor];
  // Remembered because storeActorLoadSave takes the actor from the pane, and the load and levelup
  // choices look up whether it is an initial actor.
  pane.actor = static_cast<uint8_t>(actor);
  pane.loadIndex = record.loadIndex;
  pane.saveSlot = record.saveSlot;
  pane.progressionSlot = record.progressionSlot;
  pane.loadEnabled = record.loadEnabled;
  pane.saveEnabled = record.saveEnabled;
}

// loadIndex has two meanings: with loadEnabled set it is a character counted from 0, otherwise a
// shadow slot. The same 2 is thus character 3 or "Shadow slot 2". A value past its range gives an
// empty text.
std::string formatLoadSource(const GameData& gd, const ActorLoadSavePane& pane) {
  if (pane.loadEnabled != 0) {
    return pane.loadIndex < CHARACTER_NAME_COUNT ? listGet(gd.characterLabels, pane.loadIndex + 1u)
                                                 : "";
  }
  return pane.loadIndex < SHADOW_SLOT_COUNT ? shadowSlotText(gd, pane.loadIndex) : "";
}

std::string formatSaveTarget(const GameData& gd, const ActorLoadSavePane& pane) {
  return pane.saveEnabled != 0 ? shadowSlotText(gd, pane.saveSlot) : gameText(gd, "Discard      ");
}

void drawActorLoadSavePane(const GameData& gd, ActorLoadSavePane& pane) {
  // The rows are padded to the longer of the two kinds of text, so that a new choice covers the
  // old one.
  const size_t width = std::max<size_t>(listLongest(gd.characterLabels),
                                        shadowSlotText(gd, SHADOW_SLOT_COUNT - 1).size());
  // Unlike loadIndex, progressionSlot counts from 1, so it serves as the label's entry directly.
  const std::string levelups =
      pane.progressionSlot >= 1 && pane.progressionSlot <= CHARACTER_NAME_COUNT
          ? listGet(gd.characterLabels, pane.progressionSlot)
          : "";
  const std::string rows[] = {
      gameText(gd, "Load:     ") + padWithGameSpaces(gd, formatLoadSource(gd, pane), width),
      gameText(gd, "Save:     ") + padWithGameSpaces(gd, formatSaveTarget(gd, pane), width),
      gameText(gd, "Levelups: ") + padWithGameSpaces(gd, levelups, width),
  };
  for (uint32_t k = 1; k <= LOAD_SAVE_ROWS; ++k) {
    setMenuItem(gd, pane.rowMenu, k, rows[k - 1], COLOUR_WHITE);
  }
  drawListMenu(gd, pane.rowMenu);
}

namespace {

// Whether the pane's load choice makes its actor a character's initial
// actor at the next store (the initial actors that the save keeps are those
// of characters 1 to 13).
bool loadsAsInitialActor(const GameData& gd, const ActorLoadSavePane& pane) {
  if (pane.loadEnabled == 0 || pane.loadIndex >= CHARACTER_COUNT) return false;
  // Matches the test with which storeActorLoadSave stops before it sets the initial actor. The two
  // must agree, or chooseProgression would refuse or admit the wrong actors. The third argument
  // leaves the chosen character itself out of the search.
  return characterOfInitialActor(gd, pane.actor, pane.loadIndex + 1u) == 0;
}

void chooseLoadSource(const GameData& gd, ActorLoadSavePane& pane,
                      const std::function<void()>& redraw) {
  // The entries are the characters and then the five shadow slots, so slot s is entry
  // CHARACTER_NAME_COUNT + 1 + s; the code below converts both ways.
  StringList entries;
  for (uint32_t c = 1; c <= CHARACTER_NAME_COUNT; ++c) {
    listAppend(entries, listGet(gd.characterLabels, c));
  }
  for (uint32_t s = 0; s < SHADOW_SLOT_COUNT; ++s) listAppend(entries, shadowSlotText(gd, s));
  // A source past the lists opens the chooser at its nearest entry; only
  // Enter changes it.
  uint32_t start = 0;
  if (pane.loadEnabled != 0 && pane.loadIndex < CHARACTER_NAME_COUNT) start = pane.loadIndex + 1u;
  if (pane.loadEnabled == 0 && pane.loadIndex < SHADOW_SLOT_COUNT) {
    start = pane.loadIndex + CHARACTER_NAME_COUNT + 1u;
  }
  const uint32_t chosen =
      chooseListEntry(gd, pane.x + LOAD_SAVE_LABEL, pane.y, entries, start, listCount(entries));
  if (chosen == 0) return;
  if (chosen > CHARACTER_NAME_COUNT) {
    pane.loadEnabled = 0;
    pane.loadIndex = static_cast<uint8_t>(chosen - CHARACTER_NAME_COUNT - 1);
    return;
  }
  // An actor that is one character's initial actor cannot become
  // another's: the save gives each character's table to its initial actor.
  // Characters that already share it may each be its source.
  const unsigned other = characterOfInitialActor(gd, pane.actor, chosen);
  const bool sharer =
      chosen <= CHARACTER_COUNT && gd.characterTable[chosen].initialActor == pane.actor;
  // The refusal comes before the pane is changed, so the old source and levelups stay. Entries
  // above CHARACTER_COUNT skip the test.
  if (chosen <= CHARACTER_COUNT && other != 0 && !sharer) {
    showMessageBox(gd, gameText(gd, "Actor is another character's initial actor!"));
    // The message box may have covered panes that the next turn of editActorLoadSave does not draw
    // itself.
    redraw();
    return;
  }
  pane.loadEnabled = 255;
  pane.loadIndex = static_cast<uint8_t>(chosen - 1);
  // The levelups follow the character: the table a real character reads,
  // or the spare slot of character 14 when the load found a pointer for it
  // and no character's table holds the actor.
  if (chosen <= CHARACTER_COUNT) {
    // For a character that shares its initial actor the slot is that of the table's owner, which
    // may be a different character.
    pane.progressionSlot = static_cast<uint8_t>(sharer ? levelUpTableOwner(gd, chosen) : chosen);
  } else if (progressionSlotHeld(gd, SPARE_PROGRESSION_SLOT) && other == 0) {
    pane.progressionSlot = SPARE_PROGRESSION_SLOT;
  }
}

void chooseSaveTarget(const GameData& gd, ActorLoadSavePane& pane) {
  StringList entries;
  listAppend(entries, gameText(gd, "Discard"));
  for (uint32_t s = 0; s < SHADOW_SLOT_COUNT; ++s) listAppend(entries, shadowSlotText(gd, s));
  // Entry 1 is Discard, so slot s is entry s + 2: slot 3 opens at entry 5, and choosing that gives
  // 5 - 2 = 3. Discard also sets the slot back to 0.
  const uint32_t start = pane.saveEnabled != 0 ? pane.saveSlot + 2u : 1;
  const uint32_t chosen =
      chooseListEntry(gd, pane.x + LOAD_SAVE_LABEL, pane.y + 1, entries, start, listCount(entries));
  if (chosen == 0) return;
  pane.saveEnabled = chosen == 1 ? 0 : 255;
  pane.saveSlot = chosen == 1 ? 0 : static_cast<uint8_t>(chosen - 2);
}

void chooseProgression(const GameData& gd, ActorLoadSavePane& pane,
                       const std::function<void()>& redraw) {
  // The first test finds an actor that already is some character's initial actor, the 0 leaving no
  // character out. The second covers a load choice made in this pane but not stored yet.
  if (characterOfInitialActor(gd, pane.actor, 0) != 0 || loadsAsInitialActor(gd, pane)) {
    showMessageBox(gd, gameText(gd, "An initial actor keeps its character's levelups!"));
    redraw();
    return;
  }
  // The 13 characters followed by the spare slot 14 make an entry's number equal to the
  // progression slot, so no conversion is needed below.
  StringList entries;
  for (uint32_t c = 1; c <= CHARACTER_COUNT; ++c) {
    listAppend(entries, listGet(gd.characterLabels, c));
  }
  if (progressionSlotHeld(gd, SPARE_PROGRESSION_SLOT)) {
    listAppend(entries, listGet(gd.characterLabels, SPARE_PROGRESSION_SLOT));
  }
  const uint32_t chosen = chooseListEntry(gd, pane.x + LOAD_SAVE_LABEL, pane.y + 2, entries,
                                          pane.progressionSlot, listCount(entries));
  if (chosen == 0) return;
  // A character's table is saved where its initial actor leads, and only
  // the sharer that owns it has one of its own there.
  const unsigned owner = chosen <= CHARACTER_COUNT ? levelUpTableOwner(gd, chosen) : chosen;
  // A character passes if it owns its table; the spare slot was given itself as owner above and
  // passes too. An owner of 0 or of another number picks the message.
  if (owner != chosen) {
    showMessageBox(gd, gameText(gd, owner == 0 ? "Character has no initial actor!"
                                               : "Character uses another character's levelups!"));
    redraw();
    return;
  }
  pane.progressionSlot = static_cast<uint8_t>(chosen);
}

}  // namespace

// The loop draws the pane again on every turn, which also shows a levelup slot that
// chooseLoadSource changed. The choices stay in the pane until storeActorLoadSave.
void editActorLoadSave(const GameData& gd, ActorLoadSavePane& pane,
                       const std::function<void()>& redraw) {
  for (;;) {
    drawActorLoadSavePane(gd, pane);
    runListMenu(gd, pane.rowMenu);
    if (pane.rowMenu.result != 0) return;
    switch (pane.rowMenu.selected) {
      case 1:
        chooseLoadSource(gd, pane, redraw);
        break;
      case 2:
        chooseSaveTarget(gd, pane);
        break;
      case 3:
        chooseProgression(gd, pane, redraw);
        break;
      default:
        break;
    }
  }
}

// Writes the pane into the actor first and touches the character table only if the checks below
// let it. For loadIndex 4, character 5 then gets this actor as its initial actor, and the actor's
// progressionSlot becomes 5.
void storeActorLoadSave(GameData& gd, const ActorLoadSavePane& pane) {
  const unsigned a = pane.actor;
  if (!isActorNumber(a)) return;
  ActorRecord& actor = gd.actorTable[a];
  actor.loadEnabled = pane.loadEnabled;
  actor.loadIndex = pane.loadIndex;
  actor.saveEnabled = pane.saveEnabled;
  actor.saveSlot = pane.saveSlot;
  actor.progressionSlot = pane.progressionSlot;
  // A load source past the characters names no record, and a character
  // that another one's initial actor would share keeps its own.
  if (pane.loadEnabled == 0 || pane.loadIndex >= CHARACTER_NAME_COUNT) return;
  const unsigned c = pane.loadIndex + 1u;
  // Characters that share this actor end here too, so the actor keeps the progressionSlot that
  // chooseLoadSource set to the table's owner.
  if (c <= CHARACTER_COUNT && characterOfInitialActor(gd, a, c) != 0) return;
  // The character may leave characters it shared its old actor with.
  const SharedLevelUps shared = sharedLevelUpsOf(gd, c);
  // shared has to be taken before this assignment, while the character still has its old actor,
  // and keepSharedLevelUps has to run after it; later the old group could no longer be found from
  // the character.
  gd.characterTable[c].initialActor = static_cast<uint8_t>(a);
  keepSharedLevelUps(gd, shared);
  if (c <= CHARACTER_COUNT) actor.progressionSlot = static_cast<uint8_t>(c);
}

// ---------------------------------------------------------------- the editor

namespace {

struct ActorsEditor {
  ListMenu actorList;
  ListMenu menu;
  ActorCommandsPane commands;
  ActorEquipmentPane equipment;
  ActorLoadSavePane loadSave;
  size_t actorWidth = 0;  // the longest actor label (A)
  size_t nameWidth = 0;   // the longest character name (N)
  TextField nameField;
  ListMenu nameList;
};

// Columns are counted from the width of the actor labels. The sum stops at 255 instead of wrapping
// round to the left of the window.
uint8_t column(const ActorsEditor& ed, size_t offset) {
  return static_cast<uint8_t>(std::min<size_t>(ed.actorWidth + offset, 255));
}

// A number that names no actor gives blanks of the same width, so the words after it in a line
// keep their place.
std::string actorLabel(const GameData& gd, const ActorsEditor& ed, unsigned actor) {
  const std::string label = actorNumberOf(actor) != 0 ? listGet(gd.actorLabels, actor) : "";
  return padWithGameSpaces(gd, label, ed.actorWidth);
}

// "Replace <black> with <special> for <actor>"; the special name starts 19
// cells into the line.
std::string specialSetLine(const GameData& gd, const ActorsEditor& ed) {
  return gameText(gd, "Replace ") + gd.blackKindName + gameText(gd, " with ") +
         padWithGameSpaces(gd, gd.specialSetName, SPECIAL_SET_NAME_WIDTH) + gameText(gd, " for ") +
         actorLabel(gd, ed, gd.specialSetActor);
}

constexpr size_t JOB_CHANGE_ACTOR_AT = 7;  // "Change "
constexpr const char* JOB_CHANGE_MIDDLE = "'s job to ";

std::string jobChangeLine(const GameData& gd, const ActorsEditor& ed) {
  const std::string job = jobName(gd, jobNumberOfIndex(gd.jobChangeJob));
  return gameText(gd, "Change ") + actorLabel(gd, ed, gd.jobChangeActor) +
         gameText(gd, JOB_CHANGE_MIDDLE) + padWithGameSpaces(gd, job, JOB_NAME_WIDTH) +
         gameText(gd, " upon return");
}

// A one-line frame as wide as its text, at (x, y) with the text inside (cut
// at the window's edge).
void drawLine(const GameData& gd, uint8_t x, uint8_t y, const std::string& text) {
  drawFramedText(gd, x, y, text, 0, COLOUR_WHITE);
}

void drawNameBox(const GameData& gd, const ActorsEditor& ed, unsigned actor) {
  const uint8_t x = column(ed, 2);
  drawFrame(gd, x, 18, static_cast<uint8_t>(ed.nameWidth), 1);
  const uint32_t name = isActorNumber(actor) ? gd.actorTable[actor].nameIndex + 1u : 0;
  drawText(gd, padWithGameSpaces(gd, listGet(gd.characterNames, name), ed.nameWidth), x + 1, 19,
           COLOUR_WHITE);
}

// The three panes are loaded from the record right before they are drawn, so they match the actor
// under the pointer, and whatever they held for another actor is lost.
void drawActorsScreen(const GameData& gd, ActorsEditor& ed, unsigned actor) {
  loadActorCommands(gd, ed.commands, actor);
  drawActorCommandsPane(gd, ed.commands);
  loadActorEquipment(gd, ed.equipment, actor);
  drawActorEquipmentPane(gd, ed.equipment);
  loadActorLoadSave(gd, ed.loadSave, actor);
  drawActorLoadSavePane(gd, ed.loadSave);
  drawNameBox(gd, ed, actor);
  drawLine(gd, column(ed, 2), LINES_Y, specialSetLine(gd, ed));
  drawLine(gd, column(ed, 2), LINES_Y + 3, jobChangeLine(gd, ed));
}

void initActorsEditor(const GameData& gd, ActorsEditor& ed) {
  initListMenu(gd, ed.actorList, 0, 0);
  for (unsigned a = 1; a <= ACTOR_COUNT; ++a) {
    addMenuItem(gd, ed.actorList, listGet(gd.actorLabels, a), COLOUR_WHITE);
  }
  // Must be set before the first column() call, or the panes would be placed as if the labels had
  // no width.
  ed.actorWidth = listLongest(gd.actorLabels);
  ed.nameWidth = std::max<size_t>(listLongest(gd.characterNames), CHARACTER_NAME_WIDTH);

  size_t longest = 0;
  for (const char* text : MENU_TEXTS) longest = std::max(longest, gameText(gd, text).size());
  initListMenu(gd, ed.menu, 78 - static_cast<int32_t>(longest), 0);
  for (const char* text : MENU_TEXTS) addMenuItem(gd, ed.menu, gameText(gd, text), COLOUR_WHITE);

  initActorCommandsPane(gd, ed.commands, column(ed, 2), 0);
  initActorEquipmentPane(gd, ed.equipment, column(ed, 9), 0);
  initActorLoadSavePane(gd, ed.loadSave, column(ed, 2), 7);
  initListMenu(gd, ed.nameList, column(ed, 2), 18);
  for (uint32_t n = 1; n <= CHARACTER_NAME_COUNT; ++n) {
    addMenuItem(gd, ed.nameList, listGet(gd.characterNames, n), COLOUR_WHITE);
  }
  initTextField(gd, ed.nameField, column(ed, ed.nameWidth + 4), 18, CHARACTER_NAME_WIDTH);
  ed.nameField.showPointer = 255;
}

// First picks which name the actor uses, then opens that name's text for editing. nameIndex is
// stored after the first Enter, whatever happens in the text field. The names are shared, so a new
// text shows for every actor with the same index.
void editName(GameData& gd, ActorsEditor& ed, unsigned a) {
  ActorRecord& actor = gd.actorTable[a];
  selectMenuItem(gd, ed.nameList, actor.nameIndex + 1u);
  runListMenu(gd, ed.nameList);
  if (ed.nameList.result == 0) {
    const uint32_t e = std::clamp<uint32_t>(ed.nameList.selected, 1, CHARACTER_NAME_COUNT);
    actor.nameIndex = static_cast<uint8_t>(e - 1);
    setTextFieldText(gd, ed.nameField, listGet(gd.characterNames, e));
    drawNameBox(gd, ed, a);
    runTextField(gd, ed.nameField);
    const std::string name = padWithGameSpaces(gd, ed.nameField.buffer, CHARACTER_NAME_WIDTH);
    // The text is kept both in gd and in the menu built from it once, so both are updated;
    // otherwise the list would go on showing the old name.
    listSet(gd.characterNames, e, name);
    setMenuItem(gd, ed.nameList, e, name, -1);
  }
  // The name list's area goes black; the next turn draws the name box.
  blankScreenCells(column(ed, 2), 18, SCREEN_COLUMNS, SCREEN_ROWS);
}

void editSpecialSet(GameData& gd, ActorsEditor& ed) {
  const uint8_t fieldX = column(ed, 21);
  gd.specialSetName = enterName(gd, fieldX, LINES_Y, gd.specialSetName, SPECIAL_SET_NAME_WIDTH);
  drawLine(gd, column(ed, 2), LINES_Y, specialSetLine(gd, ed));
  // The actor spinner stands over the actor's name in the special set line.
  const uint32_t chosen =
      chooseListEntry(gd, fieldX + 10, LINES_Y, gd.actorLabels, gd.specialSetActor, ACTOR_COUNT);
  if (chosen != 0) gd.specialSetActor = static_cast<uint8_t>(chosen);
}

void editJobChange(GameData& gd, ActorsEditor& ed) {
  const uint8_t lineX = column(ed, 2);
  // Esc here keeps the actor but still goes on to the job.
  const uint32_t actor = chooseListEntry(gd, lineX + JOB_CHANGE_ACTOR_AT, LINES_Y + 3,
                                         gd.actorLabels, gd.jobChangeActor, ACTOR_COUNT);
  if (actor != 0) gd.jobChangeActor = static_cast<uint8_t>(actor);
  drawLine(gd, lineX, LINES_Y + 3, jobChangeLine(gd, ed));
  // The job spinner stands over the job's name.
  StringList jobs;
  for (unsigned j = 1; j <= JOB_COUNT; ++j) listAppend(jobs, jobName(gd, j));
  // With actor labels 20 cells wide and 10 characters in the middle text, the job starts 7 + 20 +
  // 10 = 37 cells into the line.
  const size_t jobAt = JOB_CHANGE_ACTOR_AT + ed.actorWidth + gameText(gd, JOB_CHANGE_MIDDLE).size();
  const uint32_t chosen = chooseListEntry(gd, lineX + static_cast<int32_t>(jobAt), LINES_Y + 3,
                                          jobs, gd.jobChangeJob + 1u, JOB_COUNT);
  if (chosen != 0) gd.jobChangeJob = static_cast<uint8_t>(chosen - 1);
}

// Expects the panes to hold actor a, as the last drawActorsScreen left them. Pane edits are copied
// back however they ended: Esc closes a pane but does not undo it. The special set and the job
// change do not depend on a.
void runActorChoice(GameData& gd, ActorsEditor& ed, uint32_t choice, unsigned a) {
  ActorRecord& actor = gd.actorTable[a];
  switch (choice) {
    case MENU_COMMANDS:
      editActorCommands(gd, ed.commands);
      actor.commands = ed.commands.commands;
      break;
    case MENU_EQUIPMENT:
      editActorEquipment(gd, ed.equipment);
      actor.firstHandItem = ed.equipment.firstHandItem;
      actor.secondHandItem = ed.equipment.secondHandItem;
      actor.headItem = ed.equipment.headItem;
      actor.bodyItem = ed.equipment.bodyItem;
      actor.armsItem = ed.equipment.armsItem;
      actor.firstHandQuantity = ed.equipment.firstHandQuantity;
      actor.secondHandQuantity = ed.equipment.secondHandQuantity;
      break;
    case MENU_LOAD_SAVE:
      // Draws the three panes again after a refused choice. It captures ed by reference, which
      // holds because ed outlives the call.
      editActorLoadSave(gd, ed.loadSave, [&] {
        drawActorCommandsPane(gd, ed.commands);
        drawActorEquipmentPane(gd, ed.equipment);
        drawActorLoadSavePane(gd, ed.loadSave);
      });
      storeActorLoadSave(gd, ed.loadSave);
      break;
    case MENU_NAME:
      editName(gd, ed, a);
      break;
    case MENU_SPECIAL_SET:
      editSpecialSet(gd, ed);
      break;
    case MENU_JOB_CHANGE:
      editJobChange(gd, ed);
      break;
    default:
      break;
  }
}

void freeActorsEditor(const GameData& gd, ActorsEditor& ed) {
  for (ListMenu* menu : {&ed.actorList, &ed.menu, &ed.commands.slotMenu, &ed.equipment.slotMenu,
                         &ed.loadSave.rowMenu, &ed.nameList}) {
    freeListMenu(gd, *menu);
  }
}

}  // namespace

void editActors(GameData& gd) {
  ActorsEditor ed;
  initActorsEditor(gd, ed);
  clearWindow();
  for (;;) {
    do {
      // Drawing comes before each step, so the panes follow the pointer. A return of 255 means the
      // list has ended, and result then tells Esc, which leaves the editor, from Enter.
      drawActorsScreen(gd, ed, ed.actorList.selected);
    } while (stepListMenu(gd, ed.actorList) != 255);
    if (ed.actorList.result != 0) break;
    const unsigned a = ed.actorList.selected;
    if (!isActorNumber(a)) continue;
    runListMenu(gd, ed.menu);
    if (ed.menu.result != 0) continue;
    runActorChoice(gd, ed, ed.menu.selected, a);
  }
  freeActorsEditor(gd, ed);
}
