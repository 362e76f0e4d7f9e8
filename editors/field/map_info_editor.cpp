/*
 * Shows the map under the list's pointer in three forms and edits the chosen form row by row,
 * straight in gd.mapTable. Constant tables drive the forms: a row names a byte of MapRecord and a
 * RowKind, by which rowValue shows the byte and editRow changes it. editMapInfo refills the forms
 * on each pass over the map list; Enter leads through the section menu to runForm, which
 * alternates fillForm and editRow until Esc. Lists count from 1 and the stored bytes from 0, so
 * values shift by one on the way in and out.
 */
#include "editors/field/map_info_editor.h"

#include <algorithm>
#include <array>
#include <string>

#include "editors/forms.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/maps.h"
#include "rom/text_banks.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/text_fields.h"

namespace {

constexpr uint32_t LIST_ROWS = 8;
constexpr size_t LIST_WIDTH = 78;
constexpr int32_t SECTION_MENU_X = 62, SECTION_MENU_Y = 10;
constexpr uint32_t SONG_COUNT = 56;
// Limit of the grid index on upper-half maps; on the lower half the whole byte may be used.
constexpr uint8_t UPPER_HALF_GRID_MAX = 127;
// The background picker offers the 256 values of its byte: the labels of
// the maps of the half, then empty entries past map 384.
constexpr uint32_t BACKGROUND_ENTRIES = 256;

// A new kind needs a case in both rowValue and editRow.
enum class RowKind { Toggle, Number, GridIndex, Picker, Background, Title };

// The label's length is also the column where the row's field opens, so the labels of one table
// are padded to one width.
struct InfoRow {
  const char* label;
  uint8_t MapRecord::*field;
  RowKind kind;
  // Read for Number rows; GridIndex takes its limit from the map's half, and pickers use offered
  // instead.
  uint8_t max = 255;                       // a number's highest value
  StringList GameData::*labels = nullptr;  // a picker's entries
  // The byte stores entry - 1, so more than 256 entries could not be told apart.
  uint32_t offered = 0;                    // how many of them it offers
};

const InfoRow INFORMATION_ROWS[] = {
    {"Name:           ", &MapRecord::title, RowKind::Title},
    {"Grid Index:     ", &MapRecord::gridIndex, RowKind::GridIndex},
    {"Underground:    ", &MapRecord::underground, RowKind::Toggle},
    {"Music:          ", &MapRecord::music, RowKind::Picker, 0, &GameData::songLabels, SONG_COUNT},
    {"Warpable:       ", &MapRecord::warpable, RowKind::Toggle},
    {"Exitable:       ", &MapRecord::exitable, RowKind::Toggle},
    {"Mystery flag:   ", &MapRecord::mysteryFlag, RowKind::Toggle},
    {"Magnetic:       ", &MapRecord::magnetic, RowKind::Toggle},
    {"Encounter rate: ", &MapRecord::encounterRate, RowKind::Number, 255},
};

const InfoRow GRAPHICS_ROWS[] = {
    {"Battle BG:     ", &MapRecord::battleBackground, RowKind::Picker, 0,
     &GameData::battleBackgroundLabels, 16},
    {"Tileset:       ", &MapRecord::tileset, RowKind::Picker, 0, &GameData::tilesetLabels,
     TILESET_COUNT},
    {"Border tile:   ", &MapRecord::borderTile, RowKind::Number, 127},
    {"Tile palette:  ", &MapRecord::tilePalette, RowKind::Number, PALETTE_SET_COUNT - 1},
    {"NPC palette 1: ", &MapRecord::npcPalette1, RowKind::Number, 15},
    {"NPC palette 2: ", &MapRecord::npcPalette2, RowKind::Number, 15},
    {"NPC index:     ", &MapRecord::npcIndex, RowKind::Number, 255},
};

const InfoRow BACKGROUND_ROWS[] = {
    {"Background:        ", &MapRecord::background, RowKind::Background},
    {"Vertical scroll:   ", &MapRecord::verticalScroll, RowKind::Toggle},
    {"Horizontal scroll: ", &MapRecord::horizontalScroll, RowKind::Toggle},
    {"Mystery flag:      ", &MapRecord::mysteryFlag2, RowKind::Toggle},
    {"Move direction:    ", &MapRecord::moveDirection, RowKind::Number, 3},
    {"Move speed:        ", &MapRecord::moveSpeed, RowKind::Number, 3},
    {"Translucent:       ", &MapRecord::translucent, RowKind::Toggle},
};

// Borrows its rows from one of the constant tables and owns just the list, which editMapInfo
// frees.
struct InfoForm {
  const InfoRow* rows = nullptr;
  uint32_t count = 0;
  ListMenu list;
};

// In the order of MapInfoEditor::forms: the chosen item's number less one is the index of the
// form.
constexpr std::array<const char*, 3> SECTION_TEXTS = {"Edit information", "Edit graphics",
                                                      "Edit background"};

struct MapInfoEditor {
  ListMenu mapList;
  std::array<InfoForm, 3> forms;
  ListMenu sectionMenu;
};

bool isUpperHalf(uint32_t map) {
  return map > FIRST_HALF_MAP_COUNT;
}

// The picker entries of the background byte: map labels 1..256, or
// 257..512 on the upper half.
StringList backgroundEntries(const GameData& gd, uint32_t map) {
  StringList entries;
  // The same byte names another map on the upper half: 4 is entry 5, which is label 5 on map 10
  // but label 261 on map 300.
  const uint32_t first = isUpperHalf(map) ? FIRST_HALF_MAP_COUNT + 1 : 1;
  for (uint32_t e = 0; e < BACKGROUND_ENTRIES; ++e)
    listAppend(entries, listGet(gd.mapLabels, first + e));
  return entries;
}

// The titles the picker offers: those the ROM stores.
StringList storedTitles(const GameData& gd) {
  // The slice starts at entry 1, so an entry has the same number here as in gd.mapTitles;
  // editTitle relies on that.
  return listSlice(gd.mapTitles, 1, STORED_MAP_TITLE_COUNT);
}

// A list entry padded with game spaces to the longest entry of its list.
std::string entryText(const GameData& gd, const StringList& list, uint32_t entry) {
  return padWithGameSpaces(gd, listGet(list, entry), listLongest(list));
}

std::string rowValue(const GameData& gd, const InfoRow& row, const MapRecord& record,
                     uint32_t map) {
  const uint8_t value = record.*row.field;
  switch (row.kind) {
    case RowKind::Toggle:
      return toGameText(gd, yesNoText(value));
    case RowKind::Number:
    case RowKind::GridIndex:
      // Three cells hold the highest byte value, 255.
      return toGameText(gd, padText(std::to_string(value), 3, 0, " "));
    case RowKind::Picker:
      return entryText(gd, gd.*row.labels, uint32_t{value} + 1);
    case RowKind::Background:
      return entryText(gd, backgroundEntries(gd, map), uint32_t{value} + 1);
    case RowKind::Title:
      // Looks the title up in the full list, not just the stored ones, so a byte beyond the
      // picker's range is looked up too.
      return entryText(gd, gd.mapTitles, uint32_t{value} + 1);
  }
  return "";
}

// initForm adds no items, so this has to run before a form is first drawn.
void fillForm(const GameData& gd, InfoForm& form, uint32_t map) {
  const MapRecord& record = gd.mapTable[map];
  for (uint32_t k = 1; k <= form.count; ++k) {
    const InfoRow& row = form.rows[k - 1];
    setMenuItem(gd, form.list, k, toGameText(gd, row.label) + rowValue(gd, row, record, map),
                COLOUR_WHITE);
  }
}

// Name: one of the stored titles, then that title's text. Esc on the
// picker changes nothing; the text is stored as typed (Esc keeps it).
void editTitle(GameData& gd, uint8_t& title, uint8_t x, uint8_t y) {
  const StringList titles = storedTitles(gd);
  ListMenu picker;
  initListMenu(gd, picker, x, y);
  // One row, so that the picker covers just the value it is opened over.
  picker.visibleItems = 1;
  for (const std::string& text : titles.items) addMenuItem(gd, picker, text, COLOUR_WHITE);
  // A title byte beyond the stored titles starts the picker on the last one; Enter then stores
  // that one.
  picker.selected = std::clamp<uint32_t>(uint32_t{title} + 1, 1, listCount(titles));
  // The window is one row high and must begin at the selected entry to show it.
  picker.top = picker.selected;
  runListMenu(gd, picker);
  const uint32_t chosen = picker.selected;
  freeListMenu(gd, picker);
  if (picker.result != 0 || chosen < 1 || chosen > listCount(titles)) return;
  // title refers to the map's record, so the new choice is kept even if the text field is then
  // left with Esc.
  title = static_cast<uint8_t>(chosen - 1);

  TextField field;
  // The field's width is a byte, hence the limit of 255.
  const uint32_t width = std::min<uint32_t>(listLongest(gd.mapTitles), 255);
  initTextField(gd, field, x, y, static_cast<uint8_t>(width));
  setTextFieldText(gd, field, listGet(gd.mapTitles, chosen));
  runTextField(gd, field);
  listSet(gd.mapTitles, chosen, field.buffer);
}

void editRow(GameData& gd, const InfoRow& row, uint32_t k, int32_t formY, uint32_t map) {
  MapRecord& record = gd.mapTable[map];
  // A reference into the record: the cases below change the map directly, and runForm's next
  // fillForm shows the result.
  uint8_t& value = record.*row.field;
  // The field or picker opens over the value: one cell left of it and one
  // row above.
  const auto x = static_cast<uint8_t>(std::char_traits<char>::length(row.label));
  // For "Music:", row 4 of the form at row 10, this gives y = 13 and, from the 16-character label,
  // x = 16.
  const auto y = static_cast<uint8_t>(formY + static_cast<int32_t>(k) - 1);
  switch (row.kind) {
    case RowKind::Toggle:
      // Any nonzero byte counts as set: 1 becomes 0, and the next Enter makes it 255.
      value = value != 0 ? 0 : 255;
      break;
    case RowKind::Number:
      value = enterNumber(gd, x, y, value, row.max);
      break;
    case RowKind::GridIndex:
      value = enterNumber(gd, x, y, value, isUpperHalf(map) ? UPPER_HALF_GRID_MAX : 255);
      break;
    case RowKind::Picker:
      // The byte's value 3 opens the picker on entry 4, and choosing entry 56 stores 55.
      value = static_cast<uint8_t>(
          pickListEntry(gd, x, y, gd.*row.labels, uint32_t{value} + 1, row.offered) - 1);
      break;
    case RowKind::Background:
      // Entries 1 to 256 less one fill the byte exactly, from 0 to 255.
      value = static_cast<uint8_t>(pickListEntry(gd, x, y, backgroundEntries(gd, map),
                                                 uint32_t{value} + 1, BACKGROUND_ENTRIES) -
                                   1);
      break;
    case RowKind::Title:
      editTitle(gd, value, x, y);
      break;
  }
}

// Enter on a row edits it; Esc returns to the map list.
void runForm(GameData& gd, InfoForm& form, uint32_t map) {
  for (;;) {
    // Refilled before each run of the list, since editRow changes the record but not the list's
    // text.
    fillForm(gd, form, map);
    runListMenu(gd, form.list);
    if (form.list.result != 0) break;
    const uint32_t k = form.list.selected;
    if (k >= 1 && k <= form.count) editRow(gd, form.rows[k - 1], k, form.list.y, map);
  }
  fillForm(gd, form, map);
  drawListMenu(gd, form.list);
}

// N comes from the table itself, so count cannot differ from its length. The form keeps a pointer
// to the table, which must outlive it.
template <size_t N>
void initForm(const GameData& gd, InfoForm& form, const InfoRow (&rows)[N], int32_t y) {
  form.rows = rows;
  form.count = N;
  initListMenu(gd, form.list, 0, y);
}

void initMapInfoEditor(const GameData& gd, MapInfoEditor& ed) {
  initListMenu(gd, ed.mapList, 0, 0);
  ed.mapList.visibleItems = LIST_ROWS;
  // Item n is map n, so the list's selection serves directly as the map number.
  for (uint32_t n = 1; n <= MAP_COUNT; ++n) {
    addMenuItem(gd, ed.mapList, padWithGameSpaces(gd, listGet(gd.mapLabels, n), LIST_WIDTH),
                COLOUR_WHITE);
  }
  // With a frame row above and below, the rows stack without gaps: the map list takes rows 0 to 9,
  // the 9 information rows 10 to 20, the 7 graphics rows 21 to 29, and the background form begins
  // at 30.
  initForm(gd, ed.forms[0], INFORMATION_ROWS, 10);
  initForm(gd, ed.forms[1], GRAPHICS_ROWS, 21);
  initForm(gd, ed.forms[2], BACKGROUND_ROWS, 30);
  initListMenu(gd, ed.sectionMenu, SECTION_MENU_X, SECTION_MENU_Y);
  for (const char* text : SECTION_TEXTS) {
    addMenuItem(gd, ed.sectionMenu, toGameText(gd, text), COLOUR_WHITE);
  }
}

}  // namespace

void editMapInfo(GameData& gd) {
  MapInfoEditor ed;
  initMapInfoEditor(gd, ed);
  clearWindow();
  for (;;) {
    // Keeps the number within 1 to MAP_COUNT before it indexes gd.mapTable.
    const uint32_t map = std::clamp<uint32_t>(ed.mapList.selected, 1, MAP_COUNT);
    for (InfoForm& form : ed.forms) {
      fillForm(gd, form, map);
      drawListMenu(gd, form.list);
    }
    // Anything but 255 means the list is still in use, so the loop redraws the forms for the map
    // now under the pointer; at 255, result tells Enter (0) from Esc.
    if (stepListMenu(gd, ed.mapList) != 255) continue;
    if (ed.mapList.result != 0) break;
    // These maps can be viewed, but an edit would be lost with the save, so it is refused before
    // the section menu opens.
    if (map >= FIRST_UNWRITTEN_MAP && map <= LAST_UNWRITTEN_MAP) {
      showMessageBox(gd, toGameText(gd, "This map is never saved."));
      continue;
    }
    runListMenu(gd, ed.sectionMenu);
    if (ed.sectionMenu.result != 0) continue;
    const uint32_t section = ed.sectionMenu.selected;
    if (section >= 1 && section <= ed.forms.size()) runForm(gd, ed.forms[section - 1], map);
  }
  for (InfoForm& form : ed.forms) freeListMenu(gd, form.list);
  freeListMenu(gd, ed.mapList);
  freeListMenu(gd, ed.sectionMenu);
}
