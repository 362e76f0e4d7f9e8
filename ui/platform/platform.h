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

using Colour = uint32_t;  // 0xAARRGGBB
constexpr Colour MASK_COLOUR = 0xFFFF00FF;
constexpr Colour BLACK_COLOUR = 0xFF000000;
constexpr int WINDOW_WIDTH = 640;
constexpr int WINDOW_HEIGHT = 480;

// ---------------------------------------------------------------- images

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // row by row, width * height entries
};

Image createImage(int width, int height, Colour fill);
void destroyImage(Image& image);

// The window's framebuffer. Drawing functions take a target image; a null
// target means the window.
Image& windowImage();
void clearWindow();

Colour imagePixel(const Image& image, int x, int y);  // 0 outside the image
void drawPixel(Image* target, int x, int y, Colour colour);
void drawLine(Image* target, int x1, int y1, int x2, int y2, Colour colour);
void drawBox(Image* target, int x1, int y1, int x2, int y2, Colour colour);
void fillBox(Image* target, int x1, int y1, int x2, int y2, Colour colour);
// Elliptic arc: vertical radius `radius`, horizontal radius radius / aspect,
// angles in radians counter-clockwise from the right; the arc runs
// counter-clockwise from start to end, through the angle 0 when end < start.
void drawArc(Image* target, double cx, double cy, double radius, double aspect, double start,
             double end, Colour colour);

enum class PutMode {
  Opaque,       // copy every pixel
  Transparent,  // skip source pixels equal to MASK_COLOUR
  Blend,        // constant alpha 127 of 255, see putImage
  Xor,          // xor of the colour bits, alpha stays 0xFF
};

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

// ------------------------------------------------------------------ files

std::string currentDirectory();  // absolute
bool changeDirectory(const std::string& path);
std::string joinPath(const std::string& directory, const std::string& name);
// Entries of the current directory, sorted by name, without "." and "..".
std::vector<std::string> listDirectories();
std::vector<std::string> listFiles();
std::optional<std::string> readWholeFile(const std::string& path);
// The length of a file that can be opened for reading; none otherwise.
std::optional<uint64_t> readableFileLength(const std::string& path);
// Replaces the file's contents: writes a temporary file beside it and
// renames it over the original, so a failed write leaves it as it was.
bool replaceFile(const std::string& path, const std::string& bytes);
// A text file by lines: CR, LF and CRLF each end a line. None when the
// file cannot be opened.
std::optional<std::vector<std::string>> readTextLines(const std::string& path);
// A text file as comma-separated fields, in order, across all lines: a comma
// or a line end ends a field and leading blanks are skipped. A quoted field
// may hold commas and line ends (each kept as one LF, never a CR); a quote
// without its closing quote runs to the end of the file.
std::optional<std::vector<std::string>> readCsvFields(const std::string& path);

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
