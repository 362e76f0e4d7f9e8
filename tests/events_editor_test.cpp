// The events editor and the event command form, driven by key scripts over
// the loaded sample ROM. Each case starts on the event list, edits, leaves,
// and is checked three ways: the screen when leaving, the bytes the save
// changed (none outside the event table), and the event table that the
// saved image reads back as.
#include "editors/field/events_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "rom/event_text.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/rom_image.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

// The text a script list shows for the single byte 0xFF that ends a part; the cursor can stand on
// that line like on any other.
const std::string END_LINE = "--END--";
// A whole screen row from column 0. Rows of a list that is still on screen are compared with 78
// spaces from column 1 instead.
const std::string BLANK_ROW(80, ' ');

// Takes unsigned values so that bytes above 0x7F can be written in braces without a narrowing
// error. Each value is appended as one char, so a zero is kept: {0xFE, 0x95, 0x41, 0x75, 0x00}
// gives a string of five bytes.
std::string bytes(std::initializer_list<unsigned> values) {
  std::string text;
  for (unsigned v : values) text += static_cast<char>(v);
  return text;
}

// Decodes an image held in memory into gd. The image and the two settings are assigned before
// decodeTables, which works on gd alone. Cases call this on a fresh GameData, so nothing decoded
// for one case reaches the next.
void loadImage(GameData& gd, const std::string& image) {
  gd.romImage = image;
  gd.headerAdded = 0;
  gd.startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(gd);
}

// The image offset of command `line` (from 1) of event e as loaded; second
// part lines follow the main part.
size_t commandOffset(const GameData& gd, unsigned e, uint32_t line, bool second = false) {
  // Adds the lengths of the decoded commands before the line to the event's start, which is a
  // two-byte pointer relative to the region. runCase passes tables that already hold the edit;
  // this still gives the loaded offset because the pointer comes from the untouched image and
  // setCommand alters only the line itself. An edit that changes an earlier command's length would
  // make the result wrong.
  const EventScript& event = gd.eventScripts[e];
  size_t offset = EVENT_REGION_OFFSET + readRomWord(gd, EVENT_POINTERS_OFFSET + 2 * e);
  if (second) {
    for (const std::string& command : event.mainPart.items) offset += command.size();
  }
  const StringList& part = second ? event.secondPart : event.mainPart;
  for (uint32_t i = 1; i < line; ++i) offset += listGet(part, i).size();
  return offset;
}

// The row of line k of a part's list when the window starts at line top.
int lineRow(uint32_t k, uint32_t top = 1) {
  return 9 + static_cast<int>(k - top) + 1;
}

// One key script and its expected results. With neither `edit` nor `bytes` the image must stay
// unchanged. With `edit` alone, the changed bytes are checked only for their range and through the
// tables they read back as.
struct EditCase {
  const char* name;
  std::string keys;   // from the event list
  std::string leave;  // back to the main menu
  // Row, column and text, with an optional colour letter as the fourth value. Only these cells are
  // compared, so an empty list leaves the screen unchecked apart from its not being empty.
  std::vector<ScreenText> screen = {};
  // What the saved image must read back as: the same edit on the loaded
  // tables. None: the save changes nothing.
  std::function<void(GameData&)> edit = nullptr;
  // When given, exactly these bytes change (offsets into the loaded image).
  std::function<std::vector<ByteChange>(const GameData&)> bytes = nullptr;
};

// Decodes the same image twice: the editor works on gd through keys, while the expected edit is
// applied straight to the tables of the other copy. The two meet only at the end, when the saved
// image is decoded again.
void runCase(const EditCase& c, const std::string& image) {
  SCOPED_TRACE(c.name);
  GameData gd;
  loadImage(gd, image);
  GameData expected;
  loadImage(expected, image);
  // This changes the decoded tables only; expected.romImage keeps the loaded bytes, which
  // commandOffset relies on when it reads the event's pointer.
  if (c.edit) c.edit(expected);
  // Copied before the run because the editor saves into gd.romImage, and the expected byte changes
  // are stated against the loaded image.
  const std::string before = gd.romImage;
  const EditorRun run = runEditor(gd, editEvents, c.keys, c.leave);
  // A fatal failure returns from runCase only, so the caller's loop still goes on with the next
  // case.
  ASSERT_FALSE(run.screen.empty());
  expectCells(run.screen, run.colours, c.screen);

  // The exact comparison also fails on extra changes, so a save that rewrites neighbouring
  // commands with other values is caught here.
  if (c.bytes) {
    EXPECT_EQ(run.changes, expectedChanges(before, c.bytes(expected)));
  } else if (!c.edit) {
    EXPECT_TRUE(run.changes.empty());
  }
  // Applies to every case, with or without exact bytes. The range runs from the pointer table to
  // the end of the event region, since a change of length may move pointers as well as script
  // bytes.
  for (const auto& [offset, value] : run.changes) {
    EXPECT_TRUE(offset >= EVENT_POINTERS_OFFSET &&
                offset < EVENT_REGION_OFFSET + EVENT_REGION_BYTES)
        << "byte 0x" << std::hex << offset << " outside the event table";
  }
  // Decoding the image again shows that the edit reached the bytes and not just the editor's own
  // tables.
  GameData saved;
  loadImage(saved, gd.romImage);
  // Events are numbered from 1. All of them are compared, not just the edited one, so a save that
  // shifts or damages another event's script fails too.
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) {
    EXPECT_EQ(saved.eventScripts[e].mainPart.items, expected.eventScripts[e].mainPart.items)
        << "main part of event " << e;
    EXPECT_EQ(saved.eventScripts[e].secondPart.items, expected.eventScripts[e].secondPart.items)
        << "second part of event " << e;
  }
}

// Returns a reference into gd, as secondOf does, so the list calls in the cases' edits change the
// tables themselves.
StringList& mainOf(GameData& gd, unsigned e) {
  return gd.eventScripts[e].mainPart;
}
StringList& secondOf(GameData& gd, unsigned e) {
  return gd.eventScripts[e].secondPart;
}

// One byte of command `line` of the main part of event e.
std::function<std::vector<ByteChange>(const GameData&)> commandBytes(
    unsigned e, uint32_t line, std::vector<std::pair<size_t, unsigned>> values) {
  // Captures by copy, because the function runs long after the arguments of commandBytes are gone.
  // In each pair the first number counts from the start of the command: 0 is the command byte, 1
  // its first operand.
  return [=](const GameData& gd) {
    std::vector<ByteChange> changes;
    for (const auto& [k, value] : values)
      changes.push_back({commandOffset(gd, e, line) + k, value});
    return changes;
  };
}

std::function<void(GameData&)> setCommand(unsigned e, uint32_t line, std::string command) {
  // Replaces the whole command and leaves the number of lines alone. The command is in decoded
  // form, which for a conditional holds a count of commands where the image holds a count of
  // bytes.
  return [=](GameData& gd) { listSet(mainOf(gd, e), line, command); };
}

// The sample facts the cases stand on.
TEST(EventsEditor, SampleEventsAreWhatTheCasesExpect) {
  GameData gd;
  loadSample(gd);
  // With the flag set, 0xFC is a conditional with a flag and a count. The cases for it would mean
  // something else otherwise, so the test stops here; UnpatchedConditionalIsCrashGame covers the
  // other form.
  ASSERT_NE(gd.eventPatchFlag, 0);
  // Bit 7 of the second byte means OFF: 0xD7 is 0x80 + 87, flag 87 OFF, while 0x58 is flag 88 ON.
  // The third byte is the decoded count of 14 commands.
  EXPECT_EQ(listGet(mainOf(gd, 1), 1), bytes({0xFC, 0xD7, 14}));
  // The map byte is one less than the map number: 0x95 is 149, shown as map 150. The next two
  // bytes are X and Y, 65 and 117, and the last holds the options.
  EXPECT_EQ(listGet(mainOf(gd, 1), 2), bytes({0xFE, 0x95, 0x41, 0x75, 0x00}));
  EXPECT_EQ(listGet(mainOf(gd, 1), 3), bytes({0xFE, 0xCD, 0x60, 0x69, 0xAC}));
  EXPECT_EQ(listGet(mainOf(gd, 1), 6), bytes({0xE9, 0xBF}));
  EXPECT_EQ(listGet(mainOf(gd, 1), 7), bytes({0xEB, 0xBF, 0x6D}));
  EXPECT_EQ(listGet(mainOf(gd, 1), 8), bytes({0xD4}));
  EXPECT_EQ(listGet(mainOf(gd, 1), 13), bytes({0x6F}));
  EXPECT_EQ(listGet(mainOf(gd, 1), 21), bytes({0xE2, 0xF4, 0x40}));
  // A count of 0 means there is no second part at all. Event 3 below has one that holds nothing
  // but its END byte, and the editor shows the two differently.
  EXPECT_EQ(listCount(secondOf(gd, 1)), 0u);
  // Checks commandOffset itself against a fixed address. The road test's byte 0x90415 is the
  // operand right after this command byte.
  EXPECT_EQ(commandOffset(gd, 1, 6), 0x90414u);
  // The operands after event 1's conditional: its count can reach 208.
  EXPECT_EQ(largestConditionCount(gd, mainOf(gd, 1), 1), 208u);
  EXPECT_EQ(listGet(mainOf(gd, 2), 1), bytes({0xF7, 0x8E}));
  EXPECT_EQ(listGet(mainOf(gd, 2), 3), bytes({0xDC, 0x03}));
  EXPECT_EQ(listCount(mainOf(gd, 2)), 17u);
  EXPECT_EQ(listGet(mainOf(gd, 3), 1), bytes({0xF8, 0x40}));
  EXPECT_EQ(listGet(mainOf(gd, 3), 10), bytes({0xF8, 0x2D}));
  EXPECT_EQ(listGet(mainOf(gd, 3), 18), bytes({0xF5, 0x75}));
  EXPECT_EQ(secondOf(gd, 3).items, std::vector<std::string>{bytes({0xFF})});
  EXPECT_EQ(listGet(mainOf(gd, 4), 13), bytes({0xF2, 0xCE}));
  EXPECT_EQ(listGet(mainOf(gd, 4), 14), bytes({0xE4, 0x5B}));
  EXPECT_EQ(listGet(mainOf(gd, 4), 15), bytes({0xE0, 0x1D}));
  EXPECT_EQ(listGet(mainOf(gd, 4), 18), bytes({0xCB}));
  EXPECT_EQ(listGet(mainOf(gd, 5), 1), bytes({0xF8, 0x40}));
  EXPECT_EQ(listGet(mainOf(gd, 5), 17), bytes({0xE7, 0x58}));
  EXPECT_EQ(listCount(secondOf(gd, 5)), 2u);
  EXPECT_EQ(gd.eventScripts[5].map, 76);
  // An event with only its END line, used for the cases where the cursor has no command to act on.
  EXPECT_EQ(mainOf(gd, 11).items, std::vector<std::string>{bytes({0xFF})});
  // Map 300 needs at least eight placements, since the preview test looks at a line about
  // placement 8.
  EXPECT_EQ(gd.npcPlacements[300].entries.size(), 12u);
}

// Every operand kind through the form, with Enter and with Esc.
std::vector<EditCase> formCases() {
  // The first Enter opens the script, the next the type list, and another accepts the type and
  // enters the operands. Operands are shown one higher where they index a list. A movement byte
  // holds the subject in its high half and the action in its low half: 0x6F is placement 7 with
  // action 15, so one Down on the subject and one Up on the action give 0x7E. For messages of the
  // upper half, 0x41 is 65 + 1 + 256 = 322. Cases that leave by Esc show which operands were
  // already stored by then.
  return {
      {"number: Pause, Enter",
       "Enter Down*5 Enter Enter Home \"77\" Enter",
       "Esc Esc",
       {{lineRow(6), 1, "Pause 77 cycles "}, {31, 1, " 77"}},
       setCommand(1, 6, bytes({0xE9, 77})),
       commandBytes(1, 6, {{1, 77}})},
      {"number: Pause, Esc",
       "Enter Down*5 Enter Enter Home \"77\" Esc",
       "Esc Esc",
       {{lineRow(6), 1, "Pause 191 cycles"}}},
      {"Esc on the type list changes nothing",
       "Enter Down*5 Enter Down*3 Esc",
       "Esc Esc",
       {{lineRow(6), 1, "Pause 191 cycles"}, {28, 1, "Pause "}}},
      {"movement: subject and action",
       "Enter Down*12 Enter Enter Down Enter Up Enter",
       "Esc Esc",
       {{lineRow(13, 5), 1, "Placement 8: -N/A- bows head"},
        {31, 1, "Placement 8"},
        {34, 1, "Bow head"}},
       setCommand(1, 13, bytes({0x7E})),
       commandBytes(1, 13, {{0, 0x7E}})},
      {"movement: Esc on the subject list",
       "Enter Down*12 Enter Enter Down Esc",
       "Esc Esc",
       {{lineRow(13, 5), 1, "Placement 7: -N/A- lies down"}}},
      // Actions 9 to 16 are named for the party on a "You" line, and for a
      // placement once the subject becomes one.
      {"movement: the actions of You and of a placement",
       "Down*3 Enter Down*17",
       "Esc Esc",
       {{31, 1, "You"}, {34, 1, "Wave out"}}},
      {"movement: actions renamed when the subject changes",
       "Down*3 Enter Down*17 Enter Enter Up Enter",
       "Esc Esc Esc",
       {{45, 1, "Spin-jump"}, {42, 1, "Toggle visibility"}}},
      {"statuses: Enter flips a bit and its colour",
       "Down*3 Enter Down*13 Enter Enter Enter Esc",
       "Esc Esc",
       {{lineRow(14, 6), 1, "Add statuses: Element 10, Element 12, Element 13, Element 15"},
        {31, 1, "E", "k"},
        {32, 1, "E", "y"}},
       setCommand(4, 14, bytes({0xE4, 0x5A})),
       commandBytes(4, 14, {{1, 0x5A}})},
      {"item: Enter",
       "Down*3 Enter Down*14 Enter Enter Down Enter",
       "Esc Esc",
       {{lineRow(15, 7), 1, "Add Blade 30"}},
       setCommand(4, 15, bytes({0xE0, 0x1E})),
       commandBytes(4, 15, {{1, 0x1E}})},
      {"item: Esc",
       "Down*3 Enter Down*14 Enter Enter Down Esc",
       "Esc Esc",
       {{lineRow(15, 7), 1, "Add Blade 29"}}},
      // The stored spell set 244 is past the list: the set picker starts at
      // the last set, and Enter on both stores spell 65 into set 13.
      {"spell and set: Enter on both",
       "Enter Down*20 Enter Enter Down Enter Enter",
       "Esc Esc",
       {{lineRow(21, 13), 1, "Put Sp65"}},
       setCommand(1, 21, bytes({0xE2, 12, 0x41})),
       commandBytes(1, 21, {{1, 12}, {2, 0x41}})},
      {"spell and set: Esc on the set",
       "Enter Down*20 Enter Enter Down Enter Esc",
       "Esc Esc",
       {{lineRow(21, 13), 1, "Put Sp64"}}},
      {"actor past the list starts the picker at the last actor",
       "Down*4 Enter Down*16 Enter Enter",
       "Esc Esc Esc",
       {{50, 0, ">"}}},
      {"actor: Enter stores the actor chosen",
       "Down*4 Enter Down*16 Enter Enter Enter",
       "Esc Esc",
       {},
       setCommand(5, 17, bytes({0xE7, 20})),
       commandBytes(5, 17, {{1, 20}})},
      {"actor: Esc keeps the stored actor", "Down*4 Enter Down*16 Enter Enter Esc", "Esc Esc"},
      {"times and actions",
       "Enter Down*6 Enter Enter Home \"3\" Enter Home \"4\" Enter",
       "Esc Esc",
       {{lineRow(7), 1, "Simultaneously do the next 4 actions 3 times:"},
        {31, 6, "Times"},
        {34, 6, "Actions"}},
       setCommand(1, 7, bytes({0xEB, 3, 4})),
       commandBytes(1, 7, {{1, 3}, {2, 4}})},
      {"message of the upper half of bank 1",
       "Down*2 Enter Enter Enter Down Enter",
       "Esc Esc",
       {{lineRow(1), 1, "Show message 322 with Yes/No box. If YES:"}, {31, 1, "Message 322"}},
       setCommand(3, 1, bytes({0xF8, 0x41})),
       commandBytes(3, 1, {{1, 0x41}})},
      // The lower half offers messages 1 to 256 only.
      {"message of the lower half of bank 1",
       "Down*2 Enter Enter Up*8 Enter End Enter",
       "Esc Esc",
       {{lineRow(1), 1, "Show message 256 from bank 1 "}, {31, 1, "Message 256"}, {30, 12, "++"}},
       setCommand(3, 1, bytes({0xF0, 0xFF})),
       commandBytes(3, 1, {{0, 0xF0}, {1, 0xFF}})},
      {"conditional: flag, state and count",
       "Enter Enter Enter Down Enter Up Enter Home \"3\" Enter",
       "Esc Esc",
       {{lineRow(1), 1, "If Flag  88 is ON do the next 3 actions "}, {34, 6, "Actions"}},
       setCommand(1, 1, bytes({0xFC, 0x58, 3})),
       // Three commands of 5 bytes each.
       commandBytes(1, 1, {{1, 0x58}, {2, 15}})},
      {"conditional: the count stops at the largest that fits",
       "Enter Enter Enter Enter Enter End Enter",
       "Esc Esc",
       {{lineRow(1), 1, "If Flag  87 is OFF do the next 208 actions "}},
       setCommand(1, 1, bytes({0xFC, 0xD7, 208})),
       commandBytes(1, 1, {{2, 255}})},
      {"conditional: an edit that would overrun its count is refused",
       "Enter Enter Enter Enter Enter End Enter Down*7 Enter Down*21 Enter Enter",
       "Enter Esc Esc",
       {{2, 21, "A conditional would govern too many bytes!"}},
       setCommand(1, 1, bytes({0xFC, 0xD7, 208})),
       commandBytes(1, 1, {{2, 255}})},
      {"conditional: an append that would overrun its count is refused",
       "Enter Enter Enter Enter Enter End Enter Esc Down Shift+Enter Up Insert",
       "Enter Esc",
       {{2, 21, "A conditional would govern too many bytes!"}},
       setCommand(1, 1, bytes({0xFC, 0xD7, 208})),
       commandBytes(1, 1, {{2, 255}})},
      {"load map: X, map, option and vehicle",
       "Enter Down Enter Enter Home \"5\" Enter Enter Down Enter Enter Esc Down*4 Enter",
       "Esc Esc",
       {{lineRow(2), 1, "Load Map 151 at 5, 117 on airship, no transition "},
        {31, 6, "X"},
        {34, 6, "Y"}},
       setCommand(1, 2, bytes({0xFE, 0x96, 5, 0x75, 0x24})),
       commandBytes(1, 2, {{1, 0x96}, {2, 5}, {4, 0x24}})},
      {"load map: Esc on the map list keeps the map and its options",
       "Enter Down Enter Enter Home \"5\" Enter Enter Esc",
       "Esc Esc",
       {{lineRow(2), 1, "Load Map 150 at 5, 117 "}},
       setCommand(1, 2, bytes({0xFE, 0x95, 5, 0x75, 0x00})),
       commandBytes(1, 2, {{2, 5}})},
      // Map byte 0xCD with bit 7 names no label, so the map list shows map
      // 206 of the lower half; the vehicle bits are rewritten after Esc.
      {"load map: Esc on the vehicle list",
       "Enter Down*2 Enter Enter Enter Enter Enter Esc Esc",
       "Esc Esc",
       {{lineRow(3), 1, "Load Map 206 at 96, 105 on ship, no transition "}},
       setCommand(1, 3, bytes({0xFE, 0xCD, 0x60, 0x69, 0x27})),
       commandBytes(1, 3, {{4, 0x27}})},
      {"NPC of the upper half",
       "Down*2 Enter Down*17 Enter Enter Down Enter",
       "Esc Esc",
       {{lineRow(18, 10), 1, "Deactivate NPC 375 "}},
       setCommand(3, 18, bytes({0xF5, 0x76})),
       commandBytes(3, 18, {{1, 0x76}})},
      // Map 294 shows the formations of the upper half.
      {"formation of the upper half",
       "Down*2 Enter Down*13 Enter Enter Down Enter",
       "Esc Esc",
       {{lineRow(14, 6), 1, "Fight battle: Formation 482 "}, {31, 1, "482: "}},
       setCommand(3, 14, bytes({0xEC, 0xE1})),
       commandBytes(3, 14, {{1, 0xE1}})},
      // The operand stays: flag 206 names no shop, so the shop picker starts
      // at the last shop.
      {"type change keeps the operand",
       "Down*3 Enter Down*12 Enter Up*5 Enter Enter",
       "Esc Esc",
       {{lineRow(13, 5), 1, "Shop: "}},
       setCommand(4, 13, bytes({0xED, 32})),
       commandBytes(4, 13, {{0, 0xED}, {1, 32}})},
  };
}

TEST(EventsEditor, EachOperandKindThroughTheForm) {
  // Built once and passed by const reference; runCase decodes its own copies, so the order of the
  // cases does not matter.
  const std::string image = sampleRomFile();
  for (const EditCase& c : formCases()) runCase(c, image);
}

// The script editor's keys, the second part, and the event list.
std::vector<EditCase> scriptCases() {
  // No case here gives exact bytes: an edit such as Delete changes the script's length, so more
  // than one command's bytes can differ. The reread tables and the range check decide instead. The
  // main part starts on row 10 and the second part on row 21; when an event has no second part,
  // its whole area is blank.
  return {
      {"Delete",
       "Enter Delete",
       "Esc Esc",
       {{lineRow(1), 1, "Load Map 150 at 65, 117"}},
       [](GameData& gd) { listRemove(mainOf(gd, 1), 1); }},
      {"Delete, Enter and the form do nothing on the END line",
       "Down*10 Enter Delete Enter",
       "Esc Esc",
       {{lineRow(1), 1, END_LINE}, {28, 0, BLANK_ROW}}},
      {"Insert, then Esc on the type list",
       "Enter Insert Esc",
       "Esc Esc",
       {{lineRow(1), 1, "Placement 1: "}, {lineRow(2), 1, "If Flag  87"}},
       [](GameData& gd) { listInsert(mainOf(gd, 1), 1, bytes({0x00})); }},
      {"Insert, then the form",
       "Enter Down Insert Down*26 Enter Home \"9\" Enter",
       "Esc Esc",
       {{lineRow(2), 1, "Pause 9 cycles "}},
       [](GameData& gd) {
         listInsert(mainOf(gd, 1), 2, bytes({0xE9, 9}));
       }},
      {"Insert before the END line",
       "Down*10 Enter Insert Esc",
       "Esc Esc",
       {{lineRow(2), 1, END_LINE}},
       [](GameData& gd) { listInsert(mainOf(gd, 11), 1, bytes({0x00})); }},
      {"Backspace asks first",
       "Down Enter Backspace",
       "Enter Esc Esc",
       {{28, 1, "Really erase entire event script?"}, {31, 0, ">No"}, {32, 1, "Yes"}}},
      {"Backspace, No",
       "Down Enter Backspace Enter",
       "Esc Esc",
       {{lineRow(1), 1, "Item selection"}}},
      {"Backspace, Esc",
       "Down Enter Backspace Esc",
       "Esc Esc",
       {{lineRow(1), 1, "Item selection"}}},
      {"Backspace, Yes",
       "Down Enter Backspace Down Enter",
       "Esc Esc",
       {{lineRow(1), 1, END_LINE}, {lineRow(2), 1, std::string(78, ' ')}},
       [](GameData& gd) {
         // An erased script is not an empty list: it must keep one END byte, so the clear is
         // followed by an append.
         listClear(mainOf(gd, 2));
         listAppend(mainOf(gd, 2), bytes({0xFF}));
       }},
      // An erased main part keeps no second part.
      {"Backspace, Yes on a main part with a second part",
       "Down*2 Enter Backspace Down Enter",
       "Esc Esc",
       {{lineRow(1), 1, END_LINE}, {21, 0, BLANK_ROW}, {26, 0, BLANK_ROW}},
       [](GameData& gd) {
         listClear(mainOf(gd, 3));
         listAppend(mainOf(gd, 3), bytes({0xFF}));
         // Cleared without a new END, unlike the main part, because the second part has to vanish
         // and not become an empty one.
         listClear(secondOf(gd, 3));
       }},
      {"Tab to the second part, Insert there",
       "Down*2 Enter Tab Insert Esc",
       "Esc Esc",
       {{21, 1, "Placement 1: "}, {22, 1, END_LINE}, {21, 0, ">"}},
       [](GameData& gd) { listInsert(secondOf(gd, 3), 1, bytes({0x00})); }},
      {"Tab back to the main part",
       "Down*2 Enter Tab Tab Delete",
       "Esc Esc",
       {{lineRow(1), 0, ">Load Map 031"}},
       [](GameData& gd) { listRemove(mainOf(gd, 3), 1); }},
      {"line swap",
       "Down Enter Shift+Enter Down*2 Enter",
       "Esc Esc",
       {{lineRow(1), 1, "Inn with cost index 3"}, {lineRow(3), 1, "Item selection window"}},
       [](GameData& gd) { listSwap(mainOf(gd, 2), 1, 3); }},
      // Enter with the mark on the END line only clears it: the next Enter
      // opens the form.
      {"a mark on the END line only clears itself",
       "Down Enter End Shift+Enter Home Enter Enter",
       "Esc Esc Esc",
       {{28, 1, "Item selection window"}}},
      {"Insert clears the mark and opens the form",
       "Down Enter Shift+Enter Down Insert Esc",
       "Esc Esc",
       {{lineRow(1), 1, "Item selection"}, {lineRow(2), 1, "Placement 1: "}},
       [](GameData& gd) { listInsert(mainOf(gd, 2), 2, bytes({0x00})); }},
      {"Delete clears the mark",
       "Down Enter Down Shift+Enter Up Delete Enter",
       "Esc Esc Esc",
       {{28, 1, "Load map"}},
       [](GameData& gd) { listRemove(mainOf(gd, 2), 1); }},
      {"a line mark does not outlive its event",
       "Down Enter Shift+Enter Esc Down Enter Down Enter",
       "Esc Esc Esc",
       {{28, 1, "Load map"}}},
      {"type 42 makes a second part",
       "Enter Down*5 Enter Down*15 Enter Enter",
       "Esc Esc",
       {{lineRow(6), 1, "Show message 448 with Yes/No box. If YES:"}, {21, 1, END_LINE}},
       [](GameData& gd) {
         // The Pause's operand survives the type change: 0xBF is 191, so the message shown is 191
         // + 1 + 256 = 448.
         listSet(mainOf(gd, 1), 6, bytes({0xF8, 0xBF}));
         // The new second part must begin with an END line, or it would count as absent.
         listAppend(secondOf(gd, 1), bytes({0xFF}));
       }},
      {"deleting the only Yes/No message drops the second part",
       "Down*4 Enter Delete",
       "Esc Esc",
       {{lineRow(1), 1, "Placement 8: "}, {20, 0, BLANK_ROW}, {26, 0, BLANK_ROW}},
       [](GameData& gd) {
         listRemove(mainOf(gd, 5), 1);
         listClear(secondOf(gd, 5));
       }},
      {"retyping the only Yes/No message drops the second part",
       "Down*4 Enter Enter Up Enter Enter",
       "Esc Esc",
       {{lineRow(1), 1, "Item selection window"}, {20, 0, BLANK_ROW}},
       [](GameData& gd) {
         // One step up the type list turns 0xF8 into 0xF7, with the operand 0x40 kept. The second
         // part is dropped exactly as if the line had been deleted.
         listSet(mainOf(gd, 5), 1, bytes({0xF7, 0x40}));
         listClear(secondOf(gd, 5));
       }},
      {"a second Yes/No message keeps the second part",
       "Down*2 Enter Delete",
       "Esc Esc",
       {{21, 1, END_LINE}},
       [](GameData& gd) { listRemove(mainOf(gd, 3), 1); }},
      {"event swap",
       "Shift+Enter Down*2 Enter",
       "Esc",
       {{6, 0, ">Event 003"}, {lineRow(1), 1, "If Flag  87 is OFF"}, {20, 0, BLANK_ROW}},
       [](GameData& gd) { std::swap(gd.eventScripts[1], gd.eventScripts[3]); }},
      {"append",
       "Down*2 Shift+Enter Up*2 Insert",
       "Esc",
       {{lineRow(1), 1, "If Flag  87 is OFF"}, {21, 1, END_LINE}},
       [](GameData& gd) {
         StringList& main = mainOf(gd, 1);
         // Event 1's END has to go before event 3's commands are added, or it would end the script
         // in the middle. Event 3's own END arrives with its commands and closes the joined
         // script.
         listRemove(main, listCount(main));
         for (const std::string& command : mainOf(gd, 3).items) listAppend(main, command);
         // Event 1 has no second part of its own, so it takes over event 3's whole.
         secondOf(gd, 1) = secondOf(gd, 3);
       }},
      {"Preview as changes nothing saved",
       "Tab Down Enter",
       "Esc",
       {{1, 1, "Preview as: Map 002"}}},
  };
}

TEST(EventsEditor, ScriptKeysSecondPartsAndTheEventList) {
  const std::string image = sampleRomFile();
  for (const EditCase& c : scriptCases()) runCase(c, image);
}

// "Preview as" gives the event's lines the chosen map's placements.
TEST(EventsEditor, PreviewAsNamesTheChosenMapsPlacements) {
  GameData gd;
  loadSample(gd);
  const EventScript& event = gd.eventScripts[5];
  // Built before the run, with 300 passed as the map while the event's own map is still 76, so the
  // expected text does not depend on what the editor does.
  const std::string line = fromGameText(gd, eventCommandText(gd, event, bytes({0x77}), 300));
  // If map 300 gave placement 8 no name, the line would show -N/A- and the test could not tell
  // which map's placements were used.
  ASSERT_NE(line.substr(0, 19), "Placement 8: -N/A- ");
  // A page of the map list is ten maps: from 76, 22 pages and 4 lines give 76 + 220 + 4 = 300.
  const EditorRun run = runEditor(gd, editEvents, "Down*4 Tab PgDn*22 Down*4 Enter", "Esc");
  expectCells(run.screen, run.colours, {{1, 1, "Preview as: Map 300"}, {lineRow(2), 1, line}});
  // The chosen map is kept in the loaded tables for this session, but it is not part of the saved
  // image.
  EXPECT_EQ(gd.eventScripts[5].map, 300);
  EXPECT_TRUE(run.changes.empty());
}

// Appending an event to itself doubles it, until the events would pass
// their region: that append is refused, and the save writes what was kept.
TEST(EventsEditor, AppendsStopAtTheRegionsEnd) {
  GameData gd;
  loadSample(gd);
  size_t total = 0;
  // The limit applies to all events together, so the room left for event 1 depends on the length
  // of every other script.
  for (unsigned e = 1; e <= EVENT_COUNT; ++e) total += eventScriptByteLength(gd.eventScripts[e]);
  size_t length = eventScriptByteLength(gd.eventScripts[1]);
  unsigned appends = 0;
  // Each self-append adds the event's length less its END.
  while (total + length - 1 <= EVENT_REGION_BYTES) {
    // The total must grow before the length is doubled, since it adds the old length. A script of
    // 100 bytes becomes 199, then 397, because just one END is kept each time.
    total += length - 1;
    length += length - 1;
    ++appends;
  }
  // With fewer than two appends the test would not show that each one starts from the already
  // doubled script.
  ASSERT_GE(appends, 2u);
  std::string keys;
  // The loop runs once more than the appends that fit, so the last one is refused. Each append
  // needs its own Shift+Enter to mark the event before Insert.
  for (unsigned k = 0; k <= appends; ++k) keys += " Shift+Enter Insert";
  // Enter closes the refusal message; Esc then leaves the event list.
  const EditorRun run = runEditor(gd, editEvents, keys, "Enter Esc");
  expectCells(run.screen, run.colours, {{2, 21, "The events would not fit their region!"}});
  // Equal to the length after the last append that fits, so the refused one added nothing, not
  // even a part of the script.
  EXPECT_EQ(eventScriptByteLength(gd.eventScripts[1]), length);
  GameData saved;
  loadImage(saved, gd.romImage);
  EXPECT_EQ(saved.eventScripts[1].mainPart.items, gd.eventScripts[1].mainPart.items);
}

// With every patch byte 0xFF the conditional is the one-operand command the
// game crashes on.
TEST(EventsEditor, UnpatchedConditionalIsCrashGame) {
  std::string image = sampleRomFile();
  for (size_t k = 0; k < EVENT_PATCH_BYTE_COUNT; ++k) {
    // Written into the image before runCase decodes it, so both of its copies read 0xFC as a
    // command of two bytes. That is why the expected command below has no count and only byte 1
    // changes.
    image[EVENT_PATCH_BYTES_OFFSET + k] = static_cast<char>(0xFF);
  }
  const EditCase c = {"crash game",
                      "Enter Enter Enter Home \"9\" Enter",
                      "Esc Esc",
                      {{lineRow(1), 1, "Crash game 9 "}, {28, 1, "Crash game "}, {31, 1, "  9"}},
                      setCommand(1, 1, bytes({0xFC, 9})),
                      commandBytes(1, 1, {{1, 9}})};
  runCase(c, image);
}

// ---------------------------------------------------------------- roads

// Acceptance: a Pause through the form, saved into its one byte.
TEST(EventsEditor, RoadPauseOfEventOneReachesItsByte) {
  // Unlike the cases above, the address is written out and not worked out by commandOffset:
  // 0x90414 is the command byte, 0x90415 its operand, and 0x4D is 77.
  expectRoadEdits(15, {{"pause of event 1",
                        "Enter Down*5 Enter Enter Home \"77\" Enter",
                        "Esc",
                        {{lineRow(6), 1, "Pause 77 cycles "}},
                        {{0x90415, 0x4D}}}});
}

// Acceptance: the script view under the event list shows every event's
// first nine lines and its second part's first five, in their contexts.
class EventViewRoad : public testing::TestWithParam<unsigned> {};

// Splits the events over several test instances, each with its own demo directory, as every event
// needs a separate run of the program.
constexpr unsigned EVENTS_PER_ROAD_GROUP = 32;

TEST_P(EventViewRoad, ShowsTheLinesOfEveryEvent) {
  GameData gd;
  loadSample(gd);
  const std::string rom = buildSampleRom(false);
  DemoDir demo(rom);
  // The parameter counts from 0 and events from 1: group 1 covers events 33 to 64. The loop below
  // also stops at EVENT_COUNT, for a last group that is not full.
  const unsigned first = GetParam() * EVENTS_PER_ROAD_GROUP + 1;
  for (unsigned e = first; e < first + EVENTS_PER_ROAD_GROUP && e <= EVENT_COUNT; ++e) {
    SCOPED_TRACE(e);
    // Pages of four events, from the nearer end of the list.
    std::string keys = keysToEditor(15);
    if (e <= EVENT_COUNT / 2) {
      // Starting on event 1, event 7 needs (7 - 1) / 4 = 1 page and (7 - 1) % 4 = 2 lines: 1 + 4 +
      // 2 = 7. The other branch counts the same way back from the last event.
      keys += "PgDn*" + std::to_string((e - 1) / 4) + " Down*" + std::to_string((e - 1) % 4);
    } else {
      keys += "End PgUp*" + std::to_string((EVENT_COUNT - e) / 4) + " Up*" +
              std::to_string((EVENT_COUNT - e) % 4);
    }
    const DriveResult shown = runDrive(demo.dir.path, keys);
    ASSERT_EQ(shown.exitCode, 2);
    const std::vector<std::string> screen = splitLines(shown.screen);
    const EventScript& event = gd.eventScripts[e];
    EXPECT_EQ(cellsAt(screen, 1, 1, 12), "Preview as: ");
    // Each tuple is a part, its first screen row and the number of rows shown: rows 10 to 18 for
    // the main part and 21 to 25 for the second.
    for (const auto& [part, firstRow, rows] :
         {std::tuple{&event.mainPart, 10, 9}, std::tuple{&event.secondPart, 21, 5}}) {
      // Reset for each part, so a map loaded in the main part does not name the placements of the
      // second part's lines.
      int32_t context = event.map;
      for (int k = 1; k <= rows; ++k) {
        const std::string command = listGet(*part, static_cast<uint32_t>(k));
        // Rows past the end of the part must be blank; the command read above is used only when k
        // is within the count.
        std::string expected(78, ' ');
        if (k <= static_cast<int>(listCount(*part))) {
          expected = fromGameText(gd, eventCommandText(gd, event, command, context));
          // A Load map command changes the map for the lines after it. Its own line was built
          // first, still in the old context.
          if (static_cast<uint8_t>(command[0]) == COMMAND_LOAD_MAP) {
            // The map number is the second byte plus 1, plus 256 when bit 7 of the fifth is set:
            // 0xCD with 0xAC gives 205 + 1 + 256 = 462.
            context = static_cast<uint8_t>(command[1]) + 1 +
                      ((static_cast<uint8_t>(command[4]) & 0x80) != 0 ? 256 : 0);
          }
        }
        EXPECT_EQ(cellsAt(screen, firstRow + k - 1, 1, 78), expected) << "row " << firstRow + k - 1;
      }
    }
    if (listCount(event.secondPart) == 0) {
      // Rows 20 and 26 frame the second part, so without one they too must be blank, over the full
      // width and not just inside the frame.
      for (int row = 20; row <= 26; ++row) EXPECT_EQ(cellsAt(screen, row, 0, 80), BLANK_ROW);
    }
  }
}

// Rounds up so that a last, partly filled group is still run: 33 events would give (33 + 31) / 32
// = 2 groups. The end of the range is not itself a group.
INSTANTIATE_TEST_SUITE_P(Events, EventViewRoad,
                         testing::Range(0u, (EVENT_COUNT + EVENTS_PER_ROAD_GROUP - 1) /
                                                EVENTS_PER_ROAD_GROUP));

}  // namespace
