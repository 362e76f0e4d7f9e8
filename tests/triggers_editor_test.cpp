// The triggers editor and the event call view, driven through the program
// on the sample ROM: each road opens "Edit Triggers", makes its edit, and
// checks the screen, the save's own box and the bytes the saved file
// changed, which must be exactly those a save makes after the same edit
// done straight in the tables (nothing else changes). Refusals show their
// box, and the save after them succeeds with only the edits made before.
#include "editors/field/triggers_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "rom/maps.h"
#include "rom/triggers.h"
#include "tests/editor_test_support.h"
#include "tests/field_road_support.h"

namespace {

// Every road passes this item number, so the key scripts below start in the map list and not at
// the program's menu.
constexpr int TRIGGERS_ITEM = 16;

// Map 2's only trigger names event call 18: one case (event 79, flag 136
// ON, flag 143 OFF) and no message; the map has two bank-2 messages. The
// keys open the call's editor from the map list.
const char* const CALL_18 = "Down Enter Enter Down*2 Enter Enter";
// Three Esc are enough from inside the call view, the same number as from a trigger's command
// menu; an open event call spinner takes four. A script that stops in a box, picker or number
// field needs one more key in front: Space for a refusal box, Esc or Enter for the others.
const char* const LEAVE_CALL = "Esc*3";
// The byte of call 18's event in the image.
constexpr size_t CALL_18_EVENT = 0x9773F;
// Map 292's second trigger names event call 4: no case, the message 12
// (past the map's two messages).
const char* const CALL_4 = "End Up*92 Enter Down Enter Down*2 Enter Enter";

// Call numbers index eventCalls directly, while cases count from 0. The returned reference must
// not be kept across an insert into the case list, which may move the entries; edits that add
// cases therefore work on the list itself.
NpcScriptEntry& case18(GameData& gd) {
  return gd.eventCalls[18].cases[0];
}

// Maps are indexed by their number, but i counts from 1 as the trigger list shows it: trigger(gd,
// 7, 3) is triggers[2] of map 7. An i of 0 would wrap around, so it must lie between 1 and the
// map's trigger count.
TriggerRecord& trigger(GameData& gd, int m, size_t i) {
  return gd.mapTable[m].triggers[i - 1];
}

// The view opens with its case pane active, so calls("Insert") adds a case. Each Tab moves on from
// cases to messages to conditions and then back to cases.
std::string calls(const std::string& keys) {
  return std::string(CALL_18) + " " + keys;
}

// The recount goes along with the cases because leaving the editor recounts the treasure bases. An
// edit below that turns a treasure into a teleport sets only the type flags; without the recount
// the expected bytes would still hold the old bases of the maps after it.
void runRoads(const std::vector<FieldRoadCase>& cases) {
  runFieldRoads(TRIGGERS_ITEM, cases, recountTreasureBases);
}

// Home goes to "-- No Event --", so three Down reach event 3, which is stored as its own number.
// The expected byte is written out here, not taken from an edit of the tables, which ties the road
// to a fixed place in the file.
TEST(TriggersEditor, AcceptanceEventOfTheFirstCase) {
  const FieldRoad road = runFieldRoad(TRIGGERS_ITEM, calls("Enter Home Down*3 Enter"), LEAVE_CALL);
  EXPECT_EQ(cellsAt(road.screen, 21, 13, 9), "Event 003");
  EXPECT_EQ(saveBoxText(road.savedScreen), "Data saved");
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{{CALL_18_EVENT, 0x03}}));
}

// The panes are stacked, so their rows depend on the number of cases. With one case the case frame
// closes on row 22, messages start on row 24 and conditions on row 27; an inserted case moves
// these to 23, 25 and 28. A "+" in column 12 is the frame's corner and proves that the list ends
// there.
TEST(EventCallView, CasePaneKeys) {
  runRoads({
      {"event picker left with Esc",
       calls("Enter Home Down*3 Esc"),
       LEAVE_CALL,
       {{21, 13, "Event 079"}},
       nullptr},
      {"no event",
       calls("Enter Home Enter"),
       LEAVE_CALL,
       {{21, 13, "-- No Event --"}},
       [](GameData& gd) { case18(gd).event = 0; }},
      {"insert before the selected case",
       calls("Insert"),
       LEAVE_CALL,
       {{21, 13, "-- No Event --"},
        {22, 13, "Event 079"},
        {25, 13, "-- No messages --"},
        {28, 13, "-- Always -- "}},
       [](GameData& gd) {
         // Insert puts the empty case before the selected one and leaves the selection on the new
         // case. That is why the conditions show "-- Always -- " although event 079 still has its
         // two flags one row below.
         auto& cases = gd.eventCalls[18].cases;
         cases.insert(cases.begin(), NpcScriptEntry{});
       }},
      {"the only case deleted is emptied",
       calls("Delete"),
       LEAVE_CALL,
       {{21, 13, "-- No Event --"}, {27, 13, "-- Always -- "}},
       [](GameData& gd) { case18(gd) = NpcScriptEntry{}; }},
      {"the second case deleted",
       calls("Insert Down Delete"),
       LEAVE_CALL,
       {{21, 13, "-- No Event --"}, {22, 12, "+"}},
       [](GameData& gd) { case18(gd) = NpcScriptEntry{}; }},
      {"Tab makes the selected case the one the conditions edit",
       calls("Insert Tab Tab Insert"),
       LEAVE_CALL,
       {{28, 13, "Flag   0: OFF"}},
       [](GameData& gd) {
         auto& cases = gd.eventCalls[18].cases;
         // The OFF flag is number 0, a zero byte, so the string is built with an explicit length.
         // A plain "\0" literal would convert to an empty string and lose the condition.
         cases.insert(cases.begin(), NpcScriptEntry{"", std::string(1, '\0'), 0});
       }},
  });
}

// Messages are stored as one byte each, holding the number less one: "Message  1" is a zero byte
// and "Message  2" is 0x01. End reaches 2 because the map has two messages. Of the four Insert
// keys the last has no effect, leaving three zero bytes, and an Insert followed by Delete leaves
// the saved bytes as they were.
TEST(EventCallView, MessagePaneKeys) {
  runRoads({
      {"a message appended",
       calls("Tab Insert"),
       LEAVE_CALL,
       {{24, 13, "Message  1"}, {27, 13, "Flag 136: ON "}},
       [](GameData& gd) { gd.eventCalls[18].messages = std::string(1, '\0'); }},
      {"a message number entered, its message previewed",
       calls("Tab Insert Enter End Enter"),
       LEAVE_CALL,
       {{24, 13, "Message  2"}, {23, 52, "+"}},
       [](GameData& gd) { gd.eventCalls[18].messages = "\x01"; }},
      {"the number field left with Esc",
       calls("Tab Insert Enter End Esc"),
       LEAVE_CALL,
       {{24, 13, "Message  1"}},
       [](GameData& gd) { gd.eventCalls[18].messages = std::string(1, '\0'); }},
      {"Tab blanks the preview",
       calls("Tab Insert Enter End Enter Tab"),
       LEAVE_CALL,
       {{23, 52, std::string(28, ' ')}, {27, 52, std::string(28, ' ')}},
       [](GameData& gd) { gd.eventCalls[18].messages = "\x01"; }},
      {"three messages at most",
       calls("Tab Insert*4"),
       LEAVE_CALL,
       {{24, 13, "Message  1"}, {26, 13, "Message  1"}, {27, 12, "+"}, {29, 13, "Flag 136: ON "}},
       [](GameData& gd) { gd.eventCalls[18].messages = std::string(3, '\0'); }},
      {"a message deleted",
       calls("Tab Insert Delete"),
       LEAVE_CALL,
       {{24, 13, "-- No messages --"}},
       nullptr},
  });
}

// The pane lists the ON flags first and then the OFF flags, each in stored order. Unlike messages,
// flags are stored as their own number: 0x88 is 136 and 0x8F is 143. Enter opens the flag picker
// first, then the ON/OFF picker, and nothing is stored until the second is confirmed.
TEST(EventCallView, ConditionPaneKeys) {
  runRoads({
      {"ON to OFF moves the condition to the end",
       calls("Tab Tab Enter Enter Down Enter"),
       LEAVE_CALL,
       {{27, 13, "Flag 143: OFF"}, {28, 13, "Flag 136: OFF"}},
       [](GameData& gd) {
         // Flag 136 leaves the ON list and is appended to the OFF list, so it follows 143 in the
         // bytes just as it does on the screen.
         case18(gd).flagsOn = "";
         case18(gd).flagsOff = "\x8F\x88";
       }},
      {"the ON/OFF picker keeps its last choice",
       calls("Tab Tab Enter Enter Down Enter Enter Enter Enter"),
       LEAVE_CALL,
       {{27, 13, "Flag 136: OFF"}, {28, 13, "Flag 143: OFF"}},
       [](GameData& gd) {
         // After the first change the cursor is still on row 27, which now holds flag 143. The
         // next three Enter keys accept 143 and the picker's remembered OFF, which moves 143
         // behind 136. Had the picker started on ON again, 143 would have ended up in flagsOn.
         case18(gd).flagsOn = "";
         case18(gd).flagsOff = "\x88\x8F";
       }},
      {"another flag",
       calls("Tab Tab Enter Down Enter Enter"),
       LEAVE_CALL,
       {{27, 13, "Flag 137: ON "}, {28, 13, "Flag 143: OFF"}},
       [](GameData& gd) { case18(gd).flagsOn = "\x89"; }},
      {"flag 255 may be ON",
       calls("Tab Tab Enter End Enter Enter"),
       LEAVE_CALL,
       {{27, 13, "Flag 255: ON "}},
       [](GameData& gd) { case18(gd).flagsOn = "\xFF"; }},
      {"the flag picker left with Esc", calls("Tab Tab Enter Down Esc"), LEAVE_CALL, {}, nullptr},
      {"the ON/OFF picker left with Esc",
       calls("Tab Tab Enter Down Enter Esc"),
       LEAVE_CALL,
       {{27, 13, "Flag 136: ON "}},
       nullptr},
      {"a condition deleted",
       calls("Tab Tab Delete"),
       LEAVE_CALL,
       {{27, 13, "Flag 143: OFF"}},
       [](GameData& gd) { case18(gd).flagsOn = ""; }},
      {"a condition inserted",
       calls("Tab Tab Insert"),
       LEAVE_CALL,
       {{29, 13, "Flag   0: OFF"}},
       [](GameData& gd) { case18(gd).flagsOff += '\0'; }},
      {"Delete on Always does nothing",
       calls("Tab Tab Delete Delete Delete"),
       LEAVE_CALL,
       {{27, 13, "-- Always -- |"}},
       [](GameData& gd) { case18(gd).flagsOn = case18(gd).flagsOff = ""; }},
      {"Enter on Always adds the first condition",
       calls("Tab Tab Delete Delete Enter Down Enter Enter"),
       LEAVE_CALL,
       {{27, 13, "Flag   1: ON "}},
       [](GameData& gd) {
         // With both conditions deleted the flag picker starts at 0, so one Down gives flag 1, and
         // the ON/OFF picker still stands on ON.
         case18(gd).flagsOn = "\x01";
         case18(gd).flagsOff = "";
       }},
  });
}

// Where a box text is given, the leaving keys begin with Space to close it before the Esc keys. A
// refused change must leave the tables alone: the edit is nullptr when nothing was changed before,
// or fullEdit when the filling itself has to reach the file.
TEST(EventCallView, Refusals) {
  // 124 more empty cases make call 18 253 bytes long; a message then fills
  // it to 254.
  const std::string full = calls("Insert*124 Tab Insert");
  // Each Insert goes before the selected case, so the original case ends up last, behind the 124
  // empty ones. The script then stands exactly at the limit and must still save. From the message
  // pane one Tab leads to the conditions and two lead round to the cases, which is how the two
  // roads try both ways of growing it.
  auto fullEdit = [](GameData& gd) {
    auto& cases = gd.eventCalls[18].cases;
    cases.insert(cases.begin(), 124, NpcScriptEntry{});
    gd.eventCalls[18].messages = std::string(1, '\0');
  };
  runRoads({
      {"an OFF flag 254",
       calls("Tab Tab Enter End Up Enter Down Enter"),
       "Space " + std::string(LEAVE_CALL),
       {},
       nullptr,
       "Flags 254 and 255 cannot be OFF!"},
      {"the map list under the box comes back",
       calls("Tab Tab Enter End Up Enter Down Enter Space"),
       LEAVE_CALL,
       {{1, 1, "Map 001"}, {2, 1, "Map 002"}, {3, 1, "Map 003"}, {27, 13, "Flag 136: ON "}},
       nullptr},
      {"the last message of a call without cases",
       CALL_4 + std::string(" Tab Delete"),
       "Space " + std::string(LEAVE_CALL),
       {},
       nullptr,
       "An event call needs a case or a message!"},
      {"a condition past 254 bytes",
       full + " Tab Insert",
       "Space " + std::string(LEAVE_CALL),
       {},
       fullEdit,
       "A script holds at most 254 bytes!"},
      {"a case past 254 bytes",
       full + " Tab Tab Insert",
       "Space " + std::string(LEAVE_CALL),
       {},
       fullEdit,
       "A script holds at most 254 bytes!"},
      {"a message number past the map's starts the field at its last",
       CALL_4 + std::string(" Tab Enter"),
       "Esc " + std::string(LEAVE_CALL),
       {{24, 21, "1"}},
       nullptr},
      {"... and Enter stores it",
       CALL_4 + std::string(" Tab Enter Enter"),
       LEAVE_CALL,
       {{24, 13, "Message  2"}},
       [](GameData& gd) { gd.eventCalls[4].messages = "\x01"; }},
  });
}

// Moving the spinner changes only the preview. The trigger keeps call 18 until Enter, which stores
// the number and opens that call at once.
TEST(TriggersEditor, EventCallSpinner) {
  runRoads({
      {"moving the spinner previews the call under it",
       "Down Enter Enter Down*2 Enter Down",
       "Esc Esc Esc Esc",
       {{18, 13, "Event call: 19"}, {21, 13, "-- No Event --"}},
       nullptr},
      {"Esc shows the trigger's own call again",
       "Down Enter Enter Down*2 Enter Down Esc",
       "Esc Esc Esc",
       {{18, 13, "Event call: 18"}, {21, 13, "Event 079"}},
       nullptr},
      {"Enter names the call and opens it",
       "Down Enter Enter Down*2 Enter Down Enter",
       LEAVE_CALL,
       {{21, 13, "-- No Event --"}},
       [](GameData& gd) { trigger(gd, 2, 1).eventCall = 19; }},
  });
}

// Map 7: an event trigger (call 16), a teleport to byte 122 (X 61, Y 33,
// facing Down), a Gold treasure of code 56, ...
TEST(TriggersEditor, TypesAndTheirParameters) {
  // Down*6 selects map 7 and the next Down its second trigger; the last Enter opens that trigger's
  // command menu. There the first command is the location, one Down leads to the type and two lead
  // to the parameters.
  const std::string teleport = "Down*6 Enter Down Enter";
  const std::string treasure = "Down*6 Enter Down*2 Enter";
  // The tables hold other numbers than the screen shows: for a lower map the destination is the
  // map number less one (253 for map 254), and Gold is kept in tens, so 57 shows as 570. The
  // yes/no fields and the type flags use 0xFF for set.
  runRoads({
      {"a teleport's lines",
       "Down*6 Enter Down",
       "Esc Esc",
       {{15, 13, "Type: Teleport"},
        {18, 13, "To:     Map 123"},
        {19, 13, "X:      61"},
        {20, 13, "Y:      33"},
        {21, 13, "Facing: Down"}},
       nullptr},
      {"a treasure's lines",
       "Down*6 Enter Down*2",
       "Esc Esc",
       {{15, 13, "Type: Treasure"},
        {18, 13, "Type:     Gold"},
        {19, 13, "Contents: 560"},
        {20, 13, "Trapped:  NO "},
        {21, 13, "Battle:   "}},
       nullptr},
      {"a treasure made a teleport shows the teleport's own fields",
       treasure + " Down Enter Home Enter",
       "Esc Esc Esc",
       {{15, 13, "Type: Teleport"},
        {18, 13, "To:     Map 001"},
        {19, 13, "X:      0 "},
        {21, 13, "Facing: Up"}},
       [](GameData& gd) {
         // Only the two type flags change; contents and the other treasure fields stay in the
         // record. The next road relies on this: switching back shows 560 again and saves no
         // changed byte.
         trigger(gd, 7, 3).isTreasure = 0;
         trigger(gd, 7, 3).isTeleport = 0xFF;
       }},
      {"... and back again its old contents",
       treasure + " Down Enter Home Enter Enter Down Enter",
       "Esc Esc Esc",
       {{15, 13, "Type: Treasure"}, {19, 13, "Contents: 560"}},
       nullptr},
      {"a treasure made an event trigger names call 1",
       treasure + " Down Enter End Enter",
       "Esc Esc Esc",
       {{15, 13, "Type: Event"}, {18, 13, "Event call: 1 "}},
       [](GameData& gd) {
         // An event trigger is one with neither type flag set. Its call has to be filled in as
         // well, because a call of 0 names none.
         trigger(gd, 7, 3).isTreasure = 0;
         trigger(gd, 7, 3).eventCall = 1;
       }},
      {"the lower map picker ends at map 254",
       teleport + " Down*2 Enter Enter End Enter",
       "Esc Esc Esc Esc",
       {{18, 13, "To:     Map 254"}},
       [](GameData& gd) { trigger(gd, 7, 2).destMap = 253; }},
      {"teleport X stops at 63",
       teleport + " Down*2 Enter Down Enter \"99\" Enter",
       "Esc Esc Esc Esc",
       {{19, 13, "X:      63"}},
       [](GameData& gd) { trigger(gd, 7, 2).destX = 63; }},
      {"teleport Y",
       teleport + " Down*2 Enter Down*2 Enter End Enter",
       "Esc Esc Esc Esc",
       {{20, 13, "Y:      255"}},
       [](GameData& gd) { trigger(gd, 7, 2).destY = 255; }},
      {"teleport facing",
       teleport + " Down*2 Enter Down*3 Enter Down Enter",
       "Esc Esc Esc Esc",
       {{21, 13, "Facing: Left"}},
       [](GameData& gd) { trigger(gd, 7, 2).facing = 3; }},
      {"treasure type toggled",
       treasure + " Down*2 Enter Enter",
       "Esc Esc Esc Esc",
       {{18, 13, "Type:     Item"}},
       [](GameData& gd) { trigger(gd, 7, 3).isItem = 0xFF; }},
      {"treasure gold chosen",
       treasure + " Down*2 Enter Down Enter Down Enter",
       "Esc Esc Esc Esc",
       {{19, 13, "Contents: 570"}},
       [](GameData& gd) { trigger(gd, 7, 3).contents = 57; }},
      {"treasure trapped",
       treasure + " Down*2 Enter Down*2 Enter",
       "Esc Esc Esc Esc",
       {{20, 13, "Trapped:  YES"}},
       [](GameData& gd) { trigger(gd, 7, 3).trapped = 0xFF; }},
      {"treasure battle",
       treasure + " Down*2 Enter Down*3 Enter End Enter",
       "Esc Esc Esc Esc",
       {},
       [](GameData& gd) { trigger(gd, 7, 3).trapBattle = 63; }},
      {"location X typed",
       teleport + " Enter Enter Home \"5\" Enter",
       "Esc Esc Esc Esc",
       {{11, 13, "X:   5"}},
       [](GameData& gd) { trigger(gd, 7, 2).x = 5; }},
      {"location Y stops at 127",
       teleport + " Enter Down Enter End Enter",
       "Esc Esc Esc Esc",
       {{12, 13, "Y: 127"}},
       [](GameData& gd) { trigger(gd, 7, 2).y = 127; }},
  });
}

// Map 262's first trigger and map 267's second are teleports of upper maps,
// to bytes 121 and 152.
TEST(TriggersEditor, UpperMapDestinations) {
  // End lands on map 384, so Up*122 reaches map 262 and Up*117 map 267. The rest opens the first
  // trigger, its parameters and the map picker.
  const std::string map262 = "End Up*122 Enter Enter Down*2 Enter Enter";
  // For an upper map the byte counts from map 257: 257 is stored as 0 and 286 as 29. The bytes 252
  // and 253 still mean the lower maps 253 and 254, which close the picker's list, so Home gives
  // 257 and End gives 254. Byte 152 fits neither group and is kept until a choice is confirmed.
  runRoads({
      {"map 253 stores 252",
       map262 + " End Up Enter",
       "Esc Esc Esc Esc",
       {{18, 13, "To:     Map 253"}},
       [](GameData& gd) { trigger(gd, 262, 1).destMap = 252; }},
      {"map 254 is the picker's last",
       map262 + " End Enter",
       "Esc Esc Esc Esc",
       {{18, 13, "To:     Map 254"}},
       [](GameData& gd) { trigger(gd, 262, 1).destMap = 253; }},
      {"map 257 stores 0",
       map262 + " Home Enter",
       "Esc Esc Esc Esc",
       {{18, 13, "To:     Map 257"}},
       [](GameData& gd) { trigger(gd, 262, 1).destMap = 0; }},
      {"a byte that names no map",
       "End Up*117 Enter Down",
       "Esc Esc",
       {{18, 13, "To:     UNKNOWN"}},
       nullptr},
      {"its picker starts on map 286",
       "End Up*117 Enter Down Enter Down*2 Enter Enter Enter",
       "Esc Esc Esc Esc",
       {{18, 13, "To:     Map 286"}},
       [](GameData& gd) { trigger(gd, 267, 2).destMap = 29; }},
  });
}

// Map 27: a teleport, an event trigger (call 28), a treasure and another
// event trigger (call 25).
TEST(TriggersEditor, TriggerListKeys) {
  runRoads({
      {"Insert on a map without triggers",
       "Enter Insert",
       "Esc Esc",
       {{11, 1, "Trigger 1 "}, {15, 13, "Type: Event"}, {18, 13, "Event call: 1 "}},
       [](GameData& gd) {
         // A new trigger is an event trigger naming call 1, so only that field is set.
         TriggerRecord t;
         t.eventCall = 1;
         gd.mapTable[1].triggers.push_back(t);
       }},
      {"Delete renumbers the rest",
       "Down*26 Enter Down Delete",
       "Esc Esc",
       {{11, 1, "Trigger 1 "}, {12, 1, "Trigger 2 "}, {13, 1, "Trigger 3 "}, {14, 0, "+"}},
       [](GameData& gd) {
         // The deleted trigger is the second one, the event trigger of call 28; those behind it
         // move up and keep their order.
         auto& ts = gd.mapTable[27].triggers;
         ts.erase(ts.begin() + 1);
       }},
      {"a marked trigger swaps with the selected",
       "Down*26 Enter Shift+Enter Down Enter",
       "Esc Esc",
       {{18, 13, "To:     "}},
       [](GameData& gd) {
         // The swap exchanges whole records while the selection stays on the second row. That row
         // now holds the teleport, which is why a "To:" line is shown.
         auto& ts = gd.mapTable[27].triggers;
         std::swap(ts[0], ts[1]);
       }},
      {"Insert clears the mark",
       "Down*26 Enter Shift+Enter Insert Down Enter Esc",
       "Esc Esc",
       {{12, 1, "Trigger 2 "}},
       [](GameData& gd) {
         // The new trigger goes before the marked one, and Down selects the old first trigger.
         // With the mark gone, Enter opens its command menu and Esc closes it. A mark that
         // survived would make Enter swap two triggers, and the saved bytes would differ from this
         // edit.
         TriggerRecord t;
         t.eventCall = 1;
         auto& ts = gd.mapTable[27].triggers;
         ts.insert(ts.begin(), t);
       }},
      {"Shift+Enter and Enter on None change nothing",
       "Enter Shift+Enter Enter",
       "Esc Esc",
       {{11, 1, "-- None --"}},
       nullptr},
  });
}

TEST(TriggersEditor, LeavingRecountsTreasureBases) {
  const std::string before = sampleRomFile();
  // The new trigger starts as an event trigger, the last entry of the type picker, so one Up makes
  // it a treasure.
  const FieldRoad road =
      runFieldRoad(TRIGGERS_ITEM, "Down*9 Enter Insert Enter Down Enter Up Enter", "Esc*3");
  EXPECT_EQ(cellsAt(road.screen, 15, 13, 14), "Type: Treasure");
  // This road does not go through runRoads, so the recount is called here by hand. Appending
  // matches the editor's Insert only because map 10 has no other triggers.
  EXPECT_EQ(road.changes, modelChanges([](GameData& gd) {
              TriggerRecord t;
              t.isTreasure = 0xFF;
              gd.mapTable[10].triggers.push_back(t);
              recountTreasureBases(gd);
            }));
  // Maps 11 to 251 have one treasure more before them; maps 252 to 256 are
  // not stored, and the upper half counts from map 257 again.
  for (int m = 1; m <= MAP_COUNT; ++m) {
    // The treasure base is byte 12 of the map's property record.
    const size_t base = MAP_PROPERTY_BASE + MAP_PROPERTY_SIZE * static_cast<size_t>(m) + 12;
    SCOPED_TRACE(m);
    if (m >= 11 && m <= 251) {
      // The key must be asserted first, since at() throws when it is missing.
      ASSERT_TRUE(road.changes.count(base));
      // The sum is cut back to a byte, as a base of 255 would come round to 0.
      EXPECT_EQ(road.changes.at(base), static_cast<uint8_t>(before[base] + 1));
    } else {
      // Map 10 itself keeps its base, because a base counts the treasures of the maps before it
      // and not the map's own.
      EXPECT_EQ(road.changes.count(base), 0u);
    }
  }
}

// The bytes a save changes after `fixture` and then `edit`, against the
// sample.
std::map<size_t, uint8_t> fixtureChanges(const std::function<void(GameData&)>& fixture,
                                         const std::function<void(GameData&)>& edit) {
  // Changes are measured against the untouched sample, so the bytes of the fixture have to be part
  // of the expectation too. The edit may be null; calling an empty std::function would throw.
  return modelChanges([&](GameData& gd) {
    fixture(gd);
    if (edit) edit(gd);
  });
}

// Pushing a record does not update triggerCount, so the two must be raised together or the loop
// would not end. The fillers go to map 3, which leaves map 2 as the sample has it, and nothing is
// added when the count is already at the limit.
void fillTo979(GameData& gd) {
  TriggerRecord filler;
  filler.eventCall = 1;
  while (gd.triggerCount < MAX_TRIGGERS) {
    gd.mapTable[3].triggers.push_back(filler);
    ++gd.triggerCount;
  }
}

TEST(TriggersEditor, InsertStopsAt979Triggers) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  fillTo979(*gd);
  // Insert on map 2 changes nothing; after a Delete it works once more.
  const EditorRun run = runEditor(*gd, editTriggers, "Down Enter Insert", "Delete Insert Esc Esc");
  // The screen is read after the first Insert and before the Delete: one trigger on row 11 and the
  // frame closing on row 12 show that the Insert was refused.
  EXPECT_EQ(cellsAt(run.screen, 11, 1, 10), "Trigger 1 ");
  EXPECT_EQ(cellsAt(run.screen, 12, 0, 1), "+");
  // Delete takes the count to 978 and the second Insert back to 979, so the editor must keep
  // triggerCount current in both directions.
  EXPECT_EQ(gd->triggerCount, MAX_TRIGGERS);
  ASSERT_EQ(gd->mapTable[2].triggers.size(), 1u);
  EXPECT_EQ(gd->mapTable[2].triggers[0].eventCall, 1);
  // The trigger naming call 18 is gone and a fresh one naming call 1 has its place, so the whole
  // record is replaced.
  EXPECT_EQ(run.changes, fixtureChanges(fillTo979, [](GameData& g) {
              g.mapTable[2].triggers[0] = TriggerRecord{};
              g.mapTable[2].triggers[0].eventCall = 1;
            }));
}

// Slot 0 stays because calls are numbered from 1. Event triggers are set to 0 so that none names a
// call that no longer exists; teleports and treasures are left as they are.
void dropEventCalls(GameData& gd) {
  gd.eventCalls.resize(1);
  for (MapRecord& map : gd.mapTable) {
    for (TriggerRecord& t : map.triggers) {
      if (t.isTeleport == 0 && t.isTreasure == 0) t.eventCall = 0;
    }
  }
}

TEST(TriggersEditor, WithoutEventCallsAnEventTriggerNamesNone) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  dropEventCalls(*gd);
  // "Edit parameters" does nothing: the command menu stays.
  const EditorRun run = runEditor(*gd, editTriggers, "Down Enter Enter Down*2 Enter", "Esc*3");
  expectCells(run.screen, {},
              {{15, 13, "Type: Event"}, {21, 13, "-- EMPTY --"}, {24, 13, "-- No messages --"}});
  // No call may be picked on the way through the menu. Three Esc are enough to leave, which also
  // shows that no spinner had opened.
  EXPECT_EQ(gd->mapTable[2].triggers[0].eventCall, 0);
  EXPECT_EQ(run.changes, fixtureChanges(dropEventCalls, nullptr));
}

// Values past what the pickers and fields offer start them inside their
// range; Esc keeps the stored value and only Enter replaces it.
TEST(TriggersEditor, ValuesPastTheirRangeChangeOnlyOnEnter) {
  // The keys stop with the picker or field still open, so the screen shows where it starts. The
  // first key of leave then either drops or confirms that value.
  struct Case {
    const char* name;
    std::string keys;
    std::string leave;
    ScreenText shown;
    bool entered;
  };
  // The extra Enter opens the event picker of the call's only case.
  const std::string call = std::string(CALL_18) + " Enter";
  // This opens the location of map 2's first trigger and then its Y field.
  const std::string y = "Down Enter Enter Enter Down Enter";
  const std::vector<Case> cases = {
      {"event 255, Esc", call, "Esc Esc*3", {21, 13, "Event 254"}, false},
      {"event 255, Enter", call, "Enter Esc*3", {21, 13, "Event 254"}, true},
      {"Y 200, Esc", y, "Esc Esc*4", {12, 16, "127"}, false},
      {"Y 200, Enter", y, "Enter Esc*4", {12, 16, "127"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gd = std::make_unique<GameData>();
    loadSample(*gd);
    // Both values are put out of range in every case, though each case opens just one of them.
    case18(*gd).event = 255;
    trigger(*gd, 2, 1).y = 200;
    const EditorRun run = runEditor(*gd, editTriggers, c.keys, c.leave);
    expectCells(run.screen, {}, {c.shown});
    if (c.keys == call) {
      // Enter stores the nearest value on offer, 254 for event 255 and likewise 127 for Y 200,
      // while Esc keeps the old number.
      EXPECT_EQ(case18(*gd).event, c.entered ? 254 : 255);
    } else {
      EXPECT_EQ(trigger(*gd, 2, 1).y, c.entered ? 127 : 200);
    }
  }
}

}  // namespace
