/*
 * Turns the conditions and actions of a monster AI into phrases built left to right from fixed
 * English pieces and names looked up in the tables. A condition is chosen by its kind, while an
 * action is chosen by the range its byte falls in, because one byte holds spells, battle commands
 * and special actions alike. The helpers cover the parts several phrases share, such as stat
 * groups and element masks. No state is kept between calls, so the phrases may be asked for in any
 * order.
 */
#include "rom/ai_text.h"

#include <optional>
#include <string_view>

#include "rom/game_data.h"
#include "rom/game_text.h"
#include "rom/text_pieces.h"

namespace {

// These are unit numbers of conditions. The target operands in aiTargetName are numbered
// differently: "self" is 23 here but 22 there, so the two must not be mixed.
constexpr uint8_t UNIT_SELF = 23;
constexpr uint8_t UNIT_CHARACTER = 25;

// The placeholder for a number that names no entry of its table.
constexpr const char* UNKNOWN_VALUE = "??";

// The command a "unit uses" condition watches for: a command name, a word
// or the plain number.
std::string watchedCommandName(const GameData& gd, uint8_t code) {
  std::optional<std::string> name = aiWatchedCommandName(gd, code);
  return name ? *name : gameNumber(gd, code);
}

// The low-HP threshold of a condition value, five wide; the table has 24
// entries, and a value past them shows the placeholder.
std::string thresholdText(const GameData& gd, uint8_t value) {
  // The sum is wider than a byte, so a value of 255 gives entry 256 and fails the size check
  // instead of wrapping round to entry 0.
  const size_t entry = value + 1u;
  if (entry >= gd.lowHpThresholds.size()) {
    return padText(toGameText(gd, UNKNOWN_VALUE), 5, 255, toGameText(gd, " "));
  }
  return gameNumberWide(gd, gd.lowHpThresholds[entry], 5);
}

// " to " + the group number, ": " and the stat group's values.
std::string statGroupText(const GameData& gd, uint8_t operand) {
  // The number shown is also the entry looked up. Operand 4 with a group of percent 50, base 10
  // and multiplier 3 gives " to 5: 50% 10 x3"; without such a group the number stays, followed by
  // the placeholder.
  std::string text = toGameText(gd, " to ") + gameNumber(gd, operand + 1u) + toGameText(gd, ": ");
  const size_t entry = operand + 1u;
  if (entry >= gd.monsterStatGroups.size()) return text + toGameText(gd, UNKNOWN_VALUE);
  const MonsterStatGroup& group = gd.monsterStatGroups[entry];
  return text + gameNumber(gd, group.percent) + toGameText(gd, "% ") + gameNumber(gd, group.base) +
         toGameText(gd, " x") + gameNumber(gd, group.multiplier);
}

// " to " + the element names of the mask, or "None".
std::string elementMaskText(const GameData& gd, uint8_t mask) {
  std::string text = toGameText(gd, " to ");
  if (mask == 0) return text + toGameText(gd, "None");
  return text + bitLabels(gd, gd.elementStatusLabels, mask, 1, ", ");
}

}  // namespace

std::string aiUnitName(const GameData& gd, uint8_t unit) {
  if (unit == UNIT_SELF) return toGameText(gd, "self");
  if (unit == UNIT_CHARACTER) return toGameText(gd, "a character");
  return toGameText(gd, "unit ") + gameNumber(gd, unit);
}

std::optional<std::string> aiWatchedCommandName(const GameData& gd, uint8_t code) {
  struct Named {
    uint8_t code;
    unsigned command;
  };
  // All rows but the last follow command = code - 191, as in aiActionText. Code 222 names command
  // 7, which that rule would give to 198, so the table can't be replaced by the subtraction.
  static constexpr Named NAMED[] = {{192, 1},  {196, 5},  {197, 6},  {199, 8},  {200, 9},
                                    {204, 13}, {205, 14}, {206, 15}, {208, 17}, {210, 19},
                                    {212, 21}, {214, 23}, {215, 24}, {222, 7}};
  // By the rule of the table 194 would be command 3; it gets a plain word instead of the record's
  // name.
  if (code == 194) return toGameText(gd, "magic");
  for (const Named& named : NAMED) {
    if (named.code == code) return commandName(gd, named.command);
  }
  return std::nullopt;
}

std::string aiTargetName(const GameData& gd, uint8_t operand) {
  static constexpr std::string_view NAMED[] = {"self",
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
  // The position in NAMED is the operand less 22, so the order of the names is part of the
  // encoding: a name put in the middle would shift the ones after it. Lower operands index the
  // actor labels directly, without the + 1 other lists need.
  constexpr uint8_t FIRST_NAMED = 22;
  if (operand < FIRST_NAMED) return listGet(gd.actorLabels, operand);
  const size_t i = operand - FIRST_NAMED;
  if (i < std::size(NAMED)) return toGameText(gd, std::string(NAMED[i]));
  return "";
}

// The unit, param and value of a condition change their meaning with its kind, so each case reads
// them in its own way. Kinds past 11 read as no condition.
std::string aiConditionText(const GameData& gd, const AiCondition& c) {
  switch (c.kind) {
    case 0:
      // The value is a mask of eight statuses and param picks which eight: param 0 starts at label
      // 9, param 1 at label 17. Labels 1 to 8 are reached by the conditions of kinds 7 and 8.
      return aiUnitName(gd, c.unit) + toGameText(gd, " has ") +
             bitLabels(gd, gd.elementStatusLabels, c.value, c.param * 8u + 9u, ", ");
    case 1:
      return aiUnitName(gd, c.unit) + toGameText(gd, " has ") + thresholdText(gd, c.value) +
             toGameText(gd, " HP or less");
    case 2:
      // The second space after "reaction" makes both openings equally long, so the numbers line
      // up.
      return toGameText(gd, c.param == 0 ? "condition flag is " : "reaction  flag is ") +
             gameNumberWide(gd, c.value, 3);
    case 3:
      return toGameText(gd, "character ") + gameNumberWide(gd, c.unit, 3) +
             toGameText(gd, " is defeated");
    case 4:
      return toGameText(gd, "monster ") + gameNumberWide(gd, c.unit, 3) +
             toGameText(gd, " is defeated");
    case 5:
      // Param is the high byte and value the low byte of a formation index counted from 0; the + 1
      // gives the number used by the formation table. Param 1 and value 4 show 261.
      return toGameText(gd, "formation index is ") +
             gameNumberWide(gd, c.param * 256u + c.value + 1u, 3);
    case 6:
      return toGameText(gd, "all monsters are same type");
    case 7:
    case 8: {
      // Unit 0 stands for any unit in these two kinds only; aiUnitName would show it as "unit 0".
      // Both kinds give the same phrase, so the text doesn't tell them apart.
      std::string text = c.unit == 0 ? toGameText(gd, "any unit") : aiUnitName(gd, c.unit);
      text += toGameText(gd, " uses ");
      // A mask narrows the condition to certain elements, named before the command and joined by
      // "/". With a mask of 0 nothing is added, not even the space.
      if (c.value != 0) {
        text += bitLabels(gd, gd.elementStatusLabels, c.value, 1, "/") + toGameText(gd, " ");
      }
      return text + watchedCommandName(gd, c.param);
    }
    case 9:
      return toGameText(gd, "unknown");
    case 10:
      return toGameText(gd, "takes damage");
    case 11:
      return toGameText(gd, "only monster left");
    default:
      return toGameText(gd, "no condition");
  }
}

// The ranges are tested from low to high and each test relies on the returns above it, so their
// order matters.
std::string aiActionText(const GameData& gd, const AiAction& a) {
  const uint8_t action = a.action;
  const uint8_t operand = a.operand;
  if (action == 0) return toGameText(gd, "Cast ");
  if (action <= 48) {
    return toGameText(gd, "Cast ") + spellName(gd, action) + toGameText(gd, " on single");
  }
  // The group casts repeat the spells from 1: action 49 is spell 1 and action 94 is spell 46.
  // Above them the action byte is itself the spell number again.
  if (action <= 94) {
    return toGameText(gd, "Cast ") + spellName(gd, action - 48u) + toGameText(gd, " on group");
  }
  if (action <= 191) return toGameText(gd, "Use ") + spellName(gd, action);
  // This must come before the command range, which includes 225 and would show it as "Unknown".
  if (action == 225) return toGameText(gd, "Do nothing");
  if (action <= 231) {
    // Action bytes past the last battle command (218 on) name no record.
    const unsigned command = action - 191u;
    if (command > COMMAND_COUNT) return toGameText(gd, "Unknown");
    return commandName(gd, command);
  }
  switch (action) {
    case 232:
      return toGameText(gd, "Change race to ") +
             (operand == 0 ? toGameText(gd, "None")
                           : bitLabels(gd, gd.raceLabels, operand, 1, " "));
    case 233:
      return toGameText(gd, "Change attack") + statGroupText(gd, operand);
    case 234:
      return toGameText(gd, "Change defense") + statGroupText(gd, operand);
    case 235:
      return toGameText(gd, "Change magic defense") + statGroupText(gd, operand);
    case 236:
      // The speed change is a sign bit and a size, not two's complement: operand 0x85 reads as -5,
      // and 0x05 as 5.
      return toGameText(gd, (operand & 0x80) != 0 ? "Modify speed by -" : "Modify speed by ") +
             gameNumber(gd, operand & 0x7F);
    case 237:
      return toGameText(gd, "Set resistances") + elementMaskText(gd, operand);
    case 238:
      return toGameText(gd, "Set spell power to ") + gameNumber(gd, operand);
    case 239:
      return toGameText(gd, "Set weakness") + elementMaskText(gd, operand);
    case 240:
      return toGameText(gd, "Set sprite to ") + gameNumber(gd, operand);
    case 241:
      return toGameText(gd, "Show message ") + gameNumber(gd, operand + 1u);
    case 242:
      return toGameText(gd, "Next action, show message ") + gameNumber(gd, operand + 1u);
    case 243:
      return toGameText(gd, "Change music to ") + listGet(gd.songLabels, operand + 1u);
    case 244:
      if (operand == 1) return toGameText(gd, "Set condition flag to current flag +1");
      if ((operand & 0x80) != 0) {
        return toGameText(gd, "Set condition flag to ") + gameNumber(gd, operand - 128u);
      }
      return toGameText(gd, "Set condition flag to ??");
    case 245:
      if (operand >= 128)
        return toGameText(gd, "Set reaction to ") + gameNumber(gd, operand - 128u);
      return toGameText(gd, "Set reaction to ??");
    case 246:
    case 250:
      return toGameText(gd, "- UNKNOWN -");
    case 247:
      return toGameText(gd, "Darken screen: ") + gameNumber(gd, operand);
    case 248:
      return toGameText(gd, "Debug display: ") + gameNumber(gd, operand);
    case 249:
      return toGameText(gd, "Target ") + aiTargetName(gd, operand);
    case 251:
      return toGameText(gd, "Chain into");
    case 252:
      return toGameText(gd, "End chain");
    case 253:
      return toGameText(gd, "Start a chain");
    case 254:
      return toGameText(gd, "Wait");
    // The cases above take 232 to 254, which leaves just 255 for this one.
    default:
      return toGameText(gd, "End and repeat");
  }
}
