// The headless backend: the framebuffer is never shown, keys come from a
// script, the clock is virtual and the console is a text grid. Tests and the
// scripted driver use it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/platform.h"

struct ScriptToken {
  bool tick = false;  // lets 0.25 s of the virtual clock pass with no key
  KeyEvent key;
};

// Parses a key script: Enter Esc Up Down Left Right Home End PgUp PgDn
// Insert Delete Tab Backspace Space, Shift+KEY, "text", KEY*N and Tick,
// separated by white space. Returns false with a message on a bad token.
bool parseKeyScript(const std::string& text, std::vector<ScriptToken>& tokens, std::string& error);

constexpr int CONSOLE_COLUMNS = 80;
constexpr int CONSOLE_ROWS = 25;
constexpr double TICK_SECONDS = 0.25;

class HeadlessBackend : public PlatformBackend {
 public:
  explicit HeadlessBackend(std::vector<ScriptToken> script);

  // Called when the program ends, with its exit code, and when it asks for
  // a key after the script is spent (exit code 2); then the process exits
  // with that code.
  std::function<void(int exitCode)> onEnd;
  // When set, a read after the script is spent gets this key instead of
  // ending the program (for runs that answer every question the same way).
  std::optional<KeyEvent> keyWhenSpent;

  void openWindow() override;
  KeyEvent readKey() override;
  std::optional<KeyEvent> pollKey(double maxWaitSeconds) override;
  double seconds() override { return clock_; }
  void consoleClear() override;
  void consoleLocate(int row, int column) override;
  void consoleColours(int foreground, int background) override;
  void consolePrint(const std::string& text) override;
  KeyEvent consoleReadKey() override { return readKey(); }
  void textLinePrinted(const std::string& line) override { log_.push_back(line); }
  [[noreturn]] void endProgram(int exitCode) override;

  bool windowOpened() const { return windowOpened_; }
  size_t keysLeft() const { return script_.size(); }
  // Whether the next token of the script is a Tick.
  bool nextIsTick() const { return !script_.empty() && script_.front().tick; }
  // Every completed plain text line printed on the window, in order.
  const std::vector<std::string>& textLog() const { return log_; }
  // The console's text, one line per row, trailing spaces removed.
  std::string consoleText() const;

 private:
  std::deque<ScriptToken> script_;
  double clock_ = 0.0;
  bool windowOpened_ = false;
  std::vector<std::string> log_;
  std::vector<std::string> console_;
  int consoleRow_ = 0;
  int consoleColumn_ = 0;
};

// Writes the image as an 8-bit RGB PNG file.
bool writePng(const Image& image, const std::string& path);
