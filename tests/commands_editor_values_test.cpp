// The commands editor over values that its pickers and fields do not offer,
// run in-process on the loaded sample with one value changed: the value
// shows as its list has it (or empty), its picker opens on an entry it
// offers, Esc keeps the byte and only Enter changes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/items/commands_editor.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"

namespace {

// The byte is planted before the editor starts, so each case begins from a value the editor itself
// would not have stored. The run goes through keys, has its screen read there, then goes on with
// value and leave.
struct OutsideCase {
  const char* name;
  // Returns a reference into the GameData, so the same accessor plants the value before the run
  // and reads it back afterwards.
  uint8_t& (*byte)(GameData&);
  uint8_t set;
  std::string keys;                // from the command list, into the value's picker or field
  std::string value;               // the key that ends the picker or field
  std::string leave;               // back out of the editor
  // Left empty in most Enter cases, where the Esc case beside it has already checked the same
  // screen.
  std::vector<ScreenText> screen;  // while the picker or field runs
  // When this equals set, the test also requires that the ROM has not changed at all.
  uint8_t after;
};

uint8_t& firstRangeCommand(GameData& gd) {
  return gd.weaponCommandRanges.firstRangeCommand;
}
uint8_t& firstRangeEnd(GameData& gd) {
  return gd.weaponCommandRanges.firstRangeEnd;
}
uint8_t& secondRangeStart(GameData& gd) {
  return gd.weaponCommandRanges.secondRangeStart;
}
uint8_t& waitStanceOf4(GameData& gd) {
  return gd.commandTable[4].waitStance;
}
uint8_t& delayOf4(GameData& gd) {
  return gd.commandTable[4].delay;
}
// The table is indexed by command number counted from 1, so entry 24 is the one the keys reach
// with 23 Downs from the first command.
uint8_t& rarityOf24(GameData& gd) {
  return gd.commandTable[24].parameters[36];
}
uint8_t& spellOf16(GameData& gd) {
  return gd.commandTable[16].parameters[1];
}
uint8_t& alertOf14(GameData& gd) {
  return gd.commandTable[14].parameters[19];
}
uint8_t& actorOf17(GameData& gd) {
  return gd.commandTable[17].parameters[33];
}
uint8_t& coverOf20(GameData& gd) {
  return gd.commandTable[20].parameters[30];
}

const char* const OPEN_RANGES = "Enter Enter ";
// Three Downs go from command 1 to command 4. Enter opens its menu, Down passes "Ranges" and Enter
// opens "Information", leaving the cursor on the name.
const char* const OPEN_INFO_OF_4 = "Down*3 Enter Down Enter ";

// Most values come as a pair with the same start: Esc must leave the odd byte alone, Enter must
// store the entry the picker opened on. That entry is the nearest one offered: a range start of
// 150 opens on "Arrow 95" and Enter stores 95, while a first range end of 0 opens on "No weapon",
// which is stored as 2. Range commands are stored from 0, so "Show", command 26, becomes 25.
std::vector<OutsideCase> outsideCases() {
  const std::string ranges = OPEN_RANGES;
  const std::string info = OPEN_INFO_OF_4;
  return {
      {"a range command past the commands",
       firstRangeCommand,
       200,
       ranges + "Enter",
       "Esc",
       "Esc Esc",
       {{1, 8, "Show "}},
       200},
      {"a range command past the commands, Enter",
       firstRangeCommand,
       200,
       ranges + "Enter",
       "Enter",
       "Esc Esc",
       {},
       25},
      {"a range end before No weapon",
       firstRangeEnd,
       0,
       ranges + "Right*2 Enter",
       "Esc",
       "Esc Esc",
       {{1, 36, "No weapon"}},
       0},
      {"a range end before No weapon, Enter",
       firstRangeEnd,
       0,
       ranges + "Right*2 Enter",
       "Enter",
       "Esc Esc",
       {},
       2},
      {"a range start among the armors",
       secondRangeStart,
       150,
       ranges + "Down Right Enter",
       "Esc",
       "Esc Esc",
       {{2, 22, "Arrow 95 "}},
       150},
      {"a range start among the armors, Enter",
       secondRangeStart,
       150,
       ranges + "Down Right Enter",
       "Enter",
       "Esc Esc",
       {},
       95},
      {"a stance past the sixteen",
       waitStanceOf4,
       20,
       info + "Down*5 Enter",
       "Esc",
       "Esc Esc",
       {{11, 21, "Stance 16"}},
       20},
      {"a stance past the sixteen, Enter",
       waitStanceOf4,
       20,
       info + "Down*5 Enter",
       "Enter",
       "Esc Esc",
       {},
       16},
      {"a delay of 255",
       delayOf4,
       255,
       info + "Down*2 Enter",
       "Esc",
       "Esc Esc",
       {{8, 21, "254"}},
       255},
      {"a delay of 255, Enter", delayOf4, 255, info + "Down*2 Enter", "Enter", "Esc Esc", {}, 254},
      {"a rarity past Mythic",
       rarityOf24,
       255,
       "Down*23 Enter Down*2 Enter Down*3 Enter",
       "Esc",
       "Esc Esc",
       {{18, 23, "Mythic"}},
       255},
      {"a rarity past Mythic, Enter",
       rarityOf24,
       255,
       "Down*23 Enter Down*2 Enter Down*3 Enter",
       "Enter",
       "Esc Esc",
       {},
       3},
      {"spell 191 is named",
       spellOf16,
       191,
       "Down*15 Enter Down*2 Enter",
       "Esc",
       "Esc",
       {{15, 8, "Spell:   Spell191"}},
       191},
      {"spell 191 starts the picker on 190",
       spellOf16,
       191,
       "Down*15 Enter Down*2 Enter Enter",
       "Enter",
       "Esc Esc",
       {{15, 17, "Spell190"}},
       190},
      {"a spell past the spells",
       spellOf16,
       200,
       "Down*15 Enter Down*2 Enter Enter",
       "Esc",
       "Esc Esc",
       {{15, 17, "Spell190"}},
       200},
      {"an alert past the alerts",
       alertOf14,
       100,
       "Down*13 Enter Down*2 Enter",
       "Enter",
       "Esc Esc Esc",
       {{15, 8, "Message: |"}},
       100},
      {"an alert past the alerts, Enter",
       alertOf14,
       100,
       "Down*13 Enter Down*2 Enter Enter",
       "Enter",
       "Esc Esc",
       {},
       58},
      {"actor 0 shows none",
       actorOf17,
       0,
       "Down*16 Enter Down*2 Enter Down*4 Enter",
       "Esc",
       "Esc Esc",
       {{19, 27, "Actor 01"}},
       0},
      {"actor 0, Enter",
       actorOf17,
       0,
       "Down*16 Enter Down*2 Enter Down*4 Enter",
       "Enter",
       "Esc Esc",
       {},
       1},
      {"cover 0 by job",
       coverOf20,
       0,
       "Down*19 Enter Down*2 Enter Down Enter",
       "Esc",
       "Esc Esc",
       {{16, 28, "Knight"}},
       0},
      {"cover 0 by job, Enter",
       coverOf20,
       0,
       "Down*19 Enter Down*2 Enter Down Enter",
       "Enter",
       "Esc Esc",
       {},
       1},
  };
}

// Escaping must not quietly correct a value that the lists lack, and Enter must replace it even
// when no other key was pressed in the picker.
TEST(CommandsEditorValues, ValuesOutsideTheListsChangeOnlyOnEnter) {
  for (const OutsideCase& c : outsideCases()) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    c.byte(gd) = c.set;
    // Brings the encoded tables in line with the planted byte before the run. Otherwise that byte
    // could itself count as a change in the Esc cases, which expect none.
    encodeTables(gd);
    const std::string before = gd.romImage;
    EditorRun run = runEditor(gd, editCommands, c.keys, c.value + " " + c.leave);
    expectCells(run.screen, run.colours, c.screen);
    EXPECT_EQ(c.byte(gd), c.after);
    // An untouched field is not enough for the Esc cases: the empty change list also shows that no
    // other ROM byte moved. Enter cases are judged by the field alone.
    if (c.after == c.set) {
      EXPECT_TRUE(run.changes.empty());
    }
  }
}

// The target is three bits of the kind byte: a label file with more than
// eight targets still offers eight.
TEST(CommandsEditorValues, TargetOffersEightLabels) {
  // End would land on the twelfth label if the picker took the whole list. It has to stop at
  // target 7, the largest number three bits can hold.
  GameData gd;
  loadSample(gd);
  for (int k = 0; k < 4; ++k) listAppend(gd.targetLabels, toGameText(gd, "More"));
  const std::string before = gd.romImage;
  EditorRun run =
      runEditor(gd, editCommands, std::string(OPEN_INFO_OF_4) + "Down Enter End", "Enter Esc Esc");
  // "Target:" and its padding fill 13 cells from column 8, so the label itself starts at column
  // 21.
  EXPECT_EQ(cellsAt(run.screen, 7, 21, 13), "Target type 7");
  EXPECT_EQ(gd.commandTable[4].target, 7);
  // Target 7 sits in bits 4 to 6, giving 0x70, and the low four bits keep their 4, hence 0x74.
  EXPECT_EQ(run.changes, expectedChanges(before, {{0x9FFC2 + 4, 0x74}}));
}

}  // namespace
