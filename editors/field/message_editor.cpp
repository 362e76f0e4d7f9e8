/*
 * Edits a message as a list of lines of up to 28 characters in a framed box, with a preview of the
 * message boxes beside it. initMessageEditor loads the text and puts the cursor at its end;
 * runMessageEditor then redraws and handles one key at a time until Esc. The cursor is kept as a
 * screen cell, and its line and position are worked out from that cell and topLine, so scrolling
 * and moving must change them together. The edited text stays in the editor's lines for the
 * caller, as gd is only read here.
 */
#include "editors/field/message_editor.h"

#include <algorithm>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "ui/draw.h"
#include "ui/list_menu.h"
#include "ui/text_fields.h"

namespace {

constexpr Colour CURSOR_COLOUR = 0xFFFFFF00;
constexpr int PREVIEW_COLUMN = 52;
constexpr int PREVIEW_BOXES = 9;
constexpr uint8_t KEEP_NAME_PADDING = 255;

// The cursor's line (from 1) and its character position on it (1 to 28).
uint32_t cursorLine(const MessageEditor& e) {
  return e.topLine + e.cursorRow - e.y - 1;
}
uint32_t cursorPosition(const MessageEditor& e) {
  return static_cast<uint32_t>(e.cursorColumn - e.x);
}
void setPosition(MessageEditor& e, uint32_t c) {
  e.cursorColumn = static_cast<uint8_t>(e.x + c);
}
uint32_t lineCount(const MessageEditor& e) {
  return listCount(e.lines);
}
std::string& lineAt(MessageEditor& e, uint32_t line) {
  return e.lines.items[line - 1];
}

// In the bottom row the text scrolls instead of the cursor. The line count is not checked here, so
// callers must make sure that a next line exists.
void moveDown(MessageEditor& e) {
  if (e.cursorRow - e.y >= e.height) {
    ++e.topLine;
  } else {
    ++e.cursorRow;
  }
}

void moveUp(MessageEditor& e) {
  if (e.cursorRow > e.y + 1) {
    --e.cursorRow;
  } else if (e.topLine > 1) {
    --e.topLine;
  }
}

// The last line in the bottom row (or the lines from the top when they do
// not fill the box); the column stays.
void showEnd(MessageEditor& e) {
  // With 10 lines in a box of 4 rows, topLine becomes 7 and the cursor is in the fourth row; with
  // 2 lines topLine is 1 and the cursor in the second. The list must hold at least one line, or
  // the cursor would land on the frame.
  const uint32_t n = lineCount(e);
  const uint32_t shown = std::min<uint32_t>(e.height, n);
  e.cursorRow = static_cast<uint8_t>(e.y + shown);
  e.topLine = n - shown + 1;
}

std::string gameSpace(const GameData& gd) {
  return toGameText(gd, " ");
}

// Puts text into the cursor's line before the cursor, first padding the
// line with spaces when the cursor stands past its end; the line may then
// hold more than 28 characters.
std::string& insertAtCursor(const GameData& gd, MessageEditor& e, const std::string& inserted) {
  const uint32_t c = cursorPosition(e);
  std::string& text = lineAt(e, cursorLine(e));
  // With 3 characters and the cursor at position 10, the line is padded to 9 so that the new text
  // starts exactly at the cursor.
  if (text.size() + 1 < c) text = padText(text, c - 1, 0, gameSpace(gd));
  text.insert(c - 1, inserted);
  return text;
}

// The character a full line pushed out goes on in text order: to the front
// of the next line when that has room, else into a line of its own after
// the full one.
void carryOn(MessageEditor& e, uint32_t line, char pushedOut) {
  if (line == lineCount(e)) {
    listAppend(e.lines, std::string(1, pushedOut));
  } else if (lineAt(e, line + 1).size() < MESSAGE_EDITOR_WIDTH) {
    lineAt(e, line + 1).insert(0, 1, pushedOut);
  } else {
    listInsert(e.lines, line + 1, std::string(1, pushedOut));
  }
}

void typeText(const GameData& gd, MessageEditor& e, const std::string& character) {
  if (character.empty()) return;
  const uint32_t line = cursorLine(e);
  const uint32_t c = cursorPosition(e);
  std::string& text = insertAtCursor(gd, e, character);
  // An overfull line passes its last character on, so what is after the cursor moves along without
  // loss.
  if (text.size() > MESSAGE_EDITOR_WIDTH) {
    const char pushedOut = text.back();
    text.resize(MESSAGE_EDITOR_WIDTH);
    carryOn(e, line, pushedOut);
  } else if (text.size() == MESSAGE_EDITOR_WIDTH) {
    listAppend(e.lines, "");
  }
  // Padding and insertion have made the line at least 28 long here, so one of the branches above
  // has already ensured the next line that moveDown needs.
  if (c == MESSAGE_EDITOR_WIDTH) {
    setPosition(e, 1);
    moveDown(e);
  } else {
    ++e.cursorColumn;
  }
}

void insertText(const GameData& gd, MessageEditor& e, const std::string& inserted) {
  if (inserted.empty()) return;
  const uint32_t line = cursorLine(e);
  const uint32_t c = cursorPosition(e);
  std::string& text = insertAtCursor(gd, e, inserted);
  if (text.size() > MESSAGE_EDITOR_WIDTH) {
    // Everything past position 28 becomes a line of its own, and is not merged into the line that
    // follows.
    std::string rest = text.substr(MESSAGE_EDITOR_WIDTH);
    text.resize(MESSAGE_EDITOR_WIDTH);
    listInsert(e.lines, line + 1, rest);
  }
  // Typing 6 characters in at position 25 gives 31, which is position 3 on the next line. With 4
  // characters at the end of a 24-character line the result is 29: nothing overflowed, so a next
  // line may still have to be added.
  const uint32_t after = c + static_cast<uint32_t>(inserted.size());
  if (after > MESSAGE_EDITOR_WIDTH) {
    // The cursor goes on to the next line, which must exist.
    if (line == lineCount(e)) listAppend(e.lines, "");
    setPosition(e, after - MESSAGE_EDITOR_WIDTH);
    moveDown(e);
  } else {
    setPosition(e, after);
  }
}

void splitLine(MessageEditor& e) {
  const uint32_t line = cursorLine(e);
  const uint32_t c = cursorPosition(e);
  std::string& text = lineAt(e, line);
  // With the cursor past the end, the new line is empty, and the minimum below keeps resize from
  // lengthening the old one.
  std::string rest = c - 1 < text.size() ? text.substr(c - 1) : "";
  text.resize(std::min<size_t>(text.size(), c - 1));
  listInsert(e.lines, line + 1, rest);
  setPosition(e, 1);
  moveDown(e);
}

void backspace(MessageEditor& e) {
  const uint32_t line = cursorLine(e);
  const uint32_t c = cursorPosition(e);
  if (c > 1) {
    std::string& text = lineAt(e, line);
    // Past the end of the line there is no character to erase, so only the cursor moves.
    if (c - 1 <= text.size()) text.erase(c - 2, 1);
    --e.cursorColumn;
    return;
  }
  if (line <= 1) return;
  // line was read before this move, so it still names the line the cursor came from.
  moveUp(e);
  std::string& above = lineAt(e, line - 1);
  const size_t aboveLength = above.size();
  // The length is taken before the lines are joined, so the cursor lands where the two meet. After
  // a full line it stays at 28, the last position there is.
  setPosition(e, static_cast<uint32_t>(aboveLength >= MESSAGE_EDITOR_WIDTH ? aboveLength
                                                                           : aboveLength + 1));
  // Lines are joined only if the result fits: 10 and 5 characters make one line of 15 with the
  // cursor at position 11. A full line above loses its last character instead, which leaves the
  // cursor just past its end.
  if (aboveLength < MESSAGE_EDITOR_WIDTH &&
      aboveLength + lineAt(e, line).size() <= MESSAGE_EDITOR_WIDTH) {
    above += lineAt(e, line);
    listRemove(e.lines, line);
  } else {
    above.pop_back();
  }
}

// The Insert menu and its pickers; they keep their selection while one run
// of the editor lasts.
struct InsertMenus {
  ListMenu menu;
  ListMenu names;
  ListMenu songs;
  ListMenu symbols;
};

void initInsertMenus(const GameData& gd, const MessageEditor& e, InsertMenus& m) {
  initListMenu(gd, m.menu, e.x, e.y + e.height + 2);
  m.menu.columns = 4;
  for (const char* label : {"Name", "Song", "Pause", "Symbol"}) {
    addMenuItem(gd, m.menu, toGameText(gd, label), COLOUR_WHITE);
  }
  const uint32_t k = listCount(gd.characterNames);
  // The start row is counted up from the bottom of the box by the number of names. The count is
  // made signed first, since an unsigned subtraction would wrap when there are more names than
  // rows.
  const int32_t pickerRow = int32_t{e.y} + e.height - static_cast<int32_t>(k);
  initListMenu(gd, m.names, e.x, pickerRow);
  for (const std::string& name : gd.characterNames.items) {
    addMenuItem(gd, m.names, name, COLOUR_WHITE);
  }
  initListMenu(gd, m.songs, e.x, pickerRow);
  // The song list shows as many rows as there are names, so it can start on the same row as the
  // name list.
  m.songs.visibleItems = k;
  for (const std::string& song : gd.songLabels.items) addMenuItem(gd, m.songs, song, COLOUR_WHITE);
  initListMenu(gd, m.symbols, e.x + 30, e.y);
  for (uint32_t item = 1; item <= SYMBOL_COUNT; ++item) {
    addMenuItem(gd, m.symbols, std::string(1, static_cast<char>(symbolCode(item))), COLOUR_WHITE);
  }
}

void freeInsertMenus(const GameData& gd, InsertMenus& m) {
  for (ListMenu* menu : {&m.menu, &m.names, &m.songs, &m.symbols}) freeListMenu(gd, *menu);
}

// The position chosen in a picker, or 0 after Esc or on an empty list.
uint32_t pick(const GameData& gd, ListMenu& picker) {
  runListMenu(gd, picker);
  // The second test covers an empty list, where the selection points at no item.
  if (picker.result != 0 || picker.selected > listCount(picker.items)) return 0;
  return picker.selected;
}

// What the Insert menu gives: an escape or a symbol, or "" for nothing.
std::string chooseInsertion(const GameData& gd, const MessageEditor& e, InsertMenus& m) {
  runListMenu(gd, m.menu);
  if (m.menu.result != 0) return "";
  switch (m.menu.selected) {
    case 1: {
      const uint32_t p = pick(gd, m.names);
      // Picker positions count from 1 with 0 for a cancelled choice, while the escape's number
      // counts from 0.
      return p == 0 ? "" : messageEscape(gd, "/name", p - 1, 2);
    }
    case 2: {
      const uint32_t p = pick(gd, m.songs);
      return p == 0 ? "" : messageEscape(gd, "/song", p - 1, 3);
    }
    case 3: {
      NumberField pause;
      initNumberField(gd, pause, static_cast<uint8_t>(e.x + 30), e.y);
      runNumberField(gd, pause);
      // A pause of 0 is treated like a cancelled field and inserts nothing.
      if (pause.result != 0 || pause.value == 0) return "";
      return messageEscape(gd, "/wait", pause.value, 3);
    }
    case 4: {
      const uint32_t p = pick(gd, m.symbols);
      return p == 0 ? "" : std::string(1, static_cast<char>(symbolCode(p)));
    }
    default:
      return "";
  }
}

void applyKey(const GameData& gd, MessageEditor& e, KeyCode key, InsertMenus& menus) {
  const uint32_t line = cursorLine(e);
  const uint32_t c = cursorPosition(e);
  switch (key) {
    case KEY_UP:
      moveUp(e);
      break;
    case KEY_DOWN:
      // The check belongs here because moveDown would go past the last line.
      if (line < lineCount(e)) moveDown(e);
      break;
    case KEY_LEFT:
      if (c > 1) --e.cursorColumn;
      break;
    case KEY_RIGHT:
      // The cursor may move beyond the end of the text; the gap is filled with spaces only when
      // something is inserted there.
      if (c < MESSAGE_EDITOR_WIDTH) ++e.cursorColumn;
      break;
    case KEY_HOME:
      setPosition(e, 1);
      break;
    case KEY_END:
      setPosition(e, static_cast<uint32_t>(
                         std::min<size_t>(MESSAGE_EDITOR_WIDTH, lineAt(e, line).size() + 1)));
      break;
    case KEY_PGUP:
      e.cursorRow = static_cast<uint8_t>(e.y + 1);
      e.topLine = 1;
      break;
    case KEY_PGDN:
      showEnd(e);
      break;
    case KEY_ENTER:
      splitLine(e);
      break;
    case KEY_DELETE:
      // Deletes only a character under the cursor; at the end of a line the next one is not pulled
      // up.
      if (lineAt(e, line).size() >= c) lineAt(e, line).erase(c - 1, 1);
      break;
    case KEY_BACKSPACE:
      backspace(e);
      break;
    case KEY_INSERT:
      // A cancelled menu gives an empty text, which insertText ignores.
      insertText(gd, e, chooseInsertion(gd, e, menus));
      break;
    default:
      // Any other key is taken as a character by its low byte, and typeText drops it if the
      // conversion gives nothing.
      typeText(gd, e, toGameText(gd, std::string(1, static_cast<char>(key & 0xFF))));
      break;
  }
}

}  // namespace

void initMessageEditor(const GameData& gd, MessageEditor& editor, uint8_t x, uint8_t y,
                       const std::string& message, uint8_t height) {
  editor.x = x;
  editor.y = y;
  editor.width = MESSAGE_EDITOR_WIDTH;
  editor.height = std::max<uint8_t>(height, 1);
  editor.cursorImage = createImage(8, 8, CURSOR_COLOUR);
  loadEditorText(gd, editor.lines, MESSAGE_EDITOR_WIDTH, message);
  // The cursor always needs a line to stand on, so an empty message gets one empty line before
  // showEnd.
  if (listCount(editor.lines) == 0) listAppend(editor.lines, "");
  showEnd(editor);
  setPosition(editor, static_cast<uint32_t>(std::min<size_t>(
                          MESSAGE_EDITOR_WIDTH, editor.lines.items.back().size() + 1)));
}

void drawMessageEditor(const GameData& gd, const MessageEditor& editor) {
  // Box and preview are composed in one image with the box's corner at (0, 0) and then put on the
  // screen at once, so positions in it are relative to the editor.
  Image image = createImage(WINDOW_WIDTH, WINDOW_HEIGHT, BLACK_COLOUR);
  drawFrame(gd, 0, 0, editor.width, editor.height, &image);
  const uint32_t n = listCount(editor.lines);
  const uint32_t last = std::min<uint64_t>(uint64_t{editor.topLine} + editor.height - 1, n);
  for (uint32_t i = editor.topLine; i <= last; ++i) {
    drawText(gd, listGet(editor.lines, i), 1, static_cast<int>(i - editor.topLine + 1),
             COLOUR_WHITE, &image);
  }
  // Further right, the preview's column relative to the box would be negative.
  if (editor.x <= PREVIEW_COLUMN) {
    // With four lines to a box, this rounds up to the first box that starts at or after the top
    // line: topLine 1 gives box 1, and topLine 2 to 5 give box 2.
    const int firstBox = static_cast<int>((editor.topLine - 1 + 3) / 4 + 1);
    messageBoxes(gd, PREVIEW_COLUMN - editor.x, 0, encodeEditorText(gd, editor.lines),
                 PREVIEW_BOXES, firstBox, &image, KEEP_NAME_PADDING);
  }
  putImage(nullptr, 8 * editor.x, 8 * editor.y, image, PutMode::Opaque);
}

void drawEditorCursor(const GameData& /*gd*/, const MessageEditor& editor) {
  // Xor leaves the character under the cursor visible. The next opaque draw of the editor removes
  // the cursor, so it must be drawn after each one.
  putImage(nullptr, 8 * editor.cursorColumn, 8 * editor.cursorRow, editor.cursorImage,
           PutMode::Xor);
}

void runMessageEditor(const GameData& gd, MessageEditor& editor) {
  // A cursor off its lines (an editor not opened over a message) starts at
  // the end.
  if (listCount(editor.lines) == 0) listAppend(editor.lines, "");
  const uint32_t c = cursorPosition(editor);
  // cursorLine is compared last, once the row and topLine are known to be in range, since its
  // unsigned sum could wrap otherwise.
  if (editor.cursorRow <= editor.y || editor.cursorRow - editor.y > editor.height ||
      editor.cursorColumn <= editor.x || c > MESSAGE_EDITOR_WIDTH || editor.topLine == 0 ||
      cursorLine(editor) > listCount(editor.lines)) {
    showEnd(editor);
    setPosition(editor, 1);
  }
  InsertMenus menus;
  initInsertMenus(gd, editor, menus);
  for (;;) {
    drawMessageEditor(gd, editor);
    drawEditorCursor(gd, editor);
    const KeyCode key = readKey();
    if (key == KEY_ESC) break;
    applyKey(gd, editor, key, menus);
  }
  freeInsertMenus(gd, menus);
}
