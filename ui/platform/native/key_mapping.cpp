/*
 * Translates SDL key presses, SDL typed text and curses codes into the program's key codes,
 * keeping no state between calls. A window key press is looked up first among keys that mean the
 * same whatever Num Lock says, then among the number pad keys. Whatever gives no key there is left
 * to keysFromSdlText, which turns the typed characters into keys.
 */
#include "ui/platform/native/key_mapping.h"

#include <SDL_keycode.h>

#include "ui/platform/native/curses_keys.h"

std::optional<KeyEvent> keyFromSdlKeyDown(int32_t sdlKey, uint16_t sdlModifiers) {
  bool shift = (sdlModifiers & KMOD_SHIFT) != 0;
  bool numLock = (sdlModifiers & KMOD_NUM) != 0;
  auto key = [shift](KeyCode code) { return std::optional<KeyEvent>(KeyEvent{code, shift}); };
  switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return key(KEY_ENTER);
    case SDLK_ESCAPE:
      return key(KEY_ESC);
    case SDLK_BACKSPACE:
      return key(KEY_BACKSPACE);
    case SDLK_TAB:
      return key(KEY_TAB);
    case SDLK_HOME:
      return key(KEY_HOME);
    case SDLK_UP:
      return key(KEY_UP);
    case SDLK_PAGEUP:
      return key(KEY_PGUP);
    case SDLK_LEFT:
      return key(KEY_LEFT);
    case SDLK_RIGHT:
      return key(KEY_RIGHT);
    case SDLK_END:
      return key(KEY_END);
    case SDLK_DOWN:
      return key(KEY_DOWN);
    case SDLK_PAGEDOWN:
      return key(KEY_PGDN);
    case SDLK_INSERT:
      return key(KEY_INSERT);
    case SDLK_DELETE:
      return key(KEY_DELETE);
    default:
      break;
  }
  // With Num Lock on, the number pad types digits, which arrive as text.
  if (numLock) return std::nullopt;
  // Reached only with Num Lock off, when 7 on the pad means Home; with it on, returning a key here
  // as well would double the typed digit.
  switch (sdlKey) {
    case SDLK_KP_7:
      return key(KEY_HOME);
    case SDLK_KP_8:
      return key(KEY_UP);
    case SDLK_KP_9:
      return key(KEY_PGUP);
    case SDLK_KP_4:
      return key(KEY_LEFT);
    case SDLK_KP_6:
      return key(KEY_RIGHT);
    case SDLK_KP_1:
      return key(KEY_END);
    case SDLK_KP_2:
      return key(KEY_DOWN);
    case SDLK_KP_3:
      return key(KEY_PGDN);
    case SDLK_KP_0:
      return key(KEY_INSERT);
    case SDLK_KP_PERIOD:
      return key(KEY_DELETE);
    default:
      return std::nullopt;
  }
}

std::vector<KeyEvent> keysFromSdlText(std::string_view text, bool shift) {
  std::vector<KeyEvent> keys;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Bytes of a multi-byte UTF-8 character are all 128 or more, so "aé" yields just the key a.
    if (byte >= 32 && byte <= 126) keys.push_back(KeyEvent{byte, shift});
  }
  return keys;
}

std::optional<KeyCode> keyFromCurses(int cursesKey) {
  // Printable ASCII keeps its value as the key code; 127 lies just outside the range and becomes
  // Backspace below.
  if (cursesKey >= 32 && cursesKey <= 126) return static_cast<KeyCode>(cursesKey);
  // The labels are curses codes, while the KEY_ names returned are the program's own, which works
  // because curses_keys.h removes the clashing macros.
  switch (cursesKey) {
    case '\n':
    case '\r':
    case curses_key::ENTER:
      return KEY_ENTER;
    case 27:
      return KEY_ESC;
    case 8:
    case 127:
    case curses_key::BACKSPACE:
      return KEY_BACKSPACE;
    case '\t':
      return KEY_TAB;
    case curses_key::HOME:
    case curses_key::PAD_UPPER_LEFT:
      return KEY_HOME;
    case curses_key::UP:
      return KEY_UP;
    case curses_key::PAGE_UP:
    case curses_key::PAD_UPPER_RIGHT:
      return KEY_PGUP;
    case curses_key::LEFT:
      return KEY_LEFT;
    case curses_key::RIGHT:
      return KEY_RIGHT;
    case curses_key::END:
    case curses_key::PAD_LOWER_LEFT:
      return KEY_END;
    case curses_key::DOWN:
      return KEY_DOWN;
    case curses_key::PAGE_DOWN:
    case curses_key::PAD_LOWER_RIGHT:
      return KEY_PGDN;
    case curses_key::INSERT:
      return KEY_INSERT;
    case curses_key::DELETE:
      return KEY_DELETE;
    default:
      return std::nullopt;
  }
}
