// Stored messages as editable display lines, and back.
//
// In the display lines every message code is a visible escape: a line break
// is a "/" (after which the next piece starts a new line), a song, a name
// and a wait are "/song", "/name" and "/wait" with their operand in 3, 2
// and 3 decimal digits, the slash glyph is "/slash" and any other control
// byte "/chr" with its value in 2 digits. The lines carry no separator of
// their own: the text is all lines joined in order.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct GameData;

constexpr uint8_t MESSAGE_EDITOR_WIDTH = 28;

// An escape: the word (with its "/", ASCII) and n in at least `digits`
// decimal digits, in game text.
std::string messageEscape(const GameData& gd, const std::string& word, unsigned n, size_t digits);

// Fills the lines from the stored message; no line grows past width and no
// piece is split. An empty message gives no line at all.
//
// A break that comes before text spelling an escape word ("song", "name",
// "wait", "chr", "slash" in any case) shows as "/chr01" or "/chr09", so
// that the text after it is not read as an escape; a wait code with nothing
// after it shows as "/chr05".
void loadEditorText(const GameData& gd, StringList& lines, uint32_t width,
                    const std::string& message);

// The stored bytes of the joined lines. Pairs of the first range (pair
// codes 0x8A to 0xBF) are chosen greedily from the left; a bare "/" is
// 0x09 at the start of the text or after another "/", else 0x01. No escape
// gives a 0x00 byte ("/chr00" and a wait of 0 give nothing), and a 0x00
// stands only as the operand of a song or name code, so the result can
// always be stored.
std::string encodeEditorText(const GameData& gd, const StringList& lines);
