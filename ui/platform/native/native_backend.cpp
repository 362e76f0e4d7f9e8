#include "ui/platform/native/native_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>

#include "ui/platform/native/curses_keys.h"
#include "ui/platform/native/key_mapping.h"

namespace {

// The eight base colours of the classic text palette (black, blue, green,
// cyan, red, magenta, brown, light grey) as curses colours; numbers 8 to 15
// are their bright variants.
constexpr short CURSES_BASE_COLOURS[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                          COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

constexpr int ESCAPE_DELAY_MS = 25;
constexpr int CONSOLE_FOREGROUND = 7;
constexpr int CONSOLE_BACKGROUND = 0;
// Longest single wait handed to a curses or SDL timeout, in milliseconds.
constexpr double LONGEST_WAIT_MS = 1.0e9;

// Video drivers that show no window to anyone; used only when asked for by
// name (SDL_VIDEODRIVER).
bool showsNothing(const char* videoDriver) {
  if (!videoDriver) return true;
  std::string name = videoDriver;
  return name == "offscreen" || name == "dummy" || name == "evdev";
}

class NativeBackend : public PlatformBackend {
 public:
  NativeBackend() : start_(std::chrono::steady_clock::now()) {}
  ~NativeBackend() override { shutDown(); }
  NativeBackend(const NativeBackend&) = delete;
  NativeBackend& operator=(const NativeBackend&) = delete;

  void openWindow() override;
  KeyEvent readKey() override;
  std::optional<KeyEvent> pollKey(double maxWaitSeconds) override;
  double seconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  void consoleClear() override;
  void consoleLocate(int row, int column) override;
  void consoleColours(int foreground, int background) override;
  void consolePrint(const std::string& text) override;
  KeyEvent consoleReadKey() override;
  // Shows each progress line as it is printed; the load reads no key.
  void textLinePrinted(const std::string& /*line*/) override {
    if (!window_) return;
    SDL_PumpEvents();
    present();
  }
  [[noreturn]] void endProgram(int exitCode) override;

 private:
  // Console.
  void startConsole();
  void suspendConsole();
  short colourPair(short foreground, short background);
  void consoleNewLine();
  // The next known console key; none when timeoutMs (negative: no limit)
  // passes first or the key is one the program does not know.
  std::optional<KeyCode> readConsoleKey(int timeoutMs);
  std::optional<KeyEvent> pollConsoleKey(double maxWaitSeconds);

  // Window.
  [[noreturn]] void windowFailed();
  void present();
  void handleEvent(const SDL_Event& event);
  KeyEvent takePendingKey();

  void shutDown();

  std::chrono::steady_clock::time_point start_;

  SCREEN* screen_ = nullptr;
  bool consoleActive_ = false;  // curses owns the terminal
  std::map<int, short> colourPairs_;
  short nextColourPair_ = 1;

  bool sdlStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Keys read from the window's events but not yet handed out; one text
  // event may carry several characters.
  std::deque<KeyEvent> pending_;
  // Shift of the last key press: the text it types follows it as an event
  // of its own, maybe read after Shift was let go.
  bool textShift_ = false;
};

// ---------------------------------------------------------------- console

void NativeBackend::startConsole() {
  if (consoleActive_) return;
  if (screen_) {
    // Back from a temporary end: a refresh resumes the console.
    wrefresh(stdscr);
    consoleActive_ = true;
    return;
  }
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    const char* terminal = std::getenv("TERM");
    std::fprintf(stderr, "romwright: cannot start the text console (TERM=%s)\n",
                 terminal ? terminal : "");
    shutDown();
    std::exit(1);
  }
  set_term(screen_);
  consoleActive_ = true;
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  scrollok(stdscr, TRUE);
  set_escdelay(ESCAPE_DELAY_MS);
  curs_set(0);
  if (has_colors()) start_color();
  consoleColours(CONSOLE_FOREGROUND, CONSOLE_BACKGROUND);
  wbkgdset(stdscr, ' ' | (getattrs(stdscr) & A_COLOR));
  werase(stdscr);
}

void NativeBackend::suspendConsole() {
  if (!consoleActive_) return;
  endwin();
  consoleActive_ = false;
}

short NativeBackend::colourPair(short foreground, short background) {
  int key = foreground * 256 + background;
  auto found = colourPairs_.find(key);
  if (found != colourPairs_.end()) return found->second;
  if (nextColourPair_ >= COLOR_PAIRS || nextColourPair_ == SHRT_MAX) return 0;
  short pair = nextColourPair_++;
  init_pair(pair, foreground, background);
  colourPairs_[key] = pair;
  return pair;
}

void NativeBackend::consoleClear() {
  startConsole();
  werase(stdscr);
  wmove(stdscr, 0, 0);
}

void NativeBackend::consoleLocate(int row, int column) {
  startConsole();
  int y = std::clamp(row - 1, 0, std::max(LINES - 1, 0));
  int x = std::clamp(column - 1, 0, std::max(COLS - 1, 0));
  wmove(stdscr, y, x);
}

void NativeBackend::consoleColours(int foreground, int background) {
  startConsole();
  foreground &= 15;
  background &= 15;
  attr_t attributes = A_NORMAL;
  if (has_colors() && COLORS >= 8) {
    bool sixteen = COLORS >= 16;
    short fg = CURSES_BASE_COLOURS[foreground & 7];
    short bg = CURSES_BASE_COLOURS[background & 7];
    if (foreground >= 8) {
      if (sixteen)
        fg += 8;
      else
        attributes |= A_BOLD;
    }
    if (background >= 8 && sixteen) bg += 8;
    attributes |= COLOR_PAIR(colourPair(fg, bg));
  } else {
    // No colours: a light background is shown reversed, as for a highlight.
    if (background != 0) attributes |= A_REVERSE;
    if (foreground >= 8) attributes |= A_BOLD;
  }
  wattrset(stdscr, attributes);
}

void NativeBackend::consoleNewLine() {
  int y = getcury(stdscr);
  if (y + 1 < LINES) {
    wmove(stdscr, y + 1, 0);
  } else {
    scroll(stdscr);
    wmove(stdscr, std::max(LINES - 1, 0), 0);
  }
}

void NativeBackend::consolePrint(const std::string& text) {
  startConsole();
  for (char c : text) {
    if (c == '\n') {
      consoleNewLine();
      continue;
    }
    // One cell per byte, so that the columns stay where the caller counts.
    unsigned char byte = static_cast<unsigned char>(c);
    waddch(stdscr, byte >= 32 && byte <= 126 ? byte : '?');
  }
}

std::optional<KeyCode> NativeBackend::readConsoleKey(int timeoutMs) {
  wtimeout(stdscr, timeoutMs);
  errno = 0;
  int key = wgetch(stdscr);
  wtimeout(stdscr, -1);
  if (key == ERR) {
    if (timeoutMs < 0 && errno != EINTR) {
      // A blocking read fails only when the input has gone away.
      shutDown();
      std::fprintf(stderr, "romwright: the console's keyboard input has ended\n");
      std::exit(1);
    }
    return std::nullopt;
  }
  if (key == curses_key::RESIZE) return std::nullopt;
  return keyFromCurses(key);
}

KeyEvent NativeBackend::consoleReadKey() {
  startConsole();
  while (true) {
    if (std::optional<KeyCode> key = readConsoleKey(-1)) return KeyEvent{*key, false};
  }
}

std::optional<KeyEvent> NativeBackend::pollConsoleKey(double maxWaitSeconds) {
  startConsole();
  double deadline = seconds() + (maxWaitSeconds > 0 ? maxWaitSeconds : 0);
  while (true) {
    double remainingMs = std::min((deadline - seconds()) * 1000.0, LONGEST_WAIT_MS);
    int timeoutMs = std::max(static_cast<int>(std::ceil(remainingMs)), 0);
    if (std::optional<KeyCode> key = readConsoleKey(timeoutMs)) return KeyEvent{*key, false};
    if (timeoutMs == 0 || seconds() >= deadline) return std::nullopt;
  }
}

// ----------------------------------------------------------------- window

void NativeBackend::windowFailed() {
  std::string error = SDL_GetError();
  if (error.empty()) error = "unknown error";
  shutDown();
  std::fprintf(stderr, "romwright: cannot open the graphics window: %s\n", error.c_str());
  std::exit(1);
}

void NativeBackend::openWindow() {
  if (window_) {
    present();
    return;
  }
  suspendConsole();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) windowFailed();
  sdlStarted_ = true;
  if (!std::getenv("SDL_VIDEODRIVER") && showsNothing(SDL_GetCurrentVideoDriver())) {
    // Without a display SDL falls back to a driver that draws into memory;
    // the program would then wait for keys that nobody can press.
    SDL_SetError("no display found");
    windowFailed();
  }
  window_ = SDL_CreateWindow("romwright", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             WINDOW_WIDTH, WINDOW_HEIGHT, 0);
  if (!window_) windowFailed();
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) windowFailed();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               WINDOW_WIDTH, WINDOW_HEIGHT);
  if (!texture_) windowFailed();
  // The framebuffer's alpha is not a transparency of the window.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_StartTextInput();
  present();
}

void NativeBackend::present() {
  if (!texture_) return;
  const Image& image = windowImage();
  if (image.width != WINDOW_WIDTH || image.height != WINDOW_HEIGHT ||
      image.pixels.size() != static_cast<size_t>(WINDOW_WIDTH) * WINDOW_HEIGHT)
    return;
  SDL_UpdateTexture(texture_, nullptr, image.pixels.data(),
                    WINDOW_WIDTH * static_cast<int>(sizeof(Colour)));
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void NativeBackend::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      endProgram(0);
      break;
    case SDL_KEYDOWN:
      textShift_ = (event.key.keysym.mod & KMOD_SHIFT) != 0;
      if (std::optional<KeyEvent> key =
              keyFromSdlKeyDown(event.key.keysym.sym, event.key.keysym.mod))
        pending_.push_back(*key);
      break;
    case SDL_TEXTINPUT:
      for (const KeyEvent& key : keysFromSdlText(event.text.text, textShift_))
        pending_.push_back(key);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        present();
      break;
    default:
      break;
  }
}

KeyEvent NativeBackend::takePendingKey() {
  KeyEvent key = pending_.front();
  pending_.pop_front();
  return key;
}

KeyEvent NativeBackend::readKey() {
  if (!window_) return consoleReadKey();
  present();
  while (pending_.empty()) {
    SDL_Event event;
    if (!SDL_WaitEvent(&event)) {
      std::string error = SDL_GetError();
      shutDown();
      std::fprintf(stderr, "romwright: lost the graphics window's events: %s\n", error.c_str());
      std::exit(1);
    }
    handleEvent(event);
  }
  return takePendingKey();
}

std::optional<KeyEvent> NativeBackend::pollKey(double maxWaitSeconds) {
  if (!pending_.empty()) return takePendingKey();
  if (!window_) return pollConsoleKey(maxWaitSeconds);
  present();
  SDL_Event event;
  while (pending_.empty() && SDL_PollEvent(&event)) handleEvent(event);
  if (pending_.empty() && maxWaitSeconds > 0) {
    double deadline = seconds() + maxWaitSeconds;
    while (pending_.empty()) {
      double remainingMs = std::min((deadline - seconds()) * 1000.0, LONGEST_WAIT_MS);
      int timeoutMs = static_cast<int>(std::ceil(remainingMs));
      if (timeoutMs <= 0 || !SDL_WaitEventTimeout(&event, timeoutMs)) break;
      handleEvent(event);
    }
  }
  if (pending_.empty()) return std::nullopt;
  return takePendingKey();
}

// ---------------------------------------------------------------- the end

void NativeBackend::shutDown() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
  suspendConsole();
  if (screen_) delscreen(screen_);
  screen_ = nullptr;
}

void NativeBackend::endProgram(int exitCode) {
  shutDown();
  std::exit(exitCode);
}

}  // namespace

std::unique_ptr<PlatformBackend> makeNativeBackend() {
  return std::make_unique<NativeBackend>();
}
