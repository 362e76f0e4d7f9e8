/*
 * Draws pixels, lines, boxes, arcs and text in software into one shared window image, and passes
 * key, timer, console and exit calls to the backend held in one static slot. Drawing functions
 * resolve a null image to the window through target. Text printing shares a cell position and a
 * pending line, which clearWindow resets. The key reads store the Shift state that isKeyDown later
 * answers from, so a query makes sense only after a read.
 */
#include "ui/platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/ascii_font.h"
#include "ui/platform/headless.h"

namespace {

// A function-local static is built on first use, so the slot is ready even when called during
// static initialisation. The reference lets installBackend replace the pointer and currentBackend
// fill it.
std::unique_ptr<PlatformBackend>& backendSlot() {
  static std::unique_ptr<PlatformBackend> backend;
  return backend;
}

bool lastKeyShift = false;

Image& target(Image* image) {
  return image ? *image : windowImage();
}

// Text position of the plain text lines, in 8 x 8 cells.
int textColumn = 0;
int textRow = 0;
// Gathers text over several printText calls until printLine hands it to the backend. Wrapping at
// the right edge does not split it, so the backend receives a long line in one piece.
std::string pendingLine;

constexpr int TEXT_COLUMNS = WINDOW_WIDTH / 8;
constexpr int TEXT_ROWS = WINDOW_HEIGHT / 8;

void scrollTextUp() {
  Image& window = windowImage();
  // Moves everything up by 8 pixel rows, 8 * 640 = 5120 pixels. The ranges overlap, which a
  // forward move allows because the destination starts before the source.
  std::move(window.pixels.begin() + 8 * WINDOW_WIDTH, window.pixels.end(), window.pixels.begin());
  std::fill(window.pixels.end() - 8 * WINDOW_WIDTH, window.pixels.end(), BLACK_COLOUR);
  --textRow;
}

void newTextLine() {
  textColumn = 0;
  ++textRow;
  if (textRow >= TEXT_ROWS) scrollTextUp();
}

void drawAsciiCharacter(int column, int row, unsigned char character) {
  const uint8_t* rows = asciiGlyph(character);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // The highest bit is the leftmost pixel: x = 0 tests 0x80 and x = 7 tests 0x01. Clear bits
      // are painted black, so a character fully replaces what was in its cell.
      Colour colour = (rows[y] & (0x80 >> x)) ? 0xFFFFFFFF : BLACK_COLOUR;
      drawPixel(nullptr, column * 8 + x, row * 8 + y, colour);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- images

Image& windowImage() {
  static Image window = createImage(WINDOW_WIDTH, WINDOW_HEIGHT, BLACK_COLOUR);
  return window;
}

void clearWindow() {
  Image& window = windowImage();
  std::fill(window.pixels.begin(), window.pixels.end(), BLACK_COLOUR);
  textColumn = 0;
  textRow = 0;
  pendingLine.clear();
}

void drawPixel(Image* image, int x, int y, Colour colour) {
  setImagePixel(target(image), x, y, colour);
}

void drawLine(Image* image, int x1, int y1, int x2, int y2, Colour colour) {
  // Bresenham, both end points included.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // dy is negative, so the sum balances both axes. From (0,0) to (3,1), dx = 3, dy = -1 and error
  // starts at 2; the pixels are (0,0), (1,0), (2,1), (3,1).
  int error = dx + dy;
  while (true) {
    drawPixel(image, x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Taken once before both tests, so a diagonal step judges x and y by the same error.
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void drawBox(Image* image, int x1, int y1, int x2, int y2, Colour colour) {
  drawLine(image, x1, y1, x2, y1, colour);
  drawLine(image, x1, y2, x2, y2, colour);
  drawLine(image, x1, y1, x1, y2, colour);
  drawLine(image, x2, y1, x2, y2, colour);
}

void fillBox(Image* image, int x1, int y1, int x2, int y2, Colour colour) {
  Image& t = target(image);
  // Corners may come in either order and both edges are inclusive. On a 640 wide target, x1 = 700
  // and x2 = 600 give columns 600 to 639.
  int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), t.width - 1);
  int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), t.height - 1);
  // A box wholly beside the target leaves left above right, which would give std::fill a reversed
  // range. The vertical case needs no test, as the loop then runs zero times.
  if (left > right) return;
  for (int y = top; y <= bottom; ++y) {
    Colour* row = t.pixels.data() + static_cast<size_t>(y) * t.width;
    std::fill(row + left, row + right + 1, colour);
  }
}

void drawArc(Image* image, double cx, double cy, double radius, double aspect, double start,
             double end, Colour colour) {
  if (aspect == 0 || !std::isfinite(radius) || !std::isfinite(aspect) || !std::isfinite(start) ||
      !std::isfinite(end))
    return;
  double rx = radius / aspect;
  double ry = radius;
  // The arc runs counter-clockwise from start to end; an end below the start
  // is reached by passing through the angle 0.
  double span = end - start;
  // fmod keeps the negative sign, so adding one turn gives a positive span: start 6 and end 0.5
  // give -5.5, then about 0.78.
  if (span < 0) span = std::fmod(span, 2 * M_PI) + 2 * M_PI;
  span = std::min(span, 2 * M_PI);
  // Small angle steps so that neighbouring points never leave a gap.
  // An arc far larger than any target is drawn with fewer points, so that
  // the count stays bounded.
  constexpr double MAX_ARC_STEPS = 1 << 22;
  // Each step moves at most about an eighth of a pixel. Radius 100 with aspect 1 gives 1/800
  // radian, so a full circle takes 5027 steps. The 1.0 keeps the divisor above zero for a zero
  // radius.
  double step = 1.0 / (8.0 * std::max({std::fabs(rx), std::fabs(ry), 1.0}));
  step = std::max(step, span / MAX_ARC_STEPS);
  int steps = static_cast<int>(std::ceil(span / step));
  for (int i = 0; i <= steps; ++i) {
    // The last step is cut to the span, so the arc ends exactly at its end angle.
    double angle = start + std::min(i * step, span);
    double x = std::round(cx + rx * std::cos(angle));
    double y = std::round(cy - ry * std::sin(angle));
    // Points far off any target are left out before they become integers.
    if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6)) continue;
    // The negated test above also skips NaN coordinates, since every comparison with NaN is false.
    drawPixel(image, static_cast<int>(x), static_cast<int>(y), colour);
  }
}

void putImage(Image* image, int x, int y, const Image& source, PutMode mode) {
  // target returns a reference, which selects the overload taking Image& instead of calling this
  // function again.
  putImage(target(image), x, y, source, mode);
}

void putImagePart(Image* image, int x, int y, const Image& source, int width, int height,
                  PutMode mode) {
  putImagePart(target(image), x, y, source, width, height, mode);
}

Image getWindowImage(int x, int y, int width, int height) {
  Image image = createImage(width, height, BLACK_COLOUR);
  for (int iy = 0; iy < image.height; ++iy) {
    for (int ix = 0; ix < image.width; ++ix) {
      int wx = x + ix, wy = y + iy;
      if (wx >= 0 && wy >= 0 && wx < WINDOW_WIDTH && wy < WINDOW_HEIGHT) {
        image.pixels[static_cast<size_t>(iy) * image.width + ix] =
            windowImage().pixels[static_cast<size_t>(wy) * WINDOW_WIDTH + wx];
      }
    }
  }
  return image;
}

// ---------------------------------------------------------- text lines

void printText(const std::string& text) {
  for (unsigned char character : text) {
    // Wrapping waits until another character needs room. A line of exactly 80 characters therefore
    // leaves the column at 80, and printLine's own line end adds no blank row.
    if (textColumn >= TEXT_COLUMNS) newTextLine();
    drawAsciiCharacter(textColumn, textRow, character);
    ++textColumn;
  }
  pendingLine += text;
}

void printLine(const std::string& text) {
  printText(text);
  // The backend must get the line before it is cleared, because the buffer itself is passed by
  // reference.
  currentBackend().textLinePrinted(pendingLine);
  pendingLine.clear();
  newTextLine();
}

const std::string& unfinishedTextLine() {
  return pendingLine;
}

// -------------------------------------------------------------- keyboard

KeyCode readKey() {
  KeyEvent event = currentBackend().readKey();
  lastKeyShift = event.shift;
  return event.code;
}

std::optional<KeyCode> pollKey(double maxWaitSeconds) {
  std::optional<KeyEvent> event = currentBackend().pollKey(maxWaitSeconds);
  // With no key, the Shift state of the last key read stays in force.
  if (!event) return std::nullopt;
  lastKeyShift = event->shift;
  return event->code;
}

bool isKeyDown(int scanCode) {
  if (scanCode == SCAN_LEFT_SHIFT || scanCode == SCAN_RIGHT_SHIFT) return lastKeyShift;
  return false;
}

double timerSeconds() {
  return currentBackend().seconds();
}

// --------------------------------------------------------------- console

void consoleClear() {
  currentBackend().consoleClear();
}
void consoleLocate(int row, int column) {
  currentBackend().consoleLocate(row, column);
}
void consoleColours(int foreground, int background) {
  currentBackend().consoleColours(foreground, background);
}
void consolePrint(const std::string& text, bool endLine) {
  currentBackend().consolePrint(endLine ? text + "\n" : text);
}
KeyCode consoleReadKey() {
  KeyEvent event = currentBackend().consoleReadKey();
  lastKeyShift = event.shift;
  return event.code;
}

// ---------------------------------------------------------- the program

void openWindow() {
  // Clearing first means the backend opens on a black framebuffer with the text position at the
  // top left.
  clearWindow();
  currentBackend().openWindow();
}

void endProgram(int exitCode) {
  currentBackend().endProgram(exitCode);
  std::exit(exitCode);  // a backend always ends the program itself
}

void installBackend(std::unique_ptr<PlatformBackend> backend) {
  // The previous backend is destroyed here, so references obtained earlier from currentBackend
  // become invalid. Installing null makes the next currentBackend call create a headless one.
  backendSlot() = std::move(backend);
}

PlatformBackend& currentBackend() {
  auto& slot = backendSlot();
  if (!slot) slot = std::make_unique<HeadlessBackend>(std::vector<ScriptToken>{});
  return *slot;
}
