// Platform services: the 640 x 480 window with off-screen images, plain text
// lines on the window, the keyboard, a timer, the text console used before
// the window opens, the file system and the end of the program.
//
// Drawing is done here in software into a framebuffer; a backend (SDL2
// window, ncurses console, headless) only presents it, delivers keys, keeps
// time and runs the console. Nothing above this layer knows which backend
// is installed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/files.h"
#include "core/image.h"

constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;

// ---------------------------------------------------------------- images

// The window's framebuffer. The drawing functions below take a target
// image; a null target means the window.
Image& windowImage();
void clearWindow();

void drawPixel(Image* target, int x, int y, Colour colour);
void drawLine(Image* target, int x1, int y1, int x2, int y2, Colour colour);
void drawBox(Image* target, int x1, int y1, int x2, int y2, Colour colour);
void fillBox(Image* target, int x1, int y1, int x2, int y2, Colour colour);
// Elliptic arc: vertical radius `radius`, horizontal radius radius / aspect,
// angles in radians counter-clockwise from the right; the arc runs
// counter-clockwise from start to end, through the angle 0 when end < start.
void drawArc(Image* target, double cx, double cy, double radius, double aspect, double start,
             double end, Colour colour);

// Puts the source image (or its top-left width x height rectangle) at (x, y)
// of the target, clipped to the target.
void putImage(Image* target, int x, int y, const Image& source, PutMode mode);
void putImagePart(Image* target, int x, int y, const Image& source, int width, int height,
                  PutMode mode);
// Copies a rectangle of the window into a new image of its size; pixels
// outside the window read as black.
Image getWindowImage(int x, int y, int width, int height);

// ---------------------------------------------------------- text lines

// Plain text on the window, drawn with the built-in ASCII font, for the
// load progress and start-up errors. The position starts at the top left.
void printText(const std::string& text);
void printLine(const std::string& text);
// The text printed since the last line end.
const std::string& unfinishedTextLine();

// -------------------------------------------------------------- keyboard

using KeyCode = uint32_t;
constexpr KeyCode KEY_BACKSPACE = 8;
constexpr KeyCode KEY_TAB = 9;
constexpr KeyCode KEY_ENTER = 13;
constexpr KeyCode KEY_ESC = 27;
constexpr KeyCode KEY_SPACE = 32;
constexpr KeyCode KEY_HOME = 0x47FF;
constexpr KeyCode KEY_UP = 0x48FF;
constexpr KeyCode KEY_PGUP = 0x49FF;
constexpr KeyCode KEY_LEFT = 0x4BFF;
constexpr KeyCode KEY_RIGHT = 0x4DFF;
constexpr KeyCode KEY_END = 0x4FFF;
constexpr KeyCode KEY_DOWN = 0x50FF;
constexpr KeyCode KEY_PGDN = 0x51FF;
constexpr KeyCode KEY_INSERT = 0x52FF;
constexpr KeyCode KEY_DELETE = 0x53FF;
constexpr int SCAN_LEFT_SHIFT = 42;
constexpr int SCAN_RIGHT_SHIFT = 54;

struct KeyEvent {
  KeyCode code = 0;
  bool shift = false;  // a Shift key was held when the key was pressed
};

// Blocking read of the next key; presents the window first.
KeyCode readKey();
// Non-blocking read: the pending key, or none after waiting at most
// maxWaitSeconds for one. Presents the window first.
std::optional<KeyCode> pollKey(double maxWaitSeconds = 0.0);
// Whether the key of the scan code is held; answered for the key that was
// read last (only the two Shift keys are known).
bool isKeyDown(int scanCode);

// ----------------------------------------------------------------- timer

double timerSeconds();

// --------------------------------------------------------------- console

void consoleClear();
void consoleLocate(int row, int column);              // both 1-based
void consoleColours(int foreground, int background);  // classic 16-colour numbers
void consolePrint(const std::string& text, bool endLine);
KeyCode consoleReadKey();

// ---------------------------------------------------------- the program

// Opens the graphics window. A backend that cannot (no display) prints a
// clear error and ends the program with a non-zero exit code.
void openWindow();
[[noreturn]] void endProgram(int exitCode = 0);

// ---------------------------------------------------------------- backends

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual void openWindow() = 0;
  // Blocking: the next key. The window is presented first.
  virtual KeyEvent readKey() = 0;
  // The pending key, or none after at most maxWaitSeconds.
  virtual std::optional<KeyEvent> pollKey(double maxWaitSeconds) = 0;
  virtual double seconds() = 0;
  virtual void consoleClear() = 0;
  virtual void consoleLocate(int row, int column) = 0;
  virtual void consoleColours(int foreground, int background) = 0;
  virtual void consolePrint(const std::string& text) = 0;
  virtual KeyEvent consoleReadKey() = 0;
  // A plain text line was completed on the window.
  virtual void textLinePrinted(const std::string& /*line*/) {}
  [[noreturn]] virtual void endProgram(int exitCode) = 0;
};

// Installs the backend that the functions above use. Until one is installed,
// a headless backend with no keys is used.
void installBackend(std::unique_ptr<PlatformBackend> backend);
PlatformBackend& currentBackend();
