// The monster AI editor, driven by key scripts over the loaded sample ROM:
// a view at (46, 0) pointed at a monster's AI, as the monsters editor holds
// it, edited with editAi; the test reads the screen the user sees when
// leaving and compares the saved image with the loaded one byte for byte.
#include "editors/battle/ai_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rom/ai_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/monsters.h"
#include "tests/editor_test_support.h"
#include "ui/platform/headless.h"

namespace {

// Columns in the expected cells follow from this: the frame stands at 46, the contents start at 47
// and the condition text at 51. Moving the view means moving every column the cases name.
constexpr uint8_t VIEW_X = 46;

// What the in-process runs edit: the AI and bank a view is pointed at, and
// the number it ended on.
struct Target {
  // Counts from 1, while a monster's ai byte counts from 0. 255 and 256 are valid inputs here
  // although they name no AI.
  uint32_t aiNumber = 0;
  // Any nonzero value selects the second script bank; the cases use 0 and 255.
  uint8_t scriptBank2 = 0;
  uint32_t endedOn = 0;
  uint8_t viewY = 0;  // the monsters editor's views stand at rows 0 and 30
};
// runEditor calls its editor with the GameData alone, so the remaining arguments and the result
// travel through this variable. Set it before each runAi: nothing resets it, and a run would
// otherwise reuse the last target.
Target target;

// Follows the order a view needs: initialise, point at an AI, draw, then edit. The number is read
// back after editAi returns because a move in the index focus changes view.aiNumber, for example
// 10 to 11 after one Down.
void editTargetAi(GameData& gd) {
  AiView view;
  initAiView(gd, view, VIEW_X, target.viewY);
  setAiViewTarget(gd, view, target.aiNumber, target.scriptBank2);
  drawAiView(gd, view);
  editAi(gd, view);
  target.endedOn = view.aiNumber;
}

// Monster m's AI, as the monsters editor points its view at it.
void aimAtMonster(const GameData& gd, int m) {
  // The addition is done in unsigned int, so a byte of 255 becomes 256 and does not wrap to 0.
  // Monster 1 holds 9 and gives AI 10.
  target.aiNumber = gd.monsterTable[m].ai + 1u;
  target.scriptBank2 = gd.monsterTable[m].scriptBank2;
}

// The leave keys are kept apart from the edit keys because run.screen is the screen before them.
// Pass "Esc Esc" when a field, list or message is still open at that point: the first Esc closes
// it, the second leaves editAi.
EditorRun runAi(GameData& gd, const std::string& keys, const std::string& leave = "Esc") {
  return runEditor(gd, editTargetAi, keys, leave);
}

// Numbers on the screen count from 1 and records from 0, so condition 28 lies 27 records of four
// bytes into its table: 0x76900 + 108 = 0x7696C. The four bytes are kind, unit, param and value.
constexpr size_t CONDITION_28 = 0x76900 + 4 * 27;
constexpr size_t SCRIPT_51 = 0x76BA0;
constexpr size_t AI_10_LINE = 0x76261;  // set byte, then script byte
// Thresholds take two bytes each, so number 22 is 42 bytes in, at 0x7622A. This is the low byte of
// the pair.
constexpr size_t THRESHOLD_22 = 0x76200 + 2 * 21;

// Key runs from the start of editAi on AI 10 (one line: condition set 31,
// which holds condition 28 alone; script 51, which holds "Use" spell 153).
std::string times(const std::string& key, int n) {
  // The leading space lets the result be appended straight to other keys: times("Down", 3) is "
  // Down*3". A count of 0 adds no key at all, which the first row of a list needs.
  return n == 0 ? "" : " " + key + "*" + std::to_string(n);
}
// The condition kind list over condition 28, at kind k.
std::string conditionKind(int k) {
  // Two Tabs reach the conditions, one Enter opens the picker and the next the kind list. Home
  // makes the result independent of the kind the condition has now. Kinds count from 0, so kind 2
  // is Home, Down*2, Enter.
  return "Tab Tab Enter Enter Home" + times("Down", k) + " Enter";
}
// The action kind list over the first action of script 51, at kind k.
std::string actionKind(int k) {
  // Action kinds count from 1 here, unlike condition kinds, hence k - 1 moves after Home: kind 5
  // is Down*4. Four Tabs go from the index through set, condition and script index to the script.
  return "Tab*4 Enter Home" + times("Down", k - 1) + " Enter";
}

// The tables as a fresh load reads them from the image.
void reload(const GameData& saved, GameData& gd) {
  gd.romImage = saved.romImage;
  gd.startDirectory = saved.startDirectory;
  decodeTables(gd);
}

// Builds strings that may hold zero bytes, which a plain string literal would end at. Values are
// the stored bytes, one below the numbers on screen: bytesOf({0, 30}) is sets 1 and 31.
std::string bytesOf(std::initializer_list<unsigned> bytes) {
  std::string s;
  for (unsigned b : bytes) s += static_cast<char>(b);
  return s;
}

// A case: an optional patch of the sample (saved into the image before the
// run), the AI the view shows, the keys, the screen when leaving, the exact
// bytes the save changes (when given), and a check of the tables read back
// from the saved image.
struct AiCase {
  const char* name;
  // Null runs the sample as it is.
  void (*patch)(GameData&);
  uint32_t aiNumber;
  uint8_t scriptBank2;
  // Keys start in the index focus, where editAi begins.
  std::string keys;
  std::string leave;
  std::vector<ScreenText> screen;
  // An absent list skips the byte comparison, while an empty list demands that the save changes
  // nothing. Cases that insert or delete leave it out, since the data behind the edit moves, and
  // use check.
  std::optional<std::vector<ByteChange>> bytes;
  std::function<void(const GameData&)> check;
  // Signed and wider than the view's number so that -1 can mean "not checked" while 0 remains a
  // value a case can expect.
  int64_t endedOn = -1;  // the view's aiNumber on return, when checked
  uint8_t viewY = 0;
};

// Applies the patch, runs the keys, then compares in turn the screen, the changed bytes, the final
// AI number and the tables decoded from the saved image. Each case loads its own sample, so cases
// cannot affect one another.
void runCase(const AiCase& c) {
  SCOPED_TRACE(c.name);
  GameData gd;
  loadSample(gd);
  // The patch edits the tables only. Encoding puts it into the image and decoding reads it back,
  // so the run starts from what a load of the patched image would give. A patch that does not fit
  // stops the case here.
  if (c.patch) {
    c.patch(gd);
    encodeTables(gd);
    ASSERT_EQ(gd.saveFailed, 0);
    decodeTables(gd);
  }
  target = {c.aiNumber, c.scriptBank2, 0, c.viewY};
  // Copied after the patch and before the run, because the save rewrites gd.romImage. Taken
  // earlier, the patch's own bytes would count as changes.
  const std::string before = gd.romImage;
  EditorRun run = runAi(gd, c.keys, c.leave);
  expectCells(run.screen, run.colours, c.screen);
  if (c.bytes) {
    // The old image is passed along so that a case can list a whole record, such as all four bytes
    // of a condition, even where some of them keep their value.
    EXPECT_EQ(run.changes, expectedChanges(before, *c.bytes));
  }
  if (c.endedOn >= 0) {
    EXPECT_EQ(target.endedOn, c.endedOn);
  }
  if (c.check) {
    GameData back;
    reload(gd, back);
    c.check(back);
  }
}

// Pins the sample data the key scripts rely on. If the sample differs, this fails with a plain
// cause while the other cases fail in less obvious ways. The bytes are one below the numbers
// shown: 0x1E is set 31 and 0x32 is script 51.
TEST(AiEditor, SampleMonsterOneIsWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  EXPECT_EQ(gd.monsterTable[1].ai, 9);
  EXPECT_EQ(gd.monsterTable[1].scriptBank2, 0);
  EXPECT_EQ(gd.aiLineSets[10], std::string("\x1E", 1));
  EXPECT_EQ(gd.aiLineScripts[10], std::string("\x32", 1));
}

// Fixes the layout the other cases count on: the index on row 1, the first line and its conditions
// on row 4, the script number on row 11 and the first action on row 14. Looking without editing
// must also save the image unchanged.
TEST(AiEditor, ViewShowsTheLinesConditionsAndScript) {
  GameData gd;
  loadSample(gd);
  aimAtMonster(gd, 1);
  EditorRun run = runAi(gd, "");
  expectCells(run.screen, run.colours,
              {{1, 47, "Index: 10"},
               {4, 47, "31"},
               {4, 51, "IF condition flag is  20"},
               {11, 47, "Script: 51"},
               {14, 47, "Use Spell153"},
               {15, 47, "-- END SCRIPT --"}});
  EXPECT_TRUE(run.changes.empty());
  EXPECT_EQ(target.endedOn, 10u);
}

// The two edits of the acceptance list, from "Edit AI" on.
TEST(AiEditor, FormationConditionChain) {
  // Down*3 goes from kind 2 to kind 5. Down in the range list sets param to 1, and Up raises the
  // old value 20 to 21. The stored index is 1 * 256 + 21 = 277, shown as 278.
  runCase({"formation index 278",
           nullptr,
           10,
           0,
           "Tab Tab Enter Enter Down*3 Enter Down Enter Up Enter",
           "Esc",
           {{4, 51, "IF formation index is 278"}},
           std::vector<ByteChange>{{CONDITION_28, 0x05},
                                   {CONDITION_28 + 1, 0x00},
                                   {CONDITION_28 + 2, 0x01},
                                   {CONDITION_28 + 3, 0x15}},
           nullptr,
           10});
}

// Replaces a one-byte action by one with an operand. Script 51 grows from 99 FF to E9 01 FF, so
// everything stored after it in the bank has to move up by one byte.
TEST(AiEditor, ChangeAttackActionShiftsTheBank) {
  GameData gd;
  loadSample(gd);
  aimAtMonster(gd, 1);
  const std::string before = gd.romImage;
  // The kind list opens on kind 3, the kind of the present action, so Down*4 lands on kind 7,
  // whose byte is 0xE9. The next Down chooses operand 1, shown as 2.
  EditorRun run = runAi(gd, "Tab*4 Enter Down*4 Enter Down Enter");
  expectCells(run.screen, run.colours, {{14, 47, "Change attack to 2: 14% 26 x2"}});
  std::map<size_t, uint8_t> expected =
      expectedChanges(before, {{SCRIPT_51, 0xE9}, {SCRIPT_51 + 1, 0x01}, {SCRIPT_51 + 2, 0xFF}});
  // Each byte behind the script is expected one place higher. Where two neighbours are equal the
  // address keeps its value, so it is no change and must stay out of the map, or the comparison
  // with run.changes would fail.
  for (size_t i = 0x76BA2; i <= 0x76E46; ++i) {
    if (before[i + 1] != before[i]) expected[i + 1] = static_cast<uint8_t>(before[i]);
  }
  EXPECT_EQ(run.changes, expected);

  GameData back;
  reload(gd, back);
  // Monster 3's AI 28 uses script 51 as well. Scripts are shared by number, so the edit made
  // through AI 10 must show up there too.
  ASSERT_EQ(back.monsterTable[3].ai, 27);
  EXPECT_EQ(back.aiLineScripts[28], std::string("\x32", 1));  // script 51 too
  aimAtMonster(back, 3);
  EditorRun shown = runAi(back, "");
  expectCells(shown.screen, shown.colours, {{14, 47, "Change attack to 2: 14% 26 x2"}});
}

// Line j (0-based) of AI a as (set byte, script byte).
std::string lineOf(const GameData& gd, int a, size_t j) {
  return std::string{gd.aiLineSets[a][j], gd.aiLineScripts[a][j]};
}

// Walks the ring that Tab goes round: index, set, condition, script index, script, and back to the
// index. For each focus the cases cover the keys that edit and those that must leave the image
// untouched, such as Delete on an only line and Esc in a list.
TEST(AiEditor, KeysOfEachFocus) {
  const std::vector<AiCase> cases = {
      {"index: a move changes the AI",
       nullptr,
       10,
       0,
       "Down",
       "Esc",
       {{1, 47, "Index: 11"}, {4, 47, "34"}},
       std::vector<ByteChange>{},
       nullptr,
       11},
      {"index: Enter goes to the lines",
       nullptr,
       10,
       0,
       "Enter Down",
       "Esc",
       {{1, 47, "Index: 10"}},
       std::vector<ByteChange>{},
       nullptr,
       10},
      {"set: Insert puts set 1, script 1 before the line",
       nullptr,
       10,
       0,
       "Tab Insert",
       "Esc",
       {{4, 47, " 1"}, {5, 47, "31"}, {11, 47, "Script: 1"}},
       std::nullopt,
       [](const GameData& gd) {
         // The new line is set byte 0 and script byte 0, shown as set 1 and script 1, and pushes
         // the old line back.
         EXPECT_EQ(gd.aiLineSets[10], bytesOf({0, 30}));
         EXPECT_EQ(gd.aiLineScripts[10], bytesOf({0, 50}));
         // AI 11 is stored right behind AI 10, so it shows whether the two added bytes moved the
         // rest correctly.
         EXPECT_EQ(gd.aiLineSets[11], bytesOf({33, 40}));
       }},
      {"set: Delete keeps the only line",
       nullptr,
       10,
       0,
       "Tab Delete",
       "Esc",
       {{4, 47, "31"}},
       std::vector<ByteChange>{},
       nullptr},
      {"set: Delete removes the second of two lines",
       nullptr,
       2,
       0,
       "Tab Down Delete",
       "Esc",
       {{4, 47, " 7"}, {5, 47, "  "}},
       std::nullopt,
       [](const GameData& gd) {
         // Both strings must lose the same position, or the remaining sets would pair with the
         // wrong scripts.
         EXPECT_EQ(gd.aiLineSets[2], bytesOf({6}));
         EXPECT_EQ(gd.aiLineScripts[2], bytesOf({10}));
         // AI 3 has no lines, so AI 4 is the next one whose content can prove the shift.
         EXPECT_EQ(lineOf(gd, 4, 0), bytesOf({12, 20}));
       }},
      {"set: the field shows the typed set's conditions",
       nullptr,
       10,
       0,
       "Tab Enter Up",
       "Esc Esc",
       {{4, 47, "32"}, {4, 51, "IF unit 231 uses "}},
       std::vector<ByteChange>{},
       nullptr},
      {"set: Enter keeps the typed number",
       nullptr,
       10,
       0,
       "Tab Enter Up Enter",
       "Esc",
       {{4, 47, "32"}, {4, 51, "IF unit 231 uses "}},
       std::vector<ByteChange>{{AI_10_LINE, 31}},
       nullptr},
      {"condition: Insert appends condition 1",
       nullptr,
       10,
       0,
       "Tab Tab Insert",
       "Esc",
       {{4, 51, "IF condition flag is  20"}, {5, 51, " AND "}},
       std::nullopt,
       [](const GameData& gd) {
         // Insert changes the condition set itself, not the AI's line, so each line using set 31
         // gets the added condition.
         EXPECT_EQ(gd.aiConditionSets[31], bytesOf({27, 0}));
       }},
      {"condition: Delete keeps the only condition",
       nullptr,
       10,
       0,
       "Tab Tab Delete",
       "Esc",
       {{4, 51, "IF condition flag is  20"}},
       std::vector<ByteChange>{},
       nullptr},
      {"condition: Delete removes the selected one",
       nullptr,
       2,
       0,
       "Tab Tab Insert Down Delete",
       "Esc",
       {{5, 51, "     "}},
       std::vector<ByteChange>{},
       nullptr},
      {"condition: another condition for the slot, Esc in the kind list",
       nullptr,
       10,
       0,
       "Tab Tab Enter Down Enter Esc",
       "Esc",
       {{4, 51, "IF character 203 is defeated"}},
       std::nullopt,
       [](const GameData& gd) {
         // Enter in the picker stores the chosen condition in the slot before the kind list opens.
         // Esc in that list therefore keeps the new choice and leaves condition 29 as it was.
         EXPECT_EQ(gd.aiConditionSets[31], bytesOf({28}));
         EXPECT_EQ(gd.aiConditions[29], (AiCondition{3, 203, 0, 0}));
       }},
      {"condition: Esc in the picker changes nothing",
       nullptr,
       10,
       0,
       "Tab Tab Enter Down Esc",
       "Esc",
       {{4, 51, "IF condition flag is  20"}},
       std::vector<ByteChange>{},
       nullptr},
      {"script index: a move changes the line's script",
       nullptr,
       10,
       0,
       "Tab*3 Down",
       "Esc",
       {{11, 47, "Script: 52"}},
       std::vector<ByteChange>{{AI_10_LINE + 1, 51}},
       nullptr},
      {"script: Insert puts Do nothing before the action",
       nullptr,
       10,
       0,
       "Tab*4 Insert",
       "Esc",
       {{14, 47, "Do nothing"}, {15, 47, "Use "}},
       std::nullopt,
       [](const GameData& gd) {
         // Do nothing is a single byte without an operand, so the decoded operand is 0.
         EXPECT_EQ(gd.aiScripts[51], (AiScript{{0xE1, 0}, {0x99, 0}}));
         // Script 52 follows in the bank and must decode as before after the move.
         EXPECT_EQ(gd.aiScripts[52], (AiScript{{0xA6, 0}, {0xC3, 0}}));
       }},
      {"script: Insert on the end appends",
       nullptr,
       10,
       0,
       "Tab*4 Down Insert",
       "Esc",
       {{15, 47, "Do nothing"}, {16, 47, "-- END SCRIPT --"}},
       std::nullopt,
       [](const GameData& gd) {
         // With the cursor on the end row, Insert places the action before the end marker, which
         // moves down a row.
         EXPECT_EQ(gd.aiScripts[51], (AiScript{{0x99, 0}, {0xE1, 0}}));
       }},
      {"script: Delete removes the action, not the end",
       nullptr,
       10,
       0,
       "Tab*4 Delete Delete",
       "Esc",
       {{14, 47, "-- END SCRIPT --"}},
       std::nullopt,
       [](const GameData& gd) {
         // The first Delete empties the script and leaves the cursor on the end marker, where the
         // second finds nothing to remove. An empty script is a valid result and still keeps its
         // end byte.
         EXPECT_TRUE(gd.aiScripts[51].empty());
         EXPECT_EQ(gd.aiScripts[52], (AiScript{{0xA6, 0}, {0xC3, 0}}));
       }},
      {"script: Esc in the kind list changes nothing",
       nullptr,
       10,
       0,
       "Tab*4 Enter Down Esc",
       "Esc",
       {{14, 47, "Use "}},
       std::vector<ByteChange>{},
       nullptr},
      {"script: Tab goes back to the index",
       nullptr,
       10,
       0,
       "Tab*5 Down",
       "Esc",
       {{1, 47, "Index: 11"}},
       std::vector<ByteChange>{},
       nullptr,
       11},
  };
  for (const AiCase& c : cases) runCase(c);
}

// Whether a screen row holds the text.
bool rowHas(const std::vector<std::string>& screen, int row, const std::string& text) {
  // A row outside the screen counts as not holding the text. The size check comes before the
  // indexing and relies on && stopping early.
  return row >= 0 && static_cast<size_t>(row) < screen.size() &&
         screen[row].find(text) != std::string::npos;
}
// Serves message boxes and lists, whose row is not what the test is about.
bool screenHas(const std::vector<std::string>& screen, const std::string& text) {
  for (size_t row = 0; row < screen.size(); ++row) {
    if (rowHas(screen, static_cast<int>(row), text)) return true;
  }
  return false;
}

// Condition 28 of the sample is kind 2 (condition flag 20): unit 0, param 0,
// value 20.
TEST(AiEditor, ConditionKindChains) {
  // Each chain starts from the same record and states all four bytes afterwards, so it shows which
  // bytes a kind overwrites, clears or keeps. In the status chain Down*23 picks self, Down picks
  // group 1, and Enter toggles flag 1, turning value 20 (0x14) into 0x15. Kinds 6, 9, 10 and 11
  // clear unit, param and value, while kind 12 leaves them.
  struct ChainCase {
    const char* name;
    std::string keys;
    AiCondition written;
    // At (51, 4), when given; a text wider than the view is cut with ">"
    // before the frame's right edge on the last column.
    const char* shown;
  };
  const ChainCase cases[] = {
      {"status: self, temporary, flag 1 toggled",
       conditionKind(0) + " Down*23 Enter Down Enter Enter Esc",
       {0, 23, 1, 0x15},
       "IF self has Element 17, Ele>|"},
      {"status: Esc in the group list",
       conditionKind(0) + " Down*23 Enter Esc",
       {0, 0, 0, 20},
       nullptr},
      {"low HP: Esc in the threshold list",
       conditionKind(1) + " Enter Esc",
       {1, 0, 0, 20},
       nullptr},
      {"flag: reaction flag 21",
       conditionKind(2) + " Down Enter Up Enter",
       {2, 0, 1, 21},
       "IF reaction  flag is  21"},
      {"flag: Esc in the number keeps its start",
       conditionKind(2) + " Enter Up Esc",
       {2, 0, 0, 20},
       "IF condition flag is  20"},
      {"character 1", conditionKind(3) + " Up Enter", {3, 1, 0, 0}, "IF character   1 is defeated"},
      {"monster 255",
       conditionKind(4) + " End Enter",
       {4, 255, 0, 0},
       "IF monster 255 is defeated"},
      {"formation: Esc in the range list",
       conditionKind(5) + " Esc",
       {5, 0, 0, 20},
       "IF formation index is  21"},
      {"same type clears the bytes",
       conditionKind(6),
       {6, 0, 0, 0},
       "IF all monsters are same ty>|"},
      {"command 255 by any unit",
       conditionKind(7) + " Enter End Enter Esc",
       {7, 0, 255, 20},
       "IF any unit uses Element 3/>|"},
      {"magic by self",
       conditionKind(8) + " Down*23 Enter Home Down*194 Enter Enter Esc",
       {8, 23, 194, 21},
       "IF self uses Element 1/Elem>|"},
      {"unknown", conditionKind(9), {9, 0, 0, 0}, "IF unknown"},
      {"takes damage", conditionKind(10), {10, 0, 0, 0}, "IF takes damage"},
      {"only monster left", conditionKind(11), {11, 0, 0, 0}, "IF only monster left"},
      {"no condition keeps the bytes", conditionKind(12), {12, 0, 0, 20}, "IF no condition"},
  };
  for (const ChainCase& c : cases) {
    std::vector<ScreenText> screen;
    // Null leaves the screen unchecked and compares the bytes only.
    if (c.shown) screen.push_back({4, 51, c.shown});
    const AiCondition w = c.written;
    // The length of the condition table is fixed, so these edits move nothing and the exact bytes
    // can be given, unlike for scripts.
    runCase({c.name, nullptr, 10, 0, c.keys, "Esc", screen,
             std::vector<ByteChange>{{CONDITION_28, w.kind},
                                     {CONDITION_28 + 1, w.unit},
                                     {CONDITION_28 + 2, w.param},
                                     {CONDITION_28 + 3, w.value}},
             nullptr, 10});
  }
}

// The threshold field stands on the threshold list's cell and rewrites the
// shared entry: every low-HP condition of that number shows it, the picker
// among them.
TEST(AiEditor, ThresholdEditIsShared) {
  // Down goes from threshold 21 to 22, stored as 21 in the condition's value byte. Enter opens the
  // field and Up raises 22003 to 22004, which is 0x55F4. Of the threshold's two bytes only the low
  // one changes.
  runCase({"threshold 22 through condition 28",
           nullptr,
           10,
           0,
           conditionKind(1) + " Enter Down Enter Up Enter",
           "Esc",
           {{4, 51, "IF unit 0 has 22004 HP or l>|"}},
           std::vector<ByteChange>{{CONDITION_28, 1}, {CONDITION_28 + 3, 21}, {THRESHOLD_22, 0xF4}},
           nullptr});
  // Condition 27 is kind 1 with threshold 4.
  GameData gd;
  loadSample(gd);
  // This run goes round runCase, so the target has to be set by hand.
  target = {10, 0, 0, 0};
  EditorRun run =
      runAi(gd, conditionKind(1) + " Enter Home Down*3 Enter Up Enter Enter Up", "Esc Esc");
  // The last "Enter Up" reopens the picker on condition 28 and moves to condition 27, which was
  // never edited itself. Its text shows 4004 because it reads the shared threshold. The table
  // counts from 1, so [4] is threshold 4.
  EXPECT_EQ(gd.lowHpThresholds[4], 4004u);
  EXPECT_TRUE(screenHas(run.screen, ">unit 189 has  4004 HP or less")) << "the picker's item";
}

// Script 51 holds one action, "Use" spell 153 (0x99).
TEST(AiEditor, ActionKindArguments) {
  // Each case replaces the one action of script 51. Byte 153 lies past the single and group spell
  // lists, so these open on their last rows and store 48 and 94; the technique list contains it,
  // and Down gives 154. Some operands are stored one below the number shown: message 2 is operand
  // 1. Esc in an argument list leaves the old action, so choosing the kind alone writes nothing.
  struct ArgumentCase {
    const char* name;
    std::string keys;
    AiScript written;
    const char* shown;  // at (47, 14), when given
  };
  const ArgumentCase cases[] = {
      {"single spell starts past the end", actionKind(1) + " Enter", {{48, 0}}, nullptr},
      {"group spell starts past the end", actionKind(2) + " Enter", {{94, 0}}, nullptr},
      {"technique starts at the spell", actionKind(3) + " Down Enter", {{154, 0}}, nullptr},
      {"menu command Unknown 34 is Do nothing",
       actionKind(4) + " Up*5 Enter",
       {{0xE1, 0}},
       "Do nothing"},
      {"do nothing at once", actionKind(5), {{0xE1, 0}}, "Do nothing"},
      {"race 1", actionKind(6) + " Enter Esc", {{0xE8, 1}}, "Change race to Race 1"},
      {"defense group 3", actionKind(8) + " Down*2 Enter", {{0xEA, 2}}, nullptr},
      {"speed 1", actionKind(10) + " Up Enter", {{0xEC, 1}}, "Modify speed by 1"},
      {"resistances: element 2",
       actionKind(11) + " Down Enter Esc",
       {{0xED, 2}},
       "Set resistances to Element 2"},
      {"message 2", actionKind(15) + " Down Enter", {{0xF1, 1}}, "Show message 2"},
      {"music: song 2", actionKind(17) + " Down Enter", {{0xF3, 1}}, nullptr},
      {"condition flag +1",
       actionKind(18) + " Up Enter",
       {{0xF4, 1}},
       "Set condition flag to current f>|"},
      {"target self", actionKind(23) + " Down*22 Enter", {{0xF9, 22}}, "Target self"},
      {"wait at once", actionKind(28), {{0xFE, 0}}, "Wait"},
      {"Esc in the argument list", actionKind(7) + " Down Esc", {{0x99, 0}}, nullptr},
  };
  for (const ArgumentCase& c : cases) {
    std::vector<ScreenText> screen;
    if (c.shown) screen.push_back({14, 47, c.shown});
    const AiScript written = c.written;
    // Bytes are left unchecked because an operand shifts the rest of the bank. The check compares
    // script 51 and its neighbour 52 instead.
    runCase({c.name, nullptr, 10, 0, c.keys, "Esc", screen, std::nullopt,
             [written](const GameData& gd) {
               EXPECT_EQ(gd.aiScripts[51], written);
               EXPECT_EQ(gd.aiScripts[52], (AiScript{{0xA6, 0}, {0xC3, 0}}));
             }});
  }
  // A byte of exactly 48 starts the group list at its first spell.
  runCase({"group spell from byte 48",
           [](GameData& gd) {
             // 48 is the last single spell, so the group list has no row for it and begins at 49.
             // Enter then stores that first row.
             gd.aiScripts[51] = {{48, 0}};
           },
           10,
           0,
           actionKind(2) + " Enter",
           "Esc",
           {},
           std::nullopt,
           [](const GameData& gd) {
             EXPECT_EQ(gd.aiScripts[51], (AiScript{{49, 0}}));
           }});
}

// Monster 2 uses the second script bank. AI 19 gets a line on script 257
// and one whose byte (95) names no script.
void bank2Lines(GameData& gd) {
  // Both lines use set 31. In bank 2 a script byte b means script 257 + b, so 0 is script 257
  // while 95 would be 352, past the last script, 346.
  gd.aiLineSets[19] = bytesOf({30, 30});
  gd.aiLineScripts[19] = bytesOf({0, 95});
}

TEST(AiEditor, SecondScriptBank) {
  GameData gd;
  loadSample(gd);
  // Byte 18 is AI 19, the one bank2Lines patches.
  ASSERT_EQ(gd.monsterTable[2].ai, 18);
  ASSERT_NE(gd.monsterTable[2].scriptBank2, 0);
  // The bank is full in the sample.
  ASSERT_EQ(encodeAiScripts(gd, 257, 346).size(), gd.aiScriptBank2End - AI_SCRIPT_BANK2_OFFSET);

  // The spinner counts within the bank, so script 257 shows as 1. A byte naming no script leaves
  // no script to focus, so Tab skips it and Enter on the number has nowhere to go. Edits that
  // lengthen a script are refused, and the second Esc in their leave keys is needed because the
  // first closes the message.
  const std::vector<AiCase> cases = {
      {"the spinner shows 1 for script 257",
       bank2Lines,
       19,
       255,
       "",
       "Esc",
       {{11, 47, "Script: 1"}, {15, 47, "Set condition flag to 127"}, {16, 47, "-- END"}},
       std::vector<ByteChange>{},
       nullptr},
      {"a number past 346 shows no script",
       bank2Lines,
       19,
       255,
       "Tab Down",
       "Esc",
       {{11, 47, "Script: 96"}, {14, 47, "-- DOES NOT EXIST --"}},
       std::vector<ByteChange>{},
       nullptr},
      {"Tab from there goes to the index",
       bank2Lines,
       19,
       255,
       "Tab Down Tab Tab Tab Down",
       "Esc",
       {{1, 47, "Index: 20"}},
       std::vector<ByteChange>{},
       nullptr,
       20},
      {"Enter there stays",
       bank2Lines,
       19,
       255,
       "Tab Down Tab Tab Enter Up Tab Down",
       "Esc",
       {{1, 47, "Index: 20"}},
       std::nullopt,
       [](const GameData& gd) {
         // Up lowers the number from 96 to 95, stored as 94. That is still past the last script,
         // so the following Tab goes to the index again.
         EXPECT_EQ(gd.aiLineScripts[19], bytesOf({0, 94}));
       },
       20},
      {"an inserted action does not fit",
       bank2Lines,
       19,
       255,
       "Tab*4 Insert",
       "Esc Esc",
       {{14, 47, "Cast "}},
       std::vector<ByteChange>{},
       nullptr},
      {"an operand does not fit",
       bank2Lines,
       19,
       255,
       "Tab*4 Enter Home Down*5 Enter Enter Esc",
       "Esc Esc",
       {},
       std::vector<ByteChange>{},
       nullptr},
      {"a kind without operand fits",
       bank2Lines,
       19,
       255,
       "Tab*4 Enter Home Down*4 Enter",
       "Esc",
       {{14, 47, "Do nothing"}},
       std::nullopt,
       [](const GameData& gd) {
         // Do nothing has no operand byte, so replacing the action does not lengthen the full
         // bank.
         EXPECT_EQ(gd.aiScripts[257][0], (AiAction{0xE1, 0}));
       }},
  };
  for (const AiCase& c : cases) runCase(c);

  // The refusals show the save's message until a key.
  GameData refused;
  // Run apart from the cases because the message is searched for anywhere on the screen, while
  // runCase compares fixed cells.
  loadSample(refused);
  bank2Lines(refused);
  target = {19, 255, 0, 0};
  EditorRun run = runAi(refused, "Tab*4 Insert", "Esc Esc");
  EXPECT_TRUE(screenHas(run.screen, "Script bank 2 overflow!"));
}

// Region fillers: each leaves no room for one more byte.
void fillLines(GameData& gd) {
  // Measures the free space as the region's length less what the present lines encode to. Other
  // patches that touch the lines must run before this one, or the count would be out of date.
  const size_t room = (AI_CONDITION_SET_OFFSET - AI_LINES_OFFSET) - encodeAiLines(gd).size();
  // AI 3 has no lines; each line takes 2 bytes, and a last script byte of
  // 255 saves the end byte.
  const size_t lines = (room + 1) / 2;
  // With 4 bytes free, two lines of 2 bytes fill them. With 5 free, three lines need 6, and the
  // last script byte, 255, doubles as the end byte and gives one back.
  gd.aiLineSets[3].append(lines, '\0');
  gd.aiLineScripts[3].append(lines, '\0');
  if (room % 2 == 1) gd.aiLineScripts[3].back() = static_cast<char>(AI_END);
}
void fillConditionSets(GameData& gd) {
  const size_t room =
      (AI_CONDITION_OFFSET - AI_CONDITION_SET_OFFSET) - encodeAiConditionSets(gd).size();
  // Each added condition takes one byte, so the number appended equals the free space.
  gd.aiConditionSets[98].append(room, '\0');
}
void fillScriptBank1(GameData& gd) {
  const size_t room =
      (AI_SCRIPT_BANK1_END - AI_SCRIPT_BANK1_OFFSET) - encodeAiScripts(gd, 1, 256).size();
  // Action 0xE1 has no operand and encodes to one byte, so inserting as many as there are free
  // bytes fills the bank exactly.
  gd.aiScripts[256].insert(gd.aiScripts[256].end(), room, AiAction{0xE1, 0});
}

// Every edit that would lengthen a region past the end the save checks is
// refused with the save's message for it; nothing changes, and the save
// after it succeeds (runEditor checks that).
TEST(AiEditor, GrowthPastARegionIsRefused) {
  struct RefusalCase {
    const char* name;
    void (*patch)(GameData&);
    std::string keys;
    const char* message;
    // Compared with run.finalScreen, since run.screen still has the message over the view.
    std::vector<ScreenText> screen;  // after the box
  };
  const RefusalCase cases[] = {
      {"an inserted line", fillLines, "Tab Insert", "AI lists overflow!", {{4, 47, "31"}}},
      {"a last line leaving script 256",
       [](GameData& gd) {
         // A last line on script 256 needs no separate end byte. Moving it to 255 would bring that
         // byte back, so even a change of number lengthens the region. The line is set before
         // fillLines so that the space is measured with it in place.
         gd.aiLineScripts[10] = bytesOf({AI_END});
         fillLines(gd);
       },
       "Tab*3 Up",
       "AI lists overflow!",
       {{11, 47, "Script: 256"}}},
      {"an inserted condition",
       fillConditionSets,
       "Tab Tab Insert",
       "Condition sets overflow!",
       {{5, 51, "     "}}},
      {"an inserted action",
       fillScriptBank1,
       "Tab*4 Insert",
       "Script bank 1 overflow!",
       {{14, 47, "Use "}}},
      {"a kind with an operand",
       fillScriptBank1,
       "Tab*4 Enter Home Down*5 Enter Enter Esc",
       "Script bank 1 overflow!",
       {{14, 47, "Use "}}},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameData gd;
    loadSample(gd);
    c.patch(gd);
    // The region must still fit when filled: the run has to start from an image that saves, with
    // the editor's key as the first thing that would overflow it.
    encodeTables(gd);
    ASSERT_EQ(gd.saveFailed, 0);
    decodeTables(gd);
    target = {10, 0, 0, 0};
    EditorRun run = runAi(gd, c.keys, "Esc Esc");
    EXPECT_TRUE(screenHas(run.screen, c.message));
    EXPECT_TRUE(run.changes.empty());
    expectCells(run.finalScreen, {}, c.screen);
  }
}

// In the lines region 255 is both script 256 and the end mark. On an inner line it would cut off
// the lines after it, so the spinner stops at 255, stored as 254, and allows 256 on the last line
// alone.
TEST(AiEditor, ScriptByte255OnlyOnTheLastLine) {
  const std::vector<AiCase> cases = {
      {"the spinner stops at 255 on a first line",
       nullptr,
       2,
       0,
       "Tab*3 End",
       "Esc",
       {{11, 47, "Script: 255"}},
       std::vector<ByteChange>{{0x76234, 254}},
       nullptr},
      {"the last line takes 256",
       nullptr,
       2,
       0,
       "Tab Down Tab Tab End",
       "Esc",
       {{11, 47, "Script: 256"}},
       std::nullopt,
       [](const GameData& gd) {
         // The last script byte now ends the AI by itself, so the region shrinks by one byte.
         EXPECT_EQ(gd.aiLineScripts[2], bytesOf({10, AI_END}));
         // AI 3 is stored next and has no lines. It must stay empty: a second end byte after AI 2
         // would be read as AI 3 and shift all later AIs by one.
         EXPECT_EQ(gd.aiLineSets[3], "");
         EXPECT_EQ(lineOf(gd, 4, 0), bytesOf({12, 20}));
       }},
  };
  for (const AiCase& c : cases) runCase(c);
}

// Covers views with nothing to edit: an AI without lines, and the numbers 255 and 256. The keys
// must leave the image as it is, except that Insert in the set focus gives an AI its first line,
// set 1 and script 1.
TEST(AiEditor, AiWithoutLinesAndNumbersOfNoAi) {
  // Visits every focus with its editing keys. Insert is left out in the set focus because there it
  // would add a line, which has its own case.
  const std::string everyEditKey =
      "Tab Delete Enter Tab Insert Delete Enter Tab Up Down Enter Tab Insert Delete Enter";
  const std::vector<AiCase> cases = {
      {"no lines: the edit keys change nothing",
       nullptr,
       3,
       0,
       everyEditKey,
       "Esc",
       {{1, 47, "Index: 3"}, {4, 46, "|| "}, {11, 47, "Script: 1"}, {14, 46, ">| "}},
       std::vector<ByteChange>{},
       nullptr,
       3},
      {"no lines: Insert adds the first",
       nullptr,
       3,
       0,
       "Tab Insert",
       "Esc",
       {{4, 47, " 1"}, {11, 47, "Script: 1"}, {14, 47, "Change race to "}},
       std::nullopt,
       [](const GameData& gd) {
         EXPECT_EQ(gd.aiLineSets[3], bytesOf({0}));
         EXPECT_EQ(gd.aiLineScripts[3], bytesOf({0}));
         EXPECT_EQ(lineOf(gd, 4, 0), bytesOf({12, 20}));
       }},
      {"AI byte 254: shown as 255 and kept",
       nullptr,
       255,
       0,
       everyEditKey,
       "Esc",
       {{1, 47, "Index: 255"}, {4, 46, "|| "}, {14, 46, ">| "}},
       std::vector<ByteChange>{},
       nullptr,
       255},
      {"AI byte 255: shown as 256 and kept",
       nullptr,
       256,
       0,
       "Down Tab Insert",
       "Esc",
       {{1, 47, "Index: 256"}},
       std::vector<ByteChange>{},
       nullptr,
       0},
      {"moving off a number of no AI",
       nullptr,
       255,
       0,
       "Up",
       "Esc",
       {{1, 47, "Index: 254"}},
       std::vector<ByteChange>{},
       nullptr,
       254},
  };
  for (const AiCase& c : cases) runCase(c);
}

// Stored bytes may exceed their tables. Such a byte must be shown without conditions or text and
// survive Esc, and it changes only when the user accepts a value, which then lies within the
// table.
TEST(AiEditor, NumbersPastTheirTables) {
  // Byte 150 is set 151, while the field ends at 98. Enter therefore stores 97, and Esc has to
  // write back 150, a value the field itself cannot hold.
  auto set150 = [](GameData& gd) { gd.aiLineSets[10] = bytesOf({150}); };
  // Byte 200 is condition 201. The picker opens on 128 instead, and Enter there stores 127.
  auto condition200 = [](GameData& gd) { gd.aiConditionSets[31] = bytesOf({200}); };
  const std::vector<AiCase> cases = {
      {"set byte 150 shows no conditions",
       set150,
       10,
       0,
       "",
       "Esc",
       {{4, 46, "|151|| "}},
       std::vector<ByteChange>{},
       nullptr},
      {"the set field's Esc writes back 150",
       set150,
       10,
       0,
       "Tab Enter Down Esc",
       "Esc",
       {{4, 47, "151"}},
       std::vector<ByteChange>{},
       nullptr},
      {"the set field's Enter takes 98",
       set150,
       10,
       0,
       "Tab Enter Enter",
       "Esc",
       {{4, 47, "98"}},
       std::vector<ByteChange>{{AI_10_LINE, 97}},
       nullptr},
      {"condition byte 200 shows empty",
       condition200,
       10,
       0,
       "Tab Tab Enter Esc",
       "Esc",
       {{4, 51, "IF |"}},
       std::vector<ByteChange>{},
       nullptr},
      {"the picker starts at condition 128",
       condition200,
       10,
       0,
       "Tab Tab Enter Enter Esc",
       "Esc",
       {},
       std::nullopt,
       [](const GameData& gd) { EXPECT_EQ(gd.aiConditionSets[31], bytesOf({127})); }},
  };
  for (const AiCase& c : cases) runCase(c);
}

// The set field and the condition picker open on the selected row; a chain
// near the window's bottom stays on the window.
TEST(AiEditor, PickersOpenOnTheSelectedRowAndStayOnTheWindow) {
  GameData gd;
  loadSample(gd);
  target = {7, 0, 0, 0};  // 12 lines
  EditorRun field = runAi(gd, "Tab Down*6 Enter", "Esc Esc");
  // Line 7 is the fifth row shown (row 8); the field's frame covers rows 7 to 9.
  expectCells(field.screen, {}, {{7, 46, "+--+"}, {8, 46, ">"}, {9, 46, "+--+"}});

  // The tables are patched directly and the same GameData serves all three runs. Seven conditions
  // make the list scroll as before, putting the seventh on row 8.
  gd.aiConditionSets[22] = bytesOf({0, 1, 2, 3, 4, 5, 6});  // AI 7's first line
  // Wider than the condition view: the picker moves left to show it whole.
  gd.aiConditions[7] = {0, 23, 1, 0x03};
  // Built with the program's own text functions, so the check compares position and completeness
  // and does not depend on the wording.
  const std::string seventh = fromGameText(gd, aiConditionText(gd, gd.aiConditions[7]));
  EditorRun picker = runAi(gd, "Tab Tab Down*6 Enter", "Esc Esc");
  EXPECT_TRUE(rowHas(picker.screen, 8, ">" + seventh)) << picker.screen[8];

  // Ten actions, so that Down*9 selects one low in the view and the lists open near its bottom.
  gd.aiScripts[36] = AiScript(10, AiAction{0xE1, 0});  // AI 7's first line
  // The lower view starts at row 30, which leaves little space under the selected action. The grid
  // of races has to shift upwards to fit above the window's end.
  target = {7, 0, 0, 30};
  EditorRun grid = runAi(gd, "Tab*4 Down*9 Enter Home Down*5 Enter", "Esc Esc");
  EXPECT_TRUE(screenHas(grid.screen, "Race 8"));
  EXPECT_TRUE(rowHas(grid.screen, 59, "+")) << "the grid's frame ends on the last row";
}

// An AI script as the save keeps it: an action without an operand keeps
// none.
AiScript asStored(AiScript script) {
  for (AiAction& action : script) {
    if (!aiActionHasOperand(action.action)) action.operand = 0;
  }
  return script;
}

// Seeded random keys over editAi, on the sample and on copies with
// scrambled AI data, over both banks, an AI without lines and numbers of no
// AI: nothing crashes or hangs, the line strings stay paired, no inner line
// ends its AI, and on the sample every session saves and reads back as it
// was left.
TEST(AiEditor, RandomKeySessions) {
  // Keys listed more than once are drawn more often: Tab and Enter lead into the focuses and lists
  // where most of the editing happens.
  const std::vector<std::string> keys = {
      "Enter", "Enter",  "Up",     "Down", "Down", "Left", "Right", "Home",  "End",       "PgUp",
      "PgDn",  "Insert", "Delete", "Tab",  "Tab",  "Tab",  "\"/\"", "\"7\"", "Backspace", "Esc"};
  // Sixteen seeds take each target twice. The index has the same parity as the seed, so 10, 19,
  // 255 and 57 meet scrambled data, and 3, 7, 256 and 2 the plain sample. Adding or reordering
  // targets changes that pairing.
  const uint32_t targets[] = {10, 3, 19, 7, 255, 256, 57, 2};
  for (unsigned seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    // The generator's sequence is fixed by the standard, so a failing seed gives the same keys
    // again. An added or removed draw before the key loop changes the whole session.
    std::mt19937 random(seed);
    GameData gd;
    loadSample(gd);
    const bool damaged = seed % 2 == 0;
    if (damaged) {
      // Replaces about a quarter of the bytes, in both the tables and the scripts, and decodes
      // again so that the editor works on the damage.
      for (size_t i = LOW_HP_THRESHOLD_OFFSET; i < AI_SCRIPT_BANK1_END; ++i) {
        if (random() % 4 == 0) gd.romImage[i] = static_cast<char>(random());
      }
      for (size_t i = AI_SCRIPT_BANK2_OFFSET; i < AI_SCRIPT_BANK2_READ_END; ++i) {
        if (random() % 4 == 0) gd.romImage[i] = static_cast<char>(random());
      }
      decodeTables(gd);
    }
    std::string script;
    for (int i = 0; i < 400; ++i) script += " " + keys[random() % keys.size()];
    auto backend = std::make_unique<HeadlessBackend>(keysOf(script));
    // Once the script is used up each further read returns Esc, which closes whatever is open and
    // lets editAi return. Without it the session could not end at the 400th key.
    backend->keyWhenSpent = KeyEvent{KEY_ESC, false};
    // Taken before the pointer is moved away. The object itself stays where it is, so the
    // reference can still count the remaining keys while the backend is installed.
    HeadlessBackend& keysRead = *backend;
    installBackend(std::move(backend));

    AiView view;
    initAiView(gd, view, VIEW_X, seed % 3 == 0 ? 30 : 0);
    const uint32_t ai = targets[seed % std::size(targets)];
    setAiViewTarget(gd, view, ai, ai == 19 ? 255 : 0);
    drawAiView(gd, view);
    // A random Esc can leave editAi early, so it is entered again on the same view until the keys
    // are gone. The limit of 1000 ends the loop if editAi should return without reading a key.
    for (int runs = 0; keysRead.keysLeft() > 0 && runs < 1000; ++runs) editAi(gd, view);

    for (int a = 1; a <= AI_COUNT; ++a) {
      // Position j of both strings forms line j, so unequal lengths would mean an edit touched one
      // of them alone.
      ASSERT_EQ(gd.aiLineSets[a].size(), gd.aiLineScripts[a].size()) << "AI " << a;
    }
    // Checked on scrambled copies too: a result of 0 means no AI has script byte 255 before its
    // last line.
    EXPECT_EQ(aiWithInnerEndByte(gd), 0);
    encodeTables(gd);
    // Scrambled tables may not fit their regions, so for them it is enough that encoding returns.
    // Only sample sessions must save and read back the same.
    if (damaged) continue;
    EXPECT_EQ(gd.saveFailed, 0);
    GameData back;
    reload(gd, back);
    EXPECT_EQ(back.aiLineSets, gd.aiLineSets);
    EXPECT_EQ(back.aiLineScripts, gd.aiLineScripts);
    EXPECT_EQ(back.aiConditionSets, gd.aiConditionSets);
    EXPECT_EQ(back.aiConditions, gd.aiConditions);
    EXPECT_EQ(back.lowHpThresholds, gd.lowHpThresholds);
    for (int s = 1; s <= AI_SCRIPT_LIMIT; ++s) {
      // The scripts go through asStored for the dropped operands; the tables above are compared as
      // they are.
      EXPECT_EQ(back.aiScripts[s], asStored(gd.aiScripts[s])) << "script " << s;
    }
  }
}

}  // namespace
