// Pieces the battle editors share: the texts of a formation's monster slots
// and the one-line chooser that tells a choice from Esc.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/containers.h"

struct GameData;
struct FormationRecord;

// The name of monster type t (monster t + 1), or "" for a type above 223
// (an empty slot).
std::string monsterTypeName(const GameData& gd, uint8_t type);

// The three slots of a formation as the encounter and autobattle lists show
// them: an empty slot as 12 spaces, any other as its count, a space, the
// monster's name and two spaces (game text).
std::string formationSlotsText(const GameData& gd, const FormationRecord& record);

// The label of formation f, " -- " or another separator, and its slots.
std::string formationLine(const GameData& gd, int f, const char* separator);

// A one-line chooser at (x, y) over the list, starting at entry current
// (kept inside the list): the entry chosen with Enter, or none after Esc.
std::optional<uint32_t> chooseEntry(const GameData& gd, int32_t x, int32_t y,
                                    const StringList& list, uint32_t current);
