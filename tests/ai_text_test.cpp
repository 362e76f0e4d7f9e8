// The monster AI phrases: every condition kind and action kind, the padded
// numbers and double spaces, and the numbers past their tables, all with the
// repository's own character map.
#include "rom/ai_text.h"

#include <gtest/gtest.h>

#include <memory>

#include "rom/game_data.h"
#include "tests/sample_game_text.h"
#include "tests/test_support.h"

namespace {

// Holds the data the phrase tests run against. Names carry their own table number, such as ES17 or
// Cm5, so an expected phrase shows exactly which entry the lookup reached and an index off by one
// fails visibly.
struct AiTextData {
  // Must stay declared before gd: members are initialised in declaration order, and gd binds to
  // what owner points at.
  std::unique_ptr<GameData> owner = std::make_unique<GameData>();
  GameData& gd = *owner;

  AiTextData() {
    // Comes first because game() converts through gd, and every name stored below goes through it.
    loadSampleGameText(gd);
    // Label names of the tests' own, so that a label file added to the
    // repository changes nothing here.
    for (uint32_t k = 1; k <= 40; ++k) listSet(gd.elementStatusLabels, k, game("ES" + num(k)));
    // One label for each bit of the race operand, so 0x05 picks bits 0 and 2 and gives Race1 and
    // Race3.
    for (uint32_t k = 1; k <= 8; ++k) listSet(gd.raceLabels, k, game("Race" + num(k)));
    for (uint32_t k = 1; k <= 56; ++k) listSet(gd.songLabels, k, game("Song" + num(k)));
    for (uint32_t k = 1; k <= 20; ++k) listSet(gd.actorLabels, k, game("Actor" + num(k)));
    for (uint32_t s = 1; s <= SPELL_COUNT; ++s) gd.spellTable[s].name = game("Sp" + num(s));
    for (uint32_t c = 1; c <= COMMAND_COUNT; ++c) gd.commandTable[c].name = game("Cm" + num(c));
    // Entry t holds 100 * t, and conditions count from 0, so a stored 9 reads entry 10 and shows
    // 1000.
    for (uint32_t t = 1; t <= LOW_HP_THRESHOLD_COUNT; ++t) gd.lowHpThresholds[t] = 100 * t;
    // Overwrites the last round value with a five-digit one, which fills the padded field
    // completely and leaves no leading space.
    gd.lowHpThresholds[LOW_HP_THRESHOLD_COUNT] = 65535;
    // The phrase prints these fields in another order: {3, 50, 12} reads "50% 12 x3". The three
    // values differ so that a swap shows up. Operand 4 reaches entry 5, and the last entry tests
    // the upper end of the table.
    gd.monsterStatGroups[5] = MonsterStatGroup{3, 50, 12};
    gd.monsterStatGroups[STAT_GROUP_COUNT] = MonsterStatGroup{255, 99, 200};
  }

  static std::string num(uint32_t n) { return std::to_string(n); }
  // Expected phrases pass through the same conversion as the stored names, so the tests compare
  // game text with game text. It needs the character map already loaded in gd.
  std::string game(const std::string& ascii) const { return toGameText(gd, ascii); }
};

// The text is plain ASCII and is converted only at the comparison.
struct ConditionCase {
  AiCondition condition;
  const char* text;
};

TEST(AiConditionText, EveryKind) {
  AiTextData data;
  // For kind 0 the third value is a group and the fourth a bit mask; a set bit names label 8 *
  // (group + 1) + bit + 1. Group 1 with 0x05 gives 17 and 19. For kind 5 the same two values form
  // 256 * third + fourth + 1, so 1 and 9 give 266, and 255 with 255 gives 65536, which no longer
  // fits 16 bits.
  const ConditionCase cases[] = {
      // 0: the statuses of the group's eight labels, from bit 0 up.
      {{0, 23, 1, 0x05}, "self has ES17, ES19"},
      {{0, 5, 0, 0}, "unit 5 has "},
      {{0, 25, 0, 0x80}, "a character has ES16"},
      {{0, 0, 3, 0x81}, "unit 0 has ES33, ES40"},
      {{0, 24, 2, 0xFF}, "unit 24 has ES25, ES26, ES27, ES28, ES29, ES30, ES31, ES32"},
      // 1: the threshold five wide.
      {{1, 23, 0, 0}, "self has   100 HP or less"},
      {{1, 3, 0, 9}, "unit 3 has  1000 HP or less"},
      {{1, 25, 0, 23}, "a character has 65535 HP or less"},
      // 2: the flag value three wide; the reaction flag has two spaces.
      {{2, 0, 0, 7}, "condition flag is   7"},
      {{2, 0, 1, 200}, "reaction  flag is 200"},
      {{2, 9, 77, 42}, "reaction  flag is  42"},
      // 3 and 4: the unit three wide.
      {{3, 12, 0, 0}, "character  12 is defeated"},
      {{3, 0, 0, 0}, "character   0 is defeated"},
      {{4, 255, 0, 0}, "monster 255 is defeated"},
      // 5: the formation number over both ranges, three wide or longer.
      {{5, 0, 0, 4}, "formation index is   5"},
      {{5, 0, 1, 9}, "formation index is 266"},
      {{5, 0, 255, 255}, "formation index is 65536"},
      {{6, 1, 2, 3}, "all monsters are same type"},
      // 7 and 8: the unit, the elements joined by "/" and the command.
      {{7, 0, 194, 0x03}, "any unit uses ES1/ES2 magic"},
      {{8, 0, 193, 0}, "any unit uses 193"},
      {{7, 23, 192, 0}, "self uses Cm1"},
      {{8, 25, 222, 0x80}, "a character uses ES8 Cm7"},
      {{7, 6, 0, 0x10}, "unit 6 uses ES5 0"},
      {{9, 0, 0, 0}, "unknown"},
      {{10, 0, 0, 0}, "takes damage"},
      {{11, 0, 0, 0}, "only monster left"},
      {{12, 5, 6, 7}, "no condition"},
      {{200, 0, 0, 0}, "no condition"},
      {{255, 0, 0, 0}, "no condition"},
  };
  // The comparison is on game text; the conversion back to ASCII serves only the failure message.
  for (const ConditionCase& c : cases) {
    std::string text = aiConditionText(data.gd, c.condition);
    EXPECT_EQ(text, data.game(c.text))
        << "kind " << int(c.condition.kind) << " gave \"" << fromGameText(data.gd, text) << "\"";
  }
}

// A named code shows command code - 191, so 196 is Cm5. Code 194 is the fixed word "magic", 222
// takes Cm7, which is the place 198 would have, and the remaining codes here appear as plain
// numbers.
TEST(AiConditionText, CommandsOfTheUsesConditions) {
  AiTextData data;
  struct Case {
    uint8_t code;
    const char* shown;
  };
  const Case cases[] = {{192, "Cm1"},  {193, "193"},  {194, "magic"}, {195, "195"},  {196, "Cm5"},
                        {197, "Cm6"},  {198, "198"},  {199, "Cm8"},   {200, "Cm9"},  {204, "Cm13"},
                        {205, "Cm14"}, {206, "Cm15"}, {208, "Cm17"},  {210, "Cm19"}, {212, "Cm21"},
                        {214, "Cm23"}, {215, "Cm24"}, {222, "Cm7"},   {223, "223"},  {7, "7"}};
  for (const Case& c : cases) {
    // Unit 0 reads "any unit" for this kind, and an empty element mask adds neither a name nor a
    // space, so only the command part varies.
    EXPECT_EQ(aiConditionText(data.gd, AiCondition{8, 0, c.code, 0}),
              data.game(std::string("any unit uses ") + c.shown))
        << int(c.code);
  }
}

// A number past its table names no entry: a status group past the five
// gives empty names, a threshold past the 24 the placeholder.
TEST(AiConditionText, NumbersPastTheirTables) {
  AiTextData data;
  const ConditionCase cases[] = {
      {{0, 1, 4, 0x03}, "unit 1 has , "},
      {{0, 1, 255, 0x01}, "unit 1 has "},
      {{1, 23, 0, 24}, "self has    ?? HP or less"},
      {{1, 23, 0, 255}, "self has    ?? HP or less"},
  };
  for (const ConditionCase& c : cases) {
    std::string text = aiConditionText(data.gd, c.condition);
    EXPECT_EQ(text, data.game(c.text)) << fromGameText(data.gd, text);
  }
}

// The action is a byte pair: the first selects the phrase and the second is its operand, which
// many kinds ignore.
struct ActionCase {
  AiAction action;
  const char* text;
};

// The action byte alone covers several ranges: 1 to 48 cast on a single target, 49 to 94 cast
// spell action - 48 on a group, 95 to 191 use the entry of their own number, and 192 to 217 show
// command action - 191.
TEST(AiActionText, EveryKind) {
  AiTextData data;
  const ActionCase cases[] = {
      {{0, 0}, "Cast "},
      {{1, 0}, "Cast Sp1 on single"},
      {{48, 0}, "Cast Sp48 on single"},
      {{49, 0}, "Cast Sp1 on group"},
      {{50, 0}, "Cast Sp2 on group"},
      {{94, 0}, "Cast Sp46 on group"},
      {{95, 0}, "Use Sp95"},
      {{191, 0}, "Use Sp191"},
      {{192, 0}, "Cm1"},
      {{217, 0}, "Cm26"},
      {{225, 0}, "Do nothing"},
      {{232, 0}, "Change race to None"},
      {{232, 0x05}, "Change race to Race1 Race3"},
      {{232, 0xFF}, "Change race to Race1 Race2 Race3 Race4 Race5 Race6 Race7 Race8"},
      {{233, 4}, "Change attack to 5: 50% 12 x3"},
      {{234, 223}, "Change defense to 224: 99% 200 x255"},
      {{235, 0}, "Change magic defense to 1: 0% 0 x0"},
      {{236, 0x85}, "Modify speed by -5"},
      {{236, 0x05}, "Modify speed by 5"},
      {{236, 0x80}, "Modify speed by -0"},
      {{237, 0}, "Set resistances to None"},
      {{237, 0x06}, "Set resistances to ES2, ES3"},
      {{238, 77}, "Set spell power to 77"},
      {{239, 0x80}, "Set weakness to ES8"},
      {{239, 0}, "Set weakness to None"},
      {{240, 9}, "Set sprite to 9"},
      {{241, 0}, "Show message 1"},
      {{241, 255}, "Show message 256"},
      {{242, 3}, "Next action, show message 4"},
      {{243, 0}, "Change music to Song1"},
      {{243, 55}, "Change music to Song56"},
      {{244, 1}, "Set condition flag to current flag +1"},
      {{244, 0x83}, "Set condition flag to 3"},
      {{244, 0x80}, "Set condition flag to 0"},
      {{244, 0x05}, "Set condition flag to ??"},
      {{244, 0}, "Set condition flag to ??"},
      {{245, 128}, "Set reaction to 0"},
      {{245, 255}, "Set reaction to 127"},
      {{245, 127}, "Set reaction to ??"},
      {{246, 4}, "- UNKNOWN -"},
      {{247, 3}, "Darken screen: 3"},
      {{248, 0}, "Debug display: 0"},
      {{249, 1}, "Target Actor1"},
      {{249, 22}, "Target self"},
      {{250, 0}, "- UNKNOWN -"},
      {{251, 0}, "Chain into"},
      {{252, 0}, "End chain"},
      {{253, 0}, "Start a chain"},
      {{254, 0}, "Wait"},
      {{255, 0}, "End and repeat"},
  };
  for (const ActionCase& c : cases) {
    std::string text = aiActionText(data.gd, c.action);
    EXPECT_EQ(text, data.game(c.text))
        << "action " << int(c.action.action) << " operand " << int(c.action.operand) << " gave \""
        << fromGameText(data.gd, text) << "\"";
  }
}

TEST(AiActionText, TargetNames) {
  AiTextData data;
  // The order matters: entry i is the name for operand 22 + i, so the twenty names cover 22 to 41.
  const char* const named[] = {"self",
                               "all monsters",
                               "all other monsters",
                               "all Type 1 monsters",
                               "all Type 2 monsters",
                               "all Type 3 monsters",
                               "all front row characters",
                               "all back row characters",
                               "a stunned monster",
                               "an asleep monster",
                               "a charmed monster",
                               "a critical monster",
                               "random monster or character",
                               "random other monster or character",
                               "random monster",
                               "random other monster",
                               "random front row character",
                               "random back row character",
                               "all characters",
                               "all KO monsters"};
  // The counter is wider than a byte, because a uint8_t would wrap from 255 to 0 and the loop
  // would never end.
  for (unsigned operand = 0; operand <= 255; ++operand) {
    std::string expected = "Target ";
    // Operands 0, 21 and 42 upwards match neither range, so the expected phrase stays "Target "
    // with its trailing space.
    if (operand >= 1 && operand <= 20) expected += "Actor" + std::to_string(operand);
    if (operand >= 22 && operand <= 41) expected += named[operand - 22];
    EXPECT_EQ(aiActionText(data.gd, AiAction{249, static_cast<uint8_t>(operand)}),
              data.game(expected))
        << operand;
  }
}

// Action bytes past the last battle command, a stat group past the 224 and
// a song past the list name nothing of their tables.
TEST(AiActionText, NumbersPastTheirTables) {
  AiTextData data;
  const ActionCase cases[] = {
      {{218, 0}, "Unknown"},
      {{224, 0}, "Unknown"},
      {{226, 0}, "Unknown"},
      {{231, 0}, "Unknown"},
      {{233, 224}, "Change attack to 225: ??"},
      {{234, 255}, "Change defense to 256: ??"},
      {{235, 230}, "Change magic defense to 231: ??"},
      {{243, 56}, "Change music to "},
      {{243, 255}, "Change music to "},
  };
  for (const ActionCase& c : cases) {
    std::string text = aiActionText(data.gd, c.action);
    EXPECT_EQ(text, data.game(c.text)) << fromGameText(data.gd, text);
  }
}

// With empty tables (nothing loaded) every name is empty, and no byte makes
// a lookup leave its table: only the actions that are a command name alone
// give an empty phrase.
TEST(AiText, EveryByteWithEmptyTables) {
  // The map is still loaded because the fixed words need it, but none of the names the other tests
  // fill in are set.
  auto gd = std::make_unique<GameData>();
  loadSampleGameText(*gd);
  for (unsigned a = 0; a <= 255; ++a) {
    // The values fall on both sides of the top bit, which some actions read as a sign or a marker,
    // and include both ends of the byte.
    for (unsigned operand : {0u, 1u, 0x7Fu, 0x80u, 0xFFu}) {
      AiAction action{static_cast<uint8_t>(a), static_cast<uint8_t>(operand)};
      EXPECT_EQ(aiActionText(*gd, action).empty(), a >= 192 && a <= 217) << a;
    }
  }
  for (unsigned kind = 0; kind <= 255; ++kind) {
    // One value fills all three fields at once. 23 is the last valid threshold and 24 the first
    // past the table, while 0xFF drives every index to its largest.
    for (unsigned v : {0u, 23u, 24u, 0xFFu}) {
      AiCondition c{static_cast<uint8_t>(kind), static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                    static_cast<uint8_t>(v)};
      EXPECT_FALSE(aiConditionText(*gd, c).empty()) << kind;
    }
  }
}

// Every condition and every action of the decoded sample has its phrase.
TEST(AiText, SampleConditionsAndActions) {
  DecodedSample sample = decodeSample();
  const GameData& gd = *sample.decoded;
  for (unsigned c = 1; c <= AI_CONDITION_COUNT; ++c) {
    EXPECT_FALSE(aiConditionText(gd, gd.aiConditions[c]).empty()) << c;
  }
  uint32_t actions = 0;
  for (unsigned s = 1; s <= AI_SCRIPT_LIMIT; ++s) {
    for (const AiAction& action : gd.aiScripts[s]) {
      // These actions consist of a command name and nothing else, so an unnamed command gives an
      // empty phrase and cannot be checked this way.
      const bool commandAlone = action.action >= 192 && action.action <= 217;
      if (!commandAlone) {
        EXPECT_FALSE(aiActionText(gd, action).empty()) << s;
      }
      // Counts the skipped command actions too, since the total only shows that the scripts held
      // something.
      ++actions;
    }
  }
  // Without this, a sample with no script actions would pass the loop above without checking
  // anything.
  EXPECT_GT(actions, 0u);
}

}  // namespace
