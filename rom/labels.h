// Label lists: the display names of the things the ROM does not name
// (elements, shops, races, sprites, songs, maps, events, NPCs and so on).
//
// Each list starts with default names made of a word and the entry's number;
// every line of its file in the config folder then names one entry. The files
// are read once during the load, from the config folder of the start
// directory, and are never written back. Every name is held as game text.
#pragma once

#include <cstdint>
#include <string>

struct GameData;

// One reader per file, each filling its list with the defaults and then
// taking the file's lines; a missing file leaves the defaults.
void readShopLabels(GameData& gd);                // config/shop.dat
void readElementStatusLabels(GameData& gd);       // config/elements.dat
void readRaceLabels(GameData& gd);                // config/races.dat
void readWeaponGraphicLabels(GameData& gd);       // palettes, weaponsprites, swings, slashes
void readWeaponPropertyLabels(GameData& gd);      // config/weaponproperties.dat
void readSpellEffectLabels(GameData& gd);         // config/spelleffects.dat
void readEffectLabels(GameData& gd);              // config/effects.dat
void readSequenceLabels(GameData& gd);            // config/sequences.dat
void readTargetLabels(GameData& gd);              // config/targets.dat
void readSoundEffectLabels(GameData& gd);         // config/soundeffects.dat
void readActorLabels(GameData& gd);               // config/actors.dat
void readEventLabels(GameData& gd);               // config/events.dat
void readMapLabelsFile(GameData& gd);             // config/maps.dat
void readSongLabels(GameData& gd);                // config/songs.dat
void readCharacterLabels(GameData& gd);           // config/characters.dat
void readNpcSpriteLabels(GameData& gd);           // config/npcsprites.dat
void readNpcLabels(GameData& gd);                 // config/npcs.dat
void readTilesetLabels(GameData& gd);             // config/tilesets.dat
void readBattleBackgroundLabels(GameData& gd);    // config/battlebgs.dat
void readMonsterGraphicsTemplates(GameData& gd);  // config/monstergfxpointers.dat
void readMonsterSizeLabels(GameData& gd);         // config/monstersizes.dat
void readFlagLabels(GameData& gd);                // config/flags.dat
void readVisualEffectLabels(GameData& gd);        // config/visualfx.dat
void readPoseLabels(GameData& gd);                // config/poses.dat
void readStanceLabels(GameData& gd);              // config/stances.dat

// config/spellsets.dat, with one default name per spell set; read by the
// spell lists once the number of spell sets is known.
void readSpellSetLabels(GameData& gd, uint32_t spellSetCount);

// Every reader above but the spell set one, in the load's order. Runs after
// the character map, because every name is converted with it.
void readAllLabelFiles(GameData& gd);

// The labels of the set bits of flags (lowest bit first) in one group of
// elementStatusLabels, joined by ", ", or "none"; returns game text. The group
// word ("element", "persistent", "temporary", "system", "hidden", in any
// case) picks the group; any other word picks the persistent statuses.
std::string flagSetText(const GameData& gd, uint8_t flags, const std::string& groupName);

// The index of a label line: the first `digits` characters read as a plain
// decimal number (leading spaces, an optional sign, then digits up to the
// first other character); 0 when there are no digits.
int32_t labelLineIndex(const std::string& line, size_t digits);
