// The readable phrases of a monster AI: one for each condition of a line's
// condition set and one for each action of its script. Both only read the
// tables; every name is looked up with a bounds check, so a number past its
// list gives an empty name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct GameData;
struct AiAction;
struct AiCondition;

// The condition's phrase as game text, such as a unit name, " has " and
// status names.
std::string aiConditionText(const GameData& gd, const AiCondition& condition);
// The action's phrase as game text, such as "Cast ", a spell name and
// " on single".
std::string aiActionText(const GameData& gd, const AiAction& action);

// The pieces the phrases and the AI editor's pickers share, as game text:
// "self" for unit 23, "a character" for 25, else "unit " and the number.
std::string aiUnitName(const GameData& gd, uint8_t unit);
// The name a "unit uses" condition gives a command code (a command record's
// name or "magic"), or none for a code it shows as a number.
std::optional<std::string> aiWatchedCommandName(const GameData& gd, uint8_t code);
// The target an action 249 names by its operand: an actor label for 0 to 21
// (empty for 0 and 21), a group such as "all monsters" for 22 to 41, and an
// empty name past them.
std::string aiTargetName(const GameData& gd, uint8_t operand);
