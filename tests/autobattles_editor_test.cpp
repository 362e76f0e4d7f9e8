// The autobattles editor, driven through the program on the sample ROM. The
// sample's scripts fill their room exactly: autobattle 1 holds [193, 0]
// [0, 19] [1, 42], autobattle 2 [0, 35] [1, 255], autobattle 3 nothing;
// autobattle 1's formation word is 361.
#include "editors/battle/autobattles_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "rom/battles.h"
#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tests/field_road_support.h"

namespace {

constexpr int AUTOBATTLES_ITEM = 24;
constexpr int VIEW_ROW = 7;      // the text row of action 1
constexpr int VIEW_COLUMN = 15;  // view 1's text column

// From the list into script 1 of autobattle n.
std::string script1(int n) {
  // Autobattle 1 is already under the cursor and needs no Down; n = 3 gives "Down*2 Enter Down
  // Enter Enter". The result ends without a space, so keys added by a caller must begin with one.
  return (n > 1 ? "Down*" + std::to_string(n - 1) + " " : std::string()) + "Enter Down Enter Enter";
}

std::string& script(GameData& gd, int n, int s) {
  return gd.autobattleTable[n].scripts[s];
}

// Actions count from 1 and take two bytes each, so p = 2 writes indices 2 and 3. The script must
// already be that long, because nothing here grows it.
void setAction(GameData& gd, int n, size_t p, uint8_t kind, uint8_t argument) {
  script(gd, n, 1)[2 * p - 2] = static_cast<char>(kind);
  script(gd, n, 1)[2 * p - 1] = static_cast<char>(argument);
}

TEST(AutobattlesEditor, SampleScriptsAreWhatTheCasesExpect) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  // The explicit length is needed because the script holds zero bytes; without it the string would
  // end after "\xC1".
  EXPECT_EQ(script(*gd, 1, 1), std::string("\xC1\x00\x00\x13\x01\x2A", 6));
  EXPECT_EQ(script(*gd, 2, 1), std::string("\x00\x23\x01\xFF", 4));
  EXPECT_EQ(script(*gd, 3, 1), "");
  EXPECT_EQ(gd->autobattleTable[1].formation, 361u);
}

TEST(AutobattlesEditor, ScriptKeys) {
  // Each lambda makes the change to the game data that the keys should make, and nullptr expects
  // none. Kind 0 is a spell and kind 1 an item, with the number in the argument; a command sits in
  // the kind byte itself with argument 0, so picking the next command turns 193 into 194.
  runFieldRoads(
      AUTOBATTLES_ITEM,
      {
          {"insert on an empty script, delete in another",
           script1(3) + " Insert Esc Up*2 Enter Enter Enter Delete Esc",
           "Esc",
           {{VIEW_ROW, VIEW_COLUMN, "Cast "}},
           [](GameData& gd) {
             // The two bytes gained here are given back by the erase in script 1. The sample
             // leaves no spare room, so the insert alone would make the save fail.
             script(gd, 3, 1) = std::string("\xC0\x00", 2);
             script(gd, 1, 1).erase(0, 2);
           }},
          {"insert before the action",
           script1(1) + " Down Insert Down Delete",
           "Esc Esc",
           {{VIEW_ROW + 3, VIEW_COLUMN, "-- END --"}},
           [](GameData& gd) { setAction(gd, 1, 2, 192, 0); }},
          {"delete on -- END -- does nothing",
           script1(3) + " Delete",
           "Esc Esc",
           {{VIEW_ROW, VIEW_COLUMN, "-- END --     "}},
           nullptr},
          {"Enter on -- END -- changes nothing",
           script1(3) + " Enter Enter Down Enter Enter Up Enter Enter",
           "Esc Esc",
           {{VIEW_ROW, VIEW_COLUMN, "-- END --     "}},
           nullptr},
          {"a command picked",
           script1(1) + " Enter Enter Down Enter",
           "Esc Esc",
           {},
           [](GameData& gd) { setAction(gd, 1, 1, 194, 0); }},
          {"a spell picked",
           script1(1) + " Down Enter Enter Down Enter",
           "Esc Esc",
           {{VIEW_ROW + 1, VIEW_COLUMN, "Cast "}},
           [](GameData& gd) { setAction(gd, 1, 2, 0, 20); }},
          {"item 255 picked",
           script1(1) + " Down*2 Enter Enter End Enter",
           "Esc Esc",
           {{VIEW_ROW + 2, VIEW_COLUMN, "Use  "}, {VIEW_ROW + 3, VIEW_COLUMN, "-- END --"}},
           [](GameData& gd) { setAction(gd, 1, 3, 1, 255); }},
      });
}

// The kind step's byte rules stand when the picker is left with Esc.
TEST(AutobattlesEditor, KindSwitches) {
  // Autobattle 2 serves here because it holds both a plain spell and item 255. Between spell and
  // item the argument stays, so [0, 35] becomes [1, 35] and can go back unchanged. Item 255 has no
  // matching spell, so [1, 255] becomes [0, 1]. A switch to a command drops the argument and gives
  // [192, 0].
  runFieldRoads(
      AUTOBATTLES_ITEM,
      {
          {"spell to item keeps the argument",
           script1(2) + " Enter Down Enter Esc",
           "Esc Esc",
           {{VIEW_ROW, VIEW_COLUMN, "Use  "}},
           [](GameData& gd) { setAction(gd, 2, 1, 1, 35); }},
          {"and back to spell keeps it",
           script1(2) + " Enter Down Enter Esc Enter Up Enter Esc",
           "Esc Esc",
           {{VIEW_ROW, VIEW_COLUMN, "Cast "}},
           nullptr},
          {"item 255 to spell gives spell 1",
           script1(2) + " Down Enter Up Enter Esc",
           "Esc Esc",
           {{VIEW_ROW + 1, VIEW_COLUMN, "Cast "}},
           [](GameData& gd) { setAction(gd, 2, 2, 0, 1); }},
          {"item to command gives command 1",
           script1(2) + " Down Enter Down Enter Esc",
           "Esc Esc",
           {},
           [](GameData& gd) { setAction(gd, 2, 2, 192, 0); }},
          {"spell to command",
           script1(2) + " Enter Down*2 Enter Esc",
           "Esc Esc",
           {},
           [](GameData& gd) { setAction(gd, 2, 1, 192, 0); }},
          {"the kind menu left with Esc", script1(2) + " Enter Down Esc", "Esc Esc", {}, nullptr},
      });
}

TEST(AutobattlesEditor, FormationAndSecondScript) {
  // The formation is stored counting from 0 and shown counting from 1: the stored 361 shows as
  // 362, and one Down with Enter stores 362 and shows 363. The script 2 case deletes an action,
  // which shortens the scripts and so keeps them within their room.
  runFieldRoads(AUTOBATTLES_ITEM,
                {
                    {"formation",
                     "Enter Enter Down Enter",
                     "Esc",
                     {{1, VIEW_COLUMN, "Formation 363: "}},
                     [](GameData& gd) { gd.autobattleTable[1].formation = 362; }},
                    {"formation picker left with Esc",
                     "Enter Enter Down Esc",
                     "Esc",
                     {{1, VIEW_COLUMN, "Formation 362: "}},
                     nullptr},
                    {"script 2 of autobattle 7",
                     "Down*6 Enter Down Enter Right Enter Delete Esc",
                     "Esc",
                     {{4, VIEW_COLUMN, "Script 1"}},
                     [](GameData& gd) { script(gd, 7, 2).erase(0, 2); }},
                    // Autobattle 6 has one script: nothing of 7's second view stays.
                    {"panes of a single script",
                     "Down*6 Up",
                     "Esc",
                     {{4, 24, std::string(20, ' ')}, {VIEW_ROW, 30, std::string(20, ' ')}},
                     nullptr},
                });
}

TEST(AutobattlesEditor, ScriptsPastTheirRoomFailTheSave) {
  // One Insert adds two bytes to scripts that have no spare byte. The empty change map then shows
  // that the failed save altered nothing, not even parts unrelated to autobattles.
  const FieldRoad road = runFieldRoad(AUTOBATTLES_ITEM, script1(1) + " Insert", "Esc Esc");
  EXPECT_EQ(cellsAt(road.savedScreen, 2, 21, 26), "Autobattle script overflow");
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{}));
}

// Item 255 stays inside its script after a reload.
TEST(AutobattlesEditor, ItemTwoFiftyFiveSurvivesAReload) {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  // Only the argument of action 3 changes, from 42 to 255, so the scripts keep their length and
  // the save still fits.
  runEditor(*gd, editAutobattles, script1(1) + " Down*2 Enter Enter End Enter Esc", "Esc");
  auto reloaded = std::make_unique<GameData>();
  // The second object gets just the image and the directory, so the scripts compared below come
  // from decoding the saved bytes.
  reloaded->romImage = gd->romImage;
  reloaded->startDirectory = ROMWRIGHT_SOURCE_DIR;
  decodeTables(*reloaded);
  // A script's end is also marked by 0xFF. A reader that stopped at the first such byte would take
  // the argument for the end and lose half of the last action.
  EXPECT_EQ(reloaded->autobattleTable[1].scripts[1], std::string("\xC1\x00\x00\x13\x01\xFF", 6));
  EXPECT_EQ(reloaded->autobattleTable[2].scripts[1], gd->autobattleTable[2].scripts[1]);
}

}  // namespace
