// The actors editor through the whole program: keys from the start, the
// screen while the program waits, and the bytes a save then changed in the
// file, on the sample ROM and on copies of it prepared for one case.
#include "editors/items/actors_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rom/game_data.h"
#include "rom/load_save.h"
#include "tests/editor_test_support.h"
#include "tools/sample/sample.h"

namespace {

constexpr int ACTORS_ITEM = 13;

constexpr size_t commandOf(unsigned actor, unsigned slot) {
  return 0x9FF4F + 5 * actor + slot;
}
constexpr size_t equipmentOf(unsigned actor) {
  return 0x7ACF8 + 7 * actor;  // + 1 head, 2 body, 3 arms, 4/5 first hand, 6/7 second hand
}
constexpr size_t loadOf(unsigned actor) {
  return 0x6899 + actor;
}
constexpr size_t saveOf(unsigned actor) {
  return 0x691C + actor;
}
constexpr size_t pointerOf(unsigned actor) {
  return 0x7B700 + 2 * (actor - 1);
}
constexpr size_t characterName(unsigned n) {
  return 0x7A90A + 6 * n;
}
constexpr size_t SPECIAL_SET_NAME = 0xB405;
constexpr size_t SPECIAL_SET_ACTOR = 0xB1B3;
constexpr size_t JOB_CHANGE_ACTOR = 0x67B8;
constexpr size_t JOB_CHANGE_JOB = 0x67BC;

// Keys from the actor list to each item of actor 1's menu.
const std::string COMMANDS = "Enter Enter";
const std::string EQUIPMENT = "Enter Down Enter";
const std::string LOAD_SAVE = "Enter Down*2 Enter";
const std::string NAME = "Enter Down*3 Enter";
const std::string SPECIAL_SET = "Enter Down*4 Enter";
const std::string JOB_CHANGE = "Enter Down*5 Enter";

const std::string& sample() {
  static const std::string rom = buildSampleRom(false);
  return rom;
}

unsigned wordAt(const std::string& rom, size_t offset) {
  return static_cast<uint8_t>(rom[offset]) | static_cast<uint8_t>(rom[offset + 1]) << 8;
}

// The pointer word of actor a becoming `word`.
std::vector<ByteChange> pointerBytes(unsigned actor, unsigned word) {
  return {{pointerOf(actor), word & 0xFF}, {pointerOf(actor) + 1, word >> 8}};
}

std::vector<ByteChange> joined(std::vector<ByteChange> a, const std::vector<ByteChange>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void runCases(const std::string& rom, const std::vector<RoadEdit>& cases) {
  expectRoadEdits(rom, ACTORS_ITEM, cases);
}

// ----------------------------------------------------------------- the screen

// Actor 1: commands Sing, Pray, Aim, Kick and none; Blade 5 and Shield 2,
// Helm 25, Mail 45, Glove 65; it is character 1's initial actor and saves
// to shadow slot 1; its name is Bryn. Actor 12 gets the special set and
// actor 9 becomes a Ninja upon return.
TEST(ActorsEditor, ShowsTheActorUnderThePointer) {
  runCases(sample(),
           {
               {"actor 1",
                "",
                "",
                {{1, 0, ">Actor 01"},
                 {1, 11, "Sing "},
                 {4, 11, "Kick "},
                 {5, 11, "     "},
                 {1, 18, "Blade 5     "},
                 {2, 18, "Shield 2    "},
                 {3, 18, "Helm 25     "},
                 {4, 18, "Mail 45     "},
                 {5, 18, "Glove 65    "},
                 {8, 11, "Load:     Character 01"},
                 {9, 11, "Save:     Shadow slot 1"},
                 {10, 11, "Levelups: Character 01"},
                 {13, 11, "Replace Black with Ninjt for Actor 12"},
                 {16, 11, "Change Actor 09's job to Ninja   upon return"},
                 {19, 11, "Bryn  "}},
                {}},
               // Actor 4 holds 20 of Blade 17, loads from shadow
               // slot 4 and shares character 2's table; actor 3
               // discards.
               {"actor 4",
                "Down*3",
                "",
                {{1, 18, "Blade 17  20"},
                 {2, 18, "            "},
                 {8, 11, "Load:     Shadow slot 4"},
                 {10, 11, "Levelups: Character 02"}},
                {}},
               {"actor 3", "Down*2", "", {{9, 11, "Save:     Discard      "}}, {}},
               // Actor 11's head item 131 and actor 12's body item
               // 152 lie outside their rows' classes; actor 18
               // uses the second pointer past the characters'
               // tables.
               {"actor 12", "Down*11", "", {{3, 18, "            "}, {4, 18, "            "}}, {}},
               {"actor 18", "Down*17", "", {{10, 11, "Levelups:              "}}, {}},
           });
}

// ------------------------------------------------------------------ commands

TEST(ActorsEditor, CommandSlots) {
  runCases(sample(),
           {
               {"slot 1 none",
                COMMANDS + " Enter Home Enter",
                "Esc",
                {{1, 11, "     "}},
                {{commandOf(1, 1), 0xFF}}},
               {"slot 5 Fight",
                COMMANDS + " Down*4 Enter Down Enter",
                "Esc",
                {{5, 11, "Fight"}},
                {{commandOf(1, 5), 0}}},
               {"slot 2 the last command",
                COMMANDS + " Down Enter End Enter",
                "Esc",
                {{2, 11, "Show "}},
                {{commandOf(1, 2), 25}}},
               {"slot 1 Esc", COMMANDS + " Enter Home Esc", "Esc", {{1, 11, "Sing "}}, {}},
               // The picker opens over its slot.
               {"picker over slot 3",
                COMMANDS + " Down*2 Enter Down",
                "Esc Esc",
                {{3, 11, "Kick "}},
                {}},
           });
}

// A slot past the 26 commands shows nothing; its picker opens at the last
// command, and Esc keeps the byte.
TEST(ActorsEditor, CommandSlotPastTheCommands) {
  const std::string rom = preparedSample([](GameData& gd) { gd.actorTable[1].commands[1] = 40; });
  runCases(rom, {
                    {"shown empty", "", "", {{1, 11, "     "}}, {}},
                    {"Esc keeps it", COMMANDS + " Enter Esc", "Esc", {}, {}},
                    {"Enter takes the last command",
                     COMMANDS + " Enter Enter",
                     "Esc",
                     {{1, 11, "Show "}},
                     {{commandOf(1, 1), 25}}},
                });
}

// ----------------------------------------------------------------- equipment

// The hand picker: "-----", the weapons 1 to 95, "-----" in the place of 96,
// the shields 97 to 111. Arrows are 84 to 95; helms 112 to 130, mails 131
// to 151, gloves 152 to 175.
TEST(ActorsEditor, EquipmentRows) {
  const size_t e = equipmentOf(1);
  runCases(
      sample(),
      {
          {"first hand cleared",
           EQUIPMENT + " Enter Home Enter",
           "Esc",
           {{1, 18, "            "}},
           {{e + 4, 0}, {e + 5, 0}}},
          {"the second none clears too",
           EQUIPMENT + " Enter End Up*15 Enter",
           "Esc",
           {{1, 18, "            "}},
           {{e + 4, 0}, {e + 5, 0}}},
          {"a sword",
           EQUIPMENT + " Enter Down Enter",
           "Esc",
           {{1, 18, "Blade 6     "}},
           {{e + 4, 6}}},
          {"a shield in the first hand",
           EQUIPMENT + " Enter End Enter",
           "Esc",
           {{1, 18, "Shield 15   "}},
           {{e + 4, 111}}},
          // An arrow asks for the quantity, from 20 for a hand that held 1.
          {"arrows, 20",
           EQUIPMENT + " Enter Home Down*84 Enter Enter",
           "Esc",
           {{1, 18, "Arrow 84  20"}},
           {{e + 4, 84}, {e + 5, 20}}},
          {"arrows, Esc keeps 20",
           EQUIPMENT + " Enter Home Down*84 Enter Esc",
           "Esc",
           {{1, 18, "Arrow 84  20"}},
           {{e + 4, 84}, {e + 5, 20}}},
          {"arrows, up to 99",
           EQUIPMENT + " Enter Home Down*84 Enter \"999\" Enter",
           "Esc",
           {{1, 18, "Arrow 84  99"}},
           {{e + 4, 84}, {e + 5, 99}}},
          {"arrows, down to 1",
           EQUIPMENT + " Enter Home Down*84 Enter Home Enter",
           "Esc",
           {{1, 18, "Arrow 84    "}},
           {{e + 4, 84}, {e + 5, 1}}},
          {"the quantity field over the row",
           EQUIPMENT + " Enter Home Down*84 Enter Down",
           "Esc Esc",
           {{1, 27, ">19|"}},
           {{e + 4, 84}, {e + 5, 20}}},
          {"hand Esc", EQUIPMENT + " Enter Down Esc", "Esc", {{1, 18, "Blade 5     "}}, {}},
          {"second hand cleared",
           EQUIPMENT + " Down Enter Home Enter",
           "Esc",
           {{2, 18, "            "}},
           {{e + 6, 0}, {e + 7, 0}}},
          {"head",
           EQUIPMENT + " Down*2 Enter Down Enter",
           "Esc",
           {{3, 18, "Helm 26     "}},
           {{e + 1, 122}}},
          {"head none",
           EQUIPMENT + " Down*2 Enter Home Enter",
           "Esc",
           {{3, 18, "            "}},
           {{e + 1, 0}}},
          {"body last",
           EQUIPMENT + " Down*3 Enter End Enter",
           "Esc",
           {{4, 18, "Mail 55     "}},
           {{e + 2, 151}}},
          {"arms",
           EQUIPMENT + " Down*4 Enter Up Enter",
           "Esc",
           {{5, 18, "Glove 64    "}},
           {{e + 3, 160}}},
          {"arms Esc", EQUIPMENT + " Down*4 Enter Up Esc", "Esc", {{5, 18, "Glove 65    "}}, {}},
      });
}

TEST(ActorsEditor, HandQuantities) {
  // Actor 4 holds 20 of a sword: another sword holds 1.
  const size_t e4 = equipmentOf(4);
  runCases(sample(), {{"a sword after a quantity",
                       "Down*3 " + EQUIPMENT + " Enter Down Enter",
                       "Esc",
                       {{1, 18, "Blade 18    "}},
                       {{e4 + 4, 18}, {e4 + 5, 1}}}});
  // The second hand's field starts from the second hand's own quantity.
  const std::string rom = preparedSample([](GameData& gd) {
    gd.actorTable[1].secondHandItem = 90;
    gd.actorTable[1].secondHandQuantity = 30;
  });
  const size_t e = equipmentOf(1);
  runCases(rom, {{"second hand arrows",
                  EQUIPMENT + " Down Enter Enter Up Enter",
                  "Esc",
                  {{2, 18, "Arrow 90  31"}},
                  {{e + 7, 31}}},
                 {"second hand Esc keeps 30",
                  EQUIPMENT + " Down Enter Enter Esc",
                  "Esc",
                  {{2, 18, "Arrow 90  30"}},
                  {}}});
}

// Actor 11 wears item 131, a mail, as its head item: nothing shows, the
// picker opens at "-----", and Esc keeps the byte.
TEST(ActorsEditor, ItemOutsideItsRow) {
  const size_t e = equipmentOf(11);
  const std::string open = "Down*10 " + EQUIPMENT + " Down*2 Enter ";
  runCases(sample(),
           {
               {"picker at none", open, "Esc Esc", {{3, 18, "-----"}}, {}},
               {"Esc keeps it", open + "Esc", "Esc", {{3, 18, "            "}}, {}},
               {"Enter clears it", open + "Enter", "Esc", {}, {{e + 1, 0}}},
               {"a helm", open + "End Enter", "Esc", {{3, 18, "Helm 34     "}}, {{e + 1, 130}}},
           });
}

// With the shields' end moved to 90, ids 90 to 95 are still weapons and 96
// is none: the helms start at 97, and the picker's entries keep their own
// ids (entry 26 is 121, Down from it 122).
TEST(ActorsEditor, ArmorPickerKeepsTheIdsOfItsEntries) {
  const std::string rom = preparedSample([](GameData& gd) { gd.featureValues.headStart = 90; });
  runCases(rom, {{"head one on",
                  EQUIPMENT + " Down*2 Enter Down Enter",
                  "Esc",
                  {},
                  {{equipmentOf(1) + 1, 122}}}});
}

// ----------------------------------------------------------------- load/save

// Character 3's table starts at 0x7B728 + 353 + 333, from level 10.
constexpr unsigned C3_POINTER = 0x7B728 + 353 + 333 - 50 - 0x701FB;

TEST(ActorsEditor, AcceptanceLoadFromCharacterThree) {
  ASSERT_EQ(C3_POINTER, 0xB7A9u);
  const RoadResult road = runRoad(
      sample(), keysToEditor(ACTORS_ITEM) + "Down*3 " + LOAD_SAVE + " Enter Home Down*2 Enter Esc",
      "Esc");
  EXPECT_EQ(road.shownExit, 2);
  EXPECT_EQ(cellsAt(road.screen, 8, 11, 22), "Load:     Character 03");
  EXPECT_EQ(cellsAt(road.screen, 10, 11, 22), "Levelups: Character 03");
  EXPECT_EQ(road.savedExit, 2);
  EXPECT_EQ(road.changes, (std::map<size_t, uint8_t>{
                              {0x689D, 0x02}, {0x7AB40, 0xC4}, {0x7B706, 0xA9}, {0x7B707, 0xB7}}));
}

TEST(ActorsEditor, LoadSaveRows) {
  const std::string actor4 = "Down*3 " + LOAD_SAVE;
  runCases(
      sample(),
      {
          // Shadow slot 2 is entry 17: the levelups and the characters stay.
          {"load from shadow slot 2",
           actor4 + " Enter Up*2 Enter",
           "Esc",
           {{8, 11, "Load:     Shadow slot 2"}, {10, 11, "Levelups: Character 02"}},
           {{loadOf(4), 0x82}}},
          {"load Esc", actor4 + " Enter Home Esc", "Esc", {{8, 11, "Load:     Shadow slot 4"}}, {}},
          // Character 14 is saved in no record; the spare slot of its
          // levelups is the pointer 0x0ABC the load found.
          {"load from character 14",
           actor4 + " Enter Up*5 Enter",
           "Esc",
           {{8, 11, "Load:     Character 14"}, {10, 11, "Levelups: Character 14"}},
           joined({{loadOf(4), 0x0D}}, pointerBytes(4, 0x0ABC))},
          {"save discards",
           LOAD_SAVE + " Down Enter Home Enter",
           "Esc",
           {{9, 11, "Save:     Discard      "}},
           {{saveOf(1), 0x80}}},
          {"save to slot 3",
           LOAD_SAVE + " Down Enter Down*2 Enter",
           "Esc",
           {{9, 11, "Save:     Shadow slot 3"}},
           {{saveOf(1), 3}}},
          {"save of a discarding actor",
           "Down*2 " + LOAD_SAVE + " Down Enter End Enter",
           "Esc",
           {{9, 11, "Save:     Shadow slot 4"}},
           {{saveOf(3), 4}}},
          {"levelups of character 5",
           actor4 + " Down*2 Enter Down*3 Enter",
           "Esc",
           {{10, 11, "Levelups: Character 05"}},
           pointerBytes(4, wordAt(sample(), pointerOf(6)))},
          {"levelups of character 14",
           actor4 + " Down*2 Enter End Enter",
           "Esc",
           {{10, 11, "Levelups: Character 14"}},
           pointerBytes(4, 0x0ABC)},
          {"levelups Esc",
           actor4 + " Down*2 Enter Home Esc",
           "Esc",
           {{10, 11, "Levelups: Character 02"}},
           {}},
          // Slot 15 (pointer 0x1234) is offered by no row: the picker opens
          // at character 14, and Esc keeps it.
          {"levelups past the list, Esc",
           "Down*17 " + LOAD_SAVE + " Down*2 Enter Esc",
           "Esc",
           {{10, 11, "Levelups:              "}},
           {}},
          {"levelups past the list, Enter",
           "Down*17 " + LOAD_SAVE + " Down*2 Enter Enter",
           "Esc",
           {{10, 11, "Levelups: Character 14"}},
           pointerBytes(18, 0x0ABC)},
      });
}

TEST(ActorsEditor, LoadSaveRefusals) {
  runCases(sample(), {
                         // Actor 1 is character 1's initial actor.
                         {"load from character 2",
                          LOAD_SAVE + " Enter Down Enter",
                          "Space Esc",
                          {{2, 21, "Actor is another character's initial actor!"}},
                          {}},
                         {"after the refusal",
                          LOAD_SAVE + " Enter Down Enter Space",
                          "Esc",
                          {{1, 18, "Blade 5     "}, {8, 11, "Load:     Character 01"}},
                          {}},
                         {"levelups of an initial actor",
                          LOAD_SAVE + " Down*2 Enter",
                          "Space Esc",
                          {{2, 21, "An initial actor keeps its character's levelups!"}},
                          {}},
                         {"levelups after a load from character 3",
                          "Down*3 " + LOAD_SAVE + " Enter Home Down*2 Enter Down*2 Enter",
                          "Space Esc",
                          {{2, 21, "An initial actor keeps its character's levelups!"}},
                          {{0x689D, 0x02}, {0x7AB40, 0xC4}, {0x7B706, 0xA9}, {0x7B707, 0xB7}}},
                         // A load from character 14 keeps an initial actor's levelups.
                         {"initial actor from character 14",
                          LOAD_SAVE + " Enter Down*13 Enter",
                          "Esc",
                          {{8, 11, "Load:     Character 14"}, {10, 11, "Levelups: Character 01"}},
                          {{loadOf(1), 0x0D}}},
                     });
}

// Actor 1, character 1's initial actor, loads from character 2 in this
// image: leaving its pane rewrites the load fields but does not make it
// character 2's initial actor too.
TEST(ActorsEditor, LeavingThePaneSkipsASharedInitialActor) {
  const std::string rom = preparedSample([](GameData& gd) { gd.actorTable[1].loadIndex = 1; });
  ASSERT_EQ(static_cast<uint8_t>(rom[loadOf(1)]), 0x01);
  runCases(rom, {{"unchanged", LOAD_SAVE, "Esc", {{8, 11, "Load:     Character 02"}}, {}}});
}

// Without a pointer past the characters' tables the levelups offer
// characters 1 to 13 only, and a load from character 14 keeps the slot.
TEST(ActorsEditor, CharacterFourteenWithoutASpareTable) {
  const std::string rom = preparedSample([](GameData& gd) {
    for (unsigned a : {11u, 16u, 18u}) gd.actorTable[a].progressionSlot = 2;
  });
  const std::string actor4 = "Down*3 " + LOAD_SAVE;
  runCases(rom, {
                    {"load from character 14",
                     actor4 + " Enter Up*5 Enter",
                     "Esc",
                     {{8, 11, "Load:     Character 14"}, {10, 11, "Levelups: Character 02"}},
                     {{loadOf(4), 0x0D}}},
                    {"levelups end at 13",
                     actor4 + " Down*2 Enter End Enter",
                     "Esc",
                     {{10, 11, "Levelups: Character 13"}},
                     pointerBytes(4, wordAt(rom, pointerOf(19)))},
                });
}

// A load index past its list shows nothing; the picker opens at the
// nearest entry and Esc keeps the byte.
TEST(ActorsEditor, LoadSourcePastTheList) {
  const std::string rom = preparedSample([](GameData& gd) { gd.actorTable[4].loadIndex = 9; });
  ASSERT_EQ(static_cast<uint8_t>(rom[loadOf(4)]), 0x89);
  const std::string actor4 = "Down*3 " + LOAD_SAVE;
  runCases(rom, {
                    {"shown empty", "Down*3", "", {{8, 11, "Load:                  "}}, {}},
                    {"Esc keeps it", actor4 + " Enter Esc", "Esc", {}, {}},
                });
}

// ---------------------------------------------------------------- the name

TEST(ActorsEditor, EditName) {
  GameData gd;
  loadSample(gd);
  const std::string space = toGameText(gd, " ");
  // Actors 1 and 15 both use name 2, "Bryn".
  runCases(sample(),
           {
               {"renamed",
                NAME + " Enter Backspace*6 \"Ann\" Enter",
                "",
                {{19, 11, "Ann   "}},
                nameBytes(characterName(2), toGameText(gd, "Ann") + space + space + space)},
               {"the other actor shows it",
                NAME + " Enter Backspace*6 \"Ann\" Enter Down*14",
                "",
                {{15, 0, ">Actor 15"}, {19, 11, "Ann   "}},
                nameBytes(characterName(2), toGameText(gd, "Ann") + space + space + space)},
               {"another name",
                NAME + " Down Enter Enter",
                "",
                {{19, 11, "Cyra  "}},
                {{0x8656 + 1, 2}, {0xB7D3E + 1, 2}}},
               {"the field over the list", NAME + " Enter", "Esc", {{19, 18, ">Bryn"}}, {}},
               {"name list Esc", NAME + " Down Esc", "", {{19, 11, "Bryn  "}}, {}},
               {"field Esc", NAME + " Enter Backspace \"x\" Esc", "", {{19, 11, "Bryn  "}}, {}},
           });
}

// ------------------------------------------------ special set and job change

TEST(ActorsEditor, SpecialSetAndJobChange) {
  GameData gd;
  loadSample(gd);
  const std::string space = toGameText(gd, " ");
  runCases(sample(),
           {
               {"special set",
                SPECIAL_SET + " Backspace \"a\" Enter Down Enter",
                "",
                {{13, 11, "Replace Black with Ninja for Actor 13"}},
                {{SPECIAL_SET_NAME + 4, static_cast<uint8_t>(toGameText(gd, "a")[0])},
                 {SPECIAL_SET_ACTOR, 13}}},
               {"special set, short name",
                SPECIAL_SET + " Backspace*5 \"Ab\" Enter Esc",
                "",
                {{13, 11, "Replace Black with Ab    for Actor 12"}},
                nameBytes(SPECIAL_SET_NAME, toGameText(gd, "Ab") + space + space + space)},
               {"special set Esc",
                SPECIAL_SET + " Backspace Esc Up Esc",
                "",
                {{13, 11, "Replace Black with Ninjt for Actor 12"}},
                {}},
               {"the actor spinner over its name",
                SPECIAL_SET + " Enter Up",
                "Esc",
                {{13, 40, "Actor 11"}},
                {}},
               {"job change",
                JOB_CHANGE + " Down Enter Up Enter",
                "",
                {{16, 11, "Change Actor 10's job to Bard    upon return"}},
                {{JOB_CHANGE_ACTOR, 10}, {JOB_CHANGE_JOB, 3}}},
               {"job change Esc",
                JOB_CHANGE + " Down Esc Up Esc",
                "",
                {{16, 11, "Change Actor 09's job to Ninja   upon return"}},
                {}},
               {"the job spinner over its name",
                JOB_CHANGE + " Enter Up",
                "Esc",
                {{16, 36, "Bard   "}},
                {{JOB_CHANGE_ACTOR, 9}}},
           });
}

// Bytes that name no actor or job show nothing; the spinners open at a
// valid entry and Esc keeps the bytes.
TEST(ActorsEditor, SettingsPastTheirLists) {
  const std::string rom = preparedSample([](GameData& gd) {
    gd.specialSetActor = 30;
    gd.jobChangeActor = 0;
    gd.jobChangeJob = 20;
  });
  runCases(
      rom,
      {
          {"shown empty",
           "",
           "",
           {{13, 11, "Replace Black with Ninjt for         "},
            {16, 11, "Change         's job to         upon return"}},
           {}},
          {"Esc keeps them", SPECIAL_SET + " Enter Esc " + JOB_CHANGE + " Esc Esc", "", {}, {}},
          {"Enter takes the nearest",
           SPECIAL_SET + " Enter Enter " + JOB_CHANGE + " Enter Enter",
           "",
           {{13, 11, "Replace Black with Ninjt for Actor 20"},
            {16, 11, "Change Actor 01's job to Extra 2 upon return"}},
           {{SPECIAL_SET_ACTOR, 20}, {JOB_CHANGE_ACTOR, 1}, {JOB_CHANGE_JOB, 15}}},
      });
}

}  // namespace
