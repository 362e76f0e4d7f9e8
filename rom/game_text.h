// Game text: the character map between ASCII and the game's codes, the game
// font, and the stored-message codes with their decoders.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/containers.h"

struct GameData;
struct Image;

// Game code of every ASCII character without a mapping.
constexpr uint8_t UNMAPPED_GAME_CODE = 197;

// Position c (1 to 255) holds the game code of ASCII character c; position 0
// is never used.
using CharMap = std::array<uint8_t, 256>;

// The path of a file of the config folder beside the program, under the
// start directory (or the current directory when none is known).
std::string configFilePath(const GameData& gd, const std::string& fileName);
// What the config folder named when a load began, so that the load does not
// look for each absent label file in turn. Made only for a folder given by
// its full path whose names are all ASCII; its names are in lower case and
// sorted, and a file name that matches one in any case is looked for.
struct ConfigFolderNames {
  bool listed = false;
  std::string folder;
  std::vector<std::string> names;
};
void listConfigFolder(GameData& gd);
void forgetConfigFolder(GameData& gd);
// A file of the config folder by lines or by comma-separated fields (see
// readTextLines and readCsvFields); none when it cannot be opened, or when
// the listing made at the load's start names no such file.
std::optional<std::vector<std::string>> readConfigLines(const GameData& gd,
                                                        const std::string& fileName);
std::optional<std::vector<std::string>> readConfigFields(const GameData& gd,
                                                         const std::string& fileName);

// Fills charMap from config/font.dat; every character it does not name
// keeps 197.
void readCharMap(GameData& gd);
std::string toGameText(const GameData& gd, const std::string& text);
std::string fromGameText(const GameData& gd, const std::string& gameText);
// Appends `count` names of the word and a number in game text, the numbers
// from `first` up, each number padded in front with `fill` to `width`
// digits (not padded when fill is 0): what toGameText gives for the word and
// the padded number, made from the codes of the word, the fill and the ten
// digits looked up once.
void appendNumberedNames(const GameData& gd, StringList& list, const char* word, uint32_t first,
                         uint32_t count, size_t width, char fill);

// Creates the 256 8 x 8 glyphImages from the font at 0x57200.
constexpr size_t GAME_FONT_OFFSET = 0x57200;
void readGameFont(GameData& gd);

// Glyph pixel colours, by the value of a pixel's two bit planes.
// The glyphs of the pointer and of the window frame pieces.
constexpr uint8_t GLYPH_POINTER = 20;
constexpr uint8_t GLYPH_FRAME_TOP_LEFT = 247;
constexpr uint8_t GLYPH_FRAME_TOP = 248;
constexpr uint8_t GLYPH_FRAME_TOP_RIGHT = 249;
constexpr uint8_t GLYPH_FRAME_LEFT = 250;
constexpr uint8_t GLYPH_FRAME_RIGHT = 251;
constexpr uint8_t GLYPH_FRAME_BOTTOM_LEFT = 252;
constexpr uint8_t GLYPH_FRAME_BOTTOM = 253;
constexpr uint8_t GLYPH_FRAME_BOTTOM_RIGHT = 254;

constexpr uint32_t GLYPH_COLOURS[4] = {0xFF000000, 0xFF000060, 0xFF7F7F7F, 0xFFFF00FF};

// ------------------------------------------------------------ messages

// Codes of a stored message. Song, name and wait take one operand byte.
constexpr uint8_t MESSAGE_CODE_BREAK = 0x01;
constexpr uint8_t MESSAGE_CODE_BREAK_LEADING = 0x09;
constexpr uint8_t MESSAGE_CODE_SONG = 0x03;
constexpr uint8_t MESSAGE_CODE_NAME = 0x04;
constexpr uint8_t MESSAGE_CODE_WAIT = 0x05;
constexpr uint8_t MESSAGE_CODE_SLASH = 0xC7;

// A message preview box's inner area.
constexpr int MESSAGE_BOX_COLUMNS = 26;
constexpr int MESSAGE_BOX_LINES = 4;

// The letter pairs (ASCII) that the pair codes stand for: entry i (1 to 107)
// is pairTable[i - 1] with code pairCodes[i - 1]; entries 1 to 54 have the
// codes 0x8A to 0xBF, entries 55 to 107 the codes 0xCA to 0xFE.
constexpr size_t PAIR_COUNT = 107;
constexpr size_t FIRST_RANGE_PAIR_COUNT = 54;
extern const std::array<std::string_view, PAIR_COUNT> pairTable;
extern const std::array<uint8_t, PAIR_COUNT> pairCodes;

bool isPairCode(uint8_t code);
// The pair (ASCII) of a pair code; "" for any other code.
std::string_view pairOfCode(uint8_t code);

// Name codes become the named character's name without its 0xFF padding,
// pair codes their two letters; every other byte is copied as it is, also
// the operands of song and wait codes. A name code with no operand is
// dropped.
std::string expandMessage(const GameData& gd, const std::string& gameText);

// The display lines of a stored message: line breaks split it, song and
// wait codes vanish with their operands, name codes show the character's
// name (with its 0xFF padding when keepPadding is 255) and pair codes their
// letters. There is always at least one line.
StringList messageLines(const GameData& gd, const std::string& message, uint8_t keepPadding);

// The lines drawMessage shows: as messageLines, names trimmed, and a wait
// code also ends its line and leaves an empty line after it.
StringList messageDrawLines(const GameData& gd, const std::string& message);
