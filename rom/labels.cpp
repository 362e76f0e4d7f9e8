/*
 * Fills the label lists of GameData from the config folder and turns a byte of flag bits into text
 * with one of them. Most lists take the same path: a LabelFile row describes the file,
 * readLabelFile or readLabelFields rebuilds the numbered default names, and applyLabelLine then
 * replaces one entry per line or field. Shop labels and monster graphics templates have loops of
 * their own because their lines are laid out differently. flagSetText only looks up
 * elementStatusLabels, so it needs that list loaded first.
 */
#include "rom/labels.h"

#include <optional>
#include <vector>

#include "core/containers.h"
#include "core/files.h"
#include "rom/game_data.h"
#include "rom/game_text.h"

namespace {

// Tested by equality before the bound is compared; taken as a real bound, -1 would skip every line
// with an index of 0 or more.
constexpr int32_t NO_BOUND = -1;

// Everything that sets one label file apart from the others.
struct LabelFile {
  const char* fileName;  // in the config folder
  // A pointer to the GameData member, so that one reader can serve every list through
  // gd.*file.list.
  StringList GameData::*list;
  // Default names: word followed by a number, for `count` entries; entry 1
  // carries firstNumber. A width above 0 pads the number in front with fill.
  const char* word;
  uint32_t count;
  uint32_t firstNumber;
  // With width 3 and fill '0', firstNumber 0 makes entry 1 of the palettes "Palette 000".
  size_t width;
  char fill;
  // Line grammar: the index from the first `digits` characters (a base-0
  // file names entry index + 1), the name from 1-based column `column` on,
  // and lines whose index is above `bound` skipped.
  size_t digits;
  // Only 0 is tested for; any other value leaves the index as the entry number.
  uint32_t base;
  size_t column;
  // Compared with the index as written in the file, before the base-0 shift; an index equal to the
  // bound is kept.
  int32_t bound;
};

// The defaults cover the first three groups of eight, but indexes up to 40 are accepted because
// flagSetText looks as far as entry 40. A field "07:Name" names entry 7, with the name starting at
// its 4th character.
constexpr LabelFile ELEMENT_FILE = {
    "elements.dat", &GameData::elementStatusLabels, "Element ", 24, 1, 0, '0', 2, 1, 4, 40};
// The shop file takes its names after the first ":", not from a column.
constexpr LabelFile SHOP_FILE = {"shop.dat", &GameData::shopLabels, "Shop ", 33, 1, 2, '0', 2, 1, 0,
                                 NO_BOUND};
// One index digit and the name from column 3, so "3:Name" names entry 3, while an index of 9 is
// above the bound and skipped.
constexpr LabelFile RACE_FILE = {
    "races.dat", &GameData::raceLabels, "Race ", 8, 1, 0, '0', 1, 1, 3, 8};
// File and defaults both number from 0: a line starting "05" names entry 6, whose default number
// is 005 too.
constexpr LabelFile WEAPON_GRAPHIC_FILES[] = {
    {"palettes.dat", &GameData::paletteLabels, "Palette ", 256, 0, 3, '0', 2, 0, 5, NO_BOUND},
    {"weaponsprites.dat", &GameData::weaponSpriteLabels, "Sprite ", 256, 0, 3, '0', 2, 0, 5,
     NO_BOUND},
    {"swings.dat", &GameData::swingLabels, "Swing ", 256, 0, 3, '0', 2, 0, 5, NO_BOUND},
    {"slashes.dat", &GameData::slashLabels, "Slash ", 256, 0, 3, '0', 2, 0, 5, NO_BOUND},
};
constexpr LabelFile WEAPON_PROPERTY_FILE = {
    "weaponproperties.dat", &GameData::weaponPropertyLabels, "Property ", 8, 1, 0, '0', 1, 1, 3, 8};
constexpr LabelFile SPELL_EFFECT_FILE = {
    "spelleffects.dat", &GameData::spellEffectLabels, "Effect ", 128, 0, 3, '0', 3, 0, 5, NO_BOUND};
constexpr LabelFile TARGET_FILE = {
    "targets.dat", &GameData::targetLabels, "Target type ", 8, 0, 0, '0', 1, 0, 3, NO_BOUND};
constexpr LabelFile SOUND_EFFECT_FILE = {
    "soundeffects.dat", &GameData::soundEffectLabels, "Effect ", 127, 0, 3, '0', 3, 0, 5, NO_BOUND};
constexpr LabelFile EFFECT_FILE = {
    "effects.dat", &GameData::effectLabels, "Effect ", 256, 0, 3, ' ', 3, 0, 6, NO_BOUND};
constexpr LabelFile SEQUENCE_FILE = {
    "sequences.dat", &GameData::sequenceLabels, "Sequence ", 256, 0, 3, ' ', 3, 0, 6, NO_BOUND};
// The count of 0 is never used for the defaults; readSpellSetLabels passes the real one.
constexpr LabelFile SPELL_SET_FILE = {
    "spellsets.dat", &GameData::spellSetLabels, "Spell set ", 0, 1, 3, '0', 2, 1, 5, NO_BOUND};
constexpr LabelFile ACTOR_FILE = {
    "actors.dat", &GameData::actorLabels, "Actor ", 20, 1, 2, '0', 2, 1, 5, NO_BOUND};
constexpr LabelFile EVENT_FILE = {
    "events.dat", &GameData::eventLabels, "Event ", 254, 1, 3, '0', 3, 1, 5, NO_BOUND};
constexpr LabelFile MAP_FILE = {"maps.dat", &GameData::mapLabels, "Map ", 384, 1, 3, '0', 3, 1, 5,
                                NO_BOUND};
constexpr LabelFile SONG_FILE = {
    "songs.dat", &GameData::songLabels, "Song ", 56, 1, 2, '0', 2, 1, 4, NO_BOUND};
constexpr LabelFile CHARACTER_FILE = {
    "characters.dat", &GameData::characterLabels, "Character ", 14, 1, 2, '0', 2, 1, 5, NO_BOUND};
// Width 0 leaves the numbers unpadded, from "Sprite 0" to "Sprite 255".
constexpr LabelFile NPC_SPRITE_FILE = {
    "npcsprites.dat", &GameData::npcSpriteLabels, "Sprite ", 256, 0, 0, '0', 3, 0, 5, NO_BOUND};
// The defaults count from 1 although the file numbers from 0.
constexpr LabelFile NPC_FILE = {"npcs.dat", &GameData::npcLabels, "NPC ", 511, 1, 0, '0', 3, 0, 5,
                                NO_BOUND};
constexpr LabelFile TILESET_FILE = {
    "tilesets.dat", &GameData::tilesetLabels, "Tileset ", 16, 1, 2, '0', 2, 1, 4, NO_BOUND};
constexpr LabelFile BATTLE_BACKGROUND_FILE = {
    "battlebgs.dat", &GameData::battleBackgroundLabels, "Background ", 16, 1, 2, '0', 2, 1, 4,
    NO_BOUND};
constexpr LabelFile MONSTER_SIZE_FILE = {
    "monstersizes.dat", &GameData::monsterSizeLabels, "", 256, 0, 0, '0', 3, 0, 5, NO_BOUND};
constexpr LabelFile FLAG_FILE = {
    "flags.dat", &GameData::flagLabels, "Flag ", 256, 0, 3, ' ', 3, 0, 5, NO_BOUND};
constexpr LabelFile VISUAL_EFFECT_FILE = {
    "visualfx.dat", &GameData::visualEffectLabels, "Visual effect ", 256, 0, 3, ' ', 2, 0, 5,
    NO_BOUND};
// Padded with spaces instead of zeros, so entry 1 has two spaces between the word and the 1.
constexpr LabelFile POSE_FILE = {
    "poses.dat", &GameData::poseLabels, "Pose ", 37, 1, 2, ' ', 2, 1, 4, NO_BOUND};
constexpr LabelFile STANCE_FILE = {
    "stances.dat", &GameData::stanceLabels, "Stance ", 16, 1, 2, ' ', 2, 1, 4, NO_BOUND};

constexpr const char* MONSTER_TEMPLATE_FILE = "monstergfxpointers.dat";
// The value takes columns 1 to 9, column 10 is ignored and the key starts at column 11.
constexpr size_t TEMPLATE_VALUE_LENGTH = 9;
constexpr size_t TEMPLATE_KEY_COLUMN = 11;

// Clears the list before appending, so a second load does not put new defaults behind the old
// entries. The count is a parameter because the spell sets have no fixed one.
void fillDefaults(GameData& gd, const LabelFile& file, uint32_t count) {
  StringList& list = gd.*file.list;
  listClear(list);
  appendNumberedNames(gd, list, file.word, file.firstNumber, count, file.width, file.fill);
}

// The rest of the text from 1-based column `column` on; empty when the text
// is shorter.
std::string fromColumn(const std::string& text, size_t column) {
  // A text of 3 characters with column 4 gives "". Column must be at least 1: for 0 the
  // subtraction wraps and substr throws, so SHOP_FILE, whose column is 0, must not come through
  // here.
  return text.size() >= column ? text.substr(column - 1) : std::string();
}

// Names one entry from one line (or one field) of the common grammar.
void applyLabelLine(GameData& gd, const LabelFile& file, const std::string& line) {
  const int32_t index = labelLineIndex(line, file.digits);
  // Drops lines beyond the list's range before they can reach listSet.
  if (file.bound != NO_BOUND && index > file.bound) return;
  // In a base-0 file index 0 becomes entry 1 and index 255 entry 256, since entries count from 1.
  const int32_t entry = index + (file.base == 0 ? 1 : 0);
  // Keeps the cast below from turning a negative number into a huge entry. A line without digits
  // has index 0, so a base-1 file drops it here, while a base-0 file takes it as entry 1.
  if (entry < 1) return;
  listSet(gd.*file.list, static_cast<uint32_t>(entry),
          toGameText(gd, fromColumn(line, file.column)));
}

// The defaults go in before the file is opened, so the early return leaves a complete list and a
// partial file replaces just the entries it names.
void readLabelFile(GameData& gd, const LabelFile& file, uint32_t count) {
  fillDefaults(gd, file, count);
  std::optional<std::vector<std::string>> lines = readConfigLines(gd, file.fileName);
  if (!lines) return;
  for (const std::string& line : *lines) applyLabelLine(gd, file, line);
}

void readLabelFile(GameData& gd, const LabelFile& file) {
  readLabelFile(gd, file, file.count);
}

// The comma-separated files: every field is one line of the grammar.
void readLabelFields(GameData& gd, const LabelFile& file) {
  fillDefaults(gd, file, file.count);
  std::optional<std::vector<std::string>> fields = readConfigFields(gd, file.fileName);
  if (!fields) return;
  for (const std::string& field : *fields) applyLabelLine(gd, file, field);
}

// Strips the space character only; tabs stay. For "  Inn " first is 2 and last is 4, which gives
// the 3 characters "Inn".
std::string trimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // An empty or all-space text ends here, so last is sure to be found below.
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Works on A to Z alone and does not depend on the locale; other bytes pass unchanged.
char lowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int32_t labelLineIndex(const std::string& line, size_t digits) {
  // A line shorter than `digits` gives a shorter head, and an empty line an empty one, without an
  // error.
  const std::string head = line.substr(0, digits);
  size_t i = 0;
  while (i < head.size() && head[i] == ' ') ++i;
  // The sign uses up one of the `digits` characters: "-12" read with 3 digits is -12, but with 2
  // digits it is -1.
  bool negative = false;
  if (i < head.size() && (head[i] == '+' || head[i] == '-')) {
    negative = head[i] == '-';
    ++i;
  }
  // Growth stops at 100000000, so the largest possible value is 999999999, which fits in int32_t
  // and can be negated.
  int32_t value = 0;
  for (; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i) {
    // No label list reaches this far; the value stops growing here.
    if (value < 100000000) value = value * 10 + (head[i] - '0');
  }
  return negative ? -value : value;
}

// Uses the common index rule but finds the name by its colon, so it cannot go through
// applyLabelLine.
void readShopLabels(GameData& gd) {
  fillDefaults(gd, SHOP_FILE, SHOP_FILE.count);
  std::optional<std::vector<std::string>> lines = readConfigLines(gd, SHOP_FILE.fileName);
  if (!lines) return;
  for (const std::string& line : *lines) {
    const int32_t index = labelLineIndex(line, SHOP_FILE.digits);
    if (index < 1) continue;
    // Only the first colon separates: "05: A: B" names entry 5 "A: B". Without a colon the whole
    // line, number included, becomes the name.
    const size_t colon = line.find(':');
    const std::string name = colon == std::string::npos ? line : line.substr(colon + 1);
    // Trimming comes before the conversion, because trimSpaces looks for the plain space
    // character.
    listSet(gd.shopLabels, static_cast<uint32_t>(index), toGameText(gd, trimSpaces(name)));
  }
}

void readElementStatusLabels(GameData& gd) {
  readLabelFields(gd, ELEMENT_FILE);
}

void readRaceLabels(GameData& gd) {
  readLabelFields(gd, RACE_FILE);
}

void readWeaponGraphicLabels(GameData& gd) {
  for (const LabelFile& file : WEAPON_GRAPHIC_FILES) readLabelFile(gd, file);
}

void readWeaponPropertyLabels(GameData& gd) {
  readLabelFile(gd, WEAPON_PROPERTY_FILE);
}
void readSpellEffectLabels(GameData& gd) {
  readLabelFile(gd, SPELL_EFFECT_FILE);
}
void readEffectLabels(GameData& gd) {
  readLabelFile(gd, EFFECT_FILE);
}
void readSequenceLabels(GameData& gd) {
  readLabelFile(gd, SEQUENCE_FILE);
}
void readTargetLabels(GameData& gd) {
  readLabelFile(gd, TARGET_FILE);
}
void readSoundEffectLabels(GameData& gd) {
  readLabelFile(gd, SOUND_EFFECT_FILE);
}
void readActorLabels(GameData& gd) {
  readLabelFile(gd, ACTOR_FILE);
}
void readEventLabels(GameData& gd) {
  readLabelFile(gd, EVENT_FILE);
}
void readMapLabelsFile(GameData& gd) {
  readLabelFile(gd, MAP_FILE);
}
void readSongLabels(GameData& gd) {
  readLabelFile(gd, SONG_FILE);
}
void readCharacterLabels(GameData& gd) {
  readLabelFile(gd, CHARACTER_FILE);
}
void readNpcSpriteLabels(GameData& gd) {
  readLabelFile(gd, NPC_SPRITE_FILE);
}
void readNpcLabels(GameData& gd) {
  readLabelFile(gd, NPC_FILE);
}
void readTilesetLabels(GameData& gd) {
  readLabelFile(gd, TILESET_FILE);
}
void readBattleBackgroundLabels(GameData& gd) {
  readLabelFile(gd, BATTLE_BACKGROUND_FILE);
}

// Maps each converted name to the nine characters in front of it. There are no defaults, so a
// missing file leaves the dictionary empty.
void readMonsterGraphicsTemplates(GameData& gd) {
  dictClear(gd.monsterGraphicsTemplates);
  std::optional<std::vector<std::string>> lines = readConfigLines(gd, MONSTER_TEMPLATE_FILE);
  if (!lines) return;
  for (const std::string& line : *lines) {
    // The key is game text but the value stays as written in the file, so a lookup needs a
    // converted key.
    dictPut(gd.monsterGraphicsTemplates, toGameText(gd, fromColumn(line, TEMPLATE_KEY_COLUMN)),
            line.substr(0, TEMPLATE_VALUE_LENGTH));
  }
}

void readMonsterSizeLabels(GameData& gd) {
  readLabelFile(gd, MONSTER_SIZE_FILE);
}
void readFlagLabels(GameData& gd) {
  readLabelFile(gd, FLAG_FILE);
}
void readVisualEffectLabels(GameData& gd) {
  readLabelFile(gd, VISUAL_EFFECT_FILE);
}
void readPoseLabels(GameData& gd) {
  readLabelFile(gd, POSE_FILE);
}
void readStanceLabels(GameData& gd) {
  readLabelFile(gd, STANCE_FILE);
}

void readSpellSetLabels(GameData& gd, uint32_t spellSetCount) {
  readLabelFile(gd, SPELL_SET_FILE, spellSetCount);
}

// No reader here looks at a list that another one fills; what they share is the need for the
// character map.
void readAllLabelFiles(GameData& gd) {
  readShopLabels(gd);
  readElementStatusLabels(gd);
  readRaceLabels(gd);
  readWeaponGraphicLabels(gd);
  readWeaponPropertyLabels(gd);
  readSpellEffectLabels(gd);
  readEffectLabels(gd);
  readSequenceLabels(gd);
  readTargetLabels(gd);
  readSoundEffectLabels(gd);
  readActorLabels(gd);
  readEventLabels(gd);
  readMapLabelsFile(gd);
  readSongLabels(gd);
  readCharacterLabels(gd);
  readNpcSpriteLabels(gd);
  readNpcLabels(gd);
  readTilesetLabels(gd);
  readBattleBackgroundLabels(gd);
  readMonsterGraphicsTemplates(gd);
  readMonsterSizeLabels(gd);
  readFlagLabels(gd);
  readVisualEffectLabels(gd);
  readPoseLabels(gd);
  readStanceLabels(gd);
}

std::string flagSetText(const GameData& gd, uint8_t flags, const std::string& groupName) {
  // The position is the group number: element covers entries 1 to 8, persistent 9 to 16, temporary
  // 17 to 24, system 25 to 32 and hidden 33 to 40.
  static const char* const GROUP_WORDS[] = {"element", "persistent", "temporary", "system",
                                            "hidden"};
  std::string word;
  for (char c : groupName) word += lowerAscii(c);
  uint32_t group = 1;
  for (uint32_t g = 0; g < 5; ++g) {
    if (word == GROUP_WORDS[g]) group = g;
  }
  // Converted once, because the labels it joins are already game text.
  const std::string separator = toGameText(gd, ", ");
  std::string text;
  bool any = false;
  for (uint32_t b = 0; b < 8; ++b) {
    if ((flags >> b) & 1) {
      // For flags 0x05 in group 1, bits 0 and 2 pick entries 9 and 11.
      text += listGet(gd.elementStatusLabels, 8 * group + b + 1) + separator;
      any = true;
    }
  }
  // Must come before the resize below, where an empty text would make the size subtraction wrap.
  if (!any) return toGameText(gd, "none");
  // Cuts the separator left after the last label, by its converted length, which need not be 2.
  text.resize(text.size() - separator.size());
  return text;
}
