// Seeing what the save's error box showed: a headless backend that keeps
// the window at every key wait, and a font whose glyphs all differ.
#pragma once

#include <string>
#include <vector>

#include "ui/platform/headless.h"

struct GameData;

// Answers every key wait with Enter and keeps the window as it was at each
// wait, so that a test can read what a message box showed.
class SaveErrorRecorder : public HeadlessBackend {
 public:
  SaveErrorRecorder() : HeadlessBackend({}) { keyWhenSpent = KeyEvent{KEY_ENTER, false}; }
  KeyEvent readKey() override {
    screens.push_back(windowImage());
    return HeadlessBackend::readKey();
  }
  std::vector<Image> screens;
};

SaveErrorRecorder& installSaveErrorRecorder();

// Glyphs that differ from each other, and a character map that maps ASCII to
// itself, so that a drawn text can be compared with what was expected.
void useDistinctFont(GameData& gd);

// Whether the screen shows the game text at the cell in white.
bool showsText(const GameData& gd, const Image& screen, const std::string& text, int column,
               int row);
