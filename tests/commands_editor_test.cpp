// The commands editor and its parameter form, driven through the whole
// program on the sample ROM: each road enters "Edit Commands", edits one
// value, reads the screen while the program waits, and after "Save ROM"
// compares the file with the sample byte for byte.
//
// The sample's commands: command n is named from "Fight", "Item", ...,
// "Show", has target n mod 8, delay 9n, the persistent mask 2^(n mod 8), the
// temporary mask 37n mod 256 and wait stance n mod 12; an act stance byte at
// offset o holds o mod 23; a parameter slot s holds 17n + 29s mod 256, or 255
// when n + s is a multiple of 4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

constexpr int COMMANDS_ITEM = 12;

// Where the sample keeps what the cases change.
constexpr size_t NAME_OF_4 = 0x7A9C1 + 5 * 4;
constexpr size_t KIND_OF_4 = 0x9FFC2 + 4;
constexpr size_t DELAY_OF_4 = 0xA0088 + 4;
constexpr size_t PERSISTENT_OF_4 = 0x9FF17 + 2 * 4;
constexpr size_t TEMPORARY_OF_4 = 0x9FF18 + 2 * 4;
constexpr size_t WAIT_STANCE_OF_4 = 0xB7E5F + 4;
constexpr size_t SHARED_ACT_STANCE = 0x148E1;  // commands 4, 8 and 25
constexpr size_t SECOND_ACT_STANCE_OF_7 = 0x14833;

const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

// One road: keys from the command list, the screen they leave, the keys back
// to the main menu and the bytes the save then changes.
struct RoadCase {
  const char* name;
  std::string keys;
  std::string back;
  std::vector<ScreenText> screen;
  std::vector<ByteChange> bytes;
};

void runRoads(const std::vector<RoadCase>& cases, const std::string& rom = sample()) {
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadResult road = runRoad(rom, keysToEditor(COMMANDS_ITEM) + c.keys, c.back);
    EXPECT_EQ(road.shownExit, 2);
    expectCells(road.screen, road.colours, c.screen);
    EXPECT_EQ(road.savedExit, 2);  // back on the main menu
    EXPECT_EQ(road.changes, expectedChanges(rom, c.bytes));
  }
}

// ---------------------------------------------------------------- acceptance

TEST(CommandsEditor, AcceptanceSharedActStance) {
  runRoads({{"command 4's act stance shows on command 8",
             "Down*3 Enter Down Enter Down*6 Enter Home Down*8 Enter Esc Down*4",
             "Esc",
             {{12, 8, "Act stance:  Stance  9"}, {8, 0, ">Kick "}},
             {{SHARED_ACT_STANCE, 0x09}}}});
  EXPECT_EQ(static_cast<uint8_t>(sample()[SHARED_ACT_STANCE]), 0x0D);
}

TEST(CommandsEditor, AcceptanceChanceOfFailure) {
  runRoads({{"command 17, failure 1 of 256",
             "Down*16 Enter Down*2 Enter Down*3 Enter Home Enter",
             "Esc Esc",
             {{18, 8, "Chance of failure:   1/256 - 0%"}},
             {{0x1E783, 0xFF}}}});
  EXPECT_EQ(static_cast<uint8_t>(sample()[0x1E783]), 0x43);
}

// ------------------------------------------------------------------ ranges

// The sample's ranges: "Fight" up to item 1, "Salve" from item 2 to 57,
// "Charm" from 60 to 73.
TEST(CommandsEditor, EachRangesItem) {
  const std::string open = "Enter Enter ";
  runRoads({
      {"first command", open + "Enter Down Enter", "Esc Esc", {{1, 8, "Item "}}, {{0x1A48F, 1}}},
      {"the fixed text edits nothing",
       open + "Right Enter",
       "Esc Esc",
       {{1, 22, "No weapon to"}},
       {}},
      {"first end on No weapon stores 2",
       open + "Right*2 Enter Home Enter",
       "Esc Esc",
       {{1, 36, "No weapon"}},
       {{0x1A4F9, 2}}},
      {"second command",
       open + "Down Enter Up Enter",
       "Esc Esc",
       {{2, 8, "Bluff"}},
       {{0x1A493, 13}}},
      {"second start goes to both of its places",
       open + "Down Right Enter Down Enter",
       "Esc Esc",
       {{2, 22, "Blade 3   to"}},
       {{0x1A50F, 3}, {0x1A51D, 3}}},
      {"second end on item 10 stores 11 in both places",
       open + "Down Right*2 Enter Home Down*10 Enter",
       "Esc Esc",
       {{2, 36, "Blade 10 "}},
       {{0x1A513, 11}, {0x1A521, 11}}},
      {"third command",
       open + "Down*2 Enter Down Enter",
       "Esc Esc",
       {{3, 8, "Heal "}},
       {{0x1A497, 23}}},
      {"third start",
       open + "Down*2 Right Enter Up Enter",
       "Esc Esc",
       {{3, 22, "Great 59  to"}},
       {{0x1A52B, 59}}},
      {"third end on item 10 stores 12",
       open + "Down*2 Right*2 Enter Home Down*10 Enter",
       "Esc Esc",
       {{3, 36, "Blade 10 "}},
       {{0x1A52F, 12}}},
      {"a picker left with Esc",
       open + "Down Right*2 Enter Up*3 Esc",
       "Esc Esc",
       {{2, 36, "Blade 57 "}},
       {}},
      {"the item picker stops at item 95",
       open + "Down*2 Right*2 Enter End Enter",
       "Esc Esc",
       {{3, 36, "Arrow 95 "}},
       {{0x1A52F, 97}}},
  });
}

// ------------------------------------------------------------- information

// Command 4, "Jump": target 4, delay 36, persistent mask 16, temporary mask
// 148, wait stance 4, act stance 13 (shared with commands 8 and 25).
TEST(CommandsEditor, EachInformationItem) {
  const std::string open = "Down*3 Enter Down Enter ";
  runRoads({
      // The list shows the new name once the pane is left.
      {"name typed",
       open + "Enter Backspace*5 \"Up\" Enter Esc",
       "Esc",
       {{6, 8, "Name:        Up   "}, {4, 1, "Up   "}},
       nameBytes(NAME_OF_4, "\x56\x6B\xFF\xFF\xFF")},
      {"an empty name is five spaces",
       open + "Enter Backspace*5 Enter Esc",
       "Esc",
       {{6, 8, "Name:             "}, {4, 1, "     |"}},
       nameBytes(NAME_OF_4, "\xFF\xFF\xFF\xFF\xFF")},
      {"name then Esc",
       open + "Enter Backspace \"Q\" Esc",
       "Esc Esc",
       {{6, 8, "Name:        Jump "}, {4, 1, "Jump "}},
       {}},
      {"target",
       open + "Down Enter Down Enter",
       "Esc Esc",
       {{7, 8, "Target:      Target type 5"}},
       {{KIND_OF_4, 0x54}}},
      {"target stops at the eighth label",
       open + "Down Enter End Enter",
       "Esc Esc",
       {{7, 8, "Target:      Target type 7"}},
       {{KIND_OF_4, 0x74}}},
      {"target then Esc",
       open + "Down Enter Down Esc",
       "Esc Esc",
       {{7, 8, "Target:      Target type 4"}},
       {}},
      {"delay typed",
       open + "Down*2 Enter Home \"77\" Enter",
       "Esc Esc",
       {{8, 8, "Delay index: 77 "}},
       {{DELAY_OF_4, 77}}},
      {"delay stops at 254",
       open + "Down*2 Enter \"999\" Enter",
       "Esc Esc",
       {{8, 8, "Delay index: 254"}},
       {{DELAY_OF_4, 254}}},
      {"delay then Esc",
       open + "Down*2 Enter Home Esc",
       "Esc Esc",
       {{8, 8, "Delay index: 36 "}},
       {}},
      {"persistent flag toggled, kept on Esc",
       open + "Down*3 Enter Enter Esc",
       "Esc Esc",
       {{9, 8, "Disable if:  Element 9, Element 13"}},
       {{PERSISTENT_OF_4, 17}}},
      {"persistent flag toggled twice",
       open + "Down*3 Enter Down*4 Enter Enter Esc",
       "Esc Esc",
       {{9, 8, "Disable if:  Element 13"}},
       {}},
      {"temporary grid left at once",
       open + "Down*4 Enter Esc",
       "Esc Esc",
       {{10, 8, "        or:  Element 19, Element 21, Element 24"}},
       {}},
      {"temporary flag toggled",
       open + "Down*4 Enter Down Enter Esc",
       "Esc Esc",
       {{10, 8, "        or:  Element 18, Element 19, Element 21, Element 24"}},
       {{TEMPORARY_OF_4, 0x96}}},
      {"wait stance",
       open + "Down*5 Enter Down Enter",
       "Esc Esc",
       {{11, 8, "Wait stance: Stance  5"}},
       {{WAIT_STANCE_OF_4, 5}}},
      {"wait stance moved, then Esc",
       open + "Down*5 Enter Down*3 Esc",
       "Esc Esc",
       {{11, 8, "Wait stance: Stance  4"}},
       {}},
      {"act stance moved, then Esc",
       open + "Down*6 Enter Up*2 Esc",
       "Esc Esc",
       {{12, 8, "Act stance:  Stance 13"}},
       {}},
      // Command 1 has no act stance: Enter opens nothing, so the next Esc
      // leaves the pane.
      {"no act stance to set",
       "Enter Down Enter Down*6 Enter",
       "Esc Esc",
       {{12, 8, "Act stance:  N/A"}, {11, 8, "Wait stance: Stance  1"}},
       {}},
  });
}

// The menu offers "Parameters" only for a command that has them; the form's
// area is black for the others.
TEST(CommandsEditor, MenuAndPanesFollowTheCommand) {
  runRoads({
      {"no parameters for command 2",
       "Down Enter",
       "Esc Esc",
       {{1, 68, "Ranges     |"},
        {2, 67, "|Information|"},
        {3, 67, "+-----------+"},
        {14, 7, std::string(73, ' ')},
        {15, 7, std::string(73, ' ')},
        {59, 7, std::string(73, ' ')}},
       {}},
      {"parameters come back on command 8",
       "Down Enter Esc Down*6 Enter",
       "Esc Esc",
       {{3, 68, "Parameters"}, {15, 8, "Spell 1: Spell165 - "}},
       {}},
      {"command 7 shows nine information items",
       "Down*6",
       "Esc",
       {{13, 8, "     second: Stance  4"}, {14, 8, "      third: Stance  9"}, {15, 7, "+"}},
       {}},
      {"command 6 after command 7 shows seven",
       "Down*6 Up",
       "Esc",
       {{12, 8, "Act stance:  Stance  4"}, {13, 7, "+"}, {14, 7, "         "}},
       {}},
      {"command 7's second act stance",
       "Down*6 Enter Down Enter Down*7 Enter Down Enter",
       "Esc Esc",
       {{13, 8, "     second: Stance  5"}},
       {{SECOND_ACT_STANCE_OF_7, 5}}},
  });
}

// ---------------------------------------------------------- parameter form

TEST(CommandsEditor, ParameterFieldsAndMultipliers) {
  // Command 1: slot 33 holds 206, beyond the multipliers; slot 39 holds 255
  // and slot 40 ("Vs. Target's") 153.
  const std::string open = "Enter Down*2 Enter ";
  runRoads({
      {"a field stored with bit 7",
       open + "Down*6 Enter Home Down Enter",
       "Esc Esc",
       {{21, 8, "Add status - Attacker's Flags 2"}},
       {{0x1CA43, 0x81}}},
      {"a field stored without bit 7",
       open + "Down*7 Enter Home Down Enter",
       "Esc Esc",
       {{22, 8, "           Vs. Target's Flags 2"}},
       {{0x1CA46, 0x01}}},
      {"the last field",
       open + "Down*7 Enter End Enter",
       "Esc Esc",
       {{22, 8, "           Vs. Target's Unknown"}},
       {{0x1CA46, 127}}},
      {"a multiplier beyond the list, Esc keeps it",
       open + "Enter Esc",
       "Esc Esc",
       {{15, 8, "Extra-Weak to element:   "}},
       {}},
      {"a multiplier beyond the list starts at x4",
       open + "Enter Up Enter",
       "Esc Esc",
       {{15, 8, "Extra-Weak to element:  x3.5"}},
       {{0x1C864, 7}}},
  });
}

TEST(CommandsEditor, ParameterAlertsAndChances) {
  runRoads({
      // Command 14's message is alert 21; "-- NONE --" is 255 and leaves out
      // the instruction after it.
      {"alert set to none",
       "Down*13 Enter Down*2 Enter Enter Home Enter",
       "Esc Esc",
       {{15, 8, "Message: -- NONE --"}},
       {{0x1EA1E, 0xFF}, {0x1EA1F, 0xEA}, {0x1EA20, 0xEA}, {0x1EA21, 0xEA}}},
      {"alert set to none and back to the first alert",
       "Down*13 Enter Down*2 Enter Enter Home Enter Enter Down Enter",
       "Esc Esc",
       {{15, 8, "Message: "}},
       {{0x1EA1E, 0x00}}},
      // Command 8's chances are kept as running sums: the first one's change
      // moves all eight.
      {"the first chance of command 8",
       "Down*7 Enter Down*2 Enter Right Enter Home \"40\" Enter",
       "Esc Esc",
       {{15, 8, "Spell 1: Spell165 - "}, {15, 30, " 40/160:  25%"}},
       {{0x1EC22, 40},
        {0x1EC2A, 239},
        {0x1EC32, 238},
        {0x1EC3A, 239},
        {0x1EC42, 13},
        {0x1EC4A, 72},
        {0x1EC52, 16},
        {0x1EC5A, 133}}},
      {"a chance stops at 160",
       "Down*7 Enter Down*2 Enter Down*6 Right Enter \"161\" Enter",
       "Esc Esc",
       {{21, 30, "160/160: 100%"}},
       {{0x1EC52, 106}, {0x1EC5A, 223}}},
      {"a chance above 160 stays on Esc",
       "Down*7 Enter Down*2 Enter Right Enter Home Esc",
       "Esc Esc",
       {{15, 30, "170/160: 106%"}},
       {}},
      {"the failure row refuses 0",
       "Down*16 Enter Down*2 Enter Down*3 Enter Home Down Enter",
       "Esc Esc",
       {{18, 8, "Chance of failure:   1/256 - 0%"}},
       {{0x1E783, 0xFF}}},
      {"the failure row refuses 257",
       "Down*16 Enter Down*2 Enter Down*3 Enter \"257\" Enter",
       "Esc Esc",
       {{18, 8, "Chance of failure: 256/256 - 100%"}},
       {{0x1E783, 0x00}}},
      {"command 8's chances take 0 after the failure row",
       "Down*16 Enter Down*2 Enter Down*3 Enter Home Enter Esc Up*9 Enter Down*2 Enter Right "
       "Enter Home Enter",
       "Esc Esc",
       {{15, 30, "  0/160:   0%"}},
       {{0x1E783, 0xFF},
        {0x1EC22, 0},
        {0x1EC2A, 199},
        {0x1EC32, 198},
        {0x1EC3A, 199},
        {0x1EC42, 229},
        {0x1EC4A, 32},
        {0x1EC52, 232},
        {0x1EC5A, 93}}},
  });
}

TEST(CommandsEditor, ParameterPagesOfCommands9And10) {
  runRoads({
      // Command 9 tests slot 33's field (86) for the value of slot 34 (115),
      // which shows as persistent statuses when the field is "Persistent
      // statuses". The right column starts beside the longest item, the
      // padded field.
      {"command 9's tested value typed",
       "Down*8 Enter Down*2 Enter Down*5 Right Enter Home \"5\" Enter",
       "Esc Esc",
       {{20, 8, "If Unknown"}, {20, 43, "has value: 5 "}},
       {{0x1EB04, 5}}},
      {"command 9 tests the persistent statuses",
       "Down*8 Enter Down*2 Enter Down*5 Right Enter Home \"5\" Enter Left Enter Home Down*3 "
       "Enter",
       "Esc Esc",
       {{20, 8, "If Persistent statuses"}, {20, 43, "has value: Element 9, Element 11"}},
       {{0x1EB01, 0x83}, {0x1EB04, 5}}},
      // Command 10's actor picker opens at once; after it the command list
      // runs again, so one Esc leaves the editor.
      {"command 10's actor picker",
       "Down*9 Enter Down*2 Enter Home Enter",
       "Esc",
       {{15, 8, "Auto-hide actor: Actor 01"}},
       {{0x1AD57, 1}, {0x1A608, 1}}},
      {"command 10's actor picker left with Esc",
       "Down*9 Enter Down*2 Enter Up Esc",
       "Esc",
       {{15, 8, "Auto-hide actor: "}},
       {}},
  });
}

TEST(CommandsEditor, ParameterPagesOfCommands20And26) {
  runRoads({
      // Command 20 covers by job; slot 30 holds 186, nobody.
      {"command 20's cover list of jobs",
       "Down*19 Enter Down*2 Enter Down Enter Home Enter",
       "Esc Esc",
       {{15, 8, "Cover by:           Job  "}, {16, 8, "Does the covering:  Knight"}},
       {{0x18F66, 1}}},
      {"command 20's cover list starts on --none--",
       "Down*19 Enter Down*2 Enter Down Enter Up Enter",
       "Esc Esc",
       {{16, 8, "Does the covering:  Extra 2"}},
       {{0x18F66, 16}}},
      {"command 20 covered by actors",
       "Down*19 Enter Down*2 Enter Enter Down Enter Home Enter",
       "Esc Esc",
       {{15, 8, "Cover by:           Actor"}, {16, 8, "Does the covering:  Actor 01"}},
       {{0x38D5D, 0}, {0x18F66, 1}}},
      {"command 20's nobody",
       "Down*19 Enter Down*2 Enter Down*2 Enter End Enter",
       "Esc Esc",
       {{17, 8, "Disable if present: Do not disable"}},
       {{0x18F62, 17}}},
      {"command 26 unfrozen",
       "Down*25 Enter Down*2 Enter Down Enter",
       "Esc Esc",
       {{16, 8, "Freeze:  NO "}},
       {{0x1E616, 1}, {0x1E624, 0}}},
      {"command 26 toggled twice",
       "Down*25 Enter Down*2 Enter Down Enter Enter",
       "Esc Esc",
       {{16, 8, "Freeze:  YES"}},
       {}},
      {"command 26's amount",
       "Down*25 Enter Down*2 Enter Enter Home \"9\" Enter",
       "Esc Esc",
       {{15, 8, "Amount:    9"}},
       {{0x1E5FE, 9}}},
  });
}

}  // namespace
