// Label files: defaults, the line grammar, the comma-separated and shop
// files, the monster graphics templates, flag set texts and where the files
// are read from.
#include "rom/labels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "tests/test_support.h"
#include "ui/platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A start directory with config/font.dat mapping every printable ASCII
// character c to the game code c ^ 0x80, so that a name that skipped the
// conversion shows.
struct LabelRun {
  // Declared before gd and used as its start directory, so the label files a test writes with
  // put() are the ones the readers find.
  TempDir dir;
  GameData gd;

  // The order matters. The config folder must exist before font.dat is written into it, and both
  // font.dat and gd.startDirectory must be in place before readCharMap runs. Without that map,
  // game() could not give the expected game codes.
  LabelRun() {
    fs::create_directories(configDirectory());
    std::string font;
    // Writes one line per character, the character itself, a space and two hex digits. For 'A'
    // (0x41) the line is "A C1". The range starts at the space, whose code becomes A0.
    for (int c = 32; c <= 126; ++c) {
      // Two hex digits and the terminator. The codes run from A0 (32 ^ 0x80) to FE (126 ^ 0x80),
      // so two digits are enough for the whole loop.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", c ^ 0x80);
      font += static_cast<char>(c);
      font += " ";
      font += hex;
      font += "\n";
    }
    put("font.dat", font);
    gd.startDirectory = dir.path;
    readCharMap(gd);
  }

  std::string configDirectory() const { return dir.file("config"); }
  // Tests call this before the readers run. A second call with the same name must replace the old
  // content, which the rereading test relies on.
  void put(const std::string& name, const std::string& bytes) const {
    writeFile((fs::path(configDirectory()) / name).string(), bytes);
  }
  // Expected names are written in ASCII and converted here through the same character map the
  // readers use, so a comparison is between game codes.
  std::string game(const std::string& ascii) const { return toGameText(gd, ascii); }
};

// One label list with its default size and three sample entries. The table drives the defaults
// test and also tells labelState which lists to walk, so a list without a row here goes unchecked
// in both.
struct ListCase {
  const char* name;
  // A pointer to member, so that one loop can pick the list out of whichever GameData it is
  // working on, as gd.*list.
  StringList GameData::*list;
  uint32_t count;
  const char* first;
  // Entries count from 1 even where the label text counts from 0: entry 11 of the palettes is
  // "Palette 010", while entry 9 of the shops is "Shop 09". The middle entry pins both this offset
  // and the padding of the number.
  uint32_t middleEntry;
  const char* middle;
  const char* last;
};

// The padding differs from list to list and is part of the expected text: zeros in "Effect 010" of
// the spell effects, spaces in "Effect  10" of the effects, none in "Sprite 10" of the NPC
// sprites.
const ListCase DEFAULT_CASES[] = {
    {"elements", &GameData::elementStatusLabels, 24, "Element 1", 9, "Element 9", "Element 24"},
    {"shops", &GameData::shopLabels, 33, "Shop 01", 9, "Shop 09", "Shop 33"},
    {"races", &GameData::raceLabels, 8, "Race 1", 5, "Race 5", "Race 8"},
    {"palettes", &GameData::paletteLabels, 256, "Palette 000", 11, "Palette 010", "Palette 255"},
    {"weapon sprites", &GameData::weaponSpriteLabels, 256, "Sprite 000", 11, "Sprite 010",
     "Sprite 255"},
    {"swings", &GameData::swingLabels, 256, "Swing 000", 11, "Swing 010", "Swing 255"},
    {"slashes", &GameData::slashLabels, 256, "Slash 000", 11, "Slash 010", "Slash 255"},
    {"weapon properties", &GameData::weaponPropertyLabels, 8, "Property 1", 2, "Property 2",
     "Property 8"},
    {"spell effects", &GameData::spellEffectLabels, 128, "Effect 000", 11, "Effect 010",
     "Effect 127"},
    {"targets", &GameData::targetLabels, 8, "Target type 0", 2, "Target type 1", "Target type 7"},
    {"sound effects", &GameData::soundEffectLabels, 127, "Effect 000", 11, "Effect 010",
     "Effect 126"},
    {"effects", &GameData::effectLabels, 256, "Effect   0", 11, "Effect  10", "Effect 255"},
    {"sequences", &GameData::sequenceLabels, 256, "Sequence   0", 11, "Sequence  10",
     "Sequence 255"},
    {"spell sets", &GameData::spellSetLabels, 13, "Spell set 001", 10, "Spell set 010",
     "Spell set 013"},
    {"actors", &GameData::actorLabels, 20, "Actor 01", 10, "Actor 10", "Actor 20"},
    {"events", &GameData::eventLabels, 254, "Event 001", 10, "Event 010", "Event 254"},
    {"maps", &GameData::mapLabels, 384, "Map 001", 100, "Map 100", "Map 384"},
    {"songs", &GameData::songLabels, 56, "Song 01", 9, "Song 09", "Song 56"},
    {"characters", &GameData::characterLabels, 14, "Character 01", 9, "Character 09",
     "Character 14"},
    {"NPC sprites", &GameData::npcSpriteLabels, 256, "Sprite 0", 11, "Sprite 10", "Sprite 255"},
    {"NPCs", &GameData::npcLabels, 511, "NPC 1", 10, "NPC 10", "NPC 511"},
    {"tilesets", &GameData::tilesetLabels, 16, "Tileset 01", 9, "Tileset 09", "Tileset 16"},
    {"battle backgrounds", &GameData::battleBackgroundLabels, 16, "Background 01", 9,
     "Background 09", "Background 16"},
    {"monster sizes", &GameData::monsterSizeLabels, 256, "0", 11, "10", "255"},
    {"flags", &GameData::flagLabels, 256, "Flag   0", 11, "Flag  10", "Flag 255"},
    {"visual effects", &GameData::visualEffectLabels, 256, "Visual effect   0", 11,
     "Visual effect  10", "Visual effect 255"},
    {"poses", &GameData::poseLabels, 37, "Pose  1", 10, "Pose 10", "Pose 37"},
    {"stances", &GameData::stanceLabels, 16, "Stance  1", 10, "Stance 10", "Stance 16"},
};

TEST(LabelFiles, WithoutFilesEveryListHoldsItsDefaultsInGameText) {
  LabelRun run;
  readAllLabelFiles(run.gd);
  // Read separately because the number of spell sets is an argument here. The 13 must agree with
  // the count in the "spell sets" row of the table.
  readSpellSetLabels(run.gd, 13);
  for (const ListCase& c : DEFAULT_CASES) {
    SCOPED_TRACE(c.name);
    const StringList& list = run.gd.*c.list;
    ASSERT_EQ(listCount(list), c.count);
    EXPECT_EQ(listGet(list, 1), run.game(c.first));
    EXPECT_EQ(listGet(list, c.middleEntry), run.game(c.middle));
    EXPECT_EQ(listGet(list, c.count), run.game(c.last));
    // Guards the equality checks above. If toGameText handed its input back unchanged, they would
    // still pass with labels left in ASCII.
    EXPECT_NE(listGet(list, 1), std::string(c.first)) << "left in ASCII";
  }
  // Unlike the lists, the templates have no defaults, so without a file the dictionary is empty.
  EXPECT_EQ(listCount(dictKeys(run.gd.monsterGraphicsTemplates)), 0u);
}

// The same GameData is read again with growing counts, then with a smaller one, so the list has to
// be rebuilt to the given size each time. Going from 40 to 13 would show entries left behind.
TEST(LabelFiles, SpellSetDefaultsFollowTheSpellSetCount) {
  LabelRun run;
  for (uint32_t count : {0u, 1u, 13u, 40u}) {
    readSpellSetLabels(run.gd, count);
    EXPECT_EQ(listCount(run.gd.spellSetLabels), count);
  }
  // The last count of the loop was 40, so entry 40 is the final default.
  EXPECT_EQ(listGet(run.gd.spellSetLabels, 40), run.game("Spell set 040"));
  run.put("spellsets.dat", "02  Second\n");
  readSpellSetLabels(run.gd, 13);
  EXPECT_EQ(listGet(run.gd.spellSetLabels, 2), run.game("Second"));
  EXPECT_EQ(listCount(run.gd.spellSetLabels), 13u);
}

// One file's content, and what a run of every reader must leave in one list.
struct LineCase {
  const char* file;
  const char* content;
  StringList GameData::*list;
  // The list's size after the read. It exceeds the default size where a line names an entry beyond
  // the end that the file's bounds still admit.
  uint32_t count;
  // Entries count from 1, whatever the numbering of the file. Only the entries given here are
  // compared, so a row adds a neighbour or a default label where it must show that something
  // stayed unchanged.
  std::vector<std::pair<uint32_t, const char*>> entries;
};

// In a file that counts from 0 the entry is the index plus one: "99  Last" in palettes.dat names
// entry 100, and "127 More" in soundeffects.dat grows the list from 127 to 128. Growth leaves
// empty names in the gap, so "999 Far" in events.dat makes entries 255 to 998 empty. Other files
// have an upper bound: elements.dat takes 40 but ignores 41, and races.dat ignores 9.
const std::vector<LineCase>& lineCases() {
  static const std::vector<LineCase> cases = {
      // Offsets of 0-based files, digit counts and bounds.
      {"palettes.dat", "99  Last\n", &GameData::paletteLabels, 256, {{100, "Last"}}},
      {"palettes.dat", "00  First\n", &GameData::paletteLabels, 256, {{1, "First"}}},
      // Two digits: "100" reads as 10, so no line names entry 101.
      {"palettes.dat", "100 X\n", &GameData::paletteLabels, 256, {{11, "X"}, {101, "Palette 100"}}},
      {"weaponsprites.dat", "05  Bow\n", &GameData::weaponSpriteLabels, 256, {{6, "Bow"}}},
      {"swings.dat", "01  Wide\n", &GameData::swingLabels, 256, {{2, "Wide"}}},
      {"slashes.dat", "02  Cross\n", &GameData::slashLabels, 256, {{3, "Cross"}}},
      {"weaponproperties.dat", "8 Last\n", &GameData::weaponPropertyLabels, 8, {{8, "Last"}}},
      {"weaponproperties.dat", "9 Over\n", &GameData::weaponPropertyLabels, 8, {{8, "Property 8"}}},
      {"spelleffects.dat", "127 Top\n", &GameData::spellEffectLabels, 128, {{128, "Top"}}},
      {"targets.dat", "0 Self\n", &GameData::targetLabels, 8, {{1, "Self"}}},
      {"soundeffects.dat", "126 Last\n", &GameData::soundEffectLabels, 127, {{127, "Last"}}},
      {"soundeffects.dat", "127 More\n", &GameData::soundEffectLabels, 128, {{128, "More"}}},
      {"effects.dat",
       "007  Seven\n  8  Eight\n",
       &GameData::effectLabels,
       256,
       {{8, "Seven"}, {9, "Eight"}}},
      {"sequences.dat", "255  End\n", &GameData::sequenceLabels, 256, {{256, "End"}}},
      {"actors.dat", "20  Last\n", &GameData::actorLabels, 20, {{20, "Last"}}},
      {"events.dat", "254 Last\n", &GameData::eventLabels, 254, {{254, "Last"}}},
      {"events.dat",
       "999 Far\n",
       &GameData::eventLabels,
       999,
       {{999, "Far"}, {255, ""}, {998, ""}}},
      {"maps.dat", "384 Last\n", &GameData::mapLabels, 384, {{384, "Last"}}},
      {"songs.dat", "05xName\n", &GameData::songLabels, 56, {{5, "Name"}}},
      {"songs.dat", "05\n", &GameData::songLabels, 56, {{5, ""}}},
      {"songs.dat", " 6 Six\n", &GameData::songLabels, 56, {{6, "Six"}}},
      {"songs.dat", "07 Old\n07 New\n", &GameData::songLabels, 56, {{7, "New"}}},
      {"characters.dat", "14  Last\n", &GameData::characterLabels, 14, {{14, "Last"}}},
      {"npcsprites.dat", "000 Zero\n", &GameData::npcSpriteLabels, 256, {{1, "Zero"}}},
      {"npcs.dat", "000 First\n", &GameData::npcLabels, 511, {{1, "First"}, {2, "NPC 2"}}},
      {"npcs.dat", "999 Far\n", &GameData::npcLabels, 1000, {{1000, "Far"}}},
      {"tilesets.dat", "16 Last\n", &GameData::tilesetLabels, 16, {{16, "Last"}}},
      {"battlebgs.dat", "01 Sky\n", &GameData::battleBackgroundLabels, 16, {{1, "Sky"}}},
      {"monstersizes.dat", "255 Huge\n", &GameData::monsterSizeLabels, 256, {{256, "Huge"}}},
      {"flags.dat", "010 Ten\n", &GameData::flagLabels, 256, {{11, "Ten"}}},
      {"visualfx.dat",
       "99  Last\n100 X\n",
       &GameData::visualEffectLabels,
       256,
       {{100, "Last"}, {11, "X"}}},
      {"poses.dat", "37 Last\n", &GameData::poseLabels, 37, {{37, "Last"}}},
      {"stances.dat", "16 Last\n", &GameData::stanceLabels, 16, {{16, "Last"}}},
      // Index digits read as a plain decimal number.
      {"events.dat", "9e9 Exp\n", &GameData::eventLabels, 254, {{9, "Exp"}}},
      {"events.dat", "inf Inf\n", &GameData::eventLabels, 254, {{1, "Event 001"}}},
      {"npcs.dat", "9e9 Exp\n", &GameData::npcLabels, 511, {{10, "Exp"}}},
      {"npcs.dat", "inf Inf\n", &GameData::npcLabels, 511, {{1, "Inf"}}},
      {"events.dat", " +7 Plus\n", &GameData::eventLabels, 254, {{7, "Plus"}}},
      {"events.dat", "3.7 Dot\n", &GameData::eventLabels, 254, {{3, "Dot"}, {4, "Event 004"}}},
      {"events.dat", "abc Name\n", &GameData::eventLabels, 254, {{1, "Event 001"}}},
      // Negative indexes and indexes below 1 change nothing.
      {"events.dat", "-5  Neg\n000 Zero\n", &GameData::eventLabels, 254, {{1, "Event 001"}}},
      {"npcs.dat", "-1  Neg\n-9  Neg\n", &GameData::npcLabels, 511, {{1, "NPC 1"}}},
      // Line ends: CRLF, a lone CR and LF each end a line; no CR reaches a name.
      {"events.dat",
       "001 One\r\n002 Two\r003 Three\n004 Four\r\n",
       &GameData::eventLabels,
       254,
       {{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}}},
      // The shop file: the name after the first colon, trimmed.
      {"shop.dat", "03:  Blue Door  \r\n", &GameData::shopLabels, 33, {{3, "Blue Door"}}},
      {"shop.dat", "04 Corner Store \n", &GameData::shopLabels, 33, {{4, "04 Corner Store"}}},
      {"shop.dat", "05: a:b\n3:X\n", &GameData::shopLabels, 33, {{5, "a:b"}, {3, "X"}}},
      {"shop.dat", "40:\n", &GameData::shopLabels, 40, {{40, ""}, {34, ""}, {33, "Shop 33"}}},
      {"shop.dat", "00: Zero\n-1: Neg\n", &GameData::shopLabels, 33, {{1, "Shop 01"}}},
      {"shop.dat", "9e9: Exp\n", &GameData::shopLabels, 33, {{9, "Exp"}}},
      // Elements and races: every comma-separated field is one line.
      {"elements.dat",
       "05 Fire,07 Ice\r\n",
       &GameData::elementStatusLabels,
       24,
       {{5, "Fire"}, {6, "Element 6"}, {7, "Ice"}}},
      {"elements.dat", "41 Nope\r\n", &GameData::elementStatusLabels, 24, {{24, "Element 24"}}},
      {"elements.dat",
       "40 Last\n",
       &GameData::elementStatusLabels,
       40,
       {{24, "Element 24"}, {25, ""}, {39, ""}, {40, "Last"}}},
      {"elements.dat",
       "\"09 Poison, weak\",  12 Blank\n",
       &GameData::elementStatusLabels,
       24,
       {{9, "Poison, weak"}, {12, "Blank"}}},
      {"elements.dat",
       "05 A,\"07 B, C\r\n08 D",
       &GameData::elementStatusLabels,
       24,
       {{5, "A"}, {7, "B, C\n08 D"}, {8, "Element 8"}}},
      {"elements.dat", "9e Nine,inf\n", &GameData::elementStatusLabels, 24, {{9, "Nine"}}},
      {"races.dat",
       "1 Human,9 Ghost,8 Last\r\n",
       &GameData::raceLabels,
       8,
       {{1, "Human"}, {8, "Last"}}},
      {"races.dat", "0 None\n-1 Neg\n", &GameData::raceLabels, 8, {{1, "Race 1"}}},
  };
  return cases;
}

TEST(LabelFiles, FileLinesNameTheirEntries) {
  for (const LineCase& c : lineCases()) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.content);
    // A new run for each case, so that a file written for one case cannot name entries in the
    // next.
    LabelRun run;
    run.put(c.file, c.content);
    // Runs all the readers rather than the one for this file, so the case also covers which file
    // name feeds which list.
    readAllLabelFiles(run.gd);
    const StringList& list = run.gd.*c.list;
    EXPECT_EQ(listCount(list), c.count);
    for (const auto& [entry, text] : c.entries) {
      EXPECT_EQ(listGet(list, entry), run.game(text)) << "entry " << entry;
    }
  }
}

// Leading spaces and one sign are accepted, then digits are read up to the first other character,
// so "9e9" gives 9 and "1.9" gives 1. With no digit the result is 0, as for "inf", for "- 5" with
// its space after the sign, and for a leading tab.
TEST(LabelFiles, LineIndexIsAPlainDecimalOfItsDigits) {
  const struct {
    const char* line;
    // How many leading characters of the line are looked at, counting spaces and sign: " -4" uses
    // up all 3, and "123 Name" with 2 gives 12. It may exceed the line's length, as with "12" and
    // 5.
    size_t digits;
    // An overlong number is held to a value that fits int32_t: eleven nines come back as
    // 999999999.
    int32_t index;
  } cases[] = {
      {"123 Name", 3, 123}, {"123 Name", 2, 12}, {"  7", 3, 7}, {" -4", 3, -4},
      {"+5x", 3, 5},        {"9e9", 3, 9},       {"inf", 3, 0}, {"nan", 3, 0},
      {"0x1", 3, 0},        {"", 3, 0},          {"- 5", 3, 0}, {"1.9", 3, 1},
      {"12", 5, 12},        {"--1", 3, 0},       {"\t5", 3, 0}, {"99999999999", 11, 999999999},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(labelLineIndex(c.line, c.digits), c.index);
  }
}

TEST(LabelFiles, MissingOrUnreadableFilesLeaveTheDefaults) {
  LabelRun run;
  // A folder that bears the label file's name exists but cannot be read as a file, and must count
  // as no file.
  fs::create_directories(fs::path(run.configDirectory()) / "events.dat");
  readAllLabelFiles(run.gd);
  EXPECT_EQ(listCount(run.gd.eventLabels), 254u);
  EXPECT_EQ(listGet(run.gd.eventLabels, 1), run.game("Event 001"));

  // Without any config folder at all.
  TempDir empty;
  // This GameData has no font.dat either, so the expected text has to come from its own character
  // map and not from that of the run above.
  GameData gd;
  gd.startDirectory = empty.path;
  readCharMap(gd);
  readAllLabelFiles(gd);
  EXPECT_EQ(listGet(gd.shopLabels, 33), toGameText(gd, "Shop 33"));
  EXPECT_EQ(listCount(gd.elementStatusLabels), 24u);
}

TEST(LabelFiles, RereadingStartsAgainFromTheDefaults) {
  LabelRun run;
  // Entry 300 lies beyond the 254 defaults and grows the list. The second read must bring it back
  // to 254 and also undo the name of entry 1.
  run.put("events.dat", "300 Far\n001 One\n");
  run.put("monstergfxpointers.dat", "123456789 Old\n");
  readAllLabelFiles(run.gd);
  ASSERT_EQ(listCount(run.gd.eventLabels), 300u);
  run.put("events.dat", "002 Two\n");
  run.put("monstergfxpointers.dat", "987654321 New\n");
  readAllLabelFiles(run.gd);
  EXPECT_EQ(listCount(run.gd.eventLabels), 254u);
  EXPECT_EQ(listGet(run.gd.eventLabels, 1), run.game("Event 001"));
  EXPECT_EQ(listGet(run.gd.eventLabels, 2), run.game("Two"));
  // Only the new key may be left: the dictionary has to be emptied before it is filled again, or
  // "Old" would stay beside "New".
  StringList keys = dictKeys(run.gd.monsterGraphicsTemplates);
  ASSERT_EQ(listCount(keys), 1u);
  EXPECT_EQ(listGet(keys, 1), run.game("New"));
}

TEST(LabelFiles, MonsterGraphicsTemplatesKeyByNameAndKeepTheFirstNineCharacters) {
  LabelRun run;
  // The value is the first nine characters, and the name starts after one separating character, so
  // the line with XYZ gives "XYZ" and six spaces under Alpha. The last line has no line end and
  // must still be read.
  run.put("monstergfxpointers.dat",
          "123456789 Alpha\r\n"
          "ABCDEFGHI Beta\n"
          "short\n"
          "XYZ       Alpha\n"
          "\n"
          "987654321 Gamma");
  readAllLabelFiles(run.gd);
  const TextDictionary& templates = run.gd.monsterGraphicsTemplates;
  StringList keys = dictKeys(templates);
  // Six lines give four keys: the two Alpha lines share one, and so do the short line and the
  // blank one.
  ASSERT_EQ(listCount(keys), 4u);
  // Ascending game-text order; the empty key of the short and blank lines first.
  EXPECT_EQ(listGet(keys, 1), "");
  EXPECT_EQ(listGet(keys, 2), run.game("Alpha"));
  EXPECT_EQ(listGet(keys, 3), run.game("Beta"));
  EXPECT_EQ(listGet(keys, 4), run.game("Gamma"));
  // Values stay ASCII; the later line of a key replaces the earlier one; an
  // empty value is kept as one space.
  EXPECT_EQ(dictLookup(templates, run.game("Alpha")), "XYZ      ");
  EXPECT_EQ(dictLookup(templates, run.game("Beta")), "ABCDEFGHI");
  EXPECT_EQ(dictLookup(templates, run.game("Gamma")), "987654321");
  // The blank line comes after "short" under the same empty key, so its empty value is the one
  // that remains.
  EXPECT_EQ(dictLookup(templates, ""), " ");
}

// The group selects the first of eight consecutive element labels: element 1, persistent 9,
// temporary 17, system 25, hidden 33. Bit n then adds n, so 0x05 in the temporary group sets bits
// 0 and 2 and gives elements 17 and 19. The case of the group name does not matter, but the whole
// word must match: "elements" falls back to the persistent labels like any unknown group.
TEST(LabelFiles, FlagSetTextJoinsTheLabelsOfOneGroup) {
  LabelRun run;
  // The defaults end at entry 24, so the system and hidden labels exist only if the file names
  // them. Naming the first and last of each group pins both ends of its range.
  run.put("elements.dat", "25 SysA,32 SysH\n33 HidA,40 HidH\n");
  readAllLabelFiles(run.gd);
  const struct {
    uint8_t flags;
    const char* group;
    const char* text;
  } cases[] = {
      {0x05, "TEMPORARY", "Element 17, Element 19"},
      {0x05, "Temporary", "Element 17, Element 19"},
      {0x00, "element", "none"},
      {0x00, "hidden", "none"},
      {0x01, "Element", "Element 1"},
      {0xFF, "element",
       "Element 1, Element 2, Element 3, Element 4, Element 5, Element 6, Element 7, Element 8"},
      {0x80, "persistent", "Element 16"},
      {0x81, "system", "SysA, SysH"},
      {0x81, "HIDDEN", "HidA, HidH"},
      {0x02, "bogus", "Element 10"},
      {0x02, "", "Element 10"},
      {0x02, "elements", "Element 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.flags));
    // The whole expected text is converted, so the separators and the word "none" must be in game
    // text too.
    EXPECT_EQ(flagSetText(run.gd, c.flags, c.group), run.game(c.text));
  }
}

TEST(LabelFiles, ReadFromTheStartDirectoryWhateverTheCurrentOne) {
  LabelRun run;
  run.put("events.dat", "001 From start\n");
  run.put("spellsets.dat", "01  Start set\n");
  // A second config folder with different names for the same entries. A reader that went by the
  // current directory would pick up "From inner" or "Inner set".
  const fs::path inner = fs::path(run.dir.path) / "B";
  fs::create_directories(inner / "config");
  writeFile((inner / "config" / "events.dat").string(), "001 From inner\n");
  writeFile((inner / "config" / "spellsets.dat").string(), "01  Inner set\n");

  const std::string before = currentDirectory();
  ASSERT_TRUE(changeDirectory(inner.string()));
  readAllLabelFiles(run.gd);
  readSpellSetLabels(run.gd, 13);
  // The current directory belongs to the whole process, so it is put back as soon as the reads are
  // done and before the temporary directory goes away with the run.
  changeDirectory(before);

  EXPECT_EQ(listGet(run.gd.eventLabels, 1), run.game("From start"));
  EXPECT_EQ(listGet(run.gd.spellSetLabels, 1), run.game("Start set"));
}

// The font and every label list as the label files leave them.
std::string labelState(GameData& gd) {
  // The character map comes first because the label readers convert names through it.
  readCharMap(gd);
  readAllLabelFiles(gd);
  readSpellSetLabels(gd, 13);
  // Starting with the character map makes a difference in font.dat show as well, not only one in
  // the labels.
  std::string state(gd.charMap.begin(), gd.charMap.end());
  for (const ListCase& c : DEFAULT_CASES) {
    const StringList& list = gd.*c.list;
    for (uint32_t entry = 1; entry <= listCount(list); ++entry)
      state += listGet(list, entry) + '\n';
    // Marks the end of a list, so that an entry moving from the end of one list to the start of
    // the next still changes the result.
    state += '|';
  }
  const StringList keys = dictKeys(gd.monsterGraphicsTemplates);
  for (uint32_t entry = 1; entry <= listCount(keys); ++entry) {
    state +=
        listGet(keys, entry) + '=' + dictLookup(gd.monsterGraphicsTemplates, listGet(keys, entry));
  }
  return state;
}

// Loads each folder twice, once with a listing taken beforehand and once without, and requires the
// same state. The load without a listing is the reference, so no case has to say what names in
// other cases or links lead to on a given file system.
TEST(LabelFiles, TheLoadsListingOfTheConfigFolderFindsTheSameFiles) {
  const auto withFiles = [](const LabelRun& run) {
    run.put("events.dat", "001 Event\n");
    run.put("ELEMENTS.DAT", "01 Upper\n");
    run.put("Shop.dat", "01: Mixed\n");
    run.put("spellsets.dat", "01  Set\n");
    run.put("monstergfxpointers.dat", "123456789 Template\n");
    run.put("npcs.dat", "1,\"Csv\"\n");
    fs::create_directories(fs::path(run.configDirectory()) / "flags.dat");
    // The link's target is relative to the folder that holds the link, so races.dat leads to
    // config/events.dat. The next link leads nowhere.
    fs::create_symlink("events.dat", fs::path(run.configDirectory()) / "races.dat");
    fs::create_symlink("nowhere.dat", fs::path(run.configDirectory()) / "songs.dat");
  };
  const struct {
    const char* name;
    std::function<void(const LabelRun&)> setUp;
    const char* startDirectory;  // "-": the run's own, "": none, so the current one
    // Whether listConfigFolder is expected to keep a listing. Where it does not, as for a relative
    // start directory, the load must still end in the same state.
    bool listed;
  } cases[] = {
      {"files, links, a folder, names in other cases", withFiles, "-", true},
      {"the same from the current directory", withFiles, "", true},
      {"the same from a relative start directory", withFiles, ".", false},
      {"a name that is not ASCII beside them",
       [&](const LabelRun& run) {
         withFiles(run);
         run.put("\xC3\xA9v\xC3\xA9nements.dat", "001 Other\n");
       },
       "-", false},
      {"no config folder", [](const LabelRun& run) { fs::remove_all(run.configDirectory()); }, "-",
       false},
      {"a config file in place of the folder",
       [](const LabelRun& run) {
         fs::remove_all(run.configDirectory());
         writeFile(run.configDirectory(), "001 File\n");
       },
       "-", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LabelRun run;
    c.setUp(run);
    const std::string before = currentDirectory();
    // With the run's directory as the current one, the start directories "" and "." lead to the
    // same config folder as the full path.
    ASSERT_TRUE(changeDirectory(run.dir.path));
    const std::string start =
        std::string(c.startDirectory) == "-" ? run.dir.path : c.startDirectory;
    GameData plain;
    plain.startDirectory = start;
    GameData listed;
    listed.startDirectory = start;
    // Must come before labelState, since the listing only matters to the reads that follow it.
    listConfigFolder(listed);
    EXPECT_EQ(listed.configFolderNames.listed, c.listed);
    EXPECT_TRUE(labelState(listed) == labelState(plain));
    // Once the load is over, every file is looked for again.
    forgetConfigFolder(listed);
    // This file did not exist when the listing was taken. A listing still in use would miss it and
    // leave "Tileset 01", while the plain load finds "Later". Without a config folder there is
    // nowhere to write it, hence the check.
    if (fs::is_directory(run.configDirectory())) run.put("tilesets.dat", "01 Later\n");
    EXPECT_TRUE(labelState(listed) == labelState(plain));
    // Done at the end of each pass, before run goes out of scope, so the process is not left
    // standing in that run's temporary directory.
    changeDirectory(before);
  }
}

// Spaces before a field are dropped but those after it stay, so "  a , b" gives "a " and "b". Text
// between a closing quote and the next comma is dropped. Within quotes commas belong to the field,
// CRLF or a lone CR becomes LF, and a missing closing quote lets the field run to the end of the
// file. A trailing comma adds an empty field, while a blank line adds none.
TEST(CsvFields, FieldsEndAtCommasAndLineEnds) {
  const struct {
    const char* content;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,b\r\nc", {"a", "b", "c"}},
      {"  a , b\n", {"a ", "b"}},
      {"\t\"q\" junk,w", {"q", "w"}},
      {"\"x, y\",z\r\n", {"x, y", "z"}},
      {"\"open\r\nrest", {"open\nrest"}},
      {"\"lone\rcr\"", {"lone\ncr"}},
      {"a,\r\n", {"a", ""}},
      {"a\r\rb\n\n", {"a", "b"}},
      {"", {}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    writeFile(dir.file("fields.csv"), c.content);
    std::optional<std::vector<std::string>> fields = readCsvFields(dir.file("fields.csv"));
    // Stops here if the file could not be read, because the next line dereferences the optional.
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, c.fields);
  }
  // A missing file gives no value at all, which callers can tell from the empty vector of an empty
  // file.
  EXPECT_FALSE(readCsvFields(dir.file("absent.csv")).has_value());
}

}  // namespace
