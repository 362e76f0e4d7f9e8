/*
 * Locates and reads files of the config folder, translates between program characters and the
 * game's own codes, decodes the font into glyph images and expands message bytes into displayable
 * text. The state it shares sits in GameData: readCharMap has to run before text is converted,
 * since until then every character maps to UNMAPPED_GAME_CODE, and characterNames must be filled
 * before name codes can show anything. The folder listing is only a shortcut that spares lookups
 * of absent files; without it, reads go straight to the path. Message expansion yields game codes,
 * with letter pairs passing through the same character map.
 */
#include "rom/game_text.h"

#include <algorithm>

#include "core/files.h"
#include "rom/game_data.h"
#include "rom/rom_image.h"

namespace {

// Takes both letter cases; -1 marks any other character, so callers must test the result before
// doing arithmetic with it.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

namespace {

// The config folder under the start directory (or the current directory
// when none is known).
std::string configFolder(const GameData& gd) {
  return joinPath(gd.startDirectory.empty() ? currentDirectory() : gd.startDirectory, "config");
}

}  // namespace

// Builds the path only; whether the file exists is not checked.
std::string configFilePath(const GameData& gd, const std::string& fileName) {
  return joinPath(configFolder(gd), fileName);
}

namespace {

// The name with its ASCII capitals made small; false when it holds a byte
// that is not ASCII.
bool lowerAscii(std::string& name) {
  // The name is changed in place, so after a false result it may be lowered only in part.
  for (char& c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return true;
}

// Whether the file of the folder is worth looking for: false only when the
// listing made for this very folder names nothing like it.
bool mayBeInConfigFolder(const GameData& gd, const std::string& folder,
                         const std::string& fileName) {
  const ConfigFolderNames& listing = gd.configFolderNames;
  // The listing holds plain names of one folder, so it cannot answer for a name with a slash; such
  // a file counts as possibly present.
  if (!listing.listed || fileName.find('/') != std::string::npos) return true;
  // A listing taken for another start directory proves nothing about this folder.
  if (folder != listing.folder) return true;
  std::string name = fileName;
  if (!lowerAscii(name)) return true;
  // The comparison ignores case, so a hit only means the file is worth trying; the read itself
  // decides.
  return std::binary_search(listing.names.begin(), listing.names.end(), name);
}

}  // namespace

// Every early return leaves the listing empty with listed false, which makes mayBeInConfigFolder
// answer true for all names. A failure here therefore costs speed but hides no file.
void listConfigFolder(GameData& gd) {
  ConfigFolderNames& listing = gd.configFolderNames;
  listing = ConfigFolderNames();
  std::string folder = configFolder(gd);
  // A relative folder would mean another place once the current directory changed, so only an
  // absolute one is listed.
  if (folder.empty() || folder.front() != '/') return;
  std::optional<std::vector<std::string>> names = listFolderNames(folder);
  if (!names) return;
  for (std::string& name : *names) {
    // One name that cannot be lowered gives up the whole listing, because a partial one could
    // wrongly rule a file out.
    if (!lowerAscii(name)) return;
  }
  // binary_search needs this order, and sorting must follow the lowering, which can change it.
  std::sort(names->begin(), names->end());
  listing.names = std::move(*names);
  listing.folder = std::move(folder);
  listing.listed = true;
}

void forgetConfigFolder(GameData& gd) {
  gd.configFolderNames = ConfigFolderNames();
}

std::optional<std::vector<std::string>> readConfigLines(const GameData& gd,
                                                        const std::string& fileName) {
  const std::string folder = configFolder(gd);
  // A name that the listing rules out gives nullopt without an attempt to open the file.
  if (!mayBeInConfigFolder(gd, folder, fileName)) return std::nullopt;
  return readTextLines(joinPath(folder, fileName));
}

std::optional<std::vector<std::string>> readConfigFields(const GameData& gd,
                                                         const std::string& fileName) {
  const std::string folder = configFolder(gd);
  if (!mayBeInConfigFolder(gd, folder, fileName)) return std::nullopt;
  return readCsvFields(joinPath(folder, fileName));
}

// The first byte of each line is the character and its last two are the code: a line starting with
// B and ending in 4B stores 4 * 16 + 11 = 75 at position 66. A later line for the same character
// replaces the earlier one, and without the file the whole map stays unmapped.
void readCharMap(GameData& gd) {
  gd.charMap.fill(UNMAPPED_GAME_CODE);
  std::optional<std::vector<std::string>> lines = readConfigLines(gd, "font.dat");
  if (!lines) return;
  for (const std::string& line : *lines) {
    if (line.empty()) continue;
    unsigned char c = static_cast<unsigned char>(line[0]);
    if (c == 0) continue;
    // The last two characters as hexadecimal; digits that cannot be read
    // give 0 for the whole value.
    int value = 0;
    if (line.size() >= 2) {
      int high = hexDigit(line[line.size() - 2]);
      int low = hexDigit(line[line.size() - 1]);
      if (high >= 0 && low >= 0) value = high * 16 + low;
    }
    gd.charMap[c] = static_cast<uint8_t>(value);
  }
}

// One code comes out per character, except that zero bytes are dropped. The unsigned loop variable
// keeps bytes from 0x80 up valid as map indexes.
std::string toGameText(const GameData& gd, const std::string& text) {
  std::string game;
  game.reserve(text.size());
  for (unsigned char c : text) {
    if (c != 0) game += static_cast<char>(gd.charMap[c]);
  }
  return game;
}

// Appends count names to what the list already holds, numbered from first. With width 3 and fill
// '0', number 7 gets two fill codes before its digit; a fill of 0 turns padding off, and a number
// wider than width is never cut.
void appendNumberedNames(const GameData& gd, StringList& list, const char* word, uint32_t first,
                         uint32_t count, size_t width, char fill) {
  const std::string wordCodes = toGameText(gd, word);
  const char fillCode = static_cast<char>(gd.charMap[static_cast<uint8_t>(fill)]);
  char digitCodes[10];
  for (int d = 0; d < 10; ++d) digitCodes[d] = static_cast<char>(gd.charMap['0' + d]);
  list.items.reserve(list.items.size() + count);
  char name[64];
  for (uint32_t k = 0; k < count; ++k) {
    // The digits from the last one back.
    char digits[10];
    size_t length = 0;
    // The length test lets number 0 still produce one digit. For 42 the 2 lands in digits[9] and
    // the 4 in digits[8]; ten places hold the largest uint32_t.
    for (uint32_t number = first + k; length == 0 || number > 0; number /= 10) {
      digits[sizeof digits - ++length] = digitCodes[number % 10];
    }
    const size_t pad = fill != 0 && length < width ? width - length : 0;
    const size_t size = wordCodes.size() + pad + length;
    // A name that would overrun the fixed buffer is built in a string instead, with the same
    // result.
    if (size > sizeof name) {
      std::string& text = list.items.emplace_back(wordCodes);
      text.append(pad, fillCode).append(digits + sizeof digits - length, length);
      continue;
    }
    // Short names, as all are, are put together in place and made at once.
    char* end = std::copy(wordCodes.begin(), wordCodes.end(), name);
    end = std::fill_n(end, pad, fillCode);
    end = std::copy_n(digits + sizeof digits - length, length, end);
    list.items.emplace_back(name, end);
  }
}

// Codes that no position holds are left out, so the result can be shorter than the input. Position
// 0 is not searched, matching toGameText, which never emits a code for it.
std::string fromGameText(const GameData& gd, const std::string& gameText) {
  // The lowest position holding each code reads it back.
  std::array<int, 256> reverse;
  reverse.fill(-1);
  for (int position = 255; position >= 1; --position) reverse[gd.charMap[position]] = position;
  std::string text;
  for (unsigned char b : gameText) {
    if (reverse[b] > 0) text += static_cast<char>(reverse[b]);
  }
  return text;
}

void readGameFont(GameData& gd) {
  gd.glyphImages.assign(256, Image{});
  for (int g = 0; g < 256; ++g) {
    Image glyph = createImage(8, 8, GLYPH_COLOURS[0]);
    for (int r = 0; r < 8; ++r) {
      uint8_t p0 = readRomByte(gd, GAME_FONT_OFFSET + 16 * g + 2 * r);
      uint8_t p1 = readRomByte(gd, GAME_FONT_OFFSET + 16 * g + 2 * r + 1);
      for (int x = 0; x < 8; ++x) {
        // Each row is two bytes, one bit plane each, with bit 7 the leftmost pixel. If p0 is 0x80
        // and p1 is 0xC0, the first pixel has value 3, the second 2 and the rest 0.
        int value = ((p0 >> (7 - x)) & 1) | (((p1 >> (7 - x)) & 1) << 1);
        glyph.pixels[r * 8 + x] = GLYPH_COLOURS[value];
      }
    }
    gd.glyphImages[g] = std::move(glyph);
  }
}

// ------------------------------------------------------------ messages

const std::array<std::string_view, PAIR_COUNT> pairTable = {
    "e ", " t", "th", "he", "t ", "ou", " a", "s ", "er", "in", "re", "d ", "an", " o", "on", "st",
    " w", "o ", " m", "ha", "to", "is", "yo", " y", " i", "al", "ar", " h", "r ", " s", "at", "n ",
    " c", "ng", "ve", "ll", "y ", "nd", "en", "ed", "hi", "or", ", ", "I ", "u ", "me", "ta", " b",
    " I", "te", "of", "ea", "ur", "l ",
    // The second range, from 0xCA.
    " f", " d", "ow", "se", "  ", "it", "et", "le", "f ", " g", "es", "ro", "ne", "ry", " l", "us",
    "no", "ut", "ca", "as", "Th", "ai", "ot", "be", "el", "om", "'s", "il", "de", "gh", "ay", "nt",
    "Wh", "Yo", "wa", "oo", "We", "g ", "ge", " n", "ee", "wi", " M", "ke", "we", " p", "ig", "ys",
    " B", "am", "ld", " W", "la"};

namespace {

constexpr uint8_t FIRST_PAIR_CODE = 0x8A;
constexpr uint8_t SECOND_RANGE_FIRST_PAIR_CODE = 0xCA;

// Entry i is the code of pairTable[i], so the table's order fixes the codes: index 0 gives 0x8A,
// index 53 gives 0xBF, and index 54 jumps to 0xCA. Inserting or moving a pair would change what
// stored messages say.
constexpr std::array<uint8_t, PAIR_COUNT> makePairCodes() {
  std::array<uint8_t, PAIR_COUNT> codes{};
  for (size_t i = 0; i < PAIR_COUNT; ++i) {
    codes[i] = static_cast<uint8_t>(i < FIRST_RANGE_PAIR_COUNT ? FIRST_PAIR_CODE + i
                                                               : SECOND_RANGE_FIRST_PAIR_CODE +
                                                                     (i - FIRST_RANGE_PAIR_COUNT));
  }
  return codes;
}

}  // namespace

const std::array<uint8_t, PAIR_COUNT> pairCodes = makePairCodes();

bool isPairCode(uint8_t code) {
  return (code >= FIRST_PAIR_CODE && code <= 0xBF) ||
         (code >= SECOND_RANGE_FIRST_PAIR_CODE && code <= 0xFE);
}

// The inverse of pairCodes: 0x8C is index 2, "th", and 0xCA is index 54, " f". Codes 0xC0 to 0xC9
// and 0xFF lie outside both ranges and give an empty view.
std::string_view pairOfCode(uint8_t code) {
  if (code >= FIRST_PAIR_CODE && code <= 0xBF) return pairTable[code - FIRST_PAIR_CODE];
  if (code >= SECOND_RANGE_FIRST_PAIR_CODE && code <= 0xFE)
    return pairTable[FIRST_RANGE_PAIR_COUNT + (code - SECOND_RANGE_FIRST_PAIR_CODE)];
  return "";
}

namespace {

constexpr char NAME_PADDING = '\xFF';

// Character name n + 1 of characterNames for the operand n, "" when there is
// no such name; its trailing 0xFF padding stays only with keepPadding.
std::string characterNameOf(const GameData& gd, uint8_t operand, bool keepPadding) {
  // Widening before the addition keeps operand 255 from wrapping round to entry 0.
  std::string name = listGet(gd.characterNames, uint32_t{operand} + 1);
  if (!keepPadding) {
    size_t end = name.find_last_not_of(NAME_PADDING);
    // A name made only of padding becomes empty.
    name.erase(end == std::string::npos ? 0 : end + 1);
  }
  return name;
}

// The pair table holds program characters, while messages hold game codes, hence the conversion.
// Character names need none, being stored as game text.
std::string pairText(const GameData& gd, uint8_t code) {
  return toGameText(gd, std::string(pairOfCode(code)));
}

// The display lines of a message. With waitEndsLine, a wait code ends its
// line and leaves an empty line after it.
StringList decodeMessageLines(const GameData& gd, const std::string& message, bool keepPadding,
                              bool waitEndsLine) {
  StringList lines;
  std::string line;
  size_t i = 0;
  while (i < message.size()) {
    uint8_t b = static_cast<uint8_t>(message[i]);
    if (b == MESSAGE_CODE_BREAK || b == MESSAGE_CODE_BREAK_LEADING) {
      listAppend(lines, line);
      line.clear();
      ++i;
    } else if (b == MESSAGE_CODE_SONG || b == MESSAGE_CODE_WAIT) {
      // For AB, a wait code with its operand, then CD, the lines are AB, an empty one and CD when
      // waitEndsLine is set, and the single line ABCD otherwise.
      if (b == MESSAGE_CODE_WAIT && waitEndsLine) {
        listAppend(lines, line);
        listAppend(lines, "");
        line.clear();
      }
      // Skips the operand too, so it is not shown as text. If the message ends at the code, the
      // index passes the end and the loop stops.
      i += 2;
    } else if (b == MESSAGE_CODE_NAME) {
      // Only the name's own padding is trimmed: game spaces written before
      // the name code stay, also when the name is blank.
      if (i + 1 < message.size())
        line += characterNameOf(gd, static_cast<uint8_t>(message[i + 1]), keepPadding);
      i += 2;
    } else if (isPairCode(b)) {
      line += pairText(gd, b);
      ++i;
    } else {
      line += static_cast<char>(b);
      ++i;
    }
  }
  // The last line is added even when empty, so an empty message still gives one line.
  listAppend(lines, line);
  return lines;
}

}  // namespace

// Expands names and pairs into one running string instead of splitting it into lines. Names lose
// their trailing padding, and a name code without an operand after it is dropped.
std::string expandMessage(const GameData& gd, const std::string& gameText) {
  std::string expanded;
  for (size_t i = 0; i < gameText.size(); ++i) {
    uint8_t b = static_cast<uint8_t>(gameText[i]);
    if (b == MESSAGE_CODE_NAME) {
      if (i + 1 < gameText.size()) {
        expanded += characterNameOf(gd, static_cast<uint8_t>(gameText[i + 1]), false);
        ++i;
      }
    } else if (isPairCode(b)) {
      expanded += pairText(gd, b);
    } else {
      expanded += static_cast<char>(b);
    }
  }
  return expanded;
}

// Only 255 keeps the padding of names; any other value trims it. Wait codes leave no trace in
// these lines.
StringList messageLines(const GameData& gd, const std::string& message, uint8_t keepPadding) {
  return decodeMessageLines(gd, message, keepPadding == 255, false);
}

// Unlike messageLines, this splits at wait codes and always trims name padding.
StringList messageDrawLines(const GameData& gd, const std::string& message) {
  return decodeMessageLines(gd, message, false, true);
}
