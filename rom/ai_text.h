// The readable phrases of a monster AI: one for each condition of a line's
// condition set and one for each action of its script. Both only read the
// tables; every name is looked up with a bounds check, so a number past its
// list gives an empty name.
#pragma once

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
