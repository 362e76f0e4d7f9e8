// Key translation of the native backend: window key presses, window text
// and console keys, each to the program's key codes.
#include <SDL.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/platform/native/curses_keys.h"
#include "ui/platform/native/key_mapping.h"
#include "ui/platform/native/native_backend.h"

namespace {

// Runs tables of named cases through keyFromSdlKeyDown, keysFromSdlText and keyFromCurses and
// compares the key codes, and for window input the Shift flag too. The press table and the text
// table complement each other: a press that types a character must give no key, because the text
// event behind it gives that key. The last test checks this pairing through the installed backend,
// by queueing press and text events in SDL and reading them back with readKey and isKeyDown. Its
// steps depend on their order: video driver, backend, window, events, reads, then teardown.
struct SdlCase {
  const char* name;
  int32_t key;
  uint16_t modifiers;
  std::optional<KeyEvent> expected;
};

// Returns the optional type of SdlCase::expected, so that a table row can hold either a key or
// std::nullopt in the same place.
std::optional<KeyEvent> key(KeyCode code, bool shift = false) {
  return KeyEvent{code, shift};
}

TEST(NativeKeys, WindowKeyPresses) {
  // A const integer with a constant initializer stays a constant expression, so the rows can
  // combine it with other flags inside braces; a variable int there would be a narrowing error.
  const uint16_t NUM = KMOD_NUM;
  // Keys without a character have 0xFF in the low byte and differ in the high byte, as in 0x48FF
  // for Up and 0x50FF for Down, so they cannot collide with the codes of typed characters.
  const std::vector<SdlCase> cases = {
      {"Enter", SDLK_RETURN, KMOD_NONE, key(13)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, key(13)},
      {"keypad Enter with Num Lock", SDLK_KP_ENTER, NUM, key(13)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, key(27)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, key(8)},
      {"Tab", SDLK_TAB, KMOD_NONE, key(9)},
      {"Shift+Tab, left Shift", SDLK_TAB, KMOD_LSHIFT, key(9, true)},
      {"Home", SDLK_HOME, KMOD_NONE, key(0x47FF)},
      {"Up", SDLK_UP, KMOD_NONE, key(0x48FF)},
      {"PgUp", SDLK_PAGEUP, KMOD_NONE, key(0x49FF)},
      {"Left", SDLK_LEFT, KMOD_NONE, key(0x4BFF)},
      {"Right", SDLK_RIGHT, KMOD_NONE, key(0x4DFF)},
      {"End", SDLK_END, KMOD_NONE, key(0x4FFF)},
      {"Down", SDLK_DOWN, KMOD_NONE, key(0x50FF)},
      {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, key(0x51FF)},
      {"Insert", SDLK_INSERT, KMOD_NONE, key(0x52FF)},
      {"Delete", SDLK_DELETE, KMOD_NONE, key(0x53FF)},
      {"Shift+Up, right Shift", SDLK_UP, KMOD_RSHIFT, key(0x48FF, true)},
      {"Shift+Down with Num Lock and Caps Lock", SDLK_DOWN, KMOD_LSHIFT | NUM | KMOD_CAPS,
       key(0x50FF, true)},
      {"Ctrl+Right is no Shift", SDLK_RIGHT, KMOD_LCTRL, key(0x4DFF)},
      {"Caps Lock is no Shift", SDLK_LEFT, KMOD_CAPS, key(0x4BFF)},
      // The cursor keys of the number pad while Num Lock is off.
      {"keypad 7 is Home", SDLK_KP_7, KMOD_NONE, key(0x47FF)},
      {"keypad 8 is Up", SDLK_KP_8, KMOD_NONE, key(0x48FF)},
      {"keypad 9 is PgUp", SDLK_KP_9, KMOD_NONE, key(0x49FF)},
      {"keypad 4 is Left", SDLK_KP_4, KMOD_NONE, key(0x4BFF)},
      {"keypad 6 is Right", SDLK_KP_6, KMOD_NONE, key(0x4DFF)},
      {"keypad 1 is End", SDLK_KP_1, KMOD_NONE, key(0x4FFF)},
      {"keypad 2 is Down", SDLK_KP_2, KMOD_NONE, key(0x50FF)},
      {"keypad 3 is PgDn", SDLK_KP_3, KMOD_NONE, key(0x51FF)},
      {"keypad 0 is Insert", SDLK_KP_0, KMOD_NONE, key(0x52FF)},
      {"keypad point is Delete", SDLK_KP_PERIOD, KMOD_NONE, key(0x53FF)},
      {"Shift+keypad 2", SDLK_KP_2, KMOD_LSHIFT, key(0x50FF, true)},
      {"keypad 5 has no cursor meaning", SDLK_KP_5, KMOD_NONE, std::nullopt},
      // Keys that type a character: their text event carries the key, so
      // the press itself must give none, or one press would give two keys.
      {"keypad 8 with Num Lock types a digit", SDLK_KP_8, NUM, std::nullopt},
      {"keypad point with Num Lock", SDLK_KP_PERIOD, NUM, std::nullopt},
      {"a", SDLK_a, KMOD_NONE, std::nullopt},
      {"Shift+a", SDLK_a, KMOD_LSHIFT, std::nullopt},
      {"Space", SDLK_SPACE, KMOD_NONE, std::nullopt},
      {"slash", SDLK_SLASH, KMOD_NONE, std::nullopt},
      {"1", SDLK_1, KMOD_NONE, std::nullopt},
      {"keypad plus", SDLK_KP_PLUS, KMOD_NONE, std::nullopt},
      // Keys the program does not know.
      {"F1", SDLK_F1, KMOD_NONE, std::nullopt},
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {"Ctrl alone", SDLK_LCTRL, KMOD_LCTRL, std::nullopt},
      {"unknown", SDLK_UNKNOWN, KMOD_NONE, std::nullopt},
  };
  for (const SdlCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<KeyEvent> got = keyFromSdlKeyDown(c.key, c.modifiers);
    // A mismatch ends the test here, because the checks below dereference both optionals and must
    // not reach an empty one.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->code, c.expected->code);
    EXPECT_EQ(got->shift, c.expected->shift);
  }
}

TEST(NativeKeys, WindowText) {
  struct Case {
    const char* name;
    std::string text;
    bool shift;
    std::vector<KeyCode> expected;
  };
  // The DEL case splits its literal before "b" because a hex escape takes every hex digit that
  // follows: "\x7fb" would be read as one escape. In the UTF-8 case the bytes of both multi-byte
  // characters go and only the x between them stays.
  const std::vector<Case> cases = {
      {"one character", "a", false, {'a'}},
      {"several characters in order", "Hi /", true, {'H', 'i', ' ', '/'}},
      {"the printable ends", " ~", false, {32, 126}},
      {"empty", "", false, {}},
      {"control characters and DEL are dropped",
       "\t\r\x1b\x7f"
       "b",
       false,
       {'b'}},
      {"non-ASCII UTF-8 is dropped", "\xc3\xa9x\xe2\x82\xac", false, {'x'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KeyEvent> got = keysFromSdlText(c.text, c.shift);
    std::vector<KeyCode> codes;
    for (const KeyEvent& k : got) {
      codes.push_back(k.code);
      // The flag passed in must come back on each key, whatever the character: "Hi /" with Shift
      // gives four shifted keys, the lower-case letter and the space included.
      EXPECT_EQ(k.shift, c.shift);
    }
    EXPECT_EQ(codes, c.expected);
  }
}

TEST(NativeKeys, ConsoleKeys) {
  struct Case {
    const char* name;
    int key;
    std::optional<KeyCode> expected;
  };
  // Several inputs share one code: 10, 13 and the curses Enter all give 13, while 127, 8 and the
  // curses Backspace all give 8.
  const std::vector<Case> cases = {
      {"letter", 'a', 'a'},
      {"capital", 'Z', 'Z'},
      {"Space", ' ', 32},
      {"tilde", '~', 126},
      {"slash", '/', 47},
      {"line feed is Enter", '\n', 13},
      {"carriage return is Enter", '\r', 13},
      {"curses Enter", curses_key::ENTER, 13},
      {"Esc", 27, 27},
      {"DEL is Backspace", 127, 8},
      {"Ctrl+H is Backspace", 8, 8},
      {"curses Backspace", curses_key::BACKSPACE, 8},
      {"Tab", '\t', 9},
      {"Home", curses_key::HOME, 0x47FF},
      {"Up", curses_key::UP, 0x48FF},
      {"PgUp", curses_key::PAGE_UP, 0x49FF},
      {"Left", curses_key::LEFT, 0x4BFF},
      {"Right", curses_key::RIGHT, 0x4DFF},
      {"End", curses_key::END, 0x4FFF},
      {"Down", curses_key::DOWN, 0x50FF},
      {"PgDn", curses_key::PAGE_DOWN, 0x51FF},
      {"Insert", curses_key::INSERT, 0x52FF},
      {"Delete", curses_key::DELETE, 0x53FF},
      {"keypad upper left is Home", curses_key::PAD_UPPER_LEFT, 0x47FF},
      {"keypad upper right is PgUp", curses_key::PAD_UPPER_RIGHT, 0x49FF},
      {"keypad lower left is End", curses_key::PAD_LOWER_LEFT, 0x4FFF},
      {"keypad lower right is PgDn", curses_key::PAD_LOWER_RIGHT, 0x51FF},
      {"F1", KEY_F(1), std::nullopt},
      {"resize", curses_key::RESIZE, std::nullopt},
      {"Ctrl+A", 1, std::nullopt},
      {"NUL", 0, std::nullopt},
      {"a non-ASCII byte", 0xE9, std::nullopt},
      {"no key", ERR, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whole optionals are compared, so two empty ones match and an empty one never equals a code.
    EXPECT_EQ(keyFromCurses(c.key), c.expected);
  }
}

}  // namespace

namespace {

// Typed text takes the Shift of the key press that typed it, not the state
// of the keyboard when the program gets round to reading it.
TEST(NativeWindow, TypedTextKeepsTheShiftOfItsKeyPress) {
  // SDL reads this variable when its video part starts, so it must be set before the backend opens
  // a window. The dummy driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  installBackend(makeNativeBackend());
  openWindow();
  SDL_SetModState(KMOD_NONE);  // Shift is released again before the read
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = SDLK_a;
  press.key.keysym.mod = KMOD_LSHIFT;
  // SDL copies the event into its queue, which is why the same variable can be changed and pushed
  // again for the second key.
  SDL_PushEvent(&press);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "A", sizeof(text.text.text));
  SDL_PushEvent(&text);
  press.key.keysym.sym = SDLK_b;
  // The second press carries no Shift, so the test also shows that the flag of the first key does
  // not stick to the next one.
  press.key.keysym.mod = KMOD_NONE;
  SDL_PushEvent(&press);
  SDL_strlcpy(text.text.text, "b", sizeof(text.text.text));
  SDL_PushEvent(&text);
  EXPECT_EQ(readKey(), static_cast<KeyCode>('A'));
  // Both presses are already queued at this point; the answer must still belong to the key just
  // read and not to the last one queued.
  EXPECT_TRUE(isKeyDown(SCAN_LEFT_SHIFT));
  EXPECT_EQ(readKey(), static_cast<KeyCode>('b'));
  EXPECT_FALSE(isKeyDown(SCAN_LEFT_SHIFT));
  // Takes the native backend out again, and then the variable, so that later tests in the same
  // process do not inherit either.
  installBackend(nullptr);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
