// Game text: the character map between ASCII and the game's codes, the game
// font, and the stored-message codes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct GameData;

// Game code of every ASCII character without a mapping.
constexpr uint8_t UNMAPPED_GAME_CODE = 197;

// Position c (1 to 255) holds the game code of ASCII character c; position 0
// is never used.
using CharMap = std::array<uint8_t, 256>;

// The path of a file of the config folder beside the program, under the
// start directory (or the current directory when none is known).
std::string configFilePath(const GameData& gd, const std::string& fileName);

// Fills charMap from config/font.dat; every character it does not name
// keeps 197.
void readCharMap(GameData& gd);
std::string toGameText(const GameData& gd, const std::string& text);
std::string fromGameText(const GameData& gd, const std::string& gameText);

// Creates the 256 8 x 8 glyphImages from the font at 0x57200.
constexpr size_t GAME_FONT_OFFSET = 0x57200;
void readGameFont(GameData& gd);

// Glyph pixel colours, by the value of a pixel's two bit planes.
constexpr uint32_t GLYPH_COLOURS[4] = {0xFF000000, 0xFF000060, 0xFF7F7F7F, 0xFFFF00FF};
