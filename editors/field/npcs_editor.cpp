/*
 * Runs four nested menus over the NPC data: the map list opens the placement list, that opens the
 * placement form, and its NPC line leads on to the NPC form. Each level loops until its menu ends
 * with a nonzero result, then falls back to the level above. The menus and the speech view are
 * shared through one NpcsEditor, and the forms are filled from the game data again on each turn of
 * their loops. Edits are written straight into the game data, so leaving a form undoes nothing.
 */
#include "editors/field/npcs_editor.h"

#include <algorithm>

#include "editors/field/event_call_view.h"
#include "editors/field/map_list.h"
#include "editors/forms.h"
#include "rom/event_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/screen_area.h"

namespace {

constexpr int32_t PLACEMENT_LIST_X = 0, PLACEMENT_LIST_Y = 10;
constexpr uint8_t PLACEMENT_FORM_X = 14, PLACEMENT_FORM_Y = 10;
constexpr uint8_t NPC_FORM_X = 14, NPC_FORM_Y = 22;
constexpr uint8_t VIEW_X = 14, VIEW_Y = 27;
// The value column of the placement form, where its fields and pickers open.
constexpr uint8_t VALUE_X = 26;
// The NPC form's column plus its nine-character label: 14 + 9 = 23.
constexpr uint8_t SPRITE_PICKER_X = 23;

constexpr uint8_t POSITION_MAX = 31;  // 5 bits
constexpr uint8_t TWO_BIT_MAX = 3;
// A placement's NPC is one byte within its map's half; byte 0 ends a map's
// list in the image, and NPC 511 has no label of its own to pick.
constexpr uint32_t LOWER_NPCS = 255;  // 1..255
constexpr uint32_t UPPER_NPCS = 254;  // 257..510

// Line numbers of the placement form, counted from 1. They must keep the order of the array in
// fillPlacementForm, and the screen row of a field is worked out from them: LINE_Y is 2, so its
// row is 10 + 2 - 1 = 11.
enum PlacementLine : uint32_t {
  LINE_X = 1,
  LINE_Y,
  LINE_SPEED,
  LINE_PALETTE,
  LINE_WALKS,
  LINE_INTANGIBLE,
  LINE_TURNS,
  LINE_MARCHES,
  LINE_FACING,
  LINE_NPC,
};

enum NpcLine : uint32_t { LINE_SPRITE = 1, LINE_VISIBLE, LINE_SPEECH };

// The view works on the speech of the NPC that showNpc displayed last, so showNpc has to run
// before the speech is edited.
struct NpcsEditor {
  ListMenu mapList;
  ListMenu placementList;
  ListMenu placementForm;
  ListMenu npcForm;
  EventCallView view;
};

bool upperHalf(int m) {
  return m > FIRST_HALF_MAP_COUNT;
}

// Added to a placement's byte to get the NPC number: byte 5 is NPC 5 on a lower map and NPC 261 on
// an upper one.
uint32_t npcBase(int m) {
  return upperHalf(m) ? 256 : 0;
}

// The NPC a placement on map m names.
uint32_t npcOfPlacement(int m, const PlacementEntry& entry) {
  return npcBase(m) + entry.npc;
}

std::string line(const GameData& gd, const char* label, const std::string& value) {
  return toGameText(gd, label) + value;
}

std::string numberText(const GameData& gd, uint8_t n) {
  return toGameText(gd, padText(std::to_string(n), 3, 0, " "));
}

std::string yesNo(const GameData& gd, uint8_t flag) {
  return toGameText(gd, yesNoText(flag));
}

// The label list counts from 1 and starts with NPC 0, hence the + 1. Padding to the longest label
// lets a short one cover a longer one drawn before it.
std::string npcLabel(const GameData& gd, uint32_t npc) {
  return padWithGameSpaces(gd, listGet(gd.npcLabels, npc + 1), listLongest(gd.npcLabels));
}

void fillPlacementForm(const GameData& gd, NpcsEditor& ed, int m, const PlacementEntry& p) {
  // Every label is 12 characters long, so the values start at column 14 + 12 = 26, which is
  // VALUE_X.
  const std::string lines[] = {
      line(gd, "X:          ", numberText(gd, p.x)),
      line(gd, "Y:          ", numberText(gd, p.y)),
      line(gd, "Speed:      ", numberText(gd, p.speed)),
      line(gd, "Palette:    ", numberText(gd, p.palette)),
      line(gd, "Walks:      ", yesNo(gd, p.walks)),
      line(gd, "Intangible: ", yesNo(gd, p.intangible)),
      line(gd, "Turns:      ", yesNo(gd, p.turns)),
      line(gd, "Marches:    ", yesNo(gd, p.marches)),
      line(gd, "Facing:     ", padWithGameSpaces(gd, toGameText(gd, directionName(p.facing)), 5)),
      line(gd, "NPC:        ", npcLabel(gd, npcOfPlacement(m, p))),
  };
  for (uint32_t i = 0; i < std::size(lines); ++i) {
    setMenuItem(gd, ed.placementForm, i + 1, lines[i], COLOUR_WHITE);
  }
}

// The NPC form and the speech of NPC n, drawn.
void showNpc(GameData& gd, NpcsEditor& ed, int m, uint32_t n) {
  // A number outside the table, such as 0 from a zero byte on a lower map, leaves the form and the
  // view as they were.
  if (n < 1 || n > NPC_COUNT) return;
  NpcRecord& npc = gd.npcTable[n];
  const std::string sprite = padWithGameSpaces(gd, listGet(gd.npcSpriteLabels, npc.sprite + 1u),
                                               listLongest(gd.npcSpriteLabels));
  setMenuItem(gd, ed.npcForm, LINE_SPRITE, line(gd, "Sprite:  ", sprite), COLOUR_WHITE);
  setMenuItem(gd, ed.npcForm, LINE_VISIBLE, line(gd, "Visible: ", yesNo(gd, npc.visible)),
              COLOUR_WHITE);
  setMenuItem(gd, ed.npcForm, LINE_SPEECH, toGameText(gd, "Speech"), COLOUR_WHITE);
  drawListMenu(gd, ed.npcForm);
  setEventCallViewTarget(ed.view, &npc.speech, m);
  // Cleared before drawing, since a shorter speech would not cover what the previous one left.
  blankToWindowEdges(VIEW_X, VIEW_Y);
  drawEventCallView(gd, ed.view);
}

void showPlacement(GameData& gd, NpcsEditor& ed, int m, const PlacementEntry& p) {
  fillPlacementForm(gd, ed, m, p);
  drawListMenu(gd, ed.placementForm);
  showNpc(gd, ed, m, npcOfPlacement(m, p));
}

// ------------------------------------------------------------ the NPC form

void editNpcForm(GameData& gd, NpcsEditor& ed, int m, uint32_t n) {
  if (n < 1 || n > NPC_COUNT) return;
  NpcRecord& npc = gd.npcTable[n];
  for (;;) {
    showNpc(gd, ed, m, n);
    runListMenu(gd, ed.npcForm);
    if (ed.npcForm.result != 0) return;
    switch (ed.npcForm.selected) {
      case LINE_SPRITE:
        // The picker counts from 1 and the stored byte from 0: sprite 4 opens on entry 5, and
        // choosing entry 8 stores 7.
        npc.sprite = static_cast<uint8_t>(
            pickFromList(gd, SPRITE_PICKER_X, NPC_FORM_Y, gd.npcSpriteLabels, npc.sprite + 1u) - 1);
        break;
      case LINE_VISIBLE:
        // Flags are written as 0 or 0xFF, but any nonzero value counts as set and turns to 0.
        npc.visible = npc.visible != 0 ? 0 : 0xFF;
        break;
      case LINE_SPEECH:
        editEventCall(gd, ed.view);
        break;
      default:
        break;
    }
  }
}

// ------------------------------------------------------ the placement form

// The NPC picker over the NPCs of the map's half; each step shows the NPC
// under it. Enter makes it the placement's NPC; Esc keeps the old one.
void chooseNpc(GameData& gd, NpcsEditor& ed, int m, PlacementEntry& p) {
  const uint32_t base = npcBase(m);
  const uint32_t count = upperHalf(m) ? UPPER_NPCS : LOWER_NPCS;
  ListMenu picker;
  // Row 10 + 10 - 1 = 19 is the form's own NPC line; with one visible item the picker lies on just
  // that line.
  initListMenu(gd, picker, VALUE_X, PLACEMENT_FORM_Y + LINE_NPC - 1);
  picker.visibleItems = 1;
  for (uint32_t k = 1; k <= count; ++k) {
    addMenuItem(gd, picker, listGet(gd.npcLabels, base + k + 1), COLOUR_WHITE);
  }
  // An NPC the picker does not offer starts it at the nearest one.
  const uint32_t current = npcOfPlacement(m, p);
  // On an upper map byte 255 gives 511 - 256 = 255, clamped to 254, and byte 0 gives 0, raised to
  // 1.
  selectMenuItem(gd, picker, std::clamp<uint32_t>(current - std::min(current, base), 1, count));
  saveMenuBackground(gd, picker);
  do {
    showNpc(gd, ed, m, base + picker.selected);
  } while (stepListMenu(gd, picker) != 255);
  restoreMenuBackground(gd, picker);
  if (picker.result == 0) {
    // The cast drops the 256 of an upper map: 256 + 5 = 261 is stored as 5.
    p.npc = static_cast<uint8_t>(base + picker.selected);
    p.upperBank = upperHalf(m) ? 0xFF : 0;
  }
  freeListMenu(gd, picker);
  // After a cancelled pick the NPC form still shows the last one stepped over; this brings back
  // the placement's own.
  showPlacement(gd, ed, m, p);
}

void editPlacementForm(GameData& gd, NpcsEditor& ed, int m, PlacementEntry& p) {
  for (;;) {
    showPlacement(gd, ed, m, p);
    runListMenu(gd, ed.placementForm);
    if (ed.placementForm.result != 0) return;
    const uint32_t k = ed.placementForm.selected;
    const auto row = static_cast<uint8_t>(PLACEMENT_FORM_Y + k - 1);
    switch (k) {
      case LINE_X:
        p.x = enterNumber(gd, VALUE_X, row, p.x, POSITION_MAX);
        break;
      case LINE_Y:
        p.y = enterNumber(gd, VALUE_X, row, p.y, POSITION_MAX);
        break;
      case LINE_SPEED:
        p.speed = enterNumber(gd, VALUE_X, row, p.speed, TWO_BIT_MAX);
        break;
      case LINE_PALETTE:
        p.palette = enterNumber(gd, VALUE_X, row, p.palette, TWO_BIT_MAX);
        break;
      case LINE_WALKS:
        p.walks = p.walks != 0 ? 0 : 0xFF;
        break;
      case LINE_INTANGIBLE:
        p.intangible = p.intangible != 0 ? 0 : 0xFF;
        break;
      case LINE_TURNS:
        p.turns = p.turns != 0 ? 0 : 0xFF;
        break;
      case LINE_MARCHES:
        p.marches = p.marches != 0 ? 0 : 0xFF;
        break;
      case LINE_FACING:
        p.facing = static_cast<uint8_t>(
            pickListEntry(gd, VALUE_X, row, facingNames(gd), p.facing + 1u, 4) - 1);
        break;
      case LINE_NPC:
        chooseNpc(gd, ed, m, p);
        // Follows the picker even when it was cancelled, and then edits the NPC the placement
        // already had.
        editNpcForm(gd, ed, m, npcOfPlacement(m, p));
        break;
      default:
        break;
    }
  }
}

// ------------------------------------------------------ the placement list

std::string placementItem(const GameData& gd, size_t position) {
  return toGameText(gd, "Placement " + padText(std::to_string(position), 2, 255, " "));
}

std::string emptyItem(const GameData& gd) {
  return toGameText(gd, "-- EMPTY -- ");
}

void rebuildPlacementList(const GameData& gd, NpcsEditor& ed, int m) {
  ListMenu& list = ed.placementList;
  freeListMenu(gd, list);
  const size_t count = gd.npcPlacements[m].entries.size();
  for (size_t i = 1; i <= count; ++i) addMenuItem(gd, list, placementItem(gd, i), COLOUR_WHITE);
  // The placeholder has no entry behind it, so code that uses the selection must check the entries
  // first.
  if (count == 0) addMenuItem(gd, list, emptyItem(gd), COLOUR_WHITE);
  // The previous map may have had more placements, so its selection could lie past the end of this
  // list.
  list.selected = 1;
  list.top = 1;
}

// Appends a placement of the map's first NPC, unless the map or the
// placement lists together are full.
void insertPlacement(GameData& gd, NpcsEditor& ed, int m) {
  std::vector<PlacementEntry>& entries = gd.npcPlacements[m].entries;
  if (entries.size() >= MAX_PLACEMENTS_PER_MAP) return;
  // A map's first placement is counted with one byte more than later ones.
  const size_t size = npcPlacementsSize(gd) + PLACEMENT_ENTRY_BYTES + (entries.empty() ? 1 : 0);
  if (size >= PLACEMENT_BYTES_LIMIT) return;
  PlacementEntry entry;
  // NPC byte 0 would end the map's list in the image.
  entry.npc = 1;
  entry.upperBank = upperHalf(m) ? 0xFF : 0;
  const bool first = entries.empty();
  entries.push_back(entry);
  addMenuItem(gd, ed.placementList, placementItem(gd, entries.size()), COLOUR_WHITE);
  // The new item was added behind the placeholder, which is still item 1.
  if (first) removeMenuItem(gd, ed.placementList, 1);
}

void runPlacementList(GameData& gd, NpcsEditor& ed, int m) {
  std::vector<PlacementEntry>& entries = gd.npcPlacements[m].entries;
  ListMenu& list = ed.placementList;
  for (;;) {
    // False while only the placeholder is listed; Delete and Enter then change nothing.
    const bool has = !entries.empty() && list.selected <= entries.size();
    if (has) showPlacement(gd, ed, m, entries[list.selected - 1]);
    drawListMenu(gd, list);
    drawMenuPointer(gd, list);
    const KeyCode key = readKey();
    if (key == KEY_INSERT) {
      insertPlacement(gd, ed, m);
      continue;
    }
    if (key == KEY_DELETE) {
      if (has) {
        entries.erase(entries.begin() + (list.selected - 1));
        // Items are named by position alone, so the last one goes, whichever placement was erased:
        // deleting the second of five leaves Placement 1 to 4.
        removeMenuItem(gd, list, listCount(list.items));
        if (entries.empty()) addMenuItem(gd, list, emptyItem(gd), COLOUR_WHITE);
        // Wipes the row the shorter list no longer covers, and the forms, which are not drawn
        // again once no placement is left.
        blankToWindowEdges(0, PLACEMENT_LIST_Y);
      }
      continue;
    }
    if (handleMenuKey(gd, list, key) == 0) continue;
    if (list.result != 0) return;
    if (has) editPlacementForm(gd, ed, m, entries[list.selected - 1]);
  }
}

}  // namespace

void editNpcs(GameData& gd) {
  NpcsEditor ed;
  initMapList(gd, ed.mapList);
  initListMenu(gd, ed.placementList, PLACEMENT_LIST_X, PLACEMENT_LIST_Y);
  initListMenu(gd, ed.placementForm, PLACEMENT_FORM_X, PLACEMENT_FORM_Y);
  initListMenu(gd, ed.npcForm, NPC_FORM_X, NPC_FORM_Y);
  initEventCallView(gd, ed.view, VIEW_X, VIEW_Y);
  // An NPC's speech may say nothing at all.
  ed.view.mayBeEmpty = 255;
  clearWindow();
  for (;;) {
    // Kept within 1 to MAP_COUNT because it indexes the placement table.
    const int m = static_cast<int>(std::clamp<uint32_t>(ed.mapList.selected, 1, MAP_COUNT));
    // Done on every turn, so the placement list follows the map selection and the blanking after
    // it removes forms left from the last map.
    rebuildPlacementList(gd, ed, m);
    blankToWindowEdges(0, PLACEMENT_LIST_Y);
    drawListMenu(gd, ed.placementList);
    if (stepListMenu(gd, ed.mapList) == 0) continue;
    if (ed.mapList.result != 0) break;
    runPlacementList(gd, ed, m);
  }
  for (ListMenu* menu : {&ed.mapList, &ed.placementList, &ed.placementForm, &ed.npcForm}) {
    freeListMenu(gd, *menu);
  }
}
