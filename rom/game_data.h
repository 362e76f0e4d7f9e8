// Every game table, text list and label list of one loaded ROM, with the
// image they came from. A test builds a fresh one; the program holds one for
// its whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/containers.h"
#include "core/image.h"

// The record types of each group of tables.
#include "rom/battles.h"
#include "rom/events.h"
#include "rom/features.h"
#include "rom/game_text.h"
#include "rom/items.h"
#include "rom/labels.h"
#include "rom/maps.h"
#include "rom/monsters.h"
#include "rom/party.h"
#include "rom/spell_lists.h"
#include "rom/text_banks.h"
#include "rom/triggers.h"

constexpr size_t COPIER_HEADER_SIZE = 0x200;
constexpr size_t ROM_DATA_SIZE = 0x100000;
constexpr size_t ROM_IMAGE_SIZE = COPIER_HEADER_SIZE + ROM_DATA_SIZE;

struct GameData {
  // ------------------------------------------------------------ the image
  std::string romImage;     // always headered after a successful load
  uint8_t headerAdded = 0;  // 255: the file had no header
  uint8_t saveFailed = 0;   // 255: a packer reported an overflow
  // The messages (game text) of the save's errors, in the order they came;
  // the shell shows them after the save.
  std::vector<std::string> saveErrors;
  uint8_t eventPatchFlag = 0;
  std::string startDirectory;           // where the label files are read from
  ConfigFolderNames configFolderNames;  // while a load runs

  // ------------------------------------------------------- game text, font
  CharMap charMap = [] {
    CharMap map;
    map.fill(UNMAPPED_GAME_CODE);
    return map;
  }();
  std::vector<Image> glyphImages;  // 256 glyphs of 8 x 8, by game code
  // The 14 character names (game text, padded with 0xFF) that the name code
  // of a message and the name markers of game texts show; filled by the
  // party tables' reader.
  StringList characterNames;

  // ---------------------------------------------------------- label lists
  // Display names in game text. Lists of values that start at 0 keep the
  // name of value v in entry v + 1.
  StringList elementStatusLabels;  // 8 each: elements, persistent, temporary, system, hidden
  StringList shopLabels;
  StringList raceLabels;
  StringList paletteLabels;
  StringList weaponSpriteLabels;
  StringList swingLabels;
  StringList slashLabels;
  StringList weaponPropertyLabels;
  StringList spellEffectLabels;
  StringList targetLabels;
  StringList soundEffectLabels;
  StringList effectLabels;
  StringList sequenceLabels;
  StringList spellSetLabels;
  StringList actorLabels;
  StringList eventLabels;
  StringList mapLabels;
  StringList songLabels;
  StringList characterLabels;
  StringList npcSpriteLabels;
  StringList npcLabels;
  StringList tilesetLabels;
  StringList battleBackgroundLabels;
  // Template name (game text) to the first nine characters of its line (ASCII).
  TextDictionary monsterGraphicsTemplates;
  StringList monsterSizeLabels;
  StringList flagLabels;
  StringList visualEffectLabels;
  StringList poseLabels;
  StringList stanceLabels;

  // ---------------------------------------------------------- item tables
  // Records are numbered from 1; slot 0 of every table is unused.
  std::array<ElementGrid, ELEMENT_GRID_COUNT + 1> elementGrids{};
  std::array<EquipChart, EQUIP_CHART_COUNT + 1> equipCharts{};
  uint8_t sixLetterSpellCount = 0;  // spells 1 to this have six-letter names
  std::array<SpellRecord, SPELL_COUNT + 1> spellTable{};
  std::array<WeaponRecord, WEAPON_COUNT + 1> weaponTable{};
  std::array<ArmorRecord, ARMOR_COUNT + 1> armorTable{};
  std::array<MedicineRecord, MEDICINE_COUNT + 1> medicineTable{};
  std::array<ToolRecord, TOOL_COUNT + 1> toolTable{};
  std::array<ShopRecord, SHOP_COUNT + 1> shopTable{};
  StringList itemNames;  // entry id + 1 holds the name of item id
  FeatureValues featureValues;
  WeaponCommandRanges weaponCommandRanges;
  std::array<SpellSetRecord, SPELL_SET_COUNT + 1> spellSets{};

  // --------------------------------------------------------- party tables
  std::array<JobRecord, JOB_COUNT + 1> jobTable{};
  // characterNames (the 14 character names) stands with the game text.
  // Characters 1 to 13 are read and written. Record 14 gives the fourteenth
  // character that the actors editor offers a place; it is never saved.
  std::array<CharacterRecord, CHARACTER_NAME_COUNT + 1> characterTable{};
  std::array<CommandRecord, COMMAND_COUNT + 1> commandTable{};
  std::array<ActorRecord, ACTOR_COUNT + 1> actorTable{};
  // By progression slot (entry 0 unused): the pointer word the load found
  // for the slot, -1 for a slot no word gave a pointer. Grows with the
  // number of distinct pointers.
  std::vector<int32_t> progressionPointers;
  std::string whiteKindName;   // 5 characters
  std::string blackKindName;   // 5
  std::string callKindName;    // 4
  std::string specialSetName;  // 5: replaces blackKindName for specialSetActor
  uint8_t specialSetActor = 0;
  uint8_t jobChangeActor = 0;
  uint8_t jobChangeJob = 0;  // 0-based

  // ----------------------------------------------------------- text banks
  // Game text without the terminating 0x00. Bank 2 lives in each map's
  // record (MapRecord::messages).
  StringList textBank1;       // 512
  StringList textBank3;       // 256
  StringList battleMessages;  // 186
  StringList battleAlerts;    // 59
  StringList statusNames;     // 32
  // 256: entries 1 to 121 are stored, the others hold "MAP " and their number
  StringList mapTitles;
  // 60; an item's description d is entry d + 1
  StringList itemDescriptions;

  // ------------------------------------------------- events and event calls
  std::array<EventScript, EVENT_COUNT + 1> eventScripts{};
  // Event call n (from 1) in slot n; slot 0 holds none.
  std::vector<EventCallRecord> eventCalls = std::vector<EventCallRecord>(1);

  // --------------------------------------------- triggers, NPCs, placements
  int32_t triggerCount = 0;  // the triggers of all maps together
  std::array<NpcRecord, NPC_COUNT + 1> npcTable{};
  std::array<MapPlacements, MAP_COUNT + 1> npcPlacements{};
  // Set when the load met data it cannot go on with: the first line of the
  // message the program ends with. No later load step runs.
  std::string loadStopMessage;

  // ------------------------------------------------- maps, layouts, tiles
  std::vector<MapRecord> mapTable = std::vector<MapRecord>(MAP_COUNT + 1);       // maps 1..384
  std::vector<MapLayout> mapLayouts = std::vector<MapLayout>(LAYOUT_COUNT + 1);  // 1..384
  std::vector<TilesetPixels> tilesetPixels =
      std::vector<TilesetPixels>(PIXEL_SET_COUNT + 1);  // pixel sets 1..16
  std::vector<TilesetTiles> tilesetTiles =
      std::vector<TilesetTiles>(TILESET_COUNT + 1);  // tilesets 1..16
  // Colour c of palette p of palette set s (0..31) at 81 s + 9 p + c.
  std::vector<Colour> tilePalettes = std::vector<Colour>(PALETTE_SET_COUNT * PALETTE_SET_ENTRIES);
  // Made once after the load (makeOverlayMarkers) and laid over map tiles.
  OverlayMarkers overlayMarkers;

  // --------------------------------------------------- monsters and AI
  std::array<MonsterRecord, MONSTER_COUNT + 1> monsterTable{};
  std::array<ItemDrop, DROP_ENTRY_COUNT + 1> itemDrops{};
  std::array<MonsterStatGroup, STAT_GROUP_COUNT + 1> monsterStatGroups{};
  std::array<MonsterSpeedGroup, SPEED_GROUP_COUNT + 1> monsterSpeedGroups{};
  std::array<MonsterSpecialSize, SPECIAL_SIZE_COUNT + 1> monsterSpecialSizes{};
  std::array<MonsterPalette, MONSTER_PALETTE_COUNT + 1> monsterPalettes{};
  // Line j of AI a: byte j of aiLineSets[a] and byte j of aiLineScripts[a].
  std::array<std::string, AI_COUNT + 1> aiLineSets;
  std::array<std::string, AI_COUNT + 1> aiLineScripts;
  std::array<std::string, AI_CONDITION_SET_COUNT + 1> aiConditionSets;
  std::array<AiCondition, AI_CONDITION_COUNT + 1> aiConditions{};
  std::array<AiScript, AI_SCRIPT_LIMIT + 1> aiScripts;
  std::array<uint32_t, LOW_HP_THRESHOLD_COUNT + 1> lowHpThresholds{};
  // Where the stat blocks and scripts 257..346 ended at load (image offsets
  // just past them): neither may grow past that at save.
  size_t statBlockEnd = 0;
  size_t aiScriptBank2End = 0;

  // ------------------------------------ formations, encounters, autobattles
  std::array<FormationRecord, FORMATION_COUNT + 1> formationTable{};
  StringList formationLabels;  // 512 game-text labels
  // Slot k (1..8) of group g (1..96); groups 1..16 serve the sections,
  // 17..96 the maps.
  std::array<std::array<uint8_t, ENCOUNTER_GROUP_SLOTS + 1>, ENCOUNTER_GROUP_COUNT + 1>
      encounterGroups{};
  std::array<uint8_t, ENCOUNTER_AREA_COUNT + 1> encounterAreaGroups{};
  std::array<AutobattleRecord, AUTOBATTLE_COUNT + 1> autobattleTable;
  std::array<SolobattleRecord, SOLOBATTLE_COUNT + 1> solobattleTable{};
  uint8_t nonSoloActor = 0;
};
