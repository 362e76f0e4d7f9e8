/*
 * Replays a parsed key script as keyboard input and keeps console output as rows of text.
 * parseKeyScript expands the script into a flat list of tokens, which the backend consumes from
 * the front. Tick tokens move the virtual clock: readKey passes over them to the next key, while
 * pollKey reports each one as a wait without a key. Once the tokens run out, both return
 * keyWhenSpent if it is set and otherwise end the program.
 */
#include "ui/platform/headless.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace {

const std::map<std::string, KeyCode>& namedKeys() {
  static const std::map<std::string, KeyCode> keys = {
      {"Enter", KEY_ENTER},   {"Esc", KEY_ESC},
      {"Up", KEY_UP},         {"Down", KEY_DOWN},
      {"Left", KEY_LEFT},     {"Right", KEY_RIGHT},
      {"Home", KEY_HOME},     {"End", KEY_END},
      {"PgUp", KEY_PGUP},     {"PgDn", KEY_PGDN},
      {"Insert", KEY_INSERT}, {"Delete", KEY_DELETE},
      {"Tab", KEY_TAB},       {"Backspace", KEY_BACKSPACE},
      {"Space", KEY_SPACE},
  };
  return keys;
}

// Characters that need Shift on a standard keyboard.
bool typedWithShift(unsigned char c) {
  static const std::string shifted = "~!@#$%^&*()_+{}|:\"<>?";
  return std::isupper(c) || shifted.find(static_cast<char>(c)) != std::string::npos;
}

constexpr size_t MAX_REPEAT = 100000;

}  // namespace

// Tokens are appended to what the vector already holds, and on a bad token those parsed before it
// stay there.
bool parseKeyScript(const std::string& text, std::vector<ScriptToken>& tokens, std::string& error) {
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    std::vector<ScriptToken> unit;
    if (text[i] == '"') {
      // A text runs to the next quote, so it cannot contain a quote itself.
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        error = "unterminated text in key script";
        return false;
      }
      for (size_t k = i + 1; k < close; ++k) {
        unsigned char c = static_cast<unsigned char>(text[k]);
        unit.push_back(ScriptToken{false, KeyEvent{c, typedWithShift(c)}});
      }
      i = close + 1;
    } else {
      size_t end = i;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
             text[end] != '*')
        ++end;
      std::string name = text.substr(i, end - i);
      i = end;
      bool shift = false;
      if (name.rfind("Shift+", 0) == 0) {
        shift = true;
        name = name.substr(6);
      }
      // Shift+Tick fails this test and is refused below as an unknown key, since the key table has
      // no Tick.
      if (name == "Tick" && !shift) {
        unit.push_back(ScriptToken{true, {}});
      } else {
        auto found = namedKeys().find(name);
        if (found == namedKeys().end()) {
          error = "unknown key in key script: " + name;
          return false;
        }
        unit.push_back(ScriptToken{false, KeyEvent{found->second, shift}});
      }
    }
    size_t repeat = 1;
    if (i < text.size() && text[i] == '*') {
      size_t end = i + 1;
      while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
      std::string digits = text.substr(i + 1, end - i - 1);
      // The length is checked first so that std::stoul cannot overflow; *100000 passes, *100001 is
      // refused and *0 drops the unit.
      if (digits.empty() || digits.size() > 6 || std::stoul(digits) > MAX_REPEAT) {
        error = "bad repeat count in key script";
        return false;
      }
      repeat = std::stoul(digits);
      i = end;
    }
    // The whole unit repeats, so "ab"*2 gives a, b, a, b.
    for (size_t r = 0; r < repeat; ++r) tokens.insert(tokens.end(), unit.begin(), unit.end());
  }
  return true;
}

HeadlessBackend::HeadlessBackend(std::vector<ScriptToken> script)
    : script_(script.begin(), script.end()), console_(CONSOLE_ROWS, std::string()) {}

void HeadlessBackend::openWindow() {
  windowOpened_ = true;
}

KeyEvent HeadlessBackend::readKey() {
  // With Tick*4 before Enter, one call moves the clock by 1 s and returns Enter.
  while (!script_.empty() && script_.front().tick) {
    clock_ += TICK_SECONDS;
    script_.pop_front();
  }
  if (script_.empty()) {
    if (keyWhenSpent) return *keyWhenSpent;
    endProgram(2);
  }
  KeyEvent key = script_.front().key;
  script_.pop_front();
  return key;
}

std::optional<KeyEvent> HeadlessBackend::pollKey(double /*maxWaitSeconds*/) {
  if (script_.empty()) {
    if (keyWhenSpent) return *keyWhenSpent;
    endProgram(2);
  }
  // The wait asked for is ignored: a tick ends one call and adds 0.25 s.
  if (script_.front().tick) {
    clock_ += TICK_SECONDS;
    script_.pop_front();
    return std::nullopt;
  }
  KeyEvent key = script_.front().key;
  script_.pop_front();
  return key;
}

void HeadlessBackend::consoleClear() {
  console_.assign(CONSOLE_ROWS, std::string());
  consoleRow_ = 0;
  consoleColumn_ = 0;
}

void HeadlessBackend::consoleLocate(int row, int column) {
  // Callers count from 1 and the grid from 0, so row 25, column 80 becomes 24, 79.
  consoleRow_ = std::clamp(row - 1, 0, CONSOLE_ROWS - 1);
  consoleColumn_ = std::clamp(column - 1, 0, CONSOLE_COLUMNS - 1);
}

void HeadlessBackend::consoleColours(int, int) {}

void HeadlessBackend::consolePrint(const std::string& text) {
  for (char c : text) {
    // Wrapping waits for the next character, so 80 characters and a newline move down one row, not
    // two.
    if (c == '\n' || consoleColumn_ >= CONSOLE_COLUMNS) {
      consoleColumn_ = 0;
      if (++consoleRow_ >= CONSOLE_ROWS) {
        console_.erase(console_.begin());
        console_.push_back(std::string());
        consoleRow_ = CONSOLE_ROWS - 1;
      }
      if (c == '\n') continue;
    }
    std::string& line = console_[consoleRow_];
    // Rows are stored only as long as needed; blanks fill the gap after a jump to the right.
    if (line.size() <= static_cast<size_t>(consoleColumn_)) line.resize(consoleColumn_ + 1, ' ');
    line[consoleColumn_++] = c;
  }
}

std::string HeadlessBackend::consoleText() const {
  std::string text;
  for (std::string line : console_) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

void HeadlessBackend::endProgram(int exitCode) {
  // The callback has to run first, because std::exit does not return.
  if (onEnd) onEnd(exitCode);
  std::exit(exitCode);
}
