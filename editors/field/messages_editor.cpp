#include "editors/field/messages_editor.h"

#include <algorithm>
#include <string>

#include "editors/field/message_editor.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/text_banks.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/text_fields.h"

namespace {

constexpr uint8_t KEEP_NAME_PADDING = 255;
constexpr int BANK_LIST_Y = 3;
constexpr uint32_t BANK_LIST_ROWS = 55;
constexpr int BANK_PREVIEW_BOXES = 9;
constexpr int MAP_LIST_Y = 3;
constexpr uint32_t MAP_LIST_ROWS = 8;
constexpr size_t MAP_LABEL_WIDTH = 78;
constexpr int BANK2_LIST_Y = 13;
constexpr uint32_t BANK2_LIST_ROWS = 45;
constexpr int BANK2_PREVIEW_BOXES = 7;
constexpr int PREVIEW_COLUMN = 52;
// A new bank-2 message: the single glyph "T".
const std::string NEW_BANK2_MESSAGE = "\x55";

// The editor's screen state for its whole run.
struct MessagesEditor {
  ListMenu categories;
  ListMenu mapList;
  ListMenu messageList;
  MessageEditor editor;
  TextField field;
  Image blank = createImage(WINDOW_WIDTH, WINDOW_HEIGHT, BLACK_COLOUR);
};

enum Category : uint32_t {
  BANK1 = 1,
  BANK2,
  BANK3,
  BATTLE,
  ALERTS,
  STATUSES,
  ITEMS,
};

constexpr const char* CATEGORY_TEXTS[] = {"Bank 1", "Bank 2",   "Bank 3", "Battle",
                                          "Alerts", "Statuses", "Items"};

// Everything from the pixel (x, y) to the window's right and bottom edges
// goes black.
void blankFrom(const MessagesEditor& ed, int x, int y) {
  putImage(nullptr, x, y, ed.blank, PutMode::Opaque);
}

// "<word>" and the number right-aligned in `digits` columns, in game text.
std::string numberedItem(const GameData& gd, const char* word, uint32_t n, size_t digits) {
  return toGameText(gd, word + padText(std::to_string(n), digits, 255, " "));
}

StringList numberedItems(const GameData& gd, const char* word, uint32_t count, size_t digits) {
  StringList items;
  for (uint32_t n = 1; n <= count; ++n) listAppend(items, numberedItem(gd, word, n, digits));
  return items;
}

void setMenuItems(const GameData& gd, ListMenu& list, const StringList& items) {
  listClear(list.items);
  listClear(list.colours);
  for (const std::string& item : items.items) addMenuItem(gd, list, item, COLOUR_WHITE);
}

// The column right of a list's frame, where the editor or field goes.
uint8_t columnBeside(const ListMenu& list) {
  return static_cast<uint8_t>(std::min<uint32_t>(listLongest(list.items) + 2, 255));
}

void showPreview(const GameData& gd, int row, const std::string& message, int boxes) {
  messageBoxes(gd, PREVIEW_COLUMN, row, message, boxes, 1, nullptr, KEEP_NAME_PADDING);
}

// Opens the message text editor over a message and stores what it leaves,
// whether or not it was changed.
void editLongMessage(const GameData& gd, MessagesEditor& ed, uint8_t x, uint8_t y, uint8_t height,
                     std::string& message) {
  initMessageEditor(gd, ed.editor, x, y, message, height);
  runMessageEditor(gd, ed.editor);
  message = encodeEditorText(gd, ed.editor.lines);
}

// Banks 1 and 3.
void editBank(const GameData& gd, MessagesEditor& ed, StringList& bank) {
  ListMenu& list = ed.messageList;
  initListMenu(gd, list, 0, BANK_LIST_Y);
  list.visibleItems = BANK_LIST_ROWS;
  setMenuItems(gd, list, numberedItems(gd, "Message ", listCount(bank), 3));
  const uint8_t x = columnBeside(list);
  for (;;) {
    blankFrom(ed, 8 * x, 8 * BANK_LIST_Y);
    showPreview(gd, BANK_LIST_Y, listGet(bank, list.selected), BANK_PREVIEW_BOXES);
    if (stepListMenu(gd, list) != 255) continue;
    if (list.result != 0) break;
    if (list.selected > listCount(bank)) continue;
    editLongMessage(gd, ed, x, BANK_LIST_Y, MESSAGE_EDITOR_HEIGHT, bank.items[list.selected - 1]);
  }
  freeListMenu(gd, list);
}

// The message list of one map: Insert adds the message "T" before the
// selected one, Delete removes it (never the last), Shift+Enter marks a
// message and Enter on another swaps the two.
void editMapMessages(const GameData& gd, MessagesEditor& ed, StringList& messages) {
  ListMenu& list = ed.messageList;
  initListMenu(gd, list, 0, BANK2_LIST_Y);
  list.visibleItems = BANK2_LIST_ROWS;
  list.markable = 255;
  auto rebuild = [&](uint32_t select) {
    setMenuItems(gd, list, numberedItems(gd, "Message ", listCount(messages), 2));
    list.mark = 0;
    selectMenuItem(gd, list, std::max<uint32_t>(select, 1));
  };
  rebuild(1);
  for (;;) {
    const uint8_t x = columnBeside(list);
    const uint32_t count = listCount(messages);
    blankFrom(ed, 8 * x, 8 * BANK2_LIST_Y);
    if (count > 0) {
      showPreview(gd, BANK2_LIST_Y, listGet(messages, list.selected), BANK2_PREVIEW_BOXES);
    }
    drawListMenu(gd, list);
    drawMenuPointer(gd, list);
    const KeyCode key = readKey();
    if (key == KEY_INSERT) {
      const uint32_t at = std::min(list.selected, count + 1);
      listInsert(messages, at, NEW_BANK2_MESSAGE);
      rebuild(at);
      continue;
    }
    if (key == KEY_DELETE) {
      if (count > 1) listRemove(messages, list.selected);
      rebuild(std::min(list.selected, listCount(messages)));
      continue;
    }
    const uint8_t ended = handleMenuKey(gd, list, key);
    if (count == 0) list.mark = 0;  // nothing to mark
    if (ended != 255) continue;
    if (list.result != 0) break;
    // A map without messages has nothing to open or swap.
    if (count == 0 || list.selected > count) continue;
    if (list.mark != 0) {
      listSwap(messages, list.mark, list.selected);
      list.mark = 0;
      continue;
    }
    editLongMessage(gd, ed, x, BANK2_LIST_Y, BANK2_MESSAGE_EDITOR_HEIGHT,
                    messages.items[list.selected - 1]);
  }
  freeListMenu(gd, list);
}

void editBank2(GameData& gd, MessagesEditor& ed) {
  ListMenu& maps = ed.mapList;
  initListMenu(gd, maps, 0, MAP_LIST_Y);
  maps.visibleItems = MAP_LIST_ROWS;
  const std::string space = toGameText(gd, " ");
  const uint32_t mapCount = std::min<uint32_t>(listCount(gd.mapLabels), MAP_COUNT);
  for (uint32_t m = 1; m <= mapCount; ++m) {
    addMenuItem(gd, maps, padText(listGet(gd.mapLabels, m), MAP_LABEL_WIDTH, 0, space),
                COLOUR_WHITE);
  }
  for (;;) {
    blankFrom(ed, 0, 8 * MAP_LIST_Y);
    runListMenu(gd, maps);
    if (maps.result != 0) break;
    drawListMenu(gd, maps);
    drawMenuPointer(gd, maps);
    if (maps.selected < 1 || maps.selected > mapCount) continue;
    editMapMessages(gd, ed, gd.mapTable[maps.selected].messages);
  }
  freeListMenu(gd, maps);
}

// The battle messages, alerts, status names and item descriptions: the
// field beside the list shows the selected text, and Enter edits it. The
// text goes into the field as it is, so that Esc stores it back unchanged
// however long it is.
void editShortTexts(const GameData& gd, MessagesEditor& ed, StringList& texts,
                    const StringList& items, uint8_t width, bool gameText) {
  ListMenu& list = ed.messageList;
  initListMenu(gd, list, 0, BANK_LIST_Y);
  list.visibleItems = BANK_LIST_ROWS;
  setMenuItems(gd, list, items);
  TextField& field = ed.field;
  initTextField(gd, field, columnBeside(list), BANK_LIST_Y, width);
  field.showPointer = 255;
  field.gameText = gameText ? 255 : 0;
  const uint32_t count = std::min(listCount(texts), listCount(items));
  for (;;) {
    field.value = listGet(texts, list.selected);
    field.buffer = field.value;
    drawTextField(gd, field);
    if (stepListMenu(gd, list) != 255) continue;
    if (list.result != 0) break;
    if (list.selected > count) continue;
    runTextField(gd, field);
    listSet(texts, list.selected, field.buffer);
  }
  freeListMenu(gd, list);
}

// Each group of eight status names is labelled in reverse: position
// 8(g - 1) + k shows label 8g + 9 - k (16 down to 9, then 24 down to 17,
// ...).
StringList statusItems(const GameData& gd, uint32_t count) {
  StringList items;
  for (uint32_t p = 1; p <= count; ++p) {
    const uint32_t g = (p - 1) / 8 + 1;
    const uint32_t k = (p - 1) % 8 + 1;
    listAppend(items, listGet(gd.elementStatusLabels, 8 * g + 9 - k));
  }
  return items;
}

void openCategory(GameData& gd, MessagesEditor& ed, uint32_t category) {
  switch (category) {
    case BANK1:
      editBank(gd, ed, gd.textBank1);
      break;
    case BANK2:
      editBank2(gd, ed);
      break;
    case BANK3:
      editBank(gd, ed, gd.textBank3);
      break;
    case BATTLE:
      editShortTexts(gd, ed, gd.battleMessages,
                     numberedItems(gd, "Message ", listCount(gd.battleMessages), 3), 24, true);
      break;
    case ALERTS:
      editShortTexts(gd, ed, gd.battleAlerts,
                     numberedItems(gd, "Message ", listCount(gd.battleAlerts), 3), 24, true);
      break;
    case STATUSES:
      editShortTexts(gd, ed, gd.statusNames, statusItems(gd, listCount(gd.statusNames)), 8, false);
      break;
    case ITEMS:
      editShortTexts(gd, ed, gd.itemDescriptions,
                     numberedItems(gd, "Description ", listCount(gd.itemDescriptions), 2), 19,
                     false);
      break;
    default:
      break;
  }
}

}  // namespace

void editMessages(GameData& gd) {
  MessagesEditor ed;
  initListMenu(gd, ed.categories, 0, 0);
  ed.categories.columns = static_cast<uint8_t>(std::size(CATEGORY_TEXTS));
  for (const char* text : CATEGORY_TEXTS) {
    addMenuItem(gd, ed.categories, toGameText(gd, text), COLOUR_WHITE);
  }
  for (;;) {
    blankFrom(ed, 0, 0);
    runListMenu(gd, ed.categories);
    if (ed.categories.result != 0) break;
    drawListMenu(gd, ed.categories);
    openCategory(gd, ed, ed.categories.selected);
  }
  freeListMenu(gd, ed.categories);
}
