// The message text editor: a message as display lines (with its codes as
// escapes) in a framed box 28 columns wide, a yellow block cursor, and
// beside the box a live preview of the encoded message as the game's text
// boxes, from window column 52. Its Insert menu puts in character names,
// songs, pauses and symbols. It edits only its own lines; the caller
// encodes them when it returns.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "editors/field/message_text.h"
#include "ui/platform/platform.h"

struct GameData;

constexpr uint8_t MESSAGE_EDITOR_HEIGHT = 52;
constexpr uint8_t BANK2_MESSAGE_EDITOR_HEIGHT = 42;

struct MessageEditor {
  uint8_t x = 0;  // the text cell of the box's top-left frame corner
  uint8_t y = 0;
  uint8_t width = MESSAGE_EDITOR_WIDTH;    // text columns inside the frame
  uint8_t height = MESSAGE_EDITOR_HEIGHT;  // text rows inside the frame
  StringList lines;                        // never empty while the editor runs
  uint32_t topLine = 1;                    // the line shown in the first text row
  // The cursor's text cell: it stands on line topLine + cursorRow - y - 1 at
  // character position cursorColumn - x (1 to 28, also past the line's end).
  uint8_t cursorColumn = 0;
  uint8_t cursorRow = 0;
  Image cursorImage;  // 8 x 8 yellow
};

// Opens the editor over a stored message, showing its end with the cursor
// after its last character (on it when the last line is full).
void initMessageEditor(const GameData& gd, MessageEditor& editor, uint8_t x, uint8_t y,
                       const std::string& message, uint8_t height = MESSAGE_EDITOR_HEIGHT);
// Composes the box, the visible lines and the preview off screen and puts
// them at the box's corner, replacing everything right of and below it.
void drawMessageEditor(const GameData& gd, const MessageEditor& editor);
void drawEditorCursor(const GameData& gd, const MessageEditor& editor);
// The modal key loop; returns on Esc with the edited text in lines.
void runMessageEditor(const GameData& gd, MessageEditor& editor);
