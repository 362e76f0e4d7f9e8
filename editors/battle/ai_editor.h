// The monster AI editor: a screen block (AiView) that shows one monster AI
// as its ordered lines (a condition set and a script each), the conditions
// of the selected line's set and the actions of its script, and the modal
// edit loop over it (editAi) with the pickers that ask for a condition's
// parameters and an action's argument.
//
// The monsters editor keeps two views, one for a monster's AI and one for
// its reaction AI: it points a view at an AI with setAiViewTarget, draws it
// as a preview, runs editAi on it and then stores the view's aiNumber - 1 in
// the monster. Every edit goes straight into the shared AI tables of
// GameData (lines, condition sets, conditions, scripts, low-HP thresholds),
// so it shows in every AI and monster that names what was changed.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/list_menu.h"

struct GameData;
struct AiAction;
struct AiCondition;

struct AiView {
  uint8_t x = 0;  // text cell of the view's top-left corner
  uint8_t y = 0;
  // The AI shown, 1 to 254; any other number (0, 255) names no AI, and the
  // view then shows no lines.
  uint32_t aiNumber = 0;
  // 255: the lines' script bytes name scripts 257 to 346 (the shown
  // monster's scriptBank2).
  uint8_t scriptBank2 = 0;
  ListMenu aiList;             // the AI spinner at (x, y): "Index: 1" to "Index: 254"
  ListMenu conditionView;      // the selected line's conditions at (x + 4, y + 3)
  ListMenu lineList;           // the lines' condition-set numbers at (x, y + 3)
  ListMenu scriptList;         // the script spinner at (x, y + 10): "Script: 1" to "Script: 256"
  ListMenu actionList;         // the script's actions at (x, y + 13)
  ListMenu conditionKindList;  // the 13 condition kinds; item k + 1 is kind k
  ListMenu actionKindList;     // the 28 action kinds; item k is kind k
};

// Builds the view's lists at a text cell; aiNumber 0, bank 2 off.
void initAiView(const GameData& gd, AiView& view, uint8_t x, uint8_t y);
// Points the view at an AI (1-based, taken as a byte: the monsters editor
// passes ai + 1) and the monster's scriptBank2 flag.
void setAiViewTarget(const GameData& gd, AiView& view, uint32_t aiNumber, uint8_t scriptBank2);
// Draws the AI spinner, the lines with the condition view, and the script.
void drawAiView(const GameData& gd, AiView& view);
// Takes the view's five lists off the screen.
void eraseAiView(const GameData& gd, AiView& view);
// Refills and draws the lines, the selected line's conditions and the
// script spinner.
void drawAiLines(const GameData& gd, AiView& view);
// Refills and draws the selected line's script and the script spinner.
void drawAiScript(const GameData& gd, AiView& view);
// The item of the condition kind list to preselect for the condition under
// the condition view's pointer: its kind + 1 (at most 13), or 0 when the
// selected line's set shows no condition there.
uint32_t currentConditionType(const GameData& gd, const AiView& view);

// The modal edit loop over the view, until Esc in any of its lists. On
// return the caller reads aiNumber, which changes only when the AI spinner
// was moved.
void editAi(GameData& gd, AiView& view);

// The pickers of a condition's parameters: the chain of the condition's kind
// (already set), its first picker at (x, y) and each next one 2 columns
// right and 2 rows below. Writes unit, param and value when the chain is
// completed and leaves them after Esc in one of its lists. The low-HP kind
// also rewrites the chosen shared entry of lowHpThresholds.
void editAiConditionParameters(GameData& gd, AiCondition& condition, int32_t x, int32_t y);
// The picker of an action's argument for a kind 1 to 28, at (x, y): the
// 0-based value with which encodeAiAction rewrites the action, or none after
// Esc in its list.
std::optional<uint8_t> editAiActionArgument(const GameData& gd, const AiAction& action,
                                            uint8_t kind, int32_t x, int32_t y);
