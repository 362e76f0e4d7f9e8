// Helpers for the widget tests: a game font whose every glyph can be told
// apart in every colour kind, a character map, scripted keys with a copy of
// the window at each key wait, and reading text cells back from the window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "ui/platform/headless.h"

// Fills the glyphs and the character map: glyph g shows the bits of g in its
// fourth pixel row (grey for 1, dark blue for 0) and ink everywhere else; ASCII
// characters 32 to 126 map to their code + 100.
void setUpWidgetGameData(GameData& gd);

// The headless backend that also keeps a copy of the window each time a key
// is read, that is the screen as the user sees it when pressing that key.
class RecordingBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  KeyEvent readKey() override;
  std::vector<Image> screens;
};

// Installs a backend of the given headless kind with the key script; the
// script must be spent exactly, since a read after its end ends the test
// process.
template <typename Backend>
Backend& useScriptedBackend(const std::string& script) {
  std::vector<ScriptToken> tokens;
  std::string error;
  EXPECT_TRUE(parseKeyScript(script, tokens, error)) << error;
  auto backend = std::make_unique<Backend>(tokens);
  Backend& installed = *backend;
  installBackend(std::move(backend));
  return installed;
}

// Installs a recording backend with the key script.
RecordingBackend& useKeys(const std::string& script);

// A case of keys on a menu: its shape and selection before, the keys, and the
// selection and window's top after.
struct MenuKeyCase {
  const char* name;
  uint32_t count;
  uint8_t columns;
  uint32_t visibleItems;
  uint32_t selected;
  uint32_t top;
  const char* keys;
  uint32_t wantSelected;
  uint32_t wantTop;
};

struct Cell {
  int code = -1;  // -1: not a glyph of the font
  int kind = -1;  // 0, 10, 12, 14 or 15
};

// The glyph and colour kind of a cell of the window, or of a saved screen.
Cell readCell(const GameData& gd, int column, int row, const Image* screen = nullptr);

// Whether the cells from (column, row) rightward show the game text in the
// colour kind.
::testing::AssertionResult showsText(const GameData& gd, int column, int row,
                                     const std::string& gameText, int kind,
                                     const Image* screen = nullptr);
::testing::AssertionResult showsGlyph(const GameData& gd, int column, int row, int code, int kind,
                                      const Image* screen = nullptr);
// Whether a window frame with an inner area of width x height cells stands
// with its top-left corner at (column, row): every corner and edge piece is
// there (the right and bottom ones under the fill's last pixel column and
// row); a pointer may stand on the left edge. The inside is not looked at.
::testing::AssertionResult showsFrame(const GameData& gd, int column, int row, int width,
                                      int height, const Image* screen = nullptr);

// Fills the window with a pattern that differs from cell to cell.
void paintWindowPattern();

// A fixture with the test font and character map and a cleared window.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string text(const std::string& ascii) const;
  GameData gd;
};
