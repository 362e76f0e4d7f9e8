#include "editors/field/message_text.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "rom/game_data.h"
#include "rom/game_text.h"

namespace {

// The game code of "/", which starts every escape.
uint8_t slashCode(const GameData& gd) {
  return gd.charMap[static_cast<unsigned char>('/')];
}

// The ASCII character of each game code (the lowest that maps to it), 0 for
// a code that no character gives.
std::array<char, 256> asciiOfCodes(const GameData& gd) {
  std::array<char, 256> ascii{};
  for (int c = 255; c >= 1; --c) ascii[gd.charMap[c]] = static_cast<char>(c);
  return ascii;
}

// Whether the text spells the word (lower case) from position `from`,
// compared character by character in place, without case. A glyph with no
// ASCII character matches nothing.
bool spellsAt(const std::string& text, size_t from, std::string_view word,
              const std::array<char, 256>& ascii) {
  if (from + word.size() > text.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char c = ascii[static_cast<uint8_t>(text[from + i])];
    if (c == 0 || std::tolower(static_cast<unsigned char>(c)) != word[i]) return false;
  }
  return true;
}

constexpr std::string_view ESCAPE_WORDS[] = {"song", "name", "wait", "chr", "slash"};

bool startsWithEscapeWord(const std::string& text, const std::array<char, 256>& ascii) {
  for (std::string_view word : ESCAPE_WORDS) {
    if (spellsAt(text, 0, word, ascii)) return true;
  }
  return false;
}

struct Piece {
  std::string text;
  uint8_t breakCode = 0;  // 1 or 9 for a line break, else 0
};

std::vector<Piece> piecesOf(const GameData& gd, const std::string& message) {
  const uint8_t slash = slashCode(gd);
  std::vector<Piece> pieces;
  for (size_t i = 0; i < message.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(message[i]);
    const bool hasOperand = i + 1 < message.size();
    const unsigned operand = hasOperand ? static_cast<uint8_t>(message[i + 1]) : 0;
    Piece piece;
    if (b == MESSAGE_CODE_BREAK || b == MESSAGE_CODE_BREAK_LEADING) {
      piece.text = toGameText(gd, "/");
      piece.breakCode = b;
    } else if (b == MESSAGE_CODE_SONG) {
      piece.text = messageEscape(gd, "/song", operand, 3);
      if (hasOperand) ++i;
    } else if (b == MESSAGE_CODE_NAME) {
      piece.text = messageEscape(gd, "/name", operand, 2);
      if (hasOperand) ++i;
    } else if (b == MESSAGE_CODE_WAIT && operand != 0) {
      piece.text = messageEscape(gd, "/wait", operand, 3);
      ++i;
    } else if (b == slash) {
      // The "/" code itself: as a glyph it would start an escape. When the
      // character map gives "/" another code than 0xC7, 0xC7 is a glyph
      // like any other and shows as itself.
      piece.text = toGameText(gd, "/slash");
    } else if (b <= 32) {
      // A wait without its operand falls here too: a wait of 0 would give
      // no byte at all.
      piece.text = messageEscape(gd, "/chr", b, 2);
    } else {
      piece.text = expandMessage(gd, std::string(1, static_cast<char>(b)));
    }
    pieces.push_back(std::move(piece));
  }
  // A break whose following text spells an escape word is written as its
  // byte value, or the word would be read as an escape.
  const std::array<char, 256> ascii = asciiOfCodes(gd);
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (pieces[k].breakCode == 0) continue;
    std::string after;
    for (size_t j = k + 1; j < pieces.size() && after.size() < 5; ++j) after += pieces[j].text;
    if (startsWithEscapeWord(after, ascii)) {
      pieces[k].text = messageEscape(gd, "/chr", pieces[k].breakCode, 2);
    }
  }
  return pieces;
}

}  // namespace

std::string messageEscape(const GameData& gd, const std::string& word, unsigned n, size_t digits) {
  return toGameText(gd, word + padText(std::to_string(n), digits, 255, "0"));
}

void loadEditorText(const GameData& gd, StringList& lines, uint32_t width,
                    const std::string& message) {
  listClear(lines);
  for (const Piece& piece : piecesOf(gd, message)) {
    if (lines.items.empty() || lines.items.back().size() + piece.text.size() > width) {
      listAppend(lines, piece.text);
    } else {
      lines.items.back() += piece.text;
    }
    if (piece.breakCode != 0) listAppend(lines, "");
  }
}

namespace {

// The leading decimal digits of up to `count` characters from `from`, as a
// byte (the low eight bits); no digits give 0.
uint8_t operandAt(const std::string& text, size_t from, size_t count,
                  const std::array<char, 256>& ascii) {
  unsigned value = 0;
  for (size_t i = from; i < from + count && i < text.size(); ++i) {
    char c = ascii[static_cast<uint8_t>(text[i])];
    if (c < '0' || c > '9') break;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return static_cast<uint8_t>(value);
}

// Drops every 0x00 that is not the operand of a song or name code, the one
// place a stored text can hold it.
std::string storable(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    if (b == MESSAGE_CODE_SONG || b == MESSAGE_CODE_NAME) {
      out += bytes[i];
      if (i + 1 < bytes.size()) out += bytes[++i];
    } else if (b != 0) {
      out += bytes[i];
    }
  }
  return out;
}

}  // namespace

std::string encodeEditorText(const GameData& gd, const StringList& lines) {
  std::string text;
  for (const std::string& line : lines.items) text += line;

  const std::array<char, 256> ascii = asciiOfCodes(gd);
  const char slash = static_cast<char>(slashCode(gd));
  std::array<std::string, FIRST_RANGE_PAIR_COUNT> pairs;
  for (size_t e = 0; e < FIRST_RANGE_PAIR_COUNT; ++e) {
    pairs[e] = toGameText(gd, std::string(pairTable[e]));
  }

  std::string out;
  size_t p = 0;
  while (p < text.size()) {
    bool paired = false;
    if (p + 1 < text.size()) {
      for (size_t e = 0; e < FIRST_RANGE_PAIR_COUNT; ++e) {
        if (pairs[e].size() == 2 && text[p] == pairs[e][0] && text[p + 1] == pairs[e][1]) {
          out += static_cast<char>(pairCodes[e]);
          p += 2;
          paired = true;
          break;
        }
      }
    }
    if (paired) continue;
    if (text[p] != slash) {
      out += text[p];
      ++p;
    } else if (spellsAt(text, p + 1, "song", ascii)) {
      out += static_cast<char>(MESSAGE_CODE_SONG);
      out += static_cast<char>(operandAt(text, p + 5, 3, ascii));
      p += 8;
    } else if (spellsAt(text, p + 1, "name", ascii)) {
      out += static_cast<char>(MESSAGE_CODE_NAME);
      out += static_cast<char>(operandAt(text, p + 5, 2, ascii));
      p += 7;
    } else if (spellsAt(text, p + 1, "wait", ascii)) {
      // A wait of 0 would end the stored text.
      const uint8_t wait = operandAt(text, p + 5, 3, ascii);
      if (wait != 0) {
        out += static_cast<char>(MESSAGE_CODE_WAIT);
        out += static_cast<char>(wait);
      }
      p += 8;
    } else if (spellsAt(text, p + 1, "chr", ascii)) {
      out += static_cast<char>(operandAt(text, p + 4, 2, ascii));  // a 0 goes below
      p += 6;
    } else if (spellsAt(text, p + 1, "slash", ascii)) {
      out += slash;
      p += 6;
    } else {
      const bool leading = p == 0 || text[p - 1] == slash;
      out += static_cast<char>(leading ? MESSAGE_CODE_BREAK_LEADING : MESSAGE_CODE_BREAK);
      ++p;
    }
  }
  return storable(out);
}
