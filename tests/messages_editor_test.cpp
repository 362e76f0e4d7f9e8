// "Edit Messages": banks 1 and 3 in the message text editor, bank 2 per map
// with Insert, Delete and swap, and the four short-text lists in a text
// field; in-process over the loaded sample and as roads through the whole
// program (keys, screen, the bytes the saved file changed).
#include "editors/field/messages_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editors/field/message_text.h"
#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/load_save.h"
#include "rom/text_banks.h"
#include "tests/editor_test_support.h"
#include "tests/test_support.h"
#include "tools/sample/sample.h"

namespace {

// Handed to keysToEditor, whose keys lead each whole-program road to this editor; the in-process
// tests call editMessages directly and don't use it.
constexpr int MESSAGES_ITEM = 14;

// Loads a new copy on each call, so a test or a `change` callback can alter its tables without the
// next case seeing the result.
std::unique_ptr<GameData> loadedSample() {
  auto gd = std::make_unique<GameData>();
  loadSample(*gd);
  return gd;
}

// The bytes a save changes once `change` is made to the loaded sample's
// tables.
std::map<size_t, uint8_t> changesAfter(const std::function<void(GameData&)>& change) {
  auto data = loadedSample();
  GameData& gd = *data;
  // The copy must be taken before encodeTables, which writes into this same image; a reference
  // here would compare the image with itself and find no changes.
  const std::string before = gd.romImage;
  change(gd);
  encodeTables(gd);
  // A change that the encoder can't store is reported here, instead of passing on as the expected
  // bytes of a road.
  EXPECT_EQ(gd.saveFailed, 0);
  return changedBytes(before, gd.romImage);
}

// The image after `inserted` goes in at `at`, the old bytes from `at` to
// `lastMoved` move behind it, and the 16-bit words from `firstWord` to
// `lastWord` (and `extraWord`, when given) grow by its length.
std::map<size_t, uint8_t> insertedBytes(const std::string& rom, size_t at,
                                        const std::string& inserted, size_t lastMoved,
                                        size_t firstWord, size_t lastWord, size_t extraWord = 0) {
  std::string after = rom;
  const size_t n = inserted.size();
  // Reads from the untouched `rom`, so the overlapping move can't pick up bytes it has already
  // written. `lastMoved` is included: with 7 bytes inserted, the byte at 0x84327 lands at 0x8432E.
  for (size_t o = at; o <= lastMoved; ++o) after[o + n] = rom[o];
  // Overwrites n bytes with n bytes, so the image keeps its length and later offsets stay
  // comparable.
  after.replace(at, n, inserted);
  auto grow = [&](size_t o) {
    // Words are stored low byte first. The casts keep bytes from 0x80 up from turning negative,
    // and the sum is cut to 16 bits when written: 0x00FA grown by 7 becomes the bytes 01 01.
    const unsigned word = static_cast<uint8_t>(rom[o]) | static_cast<uint8_t>(rom[o + 1]) << 8;
    after[o] = static_cast<char>((word + n) & 0xFF);
    after[o + 1] = static_cast<char>(((word + n) >> 8) & 0xFF);
  };
  // `lastWord` is the first offset left alone: from 0x802C2 to 0x80600 the last word grown is at
  // 0x805FE, 415 words in all.
  for (size_t o = firstWord; o < lastWord; o += 2) grow(o);
  // Zero stands for "no extra word", so a word at offset 0 can't be asked for.
  if (extraWord != 0) grow(extraWord);
  return changedBytes(rom, after);
}

// A message opened in the editor and left at once.
std::string openAndLeave(const GameData& gd, const std::string& message) {
  StringList lines;
  loadEditorText(gd, lines, MESSAGE_EDITOR_WIDTH, message);
  return encodeEditorText(gd, lines);
}

// A message opened and `typed` put in front of its first or last line
// (typing into a full line moves characters on, but keeps the text in
// order, which is all the encoding sees).
std::string typedInto(const GameData& gd, const std::string& message, const std::string& typed,
                      bool lastLine) {
  StringList lines;
  loadEditorText(gd, lines, MESSAGE_EDITOR_WIDTH, message);
  // An empty message may load as no lines, and front() or back() on an empty list is undefined.
  if (lines.items.empty()) listAppend(lines, "");
  // The choice has to match the road's keys: bank 3's case presses PgUp and Home and types before
  // the first line, map 4's presses Home alone and types before the last.
  std::string& line = lastLine ? lines.items.back() : lines.items.front();
  line.insert(0, toGameText(gd, typed));
  return encodeEditorText(gd, lines);
}

std::string gameBytes(std::initializer_list<unsigned> values) {
  return byteString(values);
}

// ----------------------------------------------------------- in-process

EditorRun runMessages(GameData& gd, const std::string& keys, const std::string& leave) {
  return runEditor(gd, editMessages, keys, leave);
}

TEST(MessagesEditor, CategoryMenuAndListsAsShown) {
  auto data = loadedSample();
  GameData& gd = *data;
  EditorRun bank1 = runMessages(gd, "Enter", "Esc Esc");
  expectCells(bank1.screen, bank1.colours,
              {{1, 1, "Bank 1    Bank 2    Bank 3    Battle    Alerts    Statuses  Items"},
               {4, 0, ">Message   1|"},
               {58, 1, "Message  55"}});
  // Counting entries from 0, entry e is labelled 16 + 8 * (e / 8) - e % 8: entry 0 gives 16, entry
  // 7 gives 9 and entry 8 gives 24.
  EditorRun statuses = runMessages(gd, "Right*5 Enter", "Esc Esc");
  // Each group of eight is labelled in reverse.
  expectCells(statuses.screen, statuses.colours,
              {{4, 1, "Element 16"}, {11, 1, "Element 9 "}, {12, 1, "Element 24"}});
  EditorRun items = runMessages(gd, "Right*6 Enter", "Esc Esc");
  expectCells(items.screen, items.colours, {{4, 1, "Description  1"}, {58, 1, "Description 55"}});
}

TEST(MessagesEditor, OpeningAndLeavingStoresTheMessageReencoded) {
  auto data = loadedSample();
  GameData& gd = *data;
  // The first bank-1 message that holds a pair of the second range.
  uint32_t n = 0;
  for (uint32_t i = 1; i <= TEXT_BANK1_COUNT && n == 0; ++i) {
    // The loop variable must be unsigned: where char is signed, bytes from 0xCA up would be
    // negative and no message would match.
    for (unsigned char b : listGet(gd.textBank1, i)) {
      if (b >= 0xCA && b <= 0xFE) n = i;
    }
  }
  ASSERT_NE(n, 0u);
  const std::string old = listGet(gd.textBank1, n);
  StringList lines;
  loadEditorText(gd, lines, MESSAGE_EDITOR_WIDTH, old);
  const std::string reencoded = encodeEditorText(gd, lines);
  // Proves that encoding anew changes this message; with equal bytes the last check would also
  // pass if the editor stored nothing.
  ASSERT_GT(reencoded.size(), old.size());
  // The pointer starts on message 1, so message n is n - 1 steps down. With n left at 0 the count
  // would be meaningless, hence the ASSERT above.
  runMessages(gd, "Enter Down*" + std::to_string(n - 1) + " Enter", "Esc Esc Esc");
  EXPECT_EQ(listGet(gd.textBank1, n), reencoded);
}

TEST(MessagesEditor, Bank2ListRules) {
  struct Case {
    const char* name;
    int map;
    std::string keys;  // on the map's message list
    std::function<void(const GameData&, StringList&)> expected;
  };
  // The text a freshly inserted message holds; the map 40 road below sees it on screen as "T".
  const std::string T = "\x55";
  const std::vector<Case> cases = {
      {"Enter on a map without messages does nothing", 40, "Enter Shift+Enter Enter",
       [](const GameData&, StringList&) {}},
      {"Insert before the selected message", 2, "Down Insert",
       [&](const GameData&, StringList& m) { listInsert(m, 2, T); }},
      {"Delete never removes the last message", 6, "Delete Delete",
       [](const GameData&, StringList&) {}},
      {"Delete the selected message", 3, "Down Delete",
       [](const GameData&, StringList& m) { listRemove(m, 2); }},
      {"Shift+Enter and Enter swap", 3, "Shift+Enter Down*2 Enter",
       [](const GameData&, StringList& m) { listSwap(m, 1, 3); }},
      {"Enter on the marked message clears the mark only", 3, "Shift+Enter Enter Enter Esc",
       [](const GameData& gd, StringList& m) { listSet(m, 1, openAndLeave(gd, listGet(m, 1))); }},
      {"Insert clears the mark: Enter then opens", 2, "Shift+Enter Down Insert Enter Esc",
       [&](const GameData&, StringList& m) { listInsert(m, 2, T); }},
      {"Delete clears the mark", 4, "Down*2 Shift+Enter Delete Up Enter Esc",
       [](const GameData& gd, StringList& m) {
         // After the removal, message 2 is the one Up reaches. Had the mark on message 3 survived
         // Delete, Enter there would swap instead of opening the message.
         listRemove(m, 3);
         listSet(m, 2, openAndLeave(gd, listGet(m, 2)));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = loadedSample();
    GameData& gd = *data;
    // Copied before the editor runs, so the case's rule is applied to the original list and not to
    // the edited one.
    StringList expected = gd.mapTable[c.map].messages;
    c.expected(gd, expected);
    runMessages(gd, "Right Enter Down*" + std::to_string(c.map - 1) + " Enter " + c.keys,
                "Esc Esc Esc");
    EXPECT_EQ(gd.mapTable[c.map].messages, expected);
  }
}

TEST(MessagesEditor, ShortTextsOpenUncutAndStatusesArePlain) {
  auto data = loadedSample();
  GameData& gd = *data;
  // Longer than the field: Esc stores it back byte for byte.
  const std::string longText = toGameText(gd, std::string(30, 'k'));
  listSet(gd.battleMessages, 1, longText);
  // Backspace alters the field before Esc, so the check fails both if opening cuts the text and if
  // Esc stores the edited text.
  runMessages(gd, "Right*3 Enter Enter Backspace Esc", "Esc Esc");
  EXPECT_EQ(listGet(gd.battleMessages, 1), longText);

  // After Battle has set the field's game-text mode, a status name is still
  // edited in plain mode: Insert picks a glyph (code 33), not a name.
  const std::string status = listGet(gd.statusNames, 1);
  runMessages(gd, "Right*3 Enter Esc Right*2 Enter Enter Insert Enter Enter", "Esc Esc");
  EXPECT_EQ(listGet(gd.statusNames, 1), status + "\x21");
}

// ---------------------------------------------------------------- roads

struct RoadCase {
  const char* name;
  std::string keys;  // from the category menu
  std::string back;  // from there to the main menu
  // Compared with the screen after `keys`, before `back` is pressed.
  std::vector<ScreenText> screen;
  std::function<void(GameData&)> change;  // what the save should see
};

void runRoads(const std::vector<RoadCase>& cases) {
  const std::string rom = buildSampleRom(false);
  for (const RoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const RoadResult road = runRoad(rom, keysToEditor(MESSAGES_ITEM) + c.keys, c.back);
    EXPECT_EQ(road.shownExit, 2);
    expectCells(road.screen, road.colours, c.screen);
    EXPECT_EQ(road.savedExit, 2);  // back on the main menu
    // The maps are compared whole, so a byte changed outside the expected ones fails the case as
    // well as a missing change.
    EXPECT_EQ(road.changes, changesAfter(c.change));
  }
}

// Message 97 is empty in the sample, so what a road types there is the whole stored message. As a
// plain pointer it needs std::string around it before a literal can be added.
const char* const MESSAGE_97 = "Enter Down*96 Enter ";

// The bytes are captured by copy because the returned function runs later, inside changesAfter,
// when the parameter is gone.
std::function<void(GameData&)> bank1Message97(std::string bytes) {
  return [bytes](GameData& gd) { listSet(gd.textBank1, 97, bytes); };
}

TEST(MessagesEditor, AcceptanceHelloThereInBank1) {
  const std::string rom = buildSampleRom(false);
  const RoadResult road =
      runRoad(rom, keysToEditor(MESSAGES_ITEM) + MESSAGE_97 + "\"Hello there\"", "Esc*3");
  EXPECT_EQ(road.shownExit, 2);
  expectCells(road.screen, road.colours,
              {{3, 13, "+-"}, {4, 13, "|Hello there "}, {4, 52, "|Hello there "}});
  EXPECT_EQ(road.savedExit, 2);
  // Built from file offsets instead of through encodeTables, so the encoder itself is checked. The
  // eleven characters take seven bytes, since one byte can stand for a pair of characters.
  EXPECT_EQ(road.changes,
            insertedBytes(rom, 0x81187, gameBytes({0x49, 0x60, 0xAD, 0x9B, 0x8C, 0x92, 0x60}),
                          0x84327, 0x802C2, 0x80600));
}

TEST(MessagesEditor, AcceptanceInsertIntoAnEmptyMapOfBank2) {
  const std::string rom = buildSampleRom(false);
  const RoadResult road =
      runRoad(rom, keysToEditor(MESSAGES_ITEM) + "Right Enter Down*39 Enter Insert", "Esc*3");
  EXPECT_EQ(road.shownExit, 2);
  expectCells(road.screen, road.colours, {{14, 1, "Message  1"}, {14, 53, "T"}});
  EXPECT_EQ(road.savedExit, 2);
  // The new message takes two bytes, 0x55 and a closing 0x00, so the 344 words from 0x88250 to
  // 0x884FE and the separate word at 0x901FE grow by 2.
  EXPECT_EQ(road.changes, insertedBytes(rom, 0x88A13, gameBytes({0x55, 0x00}), 0x8B498, 0x88250,
                                        0x88500, 0x901FE));
}

TEST(MessagesEditor, RoadsOfTheEditorKeys) {
  // In the first case Delete removes the "x" after "H" and "e" takes its place. In the second the
  // cursor stands between "b" and "c"; Enter and Backspace cancel out, so "/A" gives "ab/Acd".
  runRoads({
      {"typing, Home, Right, Delete, End",
       std::string(MESSAGE_97) + "\"Hxllo\" Home Right Delete \"e\" End \"/Tom\"",
       "Esc*3",
       {{4, 14, "Hello/Tom "}, {4, 53, "Hello "}, {5, 53, "Tom "}},
       bank1Message97(gameBytes({0x49, 0x60, 0xAD, 0x6A, 0x01, 0x55, 0x6A, 0x68}))},
      {"Enter splits and Backspace joins again",
       std::string(MESSAGE_97) + "\"abcd\" Left*2 Enter Backspace \"/A\"",
       "Esc*3",
       {{4, 14, "ab/A"}, {5, 14, "  "}},
       bank1Message97(gameBytes({0x5C, 0x5D, 0x01, 0x42, 0x5E, 0x5F}))},
      {"bank 3",
       "Right*2 Enter Down*2 Enter PgUp Home \"Hi\"",
       "Esc*3",
       {{4, 14, "Hi"}},
       [](GameData& gd) {
         listSet(gd.textBank3, 3, typedInto(gd, listGet(gd.textBank3, 3), "Hi", false));
       }},
  });
}

TEST(MessagesEditor, RoadsOfEachInsertKind) {
  // Names and songs count from 0, so five steps down give song 5, and the pause typed as 12 is
  // stored as 0x0C. The last case leaves the menu open, needs one more Esc and expects the message
  // still empty.
  runRoads({
      {"Insert a name",
       std::string(MESSAGE_97) + "Insert Enter Enter",
       "Esc*3",
       {{4, 14, "/name00 "}},
       bank1Message97(gameBytes({0x04, 0x00}))},
      {"Insert a song",
       std::string(MESSAGE_97) + "Insert Right Enter Down*5 Enter",
       "Esc*3",
       {{4, 14, "/song005 "}},
       bank1Message97(gameBytes({0x03, 0x05}))},
      {"Insert a pause",
       std::string(MESSAGE_97) + "Insert Right*2 Enter \"12\" Enter",
       "Esc*3",
       {{4, 14, "/wait012 "}},
       bank1Message97(gameBytes({0x05, 0x0C}))},
      {"Insert a symbol",
       std::string(MESSAGE_97) + "Insert Right*3 Enter Enter",
       "Esc*3",
       {{4, 14, "; "}},
       bank1Message97(gameBytes({0x21}))},
      {"the Insert menu below the box",
       std::string(MESSAGE_97) + "Insert Right",
       "Esc Esc*3",
       {{57, 13, "+"}, {58, 13, "|Name   >Song    Pause   Symbol|"}},
       bank1Message97("")},
  });
}

TEST(MessagesEditor, RoadsOfBank2) {
  runRoads({
      {"Delete the first message of map 2",
       "Right Enter Down Enter Delete",
       "Esc*3",
       {{14, 0, ">Message  1|"}, {15, 1, "          "}},
       [](GameData& gd) { listRemove(gd.mapTable[2].messages, 1); }},
      {"swap messages 1 and 3 of map 3",
       "Right Enter Down*2 Enter Shift+Enter Down*2 Enter",
       "Esc*3",
       {{16, 0, ">Message  3|"}},
       [](GameData& gd) { listSwap(gd.mapTable[3].messages, 1, 3); }},
      {"open and edit message 2 of map 4",
       "Right Enter Down*3 Enter Down Enter Home \"Q\"",
       "Esc*4",
       {{13, 12, "+-"}, {14, 12, "|"}, {13, 52, "+-"}},
       [](GameData& gd) {
         // Must be a reference, or the edit would go into a copy and the expected save would show
         // no change.
         StringList& messages = gd.mapTable[4].messages;
         listSet(messages, 2, typedInto(gd, listGet(messages, 2), "Q", true));
       }},
  });
}

TEST(MessagesEditor, RoadsOfShortTexts) {
  // Enter stores the field and Esc drops it, so the alert's three Backspaces must change no byte.
  // Typing starts at the end of the text, which is why "X" is appended.
  runRoads({
      {"a battle message, Enter",
       "Right*3 Enter Enter \"X\" Enter",
       "Esc Esc",
       {{4, 0, ">Message   1|"}},
       [](GameData& gd) {
         listSet(gd.battleMessages, 1, listGet(gd.battleMessages, 1) + toGameText(gd, "X"));
       }},
      {"a battle alert, Esc",
       "Right*4 Enter Down Enter Backspace*3 Esc",
       "Esc Esc",
       {{5, 0, ">Message   2|"}},
       [](GameData&) {}},
      {"an item description, Enter",
       "Right*6 Enter Down*2 Enter Backspace*40 \"Cure\" Enter",
       "Esc Esc",
       {{4, 17, "Cure "}},
       [](GameData& gd) { listSet(gd.itemDescriptions, 3, toGameText(gd, "Cure")); }},
  });
}

}  // namespace
