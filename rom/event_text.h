// The one-line text of an event command, as the events editor lists a
// script: plain words with the names of the things the command touches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct GameData;
struct EventScript;

// Every command line has exactly this many characters.
constexpr size_t EVENT_LINE_WIDTH = 78;

// The line of one command (its command byte and operand bytes; an operand
// the command does not hold counts as 0) as game text, cut or padded with
// game-text spaces to 78 characters. The map context (1 to 512) names the
// placements of movement commands and, above 256, the upper half of NPC and
// battle numbers; 0 takes the event's own map. Only maps 1 to 384 have
// placements. A number past the end of its name list gives an empty name.
std::string eventCommandText(const GameData& gd, const EventScript& event,
                             const std::string& command, int32_t mapContext);

// "Up", "Right", "Down", "Left" for 0 to 3, "" for any other value (ASCII).
std::string directionName(uint8_t d);
